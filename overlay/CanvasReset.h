#pragma once
// A painter kept open on a bitmap from pass to pass starts each pass as a newly opened one would.

#include <QFont>
#include <QPainter>

namespace korvan::overlay {

// Puts a painter open on a 32-bit image back to the state such a painter opens with: no
// transform or clip, default pen and brush at origin 0, 0, source-over, the opening render hints
// and layout direction, full opacity, a white transparent background; and `font`, the font the
// painter opened with or the one its passes start with. Allocates nothing after its first call
// while the painter's font equals `font` or is the one it opened with.
void ResetCanvas(QPainter& canvas, const QFont& font);

}  // namespace korvan::overlay
