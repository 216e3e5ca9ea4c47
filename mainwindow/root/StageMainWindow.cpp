#include "mainwindow/root/ProgramLinks.h"

#include "iec450/Manage450MainNeeds.h"

#include "mainwindow/links/navtools/ForNavtex.h"


#include "platform/win/PlatformIni.h"
#include "routeexchange/navstation/KinderManager.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "core/helpers/ShipTime.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/navtools/ForDbExport.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/navtools/ForPiracy.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/navtools/ForSecureSync.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/links/navtools/ForTriNav.h"
#include "mainwindow/TForm1.h"
#include "navtools/brglist/TBrgList.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {

void ProgramLinks::ConnectForMainWindow()
{
    ProgramSettings().Registry().values["Setup/furuno_net_own_ip"] = {
        [this] { return core::IniValue{form_.FurunoNetOwnIp}; },
        [this](const core::IniValue& value) {
            if (const auto* text = std::get_if<std::string>(&value)) form_.FurunoNetOwnIp = *text;
        }};
    // The TimeZero link's switch, which also decides whether the keypad relay is started, and
    // the address of TimeZero's command service.
    ProgramSettings().Registry().values["Options/timezero_enabled"] = {
        [this] { return core::IniValue{int64_t(form_.TimeZeroEnabled ? 1 : 0)}; },
        [this](const core::IniValue& value) {
            if (const auto* on = std::get_if<int64_t>(&value)) timeZero_.SetEnabled(form_.TimeZeroEnabled = *on != 0);
        }};
    ProgramSettings().Registry().values["Options/timezero_url"] = {
        [this] { return core::IniValue{timeZero_.ServiceAddress()}; },
        [this](const core::IniValue& value) {
            if (const auto* text = std::get_if<std::string>(&value); text && !text->empty()) timeZero_.SetServiceAddress(*text);
        }};
    form_.ConnectSetupPanelSettings(ProgramSettings().Registry());  // Monitor video input switching
    // Route monitoring: the route library's settings and the library route monitored at start-up.
    routeMonitoring_.ConnectSettings(ProgramSettings().Registry());
    core::Connect(static_cast<core::MainWindowForCore*>(&form_));
    core::Connect(static_cast<core::SentenceLayerForCore*>(&ownShipForCore_));
    core::Connect(static_cast<core::EquipmentForCore*>(&noGnssMonitor_));
    core::Connect(static_cast<core::ProgramForStartup*>(&programStartup_));
    // Screen image and overview panel
    form_.ConnectScreenImage(&remoteViewClients_, &overviewOverlay_);
    const core::CoreNeeds& core = core::ConnectedCoreNeeds();
    std::vector<std::string_view> missing;
    // The video window link tells the main window of its changes.
    videoLink_.SetOwnerWindow(form_.WindowHandle());
    if (form_.WindowHandle() == 0) missing.push_back("video window link: main window on the bus");
    if (!form_.ScreenImageConnected()) missing.push_back("main window: screen image and overview");
    if (core.mainWindow == nullptr) missing.push_back("core: main window");
    if (core.sentences == nullptr) missing.push_back("core: sentence layer");
    if (core.equipment == nullptr) missing.push_back("core: equipment");
    if (core.startup == nullptr) missing.push_back("core: start-up");
    // Station data transfer
    form_.UserDataExchange = &noUserDataExchange_;
    // Route planning link: the installation as this machine's folders place it.
    navStationOfWindow_ = std::make_unique<NavStationOfWindow>(form_);
    const win::PlatformSettings platform = win::LoadPlatformSettings();
    kinderManager_ = std::make_unique<routeexchange::KinderManager>(
        *navStationOfWindow_, navStationDesktop_, routeexchange::NavStationFolders{platform.programFiles, platform.commonAppData});
    routeexchange::TheKinderManager = kinderManager_.get();
    // Its library may be elsewhere ([Options] navstation_route_folder; by default the one found).
    ProgramSettings().Registry().values[kNavStationRouteFolderKey] = {
        [this] { return core::IniValue{kinderManager_->LibraryFolder().string()}; },
        [this](const core::IniValue& value) {
            if (const auto* text = std::get_if<std::string>(&value)) kinderManager_->SetLibraryFolder(*text);
        }};
    if (navStationOfWindow_->sbNavStation == nullptr) missing.push_back("main window: NavStation button");
    // Route transfer between chart stations: the route transfer window (made with the other
    // windows) finds the main window and the route controller through these.
    // The route controller, started by the settings load, with its [Brunvoll] section, its
    // status sentence for the periodic output and the ACR's panel; the Brunvoll ACR takes the
    // checksum of each primary route file sent.
    auto* routeController = new RouteControllerOfWindow(form_, ProgramSettings().Registry());
    if (form_.BVPanel == nullptr) missing.push_back("main window: route controller panel");
    routeTransferOfWindow_ = std::make_unique<RouteTransferOfWindow>(form_, ProgramSettings().Registry());
    routeexchange::ConnectRouteTransfer({.window = routeTransferOfWindow_.get(), .routeController = routeController});
    for (std::string_view name : routeexchange::RouteTransferConnections().Missing()) missing.push_back(name);
    if (form_.sbRTZTransfer == nullptr) missing.push_back("main window: route transfer button");
    // The IEC 61162-450 window (made with the other windows) finds the main window through this.
    iec450::ConnectManage450({.window = &windowForManage450_});
    for (std::string_view name : iec450::ConnectedManage450Needs().Missing()) missing.push_back(name);
    // Window procedure: the TimeZero view keeps the front while it is there; the program's
    // clicks are routed while it is.
    form_.TimeZeroLink = &timeZeroLink_;
    timeZeroClicks_ = std::make_unique<TimeZeroClickFilter>(timeZero_);
    // Keyboard, wheel and keypad commands
    form_.ConnectKeys(&keys_);
    keyPreview_ = std::make_unique<KeyPreview>(form_, keys_);
    if (!form_.KeysConnected()) missing.push_back("main window: keys");
    // Targets: the AIS text message store in the program folder, and the target window's main window.
    aisMessages_ = std::make_unique<targets::AISMessageManager>(win::ProgramFolder() / "aistextmsgs.txt",
                                                                [] { return core::NowWithOffset(); });
    targets::ConnectAisMessageManager(aisMessages_.get());
    targets::Connect(targets::TargetWindowNeeds{.window = &windowForTargetWindow_, .aisData = &windowForAisData_});
    for (std::string_view name : targets::ConnectedTargetWindowNeeds().Missing()) missing.push_back(name);
    // The AIS target list over the target table, shown by the AIS buttons' right press.
    aisList_ = std::make_unique<AisTargetList>(form_);
    if (!aisList_->Connected()) missing.push_back("main window: AIS target list");
    // The NAVTEX window over the NAVTEX ring, shown by the NAVTEX buttons.
    if (!(new NavtexWindow(form_))->Connected()) missing.push_back("main window: NAVTEX window");
    // The piracy information window over the chart manager's piracy data and the main view's
    // piracy filter; the supplementary data window over the chart manager's layers, with the
    // "Layers" button.
    if ((new PiracyWindow(form_))->Dialog() == nullptr) missing.push_back("main window: piracy information window");
    if (!(new SupplementaryWindow(form_))->Connected()) missing.push_back("main window: supplementary data window");
    // The chart database status export's progress window, started from the auxiliary list.
    if ((new DbExportWindow(form_))->Dialog() == nullptr) missing.push_back("main window: database status export");
    // The docking display, hidden until a conning button shows it; its layers join the overlay.
    const DockingDisplay* docking = new DockingDisplay(form_, windowForOverlay_, overlayLayers_);
    if (!docking->Connected()) missing.push_back("main window: docking display");
    // The chart legend's check of the charts at the chart position.
    chartLegends_.legend->SetChartImport(&chartImport_, &chartStateForLegend_);
    if (!chartLegends_.legend->ChartImportConnected()) missing.push_back("chart legend: chart import");
    chartLegends_.legend->SetPresLib(&presLibForLegend_);
    if (!chartLegends_.legend->PresLibConnected()) missing.push_back("chart legend: presentation library");
    // The maritime calculations window, hidden until the calculation button shows it.
    marCalc_ = std::make_unique<MarCalcOfWindow>(form_);
    chartMarks_.calculations = &marCalc_->Window();
    if (chartMarks_.calculations == nullptr) missing.push_back("chart marks: lines of position");
    // Waypoint ETA list and the route monitor panel's "wp" and speed basis buttons.
    etaList_ = std::make_unique<WaypointEtaList>(form_, ProgramSettings().Registry());
    new RoutePanelEtaButtons(form_);
    if (EtaListOf(form_) == nullptr) missing.push_back("main window: waypoint ETA list");
    if (form_.findChild<RoutePanelEtaButtons*>("RoutePanelEtaButtons") == nullptr) missing.push_back("main window: route panel ETA buttons");
    // The bearing list, hidden until a bearing is added; start-up reads its bearing file.
    new BearingListOfWindow(form_);
    if (BearingListOf(form_) == nullptr || !BearingListOf(form_)->Connected()) missing.push_back("main window: bearing list");
    // The GNSS interference monitor with its panel, log window and [Options] keys; the
    // sentence layer's equipment side, which hands the route controller its sentences.
    // The TriNav line objects, which the overlay draws.
    auto* triNav = new TriNavOfWindow(form_);
    const auto* gnssMonitor = new GnssMonitorOfWindow(form_, ProgramSettings().Registry(), *routeController, *triNav);
    if (!gnssMonitor->PanelExists()) missing.push_back("main window: GNSS monitor panel");
    RequireConnected("main window", missing);
}

}  // namespace korvan::mainwindow
