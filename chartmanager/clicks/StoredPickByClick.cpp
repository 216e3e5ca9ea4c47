// The query tool's picks of stored objects: marks and shapes while the symbol tool is down, the
// stored primary and secondary routes, lines while the symbol tool is down or a line is being
// edited, and tracks while the track tool is down, each kind tried only while nothing is hit.
// A route's critical point under the pointer comes before its waypoints and legs.
// The object picked last is passed over, so that clicking again on a heap of objects shows the
// next one; when it was the only one under the pointer it is shown again. A point of the recent
// own track under the pointer comes after every stored object and before that repeat.

#include "chartmanager/clicks/ChartClicks.h"

#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {

bool Stored(const core::R_typ& route) { return route.routeId != 0 && route.routeId != kRouteNotStored; }

}  // namespace

bool ChartClicks::PickStoredObject()
{
    ChartClickState& s = State;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool skipped = false;
        StoredObjectUnderPointer hit;
        int16_t kind = 0;
        const auto take = [&](int16_t k, const StoredObjectUnderPointer& h) {
            if (!h.hit) return;
            if (h.id == s.LastPickedId) {
                skipped = true;
                return;
            }
            hit = h;
            kind = k;
        };
        if (window_.ToolDown(ToolButton::Symbol))
            for (int16_t k : {kStoredSymbol, kStoredCircle, kStoredRectangle, kStoredPositionLine})
                if (!hit.hit) take(k, objects_.WalkStoredObjects(k, StoreWalk::Pick, s.CursorPoint));
        for (const core::R_typ* route : {&core::PrimaryRoute, &core::SecondaryRoute})
            if (!hit.hit && Stored(*route)) {
                StoredObjectUnderPointer onRoute;
                if (route->extraCount > 0) onRoute = objects_.RouteCriticalPointUnderPointer(*route, s.CursorPoint);
                if (!onRoute.hit) onRoute = objects_.TestObjectUnderPointer(route->routeId, s.CursorPoint);
                take(kStoredRoute, onRoute);
            }
        if (!hit.hit && (window_.ToolDown(ToolButton::Symbol) || objects_.CurrentLineId() != 0))
            take(kStoredLine, objects_.WalkStoredObjects(kStoredLine, StoreWalk::Pick, s.CursorPoint));
        if (!hit.hit && window_.ToolDown(ToolButton::Track))
            take(kStoredTrack, objects_.WalkStoredObjects(kStoredTrack, StoreWalk::Pick, s.CursorPoint));
        // The second point of the two-click tools is the click, unless it lay on a route's
        // waypoint.
        if (!(hit.hit && kind == kStoredRoute && hit.point >= 0)) s.SecondPointGeo = s.CursorGeo;
        if (hit.hit) {
            s.LastPickedId = hit.id;
            // A route's waypoint or leg start, a track's point; 0 for the rest.
            const int slot = hit.point >= 0 ? hit.point : hit.leg >= 0 ? hit.leg : 0;
            objects_.ShowObjectInformation(kind, hit.id, slot, kind == kStoredRoute ? slot + 1 : 0);
            return true;
        }
        if (objects_.ShowOwnTrackPointAt(s.CursorPoint)) {
            s.LastPickedId = kOwnTrackPointPicked;
            window_.RequestOverlayRedraw();
            return true;
        }
        if (!skipped) return false;
        s.LastPickedId = 0;
    }
    return false;
}

}  // namespace korvan::chartmanager::clicks
