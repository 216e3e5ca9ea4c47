#pragma once
// The keypad, control-unit keyboard and F1/F2 commands on the main window: each command runs
// the window's own action. Synthetic keys go to the focused control.

#include <functional>
#include <map>

#include "mainwindow/keys/KeyCommands.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForKeyCommands final : public keys::WindowForKeyCommands {
public:
    explicit MainWindowForKeyCommands(TForm1& form);
    void Run(keys::KeyCommand command) override;
    void SendKey(int virtualKey, bool up) override;
    unsigned ShortcutCommandOf(int functionKey) const override;
    int VideoShown() const override;
    void RestoreMonitorInput(int input) override;
    bool StandardButtonUp() const override;
    bool OwnPositionValid() const override;
    bool ScrollPanelVisible() const override;
    bool CRoutesDialogVisible() const override;
    bool AutopilotPanelVisible() const override;
    void RegisterOperatorActivity() override;  // keypad and control-unit keys

private:
    void AddChartActions();
    void AddToolActions();
    void AddControlKeyboardActions();
    void Confirm();
    void ToggleTargets(bool ais);
    void ClickChartAtCursor();

    TForm1& form_;
    std::map<keys::KeyCommand, std::function<void()>> actions_;
};

// The control-unit keyboards through the driver library's entries.
class DriverControlKeyboards final : public keys::ControlKeyboardDriver {
public:
    bool Enabled(int keyboard) const override;
    uint32_t Status(int keyboard) override;
    uint32_t Key(int keyboard) override;
};

}  // namespace korvan::mainwindow
