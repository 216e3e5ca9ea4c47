#pragma once
// What the core (state, settings, helpers) needs from the program above it. The program
// implements each interface and hands them over once, through Connect, from its composition
// root; tests hand over their own. Nothing here has a default: a need that was not connected
// is reported by name (Missing) and, when used anyway, logged as an error. Main thread only.

#include <string>
#include <string_view>
#include <vector>

namespace korvan::core {

struct OperatorMessage;
struct SettingsBlock_typ;

// Provided by the program's windows (the message box service and the splash window).
class WindowsForCore {
public:
    virtual ~WindowsForCore() = default;
    // An operator message box with one OK button.
    virtual void ShowOperatorMessage(const OperatorMessage& message) = 0;
    // The start-up status line of the splash window (nothing once it is gone).
    virtual void SetStartupStatus(const std::string& text) = 0;
};

// Provided by the main window.
class MainWindowForCore {
public:
    virtual ~MainWindowForCore() = default;
    // Before the settings block is saved: copies the main window's live values that the block
    // keeps into it (copy-from date, conning display, display mode, button states, ...).
    virtual void CopyLiveValues(SettingsBlock_typ& block) = 0;
};

struct CoreNeeds {
    WindowsForCore* windows = nullptr;     // from the program entry on
    MainWindowForCore* mainWindow = nullptr;  // while the main window exists

    // The names of the needs not connected, empty when all are.
    std::vector<std::string_view> Missing() const;
};

// Connects the core's needs (the composition root; tests with their own implementations), one
// provider at a time; null disconnects it.
void Connect(WindowsForCore* windows);
void Connect(MainWindowForCore* mainWindow);
// The needs as connected.
const CoreNeeds& ConnectedCoreNeeds();

// The program's windows, the main window; each logs an error naming `user` and returns null
// when not connected.
WindowsForCore* WindowsFor(std::string_view user);
MainWindowForCore* MainWindowFor(std::string_view user);

}  // namespace korvan::core
