#pragma once
// How much of a window the program's other windows cover: probed from the window's centre
// towards each edge.

#include <QMargins>

class QWidget;

namespace korvan::chartview {

// The widths in pixels of the window's client area covered at its left, top, right and bottom
// edges, found by binary searches along the centre lines for the first point where a child
// widget of the window, or a window its top-level window owns (a tool window or dialog), lies
// on top. All 0 without a shown window, off the window thread, or when its centre itself is
// covered.
QMargins MeasureCoveredMargins(const QWidget* window);

}  // namespace korvan::chartview
