#pragma once
// Transvik's composition root: builds the sentence manager, the settings and the windows in
// the program's order, connects every interface between them, checks the connections and
// starts the timers. main() and the end-to-end tests start the program through it.

#include <filesystem>
#include <memory>

#include "apps/translators/common/Datamonitorunit.h"
#include "apps/translators/common/Logviewunit.h"
#include "apps/translators/transvik/Configmanager.h"
#include "apps/translators/transvik/Configunit.h"
#include "apps/translators/transvik/Mainwinunit.h"
#include "apps/translators/transvik/Nmeamanager.h"
#include "apps/translators/transvik/Ruleconfigunit.h"
#include "apps/translators/transvik/Testunit.h"
#include "apps/translators/transvik/TransvikWindows.h"
#include "netconfig/NetConfigHost.h"
#include "netconfig/TNetConfigWin.h"

namespace korvan::transvik {

class TransvikProgram : public TransvikWindows,
                        public translators::LogViewCounts,
                        public translators::DataMonitorHost,
                        public translators::InputMonitorHost,
                        public netconfig::HostForNetConfig,
                        public NetworkSettingsReader {
public:
    explicit TransvikProgram(const std::filesystem::path& programFolder);
    ~TransvikProgram() override;

    // Connects and checks every interface; throws std::logic_error naming a missing one.
    void Start();

    nmea_manager Manager;
    config_manager Config;
    std::unique_ptr<TMainWin> MainWin;
    std::unique_ptr<translators::TLogViewWin> LogViewWin;
    std::unique_ptr<translators::TDataMonitorWin> DataMonitorWin;
    std::unique_ptr<TRuleConfigWin> RuleConfigWin;
    std::unique_ptr<TConfigWin> ConfigWin;
    std::unique_ptr<TTestWin> TestWin;
    std::unique_ptr<netconfig::TNetConfigWin> NetConfigWin;

    // TransvikWindows
    void MirrorStatus(const std::string& panelText) override;
    void LogAppended() override;
    void RefreshEverySecond() override;
    void ShowLogView() override;
    void ShowConfiguration() override;
    void ShowDataMonitor() override;
    void ShowRules() override;
    void MonitorInput(int slot, const char* payload, int length) override;
    void MonitorEvery100ms() override;
    void MonitorLoggingEnded() override { DataMonitorWin->ReleaseFileLog(); }
    translators::OutputMonitor* OutputView() override { return DataMonitorWin.get(); }

    // DataMonitorHost, InputMonitorHost
    std::string StatusText() const override;
    std::string OutputAddress() const override;
    std::vector<std::pair<int, int>> UsedOutputs() const override;
    void SetMonitorOpen(bool open) override { MainWin->MonitorOpen = open; }
    std::vector<std::pair<int, std::string>> MonitoredGroups() const override { return EnabledGroups(); }
    void StartRejectedLog() override { Manager.StartRejectedLog(); }
    void StopRejectedLog() override { Manager.StopRejectedLog(); }
    void OpenInput(int mode, const std::string& fileName, int slot) override { MainWin->OpenInput(mode, fileName, slot); }
    bool ConfigurationVisible() const override { return ConfigWin->isVisible(); }
    void ShowNetworkConfiguration() override;
    bool NetworkConfigurationVisible() const override { return NetConfigWin->isVisible(); }

    // HostForNetConfig: the dialog's identifier, three addresses and lock flag are the
    // settings' system_function_id, input_ip, backup_input_ip, output_ip and network_locked.
    void CopyFromSenderSettings(netconfig::TNetConfigWin& dialog) override;
    // A file without backup_iec_ip takes the iec_ip just read, as Transvik.ini does.
    std::string BackupIecIpDefault(const netconfig::TNetConfigWin& dialog) override { return dialog.IecIp; }
    void CopyToSenderSettings(const netconfig::TNetConfigWin& dialog) override;
    // After a save, successful or not: the input and outputs restart and the statistics start
    // again from zero.
    void ApplyToSenderSettings(netconfig::TNetConfigWin& dialog) override;
    void ReportSaveError(netconfig::TNetConfigWin& dialog) override;
    void ReportLocked(netconfig::TNetConfigWin& dialog) override;
    std::vector<std::string> LocalAddressList() override;

    // NetworkSettingsReader
    bool NetworkFileExists() const override { return netconfig::TNetConfigWin::NetworkIniExists(); }
    bool ReadNetworkFile() override { return NetConfigWin->ReadNetworkConfig(); }

    // LogViewCounts
    iec450::ErrorCounters GetStatistics(int slot) const override { return Manager.GetStatistics(slot); }
    void ResetStatistics(int slot) override { Manager.ResetStatistics(slot); }
    std::vector<std::pair<int, std::string>> EnabledGroups() const override;
    bool SelfTestsOffered() const override { return Config.enable_self_tests && !Config.locked; }
    void ShowSelfTests() override;

private:
    void RestartAfterNetworkSave();
};

}  // namespace korvan::transvik
