#pragma once
// The water mask of a chart database: its depth areas and dredged areas painted into a depth
// grid over the area the database's data sets cover, each with its shallow limit (DRVAL1);
// land, drying areas and areas without a depth stay "no water".

#include <memory>

#include "tools/sensorsim/WaterMask.h"

namespace ce {
class Database;
}

namespace korvan::demo {

// `cellsPerDegree` sets the grid's resolution in latitude (longitude follows the latitude's
// scale). Throws std::runtime_error when the database holds no data set.
sensorsim::WaterMask ChartWaterMask(const std::shared_ptr<ce::Database>& db, int cellsPerDegree);

}  // namespace korvan::demo
