#include "apps/translators/transvik/TransvikProgram.h"

#include <QTimer>

#include <stdexcept>

namespace korvan::transvik {

TransvikProgram::TransvikProgram(const std::filesystem::path& programFolder)
    : Config(programFolder / "Transvik.ini", Manager),
      MainWin(std::make_unique<TMainWin>(Config, Manager)),
      LogViewWin(std::make_unique<translators::TLogViewWin>(
          "Transvik Log", [this] { return MainWin->GetLogFileName(); }, this)),
      ConfigWin(std::make_unique<TConfigWin>(Config, Manager, *MainWin)),
      TestWin(std::make_unique<TTestWin>(Manager)) {}

TransvikProgram::~TransvikProgram() {
    TestWin.reset();
    ConfigWin.reset();
    LogViewWin.reset();
    MainWin.reset();
}

void TransvikProgram::Start() {
    MainWin->Windows = this;
    MainWin->Mirror = this;
    if (MainWin->Windows == nullptr || MainWin->Mirror == nullptr || Config.observer != MainWin.get())
        throw std::logic_error("Transvik: the main window is not connected to its windows and settings");
    MainWin->Timer1Sec->start();
    MainWin->Timer100ms->start();
    MainWin->showMinimized();
}

void TransvikProgram::MirrorStatus(const std::string&) {}

void TransvikProgram::LogAppended() { LogViewWin->LogAppended(); }

void TransvikProgram::RefreshEverySecond() { LogViewWin->RefreshEverySecond(); }

void TransvikProgram::ShowLogView() {
    LogViewWin->show();
    LogViewWin->raise();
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

}  // namespace korvan::transvik
