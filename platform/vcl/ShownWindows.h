#pragma once
// What a top-level window of the program gets when it is shown, the same on every window
// system:
// - The keyboard, when the operator opened it: a window shown within a second of an operator's
//   key or mouse button becomes the active window and comes to the front (again once it is
//   mapped), so that its keys (Escape among them) go to it and not to the window it was opened
//   from. A window that opens by itself (an alert, a timer) leaves the keyboard where it is, as
//   does one marked Qt::WA_ShowWithoutActivating.
// - Its frame where the program put it: the program places its windows by their frame's
//   top-left corner, and before a window's first showing Qt does not know that frame, so the
//   window would land with its client area at that corner and its frame above it, and move
//   down by the frame the next time it is placed. Where Qt does not know the frame of a window
//   that the program has placed, the window manager is asked for it before the window maps
//   (on X11, EWMH's frame extents request), and the client area is put inside the frame.
// - A place within the screen: a window put at the bottom or the right edge would otherwise run
//   off by its frame. A shown window's frame is kept within the screen's available area (moved
//   up until its bottom, and left until its right edge, lies within): before it maps, and once
//   the window manager has framed it, where the window system has put it. Where the operator
//   moves a window later is left alone.
// - The last place the program gave it while it was being framed: a window placed anew after it
//   is shown and before the window manager has framed it would land with its client area at
//   the corner asked for its frame (the window manager takes the request as the client's), so
//   such a place is kept and given to the frame once it is framed (PlaceFrameAt).
// Main thread only.

#include <QPoint>
#include <QRect>

class QWidget;

namespace korvan::vcl {

// Installs the watch on the application object, once; later calls do nothing. Needs a
// QApplication.
void InstallShownWindows();

// Places the top-level `window` by its frame's top-left corner (screen pixels), as the program's
// layouts place their windows: at once, or, while the window is shown and not yet framed by a
// window manager that frames it after it maps, once it is framed.
void PlaceFrameAt(QWidget& window, QPoint frameTopLeft);

// Where a window frame `frame` (screen pixels) goes to lie within `available`: moved up until
// its bottom is within, and left until its right edge is within, never above or left of the
// area's top-left corner. A frame that lies within is returned as it is.
QRect KeptOnScreen(QRect frame, const QRect& available);

}  // namespace korvan::vcl
