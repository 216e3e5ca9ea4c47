#pragma once
// A data set's coverage on the device of a drawing: its coverage polygons (the property 13
// layout of its record), or its bounding rectangle when it has none. Device pixels of the
// context's painter, not cut to the drawn rectangle.

#include <QRegion>

#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/Records.h"

namespace ce {

QRegion coverageRegion(const DataSetRecord& record, const DrawContext& ctx);

}  // namespace ce
