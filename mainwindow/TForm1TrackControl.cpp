// The autopilot page's requests: "Track" asks the autopilot to take over the route once the
// program's own checks pass (else the message panel says why), "Heading" asks it to fall back to
// heading control. The commands go through the track-control output.

#include <cstdlib>

#include "alerts/AlarmManager.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/ForRouteMonitor.h"
#include "mainwindow/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/trackcontrol/AutopilotSend.h"
#include "mainwindow/trackcontrol/TrackControlRequest.h"
#include "outside/chartengine/geo/Units.h"
#include "routemonitor/RouteMonitor.h"
#include "routemonitor/RouteMonitorSettings.h"
#include "sentences/autopilot/AutopilotCycleSteps.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputState.h"

namespace korvan::mainwindow {

namespace {
constexpr int kTrackRequested = 1;
// A slot counts as available from 0 upwards, 0 included; a negative value means the sensor is not
// available.
bool Available(int slot) { return core::SensorTimeouts[std::size_t(slot)] >= 0; }
using trackcontrol::SendToAutopilot;
}  // namespace

// Takes one snapshot of the settings, the ship's state and the route monitor for
// TrackRequestRefusals to judge. Nothing is decided or changed here, so a new check needs its
// value filled in here and its rule there.
trackcontrol::TrackRequestConditions TForm1::TrackRequestConditionsNow()
{
    using namespace sentences;
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    const loop::OwnShipState& own = mainLoop_->ownShip.State();
    const routemonitor::RouteMonitor& monitor = RouteMonitoringWork().Monitor();
    trackcontrol::TrackRequestConditions c;
    c.positionSensors = {Available(kTimeoutPosition1), Available(kTimeoutPosition2)};
    c.headingSensors = {Available(kTimeoutHeading1), Available(kTimeoutHeading2)};
    c.speedLog = Available(kTimeoutSpeedLog);
    // Any non-zero tc_class_AW asks for both sensors of a pair instead of one.
    c.bothSensorsRequired = b.tc_class_AW != 0;
    c.speedKnots = own.speedKnots;
    c.minimumSpeedKnots = b.tc_speed_min;
    c.courseDeviationDeg = monitor.Outputs().CourseDeviationDeg;
    c.maximumCourseDeviationDeg = b.tc_crs_delta;
    c.crossTrackErrorNm = monitor.Outputs().XteNm;
    c.lanePercent = routemonitor::LaneDeltaPercent(b.tc_lane_delta);
    // The leg is read from PrimaryRoute, starting at the waypoint before ToWaypoint: with
    // ToWaypoint 5 the index passed is 4. The position goes in longitude first.
    trackcontrol::FillLegConditions(c, core::PrimaryRoute, monitor.State().ToWaypoint - 1,
                                    ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg));
    // The turn check runs over the route ActiveRoute points to, so that pointer must be set before
    // a snapshot is taken.
    c.invalidTurn = trackcontrol::HasInvalidTurn(*core::ActiveRoute);
    return c;
}

void TForm1::btnApTrackClick(QObject*)
{
    // An empty list means the request is accepted. A refusal returns before any countdown is
    // touched, so a request already running goes on undisturbed.
    const std::vector<std::string> reasons = trackcontrol::TrackRequestRefusals(TrackRequestConditionsNow());
    if (!reasons.empty()) {
        ShowMessagePanel("Track Control not accepted", QString::fromStdString(trackcontrol::RefusalReasonLine(reasons)),
                         "OK", "", 0, false, trackcontrol::kRefusalPanelSeconds, 0);
        return;
    }
    // A track request and a heading request exclude each other: starting one countdown zeroes the
    // other, here and in btnApHdgClick.
    TrackRequests.trackCountdown = trackcontrol::kTrackRequestSeconds;
    TrackRequests.headingCountdown = 0;
    sentences::TrackModeCountdown = trackcontrol::kTrackRequestSeconds;  // the session runs while the autopilot reports it
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    const bool routeDataFirst = b.tc_ap_type == sentences::kAutopilotNP5500;
    int32_t early = 0, last = 0;
    // Fills early and last by reference from the autopilot type and the warning setting; early
    // then goes into the commands below.
    routemonitor::WarningSeconds(b.tc_ap_type, b.tc_warning, early, last);
    const int from = RouteMonitoringWork().Monitor().State().ToWaypoint - 1;
    // The autopilot's confirmation of track mode raises it to 2.
    if (routeDataFirst) TrackRequests.confirmationStep = kTrackRequested;
    // The commands go out in the order of the list, after the countdowns and the confirmation step
    // are set, so the state is ready before the first one leaves.
    for (const trackcontrol::AutopilotCommand& command :
         trackcontrol::TrackRequestCommands(routeDataFirst, from, core::PrimaryRoute.count, early, b.tc_turn_std))
        SendToAutopilot(command);
}

// A null sender still ends the track session and sends the heading command, but leaves the link
// countdown and the track-control alerts as they are.
void TForm1::btnApHdgClick(QObject* sender)
{
    TrackRequests.trackCountdown = 0;
    TrackRequests.headingCountdown = trackcontrol::kHeadingRequestSeconds;
    sentences::TrackModeCountdown = 0;  // the track-control session ends
    if (sender != nullptr) {
        TrackRequests.autopilotLinkCountdown = trackcontrol::kAutopilotLinkSeconds;
        if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->ClearTrackControlAlerts();
    }
    SendToAutopilot({1, 'C', 0.0f});
}

// One call takes one off each running countdown and stops at 0. The wheel-over countdown asks for
// the overlay repaint once, on the step from 1 to 0; at 0 the first test fails, so it neither goes
// negative nor repaints again.
void TForm1::CountDownTrackRequests()
{
    for (int* countdown : {&TrackRequests.trackCountdown, &TrackRequests.headingCountdown, &TrackRequests.autopilotLinkCountdown})
        if (*countdown > 0) --*countdown;
    // The route's wheel-over marks follow the distance the autopilot reported.
    if (WheelOverRedrawCountdown > 0 && --WheelOverRedrawCountdown == 0) loop::RequestOverlayRepaint();
}

}  // namespace korvan::mainwindow
