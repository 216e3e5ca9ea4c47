#pragma once
// Everything the composition root makes and connects, with the stages' work: each link and
// layer the program is built from, held here in the order it is made, so that it goes in the
// reverse order. The stages themselves are listed in CompositionRoot.h; each has a file of its
// own in this folder (Stage*.cpp). Only the composition root's own files include this one.

#include "alerts/AlertSentenceInput.h"
#include "chartloading/dialogs/TFormCCErrorReport.h"
#include "mainwindow/links/chartmanager/ForBlinkTimer.h"
#include "mainwindow/links/chartmanager/ForChartManager.h"
#include "mainwindow/links/targets/ForRendezvous.h"
#include "mainwindow/links/chartmanager/ForChartWindows.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/navtools/ForMarCalc.h"
#include "mainwindow/links/chartmanager/ForDisplaySettings.h"
#include "mainwindow/links/chartmanager/ForSupplementaryLayers.h"
#include "mainwindow/links/aio/ForNoticeOverlay.h"
#include "mainwindow/links/chartview/ForChartViews.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/links/weatherdownload/ForWeatherDownload.h"
#include "mainwindow/links/weather/ForWeather.h"
#include "mainwindow/links/weather/ForWeatherWindow.h"
#include "mainwindow/links/weatherrouting/ForRoutingWindow.h"
#include "mainwindow/links/overlay/ForChartLayer.h"
#include "mainwindow/links/overlay/ForEditingLayers.h"
#include "mainwindow/links/targets/ForRadarOverlay.h"
#include "mainwindow/chartsettings/ChartLightsOfWindow.h"
#include "mainwindow/chartsettings/LightLabels.h"
#include "mainwindow/links/overlay/ForRoutePainting.h"
#include "overlay/routes/RouteLegPainter.h"
#include "mainwindow/links/core/ForCore.h"
#include "mainwindow/links/overlay/ForCursorPanels.h"
#include "mainwindow/links/overlay/ForCurvedEbl.h"
#include "mainwindow/navtools/CrossBearingPanel.h"
#include "mainwindow/links/overlay/ForEditingFeedback.h"
#include "mainwindow/links/chartmanager/clicks/ForChartClicks.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/chartmanager/ForUserSettings.h"
#include "mainwindow/toolbars/TDefaultsWin.h"
#include "mainwindow/links/chartmanager/ForNotices.h"
#include "mainwindow/links/chartmanager/clicks/ForObjectClicks.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "mainwindow/remote/ForScreenImage.h"
#include "mainwindow/links/sentences/ForSentences.h"
#include "mainwindow/links/core/ForSettings.h"
#include "mainwindow/links/core/ForStartup.h"
#include "mainwindow/links/overlay/ForTargetPainting.h"
#include "mainwindow/links/overlay/ForNavigationTools.h"
#include "mainwindow/links/overlay/ForOverlayTools.h"
#include "overlay/navtools/BearingToolLayers.h"
#include "overlay/navtools/NavigationToolLayers.h"
#include "mainwindow/links/sentences/ForTargets.h"
#include "mainwindow/links/iec450/ForManage450.h"
#include "mainwindow/links/targets/ForAisData.h"
#include "mainwindow/links/navtools/ForAisList.h"
#include "mainwindow/links/targets/ForTargetWindow.h"
#include "mainwindow/links/tides/ForTides.h"
#include "mainwindow/links/tides/ForTideWindow.h"
#include "targets/AisMessageManager.h"
#include "mainwindow/links/navtools/ForAutopilotPanel.h"
#include "outside/croutes/ChartRouteEngine.h"
#include "outside/croutes/RouteEngine.h"
#include "mainwindow/links/routeexchange/ForRouteGeneration.h"
#include "overlay/OverlayLayerTable.h"
#include "overlay/targets/TargetLayers.h"
#include "overlay/targets/TideLayers.h"
#include "mainwindow/messages/TimeZeroOfWindow.h"
#include "reports/navprogram/TZManager.h"
#include "reports/pip/VidorraManager.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/overlay/ForRouteCheck.h"
#include "mainwindow/links/chartmanager/keys/ForKeys.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/links/objects/ForTrackWindow.h"
#include "mainwindow/links/objects/ForPositionWindow.h"
#include "mainwindow/links/objects/ForPositionListWindow.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "platform/vcl/KeyboardLayoutSwitch.h"
#include "mainwindow/links/objects/ForSarWindow.h"
#include "mainwindow/links/objects/ForObjectsWindow.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/links/overlay/ForRadarMarks.h"
#include "mainwindow/links/overlay/ForCamera.h"
#include "overlay/navtools/RadarMarkLayers.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/links/reports/ForVdrData.h"
#include "reports/vdr/VDRDataCollector.h"
#include "mainwindow/links/routeexchange/ForNavStation.h"
#include "mainwindow/links/routeexchange/ForRouteTransfer.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "routeexchange/navstation/BusNavStationDesktop.h"
#include "platform/win/PlatformIni.h"
#include "sentences/SystemUtcClock.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/ownship/OwnShipForCore.h"
#include "sentences/monitor/MonitorThreads.h"
#include "mainwindow/root/CompositionRoot.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::routeexchange {
class KinderManager;
}

namespace korvan::alerts {
class AlertManagerForCore;
class SentenceLayerCalls;
class TAlertTestWin;
}

namespace korvan::mainwindow {

class TForm1;
class MainWindowForAlertManager;
class ChartsForAlertManager;
class AlertListForMainWindow;
class AntiGroundingForMainWindow;
class MainOutputLinks;

// The navigation station link's route folder among the program's settings keys.
inline constexpr const char* kNavStationRouteFolderKey = "Options/navstation_route_folder";

class ProgramLinks {
public:
    explicit ProgramLinks(TForm1& form);
    ~ProgramLinks();  // undoes what the stages connected
    MarinerObjects* Mariners() const { return marinerObjects_.get(); }
    UserDataOfStore* UserData() const { return userData_.get(); }  // User-data copy
    PositionWindow* Positions() const { return positions_.get(); }  // Position entry window
    PositionListWindow* PositionList() const { return positionList_.get(); }  // Position list window
    QueryWindow* Query() const { return queryWindow_.get(); }                  // Object information window
    ChartLegendWindows& ChartLegends() { return chartLegends_; }  // Legend, INT-1 and viewing groups windows
    AisTargetList* AisList() const { return aisList_.get(); }  // the AIS target list window
    MainWindowForUserSettings* UserSettings() const { return userSettings_.get(); }  // The Default buttons' window
    ProgramLinks(const ProgramLinks&) = delete;
    ProgramLinks& operator=(const ProgramLinks&) = delete;

    void ConnectForMainWindow();
    void ConnectForManagers();
    void ConnectForSettings();
    // Chart manager links: right after the chart manager is made, before its databases open:
    // its supplementary layers with the program's own overlays and Supplementary.ini, the
    // display settings and the chart settings panel, the blink timer, the object inspector
    // and the update panel windows.
    void ConnectForChartManager();
    // Weather download: right after the download manager is made, before its Init.
    void ConnectForWeatherDownload();
    // What the display monitor thread is started with in the settings stage: the keypad tones
    // and the alert manager's note of a warning sound.
    sentences::MonitorThreadLinks MonitorLinks() const;
    // What each chart view the managers stage makes tells of objects it finds for the object
    // inspector: the manual update window's manager, once the window is made.
    chartview::ManualUpdatesForView& ManualUpdatesForViews() { return manualUpdates_; }
    tides::MainWindowForTides& TideManagerWindow() { return windowForTideManager_; }
    TideWindowOfWindow* TideWindow() { return tideWindow_.get(); }
    RoutingWindowOfMainWindow& RoutingWindow() { return routingWindow_; }
    void MakeTideWindow();
    // Makes the mariner object store and opens its files below the program folder, once: at the
    // start-up's "Init Db" step, or in the settings stage when the start-up side did not.
    void OpenMarinerObjects();
    // The chart import's error report window (the program's, else one of the root's own) for
    // the importer's questions; made with the managers stage.
    void ConnectChartImportDialogs();
    // Chart view weather layer: the weather overlay the main view's drawings query.
    WeatherOfWindow& WeatherLayerForViews() { return weather_; }

    // Route monitoring
    RouteMonitoring& RouteMonitoringWork() { return routeMonitoring_; }
    // Route check
    overlay::RouteCheckStarter& RouteChecks() { return routeChecks_; }

    // Once the output threads are stopped: the output's program part goes.
    void DisconnectOutput();
    // Undoes the managers stage: the alert manager's handlers and links go with it.
    void DisconnectManagers();

private:
    friend class CompositionRoot;  // its accessors reach the links it hands out
    TForm1& form_;
    std::unique_ptr<alerts::SentenceLayerCalls> sentencesForAlerts_;
    std::unique_ptr<MainWindowForAlertManager> windowForAlerts_;
    std::unique_ptr<ChartsForAlertManager> chartsForAlerts_;  // the chart danger alerts
    std::unique_ptr<alerts::AlertManagerForCore> alertManagerForCore_;
    alerts::AlertManagerForSentences alertsForSentences_;
    MainWindowForSentenceLayer windowForSentences_;
    sentences::SystemUtcClock pcClock_{win::LoadPlatformSettings().clockMode};
    sentences::OwnShipForCore ownShipForCore_;
    NoGnssMonitor noGnssMonitor_;
    // Chart import: its manager, made by the chart loading set-up at start-up.
    ChartImportOfProgram chartImport_;
    // Chart loading window: made hidden by the chart loading set-up, after the engines.
    ChartLoadingOfProgram chartLoading_{form_, chartImport_};
    ProgramStartup programStartup_{form_, chartLoading_, [this] { OpenMarinerObjects(); }};
    // Chart manager links: the keypad's alert lamp, which the alert display blinks.
    ScrollLockLamp scrollLamp_;
    chartmanager::ScrollBlinker scrollBlinker_{scrollLamp_};
    AlarmDevices alarmDevices_{scrollBlinker_};
    std::unique_ptr<AlertListForMainWindow> alertList_;  // made with the alert manager
    // Danger highlight dialog: made hidden with the alert manager (or by the settings stage when it
    // runs alone), with its Safety page button.
    void MakeDangerHighlight();
    std::unique_ptr<DangerHighlightOfWindow> dangerHighlight_;
    // The remedies of the on-screen indications, which the chart clicks carry out.
    std::unique_ptr<NoticeRemediesOfWindow> noticeRemedies_;
    // Anti-grounding alerts window: made with the alert manager, hidden.
    std::unique_ptr<AntiGroundingForMainWindow> antiGrounding_;
    // Alert test window: made with the alert manager, hidden; testing mode opens it.
    std::unique_ptr<alerts::TAlertTestWin> alertTest_;
    ChartViewsOfWindowForCore chartViewsForCore_{form_, [this] { return RadarManagerExists(); }, [this] { return InstalledChartDatabases(form_); }};
    bool RadarManagerExists() const;
    ManualUpdatesOfForm manualUpdates_{form_};
    // The Manual Update window's edited geometry, drawn by the overlay while its Metrics page shows.
    ManualUpdateGeometryOfForm manualUpdateGeometry_{form_};
    overlay::ManualUpdateGeometryLayer manualUpdateGeometryLayer_{manualUpdateGeometry_};
    // Weather overlay: the weather layer of the main view's drawings and the weather topic of
    // the chart manager, asked of the window's weather manager at each use.
    WeatherOfWindow weather_{form_};
    ProgramForTargets programForTargets_;
    // The autopilot panel and the autopilot input's answers, made with the managers.
    std::unique_ptr<ApPanelOfWindow> apPanelLink_;
    std::unique_ptr<autopilot::TAPForm> apPanel_;
    std::unique_ptr<AutopilotControlsOfWindow> autopilotControls_;
    std::unique_ptr<MainOutputLinks> outputLinks_;
    MainWindowForOverlay windowForOverlay_;
    // The overlay layers' painters, set per layer by the subsystems that draw them.
    overlay::OverlayLayerTable overlayLayers_;
    // Targets, tides and chart movement
    MainWindowForTargetPainting windowForTargetPainting_;
    overlay::AisActivationRingLayer aisActivationRing_;
    overlay::TargetsLayer targetsLayer_;
    MainWindowForTideManager windowForTideManager_{form_};
    std::unique_ptr<TideWindowOfWindow> tideWindow_;  // made by the settings stage
    std::unique_ptr<chartloading::TFormCCErrorReport> errorReport_;  // only when the program made none
    TidesOfWindow tidesOfWindow_{form_};
    overlay::SelectedTideStationLayer selectedTideStation_;
    overlay::TidalStreamsAndStationsLayer tidalStreams_;
    overlay::TideTextsLayer tideTexts_;
    MainWindowForChartMovement windowForChartMovement_;
    // Navigation tools
    MainWindowForNavigationTools windowForNavigationTools_;
    overlay::BearingLinesLayer bearingLines_{windowForNavigationTools_};
    overlay::RangeRingsLayer rangeRings_{windowForNavigationTools_};
    MainWindowForBearingTool windowForBearingTool_{form_, windowForOverlay_};
    overlay::BearingToolLayers bearingTool_{windowForBearingTool_};
    MainWindowForCurvedEbl windowForCurvedEbl_{form_, windowForOverlay_};
    overlay::CurvedEblLayer curvedEbl_{windowForCurvedEbl_};
    PlacedSymbolLayer placedSymbol_{form_};  // the symbol tool's symbol at the cursor
    // The chart position link's blinking mark, as the main loop sets it.
    std::unique_ptr<overlay::ChartPositionLinkMarkLayer> linkMark_;
    // The marker of the chart object inspector's position.
    MainWindowForInspectedObject windowForInspectedObject_{form_};
    overlay::InspectedObjectLayer inspectedObject_{windowForInspectedObject_};
    // Lines of position and NAVTEX markers on the chart; the anchor guard and these marks over the
    // chart-image layer.
    ChartMarks chartMarks_;
    SelectedLopLayer selectedLop_{chartMarks_};
    LinesOfPositionLayer linesOfPosition_{chartMarks_};
    std::unique_ptr<ChartImageWithMarks> chartImageWithMarks_;
    // Screen image and overview panel: the chart picture goes to the remote view server's
    // clients; the overview's overlay is the overview painting of the overlay.
    RemoteViewServerClients remoteViewClients_{form_};
    OverviewOverlayOfWindow overviewOverlay_{form_};
    // Station data transfer
    NoUserDataExchange noUserDataExchange_;
    // The video window link, told of its owner by the main window stage.
    reports::pip::VidorraManager videoLink_;
    // The navigation program link ([Options] timezero_enabled, timezero_url) with the window's
    // side: its front on the window system, the view switch's link and the click filter.
    TimeZeroDesktopOfWindow timeZeroDesktop_{form_};
    reports::navprogram::TZManager timeZero_{timeZeroDesktop_};
    TimeZeroLinkOfManager timeZeroLink_{timeZero_};
    std::unique_ptr<TimeZeroClickFilter> timeZeroClicks_;
    // Chart manager links
    ChartViewsOfWindow chartViewsForScales_;
    WindowForScales windowForScales_;
    WindowForDisplaySettings windowForDisplay_;
    // The Default buttons' window and what it needs of the main window (made by the settings
    // stage; goes before the display and highlight links it uses).
    std::unique_ptr<MainWindowForUserSettings> userSettings_;
    WindowForBlinkTimer windowForBlinkTimer_;
    WindowForChartWindows windowForChartWindows_;
    // The chart legend's check of the charts: the chart import manager and the chart state.
    ChartStateOfWindow chartStateForLegend_{form_};
    PresLibOfChartManager presLibForLegend_{form_};
    // The chart legend, INT-1 dictionary, viewing groups and zones of confidence windows, made
    // hidden at start-up.
    ChartLegendWindows chartLegends_;
    // The charts-in-use message to the screen sender: the legend's cells after each redraw and
    // at the edges of each operator-activity period; the sender is looked up here and then once
    // a minute.
    ProgramForVdrDataOfWindow programForVdrData_{form_, chartLegends_};
    reports::VDRDataCollector vdrData_{programForVdrData_};
    OverlaysOfWindow overlaysForSupplementary_;
    // The notice overlay's view of the chart.
    ChartOfWindow chartForAio_{form_};
    // Weather download: the weather window's request file and the forecast the overlay shows.
    WeatherWindowForDownloadOfWindow weatherWindowForDownload_;
    WeatherOverlayForDownloadOfWindow weatherOverlayForDownload_{form_};
    // The weather window's main window and its overlay layer.
    WeatherWindowOfMainWindow weatherWindow_{form_};
    overlay::WeatherValuesLayer weatherValues_{weatherWindow_};
    RoutingWindowOfMainWindow routingWindow_{form_, userData_};
    // Route generation: our engine with its data in the program folder's "CRoutes", or none
    // (Platform.ini [Outside] croutes=off).
    croutes::NoRouteEngineInstall noRouteEngine_;
    croutes::ChartRouteEngineInstall chartRouteEngine_;
    // Chart-image layer
    std::unique_ptr<MainWindowForChartLayer> windowForChartLayer_;
    std::unique_ptr<overlay::ChartLayerPainter> chartLayer_;
    std::unique_ptr<ChartLightsOfWindow> chartLights_;  // the light table, its chart-image step and overlay layer
    std::unique_ptr<LightLabelsLayer> lightLabels_;     // the labels of the lights under the pointer
    // Radar overlay: its echoes laid over the chart image before the chart-image layer.
    std::unique_ptr<ChartImageWithRadar> chartImageWithRadar_;
    // AIS target list
    std::unique_ptr<AisTargetList> aisList_;
    // Cursor panels
    std::unique_ptr<MainWindowForCursorPanels> windowForCursorPanels_;
    std::unique_ptr<overlay::CursorPanels> cursorPanels_;
    std::unique_ptr<RendezvousOfWindow> rendezvous_;
    // Chart clicks: the store side, the dispatcher, then the window side that hands it the mouse
    // (goes first).
    std::unique_ptr<StoreForChartClicks> storeForChartClicks_;
    std::unique_ptr<chartmanager::clicks::ChartClicks> chartClicks_;
    std::unique_ptr<WindowForChartClicks> windowForChartClicks_;
    // Route monitoring
    RouteMonitoring routeMonitoring_;
    // Route check
    MainWindowForRouteCheck windowForRouteCheck_{form_};
    overlay::RouteCheckStarter routeChecks_{windowForRouteCheck_};
    // Route painting: the routes' legs on the chart image.
    MainWindowForRoutePainting windowForRoutePainting_{form_};
    overlay::RouteLegPainter routeLegs_{windowForRoutePainting_};
    // Keyboard, wheel and keypad commands, with the key preview that hands them the window's keys.
    WindowForKeys windowForKeys_{form_, windowForSentences_, chartLegends_};
    chartmanager::keys::MainKeyCommands keys_{windowForKeys_};
    std::unique_ptr<KeyPreview> keyPreview_;
    // Mariner objects: the store, drawn into the chart image before the routes, and its writes.
    std::unique_ptr<MarinerObjects> marinerObjects_;
    // The store as the start-up's "Init Db" step made and opened it, before the settings are
    // read; the settings stage hands it to marinerObjects_ with its windows and links.
    std::unique_ptr<MarinerObjects> openedMariners_;
    std::unique_ptr<UserDataOfStore> userData_;  // User-data copy
    std::unique_ptr<PastTracksWindow> pastTracks_;  // Past tracks window
    std::unique_ptr<PositionWindow> positions_;     // Position entry window
    std::unique_ptr<PositionListWindow> positionList_;  // Position list window
    // The keyboard layout the text-entry windows activate: the process's own on this platform.
    vcl::ProcessKeyboardLayout keyboardLayout_;
    std::unique_ptr<QueryWindow> queryWindow_;          // Object information window
    std::unique_ptr<RouteGenerationWindow> routeGeneration_;  // Route generation window and its preview
    std::unique_ptr<SarWindow> sarWindow_;              // Search-and-rescue window and its layer
    std::unique_ptr<MarinerObjectsWindow> objectsWindow_;  // Mariner objects window
    std::unique_ptr<TextWindow> textWindow_;               // Text window
    // The radar bearing line and the radar cursor mark.
    MainWindowForRadarMarks windowForRadarMarks_{windowForOverlay_};
    overlay::RadarBearingLineLayer radarBearingLine_{windowForRadarMarks_};
    overlay::RadarCursorLayer radarCursor_{windowForRadarMarks_};
    MainWindowForCamera windowForCamera_{form_, windowForOverlay_};
    overlay::CameraLayer cameraLayer_{windowForCamera_};
    // Targets: the target window's main window and the AIS text message store.
    WindowForTargetWindow windowForTargetWindow_{form_};
    WindowForAisData windowForAisData_{form_};
    std::unique_ptr<targets::AISMessageManager> aisMessages_;
    // Route editor
    ProgramForRouteEditorOfWindow programForRouteEditor_{form_};
    MainWindowForRouteEditorOfWindow windowForRouteEditor_{form_};
    std::unique_ptr<StoreWritesForRouteEditorOfWindow> storeWritesForRouteEditor_;  // once the store is open
    // The value entry next to a click, and the drawing tools' feedback on the overlay: the index
    // line preview, the cross-bearing point and the shape being drawn.
    std::unique_ptr<CrossBearingPanel> crossPanel_;
    std::unique_ptr<DrawingFeedbackOfWindow> drawingFeedback_;
    std::unique_ptr<overlay::IndexLinePreviewLayer> indexLinePreview_;
    std::unique_ptr<overlay::CrossBearingPointLayer> crossBearingPoint_;
    std::unique_ptr<overlay::ObjectShapeLayer> objectShape_;
    std::unique_ptr<overlay::RubberBandLayer> rubberBand_;
    std::unique_ptr<overlay::MovedWaypointLayer> movedWaypoint_;
    RouteWarningPanelLayer routeWarningPanel_{form_};
    // The maritime calculations window: made hidden by the main window stage.
    std::unique_ptr<MarCalcOfWindow> marCalc_;
    // Route planning link: made with the main window, on the program's windows of the bus.
    routeexchange::BusNavStationDesktop navStationDesktop_;
    std::unique_ptr<NavStationOfWindow> navStationOfWindow_;
    std::unique_ptr<routeexchange::KinderManager> kinderManager_;
    // Route transfer between chart stations: the window's needs of the main window; no route
    // controller is built.
    std::unique_ptr<RouteTransferOfWindow> routeTransferOfWindow_;
    // The IEC 61162-450 window opens at the main window's lower left corner.
    MainWindowForManage450OfForm windowForManage450_{form_};
    // The sentence decoder's point sets and the route position markers on the overlay.
    MainWindowForSensorPoints windowForSensorPoints_{form_};
    overlay::SensorPointGridLayer sensorPointGrid_{windowForSensorPoints_};
    overlay::SensorPointGroupsLayer sensorPointGroups_{windowForSensorPoints_};
    MainWindowForRoutePositionMarkers windowForRouteMarkers_{form_};
    overlay::RoutePositionMarkersLayer routePositionMarkers_{windowForRouteMarkers_};
    // The line being edited, and the object list's route selection highlighted on the overlay.
    MainWindowForEditedLine windowForEditedLine_{form_};
    overlay::EditedLineLayer editedLine_{windowForEditedLine_};
    MainWindowForObjectSelection windowForObjectSelection_{form_, routeMonitoring_.Library()};
    overlay::ObjectSelectionLayer objectSelection_{windowForObjectSelection_};
    // What the pointer hovers over: the monitored route's waypoint and a leg label.
    MainWindowForHoverLabels windowForHoverLabels_{form_, routeLegs_, windowForTargetPainting_};
    overlay::HoveredWaypointLayer hoveredWaypoint_{windowForHoverLabels_};
    overlay::HoveredCourseLabelLayer hoveredCourseLabel_{windowForHoverLabels_};
    // Waypoint ETA list: made hidden by the main window stage, before the settings load reads its
    // modes; its check waypoint picks go through the chart clicks' window (goes before it).
    std::unique_ptr<WaypointEtaList> etaList_;
};

}  // namespace korvan::mainwindow
