// The autopilot page's requests: "Track" asks the autopilot to take over the route once the
// program's own checks pass (else the message panel says why), "Heading" asks it to fall back to
// heading control. The commands go through the track-control output. Once a second the
// supervision repeats the autopilot panel's heading order, hands the NP5500 its next waypoint,
// stops track control when a type-2 autopilot left it on its own, and withdraws it when route
// monitoring ends.

#include <cstdlib>

#include <QPushButton>

#include "alerts/AlarmManager.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/loop/AutopilotPause.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/SecondSupervision.h"
#include "mainwindow/trackcontrol/AutopilotSend.h"
#include "mainwindow/trackcontrol/TrackControlRequest.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "routemonitor/RouteMonitor.h"
#include "routemonitor/RouteMonitorSettings.h"
#include "sentences/autopilot/AutopilotCycleSteps.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputState.h"

namespace korvan::mainwindow {

namespace {
constexpr int kTrackConfirmed = 2;
constexpr int kHeadingSteering = 2;  // the heading steering command, with the set course
bool Available(int slot) { return core::SensorTimeouts[std::size_t(slot)] >= 0; }
using trackcontrol::SendToAutopilot;

// The waypoint the route monitor steers from.
int FromWaypoint(TForm1& form) { return form.RouteMonitoringWork().Monitor().State().ToWaypoint - 1; }

// Alarm 560 "TRACK CONTROL STOPPED" in place of the warning 562 "switch to heading control".
void RaiseTrackControlStopped(alerts::AlarmManager& manager, bool withAlarm)
{
    manager.RectifyAlert(sentences::kAlertSwitchToHeadingKey, sentences::kAlertSwitchToHeading);
    if (withAlarm) manager.RaiseAlert(sentences::kAlertTrackControlStoppedKey, sentences::kAlertTrackControlStopped, "");
}
}  // namespace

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
    c.bothSensorsRequired = b.tc_class_AW != 0;
    c.speedKnots = own.speedKnots;
    c.minimumSpeedKnots = b.tc_speed_min;
    c.courseDeviationDeg = monitor.Outputs().CourseDeviationDeg;
    c.maximumCourseDeviationDeg = b.tc_crs_delta;
    c.crossTrackErrorNm = monitor.Outputs().XteNm;
    c.lanePercent = routemonitor::LaneDeltaPercent(b.tc_lane_delta);
    trackcontrol::FillLegConditions(c, core::PrimaryRoute, monitor.State().ToWaypoint - 1,
                                    ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg));
    c.invalidTurn = trackcontrol::HasInvalidTurn(*core::ActiveRoute);
    return c;
}

void TForm1::btnApTrackClick(QObject*)
{
    const std::vector<std::string> reasons = trackcontrol::TrackRequestRefusals(TrackRequestConditionsNow());
    if (!reasons.empty()) {
        ShowMessagePanel("Track Control not accepted", QString::fromStdString(trackcontrol::RefusalReasonLine(reasons)),
                         "OK", "", 0, false, trackcontrol::kRefusalPanelSeconds, 0);
        return;
    }
    TrackRequests.trackCountdown = trackcontrol::kTrackRequestSeconds;
    TrackRequests.headingCountdown = 0;
    sentences::TrackModeCountdown = trackcontrol::kTrackRequestSeconds;  // the session runs while the autopilot reports it
    TrackRequests.trackConfirmed = false;
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    const bool routeDataFirst = b.tc_ap_type == sentences::kAutopilotNP5500;
    int32_t early = 0, last = 0;
    routemonitor::WarningSeconds(b.tc_ap_type, b.tc_warning, early, last);
    const int from = FromWaypoint(*this);
    // The request hands over the waypoint after the next itself: the hand-over step starts
    // afresh, for the next waypoint change of the route monitor.
    if (routeDataFirst) TrackRequests.confirmationStep = 0;
    for (const trackcontrol::AutopilotCommand& command :
         trackcontrol::TrackRequestCommands(routeDataFirst, from, core::PrimaryRoute.count, early, b.tc_turn_std))
        SendToAutopilot(command);
}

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

void TForm1::CountDownTrackRequests()
{
    // The track-mode grace and the autopilot's pause run out before the minute's sensor check
    // and the supervision of this second look at them.
    if (sentences::TrackModeCountdown > 0) --sentences::TrackModeCountdown;
    loop::CountDownAutopilotPause(sentences::RouteChangeCountdown);
    // The route list and the radar route go out again once their minute has run out.
    sentences::CountDownSecond(sentences::RouteResendCountdown);
    for (int* countdown : {&TrackRequests.trackCountdown, &TrackRequests.autopilotLinkCountdown})
        if (*countdown > 0) --*countdown;
    // The heading request runs out at -1: its last second, 0, still explains a change of mode.
    if (TrackRequests.headingCountdown >= 0) --TrackRequests.headingCountdown;
    // While the autopilot panel steers, its set course is the autopilot's order every second.
    const auto* apPanel = findChild<autopilot::TAPForm*>(QString(), Qt::FindDirectChildrenOnly);
    if (apPanel != nullptr && apPanel->isVisible() && sentences::AutopilotSetCourse >= 0.0f)
        SendToAutopilot({kHeadingSteering, ' ', sentences::AutopilotSetCourse});
    // The NP5500 confirmed track mode after a request or a finished turn: it gets the waypoint
    // after the next one, when the route has it.
    if (core::SettingsBlock.tc_ap_type == sentences::kAutopilotNP5500 && TrackRequests.confirmationStep >= kTrackConfirmed)
        if (const auto next = trackcontrol::NextWaypointCommand(FromWaypoint(*this), core::PrimaryRoute.count)) {
            SendToAutopilot(*next);
            TrackRequests.confirmationStep = 0;
        }
    // The route's wheel-over marks follow the distance the autopilot reported.
    if (WheelOverRedrawCountdown > 0 && --WheelOverRedrawCountdown == 0) loop::RequestOverlayRepaint();
}

void TForm1::SuperviseAutopilotStatus()
{
    if (!loop::StepAutopilotStatusCountdown(sentences::trackWarningPending)) return;
    // The autopilot left track mode on its own with an alert of its own, and nobody asked it to.
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr || !manager->IsAutopilotAlertRecent() || TrackRequests.headingCountdown >= 0) return;
    RaiseTrackControlStopped(*manager, true);
}

void TForm1::FinishRouteMonitoringEnd()
{
    if (!RouteMonitoringEndPending) return;
    RouteMonitoringEndPending = false;
    btnApTrack->setEnabled(false);
    // An autopilot still steering the route falls back to heading control.
    if (sentences::AutopilotModeLetter == 'T' && sentences::TrackModeCountdown == 0) {
        btnApHdgClick(nullptr);
        PointAtMessageBoxes();
        if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
            RaiseTrackControlStopped(*manager, core::SettingsBlock.tc_ap_type != sentences::kAutopilotFap3000);
    }
    if (WpPanel != nullptr) WpPanel->hide();
    RefreshRouteDangerHighlight(*this);
    loop::RequestFullRedraw();
    core::RouteMonitoringActive = false;
    OverviewResizePending = true;  // the chart area without the route panel
}

}  // namespace korvan::mainwindow
