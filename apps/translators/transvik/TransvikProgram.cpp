#include "apps/translators/transvik/TransvikProgram.h"

#include <QLabel>
#include <QTimer>

#include <cstdio>

#include <stdexcept>

#include "iec450/PcapBinding.h"

namespace korvan::transvik {

TransvikProgram::TransvikProgram(const std::filesystem::path& programFolder)
    : Config(programFolder / "Transvik.ini", Manager),
      MainWin(std::make_unique<TMainWin>(Config, Manager)),
      LogViewWin(std::make_unique<translators::TLogViewWin>(
          "Transvik Log", [this] { return MainWin->GetLogFileName(); }, this)),
      DataMonitorWin(std::make_unique<translators::TDataMonitorWin>("Transvik Data Monitor", *this, this)),
      RuleConfigWin(std::make_unique<TRuleConfigWin>(Manager, Config, *MainWin)),
      ConfigWin(std::make_unique<TConfigWin>(Config, Manager, *MainWin)),
      TestWin(std::make_unique<TTestWin>(Manager)),
      NetConfigWin(std::make_unique<netconfig::TNetConfigWin>(*this)) {}

TransvikProgram::~TransvikProgram() {
    Config.network = nullptr;
    NetConfigWin.reset();
    TestWin.reset();
    ConfigWin.reset();
    RuleConfigWin.reset();
    DataMonitorWin.reset();
    LogViewWin.reset();
    MainWin.reset();
}

void TransvikProgram::Start() {
    MainWin->Windows = this;
    MainWin->Mirror = this;
    Config.network = this;
    if (MainWin->Windows == nullptr || MainWin->Mirror == nullptr || Config.observer != MainWin.get() ||
        Config.network != this)
        throw std::logic_error("Transvik: the main window is not connected to its windows and settings");
    MainWin->Timer1Sec->start();
    MainWin->Timer100ms->start();
    MainWin->showMinimized();
}

void TransvikProgram::MirrorStatus(const std::string& panelText) {
    DataMonitorWin->MirrorStatus(panelText);
    RuleConfigWin->MirrorStatus(panelText);
}

void TransvikProgram::LogAppended() { LogViewWin->LogAppended(); }

void TransvikProgram::RefreshEverySecond() {
    LogViewWin->RefreshEverySecond();
    if (RuleConfigWin->isVisible()) RuleConfigWin->RefreshScanGrid();
}

void TransvikProgram::ShowRules() {
    RuleConfigWin->show();
    RuleConfigWin->raise();
}

void TransvikProgram::ShowLogView() {
    LogViewWin->show();
    LogViewWin->raise();
}

void TransvikProgram::ShowDataMonitor() {
    DataMonitorWin->show();
    DataMonitorWin->raise();
}

void TransvikProgram::MonitorInput(int slot, const char* payload, int length) {
    const translators::TDataMonitorWin& m = *DataMonitorWin;
    if (m.showInput && (m.selectedGroup == -1 || m.selectedGroup == slot)) DataMonitorWin->AddData(payload, length);
}

void TransvikProgram::MonitorEvery100ms() {
    if (DataMonitorWin->showRejected) {
        nmea_rejected r;
        while (Manager.PopRejected(r)) {
            char heading[128];
            std::snprintf(heading, sizeof heading, "%s (%d), %s:", GroupName(r.group_port).c_str(), r.group_port,
                          nmea_manager::CategoryText(r.category).c_str());
            DataMonitorWin->AddText(heading);
            DataMonitorWin->AddText(r.text);
        }
    }
    DataMonitorWin->ShowPending();
}

std::string TransvikProgram::StatusText() const {
    std::string text = MainWin->PanelStatus->text().toStdString();
    return text.empty() ? text : text.substr(1);
}

std::string TransvikProgram::OutputAddress() const {
    return Config.output_ip == "0.0.0.0" ? iec450::FirstAdapterAddress() : Config.output_ip;
}

std::vector<std::pair<int, int>> TransvikProgram::UsedOutputs() const {
    std::vector<std::pair<int, int>> used;
    for (int i = 0; i < kOutputs; ++i)
        if (Config.output_used[static_cast<size_t>(i)]) used.emplace_back(i, Config.output_port[static_cast<size_t>(i)]);
    return used;
}

void TransvikProgram::ShowConfiguration() {
    ConfigWin->show();
    ConfigWin->raise();
}

std::vector<std::pair<int, std::string>> TransvikProgram::EnabledGroups() const {
    std::vector<std::pair<int, std::string>> groups;
    for (int k = 0; k < kInputSlots; ++k)
        if (Config.input_selected[static_cast<size_t>(k)])
            groups.emplace_back(k, GroupName(Config.input_port[static_cast<size_t>(k)]));
    return groups;
}

void TransvikProgram::ShowSelfTests() {
    TestWin->show();
    TestWin->raise();
}

void TransvikProgram::ShowNetworkConfiguration() {
    NetConfigWin->show();
    NetConfigWin->raise();
}

void TransvikProgram::CopyFromSenderSettings(netconfig::TNetConfigWin& d) {
    d.SfiText = Config.system_function_id;
    d.IecIp = Config.input_ip;
    d.BackupIecIp = Config.backup_input_ip;
    d.KorvanIp = Config.output_ip;
    d.Locked = Config.network_locked;
}

void TransvikProgram::CopyToSenderSettings(const netconfig::TNetConfigWin& d) {
    // The identifier in force is always one the settings accept (its first six characters
    // become the sentence manager's own identifier).
    if (IsValidSystemFunctionId(d.SfiText)) Config.system_function_id = d.SfiText;
    Config.input_ip = d.IecIp;
    Config.backup_input_ip = d.BackupIecIp;
    Config.output_ip = d.KorvanIp;
    Config.network_locked = d.Locked;
}

void TransvikProgram::ApplyToSenderSettings(netconfig::TNetConfigWin& d) {
    CopyToSenderSettings(d);
    RestartAfterNetworkSave();
}

void TransvikProgram::ReportSaveError(netconfig::TNetConfigWin& d) {
    MainWin->SetStatus(d.ErrorText.empty() ? "Error NCF-614" : d.ErrorText, true);
    RestartAfterNetworkSave();
}

void TransvikProgram::RestartAfterNetworkSave() {
    MainWin->Restart();
    for (int slot = 0; slot < kInputSlots; ++slot) Manager.ResetStatistics(slot);
}

void TransvikProgram::ReportLocked(netconfig::TNetConfigWin&) { MainWin->SetStatus("Network configuration locked", true); }

std::vector<std::string> TransvikProgram::LocalAddressList() { return iec450::ListAdapterAddresses(); }

}  // namespace korvan::transvik
