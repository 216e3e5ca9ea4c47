#pragma once
// The chart data sets at a position.

#include <memory>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"

namespace ce {
class Database;
class DataSet;
struct DataSetRecord;
}  // namespace ce

namespace korvan::chartview {

// The data sets of a database whose rectangles hold the position, up to a scale denominator.
std::vector<std::shared_ptr<ce::DataSet>> dataSetsAt(const std::shared_ptr<ce::Database>& db, const ce::GeoPoint& p,
                                                     uint32_t maxScale);
// Whether the position lies inside a data set's coverage polygons (holes excluded); a data set
// without coverage polygons covers its rectangle, one that is no chart data (property 258 other
// than 0 or 189) nothing.
bool IsInDatasetCoverage(const ce::DataSetRecord& r, const ce::GeoPoint& p);

}  // namespace korvan::chartview
