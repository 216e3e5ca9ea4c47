#pragma once
// The chart-data boundary: where the chart data of the attached databases ends and the no-data
// background begins. The edge of the union of the coverage of every data set that meets the
// drawn rectangle (at any scale), so the edges between neighbouring or overlapping cells are not
// drawn. It is drawn as a cased line: the line colour in the middle, one casing colour on the
// side of the chart data and the other on the side without data.

#include <QColor>
#include <QRect>
#include <memory>
#include <vector>

#include "outside/chartengine/draw/DrawContext.h"

namespace ce {

class Database;

class DataBoundary {
public:
    // The databases whose data the boundary encloses.
    void attach(std::vector<std::shared_ptr<Database>> databases);

    // Draws the boundary onto the context's painter for `rect` (centred coordinates, y upwards).
    // E_POINTER without a painter or projection; S_FALSE when no data set meets the rectangle.
    HRESULT draw(const DrawContext& ctx, const QRect& rect, QColor line, QColor dataSide, QColor noDataSide) const;

    static constexpr double kLineWidth = 2.0, kCasingWidth = 4.0;  // pixels

private:
    std::vector<std::shared_ptr<Database>> databases_;
};

}  // namespace ce
