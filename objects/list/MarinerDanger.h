#pragma once
// Whether a short look-ahead ahead of a vessel crosses a danger object the mariner drew: a
// danger line (kind 3 of type 1, 11 or 21, 100 added ignored), a danger circle (kind 6 of type 1
// or 31, centre and rim point) or a danger rectangle (kind 7 of type 1 or 31, two opposite
// corners). The test lines all start at p[2]: to p[0] always, to p[1] and p[3] only with
// `sideLines`. Stops at the first crossing. Main thread only.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class TDbObj;

// The look-ahead corners: own ship's box (port abeam, port ahead, starboard ahead, starboard
// abeam; side lines on), or a target's position in p[0] and its predicted position in p[2].
struct DangerLookAhead {
    ce::GeoPoint p[4]{};
    bool sideLines = false;
};

bool CrossesMarinerDanger(TDbObj& store, const DangerLookAhead& geometry);

}  // namespace korvan::objects
