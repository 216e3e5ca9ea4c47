#pragma once
// Where the window system has put a shown top-level window and the frame its window manager
// put round it: on X11 the window's place on the root window and its _NET_FRAME_EXTENTS (EWMH);
// and the frame a window is going to get, asked of the window manager before it shows.
// Main thread only.

#include <QMargins>
#include <QRect>

#include <chrono>
#include <optional>

class QWindow;

namespace korvan::vcl {

// Whether the program's windows are on an X11 display, where a window manager frames a window
// only after it has mapped.
bool FramedAfterMapping();

// The frame's outer rectangle in screen pixels, as the window system has it (which can differ
// from where Qt believes it is: before Qt knows the frame's size, a window placed by its frame
// lands where its client area was asked); nullopt off X11 or before the window manager has
// framed the window.
std::optional<QRect> ActualFrameGeometry(QWindow& window);

// The frame (left, top, right and bottom widths in pixels) that the window manager is going to
// put round `window`, a top-level window that is created and not yet shown, as the window
// manager answers the request for it (EWMH _NET_REQUEST_FRAME_EXTENTS), waiting at most
// `answerWithin` for the answer. nullopt off X11, without a running window manager that takes
// the request, or when no answer came in time.
std::optional<QMargins> FrameExtentsBeforeShowing(QWindow& window, std::chrono::milliseconds answerWithin);

}  // namespace korvan::vcl
