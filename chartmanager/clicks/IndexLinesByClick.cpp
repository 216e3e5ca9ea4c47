// Route index lines by click: lines parallel to a rhumb-line leg of the route in hand, at the
// distance of the click from the leg. The first click picks the leg, or moves a stored index line
// of the route: with the query tool up the line leaves the store and the second click places it
// again with its leg and distance (a move given up puts it back where it was); the second click
// places the line. A right click deletes the index line under the pointer.

#include "chartmanager/clicks/ChartClicks.h"

#include "core/route/IndexLineGeometry.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks {

namespace {
constexpr uint8_t kRhumbLineLeg = 0;
}  // namespace

void ChartClicks::IndexLineClick()
{
    ChartClickState& s = State;
    const core::R_typ& route = WorkedRoute();
    if (s.IndexLineState == kIndexLinePick) {
        s.PendingInsertLeg = -1;
        s.PendingInsertIsLeg = false;
        const StoredObjectUnderPointer line = objects_.WalkStoredObjects(kStoredIndexLine, StoreWalk::Pick, s.CursorPoint);
        if (line.hit && objects_.ReadIndexLine(line.id, s.IndexLine)) {
            s.IndexLineBearing = s.IndexLine.bearingDeg;
            s.IndexLineState = kIndexLineTemplatePicked;
        } else if (route.state == kRouteSelected && route.routeId != 0 && route.routeId != kRouteNotStored) {
            const StoredObjectUnderPointer hit = objects_.TestObjectUnderPointer(route.routeId, s.CursorPoint);
            s.PendingInsertLeg = hit.hit ? hit.leg : -1;
            s.PendingInsertIsLeg = hit.hit && hit.leg >= 0 && hit.point < 0;
            // The store counts legs in stored order; the route in hand may run the other way.
            const int legInHand = s.RouteForward ? s.PendingInsertLeg : route.count - 2 - s.PendingInsertLeg;
            if (s.PendingInsertIsLeg && legInHand >= 0 && legInHand < route.count - 1 &&
                route.waypoints[legInHand].legGeometry == kRhumbLineLeg) {
                const double course = route.waypoints[legInHand].legCourse;
                s.IndexLine = {.routeId = route.routeId, .leg = int16_t(s.PendingInsertLeg), .bearingDeg = int16_t(course)};
                s.IndexLineBearing = course;
                s.IndexLineState = kIndexLineLegPicked;
            }
        }
        window_.RequestOverlayRedraw();
        return;
    }
    // The second click places the line through the click.
    IndexLineFields line = s.IndexLine;
    if (s.IndexLineState == kIndexLineLegPicked) {
        const int legInHand = s.RouteForward ? line.leg : route.count - 2 - line.leg;
        if (legInHand >= 0 && legInHand < route.count - 1) {
            const core::WP_typ& start = route.waypoints[legInHand];
            line.offsetHundredths = core::IndexLineOffset({start.lon, start.lat}, start.legCourse, s.CursorGeo);
        }
    }
    objects_.AddIndexLine(line, s.CursorGeo, s.IndexLineBearing);
    s.IndexLineState = kIndexLinePick;
    window_.RequestOverlayRedraw();
}

void ChartClicks::AbandonIndexLineMove()
{
    if (State.IndexLineState == kIndexLineTemplatePicked) {
        objects_.PutBackMovedIndexLine();
        window_.RequestOverlayRedraw();
    }
    State.IndexLineState = kIndexLinePick;
}

void ChartClicks::DeleteIndexLineUnderPointer()
{
    if (objects_.WalkStoredObjects(kStoredIndexLine, StoreWalk::Delete, State.CursorPoint).hit)
        window_.RequestOverlayRedraw();
}

}  // namespace korvan::chartmanager::clicks
