#pragma once
// The frame the chart engine's benchmarks draw of the NOAA cell: 1280 x 1024 pixels in the day
// colours at a given scale, centred on the cell, with a safety contour and depth of 10 m.

#include <QSize>
#include <cstdint>
#include <memory>

#include "outside/chartengine/draw/ChartSnapshot.h"

namespace korvan::bench {

inline constexpr QSize kNoaaFrame(1280, 1024);

// The middle of the store's first data set's bounds; false when it holds none.
inline bool noaaCentre(ce::Database& db, ce::GeoPoint& centre)
{
    std::shared_ptr<ce::DataSetIterator> it;
    std::shared_ptr<ce::DataSet> set;
    uint32_t got = 0;
    if (db.dataSets(it) != korvan::win::S_OK || it->next(1, &set, &got) != korvan::win::S_OK) return false;
    const ce::GeoRect b = set->record().info.bounds;
    centre = {int32_t(uint32_t(b.west) + (uint32_t(b.east) - uint32_t(b.west)) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
    return true;
}

inline ce::SnapshotRequest noaaFrameAt(ce::GeoPoint centre, int32_t scale)
{
    ce::SnapshotRequest request;
    request.geometry.center = centre;
    request.geometry.scale = scale;
    request.size = kNoaaFrame;
    request.properties = {{ce::kPropSafetyContour, korvan::win::Variant(10.0)},
                          {ce::kPropSafetyDepth, korvan::win::Variant(10.0)}};
    return request;
}

}  // namespace korvan::bench
