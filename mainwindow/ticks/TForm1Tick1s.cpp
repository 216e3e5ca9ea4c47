// The once-a-second work of the main window after start-up: the clock panel, the chart
// engine's answer timer, the sentence layer's share (sensor time-outs, target ageing, alert
// tick), the slot actions of lost sensors, the heading and position difference alarms, the
// track-mode sensor check, the watchdog and the chart usage ring once a minute, the keypad
// heartbeat and the radar overlay's messages.

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "mainwindow/chartsettings/ChartSettingsPage.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/chartmanager/ForDisplaySettings.h"
#include "routeexchange/navstation/KinderManager.h"
#include "alerts/AlarmManager.h"
#include "core/helpers/AlertDisplay.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/BlinkTimer.h"
#include "mainwindow/root/CompositionRoot.h"
#include "reports/vdr/VDRDataCollector.h"
#include "mainwindow/links/navtools/ForNavtex.h"
#include "mainwindow/links/weatherrouting/ForRoutingWindow.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/links/reports/ForReports.h"
#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/messages/TimeZeroOfWindow.h"
#include "mainwindow/messages/VolumeArrival.h"
#include "reports/navprogram/TZManager.h"
#include "reports/pip/VidorraManager.h"
#include "mainwindow/sidepanel/ClockLabels.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForEditingFeedback.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/navtools/ForSecureSync.h"
#include "navtools/emri/EmriManager.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/toolbars/ToolBarStates.h"
#include "mainwindow/loop/InsIntegrityTick.h"
#include "mainwindow/navtools/BearingControls.h"
#include "core/colours/ColourScheme.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "sensorinputs/TSetupPort.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/input/InputReading.h"
#include "sentences/ports/PortTable.h"
#include "core/colours/ColourArithmetic.h"
#include "core/settings/SaveSettings.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/startup/RestoredOrientation.h"
#include "mainwindow/links/routeexchange/ForRouteTransfer.h"
#include "overlay/routes/RouteCheckStarter.h"

#include "chartview/MapView.h"
#include "mainwindow/loop/MainLoopState.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/BusMessages.h"
#include "platform/win/Com.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/equipment/EquipmentSentences.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/routes/RouteInputSentences.h"
#include "mainwindow/links/targets/ForTargetWindow.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "sentences/targets/TargetPasses.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::mainwindow {

namespace {

constexpr int32_t kHeadingDifferenceKey = 1268;
constexpr int32_t kPositionDifferenceKey = 1272;
constexpr int32_t kWatchdogKey = 1556;
constexpr int32_t kLowSpeedKey = 1277;
constexpr int32_t kLowSpeedWarningKey = 1564;
constexpr double kPositionDiffUnitNm = 0.01;

int Timeout(int slot) { return core::SensorTimeouts[static_cast<size_t>(slot)]; }

void ApplyAlertStep(loop::AlertStep step, int32_t key, tagALARM_TYPES type)
{
    alerts::AlarmManager* manager = alerts::TheAlarmManager;
    if (manager == nullptr || step == loop::AlertStep::None) return;
    if (step == loop::AlertStep::Raise) manager->RaiseAlert(key, type, "");
    else manager->RectifyAlert(key, type);
}

void SetLabel(const TForm1& form, const char* name, const char* text)
{
    if (auto* label = form.findChild<QLabel*>(QString::fromLatin1(name))) label->setText(QString::fromUtf8(text));
}

// The chart dates of the views: the computer's standard time, and the ship's date-time: the
// position receiver's date and time while it gives a date, else the standard time plus the
// ship's time zone (in steps of 10 minutes); the computer's time where that gives nothing (a
// receiver's date that is no date).
void PassDisplayDates(std::initializer_list<chartview::MapView*> views)
{
    const double standard = core::PcStandardTimeNow();
    const sentences::OwnShipSensorState& receiver = sentences::OwnShipSensors;
    double ship = standard + core::SettingsBlock.time_zone * 10.0 / 1440.0;
    if (receiver.utcYear != 0) {
        const win::DateTimeParts parts{receiver.utcYear, receiver.utcMonth,  receiver.utcDay,
                                       receiver.utcHour, receiver.utcMinute, receiver.utcSecond, 0};
        ship = win::EncodeOleDate(parts).value_or(0.0);
    }
    if (ship == 0.0) ship = core::PcClockNow();
    for (chartview::MapView* view : views)
        if (view != nullptr && view->initialized()) view->SetDisplayDate(standard, ship);
}

double PositionSensorDistanceNm()
{
    double distance = 0.0;
    double bearing = 0.0;
    ce::geo::RL_InvPosComputation(sentences::PositionSensors[0].position, sentences::PositionSensors[1].position,
                                  &distance, &bearing);
    return distance;
}

// The chart engine's answer timer panel: the count from the sixth second, in the alert colours
// from the count of 6 on.
void ShowChartTimer(const QWidget& form, const loop::ChartTimerPanel& chartTimer)
{
    auto* panel = form.findChild<vcl::Panel*>(QStringLiteral("pnChartTimer"));
    if (panel == nullptr) return;
    if (chartTimer.visible) panel->SetCaption(QString::number(chartTimer.shown));
    if (chartTimer.alertColours) {
        const core::DerivedColours& colours = core::CurrentColours();
        panel->SetColor(core::ToQColor(colours.AlarmCounterFace));
        panel->SetFontColor(core::ToQColor(colours.AlarmCounterText));
    }
    panel->setVisible(chartTimer.visible);
}

}  // namespace

void TForm1::LostSensorActions(unsigned expired)
{
    const auto lost = [expired](int slot) { return (expired & (1u << slot)) != 0; };
    // Without either position receiver a type-2 autopilot's GNSS date is forgotten: the clock
    // falls back to the computer's zone.
    if ((lost(sentences::kTimeoutPosition1) || lost(sentences::kTimeoutPosition2)) &&
        core::SettingsBlock.tc_ap_type >= sentences::kAutopilotNP5500 && Timeout(sentences::kTimeoutPosition1) <= 0 &&
        Timeout(sentences::kTimeoutPosition2) <= 0)
        sentences::OwnShipSensors.utcYear = 0;
    // A radar's cursor link fell silent: the cursor is no longer valid (the radar it comes from
    // makes it valid again with its next cursor sentence).
    if (lost(sentences::kTimeoutRadarCursor1) || lost(sentences::kTimeoutRadarCursor2))
        sentences::OwnShipSensors.cursorAge = 0;
    if (lost(sentences::kTimeoutDepth)) SetLabel(*this, "txDpt", "---");
    if (lost(sentences::kTimeoutWind)) {
        SetLabel(*this, "txWndSpd", "---");
        sentences::OwnShipSensors.trueWindSpeed = -1.0f;
    }
    // The received bearing and distance lists are emptied, and their points leave the chart.
    if (lost(sentences::kTimeoutReceivedObjects) || lost(sentences::kTimeoutBearingLink)) {
        sentences::receivedPoints = {};
        loop::RequestFullRedraw();
    }
}

void TForm1::TakeTargetPastTrackPoints(int minuteOfHour)
{
    // The past tracks grow only while targets report.
    if (!sentences::TakeTargetDataArrived()) return;
    const int trailPoints = sentences::TakeTargetHistoryPoints(minuteOfHour, static_cast<int32_t>(core::PcClockTime),
                                                               core::SettingsBlock.ais_track_del);
    // The chart image is made again with the trails, so that the new dots show before the
    // chart itself is next drawn.
    if (trailPoints > 0) loop::RequestOverlayRepaint();
}

void TForm1::OnceASecond()
{
    MainLoopParts& parts = *mainLoop_;
    // 1. Clock.
    core::RefreshPcClock();
    const std::tm& now = core::PcDateRecord;
    // A volume that came or went gets the volume notice the system would send.
    const VolumeChanges volumes = parts.volumes.Poll();
    if (volumes.arrived)
        OnDeviceChange({0, win::WM_DEVICECHANGE, kDeviceArrival, win::LPARAM(volumes.arrivedUnits), nullptr, 0});
    if (volumes.removed)
        OnDeviceChange({0, win::WM_DEVICECHANGE, kDeviceRemoveComplete, win::LPARAM(volumes.removedUnits), nullptr, 0});
    // 2.
    sentences::InputReceived = false;  // the input pass sets it again while input arrives
    // 3. Clock panel: the separator blinks with the seconds.
    ShowClockSecond(*this, now.tm_sec);
    // 4. Side ticks, in this order: the report viewer takes its jobs' completions; the tide
    // window follows the clock; the keypad lamp steps (blinking is the blink timer's); the chart
    // synchronisation service's keep-alive and lock wait; the video window; the GNSS
    // interference monitor; the AIS text messages (and the target window that shows them); the
    // navigation program; the outside publication programs, shown in the day palette while no
    // alarm sounds; the route controller; the EMRI autopilot's report freshness.
    if (ReportWindow* report = ReportWindowOf(*this)) report->dialog->TimerTick();
    if (TideWindowOfWindow* tides = root_ ? root_->TideWindow() : nullptr) tides->OnceASecond();
    if (core::IniGlobals.enable_keypad > 0)
        if (chartmanager::ScrollBlinker* lamp = CompositionRoot::KeypadBlinkerOf(*this);
            lamp != nullptr && lamp->mode() != chartmanager::ScrollBlinker::kBlinking)
            lamp->Blink();
    if (chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(*this)) loading->SyncTick();
    if (reports::pip::VidorraManager* video = CompositionRoot::VideoLinkOf(*this); video && core::IniGlobals.vidorra_enabled)
        video->Tick();
    if (GnssMonitorOfWindow* monitor = GnssMonitorOf(*this)) monitor->Tick();
    TargetWindowOneSecond();
    if (reports::navprogram::TZManager* timeZero = CompositionRoot::TimeZeroOf(*this); timeZero && timeZero->Enabled()) {
        timeZero->Tick();
        RefreshTimeZeroButtons(*this, *timeZero);
    }
    TheADPManager.SetShowAllowed(PublicationProgramsAllowed(core::TopAlertIsAlarm && core::AlarmSoundActive,
                                                            Daylight != nullptr ? Daylight->currentIndex() : 0));
    TheADPManager.KeepInsideArea();
    RefreshPublicationButtons();
    if (RouteControllerOfWindow* controller = RouteControllerOf(*this)) controller->Tick();
    if (navtools::EmriManager* emri = navtools::TheEmriManager()) emri->Tick();
    // 5. The check panel follows the ship and the clock.
    RouteCheckPanelTick(now.tm_min);
    // 6. Display refresh, first part: zoom permission, the tool bars, the idle route bar, the
    // overview.
    RefreshZoomPermission();
    RefreshToolBarStates(*this);
    CountDownRouteBar();
    RefreshRouteWindows(*this);
    FollowOwnShipInOverview();
    TurnToRestoredOrientation(*this);
    ShowRouteWarningPanel(*this, *core::ActiveRoute);
    // 7. Deferred actions.
    if (ViewReleaseCountdown > 0 && --ViewReleaseCountdown == 0) {  // the first draw of both views
        MainView->EndUpdate();
        OverviewView->EndUpdate();
    } else if (ViewReleaseCountdown == 0 && StartupCompleteShown) {
        // The boxes of the start-up, over the drawn chart. The operator's answer may end the
        // program (a termination signal closes the windows from inside a box): the rest of
        // the pass does not run on what the exit let go.
        ShowStartupBoxes(MainView && MainView->ShowsGeometry(1));
        if (ExitInProgress) return;
    }
    // The date periods follow the calendar: a new day moves them, and the views take them.
    if (displayWindow_ != nullptr && pnCSMain != nullptr &&
        chartmanager::UpdateDateDependentControls(chartmanager::TodayDate(), chartmanager::ActiveMapConfig(), *pnCSMain,
                                                  *displayWindow_))
        ApplyDisplaySettings();
    if (routeexchange::TheKinderManager != nullptr) routeexchange::TheKinderManager->CountDownStatus();
    CountDownRouteRecheck();
    if (SaveSettingsCountdown > 0 && --SaveSettingsCountdown == 0) core::SaveSettings(false);  // an operator's change
    // The chart refresh a danger check or a display option asked for: the main view draws again.
    if (parts.chartRefreshCountdown > 0 && --parts.chartRefreshCountdown == 0 && MainView) MainView->Refresh();
    // The mariner objects' selection changed: the stored objects are drawn again.
    if (MarinerObjects* objects = MarinerObjectStore();
        objects != nullptr && objects->ObjectRefreshCountdown > 0 && --objects->ObjectRefreshCountdown == 0)
        objects->window.RequestChartRepaint();
    // The overlay's layer groups changed: the main view draws them with the display settings.
    if (DisplayRefreshCountdown > 0 && --DisplayRefreshCountdown == 0 && MainView) {
        MainView->Refresh();
        ApplyDisplaySettings();
    }
    // The route another device named with RTE is built once its countdown runs out.
    sentences::RouteBuildSecondTick();
    RouteChecks().OnceASecond();
    if (TrackRecordingDelay > 0) --TrackRecordingDelay;  // own data are recorded once it is over
    // 8. The chart engine's answer: shown from the sixth second, in the alert colours from then.
    ShowChartTimer(*this, loop::StepChartTimer(core::ChartRedrawWatch));
    // 9. Transfer countdowns.
    CountDownTransfer();
    // 10. The critical point warned about blinks.
    RouteMonitoringWork().BlinkCriticalPoint();
    // 11. Wind panel; the docking display's motion values, shown or not.
    RefreshWindPanel();
    if (DockingDisplay* docking = DockingOf(*this)) docking->OneSecond();
    // 12. Target ageing.
    sentences::AgeTargets(static_cast<int32_t>(std::time(nullptr)), AisLostRangeNm);
    // 13. Track-control requests and the wheel-over entry.
    CountDownTrackRequests();
    const bool wheeloverLocked = core::SettingsBlock.tc_ap_type == 2 && sentences::AutopilotModeLetter == 'T';
    udWheelover->setEnabled(!wheeloverLocked);
    edWheelover->setEnabled(!wheeloverLocked);
    // 14. Message panel countdown.
    MessagePanelTick();
    // 15. Edit field refresh; the event mark's button.
    RefreshEditFields();
    if (auto* bearings = findChild<BearingControls*>(QStringLiteral("BearingControls"))) bearings->CountDownEventMark();
    // 16. NAVTEX: the receiver's mask request, the list after new messages.
    if (NavtexWindow* navtex = NavtexWindowOf(*this)) navtex->OnceASecond();
    VoyageReplayOfWindow* replay = VoyageReplayOf(*this);
    const bool replayShown = replay != nullptr && replay->WindowShown();
    // A changed active route goes to the other chart station.
    SendChangedActiveRoute(*this);

    // 17. Once a minute: target past tracks, the clocks, the socket set-up, the track-mode
    // sensor check, the watchdog and the chart usage ring.
    if (now.tm_min != parts.lastMinute) {
        parts.lastMinute = now.tm_min;
        TakeTargetPastTrackPoints(now.tm_min);
        // While the replay is on, the clocks show the replayed minute.
        if (replay == nullptr || !replay->ReplayOn())
            ShowClockMinute(*this, now);
        // The chart date of both views (dated chart objects change by the day at most).
        PassDisplayDates({MainView.get(), OverviewView.get()});
        RefreshDisplayEachMinute();
        // The chart usage ring: the cell in use at the chart position this minute.
        if (root_) RecordChartUsageMinute(root_->ChartLegends().legend->DataSets, now);
        // A screen sender started since the last minute is found, one that ended is forgotten.
        if (reports::VDRDataCollector* vdr = CompositionRoot::VdrDataOf(*this)) vdr->FindSenderWindow();
        SetupNetworkSockets();  // a server that an error closed comes back
        if (core::SettingsBlock.tc_ap_type < 2) {
            const loop::TrackModeSensorTimeouts timeouts{
                Timeout(sentences::kTimeoutPosition1), Timeout(sentences::kTimeoutPosition2),
                Timeout(sentences::kTimeoutHeading1),  Timeout(sentences::kTimeoutHeading2),
                Timeout(sentences::kTimeoutSpeedLog),  Timeout(sentences::kTimeoutDisplayMonitor)};
            if (const auto reason = loop::StepTrackModeSensorCheck(parts.trackModeCheck, sentences::AutopilotModeLetter == 'T',
                                                                   sentences::TrackModeCountdown, timeouts)) {
                // Ten minutes without the sensors track control needs: back to heading control.
                btnApHdgClick(nullptr);
                PointAtMessageBoxes();
                vcl::ShowMessageBox(std::string(*reason), "Track Control not allowed", vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
            }
        }
        if (!loop::MainLoop.shared.ServiceMode && core::IniGlobals.monitor_alarm && parts.watchdogExpected) {
            const bool running = win::FindWindow(std::nullopt, "Vimostart") != 0 || win::FindWindow(std::nullopt, "Vimostart7") != 0;
            if (alerts::AlarmManager* manager = alerts::TheAlarmManager) {
                if (running) manager->RectifyAlert(kWatchdogKey, tagALARM_TYPES::AT_WATCHDOG_OFFLINE);
                else manager->RaiseAlert(kWatchdogKey, tagALARM_TYPES::AT_WATCHDOG_OFFLINE, "System watchdog is offline");
            }
        }
    }

    // A dead-reckoned own ship is moved on at the next input pass, position data or not.
    if (SimulatorActive || !pnDR->isHidden()) loop::NotePositionData();

    // 18. Supervision of every second: sensor sweep and its slot actions, the alert tick,
    // position and course loss, the difference alarms and low speed.
    const int headingAge = sentences::OwnShipSensors.headingAge;
    const int waterSpeedAge = sentences::OwnShipSensors.speedThroughWaterAge;
    const unsigned expired = OneSecondSentencePass();
    // A serial adapter unplugged and plugged in again is read again.
    sentences::ReopenVanishedPorts();
    // A type-2 autopilot that left track mode on its own.
    SuperviseAutopilotStatus();
    LostSensorActions(expired);

    // Position 1 two seconds or more without data and not yet lost: the own ship is updated
    // at the next input pass all the same.
    if (const int position1 = Timeout(sentences::kTimeoutPosition1); position1 >= 0 && position1 <= 8)
        loop::NotePositionData();
    // A position or COG/SOG sensor just lost: its texts show that nothing is known.
    constexpr unsigned positionBits = (1u << sentences::kTimeoutPosition1) | (1u << sentences::kTimeoutPosition2);
    constexpr unsigned courseBits = (1u << sentences::kTimeoutCogSog1) | (1u << sentences::kTimeoutCogSog2);
    if (expired & positionBits)
        for (const char* name : {"txLat", "txLon"}) SetLabel(*this, name, "---    ");
    // The last position sensor lost after own ship had a position: dead reckoning goes on from
    // there along the last course and speed, with its panel, without the operator's mode (and
    // its mark on the chart).
    if ((expired & positionBits) && PositionSensorInUse() < 0 && !SimulatorActive && pnDR->isHidden() &&
        parts.ownShip.State().known) {
        const loop::OwnShipState& own = parts.ownShip.State();
        const int lostSensor = expired & (1u << sentences::kTimeoutPosition1) ? 0 : 1;
        StartDeadReckoningMode(ce::geo::toGeoPoint(own.longitudeDeg, own.latitudeDeg), lostSensor);
        SimulatorActive = false;
    }
    if (expired & courseBits) {
        for (const char* name : {"txCOG", "txCOGX"}) SetLabel(*this, name, "---    ");
        for (const char* name : {"txSOG", "txSOGX"}) SetLabel(*this, name, "---");
        for (const char* name : {"txCOGref", "txCOGrefX", "txSOGref", "txSOGrefX"}) SetLabel(*this, name, "");
    }
    // The camera unit of the control-unit driver.
    if (core::CameraControlAvailable && CameraLink_) CameraLink_->Tick();

    // Heading and position difference alarms.
    const int h1 = Timeout(sentences::kTimeoutHeading1);
    const int h2 = Timeout(sentences::kTimeoutHeading2);
    const double headingDiff = loop::BearingDifference(sentences::OwnShipSensors.heading, sentences::OwnShipSensors.heading2);
    ApplyAlertStep(loop::StepDifferenceAlarm(parts.headingDifference, h1, h2, headingDiff, core::SettingsBlock.tc_heading_diff),
                   kHeadingDifferenceKey, tagALARM_TYPES::AT_HEADING_DIFFERENCE);
    const int p1 = Timeout(sentences::kTimeoutPosition1);
    const int p2 = Timeout(sentences::kTimeoutPosition2);
    const double positionDiff = p1 > 6 && p2 > 6 ? PositionSensorDistanceNm() : 0.0;
    ApplyAlertStep(loop::StepDifferenceAlarm(parts.positionDifference, p1, p2, positionDiff,
                                             core::SettingsBlock.tc_position_diff * kPositionDiffUnitNm),
                   kPositionDifferenceKey, tagALARM_TYPES::AT_POSITION_DIFFERENCE);

    // Low speed in track mode.
    if (alerts::TheAlarmManager != nullptr) {
        loop::LowSpeedInputs lowSpeed;
        lowSpeed.autopilotType = core::SettingsBlock.tc_ap_type;
        // A type-2 autopilot is supervised once it confirmed the track request.
        lowSpeed.autopilotStateKnown = TrackRequests.trackConfirmed;
        lowSpeed.trackMode = sentences::AutopilotModeLetter == 'T';
        lowSpeed.graceCountdown = sentences::TrackModeCountdown;
        lowSpeed.waterSpeedTimeout = Timeout(sentences::kTimeoutSpeedLog);
        lowSpeed.waterSpeedKnots = sentences::OwnShipSensors.speedThroughWater;
        lowSpeed.minimumKnots = core::SettingsBlock.tc_speed_min;
        const loop::LowSpeedStep step = loop::StepLowSpeed(lowSpeed);
        if (step.warningKind) ApplyAlertStep(step.step, kLowSpeedWarningKey, tagALARM_TYPES::AT_LOW_SPEED_WARNING);
        else ApplyAlertStep(step.step, kLowSpeedKey, tagALARM_TYPES::AT_LOW_SPEED);
    }

    // 19. The dead-reckoning panel (the sensor reader ends dead reckoning on the first fix).
    RefreshDeadReckoningPanel();
    // 20. While the replay window shows, the simulation mode is held on: the chart shows its "S".
    if (replayShown && !SimulatorActive) {
        SimulatorActive = true;
        loop::RequestFullRedraw();
    }
    // 21. The end of route monitoring: track control withdrawn, the route panel put away.
    FinishRouteMonitoringEnd();
    // 22. Heading and speed labels.
    RefreshHeadingAndSpeedLabels(headingAge, waterSpeedAge);
    // 23. Radar own-ship data.
    sentences::CountDownRadarOwnShips();
    // 24. INS integrity: the integrity information or the INS heartbeat ran out with the other
    // not running.
    if (loop::StepInsIntegrity())
        if (alerts::AlarmManager* manager = alerts::TheAlarmManager)
            manager->RaiseAlert(sentences::kInsIntegrityLostKey, sentences::kInsIntegrityLostAlert, "");
    // 25.
    CountDownBrillPanel();
    // 27. The port set-up window.
    if (sensorinputs::TSetupPort* window = sensorinputs::SetupPort(); window && window->isVisible()) window->Update();
    // 28. The voyage minute recorded, or the replay paced (its end ends the simulation mode).
    if (replay != nullptr) replay->OnceASecond();

    // 29. The keypad driver's heartbeat while the 100 ms pass is alive.
    if (const auto beat = loop::StepKeypadHeartbeat(parts.heartbeatCount, loop::MainLoop.counters.aliveFlag,
                                                    core::KeyDriverLoaded, parts.heartbeatStopped))
        if (const auto call = core::DriverEntries.Get<core::KeyDriverCall>("_S4UB")) call(*beat);
    // 31. Operator activity: the screen sender hears when an activity period begins and ends;
    // a bridge watch alarm on a contact sees a break on its port for the period.
    const sentences::ActivityPeriodEdges activity = sentences::TickOperatorActivity();
    if (reports::VDRDataCollector* vdr = CompositionRoot::VdrDataOf(*this)) {
        if (activity.began) vdr->SendChartsInUse();
        if (activity.ended) vdr->SendChartsInUse();
    }
    if (activity.began) sentences::SetBnwasBreak(true);
    if (activity.ended) sentences::SetBnwasBreak(false);
    // 32. The radar overlay's messages: a status the radar overlay reported starts its text.
    if (const int32_t status = core::RadarOverlayStatus.exchange(-1); status >= 0) parts.radarMessageCode = status;
    const loop::RadarMessageStep radar = loop::StepRadarMessage(parts.radarMessageCode);
    if (pnRadarMsg != nullptr) {
        if (radar.text) {
            pnRadarMsg->SetCaption(QString::fromStdString(*radar.text));
            pnRadarMsg->show();
            pnRadarMsg->raise();
        }
        if (radar.hide) pnRadarMsg->hide();
    }
    // 33. The odometer.
    ShowLogDistance();
}


}  // namespace korvan::mainwindow
