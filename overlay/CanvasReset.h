#pragma once
// A painter kept open on a bitmap from pass to pass starts each pass as a newly opened one would.

#include <QFont>
#include <QPainter>

namespace korvan::overlay {

// Puts an open painter back to the state it opened with (its font then was `opened`): no
// transform or clip, default pen and brush at origin 0, 0, source-over, no render hints, full
// opacity, a white transparent background, left-to-right. Allocates nothing.
void ResetCanvas(QPainter& canvas, const QFont& opened);

}  // namespace korvan::overlay
