#pragma once
// The 24 sensor time-outs (core::SensorTimeouts): per sensor slot index the seconds left
// before the sensor counts as lost, -1 while it is not supervised. Every accepted sentence
// refreshes its slot; the main window's one-second timer counts them down and the alert
// manager turns a lost one into its lost-sensor alert. Main thread only.

namespace korvan::sentences {

// Slot indices of the time-out table.
enum SensorTimeoutSlot {
    kTimeoutPosition1 = 0,
    kTimeoutPosition2 = 1,
    kTimeoutCogSog1 = 2,
    kTimeoutCogSog2 = 3,
    kTimeoutHeading1 = 4,
    kTimeoutHeading2 = 5,
    kTimeoutSpeedLog = 6,
    kTimeoutRadarTargets1 = 7,
    kTimeoutRadarTargets2 = 8,
    kTimeoutRadarCursor1 = 9,
    kTimeoutRadarCursor2 = 10,
    kTimeoutAis = 11,
    kTimeoutDepth = 12,
    kTimeoutWind = 13,
    kTimeoutRoute = 14,
    kTimeoutTime = 15,
    kTimeoutAutopilotStatus = 16,
    kTimeoutReceivedObjects = 17,
    kTimeoutDisplayMonitor = 18,
    kTimeoutBearingLink = 19,
    kTimeoutAlertHeartbeat = 20,
    kTimeoutAlarmPortAck = 21,
    kTimeoutCurrent = 22,
    kTimeoutAutopilotAlerts = 23,
};

// The autopilot's track-control data time-out, the counter kept beyond the 24 supervised
// slots (seconds; 0 or less: none running). The alert tick counts towards the track-control
// stop only while it is above 0.
extern int TrackControlDataTimeout;

// Sets the slot's counter to `seconds` (also 0 or negative); with seconds above 0 the alert
// manager is first told that the sensor is available. A slot outside 0..23 is ignored.
void SetSensorTimeout(int slot, int seconds);

// The one-second count-down: every counter that is not negative loses one; at 0 or less the
// alert manager is told that the slot is lost. A counter at -1 stays there. Returns a bit per
// slot whose counter reached exactly 0 in this call (its own clean-up is the caller's).
unsigned CountDownSensorTimeouts();

// The start values: slots 0..20 not supervised (-1), then 17 and 19 supervised from the first
// second (1).
void ResetSensorTimeouts();

}  // namespace korvan::sentences
