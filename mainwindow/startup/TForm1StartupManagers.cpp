// The manager stage of the start-up: the long-lived objects of the main program, made in their
// fixed order and wired to the main window. The main window owns them; DestroyManagers
// (TForm1Shutdown.cpp) deletes them in the order the destructor needs.

#include <QSlider>
#include <QSpinBox>

#include "alerts/AlarmManager.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/helpers/Formatting.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/Splash.h"
#include "core/startup/StartupState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/frame/ErrorBox.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/aio/ForNoticeOverlay.h"
#include "mainwindow/links/targets/ForRadarOverlay.h"
#include "mainwindow/loop/RadarEchoLook.h"
#include "targets/radar/RadarManager3.h"
#include "weatherdownload/WeatherDLManager.h"
#include "mainwindow/managers/ChartDatabaseList.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/tideserver/LocalTideServerInstall.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "sentences/autopilot/TrackControlCommands.h"
#include "mainwindow/links/weather/ForWeather.h"
#include "weather/MapViewForWeather.h"
#include "weather/WeatherManager2.h"
#include "tides/TTManager.h"
#include "viewinggroups/ComponentVersions.h"

namespace korvan::mainwindow {

namespace {

// Where the chart views start before the own ship is known.
constexpr double kStartLongitudeDeg = 10.6617167;
constexpr double kStartLatitudeDeg = 58.9001333;
constexpr double kStartScale = 20000000.0;
constexpr double kScreenDiagonalMarginInches = 0.2;
constexpr int kViewReleaseTicks = 2;
// The engine check's status 1..3 shows as the chart engine's error 101..103.
constexpr int kEngineRegistryErrorBase = 100;
constexpr const char* kWeatherProductName = "KORVAN";
constexpr const char* kWeatherProductVersion = "4.7.0.11";

// Each view reports through its owner function of the core, with the view as the source.
using ViewEvent = int32_t (*)(int32_t, int32_t, void*, int32_t, const std::string&);
chartview::MapViewLogCallback ViewCallback(ViewEvent event)
{
    return [event](int32_t code, int32_t value, chartview::MapView* view, int32_t value2, const std::string& text) {
        event(code, value, view, value2, text);
    };
}

constexpr int32_t kFirstRadarTransparency = 4;  // the transparency slider's "4".."10"
constexpr int32_t kLastRadarTransparency = 10;

chartview::TMapViewInitialValues StartValues()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    chartview::TMapViewInitialValues v = chartview::defaultInitialValues();
    v.centre = {ce::geo::deg2nrm(kStartLongitudeDeg), ce::geo::deg2nrm(kStartLatitudeDeg)};
    v.scale = kStartScale;
    v.screenDiagonal = b.ScreenSize - kScreenDiagonalMarginInches;
    v.aspectWidth = b.AspectX;
    v.aspectHeight = b.AspectY;
    v.screenWidth = core::ScreenWidth;
    v.screenHeight = core::ScreenHeight;
    // Draw options 1 (the north arrow), 3 and 4.
    v.northArrowOn = 1;
    v.drawOption3 = 1;
    v.drawOption4 = 1;
    v.displayCategory = chartview::kCategoryAll;
    v.presentation = "S52";
    return v;
}

}  // namespace

void TForm1::CreateManagers()
{
    // The alert manager with everything it needs, its sentence handlers and the sentence layer.
    root_->ConnectForManagers();

    ChartManager = std::make_unique<chartmanager::MapManager>();
    ChartManager->SetOwnerCallback([](uint32_t kind, int32_t value, void* data, int32_t value2, const std::string& text) {
        return core::OnMapManagerEvent(int32_t(kind), value, data, value2, text);
    });
    root_->ConnectForChartManager();  // Chart manager links
    struct ViewPlace {
        std::unique_ptr<chartview::MapView>& view;
        ViewEvent event;
    };
    for (const ViewPlace& place : {ViewPlace{MainView, &core::OnMainViewEvent},
                                   ViewPlace{OverviewView, &core::OnOverviewViewEvent},
                                   ViewPlace{ThirdView, &core::OnThirdViewEvent}}) {
        place.view = std::make_unique<chartview::MapView>();
        place.view->SetLogCallback(ViewCallback(place.event));
        place.view->SetManualUpdates(&root_->ManualUpdatesForViews());
        place.view->SetWeatherLayer(&root_->WeatherLayerForViews());
        place.view->SetAioLayerManager(NewAioLayerManager());
        place.view->BeginUpdate();
    }

    core::SetSplashStatus("TotalTide init");
    TideServers = std::make_unique<tideserver::LocalTideServerInstall>(tideserver::LocalTideServerInstall::PlatformSetting());
    TideManager = std::make_unique<tides::TTManager>(*TideServers);
    TideManager->Init(root_->TideManagerWindow());
    if (TideManager->ServerPresent) TideManager->SetShipTimeZone(core::SettingsBlock.time_zone);

    core::SetSplashStatus("C-Map manager init");
    // A first start installs the engine with an empty default database, so the views always
    // have an engine to start on (the splash window's version check does the same).
    if (const ce::HRESULT hr = ce::EngineInstall::ensureInstalled(); hr < 0)
        win::LogError("TForm1::CreateManagers", "the chart engine could not be installed: " + std::to_string(hr));
    // Without the engine's keys, an installed database and a default one, no chart view is made.
    if (const int32_t status = ChartManager->ReadEngineRegistry(); status != 0) {
        ShowErrorBox(viewinggroups::ChartEngineErrorSection, kEngineRegistryErrorBase + status, ErrorBoxType::Stop);
        return;
    }
    if (!ChartManager->Init("")) {
        ShowErrorBox(viewinggroups::ChartEngineErrorSection, 104, ErrorBoxType::Stop);
        return;
    }
    OpenChartDatabases();

    core::SetSplashStatus("C-Map init g_map");
    const chartview::TMapViewInitialValues start = StartValues();
    struct ViewStart {
        chartview::MapView& view;
        const char* window;
        chartview::ViewKind kind;
        const char* section;
        int failure;
        const char* initText;
        const char* addText;
    };
    const ViewStart views[] = {
        {*MainView, "MapBox", chartview::kMainView, viewinggroups::ChartEngineErrorSection, 105, "C-Map init g_map", "C-Map add g_map"},
        {*OverviewView, "MiniBox", chartview::kOverviewView, viewinggroups::ChartEngineErrorSection, 106, "C-Map init g_mini", "C-Map add g_mini"},
        {*ThirdView, "ServBox", chartview::kThirdView, "Server", 106, "C-Map init g_serv", "C-Map add g_serv"},
    };
    for (const ViewStart& v : views) {
        core::SetSplashStatus(v.initText);
        // A view draws into its box of the chart area; without it the view cannot start.
        auto* window = findChild<QWidget*>(v.window);
        if (window == nullptr || !v.view.Init(window, v.kind, nullptr)) {
            ShowErrorBox(v.section, v.failure, ErrorBoxType::Stop);
            return;
        }
        core::SetSplashStatus(v.addText);
        ChartManager->AddView(&v.view, &start);
    }

    // The chart box shows the chart with the overlay over it, and the overview box its view:
    // the window paints both boxes itself.
    MapBoxView = MainView.get();
    MiniBoxView = OverviewView.get();
    MainView->SetOwnerPaintsWindow(true);
    OverviewView->SetOwnerPaintsWindow(true);

    // Radar overlay: corrections and sources of both radars.
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    RadarLink_ = std::make_unique<RadarLinkOfWindow>();
    RadarOverlay_ = std::make_unique<RadarOverlayOfWindow>(*this);
    RadarManager = std::make_unique<targets::RadarManager3>(RadarLink_->sdk(), *RadarOverlay_, win::ProgramFolder());
    RadarManager->SetStatusCallback([](int32_t code, int32_t stage, int32_t error, int32_t, const std::string& text) {
        core::OnRadarOverlayEvent(code, stage, nullptr, error, text);
    });
    RadarManager->SetRadarCorrection(0, b.radar_head * 0.1, b.radar_range);
    RadarManager->SetRadarCorrection(1, b.radar_head2 * 0.1, b.radar_range2);
    RadarManager->SelectRadarSource(0, b.radar_select);
    RadarManager->SelectRadarSource(1, b.radar_select2);
    RadarDlgLinks_ = std::make_unique<RadarDlgOfWindow>(*this);
    if (!RadarDlg) RadarDlg = new targets::TRadarDlg(*RadarDlgLinks_, this);
    RadarDlg->tbHead->setValue(b.radar_head);
    RadarDlg->tbRange->setValue(b.radar_range);
    RadarDlg->csSelect->setValue(b.radar_select);
    // The chart page's radar sliders show the stored echo look ("4".."10"; "Rd", "Lo", "Hi");
    // they write it back only when the operator moves them.
    core::SettingsBlock_typ& stored = core::SettingsBlock;
    if (stored.radar_transp < kFirstRadarTransparency || stored.radar_transp > kLastRadarTransparency)
        stored.radar_transp = kLastRadarTransparency;
    {
        const QSignalBlocker quietTrans(slRadarTrans), quietColours(slRadarHiLi);
        slRadarTrans->setValue(stored.radar_transp - kFirstRadarTransparency);
        slRadarHiLi->setValue(stored.radar_multicol ? loop::kEchoRd : stored.radar_hicol ? loop::kEchoHi : loop::kEchoLo);
    }

    // Colours: the night red mode without re-applying, then the program's own palette.
    if (core::IniGlobals.RedNightActive) ChartManager->SetBrightness(true, false, core::IniGlobals.red_s52_reduce_blue);
    ChartManager->SetPaletteMode(true);

    core::SetSplashStatus("Loading Weather");
    WeatherView_ = std::make_unique<weather::MapViewForWeather>(*MainView, ChartManager.get());
    root_->WeatherLayerForViews().WhileNoDrawingAsks([this] {
        WeatherManager = std::make_unique<weather::WeatherManager2>();
        weather::WeatherManagerInstance = WeatherManager.get();
    });
    if (WeatherManager->Init(WeatherView_.get()) < 0)
        vcl::ShowMessageBox("Weather overlay components failed to initialize.", "Weather Overlay Error", vcl::MB_OK);
    WeatherDownload = std::make_unique<weatherdownload::WeatherDLManager>();
    WeatherDownload->ProductName = kWeatherProductName;
    WeatherDownload->ProductVersion = kWeatherProductVersion;
    root_->ConnectForWeatherDownload();
    // Its result is not looked at; the weather window shows LastError when it opens.
    if (win::FAILED(WeatherDownload->Init()))
        win::LogError("WeatherDLManager::Init", WeatherDownload->LastError);
    // The TimeZero view switch stands over the notice while the TimeZero link is on; the
    // track-control panel above it while track control is available.
    TZPanel->setVisible(TimeZeroEnabled);
    const bool trackControlAvailable = core::SettingsBlock.tc_ap_type != sentences::kAutopilotAP80;
    ApPanel->setVisible(trackControlAvailable);
    if (core::SettingsBlock.wp_index_std <= 0 && trackControlAvailable) core::SettingsBlock.wp_index_std = 10;

    // Deferred first draw: the main and overview views keep one update lock until the
    // once-a-second work has counted ViewReleaseCountdown down; the third view draws now.
    ViewReleaseCountdown = kViewReleaseTicks;
    for (chartview::MapView* view : {MainView.get(), OverviewView.get()}) {
        view->BeginUpdate();
        view->EndUpdate();
    }
    ThirdView->EndUpdate();
}

void TForm1::OpenChartDatabases()
{
    ChartSetList.clear();
    const int32_t count = ChartManager->GetDatabaseCount();
    if (count == 0) ShowErrorBox("C-Map", 102, ErrorBoxType::Warning);
    std::vector<InstalledChartDatabase> installed;
    for (int32_t i = 0; i < count; ++i) {
        InstalledChartDatabase db;
        if (ChartManager->GetDatabaseName(i, db.name, db.displayName)) installed.push_back(std::move(db));
    }

    win::IniFile ini(win::ProgramFolder() / "Brisline.ini");
    FillSelectedChartDbsFromOlderKeys(ini, installed);
    for (const InstalledChartDatabase& db : installed) {
        if (NeverListedDatabase(db.name)) continue;
        core::SetSplashStatus(db.displayName);
        bool selected = ini.ReadBool("SelectedChartDBs", db.name, false);
        if (selected && ChartManager->IsDatabaseUpdating(db.name)) {
            vcl::ShowMessageBox(DatabaseUpdatingText(db.name), kDatabaseUpdatingCaption,
                                vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
            selected = false;
        } else if (selected && !ChartManager->AddBase(db.name)) {
            ShowErrorBox("C-Map", 113, ErrorBoxType::Warning);
            continue;
        }
        ChartSetList.emplace_back(db.displayName, selected);
    }
    if (ChartSetList.empty()) ShowErrorBox("C-Map", 115, ErrorBoxType::Warning);

    std::vector<ChartSetRow> rows;
    for (const auto& [text, checked] : ChartSetList) rows.push_back({text, checked});
    const WorldBaseRule rule = ApplyWorldBaseRule(rows);
    WorldCheckForced = rule.forceNonEncCheck;
    // Alone, "World" or "Professional+" turns the non-ENC check on: the switch the route and
    // overview danger checks read, which the check box then shows.
    if (WorldCheckForced) core::SettingsBlock.ag_world = 1;
    if (rule.rowToClose >= 0) {
        auto& [text, checked] = ChartSetList[size_t(rule.rowToClose)];
        checked = false;
        if (!ChartManager->RemoveBase(core::TextBeforeBracket(text))) ShowErrorBox("C-Map", 113, ErrorBoxType::Warning);
    }
    SetChartSetRows(ChartSetList, ChartSetListHeight(ChartSetList.size(), core::SettingsBlock.alarm_sound_pc != 0),
                    !ChartSetList.empty());
    bool notice = false, secondNotice = false;
    ChartManager->ClearUpdateNotice(false, notice, secondNotice);
}

}  // namespace korvan::mainwindow
