// The end of the station: the exit action (settings saved, monitor and keypad silenced, the
// last sentences out, network services closed, then the program ends in service mode or the
// computer is switched off), the window's two close events and its destructor.

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>

#include <chrono>
#include <cstdio>
#include <thread>

#include "alerts/AlarmManager.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/navtex/NavtexStore.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/DriverLibraries.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/startup/ServiceMarkers.h"
#include "mainwindow/startup/SystemPower.h"
#include "mainwindow/TForm1.h"
#include "outside/tideserver/TideServer.h"
#include "tides/TTManager.h"
#include "alerts/VolumeManager.h"
#include "mainwindow/links/targets/ForRadarOverlay.h"
#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "targets/radar/RadarManager3.h"
#include "weatherdownload/WeatherDLManager.h"
#include "objects/TDbObj.h"
#include "objects/windows/TWpDlg.h"  // Route editor
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/messages/NetworkInputSocket.h"
#include "overlay/OverlayPainter.h"
#include "mainwindow/links/weather/ForWeather.h"
#include "weather/MapViewForWeather.h"
#include "weather/WeatherManager2.h"
#include "mainwindow/ftp/StationFtpClient.h"
#include "platform/net/FtpServer.h"
#include "platform/net/WSocketServer.h"
#include "platform/net/WSocketTcp.h"
#include "platform/net/WSocketUdp.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/Bus.h"
#include "platform/win/Trace.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/monitor/KeypadOutput.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/OutputThreads.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kCaption = "KORVAN";
constexpr const char* kSwitchOffQuestion = "Do you really want to switch off KORVAN computer ?";
constexpr int kKeypadExitBrightness = 10;
constexpr const char* kKeypadExitCommand = "A02,6,1";
constexpr int32_t kCameraOff = 2;
constexpr std::chrono::milliseconds kMonitorWait{100};
constexpr std::chrono::milliseconds kLastRoundWait{500};
constexpr int32_t kMonitorDayMode = 2;
constexpr int kBlinkTimer = 2;  // of iThreadTimers1

using PositionLinkActive = int32_t (*)();
using CameraCommand = void (*)(int32_t);

std::string KeypadBrightnessCommand(int brightness)
{
    char text[16];
    std::snprintf(text, sizeof text, "A01,%03d", brightness);
    return text;
}

}  // namespace

void TForm1::StopAllTimers()
{
    for (int timer = 1; timer <= 5; ++timer) iTimers1->SetEnabled(timer, false);
    iThreadTimers1->SetEnabled(kBlinkTimer, false);
}

void TForm1::ExitExecute(QObject* sender)
{
    if (ExitInProgress) return;
    // The chart-position link refuses the exit while it is busy.
    if (auto active = core::DriverEntries.Get<PositionLinkActive>("_TGetActive"); active && core::PositionLinkActive) {
        const int32_t state = active();
        if (state == 1 || state == 2) return;
    }
    const auto placePointer = [this] {
        PointAtMessageBoxes();
    };
    const uint32_t question = vcl::MB_YESNO | vcl::MB_TASKMODAL | vcl::MB_TOPMOST;
    placePointer();
    if (sender != nullptr) {
        const QWidget* exitButton = findChild<QWidget*>("ExitBtn");
        const std::string text = exitButton ? exitButton->toolTip().toStdString() : std::string();
        if (vcl::ShowMessageBox(text, kCaption, question | vcl::MB_ICONSTOP) != vcl::IDYES) return;
    }
    // Both questions come before anything is changed, so that a No at the switch-off question
    // leaves the route followed and the network services open. The marker files are looked at
    // again first: a service engineer can still choose the program-only exit.
    const bool programOnly = CheckServiceMode();
    // Only the operator's exit action switches the computer off, and only once asked. A close by
    // the window system or a termination signal ends the program and leaves the computer on.
    const bool switchOff = !programOnly && sender != nullptr;
    if (switchOff) {
        placePointer();
        if (vcl::ShowMessageBox(kSwitchOffQuestion, kCaption, question | vcl::MB_ICONQUESTION) != vcl::IDYES) return;
    }
    ExitInProgress = true;

    core::SaveSettings(!(ServiceMode && sender == nullptr));
    sentences::SetMonitorAlertState(false, false);
    std::this_thread::sleep_for(kMonitorWait);
    sentences::SendMonitorCommand(kMonitorDayMode);
    const bool keypad = core::StartupComplete && core::KeypadPresent;
    if (keypad) {
        sentences::KeypadPutString(KeypadBrightnessCommand(kKeypadExitBrightness));
        KeypadBrightness = kKeypadExitBrightness;
    }
    if (auto camera = core::DriverEntries.Get<CameraCommand>("_TNN3PutCmd")) camera(kCameraOff);
    LastOutputRoundWithoutRoute();
    if (WeatherDownload) WeatherDownload->Close();
    if (keypad) sentences::KeypadPutString(kKeypadExitCommand);
    if (core::KeyDriverLoaded) {
        if (auto heartbeat = core::DriverEntries.Get<core::KeyDriverCall>("_S4UB")) heartbeat(0);
        core::KeyDriverLoaded = false;
    }
    // The own track's current record is closed in the object store.
    if (core::StartupComplete)
        if (MarinerObjects* mariners = MarinerObjectStore(); mariners != nullptr && mariners->open)
            mariners->store.UpdateTrackHeader();
    // Every network service of the station ends.
    if (FtpServer1) FtpServer1->Stop();
    for (net::WSocketServer* server : {ServerSocket3.get(), WSocketServer1.get(), WSocketServer2.get()})
        if (server) server->Close();
    if (WSocket5) WSocket5->Close();
    if (WSocket6) WSocket6->Close();

    if (programOnly) {
        StopAllTimers();
        if (core::SettingsBlock.show_navtex) core::SaveNavtexFile();
        // The last round of the output threads, then every thread joined.
        ReleaseSentenceOutput();
        for (const char* title : kWatchdogTitles)
            if (const win::HWND watchdog = win::FindWindow(std::nullopt, title)) win::PostMessage(watchdog, win::WM_CLOSE, 0, 0);
        QCoreApplication::exit(0);
        return;
    }
    StopAllTimers();
    if (core::SettingsBlock.show_navtex) core::SaveNavtexFile();
    ReleaseSentenceOutput();
    core::ReleaseDevices();
    // A power-off that cannot be started still ends the program rather than leave it stopped.
    if (!switchOff || !SystemPowerService().PowerOff()) QCoreApplication::exit(0);
}

void TForm1::LastOutputRoundWithoutRoute()
{
    // A route still monitored is followed no more: the output threads send their round without
    // it while the exit waits (the settings were saved with the route still set).
    if (!core::RouteMonitoringActive) return;
    core::PrimaryRoute.routeId = 0;
    sentences::TrackModeCountdown = 0;
    if (core::StartupComplete) sentences::SignalComOut();
    std::this_thread::sleep_for(kLastRoundWait);
}

void TForm1::FormClose() { ExitExecute(nullptr); }

void TForm1::FormCloseQuery(bool& canClose)
{
    if (HeartbeatStopped) ExitExecute(nullptr);
    canClose = true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

TForm1::~TForm1()
{
    // A newest own-track point without a position takes the chart's centre, unless the program
    // ends after a fatal error box.
    if (!core::StartupAborted && MainView && MainView->initialized()) {
        core::SettingsBlock_typ& b = core::SettingsBlock;
        const int index = b.track_ring_index;
        core::TrackPoint& newest = b.OwnTrackRing[index > 0 && index <= core::kTrackRingSize ? index - 1 : core::kTrackRingSize - 1];
        int32_t lon = 0, lat = 0;
        if (newest.lat == 0 && MainView->GetViewParameters(nullptr, &lon, &lat, nullptr, nullptr) >= 0) {
            newest.lon = lon;
            newest.lat = lat;
        }
    }
    // The views' danger check stops before anything it reads goes.
    if (OverviewView) OverviewView->PauseDangerCheck();
    QApplication::restoreOverrideCursor();
    if (ScreenshotHotKeyRegistered != 0)
        if (ScreenshotsWindow* screenshots = ScreenshotsWindowOf(*this)) screenshots->UnregisterHotKey();
    core::DestroySplash();
    DestroyManagers();
    ReleaseSentenceOutput();
    if (colourListener_ >= 0) core::RemoveColourSchemeListener(colourListener_);
    WpDlg.reset();  // before the root: hiding, the route editor still commits into the store
    if (dataPanelColourListener_ >= 0) core::RemoveColourSchemeListener(dataPanelColourListener_);
    // The keyboards' lamps go dark, the ports and the object store close (a second release
    // after the exit's finds them closed).
    core::ReleaseDevices();
    root_.reset();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::DestroyManagers()
{
    // Chart manager links: the chart windows go while the views they show still exist.
    CM93Inspector.reset();
    Cm93Update.reset();
    WpDlg.reset();  // Route editor
    // Weather overlay: the manager writes its settings back and goes before the views it
    // draws in, while the main view's drawing does not ask it.
    const auto weatherGoes = [this] {
        weather::WeatherManagerInstance = nullptr;
        WeatherManager.reset();
    };
    if (root_)
        root_->WeatherLayerForViews().WhileNoDrawingAsks(weatherGoes);
    else
        weatherGoes();
    WeatherView_.reset();
    if (WeatherDownload) WeatherDownload->Close();
    WeatherDownload.reset();
    {
        std::lock_guard lock(ViewLock);
        try {
            if (ChartManager) {
                ChartManager->RemoveView(chartview::kMainView);
                ChartManager->RemoveView(chartview::kOverviewView);
            }
            for (chartview::MapView* view : {MainView.get(), OverviewView.get(), ThirdView.get()})
                if (view) view->UnInit();
            if (ChartManager) ChartManager->UnInit();
        } catch (const std::exception& e) {
            win::LogError("TForm1::~TForm1", std::string("chart views: ") + e.what());
        }
    }
    MapBoxView = MiniBoxView = nullptr;
    ThirdView.reset();
    if (RadarManager) RadarManager->Stop();
    RadarManager.reset();
    OverviewView.reset();
    MainView.reset();
    ChartManager.reset();
    // The tide manager ends its chart data worker before it goes; the servers go after it.
    TideManager.reset();
    TideServers.reset();
}

}  // namespace korvan::mainwindow
