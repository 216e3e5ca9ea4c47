#pragma once
// What Verdalix's main window needs of its other windows (log view, configuration). The
// program connects one implementation in its main.

#include "apps/translators/common/OutputServers.h"
#include "apps/translators/common/TranslatorMainunit.h"

namespace korvan::verdalix {

class VerdalixWindows : public translators::StatusMirror {
public:
    virtual void ShowLogView() = 0;
    virtual void ShowConfiguration() = 0;
    virtual void ShowDataMonitor() = 0;
    // Where the blocks sent on the outputs are shown, and the 100-ms refresh of that view.
    virtual translators::OutputMonitor* OutputView() = 0;
    virtual void MonitorEvery100ms() = 0;
};

}  // namespace korvan::verdalix
