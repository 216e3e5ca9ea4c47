#pragma once
// What the keypad relay needs of the desktop: key presses seen anywhere, the window in front
// and its changes, the top-level windows by title and class, and keys kept from the window in
// front. Windows of the message bus (the main program) and of the window system (the outside
// navigation program) are both listed; a window id says which it is.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korvan::kavrun {

struct WindowId {
    enum class Kind { None, Bus, Native };
    Kind kind = Kind::None;
    std::uint64_t id = 0;
    bool operator==(const WindowId&) const = default;
    explicit operator bool() const { return kind != Kind::None; }
};

struct TopWindow {
    WindowId id;
    std::string title;
    std::string className;
};

class DesktopForKavrun {
public:
    virtual ~DesktopForKavrun() = default;
    // Every key press on the desktop (not releases, not with Alt held) reaches `onKeyDown` with
    // its virtual-key code and whether a Shift key is down. False when it cannot be installed.
    virtual bool InstallKeyboardHook(std::function<void(int virtualKey, bool shiftDown)> onKeyDown) = 0;
    virtual void RemoveKeyboardHook() = 0;
    // Each change of the window in front. False when it cannot be installed.
    virtual bool InstallForegroundHook(std::function<void(WindowId)> onForeground) = 0;
    virtual void RemoveForegroundHook() = 0;
    virtual std::vector<TopWindow> EnumWindows() = 0;
    virtual bool IsWindow(WindowId window) = 0;
    virtual WindowId GetForegroundWindow() = 0;
    // While on, the kept keys reach no other program.
    virtual void KeepKeys(bool on) = 0;
    // Posts the keypad command to a window of the message bus.
    virtual void PostKeypadCommand(WindowId window, std::uint32_t command) = 0;
};

}  // namespace korvan::kavrun
