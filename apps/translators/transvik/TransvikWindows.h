#pragma once
// What Transvik's main window needs of its secondary windows (log view, data monitor, rule
// editor, configuration, self-test). The program connects one implementation in its main.

#include <string>

#include "apps/translators/common/TranslatorMainunit.h"


namespace korvan::transvik {

class TransvikWindows : public translators::StatusMirror {
public:
    // The 1-s tick, in the ticks in which every used output and the input are open.
    virtual void RefreshEverySecond() = 0;
    // Menu commands.
    virtual void ShowLogView() = 0;
    virtual void ShowConfiguration() = 0;
    virtual bool ConfigurationVisible() const = 0;
};

}  // namespace korvan::transvik
