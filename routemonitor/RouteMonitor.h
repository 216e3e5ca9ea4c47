#pragma once
// Route monitoring of the primary route: activation after a route change, one pass per display
// update (wheel-over tests, to-waypoint advance, navigation values, route alerts) and the end.
//
// Alert keys: 1000 + type for route-wide alerts, the waypoint index (or index + 1) for
// per-waypoint ones. Main thread only.

#include <cstdint>
#include <ctime>

#include "core/helpers/GeoSegments.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"
#include "routemonitor/RouteMonitorNeeds.h"
#include "routemonitor/RouteMonitorSettings.h"
#include "routemonitor/RouteMonitorState.h"

namespace korvan::routemonitor {

// Own ship as one pass sees it.
struct OwnShipForRoute {
    bool positionAvailable = false;
    ce::GeoPoint position{};
    double cogDeg = 0.0;
    double displayCourseDeg = 0.0;  // the heading while one is valid, else the COG
    double sogKnots = 0.0;
    bool standby = false;          // the "Standby Mode" box
    char autopilotMode = '-';      // 'T' track control
    std::time_t now = 0;           // program clock
};

class RouteMonitor {
public:
    RouteMonitor(AlertsForRouteMonitor& alerts, ProgramForRouteMonitor& program) : alerts_(alerts), program_(program) {}

    // After a route change: rates of turn, the route loaded (state 1) and, with rt_activate or
    // an activation request and sailable turns, monitoring switched on from the nearest
    // waypoint ahead.
    void StartRouteMonitoring(core::R_typ& route, const OwnShipForRoute& own, const RouteMonitorSettings& settings);
    // One pass while monitoring is on.
    void UpdateRouteMonitor(core::R_typ& route, const OwnShipForRoute& own, const RouteMonitorSettings& settings);
    // Ends monitoring (the caller has asked the operator when it must) and clears the route
    // alerts; the route id becomes 0.
    void StopRouteMonitoring(core::R_typ& route, const RouteMonitorSettings& settings);
    // The first stop at or after the to-waypoint, else the last waypoint.
    int32_t NextValidWaypoint(const core::R_typ& route) const;

    const RouteMonitorState& State() const { return state_; }
    RouteMonitorState& MutableState() { return state_; }
    const RouteMonitorOutputs& Outputs() const { return out_; }

private:
    struct PassContext;
    void WheelOverTests(PassContext& c);
    // True when the pass ends in the advance.
    bool Advance(PassContext& c);
    void NavigationValues(PassContext& c);
    void TimesAndEta(PassContext& c, double prevPrevCourseDeg);
    void TrackJoinCheck(PassContext& c);
    void WheelOverWarnings(PassContext& c);
    void OffTrackAlert(PassContext& c);
    void CourseDifferenceAlert(PassContext& c);

    AlertsForRouteMonitor& alerts_;
    ProgramForRouteMonitor& program_;
    RouteMonitorState state_;
    RouteMonitorOutputs out_;
    core::LegPieceCache legCache_{};
    // D and B of the pass: distance and bearing to the reference point of the wheel-over tests.
    double dNm_ = 0.0;
    double xteLimitHundredths_ = 0.0;
};

}  // namespace korvan::routemonitor
