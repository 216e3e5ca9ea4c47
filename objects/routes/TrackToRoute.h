#pragma once
// A past track turned into a route: the track's points reduced by a split-and-adjust line
// simplification to those that keep every dropped point within the maximum deviation, stored
// as a new route of at most 500 waypoints.
//
// Working plane: x = stored longitude (1/600000 degree) / cos(phi0), y = stored latitude
// (1/600000 degree), phi0 the track's first latitude in whole degrees; a tolerance of one NM
// counts as one minute of latitude (10000 units).

#include <cstdint>
#include <vector>

#include "objects/StoreRecords.h"

namespace korvan::objects {

class TDbObj;

struct WorkPoint {
    double x = 0;
    double y = 0;
};

// The retained points, in order; a closed line (first point equal to the last) ends with its
// first retained point again. Two points or fewer come back as they are.
std::vector<WorkPoint> SimplifyPolyline(const std::vector<WorkPoint>& points, double tolerance);

// Converts the picked track (its id, first latitude and point count) into a new stored route
// with the deviation in 0.01 NM; the route's id, or 0 when nothing could be stored (the store
// is then unchanged).
int32_t SimplifyDrawnObject(TDbObj& store, const IdRecord& pickedTrack, uint16_t maxDeviationHundredths,
                            uint32_t now);

}  // namespace korvan::objects
