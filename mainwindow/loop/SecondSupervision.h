#pragma once
// The supervision steps of the once-a-second tick that decide on counts: the heading and
// position difference alarms, the track-mode sensor check of every minute, the chart engine's
// answer timer, the radar overlay's messages and the keypad heartbeat. Main thread only.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvan::mainwindow::loop {

// The difference of two bearings taken the short way, 0..180 degrees.
double BearingDifference(double a, double b);

enum class AlertStep { None, Raise, Rectify };

// A difference alarm's count: above the limit it grows, below 0.8 times the limit it is 0,
// between it stays; it is 0 when either sensor's time-out is exactly 0. Checked only while
// both sensors' time-outs are above 6. A count of exactly 5 raises the alarm, 0 rectifies it.
struct DifferenceAlarm {
    static constexpr int kRaiseCount = 5;
    int count = 0;
};
AlertStep StepDifferenceAlarm(DifferenceAlarm& alarm, int timeout1, int timeout2, double difference, double limit);

// The low-speed supervision in track mode: with a track-control autopilot type below 2 the
// alarm, from type 2 on the warning (which also needs the speed log to report); the speed
// through the water is compared with tc_speed_min.
struct LowSpeedInputs {
    int autopilotType = 0;        // tc_ap_type
    bool autopilotStateKnown = true;  // type 2: the autopilot reported a state value of 2 or more
    bool trackMode = false;       // the autopilot steers the track ('T')
    int graceCountdown = 0;
    int waterSpeedTimeout = -1;
    double waterSpeedKnots = 0.0;
    double minimumKnots = 0.0;    // tc_speed_min
};
struct LowSpeedStep {
    bool warningKind = false;     // the warning 564 rather than the alarm 277
    AlertStep step = AlertStep::None;
};
LowSpeedStep StepLowSpeed(const LowSpeedInputs& in);

// The track-mode sensor check (once a minute): minutes in track mode with a lost sensor. At
// exactly 10 the reason of the first lost sensor is returned for the operator.
struct TrackModeSensorTimeouts {
    int position1, position2, heading1, heading2, log, monitor;
};
struct TrackModeSensorCheck {
    static constexpr int kMinutes = 10;
    int lossCount = 0;
};
std::optional<std::string_view> StepTrackModeSensorCheck(TrackModeSensorCheck& check, bool trackMode, int graceCountdown,
                                                         const TrackModeSensorTimeouts& t);

// The autopilot status countdown (sentences::trackWarningPending: 3 when a type-2 autopilot
// left track mode on its own): counted down to -1; true in the second it reaches 0.
bool StepAutopilotStatusCountdown(int32_t& countdown);

// The chart redraw watch (core::ChartRedrawWatch): seconds since a chart move was requested, -1
// once the chart engine answered.
struct ChartTimerPanel {
    bool visible = false;
    bool alertColours = false;  // the count has just reached 6
    int shown = 0;
};
ChartTimerPanel StepChartTimer(std::atomic<int32_t>& chartRedrawWatch);

// The radar overlay's message code: -1 idle, 95..99 a message asked for (its text and seconds
// are the radar overlay's status texts, core::RadarOverlayText), else the seconds left of the
// shown message. Returns the text to show (none: keep what is shown), and whether to hide the
// panel.
struct RadarMessageStep {
    std::optional<std::string> text;
    bool hide = false;
};
RadarMessageStep StepRadarMessage(int& code);

// The keypad driver's heartbeat: counts while the 100 ms pass is alive; wraps at 32000.
// Returns the count to send, or nullopt when nothing is sent this second.
std::optional<int> StepKeypadHeartbeat(int& count, bool& aliveFlag, bool driverLoaded, bool heartbeatStopped);

}  // namespace korvan::mainwindow::loop
