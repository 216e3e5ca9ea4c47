#pragma once
// The program's composition root: the connections between the layers are made here, one
// function per start-up stage, in the order the start-up runs them, each in a file of its own:
//
//   1. ConnectForProgramEntry   (StageProgramEntry.cpp) the program entry, before any window:
//                               the windows the core needs (operator messages, the splash
//                               window's status line), the chart support and the program's
//                               settings record, which the entry's recovery from a failed
//                               settings load reads. It first puts the program-wide state
//                               that a start finds (the display settings' tables, own ship's
//                               readings) back as a new process has it, so that a start in a
//                               process that ran one before starts as a new program does.
//   2. ConnectForMainWindow     (StageMainWindow.cpp) the main window's construction: the main
//                               window and the program's start-up side as the core's start-up
//                               and settings code need them; the sentence layer and the
//                               (absent) GNSS monitor for the core's ship offsets; the remote
//                               view clients and the overview's overlay painter; the windows
//                               made hidden with the main window.
//   3. ConnectForManagers       (StageManagers.cpp) the first tick's managers step, after
//                               InitApplication: the alert manager with everything it needs,
//                               its sentence handlers, the alert manager and the target table
//                               for the core's helpers, and everything the sentence layer needs
//                               (the alert manager with the remote acknowledge, the main window,
//                               the equipment managers, the PC clock).
//   3a. ConnectForChartManager  (StageChartManager.cpp) right after the chart manager is made,
//                               before its databases open: its supplementary layers with the
//                               program's own overlays and Supplementary.ini, the display
//                               settings and the chart settings panel, the blink timer, the
//                               object inspector and the update panel windows.
//   3b. ConnectForWeatherDownload (StageWeatherDownload.cpp) right after the weather download
//                               manager is made at "Loading Weather", before its Init: the
//                               weather window and the weather overlay's loaded forecast.
//   4. ConnectForSettings       (StageSettings.cpp) the settings stage, before the output
//                               threads start: the start values of the sensor time-outs, what
//                               the output threads need (the alert manager's queues, the TCP
//                               servers) and the chart box's overlay painter with the main
//                               window and the painters of the other layers.
//   At the end (StageShutdown.cpp): DisconnectOutput once the output threads are stopped,
//   DisconnectManagers with the managers, and the destructor undoes the rest.
//
// After each stage the root asks every layer that stage needs which of its needs are still
// unconnected, logs each by name and keeps the list (MissingConnections, ConnectionCheck.cpp),
// which the composition-root test requires to be empty.
//
// What the root makes and connects is held in ProgramLinks (ProgramLinks.h), which only the
// root's own files include; this header is what the rest of the program sees of it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::chartview {
class ManualUpdatesForView;
}
namespace korvan::chartloading {
class TCIMainWin;
}
namespace korvan::chartmanager {
class ScrollBlinker;
}
namespace korvan::overlay {
class RouteCheckStarter;
}
namespace korvan::sentences {
struct MonitorThreadLinks;
}
namespace korvan::reports {
class VDRDataCollector;
}
namespace korvan::reports::pip {
class VidorraManager;
}
namespace korvan::reports::navprogram {
class TZManager;
}
namespace korvan::vcl {
class KeyboardLayoutSwitch;
}
namespace korvan::tides {
class MainWindowForTides;
}

namespace korvan::mainwindow {

class TForm1;
class WeatherOfWindow;
class ProgramLinks;
class ProgramSettingsRecord;
struct MarinerObjects;
class UserDataOfStore;
struct PositionWindow;
struct PositionListWindow;
struct QueryWindow;
class ChartLegendWindows;
class TideWindowOfWindow;
class RoutingWindowOfMainWindow;
class AisTargetList;
class MainWindowForUserSettings;
struct ChartMarks;
class ChartLightsOfWindow;
class MarCalcOfWindow;
struct SarWindow;
class RouteMonitoring;
class ChartImportOfProgram;
class ChartLoadingOfProgram;

// Stage 1: before any window exists.
void ConnectForProgramEntry();

// The program's settings record, connected to the core by the program entry stage.
ProgramSettingsRecord& ProgramSettings();

class CompositionRoot {
public:
    explicit CompositionRoot(TForm1& form);
    ~CompositionRoot();  // undoes what the stages connected
    CompositionRoot(const CompositionRoot&) = delete;
    CompositionRoot& operator=(const CompositionRoot&) = delete;

    MarinerObjects* Mariners() const;
    UserDataOfStore* UserData() const;           // User-data copy
    PositionWindow* Positions() const;           // Position entry window
    PositionListWindow* PositionList() const;    // Position list window
    QueryWindow* Query() const;                  // Object information window
    ChartLegendWindows& ChartLegends();          // Legend, INT-1 and viewing groups windows
    AisTargetList* AisList() const;              // the AIS target list window
    MainWindowForUserSettings* UserSettings() const;  // The Default buttons' window
    // The lines of position and NAVTEX markers of a started window.
    static ChartMarks& MarksOf(TForm1& form);
    // The window's chart lights (tests look at the table and the pinned lights).
    static ChartLightsOfWindow& LightsOf(TForm1& form);
    // The charts-in-use message to the screen sender; null without the root.
    static reports::VDRDataCollector* VdrDataOf(TForm1& form);
    // The video window link and the navigation program link; null without the root.
    static reports::pip::VidorraManager* VideoLinkOf(TForm1& form);
    static reports::navprogram::TZManager* TimeZeroOf(TForm1& form);
    // The keypad's alert lamp (Scroll Lock); null without the root.
    static chartmanager::ScrollBlinker* KeypadBlinkerOf(TForm1& form);
    // The maritime calculations window; null before the main window stage and after the root.
    static MarCalcOfWindow* MarCalcOf(TForm1& form);
    // The tide windows' link of a started window (null before the settings stage).
    static TideWindowOfWindow* TideWindowOf(TForm1& form);
    // The weather routing window's side of the main window.
    static RoutingWindowOfMainWindow* RoutingWindowOf(TForm1& form);
    // The search-and-rescue window; null before the root made it.
    static SarWindow* SarWindowOf(TForm1& form);
    // The chart import engines with their chart jobs (load, finalize, delete); null without the
    // root.
    static ChartImportOfProgram* ChartImportOf(TForm1& form);
    // The chart loading window (null before the chart loading set-up).
    static ChartLoadingOfProgram* ChartLoadingOf(TForm1& form);
    static chartloading::TCIMainWin* ChartLoadingWindowOf(TForm1& form);
    // The keyboard layout the window's text-entry windows activate.
    static vcl::KeyboardLayoutSwitch& KeyboardLayoutOf(TForm1& form);

    void ConnectForMainWindow();
    void ConnectForManagers();
    void ConnectForSettings();
    void ConnectForChartManager();
    void ConnectForWeatherDownload();
    // What the display monitor thread is started with in the settings stage: the keypad tones
    // and the alert manager's note of a warning sound.
    sentences::MonitorThreadLinks MonitorLinks() const;
    // What each chart view the managers stage makes tells of objects it finds for the object
    // inspector: the manual update window's manager, once the window is made.
    chartview::ManualUpdatesForView& ManualUpdatesForViews();
    // What the tide manager posts its chart data's message to: this window.
    tides::MainWindowForTides& TideManagerWindow();
    // The tide window with its Tide button; null before the settings stage.
    TideWindowOfWindow* TideWindow();
    // Weather overlay: the weather layer the main view's drawings query, through which the
    // weather manager is made and deleted.
    WeatherOfWindow& WeatherLayerForViews();
    // Route monitoring
    RouteMonitoring& RouteMonitoringWork();
    // Route check
    overlay::RouteCheckStarter& RouteChecks();

    // Once the output threads are stopped: the output's program part goes.
    void DisconnectOutput();
    // Undoes the managers stage: the alert manager's handlers and links go with it.
    void DisconnectManagers();

private:
    std::unique_ptr<ProgramLinks> links_;
};

// The names of the needs found unconnected by the last check of each stage, each as
// "<stage>: <need>"; empty when every stage so far connected all it needs.
const std::vector<std::string>& MissingConnections();

// Logs and records what `missing` names for `stage`, replacing what that stage recorded before.
void RequireConnected(std::string_view stage, const std::vector<std::string_view>& missing);

}  // namespace korvan::mainwindow
