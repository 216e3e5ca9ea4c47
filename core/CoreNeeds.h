#pragma once
// What the core (state, settings, helpers) needs from the program above it. The program
// implements each interface and hands them over once, through Connect, from its composition
// root; tests hand over their own. Nothing here has a default: a need that was not connected
// is reported by name (Missing) and, when used anyway, logged as an error. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "core/helpers/ManagerLinks.h"
#include "core/helpers/ShipOffsets.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::core {

struct OperatorMessage;
class ProgramForStartup;
class ProgramForSettings;
struct SettingsBlock_typ;

// Provided by the program's windows (the message box service and the splash window).
class WindowsForCore {
public:
    virtual ~WindowsForCore() = default;
    // An operator message box with one OK button.
    virtual void ShowOperatorMessage(const OperatorMessage& message) = 0;
    // The start-up status line of the splash window (nothing once it is gone).
    virtual void SetStartupStatus(const std::string& text) = 0;
};

// Provided by the main window: what the core's helpers read and set of it. Main thread only.
class MainWindowForCore {
public:
    virtual ~MainWindowForCore() = default;
    // Before the settings block is saved: copies the main window's live values that the block
    // keeps into it (copy-from date, conning display, display mode, button states, ...).
    virtual void CopyLiveValues(SettingsBlock_typ& block) = 0;

    // Route helpers.
    virtual ce::GeoPoint ChartCursorPosition() const = 0;  // where the next waypoint goes
    virtual bool WaypointPanelShown() const = 0;        // WpPanel
    virtual float DistanceToCurrentWaypointNm() const = 0;
    virtual bool EtaCalculatorShown() const = 0;         // pnChkWp and pnChkETA

    // Target display filter and acknowledge action.
    virtual int32_t DisplayCategory() const = 0;  // 0 base, 1 standard, 2 all
    virtual bool AlertListButtonPressed() const = 0;  // btnAlert

    // Alert display update.
    virtual std::string AlarmCounterText() const = 0;  // txAlarms as shown
    virtual void SetAlertCounters(int32_t alarms, int32_t warnings, int32_t cautions) = 0;
    virtual void PaintAlertIndicator() = 0;
    virtual bool HideBoxChecked() const = 0;     // ckHideX "Hide"
    virtual void ShowMainPanel() = 0;                           // MainPanel
    virtual bool StandbyBoxChecked() const = 0;  // ckNoAlarm "Standby Mode"
    virtual void UpdateChartSettingsControls() = 0;
    virtual void SetChartChanged() = 0;                // chart-change flag
    // The main view shows a newly drawn scene (MainViewImageReady is set): the window may serve
    // it before its next 100 ms pass takes the flag.
    virtual void MainViewDrawn() = 0;
    virtual void RequestApplyDisplaySettings() = 0;    // apply-display-settings request
    virtual void RequestDangerListRefresh() = 0;       // danger-list refresh request
    virtual void SetChartRefreshCountdown(int32_t seconds) = 0;

    // Ship offsets, chart set list, network settings, video.
    virtual bool RadarSelectionFlag() const = 0;
    virtual std::string DetachedSupplementaryLayer() const = 0;
    // cklDataSet: rows as (text, checked); height in pixels and visibility.
    virtual std::vector<std::pair<std::string, bool>> ChartSetRows() const = 0;
    virtual void SetChartSetRows(const std::vector<std::pair<std::string, bool>>& rows, int32_t heightPx,
                                 bool visible) = 0;
    virtual void SetOwnAddressText(const std::string& address) = 0;
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;

    // Sensor inputs window.
    virtual int32_t MainWindowHeightPx() const = 0;  // 0: not known (nothing is placed by it)
    // True while position source 1's time-out count is not negative (kept by the 100-ms timer).
    virtual bool Position1Available() const = 0;
    // Hands a key (a Qt::Key code) and its modifiers (the bits of Qt::KeyboardModifiers, so that
    // the core needs no Qt header) to the main window's key handler (TForm1::FormKeyDown, no
    // sender); the handler may set key to 0 to swallow it.
    virtual void MainFormKeyDown(int& key, int modifiers) = 0;
    virtual void ReleaseNmeaDataButton() = 0;  // btnNmeaData up
};

// Provided by the equipment managers.
class EquipmentForCore {
public:
    virtual ~EquipmentForCore() = default;
    // The GNSS monitor's antenna (its emergency position's reference point).
    virtual GnssMonitorAntenna MonitorAntenna() const = 0;
};

// Provided by the sentence layer.
class SentenceLayerForCore {
public:
    virtual ~SentenceLayerForCore() = default;
    // The antenna offsets of position sources 1, 2 and dead reckoning, from the conning position.
    virtual void StoreAntennaOffsets(const std::array<OffsetPair, 3>& offsets) = 0;
};

// Provided by the program from its entry on: the chart engine support.
class ChartSupportForCore {
public:
    virtual ~ChartSupportForCore() = default;
    // The splash window's show handler: finds the installed chart engine and chart toolkit
    // versions (sets the chart engine version).
    virtual void DetectComponentVersions() = 0;
};

struct CoreNeeds {
    WindowsForCore* windows = nullptr;     // from the program entry on
    ChartSupportForCore* chartSupport = nullptr;  // from the program entry on
    MainWindowForCore* mainWindow = nullptr;  // while the main window exists
    EquipmentForCore* equipment = nullptr;
    SentenceLayerForCore* sentences = nullptr;
    AlertManagerLink* alertManager = nullptr;
    AlertListWindowLink* alertList = nullptr;
    TargetTableLink* targets = nullptr;
    DevicesForCore* devices = nullptr;
    ChartViewsForCore* chartViews = nullptr;
    ProgramForStartup* startup = nullptr;
    ProgramForSettings* settings = nullptr;  // from the program entry on

    // The names of the needs not connected, empty when all are.
    std::vector<std::string_view> Missing() const;
};

// Connects the core's needs (the composition root; tests with their own implementations), one
// provider at a time; null disconnects it.
void Connect(WindowsForCore* windows);
void Connect(ChartSupportForCore* chartSupport);
void Connect(MainWindowForCore* mainWindow);
void Connect(EquipmentForCore* equipment);
void Connect(SentenceLayerForCore* sentences);
void Connect(AlertManagerLink* alertManager);
void Connect(AlertListWindowLink* alertList);
void Connect(TargetTableLink* targets);
void Connect(DevicesForCore* devices);
void Connect(ChartViewsForCore* chartViews);
void Connect(ProgramForStartup* startup);
void Connect(ProgramForSettings* settings);
// The needs as connected.
const CoreNeeds& ConnectedCoreNeeds();

// The program's windows, the main window; each logs an error naming `user` and returns null
// when not connected.
WindowsForCore* WindowsFor(std::string_view user);
ChartSupportForCore* ChartSupportFor(std::string_view user);
MainWindowForCore* MainWindowFor(std::string_view user);
EquipmentForCore* EquipmentFor(std::string_view user);
SentenceLayerForCore* SentenceLayerFor(std::string_view user);
AlertManagerLink* AlertManagerFor(std::string_view user);
AlertListWindowLink* AlertListFor(std::string_view user);
TargetTableLink* TargetTableFor(std::string_view user);
DevicesForCore* DevicesFor(std::string_view user);
ChartViewsForCore* ChartViewsFor(std::string_view user);
ProgramForStartup* StartupFor(std::string_view user);
ProgramForSettings* SettingsFor(std::string_view user);

}  // namespace korvan::core
