#include "mainwindow/links/navtools/ForNavtex.h"
#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "mainwindow/routes/RouteNamePanel.h"
#include "mainwindow/routes/RoutePanelCycling.h"

#include <algorithm>

#include "alerts/AlarmManager.h"
#include "platform/win/PlatformIni.h"
#include "routeexchange/navstation/KinderManager.h"
#include "alerts/AlertManagerForCore.h"
#include "alerts/AlertSentenceInput.h"
#include "alerts/AlertSettings.h"
#include "alerts/SentenceLayerCalls.h"
#include "alerts/windows/TAlertTestWin.h"
#include "core/CoreNeeds.h"
#include "core/helpers/ManagerCallbacks.h"
#include "core/helpers/ManagerLinks.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/startup/InitApplication.h"
#include "core/window/CoreWindows.h"
#include "mainwindow/links/alerts/ForAlerts.h"
#include "mainwindow/links/alerts/ForAlertList.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/alerts/ForAntiGrounding.h"
#include "mainwindow/links/alerts/ForChartDangerAlerts.h"
#include "mainwindow/links/core/ForChartSupport.h"
#include "mainwindow/links/core/ForCore.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/links/navtools/ForSecureSync.h"
#include "mainwindow/links/sentences/ForSentences.h"
#include "mainwindow/messages/MainOutputLinks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/navtools/MarkerPanels.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/routes/RouteUndo.h"
#include "mainwindow/routes/RouteCheckButton.h"
#include "mainwindow/routes/RouteCopyButton.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/routes/RouteDisplayOptions.h"
#include "mainwindow/toolbars/WindowOpeners.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/Setupdate.h"
#include "navtools/brglist/TBrgList.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/targets/ArpaRecord.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ins/InsSentences.h"
#include "sentences/monitor/KeypadOutput.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetLinks.h"
#include "sentences/targets/TargetTableLinkImpl.h"

namespace korvan::mainwindow {

namespace {

std::vector<std::string> g_missing;
constexpr const char* kNavStationRouteFolderKey = "Options/navstation_route_folder";

void HandleHbtForInsAndAlerts(sentences::DecodeContext& context, const sentences::SentenceFields& fields)
{
    sentences::HandleInsHbt(context, fields);
    alerts::HandleAlertHbt(context, fields);
}

core::CoreWindows& TheCoreWindows()
{
    static core::CoreWindows windows;
    return windows;
}

}  // namespace

ProgramSettingsRecord& ProgramSettings()
{
    static ProgramSettingsRecord settings;
    return settings;
}

void ConnectForProgramEntry()
{
    core::Connect(&TheCoreWindows());
    static InstalledChartSupport chartSupport;
    core::Connect(&chartSupport);
    // The program's settings record; the windows and managers add their keys and sections to
    // its registry as they are made.
    core::Connect(static_cast<core::ProgramForSettings*>(&ProgramSettings()));
    std::vector<std::string_view> missing;
    if (core::ConnectedCoreNeeds().windows == nullptr) missing.push_back("core: windows");
    if (core::ConnectedCoreNeeds().chartSupport == nullptr) missing.push_back("core: chart support");
    if (core::ConnectedCoreNeeds().settings == nullptr) missing.push_back("core: settings");
    RequireConnected("program entry", missing);
}

CompositionRoot::CompositionRoot(TForm1& form)
    : form_(form), windowForSentences_(form), programForTargets_(form), windowForOverlay_(form),
      windowForTargetPainting_(form, windowForOverlay_), aisActivationRing_(windowForTargetPainting_),
      targetsLayer_(windowForTargetPainting_), selectedTideStation_(noTideStations_), tidalStreams_(noTideStations_),
      tideTexts_(noTideStations_), windowForChartMovement_(form, windowForOverlay_),
      windowForNavigationTools_(form, windowForOverlay_), chartViewsForScales_(form),
      windowForScales_(form, chartLegends_), windowForDisplay_(form, chartLegends_), windowForBlinkTimer_(form, windowForSentences_, scrollBlinker_),
      windowForChartWindows_(form, chartLegends_),
      chartLegends_(form, windowForChartWindows_, windowForChartWindows_, windowForDisplay_, windowForChartWindows_),
      overlaysForSupplementary_(form), routeMonitoring_(form)
{
}

CompositionRoot::~CompositionRoot()
{
    delete RouteLibraryDialogsOf(form_);  // its windows act on the library held here
    form_.OverlayPainter_.reset();  // it draws through the window and painters held here
    form_.ChartMovement_.reset();   // it moves the view through the window held here
    form_.TimeZeroLink = nullptr;    // Window procedure
    form_.ConnectKeys(nullptr);      // Keyboard, wheel and keypad commands
    keyPreview_.reset();
    form_.UserDataExchange = nullptr;  // Station data transfer
    if (routeexchange::TheKinderManager == kinderManager_.get()) routeexchange::TheKinderManager = nullptr;
    ProgramSettings().Registry().values.erase(kNavStationRouteFolderKey);
    windowForSentences_.objectSentences = nullptr;  // Object sentences
    DisconnectOutput();
    DisconnectManagers();
    // Targets: the store saves a pending change as it goes.
    if (targets::ConnectedTargetWindowNeeds().window == &windowForTargetWindow_) targets::Connect(targets::TargetWindowNeeds{});
    if (targets::TheAisMessageManager() == aisMessages_.get()) targets::ConnectAisMessageManager(nullptr);
    form_.ConnectScreenImage(nullptr, nullptr);
    routeMonitoring_.DisconnectSettings(ProgramSettings().Registry());
    if (marinerObjects_) marinerObjects_->DisconnectSettings(ProgramSettings().Registry());  // Route display settings
    ProgramSettings().Registry().values.erase("Setup/furuno_net_own_ip");
    ProgramSettings().Registry().values.erase("Options/timezero_enabled");
    form_.DisconnectSetupPanelSettings(ProgramSettings().Registry());  // Monitor video input switching
    const core::CoreNeeds& coreNeeds = core::ConnectedCoreNeeds();
    if (coreNeeds.mainWindow == &form_) core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
    if (coreNeeds.sentences == &ownShipForCore_) core::Connect(static_cast<core::SentenceLayerForCore*>(nullptr));
    if (coreNeeds.equipment == &noGnssMonitor_) core::Connect(static_cast<core::EquipmentForCore*>(nullptr));
    if (coreNeeds.startup == &programStartup_) core::Connect(static_cast<core::ProgramForStartup*>(nullptr));
}

void CompositionRoot::ConnectForMainWindow()
{
    ProgramSettings().Registry().values["Setup/furuno_net_own_ip"] = {
        [this] { return core::IniValue{form_.FurunoNetOwnIp}; },
        [this](const core::IniValue& value) {
            if (const auto* text = std::get_if<std::string>(&value)) form_.FurunoNetOwnIp = *text;
        }};
    // The TimeZero link's switch, which decides whether the keypad relay is started.
    ProgramSettings().Registry().values["Options/timezero_enabled"] = {
        [this] { return core::IniValue{int64_t(form_.TimeZeroEnabled ? 1 : 0)}; },
        [this](const core::IniValue& value) {
            if (const auto* on = std::get_if<int64_t>(&value)) form_.TimeZeroEnabled = *on != 0;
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
    // Window procedure
    noTimeZeroProgram_ = std::make_unique<NoTimeZeroProgram>(form_.TimeZeroEnabled);
    form_.TimeZeroLink = noTimeZeroProgram_.get();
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
    // The GNSS interference monitor with its panel, log window and [Options] keys.
    const auto* gnssMonitor = new GnssMonitorOfWindow(form_, ProgramSettings().Registry());
    if (!gnssMonitor->PanelExists()) missing.push_back("main window: GNSS monitor panel");
    RequireConnected("main window", missing);
}

void CompositionRoot::ConnectForManagers()
{
    // The alert manager, with [Setup] alarm_legacy_mode and alarm_legacy_mode_2 as resolved by
    // InitApplication and its sentence mode from alarm_com_type, and everything it needs.
    sentencesForAlerts_ = std::make_unique<alerts::SentenceLayerCalls>();
    windowForAlerts_ = std::make_unique<MainWindowForAlertManager>(form_);
    chartsForAlerts_ = std::make_unique<ChartsForAlertManager>(form_);
    const alerts::AlertManagerNeeds needs{.sentences = sentencesForAlerts_.get(),
                                          .window = windowForAlerts_.get(),
                                          .routeMonitor = &routeMonitoring_,
                                          .charts = chartsForAlerts_.get()};
    form_.alarmManager_ = std::make_unique<alerts::AlarmManager>(
        core::IniGlobals.alarm_legacy_mode, core::IniGlobals.alarm_legacy_mode_2, alerts::AlertSettingsFromGlobals(),
        needs);
    form_.alarmManager_->SetOutputMode(core::SettingsBlock.alarm_com_type);
    alerts::TheAlarmManager = form_.alarmManager_.get();

    // The alert sentences and the INS sentences; HBT is wanted by both, so one handler calls
    // the INS side, then the alert manager's.
    alerts::RegisterAlertSentenceHandlers([] { return sentences::SensorSlotPortIndex(sentences::kSlotAutopilot); });
    sentences::RegisterInsSentenceHandlers();
    sentences::RegisterSentenceHandler(sentences::kHBT, &HandleHbtForInsAndAlerts);

    // The sentence layer: the alert manager (with the remote acknowledge of the alarm port),
    // the main window, the GNSS interference monitor (no other equipment managers), the PC clock.
    const sentences::SentenceLayerNeeds sentenceNeeds{.alerts = &alertsForSentences_,
                                                      .window = &windowForSentences_,
                                                      .equipment = GnssMonitorOf(form_),
                                                      .clock = &pcClock_};
    sentences::Connect(sentenceNeeds);
    sentences::ConnectTargetLinks(&programForTargets_);
    // The autopilot panel, hidden until the autopilot input or the operator shows it; the
    // autopilot input answers from the window.
    if (!apPanel_) {
        apPanelLink_ = std::make_unique<ApPanelOfWindow>(form_);
        apPanel_ = std::make_unique<autopilot::TAPForm>(&form_, *apPanelLink_);
        apPanel_->hide();
        autopilotControls_ = std::make_unique<AutopilotControlsOfWindow>(form_, *apPanel_);
    }
    windowForSentences_.apPanel = apPanel_.get();
    sentences::ConnectAutopilotInput(autopilotControls_.get());

    // The core's alert display, acknowledge action and target display filter: the alert
    // manager, whose changes refresh the alert display, the target table, the alarm port and
    // relay, the alert list window and the main window's chart views.
    alertManagerForCore_ = std::make_unique<alerts::AlertManagerForCore>(*form_.alarmManager_);
    core::Connect(static_cast<core::AlertManagerLink*>(alertManagerForCore_.get()));
    core::Connect(&sentences::TargetTableLinkOfTable());
    alertList_ = std::make_unique<AlertListForMainWindow>(form_);
    form_.AlarmList = &alertList_->Window();
    MakeDangerHighlight();
    // Anti-grounding alerts window
    antiGrounding_ = std::make_unique<AntiGroundingForMainWindow>(form_, chartImport_, chartLegends_, *dangerHighlight_);
    form_.AlarmDlg = &antiGrounding_->Window();
    // Alert test window, hidden until testing mode opens it.
    alertTest_ = std::make_unique<alerts::TAlertTestWin>(alerts::TheAlarmManager);
    core::Connect(static_cast<core::AlertListWindowLink*>(alertList_.get()));
    core::Connect(static_cast<core::DevicesForCore*>(&alarmDevices_));
    core::Connect(static_cast<core::ChartViewsForCore*>(&chartViewsForCore_));
    // [SelectedChartDBs] is saved from the chart set list.
    ProgramSettings().SetChartSetList(&form_);
    form_.alarmManager_->SetChangeCallback([](int32_t kind, int32_t dangerUpdate, int32_t, int32_t, const std::string& text) {
        return core::OnAlertsChanged(kind, dangerUpdate, nullptr, 0, text);
    });

    // Chart manager links: the scale steps on the main window's chart views and controls.
    form_.ConnectScales(&chartViewsForScales_, &windowForScales_);

    std::vector<std::string_view> missing = needs.Missing();
    if (!form_.ScalesConnected()) missing.push_back("main window: scale steps");
    for (std::string_view name : sentences::ConnectedSentenceNeeds().Missing()) missing.push_back(name);
    for (std::string_view name : core::ConnectedCoreNeeds().Missing()) missing.push_back(name);
    if (!sentences::TargetLinksConnected()) missing.push_back("sentences: target links");
    if (!sentences::AutopilotInputConnected()) missing.push_back("sentences: autopilot input");
    RequireConnected("managers", missing);
}

void CompositionRoot::MakeDangerHighlight()
{
    if (dangerHighlight_) return;
    // Danger highlight dialog, hidden; its words start from the settings' and the highlight
    // indications follow them. The on-screen indications' remedies open it.
    dangerHighlight_ = std::make_unique<DangerHighlightOfWindow>(form_, windowForDisplay_);
    noticeRemedies_ = std::make_unique<NoticeRemediesOfWindow>(form_, *dangerHighlight_);
}

bool CompositionRoot::RadarManagerExists() const { return form_.RadarManager != nullptr; }

void CompositionRoot::ConnectForSettings()
{
    // Sensor time-outs: their start values (none running, the received-objects and bearing
    // links counted from the first second).
    sentences::ResetSensorTimeouts();
    // The target table's start values: every slot free, before the first sentence is read.
    sentences::InitTargetTable();
    // The output threads: the alert manager's port queues and backup alarm, the TCP servers.
    outputLinks_ = std::make_unique<MainOutputLinks>(form_.WSocketServer1.get(), form_.WSocketServer2.get(), &form_);
    sentences::ConnectOutputLinks(outputLinks_.get());
    // The chart box's chart image and overlay, over the main view the managers made.
    form_.OverlayPainter_ = std::make_unique<overlay::OverlayPainter>(windowForOverlay_, overlayLayers_);
    form_.OverlayPainter_->CreateBitmaps();
    // Chart-image layer: the past track, north arrow and depth unit drawn after each chart repaint.
    windowForChartLayer_ = std::make_unique<MainWindowForChartLayer>(form_, targetsLayer_);
    // Mariner objects: the store opens here and its objects are drawn before the routes.
    marinerObjects_ = std::make_unique<MarinerObjects>(form_, routeLegs_);
    marinerObjects_->Open(win::ProgramFolder());
    marinerObjects_->ConnectSettings(ProgramSettings().Registry(), win::ProgramFolder());  // Route display settings
    // User-data copy: the station transfer imports its uploaded file into the store, in place of
    // the placeholder the main window stage connected (an exchange a test put there stays).
    userData_ = std::make_unique<UserDataOfStore>(form_, marinerObjects_->store);
    if (form_.UserDataExchange == &noUserDataExchange_) form_.UserDataExchange = userData_.get();
    // Object list and route library window; its LST import goes through the user-data copy.
    marinerObjects_->CreateObjectList(form_, routeMonitoring_.Library(), *userData_);
    windowForSentences_.objectSentences = &userData_->objectSentences;
    // Past tracks window over the store, opened by the Track buttons.
    pastTracks_ = std::make_unique<PastTracksWindow>(form_, *marinerObjects_);
    // Position entry window over the main chart view.
    positions_ = std::make_unique<PositionWindow>(form_, *marinerObjects_);
    // The buttons that open the position window, the AIS object types window and the route
    // pick's object list, and the testing-mode opening of the alert test window; the main
    // window owns them.
    new WindowOpeners(form_, *positions_, *marinerObjects_, *alertTest_);
    // The route bar's right clicks that switch the other routes' display while picking or editing.
    new RouteDisplayOptions(form_, marinerObjects_->program);
    // The Log page's reports, replay switch and screenshots button; the overlay and the sentence
    // layer follow its replay switch.
    const LogPage* logPage = new LogPage(form_);
    windowForOverlay_.logPage = logPage;
    windowForSentences_.logPage = logPage;
    // The voyage recording of every minute, and the replay window that the Log page's replay
    // switch shows.
    new VoyageReplayOfWindow(form_);
    // The screenshot window behind the Log page's "Screenshots" button.
    new ScreenshotsWindow(form_, logPage->btnScreenshots);
    // The route bar's undo of the last destructive route operation.
    new RouteUndo(form_, *userData_);
    // The route bar's route check: runs it, or shows its results.
    new RouteCheckButton(form_);
    // The route bar's copy of the edited route as a new stored route.
    new RouteCopyButton(form_);
    // The route library's windows with their overlay previews, and the route bar's library
    // button; the main window owns them.
    new RouteLibraryDialogs(form_, routeMonitoring_.Library(), overlayLayers_);
    // Position list window over the store, shown while a line or route is drawn.
    positionList_ = std::make_unique<PositionListWindow>(form_, *marinerObjects_, *userData_);
    // Text window, shown by the mariner objects window's position list and the data page.
    textWindow_ = std::make_unique<TextWindow>(form_, *marinerObjects_, *userData_);
    // Object information window over the store, opened by the query tool's picks, the drawing
    // tools and the position list; with the picture window of its linked pictures.
    queryWindow_ = std::make_unique<QueryWindow>(form_, *marinerObjects_, *positions_, keyboardLayout_,
                                                 userData_->window.countdowns.ReplicationCountdown);
    marinerObjects_->window.queryWindow = queryWindow_.get();
    InstallRouteNamePanel(form_);  // the route name panel opens it on the monitored waypoint
    // Search-and-rescue window, opened by the route bar's SAR button; its pattern and QRS grids
    // are drawn in the overlay.
    sarWindow_ = std::make_unique<SarWindow>(form_, *marinerObjects_, overlayLayers_);
    // Mariner objects window over the store, opened by the "Own symbols" buttons.
    objectsWindow_ = std::make_unique<MarinerObjectsWindow>(form_, *marinerObjects_);
    chartLayer_ = std::make_unique<overlay::ChartLayerPainter>(windowForOverlay_, *windowForChartLayer_,
                                                               marinerObjects_->chartImageObjects);
    marinerObjects_->program.chartLayer = chartLayer_.get();
    // Chart lights: their sectors and steady markers go into the chart image before the rest of
    // the layer, the flashing markers on the overlay; collected after each view change and
    // blinked by the main loop's pass; chart clicks pin them.
    chartLights_ = std::make_unique<ChartLightsOfWindow>(form_, *chartLayer_);
    overlayLayers_.Set(overlay::OverlayLayer::ChartLights, *chartLights_);
    form_.MainLoopWork().chartViews.ConnectLights(*chartLights_);
    // The lights under the pointer, labelled with "lights cursor info".
    lightLabels_ = std::make_unique<LightLabelsLayer>(*chartLights_, windowForHoverLabels_);
    overlayLayers_.Set(overlay::OverlayLayer::LightLabels, *lightLabels_);
    // Radar overlay: the echoes go under the chart-image layer.
    chartImageWithRadar_ = std::make_unique<ChartImageWithRadar>(form_, *chartLights_);
    chartImageWithMarks_ = std::make_unique<ChartImageWithMarks>(form_, chartMarks_, *sarWindow_->dialog,
                                                                 *positions_);
    chartLayer_->SetMarksStep(*chartImageWithMarks_);
    overlayLayers_.SetChartImage(*chartImageWithRadar_);
    // The value entry that opens next to a click (position lines, the bearing tool's cross
    // bearing), floating over the chart.
    crossPanel_ = std::make_unique<CrossBearingPanel>(*form_.MapPanel);
    windowForBearingTool_.Attach(*crossPanel_);
    // Cursor panels: the cursor read-outs, filled on every overlay pass and mouse move.
    windowForCursorPanels_ = std::make_unique<MainWindowForCursorPanels>(form_, windowForOverlay_, *crossPanel_);
    cursorPanels_ = std::make_unique<overlay::CursorPanels>(*windowForCursorPanels_);
    windowForCursorPanels_->Attach(*cursorPanels_);
    overlayLayers_.Set(overlay::OverlayLayer::CursorBearingDistance, *cursorPanels_);
    // The rendezvous planner: its points along the monitored route, the hovered and the dragged
    // point. Made before the chart clicks, whose mouse handling then sees each move first and
    // keeps the cursor position the dragged point follows.
    rendezvous_ = std::make_unique<RendezvousOfWindow>(form_);
    overlayLayers_.Set(overlay::OverlayLayer::Rendezvous, *rendezvous_);
    // Chart clicks: the chart box's and the overview's mouse through the click dispatcher.
    MakeDangerHighlight();
    windowForChartClicks_ = std::make_unique<WindowForChartClicks>(form_, windowForOverlay_, *cursorPanels_, *noticeRemedies_,
                                                                   *crossPanel_, *chartLights_);
    storeForChartClicks_ = std::make_unique<StoreForChartClicks>(form_, *crossPanel_, *userData_);
    chartClicks_ = std::make_unique<chartmanager::clicks::ChartClicks>(*windowForChartClicks_, *storeForChartClicks_);
    windowForChartClicks_->Attach(*chartClicks_);
    storeForChartClicks_->Attach(*chartClicks_);
    // The route editor's edits go into the store, its inserts and deletes through the writes.
    storeWritesForRouteEditor_ =
        std::make_unique<StoreWritesForRouteEditorOfWindow>(form_, *marinerObjects_, *windowForChartClicks_);
    if (form_.WpDlg) form_.WpDlg->ConnectStore(marinerObjects_->store, *storeWritesForRouteEditor_);
    programForRouteEditor_.ConnectRouteExport(userData_->window.countdowns.RouteExportCountdown);
    if (etaList_) etaList_->window.Attach(*windowForChartClicks_);  // the ETA list's check waypoint picks
    // The side panel's EBL, VRM, unit and bearing tool controls and the marks at own ship; the
    // main window owns them.
    auto* bearingControls = new BearingControls(form_, *marinerObjects_, *windowForCursorPanels_, windowForOverlay_);
    // The EBL and VRM panels' lamps and bearings, which the keypad's marker keys and knobs use.
    new MarkerPanels(form_, *bearingControls);
    // The route bar's index line tool, and the drawing tools' feedback on the overlay.
    new RouteIndexTool(form_, *crossPanel_);
    // The route monitor panel's layout cycling on a click.
    new RoutePanelCycling(form_);
    drawingFeedback_ = std::make_unique<DrawingFeedbackOfWindow>(*chartClicks_, *storeForChartClicks_, *crossPanel_,
                                                                 *marinerObjects_, routeLegs_);
    indexLinePreview_ = std::make_unique<overlay::IndexLinePreviewLayer>(*drawingFeedback_);
    crossBearingPoint_ = std::make_unique<overlay::CrossBearingPointLayer>(*drawingFeedback_);
    objectShape_ = std::make_unique<overlay::ObjectShapeLayer>(*drawingFeedback_);
    rubberBand_ = std::make_unique<overlay::RubberBandLayer>(*drawingFeedback_);
    movedWaypoint_ = std::make_unique<overlay::MovedWaypointLayer>(*drawingFeedback_);
    overlayLayers_.Set(overlay::OverlayLayer::RubberBand, *rubberBand_);
    overlayLayers_.Set(overlay::OverlayLayer::MovedWaypoint, *movedWaypoint_);
    overlayLayers_.Set(overlay::OverlayLayer::RouteWarningPanel, routeWarningPanel_);
    overlayLayers_.Set(overlay::OverlayLayer::IndexLinePreview, *indexLinePreview_);
    overlayLayers_.Set(overlay::OverlayLayer::CrossBearingPoint, *crossBearingPoint_);
    overlayLayers_.Set(overlay::OverlayLayer::ObjectShape, *objectShape_);
    // Targets, tides and chart movement
    overlayLayers_.Set(overlay::OverlayLayer::AisActivationRing, aisActivationRing_);
    overlayLayers_.Set(overlay::OverlayLayer::Targets, targetsLayer_);
    overlayLayers_.Set(overlay::OverlayLayer::SelectedTideStation, selectedTideStation_);
    overlayLayers_.Set(overlay::OverlayLayer::TidalStreamsAndStations, tidalStreams_);
    overlayLayers_.Set(overlay::OverlayLayer::TideTexts, tideTexts_);
    form_.ChartMovement_ = std::make_unique<overlay::ChartMovement>(windowForChartMovement_);
    // Navigation tools: the EBL and VRM markers.
    overlayLayers_.Set(overlay::OverlayLayer::Ebls, bearingLines_);
    overlayLayers_.Set(overlay::OverlayLayer::Vrms, rangeRings_);
    overlayLayers_.Set(overlay::OverlayLayer::RadarBearingLine, radarBearingLine_);
    overlayLayers_.Set(overlay::OverlayLayer::RadarCursor, radarCursor_);
    overlayLayers_.Set(overlay::OverlayLayer::BearingToolEnds, bearingTool_.Ends());
    overlayLayers_.Set(overlay::OverlayLayer::BearingTool, bearingTool_.Drawing());
    overlayLayers_.Set(overlay::OverlayLayer::CurvedEbl, curvedEbl_);
    overlayLayers_.Set(overlay::OverlayLayer::PlacedSymbol, placedSymbol_);
    linkMark_ = std::make_unique<overlay::ChartPositionLinkMarkLayer>(form_.MainLoopWork().chartViews);
    overlayLayers_.Set(overlay::OverlayLayer::ChartPositionLinkMark, *linkMark_);
    overlayLayers_.Set(overlay::OverlayLayer::InspectedObject, inspectedObject_);
    overlayLayers_.Set(overlay::OverlayLayer::LinesOfPosition, linesOfPosition_);
    // The bearing being re-anchored.
    if (auto* bearings = form_.findChild<BearingListOfWindow*>("BearingList", Qt::FindDirectChildrenOnly))
        overlayLayers_.Set(overlay::OverlayLayer::SelectedBearing, bearings->SelectedBearing());
    overlayLayers_.Set(overlay::OverlayLayer::SensorPointGrid, sensorPointGrid_);
    overlayLayers_.Set(overlay::OverlayLayer::SensorPointGroups, sensorPointGroups_);
    overlayLayers_.Set(overlay::OverlayLayer::RoutePositionMarkers, routePositionMarkers_);
    overlayLayers_.Set(overlay::OverlayLayer::EditedLine, editedLine_);
    overlayLayers_.Set(overlay::OverlayLayer::MarinerObjects, objectSelection_);
    overlayLayers_.Set(overlay::OverlayLayer::WheelOverMark, hoveredWaypoint_);
    overlayLayers_.Set(overlay::OverlayLayer::HoveredCourseLabel, hoveredCourseLabel_);
    // The Default buttons' window: the reset to the default control settings and the user
    // settings files, over the main window's settings and controls.
    userSettings_ = std::make_unique<MainWindowForUserSettings>(form_, ProgramSettings(), windowForDisplay_, *dangerHighlight_,
                                                                keys_, windowForKeys_);
    std::vector<std::string_view> missing;
    if (!sentences::OutputLinksConnected()) missing.push_back("sentences: output links");
    if (!form_.OverlayPainter_) missing.push_back("overlay: painter");
    if (!overlayLayers_.ChartImageSet()) missing.push_back("overlay: chart-image layer");
    if (!form_.MainLoopWork().chartViews.LightsConnected()) missing.push_back("main loop: chart lights");
    if (!form_.ChartMovement_) missing.push_back("overlay: chart movement");
    if (!chartLayer_->MarksStepSet()) missing.push_back("overlay: chart marks of the chart-image layer");
    if (!windowForBearingTool_.Attached()) missing.push_back("overlay: bearing tool's cross-bearing panel");
    if (form_.ChartClicks == nullptr) missing.push_back("main window: chart clicks");
    if (!etaList_ || !etaList_->window.Attached()) missing.push_back("waypoint ETA list: check waypoint picks");
    if (!marinerObjects_->objectList) missing.push_back("mariner objects: object list");
    if (marinerObjects_->window.queryWindow == nullptr) missing.push_back("mariner objects: object information window");
    if (marinerObjects_->program.chartLayer == nullptr) missing.push_back("mariner objects: chart-image layer");
    if (!form_.WpDlg || !form_.WpDlg->StoreConnected()) missing.push_back("route editor: object store");
    if (!programForRouteEditor_.RouteExportConnected()) missing.push_back("route editor: route export countdown");
    if (!textWindow_) missing.push_back("main window: text window");
    if (form_.findChild<WindowOpeners*>("WindowOpeners") == nullptr) missing.push_back("main window: window openers");
    if (form_.findChild<BearingControls*>("BearingControls") == nullptr) missing.push_back("main window: bearing controls");
    if (form_.findChild<LogPage*>("LogPage") == nullptr) missing.push_back("main window: log page");
    if (const VoyageReplayOfWindow* replay = VoyageReplayOf(form_); replay == nullptr || !replay->Connected())
        missing.push_back("main window: voyage recording and replay");
    if (ScreenshotsWindowOf(form_) == nullptr || !ScreenshotsWindowOf(form_)->Connected())
        missing.push_back("main window: screenshot window");
    if (form_.findChild<RouteUndo*>("RouteUndo") == nullptr) missing.push_back("main window: route undo");
    if (form_.findChild<RouteCheckButton*>("RouteCheckButton") == nullptr) missing.push_back("main window: route check button");
    if (form_.findChild<RouteCopyButton*>("RouteCopyButton") == nullptr) missing.push_back("main window: route copy button");
    if (const RouteLibraryDialogs* library = RouteLibraryDialogsOf(form_); library == nullptr || !library->Connected())
        missing.push_back("main window: route library windows");
    if (const auto* options = form_.findChild<RouteDisplayOptions*>("RouteDisplayOptions"); options == nullptr || options->ButtonsServed() == 0)
        missing.push_back("main window: route display options");
    if (form_.findChild<RouteIndexTool*>("RouteIndexTool") == nullptr) missing.push_back("main window: route index tool");
    if (form_.findChild<RoutePanelCycling*>("RoutePanelCycling") == nullptr) missing.push_back("main window: route panel cycling");
    if (form_.findChild<TDefaultsWin*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        missing.push_back("main window: defaults window");
    RequireConnected("settings", missing);
}

ChartMarks& CompositionRoot::MarksOf(TForm1& form) { return form.root_->chartMarks_; }

ChartLightsOfWindow& CompositionRoot::LightsOf(TForm1& form) { return *form.root_->chartLights_; }

MarCalcOfWindow* CompositionRoot::MarCalcOf(TForm1& form) { return form.root_ ? form.root_->marCalc_.get() : nullptr; }

SarWindow* CompositionRoot::SarWindowOf(TForm1& form) { return form.root_ ? form.root_->sarWindow_.get() : nullptr; }

vcl::KeyboardLayoutSwitch& CompositionRoot::KeyboardLayoutOf(TForm1& form) { return form.root_->keyboardLayout_; }

void CompositionRoot::ConnectForChartManager()
{
    std::vector<std::string_view> missing;
    if (form_.ChartManager) form_.ChartManager->ConnectSupplementaryLayers(overlaysForSupplementary_, win::ProgramFolder());
    if (!form_.ChartManager || !form_.ChartManager->SupplementaryLayersConnected())
        missing.push_back("chart manager: supplementary layers");
    if (form_.ChartManager) form_.ChartManager->SetWeatherLayer(&weatherTopic_);
    if (!form_.ChartManager || !form_.ChartManager->WeatherLayerConnected()) missing.push_back("chart manager: weather layer");
    if (form_.ChartManager) form_.ChartManager->RoutesManager().ConnectEngineInstall(noRouteEngine_);
    if (!form_.ChartManager || !form_.ChartManager->RoutesManager().EngineInstallConnected())
        missing.push_back("chart manager: route generation engine");
    form_.ConnectDisplaySettings(&windowForDisplay_);
    form_.ConnectBlinkTimer(&windowForBlinkTimer_);
    form_.CreateChartWindows(windowForChartWindows_, windowForChartWindows_);
    if (!form_.DisplaySettingsConnected()) missing.push_back("main window: display settings");
    if (!form_.BlinkTimerConnected()) missing.push_back("main window: blink timer");
    if (!form_.CM93Inspector) missing.push_back("main window: object inspector");
    if (!form_.Cm93Update) missing.push_back("main window: update panel");
    form_.CreateRouteEditor(programForRouteEditor_, windowForRouteEditor_);  // Route editor
    if (etaList_) etaList_->FollowRouteEditor(*form_.WpDlg);  // the ETA list stands above it
    if (!form_.WpDlg) missing.push_back("main window: route editor");
    RequireConnected("chart manager", missing);
}

void CompositionRoot::DisconnectOutput()
{
    if (!outputLinks_) return;
    sentences::ConnectOutputLinks(nullptr);
    outputLinks_.reset();
}

sentences::MonitorThreadLinks CompositionRoot::MonitorLinks() const
{
    return {.keypadPutString = [](const std::string& text) { sentences::KeypadPutString(text); },
            .noteWarningSound = [] {
                if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RequestWarningRepeat();
            }};
}

void CompositionRoot::DisconnectManagers()
{
    form_.ConnectScales(nullptr, nullptr);
    // Chart manager links
    form_.ConnectDisplaySettings(nullptr);
    form_.ConnectBlinkTimer(nullptr);
    if (!form_.alarmManager_) return;
    alerts::UnregisterAlertSentenceHandlers();
    sentences::RegisterSentenceHandler(sentences::kNSR, nullptr);
    sentences::Connect(sentences::SentenceLayerNeeds{});
    sentences::ConnectTargetLinks(nullptr);
    sentences::ConnectAutopilotInput(nullptr);
    const core::CoreNeeds& core = core::ConnectedCoreNeeds();
    if (core.targets == &sentences::TargetTableLinkOfTable()) core::Connect(static_cast<core::TargetTableLink*>(nullptr));
    if (core.alertManager == alertManagerForCore_.get()) core::Connect(static_cast<core::AlertManagerLink*>(nullptr));
    if (core.alertList == alertList_.get()) core::Connect(static_cast<core::AlertListWindowLink*>(nullptr));
    form_.AlarmList = nullptr;
    form_.AlarmDlg = nullptr;  // Anti-grounding alerts window
    if (core.devices == &alarmDevices_) core::Connect(static_cast<core::DevicesForCore*>(nullptr));
    if (core.chartViews == &chartViewsForCore_) core::Connect(static_cast<core::ChartViewsForCore*>(nullptr));
    ProgramSettings().SetChartSetList(nullptr);
    form_.alarmManager_->SetChangeCallback(nullptr);
    alertManagerForCore_.reset();
    alerts::TheAlarmManager = nullptr;
    form_.alarmManager_.reset();
    sentencesForAlerts_.reset();
    windowForAlerts_.reset();
}

const std::vector<std::string>& MissingConnections() { return g_missing; }

void RequireConnected(std::string_view stage, const std::vector<std::string_view>& missing)
{
    const std::string prefix = std::string(stage) + ": ";
    std::erase_if(g_missing, [&](const std::string& name) { return name.starts_with(prefix); });
    for (std::string_view need : missing) {
        g_missing.push_back(prefix + std::string(need));
        win::LogError("CompositionRoot", "not connected after the " + std::string(stage) + " stage: " + std::string(need));
    }
}

}  // namespace korvan::mainwindow
