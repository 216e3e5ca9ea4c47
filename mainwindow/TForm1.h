#pragma once
// The main window "Brisline KORVAN", registered on the window-message bus as class "TForm1".
//
// This is the seed of the main window: what the program entry, the start-up and the sentence
// input and output need of it. Its show handler switches on the one-second timer (the third of
// iTimers1), whose first tick runs InitApplication, makes the alert manager and then runs the
// settings stage, which starts the output threads, opens the serial ports and switches on the
// 100 ms timer of the main loop. The tool bars, panels, chart area, the other managers and
// window messages come with the main window's own build-out.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "core/colours/SchemeCursors.h"
#include "core/CoreNeeds.h"
#include "chartmanager/ScaleSteps.h"
// Chart manager links
#include "chartmanager/BlinkTimer.h"
#include "chartmanager/ChartLights.h"
#include "chartmanager/DisplaySettingsApply.h"
#include "mainwindow/toolbars/MonitorVideo.h"  // Monitor video input switching
#include "core/colours/RecolorImage.h"
#include "platform/vcl/ImageList.h"
#include "mainwindow/form/QueuedCall.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/camera/CameraOfWindow.h"
#include "mainwindow/loop/ChartStatus.h"
#include "mainwindow/edit/EditBarChoices.h"  // Route, symbol and line tool bars
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/startup/LoadedSettingsRepair.h"
#include "mainwindow/ownship/DeadReckoningEntry.h"  // Dead-reckoning inputs
#include "overlay/movement/PositionSources.h"
#include "overlay/movement/ChartMovement.h"
#include "overlay/navtools/BearingRangeMarkers.h"
#include "overlay/navtools/CEBLManager.h"  // Curved EBL panel
#include "platform/win/Bus.h"

// The window's controls by area.
#include "mainwindow/chartarea/ChartAreaControls.h"
#include "mainwindow/edit/EditBarControls.h"
#include "mainwindow/sidepanel/SidePageControls.h"
#include "mainwindow/sidepanel/SidePanelControls.h"
#include "mainwindow/toolbars/ToolBarControls.h"

namespace korvan::core {
struct SettingsRegistry;
}
namespace korvan::win {
class BusWindow;
class SoundPlayer;
}
namespace korvan::sentences {
struct RemoteViewRequest;
}
namespace korvan::net {
class FtpServer;
struct FtpSession;
class WSocketClient;
class WSocketServer;
class WSocketTcp;
class WSocketUdp;
}
namespace korvan::alerts {
class AlarmManager;
class VolumeManager;
class TAlarmList;
class TAlarmDlg;
}
namespace korvan::vcl {
class MultiTimer;
}
namespace korvan::iocomp {
class IAngularGauge;
class IOdometer;
}
namespace korvan::chartmanager::keys {
class MainKeyCommands;
}
namespace korvan::objects {  // Route editor
class TWpDlg;
class ProgramForRouteEditor;
class MainWindowForRouteEditor;
}
namespace korvan::objects {  // Past tracks window
class TTrackDlg;
}
namespace korvan::chartmanager {
class MapManager;
// Chart manager links
class TCM93Inspector;
class TCm93Update;
class MainWindowForInspector;
class MainWindowForChartUpdate;
}
class QAreaSeries;
class QChartView;
class QCheckBox;
class QDateEdit;
class QPlainTextEdit;
class QRadioButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QFrame;
class QPainter;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class QToolButton;
namespace korvan::vcl {
class Panel;
class UpDown;
enum class UpDownDirection;
}
namespace korvan::chartview {
class MapView;
}
namespace korvan::overlay {
class OverlayPainter;
class RouteCheckStarter;
}
namespace korvan::mainwindow::form {
struct NumericUnit;
class PaintBox;
class RadioGroup;
class ToolBarStrip;
}

namespace korvan::routemonitor {
struct RoutePanelTexts;
}
namespace korvan::mainwindow::trackcontrol {  // Track-control requests
struct TrackRequestConditions;
}

// Chart clicks
namespace korvan::chartmanager::clicks {
class ChartClicks;
enum class MouseButton : int32_t;
}

namespace korvan::mainwindow {

class CompositionRoot;
class ProgramLinks;
// Mariner objects
struct MarinerObjects;
// Chart manager links
class ChartSettingsPage;
class WindowForDisplaySettings;
class StationFtpClient;
class UserDataForStationTransfer;
class TimeZeroLinkForWindow;
class RouteCheckPanel;  // ETA, STG and TTG check panel
struct NetworkInputSocket;
struct MainLoopParts;
class RemoteViewClientsForScreenImage;  // Screen image and overview panel
class OverviewOverlayPainter;
class RouteMonitoring;
class RadarLinkOfWindow;     // Radar overlay
class RadarOverlayOfWindow;
class RadarDlgOfWindow;

}  // namespace korvan::mainwindow
namespace korvan::weather {
class WeatherManager2;
class MapViewForWeather;
}  // namespace korvan::weather
namespace korvan::weatherdownload {
class WeatherDLManager;
}
namespace korvan::targets {
class RadarManager3;
class TRadarDlg;
}  // namespace korvan::targets
namespace korvan::tides {
class TTManager;
}
namespace korvan::tideserver {
class TideServerInstall;
}
namespace korvan::mainwindow {

// The window's controls are grouped by area in the *Controls bases (chartarea/, edit/,
// sidepanel/, toolbars/); a part of the program that needs only an area's controls can hold
// that base. The window's own state and handlers are declared here, by area.
class TForm1 : public QWidget,
               public core::MainWindowForCore,
               public ToolBarControls,
               public EditBarControls,
               public ChartAreaControls,
               public SidePanelControls,
               public SidePageControls {
    Q_OBJECT
    friend class CompositionRoot;
    friend class ProgramLinks;  // what the composition root makes and connects
    friend class WindowForTargetWindow;  // the AIS input channel of the own voyage data

public:
    static constexpr int kClientWidth = 1336;
    static constexpr int kClientHeight = 1026;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Mariner objects: the object store with its painters and writes; null before the settings stage.
    MarinerObjects* MarinerObjectStore() const;

    // Enables the third timer of iTimers1 (1000 ms) and nothing else.
    void FormShow(QObject* sender);
    // The 100 ms pass of the main loop (request flags, indications, every input read, the own
    // ship about once a second, countdowns); once start-up is complete it also publishes the
    // tick's values and wakes the periodic output thread.
    void iTimers1Timer1(QObject* sender);
    // The ten-second timer; so far its bridge watch step: once start-up is complete it asks the
    // output cycle for the bridge watch sentences.
    void iTimers1Timer4(QObject* sender);
    // The exit path's part for the sentence layer: a last output round, the display monitor
    // silenced, the threads stopped and joined, the servers and the serial ports closed.
    // Runs once; the destructor runs it when the exit path did not.
    void ReleaseSentenceOutput();

    // Before the settings block is saved: the conning display flags.
    void CopyLiveValues(core::SettingsBlock_typ& block) override;

    // What the core's helpers and the other windows read and set of the main window
    // (TForm1CoreSide.cpp). The window has no alert counters and no radar selection flag: their
    // answers are those of a window without them.
    ce::GeoPoint ChartCursorPosition() const override;
    bool WaypointPanelShown() const override;
    float DistanceToCurrentWaypointNm() const override;
    bool EtaCalculatorShown() const override;
    int32_t DisplayCategory() const override;
    bool AlertListButtonPressed() const override;
    std::string AlarmCounterText() const override;
    void SetAlertCounters(int32_t alarms, int32_t warnings, int32_t cautions) override;
    // The alert counters take their faces and texts of the colour scheme.
    void ShowAlertCounterColours();
    void PaintAlertIndicator() override;
    bool HideBoxChecked() const override;
    void ShowMainPanel() override;
    bool StandbyBoxChecked() const override;
    void UpdateChartSettingsControls() override;
    void SetChartChanged() override;
    void MainViewDrawn() override;
    void RequestApplyDisplaySettings() override;
    void RequestDangerListRefresh() override;
    void SetChartRefreshCountdown(int32_t seconds) override;
    bool RadarSelectionFlag() const override;
    std::string DetachedSupplementaryLayer() const override;
    std::vector<std::pair<std::string, bool>> ChartSetRows() const override;
    void SetChartSetRows(const std::vector<std::pair<std::string, bool>>& rows, int32_t heightPx, bool visible) override;
    void SetOwnAddressText(const std::string& address) override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    int32_t MainWindowHeightPx() const override { return height(); }
    bool Position1Available() const override;
    void MainFormKeyDown(int& key, int modifiers) override;
    void ReleaseNmeaDataButton() override;

    // Keyboard, wheel and keypad commands: every key and wheel turn of the window reaches them
    // first (connected with the window by the composition root).
    void ConnectKeys(chartmanager::keys::MainKeyCommands* keys) { keys_ = keys; }
    bool KeysConnected() const { return keys_ != nullptr; }
    chartmanager::keys::MainKeyCommands* Keys() const { return keys_; }

    // ---- Start-up, managers, window messages and shutdown ----
    // The one-second timer brings the system up over its first ticks (nothing before every
    // window exists): the manager stage (InitApplication, CreateManagers), a wait without time
    // limit for the main chart view, the settings stage ("Load initials" .. "All Created"),
    // then the maximise stage on each tick the window is found not maximised; after the
    // settings stage it runs the once-a-second work.
    void iTimers1Timer3(QObject* sender);
    // Builds, in this order: the view lock, the alert manager, the chart manager, the three
    // chart views (update-locked), the tide manager's start, the chart databases, the views'
    // start, the radar overlay manager, the colours, the weather managers. A view that cannot
    // start ends the program with its numbered stop box.
    void CreateManagers();
    // The settings stage: the settings applied while SettingsStatus is 99, then what depends on
    // them (output threads, serial ports, keyboard drivers, timers, companion programs).
    void LoadInitialSettings();
    // Every stored setting checked, repaired where out of range (logged) and shown.
    void ApplySettingsToWindow();
    // The tool bars from the settings: the ARPA and NAVTEX buttons of sensors and options that
    // are absent hidden, the bars laid out for the screen, the saved colour mode, orientation
    // and button states shown.
    void ApplyToolBarSettings();
    void ResumeOwnTrack();  // the settings stage: the last run's own-ship track goes on, or its leftovers go
    // The video window and the keypad relay, when enabled, present beside the program and not
    // running; a missing program is logged, not fatal.
    void StartCompanionPrograms();
    // The exit action: with a sender the operator confirms; settings saved, monitor and keypad
    // silenced, servers closed; then the program ends (service mode) or the computer is
    // switched off. Runs once.
    void ExitExecute(QObject* sender);
    void FormClose();
    void FormCloseQuery(bool& canClose);
    // The five timers of iTimers1 off.
    // At exit: a monitored route is followed no more while the output threads send a last round.
    void LastOutputRoundWithoutRoute();
    void StopAllTimers();
    // The message map of the window on the window-message bus: one handler per number; a
    // message of another number, or one whose parameters do not fit its number, is refused
    // with a log line and answers 0.
    win::LRESULT Dispatch(const win::WindowMessage& message);
    // The window's handle on the bus (0 while it has none); set once, as the window is made.
    win::HWND WindowHandle() const;
    // WM_TIDE_MAPDATA_READY: the tide manager's predictions placed on the main view.
    void OnTideMapDataReady();
    // The 100 ms pass asks the tide manager for the stations of the main view while its chart
    // data is on.
    void UpdateTideMapData();
    // The managers made by CreateManagers, in the destructor's order.
    void DestroyManagers();
    // Stages of iTimers1Timer3 (false: the program is ending); after start-up it runs OnceASecond.
    bool SettingsStage();
    void MaximiseStage();
    // The settings stage's routes: the primary and the secondary route selected at the last
    // exit ([SettingsBlock] route1_id, route2_id), read from the object store and monitored.
    void RestoreSavedRoutes();
    // The installed chart databases: the selected ones opened, all listed (cklDataSet).
    void OpenChartDatabases();

    std::string LanguageFileName = "english.lng";  // the current language file
    bool ExitInProgress = false;
    // Service mode
    // The marker files decide service and testing mode (shown on ServiceModePanel) and the
    // replication marker the route replication; outside service mode the start/watchdog
    // program is started when wanted ([Setup] monitor_alarm) and not running. Returns
    // ServiceMode.
    bool CheckServiceMode();
    // WM_DEVICECHANGE: a volume's arrival or removal checks the service mode again; an arrival
    // turns the chart and overlay load folders to the new volume. Always answers 1.
    win::LRESULT OnDeviceChange(const win::WindowMessage& message);
    // The handlers of the message map: the route planning link's blocks, the video window's
    // reports, the keypad relay's requests and the screen recorder's link state.
    void OnCopyData(const win::WindowMessage& message);
    void OnPipHeartbeat(const win::WindowMessage& message);
    void OnPipWindowTopLeft(const win::WindowMessage& message);
    void OnPipWindowBottomRight(const win::WindowMessage& message);
    void OnPipFullscreenState(const win::WindowMessage& message);
    void OnPipVisibleState(const win::WindowMessage& message);
    void OnPipSourceState(const win::WindowMessage& message);
    void OnPipStatusChanged(const win::WindowMessage& message);
    void OnKeypadCommand(const win::WindowMessage& message);
    void OnVdrScreenshotLinkOk(const win::WindowMessage& message);
    void OnVdrScreenshotLinkLost(const win::WindowMessage& message);
    bool ServiceMode = false;
    bool TestingMode = false;
    bool ReplicationActive = false;  // routes are replicated to the second station
    bool WatchdogStarted = false;    // this program started the watchdog program
    // End of service mode
    bool StartupCompleteShown = false;   // the settings stage has run to its end
    int ViewReleaseCountdown = 0;        // ticks before the main and overview views draw
    int CourseChangeWarnTime = 60;       // seconds before a course change: first alert
    int CourseChangeAlarmTime = 30;      // second alert
    std::mutex ViewLock;                 // guards the chart views against their workers
    std::unique_ptr<chartmanager::MapManager> ChartManager;
    std::unique_ptr<chartview::MapView> MainView;      // kind 27, in MapBox
    std::unique_ptr<chartview::MapView> OverviewView;  // kind 28, in MiniBox
    std::unique_ptr<chartview::MapView> ThirdView;     // kind 29, in ServBox
    // Chart manager links
    // The main chart's scale steps and band buttons, through what the composition root's
    // managers stage connects (ConnectScales).
    chartmanager::ScaleState Scales;
    void ConnectScales(chartmanager::ChartViewsForScales* views, chartmanager::MainWindowForScales* window);
    bool ScalesConnected() const { return scaleViews_ != nullptr && scaleWindow_ != nullptr; }
    // The display settings applied to the main and overview views, and the chart settings
    // panel pnCSMain on the "Chart" tab, through what the managers stage connects.
    void ConnectDisplaySettings(WindowForDisplaySettings* window);
    bool DisplaySettingsConnected() const { return displayWindow_ != nullptr; }
    void ApplyDisplaySettings();
    void UpdateMiniMapSettings();
    // With [Options] always_show_safe_hazards: "Auto danger display" ticked and locked.
    void ForceSafeHazardDisplay();
    // The panel's texts from the language file's section "ChartSettings".
    void LoadChartSettingsTexts(const std::filesystem::path& languageFile);
    void ShowChartSettingsPage(int32_t page);
    void CreateChartSettingsPanel();
    chartmanager::DisplaySettingsState DisplaySettings;
    ChartSettingsPage* pnCSMain = nullptr;
    // Single shot, the settings-apply countdown of the display and chart settings handlers:
    // when it runs out the display settings are applied, the symbols sized for a changed size
    // factor and the settings saved soon after (ApplyChartSettingsNow).
    QTimer* SettingsApplyCountdown = nullptr;
    void ApplyChartSettingsNow();
    void StartSettingsApplyCountdown(int seconds);
    QTimer* DisplaySettingsFlagTimer = nullptr;  // single shot at 0: RequestApplyDisplaySettings
    std::string CategoryHint = chartmanager::kCategoryHintDefault;  // [ToolBar] h4
    // The 200 ms blink timer: light rhythms, the alert blink cycle, harbour-mode colours and
    // the distance run.
    void iThreadTimers1Timer2(QObject* sender);
    void ConnectBlinkTimer(chartmanager::MainWindowForBlinkTimer* window);
    bool BlinkTimerConnected() const { return blinkWindow_ != nullptr; }
    chartmanager::BlinkTimerState Blink;
    chartmanager::RhythmCounters LightRhythmCounters;
    int32_t AlertListBlinkPhase = 0;
    // The alert list window (made with the alert manager): its icons serve the alert indicator.
    alerts::TAlarmList* AlarmList = nullptr;
    // Alert list button and anti-grounding window: "Show" (btnAlert) opens and closes the alert
    // list; the anti-grounding alerts window is made with the alert manager.
    void CreateAlertButton();
    void btnAlertClick(QObject* sender);
    alerts::TAlarmDlg* AlarmDlg = nullptr;
    // The chart object inspector and the chart engine update panel, made with the managers.
    void CreateChartWindows(chartmanager::MainWindowForInspector& forInspector,
                            chartmanager::MainWindowForChartUpdate& forUpdate);
    std::unique_ptr<chartmanager::TCM93Inspector> CM93Inspector;
    std::unique_ptr<chartmanager::TCm93Update> Cm93Update;
    // Route editor: the waypoint table of the active route, made with the managers, hidden.
    void CreateRouteEditor(objects::ProgramForRouteEditor& program, objects::MainWindowForRouteEditor& window);
    std::unique_ptr<objects::TWpDlg> WpDlg;
    // Past tracks window: made with the object store (the composition root owns it), opened by
    // the Track buttons (TrackExecute).
    objects::TTrackDlg* TrackDlg = nullptr;
    ce::GeoPoint PickPosition{};     // of the last pick report
    ce::GeoPoint ChartQueryPosition{};  // of the last chart click that picked overlay notices, or "Query Chart"
    // Seconds until the one-second tick redraws the main view with the display settings applied
    // again (the overlay's option boxes set 2); 0: nothing pending.
    int32_t DisplayRefreshCountdown = 0;
    bool AlertObjectShown = false;   // the alert list filled the inspector
    void SetScaleStep(bool keepBand);
    void ApplyMiniMapScale();
    void UpdateScaleButtons();
    // Both buttons of scale band `level` (0 Global .. 7 Plan), the first tool bar's first.
    std::array<QToolButton*, 2> ScaleBandButtons(int32_t level) const;
    // Band `level` (1 World .. 7 Plan) shows its picture with ENC cells (blue bars) or without
    // (bars in the text colour: a world chart or no chart serves it) on both bars; the ENC
    // picture until the first scale level query.
    void ShowBandPicture(int32_t level, bool enc);
    std::array<bool, 8> BandPictureEnc{true, true, true, true, true, true, true, true};
    // The band buttons of both bars, Global (0) .. Plan (7): each selects its band.
    void GlobalExecute(QObject* sender);
    void WorldExecute(QObject* sender);
    void OverviewExecute(QObject* sender);
    void CrossingExecute(QObject* sender);
    void CoastalExecute(QObject* sender);
    void ApproachExecute(QObject* sender);
    void HarbourExecute(QObject* sender);
    void PlanExecute(QObject* sender);
    void SelectScaleBand(int32_t level);
    void ZoomInBtnClick(QObject* sender);   // the zoom buttons' left-button press
    void ZoomOutBtnClick(QObject* sender);
    // Both scale panels show the main view's displayed scale, "1:30000" or "1:20M".
    void ShowDisplayedScale();
    // Scale panel: the displayed scale and the compilation-scale state of the chart at own ship
    // (AutoBtn down) or the view centre; resting the mouse on a panel (hover) offers the
    // compilation scale, which a click then sets.
    void UpdateZoomPanel(bool hover);
    void ZoomPanelMouseMove(QObject* sender);
    void ZoomPanelClick(QObject* sender);
    void BindScalePanelEvents();
    bool ZoomPanelHot = false;
    bool OverscaleShown = false;
    // The tide prediction servers of this machine and the tide manager on them (made second,
    // so that it and its worker go first).
    std::unique_ptr<tideserver::TideServerInstall> TideServers;
    std::unique_ptr<tides::TTManager> TideManager;
    // Radar overlay: the radar the program talks to, the overlay's links to this window and
    // the overlay manager (made last, so that it goes first).
    std::unique_ptr<RadarLinkOfWindow> RadarLink_;
    std::unique_ptr<RadarOverlayOfWindow> RadarOverlay_;
    std::unique_ptr<targets::RadarManager3> RadarManager;
    // The correction window, made with the manager and loaded with the stored corrections.
    std::unique_ptr<RadarDlgOfWindow> RadarDlgLinks_;
    targets::TRadarDlg* RadarDlg = nullptr;
    // Radar overlay: the overlay button (RadarBtn and its twin) starts and stops the echoes.
    void RadarExecute(QObject* sender);
    // Weather overlay: the weather manager on the main chart view and its chart manager, made at
    // "Loading Weather".
    std::unique_ptr<weather::MapViewForWeather> WeatherView_;
    std::unique_ptr<weather::WeatherManager2> WeatherManager;
    std::unique_ptr<weatherdownload::WeatherDLManager> WeatherDownload;
    // The weather window's rectangles on the chart, each drawn while its flag is set: the
    // coverage of a forecast model and the area of the selected forecast.
    ce::GeoRect WeatherModelCoverage{};
    bool ShowWeatherModelCoverage = false;
    ce::GeoRect WeatherRequestArea{};
    bool ShowWeatherRequestArea = false;
    bool WeatherAreaSelecting = false;  // the chart's area selection gives the weather download area
    std::vector<std::pair<std::string, bool>> ChartSetList;  // (display name, checked)
    bool ChartSetListShown = false;
    int32_t ChartSetListHeightPx = 0;
    bool WorldCheckForced = false;       // "Check non-ENC bases" checked and disabled
    bool TideButtonEnabled = false;      // btnTide: tide server present and tides on
    std::vector<std::string> Languages;  // the language list (cmbLanguage)
    std::vector<std::string> CompanionProgramsStarted;  // file names, in start order
    bool TimeZeroEnabled = false;        // [Options] timezero_enabled: the TimeZero link is on
    int32_t AlarmVolumeStep = 0;         // tbAlarmVolume position 0..4
    RateOfTurnScales RateOfTurn;         // the autopilot slider's and docking gauge's scales

    // The position sensor in use: the preferred one while it reports, else the other one; -1
    // with neither and in dead-reckoning mode.
    int PositionSensorInUse() const;

    // The centre point the start-up places the mouse pointer by: half the width and half the
    // height, each rounded up.
    QPoint CentrePoint() const;
    // Moves the mouse pointer 25 pixels left of and 60 below the centre point, over the place
    // where the program's confirmation and message boxes are answered.
    void PointAtMessageBoxes() const;

    vcl::MultiTimer* iTimers1 = nullptr;

    // ---- Window: controls and layout ----
    // Lays the tool bars out for the screen (core::ScreenWidth x core::ScreenHeight): hides
    // optional buttons on narrow or low screens, hides the tool bar on screens of 600 pixels
    // or less and sizes the buttons of the bar in use.
    void AdaptToScreenSize();
    // The "Hide" boxes: ckHide hides the horizontal tool bar, ckHide2 the vertical one,
    // ckHideX the side panel (kept while the alarm relay is on or a route is monitored).
    void ckHideClick(QObject* sender);
    void ckHideXClick(QObject* sender);
    // The application's show-hint handler for the window's controls: the coastal hint size in
    // coastal mode, and the hint kept on the screen and off the chart beside the side panel.
    // Returns true when it showed the hint.
    bool ShowHint(QWidget* control, QPoint globalPos);

    // The tool pages: ToolDlg is shown exactly while ToolBtn (and its twins ToolBtn2, ToolBtnX)
    // is down.
    void ToolsExecute(QObject* sender);
    // Pointer moves that pop bars out: the route bar at the vertical tool bar's left edge, the
    // tool pages at the side panel's right edge.
    void ToolBar2MouseMove(QObject* sender, QPoint at);
    void MainPanelMouseMove(QObject* sender, QPoint at);
    int RouteBarIdleCountdown = 0;  // the 100 ms passes until the route bar hides again
    // Paint handlers of the chart and overview paint boxes: the shown scene of their view.
    void MapBoxPaint(QPainter& canvas);
    void MiniBoxPaint(QPainter& canvas);
    // Where a floating panel dragged over the chart would land (MapBox coordinates), drawn as
    // a dashed outline over the chart; none while no drag is in progress.
    void ShowPanelDragOutline(std::optional<QRect> outline);
    std::optional<QRect> PanelDragOutline;
    // The vertical tool bar is the one in use (core::IniGlobals.SecondToolBarActive).
    bool VerticalToolBarMode() const;
    int ScreenW() const;  // core::ScreenWidth, or the window's width before it is known
    int ScreenH() const;

    // Route, symbol and line tool bars (TForm1RouteBar.cpp, TForm1SymbolLineBars.cpp): their
    // buttons, the route tools on ActiveRoute and the symbol and line choices of the chart clicks.
    void CreateEditBarButtons();
    void BindEditBarEvents();
    void RouteExecute(QObject* sender);   // RouteBtn, RouteBtn2: opens and closes RouteBar
    void Rt1Execute(QObject* sender);
    void Rt2Execute(QObject* sender);
    void RtSwapExecute(QObject* sender);
    void RtDelExecute(QObject* sender);
    void btnRtBackExecute(QObject* sender);
    void RtCalcExecute(QObject* sender);
    void RtEditExecute(QObject* sender);
    void RtDrawExecute(QObject* sender);
    void RtDrawPlusExecute(QObject* sender);  // continue drawing at the route's end
    void RtOkExecute(QObject* sender);     // Finish: the first press ends the edit, the second closes
    // Activate (btnActivate, the long Shift+F3, the route options command without a library
    // route): the primary route is checked and monitored from the next pass of the main loop,
    // whatever rt_activate says.
    void btnActivateClick(QObject* sender);
    // Once a second while RouteBar is shown: an edit under way or the waypoint table keeps the
    // bar 60 s longer; otherwise the bar finishes itself when the count runs out.
    void CountDownRouteBar();
    void SyBtnClick(QObject* sender);      // SyBtn1..SyBtn4
    void SyExecute(QObject* sender);       // the picker's buttons
    void SyChange(QObject* sender);
    void SyColourExecute(QObject* sender); // btnSyRed .. btnSyBlack
    void sy_delExecute(QObject* sender);
    void sy_editExecute(QObject* sender);
    void sy_drawExecute(QObject* sender);
    void SyOkExecute(QObject* sender);
    void LiKindExecute(QObject* sender);   // btnLine .. btnCurrent2
    void LiColourExecute(QObject* sender); // btnLiRed .. btnLiBlack
    void LiDdelExecute(QObject* sender);
    void LiEditExecute(QObject* sender);
    void LiDrawExecute(QObject* sender);
    void LiOkExecute(QObject* sender);
    // btnLiList: the object list beside the line bar while the button is down.
    void btnLiListClick(QObject* sender);
    // The picker's buttons SymbToolBtn.. (pictures 0..49): the symbol button chosen last
    // ([Dialogs] symb_btn) takes the picture, which the settings keep for it.
    void SymbToolBtnClick(QObject* sender);
    // The symbol pictures (image-list kind 2, in the current scheme) on SyBtn5..SyBtn17 by the
    // pictures the settings keep for them, and on the picker's buttons.
    void ShowSymbolPictures();
    static constexpr int kSymbolImageKind = 2;
    vcl::ImageList ImageList2;
    // The line bar's and the route bar's pictures (image-list kinds 3 and 4, in the current
    // scheme) on their buttons; the route-check button shows the picture of its state.
    void ShowLineBarPictures();
    void ShowRouteBarPictures();
    static constexpr int kLineImageKind = 3;
    static constexpr int kRouteImageKind = 4;
    vcl::ImageList ImageList3, ImageList4;
    bool EditOfMonitoredRoute = false;     // the monitored route is edited on its copy in route 2
    ce::GeoPoint LastWaypointPosition{};   // the route's last waypoint when drawing goes on
    edit::EditBarChoices EditChoices;      // symbol, colours, line kind and the symbol modes
    int RememberedCount = 0;               // waypoints of the route before the edit began
    bool RouteLoadState = false;           // the route was loaded into the editor
    // End of route, symbol and line tool bars

    // Sets the captions, hints and list items of the window's controls from a language file
    // (an empty path or a missing file: the default texts).
    void ApplyLanguageTexts(const std::filesystem::path& languageFile);
    // The operator's language: every text of the window from its file, the choice kept.
    void cmbLanguageChange(QObject* sender);

    // Rebuilds the pictures of image-list kind `kind` for the current colour scheme (kind 1:
    // the main tool bars), from the cache when the scheme was built before.
    void RecolorImageLists(int kind);
    static constexpr int kToolBarImageKind = 1;
    static constexpr int kWaypointImageKind = 5;  // the route editor's leg symbols
    static constexpr int kAlertImageKind = 6;     // the alert list's icons
    static constexpr int kLogoImageKind = 7;
    vcl::ImageList ImageList1;  // the tool-bar pictures as shown, in the current scheme
    core::ImageListRecolourer RecolouredImageLists;  // per presentation, kind and scheme

    // ---- Window: side panel data panels, panel layout and message panel ----
    // Tool-bar pairs
    // The twin is in step before these run. AIS targets shown with AisBtn; the conning and
    // docking display and the defaults window follow their buttons.
    void AisExecute(QObject* sender);
    void ConningBtnClick(QObject* sender);
    void DefBtnClick(QObject* sender);
    // Toggles ClockPanel, keeps the choice ([Options] large_clock_visible) and lays out.
    void ClockClick(QObject* sender);
    // End of tool-bar pairs
    // Re-stacks the panels around the chart; inert until the 100 ms timer runs.
    void LayoutPanels();
    // Which of the depth, wind and drift panels stand in the side panel, small or enlarged
    // (enlarge 0 none, 1 depth, 2 wind, 3 drift), and the side panel's blocks top to bottom.
    void ArrangeDataPanels(int enlarge);
    // The wind rose of WindPanelX (relative: relative wind, else true wind).
    void DrawWindIndicator(bool relative);
    // A wind speed as the wind panels write it: whole numbers from 20 up, else one decimal.
    static QString WindSpeedText(double speed);
    // The own-ship hull outline: centre, length and beam in pixels, angle in radians.
    static void DrawShipOutline(QPoint centre, int length, QPainter* canvas, double angle, int beam);
    // Its 17 polygon points (starboard shoulder, bow, port shoulder, stern corners and the
    // curves between), every coordinate truncated to whole pixels as it is computed.
    static std::array<QPoint, 17> ShipOutlinePoints(QPoint centre, int length, double angle, int beam);
    void btnDepthDnClick(QObject* sender);
    void btnWindDnClick(QObject* sender);
    void btnDriftDnClick(QObject* sender);
    void btnDepthUpClick(QObject* sender);  // also of btnWindUp and btnDriftUp
    void btnTRClick(QObject* sender);

    // The message panel: a notice over the chart with up to two buttons that can hide itself
    // after `countdownSeconds` (-1: stays). An empty caption hides its button, an empty line 2
    // that line; level -1 keeps the colour level. Kind 2 offers a received route, kind 3 a
    // chart load from a found medium; other kinds are plain notices.
    void ShowMessagePanel(const QString& line1, const QString& line2, const QString& button1,
                          const QString& button2, int level, bool centred, int countdownSeconds, int kind);
    void SetMessagePanelLevel(int level);  // 0 plain, 1 and 2 the notice colours; -1 keeps it
    void HideMessagePanel();
    bool IsMessagePanelShown() const;
    // The once-a-second count-down: at 0 the panel hides and MessagePanelTimeout runs.
    void MessagePanelTick();
    void MessagePanelTimeout();
    void PanelMessageButton1Click(QObject* sender);
    void PanelMessageButton2Click(QObject* sender);
    // The chart update monitor's finding, taken from the chart loading window, offered as a
    // chart load (kind 3) unless the splash window is up; the ten-second tick asks.
    void ShowChartUpdateNotice();
    // Starts the chart update monitor on the two folders when either exists.
    void StartChartUpdateMonitor(const std::string& chartFolder, const std::string& aioFolder);

    // The numeric edits beside up-down controls: a key release records the time, asks the
    // once-a-second tick to refresh the setup texts in 2 s and, unless the text is half typed,
    // sets the up-down (which runs its changing handler). Up-down handlers rewrite their edit
    // only once the typing has settled (800 ms after the last key release).
    void NumericEditKeyUp(QLineEdit* edit, vcl::UpDown* upDown, const form::NumericUnit& unit);
    bool NumericEditSettled() const;
    void edDraughtKeyUp(QObject* sender);
    // The draught in decimetres within [Setup] draught_min .. draught_max and at most 50.0 m.
    void udDraughtChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    // The setup page's buttons of the sensor input status window and the position offset entry.
    void CreateSetupPageButtons();
    void btnNmeaDataClick(QObject* sender);
    void btnPosOffsetClick(QObject* sender);
    std::chrono::steady_clock::time_point LastNumericEditTime{};
    int EditSettleCountdown = 0;  // seconds until the setup texts are refreshed; 0 none
    // The typing hold-off is that countdown: a key release in an edit of the main window or of
    // the search-and-rescue and past tracks windows starts it; while it runs the bearing panel
    // leaves its typed edits alone, and when it runs out the edits are written afresh.
    void SetTypingHoldOff(int seconds) { EditSettleCountdown = seconds; }
    int TypingHoldOff() const { return EditSettleCountdown; }

    void ShowSetAndDrift(double driftKnots, double setDeg, double headingDeg);
    void ApplyDataPanelColours();
    // The Log page's odometer: the log distance, from the distance run or from the speed log's
    // VLW; a click offers to zero it ("Zero", "Distance total").
    void iOdometer1Click(QObject* sender);
    void ShowLogDistance();       // iOdometer1 from LogDistanceNm
    double LogDistanceNm() const;  // NM
    void TakeOdometerFromSettings();  // the saved odometer is the distance run so far
    void CreateOdometer();            // on the Log page
    double TripDistanceNm = 0.0;  // NM since the last zero, from VLW

    int MessagePanelKind = 0;
    int MessagePanelCountdown = -1;   // seconds; -1 none
    int MessagePanelLevel = 0;        // 0..2
    std::array<std::string, 2> MessagePanelChartFolders;  // of a chart load offer (kind 3)

    bool OverviewResizePending = false;  // the 100 ms tick fits MiniPanel into the side panel

    // Chart view bookkeeping
    // Geometry of the main view for the painters, refreshed after each view change.
    QRect ViewRect;                        // MapBox's client rectangle
    QPoint ViewCentre;                     // ((right + 1) / 2, (bottom + 1) / 2)
    ce::GeoRect ViewExtent{};             // under ViewRect, 1/600000 degree
    ce::GeoRect ObjectDrawingArea{};      // the extent widened for the mariner objects
    float PixelsPerNm = 0.0f;
    int32_t CurrentScale = 0;              // scale denominator
    // The main view's drawings the window has taken (its geometry and scale read from them).
    uint64_t MainViewDrawingsTaken = 0;
    // The eight scale-band slots the scale buttons fill, and the chart status code (Part of the
    // shared state the painters read).
    std::array<loop::ScaleBandSlot, loop::kScaleBands> ScaleBandSlots{};
    loop::ChartStatusCode ChartStatus = loop::ChartStatusCode::ChartsAvailable;
    // The chart mouse: last position over MapBox, the movement marker, the cursor set last.
    QPoint LastChartMouse;
    bool ChartMouseMoved = false;
    int ChartCursorShown = 0;
    // Step 7 of the 100 ms pass: the bookkeeping after a view change, then the status.
    void ChartViewChanged();
    void ShowChartStatus();
    // The window colour settings from the main view's colour table (mode: day 0, dusk 1, night 2),
    // then the windows' colours of the scheme (core::ApplyColourScheme) and its cross-hair cursors.
    void ApplyColourTable(int32_t mode);
    // Step 23: the chart cursor.
    void UpdateChartCursor();
    void BindChartViewEvents();
    // The pointer over the chart at `at` (chart box pixels) hides and shows the tool bar, the
    // side tool bar and the side panel whose Hide boxes are ticked.
    void PanelsFollowPointer(QPoint at);
    // Whether a pointer move over the chart box to `at` is taken at all: not before the start-up
    // has applied the settings, nor beyond the screen's width.
    bool PointerMoveCounts(QPoint at) const;
    // The side panel's Hide box on the top right of the panel shown (the side panel or the
    // small cursor panel).
    void PlaceSidePanelHideBox(QWidget* holder);

    // The views MapBox and MiniBox show; set by the manager creation, null before.
    chartview::MapView* MapBoxView = nullptr;
    chartview::MapView* MiniBoxView = nullptr;

    // Own state of the window
    int ScreenshotHotKeyRegistered = 0;
    float ChartRotation = 0.0f;          // degrees, 0 north up
    bool AppearanceChanged = false;      // a palette or presentation change waits for the 100 ms tick
    bool HeartbeatStopped = false;
    int ToolButtonCount = 0;             // buttons sharing the tool-bar length (start-up sets it)
    int ScaleIndex = 0;                  // scale step 0..20
    int BandScaleIndex = 0;
    int ScaleBand = 0;                   // band 0..7
    int DisplaySelection = 0;            // 1 after the standard display
    bool ChartSettingsDirty = false;
    bool ApplyingStandardDisplay = false;
    // The names of the monitor's external inputs, until the settings name them otherwise.
    std::array<std::string, 4> VideoInputNames{"Video", "Video 2", "Video 3", "Video 4"};
    bool ToolBtnXWanted = false;
    int DrCourse = 0;
    int DrSpeed = 0;
    std::string OwnAddressText;   // the local address shown after " (own IP:"
    bool ManagersCreated = false;
    bool TargetsChangedFlag = false;          // the decoder changed the target table; the display consumes it
    int32_t ConningStatusWord = 0;            // bits 0x1 and 0x2 from the settings block's conning value
    std::string FurunoNetOwnIp = "0.0.0.0";  // [Setup] furuno_net_own_ip: the servers' local address

    // Network sockets
    // Opens what is closed and wanted: the network sentence inputs in use ([NmeaPort]
    // port_active_13..16; TCP clients in line mode to tcp_adr_n:tcp_port_n, or UDP listeners on
    // tcp_port_n when tcp_adr_n is "0.0.0.0"), the radar route broadcast, the output server
    // (port 2000, with conning_ip) and the AIS server (port 7000, with [Options]
    // enable_ais_port_7000). A connected TCP input is sent the keep-alive "<<>>".
    void SetupNetworkSockets();
    // The handlers of network input n (1..4): a read stored in its receive text (or a radar
    // source's, by the datagram's sender); an overlong line or a socket error closes it.
    void WSocketDataAvailable(int n);
    void WSocketLineLimitExceeded(int n);
    void WSocketSocksError(int n, int error, const std::string& message);
    void WSocket6SocksError(int error, const std::string& message);
    // One datagram of route data to the radar (main thread); dropped while WSocket5 is closed.
    void SendToRadarRoute(const std::string& datagram);
    // The exit path: every socket and server closed.
    void CloseNetworkSockets();
    std::unique_ptr<NetworkInputSocket> WSocket1;  // network sentence inputs, channels 12..15
    std::unique_ptr<NetworkInputSocket> WSocket2;
    std::unique_ptr<NetworkInputSocket> WSocket3;
    std::unique_ptr<NetworkInputSocket> WSocket4;
    std::unique_ptr<net::WSocketUdp> WSocket5;           // route data broadcast to the radar
    std::unique_ptr<net::WSocketTcp> WSocket6;           // acknowledgement link, second station's port 2006
    int WSocket6IdleCountdown = 0;                       // seconds until WSocket6 is closed when idle
    std::unique_ptr<net::WSocketServer> WSocketServer1;  // conning and station clients, port 2000
    std::unique_ptr<net::WSocketServer> WSocketServer2;  // AIS forwarding clients, port 7000
    // End of network sockets

    // Station data transfer
    // The FTP server of the other stations' uploads (port 21 unless set before the start-up
    // ends), started at the end of the staged start-up on [Setup] furuno_net_own_ip.
    void StartFtpServer();
    // Where an upload of `name` goes: "TransferData.zip" to Data\TransferData.zip (the transfer
    // file, which also opens the acknowledgement link while replicating), any other bare name
    // to Data\Received<name>; nullopt for a name with a folder, drive or "..".
    std::optional<std::filesystem::path> FtpServerStorePath(const net::FtpSession& session, const std::string& name);
    // An upload ended; a whole transfer file is imported when its client goes.
    void FtpServerStoreClosed(const net::FtpSession& session, const std::filesystem::path& file, bool stored);
    // A client that uploaded the whole transfer file went: the file is imported.
    void FtpServer1ClientDisconnect(const net::FtpSession& session);
    // The 16-byte address text of [NmeaPort] tcp_adr_<slot + 1>; the second station's is slot 5.
    static std::string StationAddress(int slot);
    static constexpr int kSecondStationSlot = 5;
    static constexpr int kThirdStationSlot = 4;  // [NmeaPort] tcp_adr_5
    // The data page's function list, with the entries of the other stations that are set.
    void ShowDataFunctions();
    // The transfer function of the entry chosen on the data page (0 to file .. 3 delete).
    int32_t DataTransferFunction() const;
    std::unique_ptr<net::FtpServer> FtpServer1;
    UserDataForStationTransfer* UserDataExchange = nullptr;  // connected by the composition root
    int TransferFileSession = 0;              // the FTP session that stored the whole transfer file; 0 none
    bool ReceivedFromForeignStation = false;  // the last transfer file came from elsewhere
    std::filesystem::path UserDataFilePath;   // the user-data file in hand
    // The "Data" tab: what to copy (cklDataCopy, "All", "Display selection", "Limited
    // area"), the function (rgDataData) and Execute; the upload to another station (FtpClient1).
    void CreateDataTransferControls();
    void rgDataDataClick(QObject* sender);
    void rbDataAllClick(QObject* sender);  // also rbDataShown and ckDataArea
    void cklDataCopyClick(QObject* sender);
    void UpdateDataCopyOptions();
    void btnDataExecuteClick(QObject* sender);  // no sender: the limited area has been drawn
    void btnDataInfoClick(QObject* sender);
    // Starts the upload of the transfer file to the station the Data tab chose; false when one
    // runs or the station has no address.
    bool OpenTransferFtp();
    // The same to the station of [NmeaPort] tcp_adr_<stationSlot + 1>; the file is always the
    // outgoing one, Temp\TransferData.zip.
    bool SendTransferFile(int stationSlot);
    void FtpClient1RequestDone(int replyCode);
    void FtpClient1Error(const std::string& why);
    void CountDownTransfer();  // once a second: the upload's and WSocket6's countdowns
    std::unique_ptr<StationFtpClient> FtpClient1;
    bool DataAreaSelectionPending = false;  // between the "Area" prompt and the drawn area
    int FtpTransferCountdown = 0;           // seconds; above 0 while an upload runs
    // End of station data transfer

    // Route transfer between chart stations (sidepanel/TForm1RouteTransfer.cpp): the Data
    // page's button sbRTZTransfer, shown in place of btnDataInfo while Network.ini [RTZ]
    // rtz_transfer_enabled is on, shows and hides the route transfer window.
    void ShowRouteTransferButton();
    void sbRTZTransferClick(QObject* sender);
    // The active route was changed: it goes to the other chart station as an alternate route
    // (links/routeexchange/ForRouteTransfer.cpp, once a second).
    bool ActiveRouteChanged = false;

    // Remote view server
    // ServerSocket3 on port 2006 at [Setup] furuno_net_own_ip, made active at the end of the
    // staged start-up; it serves the second and third station and the viewers of [Options]
    // remote_view_clients, and refuses every other client.
    void StartRemoteViewServer();
    std::vector<std::string> RemoteViewPeers;  // [Options] remote_view_clients, read at its start
    // One client read is one request: the screen picture ("$SCDMP,<bytes>" and the JPEG), a
    // chart picture of the third view, or route acknowledgements while replicating.
    void ServerSocket3ClientRead(net::WSocketClient& client);
    void ServerSocket3ClientError(int error, const std::string& message);
    std::unique_ptr<net::WSocketServer> ServerSocket3;
    int32_t RemoteSchemeAsked = 0;  // the scheme a client asked the third view to draw in: 0 day, 1 dusk, 2 night
    QSize RemotePictureSize;         // the chart picture's size a client asked for
    // A client's chart request changed the third view: its picture goes out once the third
    // view shows a scene drawn after the change, never one begun before it.
    bool RemotePictureAsked = false;
    // End of remote view server

    // Safety page
    // The safety contour and depth edits and up-downs, and standby mode (ckNoAlarm,
    // AlarmOffPanel "HARBOUR MODE"); made with the side pages.
    void CreateSafetyControls();
    void edSafetyContourKeyUp(QObject* sender);
    void udSafetyContourChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void edSafetyDepthKeyUp(QObject* sender);
    void udSafetyDepthChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void ckNoAlarmClick(QObject* sender);
    // A click on the standby panel (or its texts) leaves standby.
    void AlarmOffPanelClick(QObject* sender);
    // The cursor read-out's switch between the arrival (EtaPanel) and the closest approach
    // (CpaPanel) of the cursor position; kept in [Options] show_bearing_cpa.
    void txEtaEtaClick(QObject* sender);
    void txCpaCpaClick(QObject* sender);
    // The service panel: its five value labels, a note memo shown and hidden by a click on the
    // panel, emptied by a click on it, and saved as "alog.txt" in the program folder.
    void CreateServicePanel();
    void Panel1Click(QObject* sender);
    void Memo1Click(QObject* sender);
    void Button1Click(QObject* sender);
    // [Options] harbour_mode_safety_contour, 0..1000 m.
    static int32_t HarbourSafetyContour();
    struct StandbyState {
        bool on = false;                  // standby mode (the box may lag behind, see the contour)
        bool panelShown = false;          // what switching on did is still to be undone
        int checkTimeIndex = -1;          // saved cbFwd and cbSector items, -1 none
        int widthIndex = -1;
        std::array<int, 2> boxes{-1, -1}; // "all depth contours", "four": 0/1 saved, -1 none
        double shallowContour = -1;       // saved chart configuration contours, -1 none
        double deepContour = -1;
    } Standby;
    int RouteRecheckCountdown = 0;        // seconds until both routes are checked again
    void CountDownRouteRecheck();         // once a second
    // End of safety page

    // Dead-reckoning inputs and position offsets
    // pnDR: the course and speed dead reckoning uses, entered directly ("X") or as offsets to
    // the sensors ("D"); OffsetPanel: the own position's offset in minutes. Made with the panels.
    void CreateDeadReckoningControls();
    void udDRcrsChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void udDRspdChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void edDRcrsKeyUp(QObject* sender);
    void edDRspdKeyUp(QObject* sender);
    void mePosOffsNChange(QObject* sender);  // both offset fields
    void mePosOffsNClick(QObject* sender);
    void mePosOffsEClick(QObject* sender);
    void udLatOffsChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    void udLonOffsChangingEx(QObject* sender, bool& allow, int newValue, vcl::UpDownDirection direction);
    // Dead-reckoning mode: started by the S key without sensor input (origin the chart centre,
    // source -1), ended by the S key again or by the first sensor position; the chart image
    // shows a large "S" while it lasts.
    void StartDeadReckoningMode(const ce::GeoPoint& origin, int sourceIndex);
    // `keepOwnShip`: a sensor delivers again, so own ship stays where the sensor puts it.
    void StopDeadReckoningMode(bool keepOwnShip);
    // Once a second while pnDR shows: the course follows the heading (the entry its offset)
    // while a heading is received, else it is the entry itself; the speed likewise with the
    // water speed.
    void RefreshDeadReckoningPanel();
    bool SimulatorActive = false;
    overlay::PositionSourceRecords PositionSources{};
    void ShowDrCourse();  // edDRcrs from DrCourse
    void ShowDrSpeed();   // edDRspd from DrSpeed
    deadreckoning::DeadReckoningEntry DrEntry;
    deadreckoning::PositionOffsets PositionOffsets;
    // End of dead-reckoning inputs

    // Track-control requests
    // "Track" (btnApTrack): the program's checks, then the request to the autopilot, or the
    // message panel with the reasons; "Heading" (btnApHdg; a sender: the operator pressed it).
    void btnApTrackClick(QObject* sender);
    void btnApHdgClick(QObject* sender);
    trackcontrol::TrackRequestConditions TrackRequestConditionsNow();
    // Once a second: the request countdowns, the heading order repeated while the autopilot
    // panel shows, and the NP5500's next waypoint once it confirmed track mode.
    void CountDownTrackRequests();
    // Once a second after the alert tick: a type-2 autopilot that left track mode on its own
    // (sentences::trackWarningPending, counted down here) while it reported an alert of its
    // own and no heading request was pending stops track control with alarm 560.
    void SuperviseAutopilotStatus();
    // Once a second: route monitoring has just ended (RouteMonitoringEndPending): the track
    // request is withdrawn, an autopilot in track mode is asked for heading control with alarm
    // 560, the route panel goes and the chart's highlight and area follow.
    void FinishRouteMonitoringEnd();
    bool RouteMonitoringEndPending = false;  // set when route monitoring ends, cleared once served
    struct {
        int trackCountdown = 0;          // seconds the track-control request waits for its answer
        int headingCountdown = 0;        // seconds the heading-mode request waits
        int autopilotLinkCountdown = 0;  // seconds of grace for the autopilot link
        // The route-data variant's hand-shake: 1 after a track request or a finished turn, 2
        // once the autopilot confirmed track mode; its next waypoint is then sent and it is 0.
        int confirmationStep = 0;
        bool trackConfirmed = false;     // the autopilot confirmed track mode since the request
    } TrackRequests;
    // Seconds until the overlay draws the wheel-over marks again after the autopilot changed
    // the wheel-over distance; 0 none.
    int WheelOverRedrawCountdown = 0;
    // End of track-control requests

    // Main loop
    // The parts the main loop's timers work with, connected when the window is built.
    MainLoopParts& MainLoopWork() { return *mainLoop_; }
    // Route monitoring
    RouteMonitoring& RouteMonitoringWork();
    // Route check: the anti-grounding check of the active route and the checks under way.
    void StartRouteCheck();
    overlay::RouteCheckStarter& RouteChecks();
    void ShowRouteMonitorValues(const routemonitor::RoutePanelTexts& texts);
    // 200 ms: the control-unit keyboards' LEDs, the depth samples, two long-press keys.
    void iTimers1Timer2(QObject* sender);
    // 5 s: the floating windows kept inside the chart area, one point of the depth trend.
    void iTimers1Timer5(QObject* sender);
    // 20 ms (the thread timer posts to the main thread): keypad commands and keyboard keys.
    void iThreadTimers1Timer1(QObject* sender);
    // The once-a-second work of the one-second timer once start-up is complete.
    void OnceASecond();
    // The actions of the sensor slots whose time-out has just run out (bit n: slot n).
    void LostSensorActions(unsigned expired);
    vcl::MultiTimer* iThreadTimers1 = nullptr;

    // Overlay
    // One overlay pass over the chart box (`tick`: after new sensor data from the 100 ms pass);
    // false when it drew nothing (before the settings stage, or without a chart).
    bool PaintOverlay(bool tick);
    // Rebuilds the chart image from the main view; the next overlay pass copies all of it.
    void RepaintChart();
    std::unique_ptr<overlay::OverlayPainter> OverlayPainter_;  // made by the settings stage
    bool InitialSettingsLoaded = false;  // set at the end of LoadInitialSettings
    bool OwnShipDataReady = false;       // set by dead reckoning; see OwnShipToDraw
    // Own ship is drawn on the chart and the overview: a sensor's position or dead reckoning.
    bool OwnShipToDraw() const;
    int ChartDragKind = -1;              // the chart drag in progress: -1 none, 0 the chart itself
    // Seconds before the overlay pass records own track again (and takes its display-mode
    // step): 10 from the end of the start-up, 5 after replay is switched on or off.
    int TrackRecordingDelay = 10;
    bool TrackPointRequest = false;  // the operator asked for a track point now
    int overlayPaletteScheme_ = -1;      // the colour scheme the overlay palette was filled for

    // Chart clicks
    // Every click in the main chart: no sender for a synthetic click (keys, keypad, position
    // dialog), MapBox for a press, the window for the numpad keys; button 0 left, 1 right,
    // 2 middle; x, y in MapBox pixels.
    void MapBoxClick(QObject* sender, int button, int x, int y);
    // A press on the overview chart: its scale step, centred on own ship.
    void OverviewChartClick(chartmanager::clicks::MouseButton button);
    chartmanager::clicks::ChartClicks* ChartClicks = nullptr;  // connected by the settings stage
    // End of chart clicks

    // Navigation tools
    // The EBL and VRM markers the tool panels set: bearings, ranges and offset origins.
    overlay::BearingRangeMarkers BearingRangeMarkers_;

    // Targets, overview and chart movement
    // The camera link: the camera box's switch, the camera unit's status and view, and the
    // chart point the camera looks at; made by the settings stage, once the driver is loaded.
    CameraOfWindow CameraWindow_{*this};
    std::unique_ptr<camera::CameraLink> CameraLink_;
    void ckCameraClick(QObject* sender);
    // 1 while the overview chart follows the main chart, 0 while it is centred on own ship.
    static constexpr int kOverviewFollowsMainChart = 1;
    int OverviewMode = 0;
    // The overview own-ship point the overview painting stored (overview pixels).
    QPoint OverviewOwnShipPoint;
    // The main view follows own ship (AutoBtn); made by the settings stage.
    std::unique_ptr<overlay::ChartMovement> ChartMovement_;
    // The automatic chart movement after each own-ship update: the view re-centred by the
    // follow rule, then an overlay pass when it stayed or the orientation forces it.
    void FollowOwnShip();
    // Own ship, the danger-check zone and the main chart's area over the overview box's chart.
    void PaintOverviewOverChart(QPainter& canvas);

    // Side pages
    // The controls of the setup, own ship, data, safety and AIS pages (form/SidePages.h),
    // the handlers of the operator's choices among them, and the settings stage's step that
    // shows every stored setting in its control.
    void CreateSidePages();
    // Shows the settings (as repaired) in the side pages' controls; the handlers the settings
    // stage names run once after their control is set, as the operator's choice would.
    void ShowSettingsInSidePages();
    // The language list in cmbLanguage with the chosen language selected.
    void ShowLanguageList();
    void cmbAisRangeChange(QObject* sender);
    void ckHideSleepAisClick(QObject* sender);  // the sleeping range taken again
    void cmbClassBRangeChange(QObject* sender);
    void ckAisClassBClick(QObject* sender);     // the class B range taken again
    void cmbAisActiveChange(QObject* sender);
    void PutFarTargetsToSleep();  // the sleeping range's walk over the targets
    void cmbAisTrackChange(QObject* sender);
    void cmbAisLostChange(QObject* sender);
    void cmbCpaPosChange(QObject* sender);
    void cbFwdChange(QObject* sender);
    void cbSectorChange(QObject* sender);
    void cbBoatVectorChange(QObject* sender);
    void ckHintsClick(QObject* sender);
    void ckLostAlarmClick(QObject* sender);
    void tbAlarmVolumeChange(QObject* sender);
    void ckWorldCheckClick(QObject* sender);
    // The display switches of the side pages, each kept in its setting; the overlay is then
    // drawn again whole.
    void ckTargetNamesClick(QObject* sender);
    void ckAisRelCrsClick(QObject* sender);
    void ckAssRadarShowClick(QObject* sender);
    void ckLongHeadLineClick(QObject* sender);
    void ckShipsignClick(QObject* sender);
    void ckShipoutlineClick(QObject* sender);
    void ckCurvedVectorClick(QObject* sender);
    void ckAlarmWpClick(QObject* sender);
    void ckScrollWheelClick(QObject* sender);
    void ckRouteActivateClick(QObject* sender);
    void ckSafeHazardsClick(QObject* sender);
    void tbBoatOffChange(QObject* sender);
    void tbBoatSensChange(QObject* sender);
    // The anti-grounding check's parameters (ship height, check time and width, the non-ENC
    // flag) to the main and/or the overview view.
    void ApplyDangerCheckParameters(bool mainView, bool overviewView);
    bool ApplicationHints = true;         // hints are shown (ckHints)
    double AisLostRangeNm = 1.0;          // cmbAisLost
    int32_t DangerCheckSeconds = 1;       // cbFwd: the anti-grounding check's look-ahead
    int32_t DangerCheckOverviewStep = 3;  // cbFwd: the overview's scale step for it
    double DangerCheckWidthNm = 1.0 / 1852.0;  // cbSector
    int32_t OwnVectorMinutes = 1;         // cbBoatVector

    // Screen image and overview panel
    // The remote view clients' chart picture: the third view drawn into CaptureBitmap and shown
    // in ServBox, saved as "Screens/server.jpg" in the program folder and sent to every open
    // client; the request count is cleared and IpRqPanel hidden whatever happens.
    void ProduceScreenImage();
    // Fits MiniPanel between the data blocks and the lower panels (the tool pages, when shown,
    // are moved to sit on the lower panels) and brings the overview pictures to its size.
    void ResizeOverviewPanel();
    void ConnectScreenImage(RemoteViewClientsForScreenImage* clients, OverviewOverlayPainter* overview);
    bool ScreenImageConnected() const { return remoteViewClients_ != nullptr && overviewPainter_ != nullptr; }
    static std::filesystem::path ScreenImageFile();
    QImage OverviewBitmap;         // the overview view's chart picture
    QImage OverviewOverlayBitmap;  // the overview picture with its overlay, the one MiniBox shows
    QImage CaptureBitmap;          // the third view's picture for the remote view clients
    QRect OverviewArea;            // MiniBox's client rectangle: the overview's drawing area

    // Once-a-second display refresh
    // Step 6 of the once-a-second work: zoom permission, overview follow; step 11: the wind
    // panel; step 15: the edit fields after typing; step 22: heading and speed labels.
    void RefreshZoomPermission();
    void FollowOwnShipInOverview();
    void RefreshWindPanel();
    void RefreshEditFields();
    // The minute's share: the wind panel is written afresh, and a change of official chart
    // coverage at own ship gives the overview's danger check its new parameters.
    void RefreshDisplayEachMinute();
    // The minute's past-track points of the targets, while targets reported since the last
    // minute; a point of a target with a trail goes into the chart image at once.
    void TakeTargetPastTrackPoints(int minuteOfHour);
    // Step 22: before own ship is known the sensors' own course, speed, heading and water speed
    // are shown; a heading or water speed whose age ran out in this second is shown as lost.
    // The ages are those before this second's count-down.
    void RefreshHeadingAndSpeedLabels(int headingAgeBefore, int waterSpeedAgeBefore);
    std::optional<bool> OfficialChartAtOwnShip;  // nullopt until own ship was first checked
    bool RightZoomAllowed = false;   // zooming in beyond the band's chart is offered
    double OverviewRotation = 0.0;   // degrees; written only by the overview follow
    float WindPanelSum = -1.0f;      // wind speed + direction + heading at the last refresh
    float WindPanelOtherSum = -1.0f; // the other wind's speed + direction at the last refresh
    // Window procedure
    // Activation of the window (a click on it) is not taken while the TimeZero link is on and
    // its view is in front: the outside program keeps the front. True when the event is taken
    // here; every other event goes to the widget's own handling.
    bool WndProc(QEvent* event);
    TimeZeroLinkForWindow* TimeZeroLink = nullptr;  // connected by the composition root
    // End of window procedure

    // Day and night, brilliance and orientation
    static constexpr int kSchemeDuskItem = 1;   // item indices of Daylight: 0 day, 1 dusk, 2 night
    static constexpr int kSchemeNightItem = 2;
    void DaylightChange(QObject* sender);       // Daylight, Daylight2; nothing before the settings are loaded
    void DaylightDropDown(QObject* sender);     // opens pnBrill when the monitor's brilliance can be set
    void sBrillValPositionChange(QObject* sender);  // no sender: the slider shows the calibrated value
    void sBrillValPositionChangeUser(QObject* sender);
    void btnBrillCalClick(QObject* sender);
    void DispModeChange(QObject* sender);       // DispMode, DispMode2: 0 north up .. 4 radar 2
    void CountDownBrillPanel();                 // once a second; hides pnBrill at 0
    static uint8_t CalibratedBrilliance(int schemeItem);  // the monitor profile's value of the scheme
    float OwnShipUpDirection() const;           // degrees: heading with a heading source, else course
    uint8_t CurrentBrilliance = 255;            // last chosen for the monitor
    bool BrillianceInCalibration = true;        // the slider's pointer colour
    int BrillPanelCountdown = 0;                // seconds
    int KeypadBrightness = 0;                   // last sent to the keypad
    bool PaletteResetPending = false;
    // The chart orientation follows a radar; the 100 ms pass re-scales the chart to it. Kept
    // with the scale state, whose automatic scale step consumes the wish.
    bool& RadarOrientation = Scales.RadarOrientation;
    bool& AutoCentreWanted = Scales.AutoScalePending;
    bool OrientationChanged = false;
    uint8_t SelectedRadar = 0;                  // 0 radar 1, 1 radar 2
    bool RadarOneReference = true;              // radar 1's antenna is the ship geometry's reference
    // End of day and night

    // Chart handling: standard and user display, zoom steps, scale bands, automatic movement,
    // panel toggles, the chart page's presentation controls and the latitude/longitude grid.
    // The grid over the chart image (when the configuration's grid lines are on, the display is
    // not the base display and the chart is north up), then the main view's scale bar.
    void DrawLatLonGrid(QPainter& canvas);
    bool LatLonGridWanted() const;
    // Zoom buttons (any mouse button; key commands come as the left button), the scale panel
    // (the compilation scale of the chart in use), the Auto button and its right-button choice.
    void ZoomInBtnMouseDown(QObject* sender, Qt::MouseButton button);
    void ZoomOutBtnMouseDown(QObject* sender, Qt::MouseButton button);
    void AutoExecute(QObject* sender);
    void AutoBtnMouseDown(QObject* sender, Qt::MouseButton button);
    // Seconds until the settings are saved after an operator's change; 0 none.
    int SaveSettingsCountdown = 0;
    static constexpr int kSettingsSaveDelaySeconds = 2;
    void BindChartHandlingEvents();
    // Std: the standard display (a key command, without sender, also resets the screen); its
    // right press resets the screen first. User: the operator's own display set and size factor.
    void StdExecute(QObject* sender);
    void StdBtnMouseDown(QObject* sender, Qt::MouseButton button);
    void UserExecute(QObject* sender);
    void ApplyStandardDisplay();
    void HideSecondaryWindows();
    // Secondary windows closed, open tool panels hidden, side panel and tool bar shown, overlays
    // off, an open edit finished as its bar's finish button would, the supplementary layers back
    // to their stored choices and the chart north up.
    void ResetDisplay(QObject* sender);
    // The chart page's display selection (B, S, 1..3), symbol sets and size factor, and the
    // scroll buttons over the chart.
    void rbBaseClick(QObject* sender);
    void rbStdClick(QObject* sender);
    void rbFull1Click(QObject* sender);  // all three user buttons
    void btnS52Click(QObject* sender);   // no sender: the program, which leaves user_chart alone
    void btnInt1Click(QObject* sender);
    void udXfactChangingEx(QObject* sender, bool& allowChange, int newValue);
    void btnScrollOffClick(QObject* sender);
    // The eight scroll buttons round "AUTO".
    void btnScrollNWClick(QObject* sender);
    void btnScrollNClick(QObject* sender);
    void btnScrollNEClick(QObject* sender);
    void btnScrollWClick(QObject* sender);
    void btnScrollEClick(QObject* sender);
    void btnScrollSWClick(QObject* sender);
    void btnScrollSClick(QObject* sender);
    void btnScrollSEClick(QObject* sender);
    // Centres the chart on the point (halvesX, halvesY) half chart-widths and heights from the
    // top-left corner (0..2 each); the scroll panel is hidden.
    void ScrollChart(int halvesX, int halvesY);
    int S52Factor = 10, PaperChartFactor = 10;  // the size factor kept for each symbol set
    int AppliedSizeFactor = -1;  // the udXfact position the main view's symbols were last sized for
    // The start-up's display choice from [MenuSetup] user_chart: the standard display, or the
    // chosen display selection with S-52 or paper-chart symbols.
    void ApplyStartupDisplayChoice();
    // The Chart tab shown: page 1 of the chart settings.
    void TabChartShow(QObject* sender);
    // The Ship and Setup tabs shown: their first shown track bar takes the focus and is
    // repainted, then the page control takes the focus.
    void TabBoatShow(QObject* sender);
    void TabSetupShow(QObject* sender);
    // The chart database list on the setup page (cklDataSet), the program's ChartSetList shown:
    // a check opens the database, an uncheck closes it; after a choice the list waits, disabled,
    // until the main view has drawn the change.
    void CreateChartSetList();
    void cklDataSetClickCheck(QObject* sender, int row);
    void EnableChartSetList(bool enabled);
    std::string ClickedChartSet;  // the database name of the last choice in cklDataSet
    // The overview's speed step (udMiniSpeed, 1..6).
    void udMiniSpeedChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    // The radar overlay's echo colour marker on pnRadar: fuchsia with paper-chart symbols, else
    // green.
    void ColourRadarPanel();
    // Tool-bar toggles (the twin is in step before they run).
    void WeatherExecute(QObject* sender);
    void QueryExecute(QObject* sender);
    void Arpa1Execute(QObject* sender);
    void Arpa2Execute(QObject* sender);
    // A right press selects the button's radar.
    void Arpa1BtnMouseDown(QObject* sender, Qt::MouseButton button);
    void Arpa2BtnMouseDown(QObject* sender, Qt::MouseButton button);
    void TrackExecute(QObject* sender);
    void SymbolExecute(QObject* sender);
    void CalcBtnClick(QObject* sender);
    void NavtexBtnClick(QObject* sender);
    // The weather routing window: opened on its table page when the selected route slot holds
    // routing data, else on its request page; closed when it shows.
    void btnSWRoutingClick(QObject* sender);
    // Once a second: the routing button shows, enabled, while routing is enabled (hidden and
    // disabled otherwise), with the picture of held route data while the routing client holds
    // data for route 1.
    void RefreshRoutingButton();
    bool RoutingDataPictureShown = false;
    // The routing results of route 1 and route 2 loaded into the routing manager's slots, or
    // emptied for a route that is gone; a result that does not load is told in the message panel.
    void LoadRouteRoutingData();
    // The query tool goes off with its inspector windows (its query window stays); true when it
    // was on.
    bool SwitchQueryToolOff();
    // The data tab left on its delete function goes back to copying in from a file.
    void ResetDataFunctionState();
    // The radar whose targets and antenna position the own ship's geometry refers to.
    void SelectRadar(bool radar1);
    bool NavtexWindowWanted = false;  // mirrors NavtexBtn
    // The radar overlay's echo colours ("Rd", "Lo", "Hi") and transparency ("4".."10") on pnRadar.
    void slRadarHiLiPositionChangeUser(QObject* sender);
    void slRadarTransPositionChangeFinished(QObject* sender);
    // End of chart handling
    // ---- Setup menus, check panels, video switching, chart detach, TimeZero view ----
    // The controls of these features, made after the tool bars.
    void CreateSetupPanels();
    // Monitor video input switching: the switch command of the monitor's protocol variant when
    // the input (0..3) is wired, the network allows it and standby mode does not block it; back
    // to the chart picture on any key or mouse press (the back command is sent on every call).
    void ShowVideoOnMonitor(int32_t input);
    void RadarBtnMouseDown(QObject* sender, Qt::MouseButton button);  // the right button: video
    bool MonitorLinkExists() const;  // a display monitor port is configured
    void ConnectSetupPanelSettings(core::SettingsRegistry& registry);
    void DisconnectSetupPanelSettings(core::SettingsRegistry& registry);
    MonitorVideoInputs MonitorVideo;
    // Chart data detach and re-attach around a chart installation: "AIO" or a database name.
    // True when it was detached; the name is kept until it is attached again.
    bool DetachSupplementaryLayer(const std::string& name);
    // An empty name attaches what was detached.
    void AttachSupplementaryLayer(const std::string& name);
    // Hides the chart windows whose contents go stale while charts are installed (non-zero:
    // the chart loading window too).
    void HideChartWindows(int32_t alsoChartLoading);
    std::string DetachedLayerName;     // empty when nothing is detached
    bool ChartSetListEnabled = true;   // cklDataSet takes the operator's choices
    // TimeZero view switch: TZPanel with "Chart" and "MFD"; only while the link is on and the
    // TimeZero program is found.
    void btnTzClick(QObject* sender);
    void ToggleTzView();
    // The publication programs' panel AdpPanel, shown through "ADP" (ckAdp) while a program
    // can be driven: each button brings its program to the front; the once-a-second pass
    // enables a button while its program may be shown.
    void ckAdpClick(QObject* sender);
    void btnADPShowTTClick(QObject* sender);
    void btnADPShowLLClick(QObject* sender);
    void btnADPShowRS2Click(QObject* sender);
    void btnADPShowRS6Click(QObject* sender);
    void btnADPShowRS1345Click(QObject* sender);
    void RefreshPublicationButtons();
    // Alert class switches on the safety page: special-condition areas and navigational hazards
    // as warnings (else cautions), and the warning sound repeated every 60 s (else 288 s).
    void ckSpesAreWarnClick(QObject* sender);
    void ckNavHazWarnClick(QObject* sender);
    void ckShortWarnIntervalClick(QObject* sender);
    // An operator change of the chart settings panel (its configuration entry already written):
    // the date ranges kept ordered, the controls refreshed, the settings applied.
    void ChartSettingsChanged(int32_t key);
    // A click on the date-dependent indication: the custom range widened to include today.
    bool ExtendDateDependentRange();
    // ETA, STG and TTG check panel: the pages of pnChkWp; an override of 0 or more (tenths of a
    // knot) stands for the ETA or STG speed up-down's position.
    void UpdateRouteCheckPanel(int etaSpeedOverride = -1, int stgOverride = -1);
    RouteCheckPanel* ChkWp = nullptr;
    // The ETA time base of the waypoint ETA list and the check panel (PC clock, UTC, zone time):
    // `cycle` advances it, rebuilds the list and refreshes a visible check panel; the label
    // txWpEta always follows it ("ETA:", "ETA (UTC):", "ETA (-2):", "ETA (+1):").
    void txWpEtaClick(bool cycle);
    // Once a second (no replay running): a shown check panel with the own ship at one end is
    // recomputed, and every shown one when the clock's minute (`minute`) changed.
    void RouteCheckPanelTick(int minute);
    int CheckPanelMinute = -1;
    // Curved EBL panel: ckCEBL shows CEBLPanel (or, with the ACR route controller, its panel);
    // the mode caption cycles Off, AP (only with an autopilot source), Manual.
    void ckCEBLClick(QObject* sender);
    void lblCEBLtopClick(QObject* sender);
    void SyncCeblPanel(int32_t reason);  // the manager set its mode: nothing to do
    // The three up-downs: course 0..3599 tenths of a degree (wrapping), turn 0..1000
    // hundredths of a NM, distance 0..100 tenths of a NM.
    void edCEBLcrsKeyUp(QObject* sender);
    void edCEBLturnKeyUp(QObject* sender);
    void edCEBLdistKeyUp(QObject* sender);
    void udCEBLcrsChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void udCEBLturnChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void udCEBLdistChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    overlay::CEBLManager CeblManager;
    // Setup and auxiliary menus, the function-key panel, the time zone and wheel-over editors,
    // the tool pages' change and the notice area.
    void cmbSetupChange(QObject* sender);
    void cmbAuxChange(QObject* sender);
    void rbF1Click(QObject* sender);
    void rbF2Click(QObject* sender);
    void cbF1F2Change(QObject* sender);
    void btnXClick(QObject* sender);
    void udTimeZoneChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void udWheeloverChangingEx(QObject* sender, bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void ToolDlgChange(QObject* sender);
    // The tool pages' numeric edits back to 25 pixels high.
    void KeepNumericEditsHigh();
    void NoticeClick(QObject* sender);
    // The ETA at a waypoint of the monitored route (days; 0 when none): planned leg times plus
    // the rest at the route's default speed, the check panel's ETA speed while its ETA page is
    // shown, or the speed over ground when the waypoint panel asks for the current speed.
    double EtaAtWaypoint(int32_t waypoint) const;
    // ---- End of setup menus, check panels, video switching, chart detach, TimeZero view ----

protected:
    bool event(QEvent* event) override;  // WndProc, then the widget's own
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // start-up and shutdown

private:
    void BindEvents();
    void BindDayNightEvents();  // Day and night
    // Window: controls and layout
    void CreateToolBars();
    void CreateEditBars();
    void CreateChartArea();
    void CreateSidePanel();
    void BindToolBarEvents();
    void PlaceToolBars();
    // The start-up's window step: the window fills the screen, all 30 tool buttons share the
    // tool bar and the bars, chart area and side panel are laid out for the screen.
    void FitToScreen();
    void LoadToolBarPictures();
    // Registers `source` (pictures of `pictureSize` pixels) for recolouring into `shown` with
    // every scheme under `kindId` through the colour lists of `range`, recolours it once and runs
    // `repaint` after each recolouring.
    void RecolourWithEveryScheme(int kindId, vcl::ImageList& source, vcl::ImageList& shown, int pictureSize,
                                 core::ImageListKind::Range range, std::function<void()> repaint);
    void CreateDataPanels();
    // The position panel's value lines, closed up in its low form (low screen, waypoint panel and
    // tool pages shown) so that every line stays in the panel.
    void PlaceGpsValueLines(bool low);
    void CreateMessagePanel();
    void CreatePanelShells();  // Panel layout
    void CreateNumericEdits();
    void InstallHints();
    QImage windRose_;  // the wind rose as last drawn, shown by pbWind
    void ShowToolBarPictures();
    void PaintLatLonGrid(QPainter& canvas, const chartview::MapView& view, const ce::GeoRect& visible);  // Chart handling
    void CreateDisplaySetControls();
    void ApplyDisplaySelection(int32_t displaySet, int32_t selection, int32_t category, uint8_t userChartBits);
    void SwitchPresentation(QObject* sender, bool paperChart);
    void SwitchPresentationLayers(bool paperChart);
    void FinishOpenEdit();
    std::vector<QWidget*> SecondaryWindows() const;
    void ArpaExecute(bool secondRadar);
    // The object inspector and the overlay notices inspector, where shown.
    void HideQueryWindows();
    vcl::ImageList ImageList1x;              // the tool-bar pictures before recolouring
    vcl::ImageList ImageList2x;            // the symbol pictures before recolouring
    vcl::ImageList ImageList3x, ImageList4x;  // the line and route bar pictures before recolouring
    vcl::ImageList ImageListLogo, ImageListLogoX;  // the logo of pnLogo, shown and before recolouring
    core::SchemeCursors SchemeCursorPictures;  // screen cursors 11 to 16, made once per scheme
    int colourListener_ = -1;
    int dataPanelColourListener_ = -1;  // the drift compass and the depth trend follow the scheme
    // Network sockets
    void CreateSockets();
    void CreateFtpServer();  // Station data transfer
    // Remote view server
    void CreateRemoteViewServer();
    void SendScreenPicture(net::WSocketClient& client);
    void DrawRemoteChartPicture(const sentences::RemoteViewRequest& request);
    // The chart picture's size a client asked for (ServPanel, ServBox and CaptureBitmap): each
    // side 1 to 4096 pixels, else refused and logged.
    void SetRemotePictureSize(QSize size);
    std::unique_ptr<NetworkInputSocket>& InputSocketSlot(int n);
    NetworkInputSocket& InputSocket(int n);
    void StartSentenceOutput();
    // The sentence layer's share of the once-a-second work; the slots whose time-out has just
    // reached 0, a bit each.
    unsigned OneSecondSentencePass();
    void PublishOutputTick();

    std::unique_ptr<win::BusWindow> busWindow_;
    std::unique_ptr<alerts::AlarmManager> alarmManager_;
    // The master volume of the computer's loudspeakers (the alarm volume slider).
    std::unique_ptr<alerts::VolumeManager> volumeManager_;
    // Chart manager links
    chartmanager::ChartViewsForScales* scaleViews_ = nullptr;
    chartmanager::MainWindowForScales* scaleWindow_ = nullptr;
    chartmanager::LegendStatus legendStatus_;
    WindowForDisplaySettings* displayWindow_ = nullptr;
    chartmanager::MainWindowForBlinkTimer* blinkWindow_ = nullptr;
    chartmanager::keys::MainKeyCommands* keys_ = nullptr;
    std::unique_ptr<CompositionRoot> root_;  // after what it connects, so it goes first
    std::unique_ptr<win::SoundPlayer> soundPlayer_;
    // Main loop
    std::unique_ptr<MainLoopParts> mainLoop_;
    // The main view's new drawing served between passes (MainViewDrawn); gone before the loop.
    form::QueuedCall mainViewDrawnServe_{[this] { ServeMainViewDrawn(); }};
    void ServeMainViewDrawn();
    bool sentenceOutputStarted_ = false;
    int socketSetupMinute_ = -1;  // minute of the clock at the last socket set-up
    // Screen image and overview panel
    RemoteViewClientsForScreenImage* remoteViewClients_ = nullptr;
    OverviewOverlayPainter* overviewPainter_ = nullptr;
};

// The main window, while it exists.
extern TForm1* Form1;

}  // namespace korvan::mainwindow
