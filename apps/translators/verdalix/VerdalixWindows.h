#pragma once
// What Verdalix's main window needs of its other windows (log view, configuration). The
// program connects one implementation in its main.

#include "apps/translators/common/TranslatorMainunit.h"

namespace korvan::verdalix {

class VerdalixWindows : public translators::StatusMirror {
public:
    virtual void ShowLogView() = 0;
    virtual void ShowConfiguration() = 0;
};

}  // namespace korvan::verdalix
