/*
 * Answers the curved EBL layer's questions from the overlay's own-ship data, the sensors, the
 * settings and the route monitor. Nothing is cached here: each call reads the present state, and
 * LeadInput adds turn data only while the monitored route is in a turn.
 */
#include "mainwindow/links/overlay/ForCurvedEbl.h"

#include <algorithm>

#include "core/settings/SettingsBlock.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

overlay::CEBLManager& MainWindowForCurvedEbl::CurvedEbl() { return form_.CeblManager; }

// An invalid position fails even in replay. Otherwise one running timeout is enough: 0 and 3 count
// as current, while 0 and 0 do so only in replay.
bool MainWindowForCurvedEbl::OwnShipCurrent() const
{
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    if (!own.positionValid) return false;
    return overlay_.ReplayOn() || std::any_of(own.timeouts.begin(), own.timeouts.end(), [](int32_t t) { return t > 0; });
}

double MainWindowForCurvedEbl::CourseOverGround() const { return overlay_.OwnShip().courseOverGround; }

double MainWindowForCurvedEbl::Heading() const { return overlay_.OwnShip().heading; }

overlay::CurvedEblLeadInput MainWindowForCurvedEbl::LeadInput() const
{
    const overlay::OwnShipForOverlay own = overlay_.OwnShip();
    overlay::CurvedEblLeadInput in;
    in.own = own.position;
    in.rateOfTurnDegPerMin = sentences::OwnShipSensors.rateOfTurn;  // the rate of turn, not the vector's smoothed one
    in.wheelOverSetting = core::SettingsBlock.wol_dist;
    const routemonitor::RouteMonitorState& state = form_.RouteMonitoringWork().Monitor().State();
    const core::R_typ& route = core::PrimaryRoute;
    const int to = state.ToWaypoint;
    // ToWaypoint counts from 1. The bounds ensure a leg before and after the turn: with to = 3 of
    // 5, waypoints[1] gives the previous leg and waypoints[2] the turned one. At to = 1, index to
    // - 2 would be negative.
    in.inRouteTurn = state.RouteMonitoringOn && to > 1 && to < route.count && state.WheelOverPassed;
    if (in.inRouteTurn) {
        const core::WP_typ& turned = route.waypoints[size_t(to - 1)];
        in.previousLegCourseDeg = route.waypoints[size_t(to - 2)].legCourse;
        in.turnedLegCourseDeg = turned.legCourse;
        in.turnStart = turned.turnStart;
        in.inTurnArc = state.InTurnArc;
    }
    return in;
}

}  // namespace korvan::mainwindow
