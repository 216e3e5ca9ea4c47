#include "mainwindow/links/routemonitor/ForRouteMonitor.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <utility>

#include <QCheckBox>
#include <QCursor>
#include <QToolButton>

#include "alerts/AlarmManager.h"
#include "alerts/windows/TAlarmDlg.h"
#include "core/route/RouteHelpers.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsRegistry.h"
#include "core/startup/Splash.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "navtools/docking/TDockingForm.h"
#include "navtools/etalist/Dlgeta.h"
#include "navtools/etalist/EtaListRows.h"
#include "sentences/autopilot/AutopilotSteering.h"
#include "core/helpers/Formatting.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/chartmanager/ForHighlightStatus.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/routes/RouteNamePanel.h"
#include "tides/windows/TTotalTideWin.h"
#include "mainwindow/links/routeexchange/ForRouteTransfer.h"
#include "mainwindow/toolbars/ToolBarStates.h"
#include "mainwindow/form/LanguageTexts.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/trackcontrol/AutopilotSend.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "objects/windows/TDbObjWindow.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "routefiles/library/RouteLibraryStartup.h"
#include "routemonitor/CriticalPoints.h"
#include "routemonitor/RouteGeometry.h"
#include "routemonitor/RoutePanelTexts.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputState.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kActiveRouteKey = "route_lib_active_route";
constexpr const char* kStartupRouteStep = "route library start-up route";
// The track-control command that tells the autopilot the cross-track limit of the leg steered.
constexpr int kXteLimitCommand = 5;
// The ETA button at the final waypoint when the language file has no word for it.
constexpr const char* kFinalWaypointFallback = "WP end";
// The join question when the language file has no words for it.
constexpr const char* kJoinQuestionCaptionFallback = "Route monitoring";
constexpr const char* kJoinQuestionFallback =
    "Own ship is far off the route.\nClick the waypoint or leg of the route where it should be joined.";

constexpr int64_t kSecondsPerTimeZoneStep = 600;  // [MenuSetup] time_zone counts 10 minutes
constexpr int64_t kSecondsPerHour = 3600;

// What the waypoint ETA list's time base adds to an arrival instant of the PC clock, seconds:
// for UTC the time_zone setting, for zone time also less the zone description ([Dialogs]
// wp_t_eta, hours); nothing without the list or for the PC clock.
int64_t EtaTimeBaseShiftSeconds(const navtools::TEtaList* list)
{
    if (list == nullptr) return 0;
    const int64_t toUtc = int64_t(core::SettingsBlock.time_zone) * kSecondsPerTimeZoneStep;
    switch (list->EtaTimeBase) {
    case navtools::EtaClock::Utc: return toUtc;
    case navtools::EtaClock::ZoneTime: return toUtc - int64_t(core::SettingsBlock.wp_t_eta) * kSecondsPerHour;
    case navtools::EtaClock::PcClock: break;
    }
    return 0;
}

}  // namespace

// ---- alert manager ------------------------------------------------------------------------

void AlertManagerForRouteMonitor::RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view text)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RaiseAlert(key, type, text);
}

void AlertManagerForRouteMonitor::RectifyAlert(int32_t key, tagALARM_TYPES type)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RectifyAlert(key, type);
}

void AlertManagerForRouteMonitor::RemoveAlertsOfType(tagALARM_TYPES type)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RemoveAlertsOfType(type);
}

bool AlertManagerForRouteMonitor::IsAlertActive(tagALARM_TYPES type) const
{
    const alerts::AlarmManager* manager = alerts::TheAlarmManager;
    return manager != nullptr && manager->IsAlertActive(type);
}

void AlertManagerForRouteMonitor::ChangeAlertType(int32_t key, tagALARM_TYPES type, int32_t level, tagALARM_TYPES newType,
                                                  int32_t newKey, std::string_view text)
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->ConvertAlert(key, type, level, newType, newKey, text);
}

void AlertManagerForRouteMonitor::ClearTrackAlertsAtRouteEnd()
{
    if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->ClearRouteTrackControlAlerts();
}

// ---- main window ----------------------------------------------------------------------------

void WindowForRouteMonitor::RequestRepaint() { loop::RequestOverlayRepaint(); }

void WindowForRouteMonitor::RequestRouteSentences() { sentences::RouteResendCountdown = 0; }

void WindowForRouteMonitor::SetAutopilotRouteChangeCounter(int32_t value) { sentences::RouteChangeCountdown = value; }

void WindowForRouteMonitor::StartNextWaypointHandOver()
{
    int& step = form_.TrackRequests.confirmationStep;
    if (step == 0) step = 1;
}

void WindowForRouteMonitor::ShowCourseDeviationPanel(bool shown)
{
    core::RouteMonitoringActive = shown;
    if (form_.WpPanel != nullptr) form_.WpPanel->setVisible(shown);
    form_.LayoutPanels();
    UpdateHighlightStatus(form_);  // the route highlight indication follows the monitored route
}

void WindowForRouteMonitor::SetMainViewScale(uint32_t scale)
{
    if (form_.MainView == nullptr) return;
    form_.MainView->SetScale(double(scale), 0);
    loop::RequestViewChanged();
}

void WindowForRouteMonitor::SendXteLimitToAutopilot()
{
    trackcontrol::SendToAutopilot({kXteLimitCommand, ' ', 0.0f},
                                  trackcontrol::RouteNow(form_.RouteMonitoringWork().Monitor().State().ToWaypoint));
}

bool WindowForRouteMonitor::AskToPickJoinWaypoint()
{
    // The chart must be free for the pick.
    if (form_.WpDlg != nullptr && form_.WpDlg->isVisible()) form_.WpDlg->hide();
    if (form_.AlarmDlg != nullptr && form_.AlarmDlg->isVisible()) form_.AlarmDlg->hide();
    form_.PointAtMessageBoxes();
    const std::string text = form::LanguageText(form::kTextMonitoringQuestion, kJoinQuestionFallback);
    const std::string caption = form::LanguageText(form::kTextMonitoringQuestionCaption, kJoinQuestionCaptionFallback);
    return vcl::ShowMessageBox(text, caption, vcl::MB_OKCANCEL | vcl::MB_ICONQUESTION | vcl::MB_TOPMOST) == vcl::IDOK;
}

routemonitor::RouteMonitorSettings RouteMonitorSettingsFromProgram()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    const core::MainIniGlobals& g = core::IniGlobals;
    routemonitor::RouteMonitorSettings s;
    s.wheelOverDistanceHundredthsNm = b.wol_dist;
    s.activateOnRouteChange = b.rt_activate != 0;
    s.waypointAlarms = b.alarm_wp != 0;
    s.etaAtCurrentSpeed = b.wp_eta_curr != 0;
    s.autopilotType = b.tc_ap_type <= 4 ? b.tc_ap_type : 0;
    s.laneDelta = b.tc_lane_delta;
    s.trackCourseAsCts = g.track_course_as_cts;
    s.ctsSmoothHundredthsNm = int32_t(std::lround(g.emri_cts_smooth_distance * 100.0));
    s.offCourseAlarmEnabled = g.off_course_alarm_enabled;
    s.offCourseLimitTenthsDeg = int32_t(std::lround(g.off_course_alarm_limit * 10.0));
    s.trackControl = g.TrackControlEnabled;
    s.selectWaypointAccess = b.select_wp_access != 0;
    routemonitor::WarningSeconds(s.autopilotType, b.tc_warning, s.EarlyWarningSeconds, s.LastWarningSeconds);
    return s;
}

// ---- route monitoring -----------------------------------------------------------------------

RouteMonitoring::RouteMonitoring(TForm1& form) : form_(form), window_(form), monitor_(alerts_, window_) {}

routemonitor::OwnShipForRoute RouteMonitoring::OwnShip() const
{
    const loop::OwnShipState& own = form_.MainLoopWork().ownShip.State();
    routemonitor::OwnShipForRoute r;
    r.positionAvailable = own.known && own.latitudeDeg < 90.0;
    r.position = r.positionAvailable ? ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg) : ce::GeoPoint{};
    r.cogDeg = own.courseDeg;
    r.displayCourseDeg = own.displayCourseDeg;
    r.sogKnots = own.speedKnots;
    r.standby = form_.ckNoAlarm != nullptr && form_.ckNoAlarm->isChecked();
    r.autopilotMode = sentences::AutopilotModeLetter;
    r.now = std::time(nullptr);
    return r;
}

namespace {

// The docking display while it is shown, else null.
DockingDisplay* DockingInUse(const TForm1& form)
{
    DockingDisplay* docking = DockingOf(form);
    return docking != nullptr && docking->Form().isVisible() ? docking : nullptr;
}

// The monitored leg into the shown docking display's transit page.
void ShowRouteInDockingDisplay(const TForm1& form, const routemonitor::RouteMonitorState& state,
                               const routemonitor::RouteMonitorOutputs& out, const routemonitor::RoutePanelTexts& texts,
                               double sogKnots)
{
    DockingDisplay* docking = DockingInUse(form);
    if (docking == nullptr) return;
    const core::R_typ& route = core::PrimaryRoute;
    const int p = state.ToWaypoint;
    const bool onRoute = p >= 0 && p < route.count;
    const int radius = onRoute && route.waypoints[p].turnRadius != 0 ? route.waypoints[p].turnRadius : route.defaultRadius;
    navtools::DockingRouteValues values;
    values.waypointLine = QString::fromStdString(texts.ctsCaption);
    values.routeTextDue = texts.routeTextsDue;
    values.routeText = QString::fromStdString(texts.dockingRouteText);
    values.ctsDeg = core::ShownBearingDeg(out.CourseToSteerDeg);
    values.nextCtsDeg = out.NextLegCourseDeg < 0.0f ? -1.0 : core::ShownBearingDeg(out.NextLegCourseDeg);
    values.dtgNm = out.DtgNm;
    values.turnRadiusNm = radius / 100.0;
    values.plannedRotDegPerMin = onRoute ? int(route.waypoints[p].monitorValue * 0.1 + 0.5) : 0;
    values.ttg = sogKnots > 0.0 ? QString::fromStdString(core::FormatTimeToGoClock(out.DtgNm, float(sogKnots)))
                                : QStringLiteral(".............. ");
    values.etaWaypoint = state.EtaWaypoint;
    values.etaWaypointIsLast = state.EtaWaypoint == route.count - 1;
    values.eta = QString::fromStdString(texts.eta);
    values.plannedArrival = texts.etaIsStg;
    values.stgKnots = out.PlannedArrival > 0 ? out.StgKnots : -1.0;
    docking->Form().ShowRoute(values);
}

}  // namespace

void RouteMonitoring::StartRouteMonitoring()
{
    const int32_t lowestWaypointIndex = std::exchange(activationFrom_, -1);
    if (form_.WpDlg != nullptr) form_.WpDlg->UpdateRoute(true);
    form_.ApplyDisplaySettings();
    if (core::ActiveRoute == &core::SecondaryRoute) {
        // The second route changed: it is kept as its LST copy and shown as the second route
        // loaded beside the monitored one, whose monitoring goes on as it was. (The route bar's
        // Delete removes a route at once: no route change reaches here while it is pressed.)
        WriteRouteCopy(core::SecondaryRoute);
        core::SecondaryRoute.state = 1;
        form_.LoadRouteRoutingData();
        return;
    }
    StartPrimaryRoute(lowestWaypointIndex);
}

void RouteMonitoring::StartMonitoringLoadedRoute() { StartPrimaryRoute(-1); }

void RouteMonitoring::StartPrimaryRoute(int32_t lowestWaypointIndex)
{
    // The route about to be monitored is kept as its LST copy for the other stations.
    WriteRouteCopy(core::PrimaryRoute);
    StartMonitoringFrom(lowestWaypointIndex);
    // A second route beside it is loaded again as well.
    core::R_typ& second = core::SecondaryRoute;
    if (second.routeId != 0 && second.waypoints[0].pendingFlag == 0) second.state = 1;
    // The routes' weather routing results, when they have ones that are not loaded yet.
    form_.LoadRouteRoutingData();
}

void RouteMonitoring::WriteRouteCopy(core::R_typ& route)
{
    if (form_.UserDataExchange == nullptr) return;
    core::R_typ* const active = core::ActiveRoute;
    core::ActiveRoute = &route;
    form_.UserDataExchange->WriteActiveRouteCopy();
    core::ActiveRoute = active;
}

void RouteMonitoring::StartMonitoringFrom(int32_t lowestWaypointIndex)
{
    core::R_typ& route = core::PrimaryRoute;
    const routemonitor::OwnShipForRoute own = OwnShip();
    const routemonitor::RouteMonitorSettings settings = RouteMonitorSettingsFromProgram();
    const bool etaWaypointUnset = monitor_.State().EtaWaypoint == -1;
    monitor_.StartRouteMonitoring(route, own, settings);
    // The route editor's hold on its store writes: 2 steps down to 1, any other value ends it.
    if (form_.WpDlg != nullptr) {
        int& hold = form_.WpDlg->Table().noStoreWrite;
        hold = hold == 2 ? 1 : 0;
    }
    routemonitor::RouteMonitorState& state = monitor_.MutableState();
    // The route sentences wait for the first passes of a monitored route. A route loaded but
    // not monitored has no passes to wait for (an AP80's track request sends it at once).
    routeStartCountdown_ = state.RouteMonitoringOn ? kRouteStartPasses : 0;
    if (state.RouteMonitoringOn && lowestWaypointIndex > state.ToWaypoint && lowestWaypointIndex < route.count) {
        state.ToWaypoint = lowestWaypointIndex;
        // The next stop is looked for from the waypoint handed over, not from one behind it.
        if (etaWaypointUnset) state.EtaWaypoint = monitor_.NextValidWaypoint(route);
    }
    core::CurrentWaypointIndex = state.ToWaypoint;
    RefreshEtaListWhenShown(form_);
    if (!state.RouteMonitoringOn) {
        UpdateHighlightStatus(form_);  // the route loaded, not monitored
        return;
    }
    // The side panel stays while a route is monitored under track control, and without an own
    // position the officer gets it back with the values that wait for one.
    if (settings.trackControl) form_.ckHideXClick(nullptr);
    if (!own.positionAvailable) {
        // Without a position the course and speed wait for a sensor, and the side panel shows.
        form_.MainLoopWork().ownShip.ClearCourseAndSpeed();
        if (form_.ckHideX != nullptr && form_.ckHideX->isChecked())
            form_.ckHideX->setChecked(false);  // its handler shows the side panel
        else
            form_.ckHideXClick(nullptr);
    }
    // The route's dangers stay highlighted on the chart only while the alerts window lists them,
    // now that the course deviation panel shows.
    RefreshRouteDangerHighlight(form_);
    if (form_.OverviewView != nullptr) form_.OverviewView->Refresh();
    SendMonitoredRoute();  // to the other chart station
}

void RouteMonitoring::AwaitReceivedRouteActivation(int32_t lowestWaypointIndex)
{
    receivedRouteFrom_ = std::max(lowestWaypointIndex, 0);
    loop::RequestRouteActivation();
}

bool RouteMonitoring::ActivateButtonEnabled() const
{
    return loop::RouteButtonEnabled("btnActivate", RouteBarStateOf(form_, false));
}

void RouteMonitoring::ActivateReceivedRoute()
{
    activationFrom_ = std::exchange(receivedRouteFrom_, -1);
    form_.btnActivateClick(nullptr);
}

void RouteMonitoring::StopRouteMonitoring()
{
    DropLibraryRoute(form_);
    // The ETA check panel goes with the route; the monitor lays the panels out again.
    if (form_.pnChkWp != nullptr) form_.pnChkWp->hide();
    monitor_.StopRouteMonitoring(core::PrimaryRoute, RouteMonitorSettingsFromProgram());
    // The route's tide window goes with its monitoring.
    if (tides::windows::TTotalTideWin* tides = tides::windows::TotalTideWin()) tides->ClearSelectedSafeWindow();
    form_.RouteMonitoringEndPending = true;  // the once-a-second tick withdraws track control
    // The ETA list of the route goes with its monitoring, and so do the check findings the chart
    // shows for it.
    if (navtools::TEtaList* list = EtaListOf(form_); list != nullptr && !list->isHidden()) list->hide();
    if (form_.MapBoxView != nullptr) form_.MapBoxView->ClearRouteCheckResults(0);
    // The lane and the turn highlighted under the pointer belong to the route no longer monitored.
    if (form_.ChartClicks != nullptr) form_.ChartClicks->State.LaneDragLeg = form_.ChartClicks->State.TurnDragWaypoint = -1;
}

// A shown list follows the route; the second ETA layout shows the first waypoint the list shows
// after the ETA waypoint.
void RouteMonitoring::FollowEtaList(bool secondEta)
{
    navtools::TEtaList* list = EtaListOf(form_);
    if (list == nullptr) return;
    const routemonitor::RouteMonitorState& s = monitor_.State();
    const EtaListBasis basis{s.ToWaypoint, s.EtaWaypoint, core::PrimaryRoute.routeId, core::PrimaryRoute.count};
    if (basis != etaListBasis_ && (secondEta || !list->isHidden())) list->Update();
    etaListBasis_ = basis;
    if (secondEta) monitor_.MutableState().SecondEtaWaypoint = list->FirstListedWaypoint;
}

void RouteMonitoring::UpdateRouteMonitor()
{
    const routemonitor::OwnShipForRoute own = OwnShip();
    // The pass runs right after the display requests are served. It does not skip itself for a
    // repaint asked for since, so that repaint requests coming every pass cannot hold the route
    // alerts off.
    if (!form_.InitialSettingsLoaded || !monitor_.State().RouteMonitoringOn || !own.positionAvailable ||
        loop::MainLoop.requests.routeMonitoringStart != 0)
        return;
    routemonitor::RouteMonitorSettings settings = RouteMonitorSettingsFromProgram();
    // The arrival time the officer typed into the route editor's ETA column (its rows count the
    // waypoints from 1).
    if (form_.WpDlg != nullptr && form_.WpDlg->Table().etaAnchorRow > 0) {
        settings.plannedArrivalWaypoint = form_.WpDlg->Table().etaAnchorRow - 1;
        settings.plannedArrivalUtc = form_.WpDlg->Table().EtaAnchorTime;
    }
    monitor_.UpdateRouteMonitor(core::PrimaryRoute, own, settings);
    if (routeStartCountdown_ > 0) --routeStartCountdown_;
    core::CurrentWaypointIndex = monitor_.State().ToWaypoint;
    routemonitor::RoutePanelChoices choices;
    choices.sogKnots = own.sogKnots;
    choices.xteAlwaysNm = core::IniGlobals.xte_always_nm;
    choices.etaAtCurrentSpeed = core::SettingsBlock.wp_eta_curr != 0;
    choices.now = own.now;
    choices.etaTimeBaseShiftSeconds = EtaTimeBaseShiftSeconds(EtaListOf(form_));
    choices.layout = routemonitor::RoutePanelLayoutOf(core::IniGlobals.cur_route_mon_type);
    FollowEtaList(choices.layout == routemonitor::RoutePanelLayout::SecondEta);
    if (monitor_.State().EtaWaypoint == core::PrimaryRoute.count - 1) {
        // The language's word for the final waypoint.
        choices.finalWaypointText = form::LanguageText(form::kTextFinalWaypoint, kFinalWaypointFallback);
    }
    if (DockingDisplay* docking = DockingInUse(form_)) choices.etaInPlaceOfStg = !docking->Form().ShowSpeedToGo;
    const routemonitor::RoutePanelTexts texts =
        routemonitor::MakeRoutePanelTexts(core::PrimaryRoute, monitor_.State(), monitor_.Outputs(), choices);
    form_.ShowRouteMonitorValues(texts);
    ShowRouteInDockingDisplay(form_, monitor_.State(), monitor_.Outputs(), texts, own.sogKnots);
    if (texts.routeTextsDue) monitor_.MutableState().ShownEtaWaypoint = monitor_.State().EtaWaypoint;
    if (RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_))
        library->OfferWaypointAlternatives(monitor_.State(), monitor_.Outputs(), own.sogKnots);
}


void RouteMonitoring::CheckCriticalPoints()
{
    if (!routemonitor::CheckCriticalPoints(core::PrimaryRoute, monitor_.State(), OwnShip(), alerts_, criticalIndex_))
        return;
    // The information window opens on the point warned about; the chart keeps the keyboard.
    const core::R_typ& route = core::PrimaryRoute;
    const core::WP_typ& point = route.waypoints[criticalIndex_];
    if (ShowStoredRouteWaypoint(form_, point.id != 0 ? point.id : route.routeId, criticalIndex_, point.number + 1))
        form_.activateWindow();
    loop::RequestOverlayRepaint();
}

void RouteMonitoring::AcknowledgeCriticalRoutePoint()
{
    if (criticalIndex_ < 0) return;
    core::PrimaryRoute.waypoints[criticalIndex_].approachAck = 1;
    criticalIndex_ = -1;
    loop::RequestOverlayRepaint();
}

void RouteMonitoring::BlinkCriticalPoint()
{
    if (criticalIndex_ < 0 || criticalIndex_ >= core::kRouteSlots) return;
    uint8_t& warned = core::PrimaryRoute.waypoints[criticalIndex_].approachAck;
    warned = warned != 0 ? 0 : 1;
    loop::RequestFullRedraw();
}

void RouteMonitoring::RequestActivation()
{
    monitor_.MutableState().ActivationRequest = true;
    loop::RequestRouteMonitoringStart();
}

bool RouteMonitoring::PrimaryRouteActive() const
{
    return core::PrimaryRoute.routeId != 0 && core::PrimaryRoute.state == 1;
}

void RouteMonitoring::CaptureOutput(sentences::OutputRoute& route) const
{
    const routemonitor::RouteMonitorState& s = monitor_.State();
    const routemonitor::RouteMonitorOutputs& o = monitor_.Outputs();
    route.monitoringActive = s.RouteMonitoringOn;
    route.current = s.ToWaypoint;
    route.crossTrackErrorNm = o.XteNm;
    route.distanceToWaypointNm = o.DtgNm;
    route.bearingToWaypointDeg = o.BearingToWopDeg;
    route.arrivalCircleEntered = s.NearWheelOverLine;
    route.perpendicularPassed = s.PassedAbeam;
    route.turnInProgress = s.WheelOverPassed;
    route.RouteStartCountdown = routeStartCountdown_;
}

void RouteMonitoring::CaptureOutput(sentences::ConningRouteValues& values) const
{
    const routemonitor::RouteMonitorOutputs& o = monitor_.Outputs();
    values.routeCourseDeg = o.CourseToSteerDeg;
    values.nextCourseDeg = o.NextLegCourseDeg;
    values.waypointDistanceNm = o.DtgNm;
    values.timeToGoHours = o.TtgHours;
    values.crossTrackErrorNm = float(o.XteNm);
    values.xtdLimitNm = o.XteLimitNm;
    values.courseDeviationDeg = o.CourseDeviationDeg;
    values.distanceToRouteEndNm = o.DtgToEtaWaypointNm;
}

void RouteMonitoring::CaptureOutput(sentences::AutopilotTickValues& steering) const
{
    const routemonitor::RouteMonitorOutputs& o = monitor_.Outputs();
    steering.courseToSteerDeg = o.CourseToSteerDeg;
    steering.distanceToTurnNm = o.DtgNm;  // to the wheel-over line of the to-waypoint
    // Abeam of the turn start point: own ship is on the new leg's side of the turn.
    steering.TurnLegReached = monitor_.State().InTurnArc;
}

void RouteMonitoring::ConnectSettings(core::SettingsRegistry& registry)
{
    routefiles::ConnectRouteLibrarySettings(
        registry, library_, tags_, [](const std::string& text) { core::SetSplashStatus(text); },
        [this] {
            if (auto* objectList = form_.findChild<objects::TDbObjWindow*>("DbObj")) objectList->UpdateTagControls();
        });
    // The library reads and writes its own keys of the section; the route it last monitored
    // is kept beside them.
    const core::SectionHandler library = registry.sections[routefiles::kRouteLibSection];
    registry.sections[routefiles::kRouteLibSection] = core::SectionHandler{
        [this, library](win::IniFile& ini) {
            library.read(ini);
            activeLibraryRoute_ = ini.ReadString(routefiles::kRouteLibSection, kActiveRouteKey, "");
        },
        [this, library](win::IniFile& ini) {
            library.write(ini);
            const core::R_typ& route = core::PrimaryRoute;
            const bool fromLibrary = route.routeId == core::kRouteIdSkipsBearingTest && !route.alternatives.empty();
            ini.WriteString(routefiles::kRouteLibSection, kActiveRouteKey, fromLibrary ? route.alternatives : "");
        }};
    registry.SetAfterMainIniStep(kStartupRouteStep, [this, taken = false]() mutable {
        if (taken) return;
        taken = true;
        TakeLibraryRouteAtStartup();
    });
}

void RouteMonitoring::DisconnectSettings(core::SettingsRegistry& registry)
{
    registry.RemoveAfterMainIniStep(kStartupRouteStep);
    routefiles::DisconnectRouteLibrarySettings(registry);
}

bool RouteMonitoring::TakeLibraryRouteAtStartup()
{
    if (activeLibraryRoute_.empty() || !TakeLibraryRoute(activeLibraryRoute_)) return false;
    // The route restored into monitoring goes to the Brunvoll ACR too.
    if (RouteControllerOfWindow* controller = RouteControllerOf(form_)) controller->RequestRouteSend();
    return true;
}

bool RouteMonitoring::TakeLibraryRoute(const std::string& key)
{
    if (!library_.Enabled || key.empty()) return false;
    std::string path = key;
    if (!library_.Files.contains(path)) path = library_.RootFolder + key;
    // The selection answers false for a route without alternatives; it is taken all the same.
    library_.SelectRoute(path);
    if (!library_.Current.Loaded || library_.Current.FullPath() != path || library_.Current.Route.count < 2) {
        win::LogError("RouteMonitoring", "the route " + key + " is not in the route library");
        return false;
    }
    CopyCurrentLibraryRoute(library_, LibraryRouteUse::LibraryRoutes);
    loop::RequestRouteMonitoringStart();
    win::Trace("RouteMonitoring", "route " + path + " taken from the route library");
    return true;
}

void CopyCurrentLibraryRoute(const routefiles::MultiRouteLibrary& library, LibraryRouteUse use)
{
    core::R_typ& primary = core::PrimaryRoute;
    const int32_t state = primary.state;
    const uint8_t loadPending = primary.loadPending;
    core::CopyRoute(&library.Current.Route, &primary);
    if (use == LibraryRouteUse::KeepPrimarys) {
        primary.state = state;
        primary.loadPending = loadPending;
    }
    primary.routeId = core::kRouteIdSkipsBearingTest;  // not a stored route
    primary.alternatives = library.Current.FullPath();  // the library key
    routemonitor::PrepareRouteLegs(primary);
}

RouteMonitoring& TForm1::RouteMonitoringWork() { return root_->RouteMonitoringWork(); }

}  // namespace korvan::mainwindow
