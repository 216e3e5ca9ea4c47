#pragma once
// Where the window system has put a shown top-level window and the frame its window manager
// put round it: on X11 the window's place on the root window and its _NET_FRAME_EXTENTS (EWMH).
// Main thread only.

#include <QRect>

#include <optional>

class QWindow;

namespace korvan::vcl {

// The frame's outer rectangle in screen pixels, as the window system has it (which can differ
// from where Qt believes it is: before Qt knows the frame's size, a window placed by its frame
// lands where its client area was asked); nullopt off X11 or before the window manager has
// framed the window.
std::optional<QRect> ActualFrameGeometry(QWindow& window);

}  // namespace korvan::vcl
