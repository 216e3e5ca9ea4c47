#pragma once
// Verdalix's composition root: builds the sentence manager, the settings and the windows in
// the program's order, connects every interface between them, checks the connections and
// starts the timers.

#include <filesystem>
#include <memory>

#include "apps/translators/common/Datamonitorunit.h"
#include "apps/translators/common/Logviewunit.h"
#include "apps/translators/verdalix/Configmanager.h"
#include "apps/translators/verdalix/Configunit.h"
#include "apps/translators/verdalix/Mainwinunit.h"
#include "apps/translators/verdalix/Nmeamanager.h"

namespace korvan::verdalix {

class VerdalixProgram : public VerdalixWindows, public translators::DataMonitorHost {
public:
    explicit VerdalixProgram(const std::filesystem::path& programFolder);
    ~VerdalixProgram() override;

    // Connects and checks every interface; throws std::logic_error naming a missing one.
    void Start();

    nmea_manager Manager;
    config_manager Config;
    std::unique_ptr<TMainWin> MainWin;
    std::unique_ptr<translators::TLogViewWin> LogViewWin;
    std::unique_ptr<translators::TDataMonitorWin> DataMonitorWin;
    std::unique_ptr<TConfigWin> ConfigWin;

    void MirrorStatus(const std::string& panelText) override;
    void LogAppended() override;
    void ShowLogView() override;
    void ShowConfiguration() override;
    void ShowDataMonitor() override;
    translators::OutputMonitor* OutputView() override { return DataMonitorWin.get(); }
    void MonitorEvery100ms() override { DataMonitorWin->ShowPending(); }

    // DataMonitorHost
    std::string StatusText() const override;
    std::string OutputAddress() const override;
    std::vector<std::pair<int, int>> UsedOutputs() const override;
    void SetMonitorOpen(bool open) override { MainWin->MonitorOpen = open; }
};

}  // namespace korvan::verdalix
