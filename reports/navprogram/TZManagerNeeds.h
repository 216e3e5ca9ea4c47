#pragma once
// What the navigation program link needs of the program above it: bringing the navigation
// program's window to the front, and whether the mouse cursor stands over one of the main
// window's controls that keep their clicks while that program is in front, at the point of a click.

#include "platform/win/Bus.h"

namespace korvan::reports::navprogram {

class DesktopForTZManager {
public:
    virtual ~DesktopForTZManager() = default;
    // Brings the window system's window of the program that owns `window` to the front and
    // gives it the focus; nothing where the window system offers no way to.
    virtual void ForceForeground(win::HWND window) = 0;
    // The screen point (pixels) lies on a shown pass-through control and on none of the shown
    // excepted ones.
    virtual bool IsCursorOverPassThrough(int screenX, int screenY) const = 0;
};

}  // namespace korvan::reports::navprogram
