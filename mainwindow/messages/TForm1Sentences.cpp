// The main window's part of sentence input and output: the alert manager it owns, the start of
// the output threads and serial ports in the settings stage, the 100 ms and one-second passes
// of the main loop, and their release on the way out.

#include <QPushButton>
#include <QCursor>
#include <QMetaObject>
#include <QTime>

#include <chrono>
#include <ctime>
#include <thread>

#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "alerts/AlarmManager.h"
#include "alerts/AlertSentenceInput.h"
#include "alerts/AlertSettings.h"
#include "core/CoreNeeds.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/ProgramForSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ownship/SourceSelection.h"
#include "mainwindow/trackcontrol/TrackControlPanel.h"
#include "mainwindow/autopilot/TAPForm.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "navtools/emri/EmriManager.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/Paths.h"
#include "platform/win/Sound.h"
#include "platform/win/Trace.h"
#include "sensorinputs/TSetupPort.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/autopilot/AutopilotCycleSteps.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilot/TrackControlDelivery.h"
#include "sentences/autopilot/TrackLossFlags.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/conning/ConningValues.h"
#include "sentences/conning/StationClients.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/OutputNavigationCapture.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputState.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "sentences/ownship/OwnShipSnapshot.h"
#include "sentences/ports/PortTable.h"
#include "sentences/routes/RouteInputSentences.h"
#include "sentences/targets/TargetPasses.h"
#include "sentences/targets/TargetSentence.h"
#include "sentences/targets/TargetSnapshot.h"

namespace korvan::mainwindow {

void TForm1::StartSentenceOutput()
{
    // The output cycle's steps, then the threads in their order (what they need of the program
    // was connected by the settings stage of the composition root).
    sentences::RegisterAutopilotCycleSteps();
    sentences::RegisterConningOutput();
    sentences::InstallTrackControlDelivery({
        [](const std::string& sentence) {
            alerts::AlarmManager* manager = alerts::TheAlarmManager;
            if (manager == nullptr) return false;
            manager->QueueAutopilotPortSentence(sentence, true);
            return true;
        },
        [this](std::string_view prompt) {
            // The operator's prompt is shown on the main thread; the output thread never waits
            // for the operator.
            QMetaObject::invokeMethod(this, [this, text = std::string(prompt)] {
                PointAtMessageBoxes();
                vcl::ShowMessageBox(text, "Track Control",
                                    vcl::MB_ICONEXCLAMATION | vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
            }, Qt::QueuedConnection);
        },
        [this] {
            QMetaObject::invokeMethod(this, [] { sentences::TrackModeCountdown = 0; }, Qt::QueuedConnection);
        }});

    // The threads start from the program's settings: the NP5500's autopilot-port thread only
    // for its autopilot type, which it reads from the published state.
    PublishOutputTick();
    sentences::StartComOutThread();
    sentences::StartAlarmComOutThread();
    sentences::StartVdrComOutThread();
    sentences::StartInsComOutThread();
    sentences::MonitorThreadConfig monitor;
    const int monitorPort = sentences::SensorSlotPortIndex(sentences::kSlotDisplayMonitor);
    monitor.monitorPort = monitorPort;
    monitor.warningRepeat60s = core::IniGlobals.warning_repeat_60s;
    monitor.alarmSoundPc = core::SettingsBlock.alarm_sound_pc != 0;
    monitor.alarmSoundMonitor = core::SettingsBlock.alarm_sound_monitor != 0;
    monitor.alarmSoundKeyboard = core::SettingsBlock.alarm_sound_keyboard != 0;
    monitor.keypadPresent = core::KeypadPresent;
    monitor.keypadVolumeStep = core::IniGlobals.KeypadVolumeStep;
    monitor.soundFolder = win::ProgramFolder();
    soundPlayer_ = std::make_unique<win::AlsaSoundPlayer>();
    sentences::StartMonitorComOutThread(monitor, root_->MonitorLinks(), soundPlayer_.get());
    sentences::StartMonFwdComOutThread(sentences::MonitorForwardPortIndex());
    if (core::SettingsBlock.tc_ap_type == sentences::kAutopilotNP5500) sentences::StartNP5000ComOutThread();
    sentenceOutputStarted_ = true;

    // The serial ports; a port that cannot be opened is reported once the chart is drawn, and
    // the start-up goes on.
    sentences::OpenSerialPortsAtStartup([](const std::string& text) { core::SetSplashStatus(text); },
                                        [](const core::OperatorMessage& message) {
                                            ShowWhenStarted([message] {
                                                if (const core::ProgramForSettings* settings = core::SettingsFor("OpenSerialPortsAtStartup"))
                                                    settings->Show(message);
                                            });
                                        });
    // The threads see the open ports from the start: an alert queued before the first pass of
    // the main loop goes out instead of being taken for a queue without a port.
    PublishOutputTick();
}

int TForm1::PositionSensorInUse() const
{
    // The preferred position sensor while it reports, else the other one; with neither, and
    // in dead-reckoning mode, no sensor is in use (the chart display's dead reckoning then
    // carries the position).
    const int mode = core::PrimaryPositionSource;  // 0 position 1, 1 position 2, 2 dead reckoning
    if (mode != 0 && mode != 1) return -1;
    const auto valid = [](int sensor) { return core::SensorTimeouts[std::size_t(sensor)] >= 1; };
    if (valid(mode)) return mode;
    return valid(1 - mode) ? 1 - mode : -1;
}

void TForm1::PublishOutputTick()
{
    sentences::PublishOwnShipSnapshot();
    sentences::PublishTargetSnapshot();

    // The state is filled in place in one that no output thread holds any more.
    const std::shared_ptr<sentences::OutputState> next = sentences::OutputStateToFill();
    sentences::OutputState& state = *next;
    sentences::CaptureOutputSettings(state.settings);
    sentences::CaptureOutputRoute(state.route);
    root_->RouteMonitoringWork().CaptureOutput(state.route);  // Route monitoring
    // A route taken in from a sentence since the last pass holds the route output back for this
    // cycle; the flag covers one pass.
    state.route.changedFlag = sentences::RouteChangedFlag != 0;
    sentences::RouteChangedFlag = 0;
    // While the autopilot panel shows a set course, RMB carries it in place of the bearing.
    const auto* apPanel = findChild<autopilot::TAPForm*>(QString(), Qt::FindDirectChildrenOnly);
    state.route.autopilotSetCourseDeg = sentences::AutopilotSetCourse;
    state.route.autopilotPanelVisible = apPanel != nullptr && apPanel->isVisible() && sentences::AutopilotSetCourse >= 0.0f;
    // A track request waiting for the autopilot's answer: with an AP80 the route goes out while
    // it waits, and the steering sentences tell it apart from track mode taken.
    state.route.trackRequestCountdown = TrackRequests.trackCountdown;
    sentences::CaptureOutputConning(state.conning);
    root_->RouteMonitoringWork().CaptureOutput(state.conning.routeValues);  // Route monitoring
    const int positionSensor = PositionSensorInUse();
    sentences::CaptureOutputNavigation(state.navigation, positionSensor);
    // The position in use and its kind (a dead-reckoned one goes to the autopilot as such), and
    // the COG and SOG in use, from the course and speed source chosen.
    const loop::OwnShipState& ownShip = mainLoop_->ownShip.State();
    state.navigation.ownPosition = ce::geo::toGeoPoint(ownShip.longitudeDeg, ownShip.latitudeDeg);
    state.navigation.positionSource =
        ownShip.position.source == loop::kSourceDeadReckoning ? sentences::kOutputSourceDeadReckoning
                                                              : ownShip.position.source;
    state.navigation.cogDeg = ownShip.courseDeg;
    state.navigation.sogKnots = ownShip.speedKnots;
    state.navigation.SimulatorActive = SimulatorActive;  // the own ship is reckoned (the chart's "S")
    // A camera on a serial port is pointed at the chart point the camera looks at.
    state.navigation.CameraTrackingOn = CameraLink_ && CameraLink_->State().controlOn;
    if (state.navigation.CameraTrackingOn) state.navigation.cameraTarget = CameraLink_->State().viewPoint;
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    sentences::ConningStatusInputs status;
    status.longitudinalGroundSpeedKnots = sensors.longitudinalGroundSpeed;
    status.bowTransverseGroundSpeedKnots = sensors.transverseGroundSpeed;
    status.sternTransverseGroundSpeedKnots = sensors.sternTransverseGroundSpeed;
    status.turnInProgress = state.route.turnInProgress;
    status.heading1Timeout = core::SensorTimeouts[sentences::kTimeoutHeading1];
    status.heading2Timeout = core::SensorTimeouts[sentences::kTimeoutHeading2];
    status.positionSensorInUse = positionSensor;
    status.positionMissingOrError = positionSensor < 0 || state.navigation.GpsQuality == 0;
    ConningStatusWord = sentences::UpdateConningStatusWord(ConningStatusWord, status);
    state.conning.conningStatusWord = ConningStatusWord;
    sentences::PublishFilledOutputState(next);

    sentences::AutopilotState autopilot;
    const sentences::OwnShipSensorState& own = sentences::OwnShipSensors;
    autopilot.utcHour = own.utcHour;
    autopilot.utcMinute = own.utcMinute;
    autopilot.utcSecond = own.utcSecond;
    autopilot.emriSendPessdSog = core::IniGlobals.emri_send_pessd_sog;
    autopilot.certificationCode = core::IniGlobals.tc_certification_code;
    autopilot.trackModeCountdown = sentences::TrackModeCountdown;
    autopilot.wolDist = core::SettingsBlock.wol_dist;
    autopilot.headingRequestCountdown = TrackRequests.headingCountdown;
    autopilot.TrackSensorLossSeconds = mainLoop_->trackModeCheck.lossCount;
    // The alert manager's verdicts: track steering stops without a position or both headings.
    autopilot.TrackControlStop = {sentences::TrackPositionLost.load(), sentences::TrackHeadingLost.load()};
    root_->RouteMonitoringWork().CaptureOutput(autopilot);  // course to steer, distance to the turn
    // The autopilot's mode letters as the decoder read them; the EMRI link's own (type 4) when
    // it is in use.
    autopilot.emri.modeLetters = sentences::AutopilotPessdLetters;
    if (const navtools::EmriManager* emri = navtools::TheEmriManager()) {
        autopilot.emri.headingFreshness = emri->pessaFreshness;
        autopilot.emri.lastHeading = emri->pessa.numbers[1];
        autopilot.emri.statusFreshness = emri->pessdFreshness;
        if (emri->enabled) autopilot.emri.modeLetters = emri->pessd.modeLetters;
    }
    if (const RouteControllerOfWindow* controller = RouteControllerOf(*this)) {
        const navtools::ACRManager& acr = controller->Manager();
        const navtools::AcrRouteProgress progress = acr.RouteProgress();
        autopilot.routeControllerInUse = acr.InUse();
        autopilot.routeControllerType = int(acr.Kind());
        autopilot.routePresent = progress.routePresent;
        autopilot.routeMonitored = progress.routeMonitoringOn;
    }
    sentences::PublishAutopilotState(autopilot);
}

unsigned TForm1::OneSecondSentencePass()
{
    const unsigned expired = sentences::CountDownSensorTimeouts();
    if (expired & (1u << sentences::kTimeoutAutopilotStatus)) {
        // The autopilot fell silent: no requests to it, no set course held, and its window goes.
        sentences::AutopilotModeLetter = '-';
        sentences::AutopilotSetCourse = -1.0f;
        ShowAutopilotOffline(*this);
        if (auto* apWindow = findChild<autopilot::TAPForm*>(QString(), Qt::FindDirectChildrenOnly)) apWindow->hide();
    }
    if (expired & (1u << sentences::kTimeoutAutopilotAlerts)) btnApTrack->setEnabled(false);
    sentences::CountDownOwnShipAges();
    sentences::CountDownSecondUnitStatus();
    if (alarmManager_) alarmManager_->AlertTick();
    return expired;
}

void TForm1::ReleaseSentenceOutput()
{
    if (sentenceOutputStarted_) {
        sentenceOutputStarted_ = false;
        // A last round of the periodic output, the monitor's sounds off, then every thread
        // stopped and joined before the ports and the alert manager they use go away.
        PublishOutputTick();
        const uint64_t passes = sentences::ComOutThread() ? sentences::ComOutThread()->Passes() : 0;
        sentences::SignalComOut();
        sentences::SetMonitorAlertState(false, false);
        sentences::SendMonitorCommand(2);
        // The threads go on sending while the main thread waits, at most half a second.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (sentences::ComOutThread() && sentences::ComOutThread()->Passes() == passes &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sentences::StopMonitorThreads();
        sentences::StopOutputThreads();
        sentences::SetTrackControlDelivery({});
        root_->DisconnectOutput();
        soundPlayer_.reset();
    }
    CloseNetworkSockets();
    sentences::CloseSerialPorts();
    if (root_) root_->DisconnectManagers();
}

}  // namespace korvan::mainwindow
