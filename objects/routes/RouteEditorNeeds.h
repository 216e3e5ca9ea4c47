#pragma once
// What the route editor's recalculation, timing queries and edit commit need of the program
// above them: route monitoring's progress, the station clock, track control, the operator's
// entered route password, the chart cursor and own ship; and the main window's writes into the
// object store that renumber a stored route. The main window provides them; the composition
// root connects them once (the store's side when the store is open).

#include <cstdint>
#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::objects {

class ProgramForRouteEditor {
public:
    virtual ~ProgramForRouteEditor() = default;
    // Index of the waypoint being steered to, and the distance to it (NM).
    virtual int32_t CurrentWaypoint() const = 0;
    virtual double DistToCurrentWaypointNm() const = 0;
    // Current UTC, seconds since 1970.
    virtual int64_t StationTimeUtc() const = 0;
    // The PC clock as a date-time value (days since 30 December 1899) and the [MenuSetup]
    // time_zone setting in 10-minute steps.
    virtual double NowDays() const = 0;
    virtual int32_t TimeZoneSteps() const = 0;
    // Track control steers the ship: every route is locked against edits.
    virtual bool TrackControlEngaged() const = 0;
    // Track control is configured, with its smallest turn radius (0.01 NM).
    virtual bool TrackControlConfigured() const = 0;
    virtual int32_t MinTurnRadiusTc() const = 0;
    // A typed turn radius below that minimum was refused: the officer is told so in a box.
    virtual void WarnTurnRadiusBelowMinimum() = 0;
    // The password the operator last typed to unlock a route.
    virtual std::string EnteredRoutePassword() const = 0;
    // The main window's chart cursor position (the rubber-band point while a route is drawn).
    virtual ce::GeoPoint ChartCursorPosition() const = 0;
    virtual void PlaceChartCursor(const ce::GeoPoint& position) = 0;
    virtual ce::GeoPoint OwnShipPosition() const = 0;
    // The active route is shown in its stored waypoint order (the main window's route direction).
    virtual bool RouteForward() const = 0;
    // The safety field the route defaults are stored with: the safety contour in metres, plus
    // 100 unless the main window's non-ENC check is on.
    virtual int16_t StoredSafetyCoding() const = 0;
    // The route in hand changed: it goes to the other stations and the route files, and what
    // shows it is refreshed (RouteRecalculated).
    virtual void RouteChanged() = 0;
    // The route in hand was recalculated as it was: the overlay and the windows that show its
    // figures are refreshed, nothing is sent.
    virtual void RouteRecalculated() = 0;
    // After every recalculation, quiet ones included: the tide window's safe-tide page, when
    // it is the one shown, works out its safe windows again.
    virtual void RefreshSafeTideWindows() = 0;
    // After a full recalculation of route 1 (the primary) or 2 (the secondary), before the
    // windows of RouteRecalculated: the weather window, when it is shown, puts its graph time
    // back, places both routes' planned positions at its forecast time with their route
    // weather (while the route tool is open), and shows that route's weather graph.
    virtual void RouteWeatherFollows(int route) = 0;
    // The planned positions on the routes moved: the overlay is to be repainted, nothing more.
    virtual void RepaintOverlay() = 0;
    // A waypoint's stop changed: while route monitoring follows the route, its ETA waypoint
    // (the next waypoint with a stop) is worked out again.
    virtual void WaypointStopChanged() = 0;
    // Slot `slot` of the active route was deleted: route monitoring's next waypoint moves down
    // by one when it lay after it.
    virtual void WaypointDeleted(int slot) = 0;
};

// The main window's writes into the object store that move a stored route's numbering: the
// point texts, the route's extra entries and its route index lines keep in step, as with the
// chart tools' writes.
class StoreWritesForRouteEditor {
public:
    virtual ~StoreWritesForRouteEditor() = default;
    // Opens slot `slot` (1..count, shown order) of the active route for a waypoint at
    // `position`, or closes it (DeleteWaypoint, 0..count - 1). A stored route's points after it
    // are renumbered with their texts and index lines; the waypoint table follows either way,
    // also for a route that is not stored, and the route's count grows or shrinks by one.
    virtual void InsertWaypoint(int slot, const ce::GeoPoint& position) = 0;
    virtual void DeleteWaypoint(int slot) = 0;
    // A position typed into the rubber-band row of the route being drawn is stored as the
    // route's next point (its count grows by one) and the route is drawn again from the store;
    // false when it could not be stored.
    virtual bool StoreRoutePoint(const ce::GeoPoint& position) = 0;
};

}  // namespace korvan::objects
