#pragma once
// What Transvik's main window needs of its secondary windows (log view, data monitor, rule
// editor, configuration, self-test, network settings). The program connects one implementation in its main.

#include <string>

#include "apps/translators/common/OutputServers.h"
#include "apps/translators/common/TranslatorMainunit.h"


namespace korvan::transvik {

class TransvikWindows : public translators::StatusMirror {
public:
    // The 1-s tick, in the ticks in which every used output and the input are open.
    virtual void RefreshEverySecond() = 0;
    // The data monitor: a captured payload of input group slot `slot`, before it is processed.
    virtual void MonitorInput(int slot, const char* payload, int length) = 0;
    // The 100-ms tick while ready: pending rejected records and the monitor view.
    virtual void MonitorEvery100ms() = 0;
    // Input logging to a file ran out: release the monitor's "Log to file" button.
    virtual void MonitorLoggingEnded() = 0;
    // Where the blocks sent on the outputs are shown.
    virtual translators::OutputMonitor* OutputView() = 0;
    // Menu commands.
    virtual void ShowLogView() = 0;
    virtual void ShowConfiguration() = 0;
    virtual void ShowDataMonitor() = 0;
    virtual void ShowRules() = 0;
    virtual void ShowNetworkConfiguration() = 0;
    virtual bool ConfigurationVisible() const = 0;
    virtual bool NetworkConfigurationVisible() const = 0;
};

}  // namespace korvan::transvik
