#pragma once
// What the alert manager needs from the rest of the program, grouped by who provides it: the
// sentence layer below it (port output threads, sounds and the display monitor, the sensor
// time-outs, the target table), the main window, the route monitor and the charts beside the
// main window. The program connects all four when it makes the manager (SentenceLayerCalls is the sentence layer's side); tests
// pass their own. Nothing here has a default: a manager made without one of them refuses to
// start and names what is missing.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "alerts/ChartDangerAlerts.h"

namespace korvan::alerts {

// The inputs whose targets expire together when the input is lost.
enum class TargetSource : uint8_t { Radar1, Radar2, Ais };

// What the acknowledge side effects read of one target slot.
struct TargetLostInfo {
    int32_t lostState = 0;  // LostState of the slot
    char status = 0;        // Status letter ('T', 'L', 'X', ...)
};

// Provided by the sentence layer. Output-thread and monitor calls may come from the main
// thread only; the sentence layer hands them to its threads.
class SentenceLayerForAlerts {
public:
    virtual ~SentenceLayerForAlerts() = default;

    // Output threads of the four alert ports: run one pass.
    virtual void SignalAlarmComOut() = 0;
    virtual void SignalVdrComOut() = 0;
    virtual void SignalInsComOut() = 0;
    virtual void SignalNP5000ComOut() = 0;

    // Sounds and the display monitor.
    virtual void TriggerWarningSound() = 0;
    virtual void SetMonitorAlertState(bool alarmsSounding, bool warningsSounding) = 0;
    virtual bool MonitorAlarmIndicationOn() const = 0;
    virtual void SendMonitorCommand(int32_t command /* 37 on, 38 off */) = 0;
    virtual void SetBnwasOutputDue() = 0;

    // Sensor input: the time-out table (slot 0..23; -1 no current data).
    virtual int32_t SensorTimeout(int32_t slot) const = 0;
    virtual void SetSensorTimeout(int32_t slot, int32_t seconds) = 0;
    virtual char AutopilotMode() const = 0;
    virtual int32_t TrackControlDataTimeout() const = 0;
    virtual bool AisDataSeen() const = 0;
    virtual void SetTrackPositionLost(bool lost) = 0;
    virtual void SetTrackHeadingLost(bool lost) = 0;
    virtual void ResetPositionFix(int32_t sensor /* 0 or 1 */) = 0;

    // Target table.
    virtual void ExpireTargets(TargetSource source) = 0;
    // The operator's purge of every lost AIS target (acknowledge of the lost AIS sensor).
    virtual void RemoveLostAisTargets() = 0;
    virtual std::optional<TargetLostInfo> TargetState(int32_t slot) const = 0;
    virtual void SetTargetLostState(int32_t slot, int32_t lostState) = 0;
    // Frees the slot, closes the target window when it shows it and asks for an overlay redraw.
    virtual void FreeTargetSlot(int32_t slot) = 0;
};

// Provided by the main window.
class MainWindowForAlerts {
public:
    virtual ~MainWindowForAlerts() = default;
    virtual bool StandbyMode() const = 0;
    virtual bool TestingMode() const = 0;
    virtual void SendAlertOccurred() = 0;  // to the video window
    virtual void RestoreMonitorInputOnAlert() = 0;
};

// Provided by the route monitor.
class RouteMonitorForAlerts {
public:
    virtual ~RouteMonitorForAlerts() = default;
    // Marks its held critical route point acknowledged, clears it and asks for an overlay
    // redraw; nothing when it holds none.
    virtual void AcknowledgeCriticalRoutePoint() = 0;
};

// Provided by the main window from its chart manager, main chart view and docking display:
// what the chart danger alerts read to tell whether the ship stands still.
class ChartsForAlerts {
public:
    virtual ~ChartsForAlerts() = default;
    // The chart manager exists and holds an open chart database.
    virtual bool ChartDatabaseOpen() const = 0;
    // The main chart view's own-ship record; none without a view or a known position.
    virtual std::optional<OwnShipViewState> MainViewOwnShip() const = 0;
    // [AnchorGuard] anchor_mode as the program holds it now.
    virtual int32_t AnchorMode() const = 0;
    // The docking display's anchor-watch alarm; none while the docking display is absent.
    virtual std::optional<bool> DockingAnchorWatchAlarm() const = 0;
};

struct AlertManagerNeeds {
    SentenceLayerForAlerts* sentences = nullptr;
    MainWindowForAlerts* window = nullptr;
    RouteMonitorForAlerts* routeMonitor = nullptr;
    ChartsForAlerts* charts = nullptr;

    // The names of the needs not connected, empty when all are.
    std::vector<std::string_view> Missing() const;
};

}  // namespace korvan::alerts
