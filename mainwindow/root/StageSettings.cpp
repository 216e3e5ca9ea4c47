#include "mainwindow/root/ProgramLinks.h"

#include "mainwindow/links/replay/ForReplay.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/routes/RouteIndexTool.h"
#include "mainwindow/routes/RouteNamePanel.h"
#include "mainwindow/routes/RoutePanelCycling.h"


#include "alerts/AlarmManager.h"
#include "core/startup/DriverLibraries.h"
#include "alerts/windows/TAlertTestWin.h"
#include "mainwindow/links/navtools/ForBrgList.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/links/navtools/ForTriNav.h"
#include "mainwindow/messages/MainOutputLinks.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/navtools/BearingControls.h"
#include "mainwindow/navtools/MarkerPanels.h"
#include "mainwindow/sidepanel/LogPage.h"
#include "mainwindow/links/chartlibrary/ForChartLibrary.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/links/reports/ForScreenshots.h"
#include "mainwindow/routes/RouteUndo.h"
#include "mainwindow/routes/RouteCheckButton.h"
#include "mainwindow/routes/RouteCopyButton.h"
#include "mainwindow/links/routefiles/ForRouteLibraryDialogs.h"
#include "mainwindow/routes/RouteDisplayOptions.h"
#include "routeexchange/navstation/KinderManager.h"
#include "mainwindow/toolbars/WindowOpeners.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayPainter.h"
#include "platform/win/Paths.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/ports/PortTable.h"
#include "sentences/monitor/KeypadOutput.h"

namespace korvan::mainwindow {

void ProgramLinks::OpenMarinerObjects()
{
    if (marinerObjects_ || openedMariners_) return;
    openedMariners_ = std::make_unique<MarinerObjects>(form_, routeLegs_);
    openedMariners_->Open(win::ProgramFolder());
}

void ProgramLinks::ConnectForSettings()
{
    MakeTideWindow();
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
    // Mariner objects: the store the start-up opened, its objects drawn before the routes.
    OpenMarinerObjects();
    marinerObjects_ = std::move(openedMariners_);
    marinerObjects_->ConnectSettings(ProgramSettings().Registry(), win::ProgramFolder());  // Route display settings
    // The route planning link learns which stored routes its library mirrors at start.
    if (kinderManager_) kinderManager_->NoteSyncedFiles();
    // The devices released as the program ends: the keyboards' lamps, the serial ports and the
    // object store.
    ProgramSettings().Registry().releaseSteps = {
        {"keyboard lamps", [] { core::SwitchKeyboardLampsOff(); }},
        {"serial ports", [] { sentences::CloseSerialPorts(); }},
        {"object store", [this] {
             if (!marinerObjects_->open) return;
             marinerObjects_->store.CloseDatabase();
             marinerObjects_->open = false;
         }},
    };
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
    // The report viewer: the route report and the chart update status report on their
    // generators; before the text window, whose route print button opens it.
    new ReportWindow(form_);
    // The overlay's inspector window, opened by a chart click on a notice.
    new AioInspectorOfWindow(form_);
    // The chart library, opened from the set-up list.
    new ChartLibraryWindow(form_);
    // The Manual Update window, opened from the set-up list; the overlay draws the geometry
    // its Metrics page edits.
    new ManualUpdateWindow(form_);
    overlayLayers_.Set(overlay::OverlayLayer::ManualUpdateGeometry, manualUpdateGeometryLayer_);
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
    // Route generation window, opened by the route bar's button; its preview goes into the chart
    // image before the chart marks.
    routeGeneration_ = std::make_unique<RouteGenerationWindow>(form_, *marinerObjects_, keyboardLayout_);
    // Mariner objects window over the store, opened by the "Own symbols" buttons.
    objectsWindow_ = std::make_unique<MarinerObjectsWindow>(form_, *marinerObjects_);
    chartLayer_ = std::make_unique<overlay::ChartLayerPainter>(windowForOverlay_, *windowForChartLayer_,
                                                               marinerObjects_->chartImageObjects);
    marinerObjects_->program.chartLayer = chartLayer_.get();
    marinerObjects_->program.replication = &userData_->window.countdowns.ReplicationCountdown;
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
    chartImageWithMarks_->SetRouteGenerationPreview(*routeGeneration_->preview);
    chartLayer_->SetMarksStep(*chartImageWithMarks_);
    chartLayer_->SetSelectedObjectStep(marinerObjects_->chartImageObjects);
    overlayLayers_.SetChartImage(*chartImageWithRadar_);
    // The value entry that opens next to a click (position lines, the bearing tool's cross
    // bearing), floating over the chart.
    crossPanel_ = std::make_unique<CrossBearingPanel>(*form_.MapPanel);
    // Cursor panels: the cursor read-outs, filled on every overlay pass and mouse move.
    windowForCursorPanels_ = std::make_unique<MainWindowForCursorPanels>(form_, windowForOverlay_, *crossPanel_);
    windowForBearingTool_.Attach(*crossPanel_, *windowForCursorPanels_);
    cursorPanels_ = std::make_unique<overlay::CursorPanels>(*windowForCursorPanels_);
    windowForCursorPanels_->Attach(*cursorPanels_);
    overlayLayers_.Set(overlay::OverlayLayer::CursorBearingDistance, *cursorPanels_);
    // The rendezvous planner: its points along the monitored route, the hovered and the dragged
    // point. Made before the chart clicks, whose mouse handling then sees each move first and
    // keeps the cursor position the dragged point follows.
    rendezvous_ = std::make_unique<RendezvousOfWindow>(form_);
    overlayLayers_.Set(overlay::OverlayLayer::Rendezvous, *rendezvous_);
    // The routes the route controller reports.
    if (RouteControllerOfWindow* controller = RouteControllerOf(form_))
        overlayLayers_.Set(overlay::OverlayLayer::RouteController, *controller);
    // The TriNav line objects.
    if (TriNavOfWindow* triNav = TriNavOf(form_)) overlayLayers_.Set(overlay::OverlayLayer::TriNav, *triNav);
    // Chart clicks: the chart box's and the overview's mouse through the click dispatcher.
    MakeDangerHighlight();
    windowForChartClicks_ = std::make_unique<WindowForChartClicks>(form_, windowForOverlay_, *cursorPanels_, *noticeRemedies_,
                                                                   *crossPanel_, *chartLights_);
    windowForChartClicks_->tideWindow = tideWindow_.get();
    storeForChartClicks_ = std::make_unique<StoreForChartClicks>(form_, *crossPanel_, *userData_);
    chartClicks_ = std::make_unique<chartmanager::clicks::ChartClicks>(*windowForChartClicks_, *storeForChartClicks_);
    windowForChartClicks_->Attach(*chartClicks_);
    storeForChartClicks_->Attach(*chartClicks_);
    // Clicks in the chart give the route generation window its positions and restriction lines.
    chartClicks_->ConnectRouteGeneration(*routeGeneration_->clicks);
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
    drawingFeedback_ = std::make_unique<DrawingFeedbackOfWindow>(form_, *chartClicks_, *storeForChartClicks_, *crossPanel_,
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
    overlayLayers_.Set(overlay::OverlayLayer::Camera, cameraLayer_);
    overlayLayers_.Set(overlay::OverlayLayer::BearingToolEnds, bearingTool_.Ends());
    overlayLayers_.Set(overlay::OverlayLayer::BearingTool, bearingTool_.Drawing());
    overlayLayers_.Set(overlay::OverlayLayer::CurvedEbl, curvedEbl_);
    overlayLayers_.Set(overlay::OverlayLayer::PlacedSymbol, placedSymbol_);
    linkMark_ = std::make_unique<overlay::ChartPositionLinkMarkLayer>(form_.MainLoopWork().chartViews);
    overlayLayers_.Set(overlay::OverlayLayer::ChartPositionLinkMark, *linkMark_);
    overlayLayers_.Set(overlay::OverlayLayer::InspectedObject, inspectedObject_);
    overlayLayers_.Set(overlay::OverlayLayer::SelectedLineOfPosition, selectedLop_);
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
    if (RouteControllerOf(form_) == nullptr) missing.push_back("overlay: route controller's routes");
    if (TriNavOf(form_) == nullptr) missing.push_back("overlay: TriNav line objects");
    if (!overlayLayers_.ChartImageSet()) missing.push_back("overlay: chart-image layer");
    if (!form_.MainLoopWork().chartViews.LightsConnected()) missing.push_back("main loop: chart lights");
    if (!form_.ChartMovement_) missing.push_back("overlay: chart movement");
    if (!chartLayer_->MarksStepSet()) missing.push_back("overlay: chart marks of the chart-image layer");
    if (!chartLayer_->SelectedObjectStepSet()) missing.push_back("overlay: selected object of the chart-image layer");
    if (!windowForBearingTool_.Attached()) missing.push_back("overlay: bearing tool's cross-bearing panel and read-outs");
    if (form_.ChartClicks == nullptr) missing.push_back("main window: chart clicks");
    if (!etaList_ || !etaList_->window.Attached()) missing.push_back("waypoint ETA list: check waypoint picks");
    if (!marinerObjects_->objectList) missing.push_back("mariner objects: object list");
    if (marinerObjects_->window.queryWindow == nullptr) missing.push_back("mariner objects: object information window");
    if (marinerObjects_->program.chartLayer == nullptr) missing.push_back("mariner objects: chart-image layer");
    if (marinerObjects_->program.replication == nullptr) missing.push_back("mariner objects: replication countdown");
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
    if (ReportWindowOf(form_) == nullptr) missing.push_back("main window: report viewer");
    if (AioInspectorOf(form_) == nullptr) missing.push_back("main window: AIO inspector");
    if (ChartLibraryOf(form_) == nullptr) missing.push_back("main window: chart library");
    if (ManualUpdateWindowOf(form_) == nullptr) missing.push_back("main window: manual update window");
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
    // The Chart page offers "Layers" when a database the start-up opened has supplementary layers.
    if (SupplementaryWindow* layers = SupplementaryWindowOf(form_)) layers->ArrangeChartTabButtons();
    RequireConnected("settings", missing);
}

sentences::MonitorThreadLinks ProgramLinks::MonitorLinks() const
{
    return {.keypadPutString = [](const std::string& text) { sentences::KeypadPutString(text); },
            .noteWarningSound = [] {
                if (alerts::AlarmManager* manager = alerts::TheAlarmManager) manager->RequestWarningRepeat();
            }};
}

}  // namespace korvan::mainwindow
