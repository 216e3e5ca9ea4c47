// The staged start-up of the main window: the one-second timer's stages (managers, the wait for
// the main chart view, settings, maximise) and the settings stage's own work.

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

#include "chartmanager/MapManager.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "chartview/MapView.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/InitApplication.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/NetworkSettings.h"
#include "core/navtex/NavtexStore.h"
#include "mainwindow/chartarea/ProgramCursors.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/TForm1.h"
#include "tides/TTManager.h"
#include "objects/windows/TWpDlg.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/startup/StartPosition.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/monitor/MonitorCommands.h"

namespace korvan::mainwindow {

namespace {

constexpr int kFirstToolPageShown = 1;  // of ToolDlg: the chart page

constexpr int kMonitorAnswerSeconds = 300;       // the display monitor's first answer
constexpr int kTrackRecordingDelaySeconds = 10;  // after the start-up
constexpr int32_t kMonitorTypeCommand = 36;      // "TYP"
constexpr double kScreenDiagonalMarginInches = 0.2;

// The language files of the program folder, by name with letter case ignored (as the file
// system of the installation lists them), each without its ".lng": a file added later does not
// move the ones it sorts after.
std::vector<std::string> LanguageNames()
{
    std::vector<std::string> names;
    const QDir folder(QString::fromStdString(win::ProgramFolder().string()));
    for (const QFileInfo& file : folder.entryInfoList({"*.lng"}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        const QString name = file.fileName();
        names.push_back(name.left(name.size() - 4).toStdString());
    }
    return names;
}

}  // namespace

void TForm1::iTimers1Timer3(QObject*)
{
    // A timer event already on its way when the exit stopped the timers finds the managers gone.
    if (!core::WindowsCreated || ExitInProgress) return;
    if (!ManagersCreated) {
        core::InitApplication();
        if (core::StartupAborted) return;
        if (core::SettingsBlock.show_navtex) core::LoadNavtexFile();
        CreateManagers();
        if (core::StartupAborted) return;
        ManagersCreated = true;
        // The maximise stage closes this bracket, so that nothing is drawn from the
        // half-configured views in between.
        MainView->BeginUpdate();
        OverviewView->BeginUpdate();
        TideButtonEnabled = TideManager->ServerPresent && TideManager->TidesEnabled;
    }
    if (!core::InitialisationDone) return;  // the main chart view has not reported yet
    if (!core::StartupComplete) {
        if (!SettingsStage()) return;
    } else if (!isMaximized()) {
        MaximiseStage();
    }
    // The stages show message boxes; an exit taken while one was open has let the managers go.
    if (ExitInProgress) return;
    if (core::StartupComplete) OnceASecond();
}

bool TForm1::SettingsStage()
{
    // The other timer handlers, and this one re-entered from a message box, stay idle.
    core::WindowsCreated = false;
    if (core::StartupAborted) return false;
    core::SetSplashStatus("Load initials");
    // The language list is known before the settings are repaired against it.
    Languages = LanguageNames();
    LoadInitialSettings();
    if (core::StartupAborted || ExitInProgress) return false;
    core::StartupComplete = true;
    LoadProgramCursors();

    // Languages: the list of the program folder; a setting outside it selects the first.
    // The block is packed: its field is read and written by value.
    const int32_t language = core::SettingsBlock.language;
    if (language < 0 || language >= int32_t(Languages.size())) {
        if (language != 0) win::LogError("TForm1::iTimers1Timer3", "language " + std::to_string(language) + " repaired to 0");
        core::SettingsBlock.language = 0;
    }
    ShowLanguageList();
    cmbLanguageChange(nullptr);

    core::SetSplashStatus("Daylight");
    DaylightChange(Daylight);
    sentences::SendMonitorCommand(kMonitorTypeCommand);
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    for (chartview::MapView* view : {MainView.get(), OverviewView.get()})
        view->SetScreenSize(b.ScreenSize - kScreenDiagonalMarginInches, b.AspectX, b.AspectY, core::ScreenWidth,
                            core::ScreenHeight);
    // The overview shows the base display with the main view's settings.
    OverviewView->SetDisplayCategory(chartview::kCategoryBase);
    UpdateMiniMapSettings();
    // The data copy options as the settings left them; the tool pages open on the chart page.
    UpdateDataCopyOptions();
    ToolDlg->setCurrentIndex(kFirstToolPageShown);

    core::SetSplashStatus("System Ready");
    const std::optional<ce::GeoPoint> own = OwnShipStartPosition();
    const ce::GeoPoint* at = own ? &*own : nullptr;
    int32_t scale = MainView->ZoomToLargestScaleAt(true, at);
    if (scale == 0) scale = MainView->ZoomToLargestScaleAt(false, at);
    if (scale != 0) core::ChartRedrawWatch = 0;  // the chart timer starts
    // The zoom step of the scale the chart starts in: the one zoomed to, or with no chart to zoom
    // to the view's own, so that the zoom buttons step from the scale shown.
    const uint32_t startScale = scale != 0 ? uint32_t(scale) : uint32_t(std::lround(std::max(MainView->GetScale(), 0.0)));
    ScaleIndex = Scales.ScaleStep = loop::StartScaleIndexOf(startScale);
    // The zoom step applied: an overview centred on own ship has its scale step from the
    // look-ahead; one that follows the main chart has the main view at the step's scale, given
    // below once the forms take scale steps again.
    const bool stepToMainView = OverviewMode == kOverviewFollowsMainChart;
    if (!stepToMainView) cbFwdChange(cbFwd);
    if (own) {
        MainView->SetCenter(*own);
        OverviewView->SetCenter(*own);
    }
    // The start geometry is a view change of its own: its first drawing may be the view's first.
    loop::RequestViewChanged();
    core::SetSplashStatus("Charts Ready");
    RestoreSavedRoutes();

    core::WindowsCreated = true;
    // The overview's scale step came with the settings, while the forms were not ready to take
    // it: the overview view still has its start scale until it is applied here.
    if (ScalesConnected()) ApplyMiniMapScale();
    if (stepToMainView && ScalesConnected()) SetScaleStep(false);
    // The scale panel and the band buttons show the start at once, not from the first drawing.
    UpdateZoomPanel(false);
    if (ScalesConnected()) UpdateScaleButtons();
    TrackRecordingDelay = kTrackRecordingDelaySeconds;
    StartupCompleteShown = true;
    core::SetSplashStatus("All Created");
    StartFtpServer();
    StartRemoteViewServer();
    FitToScreen();
    LayoutPanels();
    ArrangeDataPanels(0);
    return true;
}

namespace {

// One route selected at the last exit (`id`, with its first status byte `statusByte`), read
// again from the object store into `route` and switched on for route monitoring. False (logged)
// when there is none to take.
bool RestoreSavedRoute(TForm1& form, core::R_typ& route, int32_t id, uint8_t statusByte, bool forward, const char* which)
{
    if (id <= 0) return false;
    const std::string name = std::string(which) + " route " + std::to_string(id);
    if (id == core::kRouteIdSkipsBearingTest) {
        win::Trace("TForm1::RestoreSavedRoutes", "the " + name + " was not a stored route");
        return false;
    }
    if (route.routeId != 0) {  // the route library's start-up route
        win::Trace("TForm1::RestoreSavedRoutes", "the " + name + " gives way to the start-up route");
        return false;
    }
    route.routeId = id;
    if (!ReloadFromStore(form, route, forward)) {
        win::LogError("TForm1::RestoreSavedRoutes", "the " + name + " is not in the object store; it stays empty");
        route.routeId = 0;
        route.loadPending = 0;
        return false;
    }
    route.waypoints[0].pendingFlag = statusByte;
    route.state = chartmanager::clicks::kRouteSelected;  // selected and activated for monitoring
    return true;
}

}  // namespace

void TForm1::RestoreSavedRoutes()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    // Route 1 in the direction it was last taken in.
    const core::MainIniGlobals& g = core::IniGlobals;
    const bool forward = g.last_sel_r1_route != b.route1_id || g.last_sel_r1_wptour;
    const bool primary = RestoreSavedRoute(*this, core::PrimaryRoute, b.route1_id, b.route1_forward, forward, "primary");
    const bool secondary = RestoreSavedRoute(*this, core::SecondaryRoute, b.route2_id, b.route2_forward, true, "secondary");
    if (!primary && !secondary) return;
    for (QToolButton* button : {RouteBtn, RouteBtn2}) button->setChecked(true);
    RouteRecheckCountdown = 1;  // both routes checked again at the next second
    if (!primary) return;
    core::ActiveRoute = &core::PrimaryRoute;
    // With route transfer on, the Brunvoll ACR is given the restored route too.
    if (RouteControllerOfWindow* controller = RouteControllerOf(*this); controller && core::RtzTransferEnabled)
        controller->RequestRouteSend();
    loop::RequestRouteMonitoringStart();
    if (WpDlg) WpDlg->UpdateRoute(true);
}

void TForm1::MaximiseStage()
{
    core::SetSplashStatus("Maximize");
    showMaximized();
    raise();
    for (QWidget* front : {static_cast<QWidget*>(SlavePanel), static_cast<QWidget*>(MainPanel), static_cast<QWidget*>(ToolBar1)})
        if (front != nullptr) front->raise();
    LayoutPanels();
    if (MainView->ready() && OverviewView->ready()) {
        // The size factor of the paper-chart symbols, tenths.
        uint8_t& userRes = core::SettingsBlock.user_res;
        if (userRes < 5 || userRes > 15) {
            win::LogError("TForm1::iTimers1Timer3", "user_res " + std::to_string(userRes) + " repaired to 10");
            userRes = 10;
        }
        // The stored display: the size factor, the display selection and the symbols.
        ApplyStartupDisplayChoice();
        // The display monitor has five minutes to answer before its link counts as lost.
        sentences::SetSensorTimeout(sentences::kTimeoutDisplayMonitor, kMonitorAnswerSeconds);
    }
    if (core::frmSplash != nullptr) core::frmSplash->btnOKClick(nullptr);
    // The look-ahead's overview scale and check parameters, now that both views are up.
    cbFwdChange(cbFwd);
    MainView->EndUpdate();
    OverviewView->EndUpdate();
    ArrangeDataPanels(0);
    if (pnLogo != nullptr && pnLogo->isVisible()) pnLogo->raise();
    // Route transfer between chart stations, when Network.ini turns it on.
    if (routeexchange::TRTZTransferDlg* transfer = routeexchange::RTZTransferDlg(); transfer && core::RtzTransferEnabled)
        transfer->StartTimers();
    // The video window's panel takes its place in the layout once the rest stands.
    if (core::IniGlobals.vidorra_enabled) LayoutPanels();
}
}  // namespace korvan::mainwindow
