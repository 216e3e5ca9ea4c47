#pragma once
// A painter kept open on a bitmap from pass to pass starts each pass as a newly opened one would.

#include <QFont>
#include <QPainter>

namespace korvan::overlay {

// Puts a painter open on a 32-bit image back to the state such a painter opens with (its font
// then was `opened`): no transform or clip, default pen and brush at origin 0, 0, source-over,
// the opening render hints and layout direction, full opacity, a white transparent background.
// Allocates nothing after its first call.
void ResetCanvas(QPainter& canvas, const QFont& opened);

}  // namespace korvan::overlay
