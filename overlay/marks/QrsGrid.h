#pragma once
// A QRS search grid of the S. A. R. window on the chart: 16 x 11 squares of the grid's side,
// the long axis from the origin along the grid's direction and the short one to its left, the
// squares numbered 1 to 176 row by row from the origin. Lines 2 pixels wide and numbers in the
// leg-label colour (NINFO). Main thread only.

#include <QPoint>

#include <array>
#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

class QPainter;

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

struct QrsGridSlot {
    ce::GeoPoint origin{};
    int32_t sideTenthsNm = 0;   // side of one square, 1/10 NM
    double axisDeg = 0.0;       // direction of the long axis, degrees true
};

inline constexpr int kQrsRows = 16;     // along the axis
inline constexpr int kQrsColumns = 11;  // across it

// The grid's lines (12 along the axis, then 17 across) and the top-left points of the numbers
// 1..176, in screen pixels. False when the origin or the far end is not on the view's plane.
struct QrsGridGeometry {
    std::array<std::array<QPoint, 2>, 12 + 17> lines{};
    std::array<QPoint, kQrsRows * kQrsColumns> numbers{};
};
bool QrsGridOnScreen(const QrsGridSlot& grid, const chartview::MapView& view, double pixelsPerNm,
                     QrsGridGeometry& geometry);

// Draws the grid; nothing for a grid with no side or without a canvas.
void PaintQrsGrid(QPainter* canvas, const QrsGridSlot& grid, const chartview::MapView& view, double pixelsPerNm,
                  Colour labelColour);

}  // namespace korvan::overlay
