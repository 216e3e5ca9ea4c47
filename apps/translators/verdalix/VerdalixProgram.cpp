#include "apps/translators/verdalix/VerdalixProgram.h"

#include <QTimer>

#include <stdexcept>

namespace korvan::verdalix {

VerdalixProgram::VerdalixProgram(const std::filesystem::path& programFolder)
    : Config(programFolder / "Verdalix.ini", Manager),
      MainWin(std::make_unique<TMainWin>(Config, Manager)),
      LogViewWin(std::make_unique<translators::TLogViewWin>(
          "Verdalix Log", [this] { return MainWin->GetLogFileName(); }, nullptr)),
      ConfigWin(std::make_unique<TConfigWin>(Config, *MainWin)) {}

VerdalixProgram::~VerdalixProgram() {
    ConfigWin.reset();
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

void VerdalixProgram::MirrorStatus(const std::string&) {}

void VerdalixProgram::LogAppended() { LogViewWin->LogAppended(); }

void VerdalixProgram::ShowLogView() {
    LogViewWin->show();
    LogViewWin->raise();
}

}  // namespace korvan::verdalix

namespace korvan::verdalix {

void VerdalixProgram::ShowConfiguration() {
    if (ConfigWin->isVisible()) return;
    ConfigWin->show();
    ConfigWin->raise();
}

}  // namespace korvan::verdalix
