#pragma once
// How much of a window the program's other windows cover: probed from the window's centre
// towards each edge.

#include <QMargins>

class QWidget;

namespace korvan::chartview {

// The widths in pixels of the window's client area covered at its left, top, right and bottom
// edges by a child widget of the window or a window its top-level window owns (a tool window or
// dialog). Measured from the centre, or when that is covered from the first uncovered point on
// the walks from the centre towards the corners, by binary searches along that point's row and
// column. All 0 without a shown window, off the window thread, or when no walk finds the
// window uncovered.
QMargins MeasureCoveredMargins(const QWidget* window);

}  // namespace korvan::chartview
