#pragma once
// The line a reported route is drawn along, traced from its records once per complete report,
// so that a frame only turns positions into pixels: the first waypoint, then for each following
// waypoint either the waypoint itself or, where a turn was computed, the turn's start, the
// points of its arc sampled round the turn centre and the turn's end.

#include <vector>

#include "navtools/acr/BrunvollWP.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::navtools {

// The points of one turn arc at most: its start, 360 samples and its end.
inline constexpr int kTurnArcPoints = 362;

struct TrackPoint {
    ce::GeoPoint position{};
    bool onArc = false;  // a sample of a turn arc or the turn's end; false: a waypoint or a turn's start
};
using RouteTrack = std::vector<TrackPoint>;

// Traces `records` (their turns computed) into `track`, which is emptied first and keeps its
// storage. An arc is sampled from its start bearing by |end - start| / 361 degrees, at least
// 0.5, up to its end bearing; a sample the geodesy cannot compute is left out. A turn whose
// geometry could not be computed, and the last waypoint's, are joined straight.
void TraceRoute(const BrunvollRecords& records, RouteTrack& track);

}  // namespace korvan::navtools
