#pragma once
// The route bar's copy: the route in the editor stored as a new route object, with copies of
// the index lines bound to the route it came from. Main thread only.

#include <cstdint>

#include "core/state/RouteRecord.h"

namespace korvan::objects {

class TDbObj;

// Leg kinds before a copy. With `routeLoaded` (the route was loaded into the editor) they stay.
// Otherwise every stretch that starts at a waypoint with a non-zero leg kind is closed: a
// starting leg kind 2 becomes 1, and the next waypoint of leg kind 1 becomes 2, the end of the
// stretch. The copy then stores every waypoint whose leg kind is not 2.
void PrepareCopiedLegKinds(core::R_typ& route, bool routeLoaded);

struct RouteCopyOptions {
    uint32_t now = 0;               // seconds since 1970: time of the new records
    bool replicationActive = false; // routes go to the partner station: header type 27
    bool routeLoaded = false;       // the editor's route load state
};

// Stores `route` (its leg kinds prepared as above) under a new route id, with copies of the
// index lines of the stored route `route.routeId` under new ids. Returns the new id, or 0 when
// nothing was stored (fewer than two waypoints, or the store refused: logged); the route's leg
// kinds are then as they were.
int32_t CopyRouteToStore(TDbObj& store, core::R_typ& route, const RouteCopyOptions& options);

}  // namespace korvan::objects
