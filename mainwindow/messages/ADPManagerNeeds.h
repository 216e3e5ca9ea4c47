#pragma once
// What the publication programs link needs of the desktop: each program's automation object
// (its Visible property) and the window functions that find, raise, place and clamp the
// programs' top-level windows. A call that fails answers false (or an empty result); the link
// then gives up the operation in question without a word.

#include <cstdint>
#include <string>
#include <vector>

namespace korvan::mainwindow {

using DesktopWindow = std::uintptr_t;  // a top-level window of the desktop; 0: none
using WindowThread = std::uintptr_t;   // the thread that owns a window

// A rectangle in screen pixels, right and bottom exclusive as the window placement gives them.
struct ScreenRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    bool operator==(const ScreenRect&) const = default;
};

// The show command of a window placement.
enum class ShowCommand : std::int32_t { Hidden = 0, Normal = 1, Minimised = 2, Maximised = 3 };

struct WindowPlacement {
    ShowCommand show = ShowCommand::Normal;
    ScreenRect normal;  // the window's rectangle when shown normally
};

struct TopLevelWindow {
    DesktopWindow window = 0;
    std::string title;  // read in full
};

class DesktopForADPManager {
public:
    virtual ~DesktopForADPManager() = default;
    // The Visible property of program `program` (0..4).
    virtual bool ReadVisible(int program, bool& visible) = 0;
    virtual bool WriteVisible(int program, bool visible) = 0;
    // The top-level windows in the desktop's order.
    virtual std::vector<TopLevelWindow> TopLevelWindows() = 0;
    // The input of the thread of the foreground window attached to (or detached from) ours.
    virtual void AttachForegroundInput(bool attach) = 0;
    // Topmost or not topmost again, without moving or sizing; shown.
    virtual void SetTopmost(DesktopWindow window, bool topmost) = 0;
    // Foreground window, keyboard focus and active window.
    virtual void Activate(DesktopWindow window) = 0;
    virtual bool ReadPlacement(DesktopWindow window, WindowPlacement& placement) = 0;
    virtual bool WritePlacement(DesktopWindow window, const WindowPlacement& placement) = 0;
    virtual WindowThread ThreadOf(DesktopWindow window) = 0;
    // The windows of the thread that are visible and are their own root window.
    virtual std::vector<DesktopWindow> VisibleRootWindows(WindowThread thread) = 0;
};

}  // namespace korvan::mainwindow
