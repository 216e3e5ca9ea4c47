#include "apps/translators/verdalix/VerdalixProgram.h"

#include <QLabel>
#include <QTimer>

#include <stdexcept>

#include "iec450/PcapBinding.h"

namespace korvan::verdalix {

VerdalixProgram::VerdalixProgram(const std::filesystem::path& programFolder)
    : Config(programFolder / "Verdalix.ini", Manager),
      MainWin(std::make_unique<TMainWin>(Config, Manager)),
      LogViewWin(std::make_unique<translators::TLogViewWin>(
          "Verdalix Log", [this] { return MainWin->GetLogFileName(); }, nullptr)),
      DataMonitorWin(std::make_unique<translators::TDataMonitorWin>("Verdalix Data Monitor", *this, nullptr)),
      ConfigWin(std::make_unique<TConfigWin>(Config, *MainWin)) {}

VerdalixProgram::~VerdalixProgram() {
    ConfigWin.reset();
    DataMonitorWin.reset();
    LogViewWin.reset();
    MainWin.reset();
}

void VerdalixProgram::Start() {
    MainWin->Windows = this;
    MainWin->Mirror = this;
    if (MainWin->Windows == nullptr || MainWin->Mirror == nullptr)
        throw std::logic_error("Verdalix: the main window is not connected to its windows");
    MainWin->Timer1Sec->start();
    MainWin->Timer100ms->start();
    MainWin->Timer1Hr->start();
    MainWin->showMinimized();
}

void VerdalixProgram::MirrorStatus(const std::string& panelText) { DataMonitorWin->MirrorStatus(panelText); }

void VerdalixProgram::LogAppended() { LogViewWin->LogAppended(); }

void VerdalixProgram::ShowLogView() {
    LogViewWin->show();
    LogViewWin->raise();
}

}  // namespace korvan::verdalix

namespace korvan::verdalix {

void VerdalixProgram::ShowDataMonitor() {
    DataMonitorWin->show();
    DataMonitorWin->raise();
}

std::string VerdalixProgram::StatusText() const {
    std::string text = MainWin->PanelStatus->text().toStdString();
    return text.empty() ? text : text.substr(1);
}

std::string VerdalixProgram::OutputAddress() const {
    return Config.output_ip == "0.0.0.0" ? iec450::FirstAdapterAddress() : Config.output_ip;
}

std::vector<std::pair<int, int>> VerdalixProgram::UsedOutputs() const {
    return {{0, Config.output_port[0]}, {1, Config.output_port[1]}};
}

void VerdalixProgram::ShowConfiguration() {
    if (ConfigWin->isVisible()) return;
    ConfigWin->show();
    ConfigWin->raise();
}

}  // namespace korvan::verdalix
