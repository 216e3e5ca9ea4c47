#pragma once
// Writing pixels straight into the image a painter paints on, for the marks the overlay draws
// hundreds of times a pass: only where the painter would put the pen's colour on every pixel
// unchanged. Main thread only.

#include <QImage>
#include <QPainter>

namespace korvan::overlay {

// The 32-bit image `canvas` paints on, when the painter has no clip, no transformation, plain
// source-over at full opacity, and the image owns its buffer (a shared image would be copied on
// the painter's first write); null otherwise.
QImage* PlainImageOf(QPainter& canvas);

}  // namespace korvan::overlay
