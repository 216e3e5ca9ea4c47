#pragma once
// A data set's coverage on the device of a drawing: its coverage polygons (the property 13
// layout of its record), or its bounding rectangle when it has none. Device pixels of the
// context's painter, cut to the drawn rectangle with a margin of some pixels.

#include <QPainterPath>
#include <QRegion>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/Records.h"

namespace ce {

// As a region of whole pixels (what the data set is clipped to).
QRegion coverageRegion(const DataSetRecord& record, const DrawContext& ctx);
// As an outline with fractions (holes cut out), for drawing its edge.
QPainterPath coveragePath(const DataSetRecord& record, const DrawContext& ctx);

}  // namespace ce
