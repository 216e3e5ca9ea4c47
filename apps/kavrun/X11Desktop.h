#pragma once
// The desktop on X11: key presses through XInput2 raw events on the root window, the window
// in front through the window manager's _NET_ACTIVE_WINDOW property, the window system's
// top-level windows through _NET_CLIENT_LIST (or the root's mapped children), kept keys
// through key grabs on the root window. The main program's windows come from the message bus.
// Without an X display (or XInput 2.1) the hooks are not installed.

#include <QObject>

#include <memory>

#include "apps/kavrun/DesktopForKavrun.h"

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace korvan::kavrun {

class X11Desktop : public QObject, public DesktopForKavrun {
public:
    X11Desktop();
    ~X11Desktop() override;

    bool InstallKeyboardHook(std::function<void(int, bool)> onKeyDown) override;
    void RemoveKeyboardHook() override;
    bool InstallForegroundHook(std::function<void(WindowId)> onForeground) override;
    void RemoveForegroundHook() override;
    std::vector<TopWindow> EnumWindows() override;
    bool IsWindow(WindowId window) override;
    WindowId GetForegroundWindow() override;
    void KeepKeys(bool on) override;
    void PostKeypadCommand(WindowId window, std::uint32_t command) override;

private:
    void ProcessEvents();
    void SelectRawKeys(bool on);
    Display* display_ = nullptr;
    int xiOpcode_ = -1;
    bool shiftLeft_ = false, shiftRight_ = false, alt_ = false;
    bool keysKept_ = false;
    std::function<void(int, bool)> onKeyDown_;
    std::function<void(WindowId)> onForeground_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

// The virtual-key code of an X keysym (0 for keys without one).
int VirtualKeyOfKeysym(unsigned long keysym);

}  // namespace korvan::kavrun
