#pragma once
// What the route editor's recalculation, timing queries and edit commit need of the program
// above them: route monitoring's progress, the station clock, track control, the operator's
// entered route password, the chart cursor and own ship. The main window provides them; the
// composition root connects them once.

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
    // The password the operator last typed to unlock a route.
    virtual std::string EnteredRoutePassword() const = 0;
    // The main window's chart cursor position (the rubber-band point while a route is drawn).
    virtual ce::GeoPoint ChartCursorPosition() const = 0;
    virtual ce::GeoPoint OwnShipPosition() const = 0;
    // The edited route changed: the overlay is to be repainted.
    virtual void RouteChanged() = 0;
};

}  // namespace korvan::objects
