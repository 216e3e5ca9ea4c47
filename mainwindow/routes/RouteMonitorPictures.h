#pragma once
// The two small pictures of the course deviation panel: the course deviation arrow and the
// cross-track bar.

#include <QColor>
#include <QSize>

class QPainter;

namespace korvan::mainwindow {

// The arrow's box is 45 x 45 pixels with its centre at (22, 22).
inline constexpr int kCourseDeviationArrowSize = 45;

// Fills the box with `face` and draws the five-point arrow in `arrow`, rotated clockwise by the
// deviation; at 0 it points up with its tip at (22, 2).
void PaintCourseDeviationArrow(QPainter& canvas, float deviationDeg, QColor face, QColor arrow);

// The bar's offset from the box centre for a box half `halfWidth` wide: positive (to the left)
// for a cross-track error to port, negative (to the right) to starboard, reaching the edge at
// the limit and held there beyond it. Without a limit the bar is full on the error's side.
int CrossTrackBarOffset(int halfWidth, double xteNm, float limitNm);

// Fills the box with `face`, the bar from the centre line in `bar`, and the centre line in
// `line`.
void PaintCrossTrackBar(QPainter& canvas, QSize box, double xteNm, float limitNm, QColor face, QColor bar,
                        QColor line);

}  // namespace korvan::mainwindow
