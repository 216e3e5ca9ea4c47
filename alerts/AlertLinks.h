#pragma once
// What the alert manager asks of the rest of the program: the sentence layer's output
// threads, sounds and display monitor, the sensor input's state, the target table and the
// route monitor. The owner registers one implementation; every call has a harmless default so
// that a subsystem that is not there yet changes nothing.

#include <cstdint>
#include <optional>

namespace korvan::alerts {

// The inputs whose targets expire together when the input is lost.
enum class TargetSource : uint8_t { Radar1, Radar2, Ais };

// What the acknowledge side effects read of one target slot.
struct TargetLostInfo {
    int32_t lostState = 0;  // LostState of the slot
    char status = 0;        // Status letter ('T', 'L', 'X', ...)
};

class AlertLinks {
public:
    virtual ~AlertLinks() = default;

    // Output threads of the four alert ports: run one pass.
    virtual void SignalAlarmComOut() {}
    virtual void SignalVdrComOut() {}
    virtual void SignalInsComOut() {}
    virtual void SignalNP5000ComOut() {}

    // Sounds and the display monitor.
    virtual void TriggerWarningSound() {}
    virtual void SetMonitorAlertState(bool /*alarmsSounding*/, bool /*warningsSounding*/) {}
    virtual bool MonitorAlarmIndicationOn() const { return false; }
    virtual void SendMonitorCommand(int32_t /*command: 37 on, 38 off*/) {}
    virtual void SetBnwasOutputDue() {}
    virtual void SendAlertOccurred() {}            // to the video window
    virtual void RestoreMonitorInputOnAlert() {}

    // Main window state.
    virtual bool StandbyMode() const { return false; }
    virtual bool TestingMode() const { return false; }

    // Sensor input. The defaults read the program's sensor time-out table and refresh a slot
    // through the sentence input.
    virtual int32_t SensorTimeout(int32_t slot) const;
    virtual void SetSensorTimeout(int32_t slot, int32_t seconds);
    virtual char AutopilotMode() const { return '-'; }
    virtual int32_t TrackControlDataTimeout() const { return 0; }
    virtual bool AisDataSeen() const { return false; }
    virtual void SetTrackPositionLost(bool) {}
    virtual void SetTrackHeadingLost(bool) {}
    virtual void ResetPositionFix(int32_t /*sensor 0 or 1*/) {}

    // Target table.
    virtual void ExpireTargets(TargetSource) {}
    // The operator's purge of every lost AIS target (acknowledge of the lost AIS sensor).
    virtual void RemoveLostAisTargets() {}
    virtual std::optional<TargetLostInfo> TargetState(int32_t /*slot*/) const { return std::nullopt; }
    virtual void SetTargetLostState(int32_t /*slot*/, int32_t /*lostState*/) {}
    // Frees the slot, closes the target window when it shows it and asks for an overlay redraw.
    virtual void FreeTargetSlot(int32_t /*slot*/) {}

    // Route monitor: marks its held critical route point acknowledged, clears it and asks for
    // an overlay redraw; nothing when it holds none.
    virtual void AcknowledgeCriticalRoutePoint() {}
};

}  // namespace korvan::alerts
