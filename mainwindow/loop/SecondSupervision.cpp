/*
 * Decides, from counters the caller keeps, when alerts, messages and the heartbeat change. The
 * steps share no state with each other; most take a counter by reference, move it by at most one
 * step per call and report what to do. Timing therefore depends on calling each step once per
 * period, since an extra call shortens its delay. Several results hang on a counter being exactly
 * equal to a value, so a counter must not skip values.
 */
#include "mainwindow/loop/SecondSupervision.h"

#include <array>
#include <cmath>
#include <utility>

#include "core/helpers/ManagerCallbacks.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr int kDifferenceTimeoutFloor = 6;
constexpr double kDifferenceClearFactor = 0.8;
constexpr int kChartTimerShownFrom = 6;
constexpr int kHeartbeatWrap = 32000;
}  // namespace

double BearingDifference(double a, double b)
{
    // The sign and whole turns drop out here: 350 and 10 leave 340, which the next line folds to
    // 20.
    double d = std::fabs(std::fmod(a - b, 360.0));
    if (d > 180.0) d = 360.0 - d;
    return d;
}

AlertStep StepDifferenceAlarm(DifferenceAlarm& alarm, int timeout1, int timeout2, double difference, double limit)
{
    if (timeout1 > kDifferenceTimeoutFloor && timeout2 > kDifferenceTimeoutFloor) {
        if (difference > limit) ++alarm.count;
        else if (difference < kDifferenceClearFactor * limit) alarm.count = 0;
    }
    if (timeout1 == 0 || timeout2 == 0) alarm.count = 0;
    // Equality makes a count climbing past 5 return None, but a count resting at 5, with the
    // difference between the two thresholds, returns Raise again on each call.
    if (alarm.count == DifferenceAlarm::kRaiseCount) return AlertStep::Raise;
    if (alarm.count == 0) return AlertStep::Rectify;
    return AlertStep::None;
}

LowSpeedStep StepLowSpeed(const LowSpeedInputs& in)
{
    LowSpeedStep out;
    const bool tracking = in.trackMode && in.graceCountdown == 0;
    if (in.autopilotType < 2) {
        out.step = tracking && std::fabs(in.waterSpeedKnots) < in.minimumKnots ? AlertStep::Raise : AlertStep::Rectify;
        return out;
    }
    out.warningKind = true;
    // With the state unknown the step stays None, so the warning is neither raised nor rectified.
    if (in.autopilotType == 2 && !in.autopilotStateKnown) return out;
    out.step = tracking && in.waterSpeedTimeout > 0 && in.waterSpeedKnots < in.minimumKnots ? AlertStep::Raise
                                                                                             : AlertStep::Rectify;
    return out;
}

std::optional<std::string_view> StepTrackModeSensorCheck(TrackModeSensorCheck& check, bool trackMode, int graceCountdown,
                                                         const TrackModeSensorTimeouts& t)
{
    const std::array<std::pair<int, std::string_view>, 6> sensors{{
        {t.position1, "Position1 error"},
        {t.position2, "Position2 error"},
        {t.heading1, "Heading1 error"},
        {t.heading2, "Heading2 error"},
        {t.log, "Log error"},
        {t.monitor, "Monitor error"},
    }};
    bool anyLost = false;
    for (const auto& [timeout, reason] : sensors) anyLost = anyLost || timeout < 0;
    // The count covers loss of any sensor, so different sensors may contribute to one run; a
    // single check without loss starts it again.
    if (trackMode && graceCountdown == 0 && anyLost) ++check.lossCount;
    else check.lossCount = 0;
    if (check.lossCount != TrackModeSensorCheck::kMinutes) return std::nullopt;
    for (const auto& [timeout, reason] : sensors)
        if (timeout < 0) return reason;
    return "10 min. missing sensor data timeout";
}

ChartTimerPanel StepChartTimer(std::atomic<int32_t>& chartRedrawWatch)
{
    // The view answers from the event loop or its drawing thread: an answer between reading and
    // counting is kept.
    int32_t count = chartRedrawWatch.load();
    // A failed exchange reloads count, so an answer of -1 arriving meanwhile ends the loop instead
    // of being overwritten by the old count plus one.
    while (count >= 0 && !chartRedrawWatch.compare_exchange_weak(count, count + 1)) {
    }
    // After a successful exchange count still holds the old value; this brings it level with the
    // stored one.
    if (count >= 0) ++count;
    ChartTimerPanel panel;
    panel.visible = count >= kChartTimerShownFrom;
    panel.alertColours = count == kChartTimerShownFrom;
    panel.shown = count;
    return panel;
}

RadarMessageStep StepRadarMessage(int& code)
{
    RadarMessageStep step;
    if (code < 0) return step;
    // Countdown values pass through this lookup too, so a shown time must not run through a code
    // that has its own text, or the message would start again.
    if (core::RadarStatusText message = core::RadarOverlayText(code); message.seconds > 0) {
        step.text = std::move(message.text);
        code = message.seconds;
    }
    // For a message of 3 seconds the calls leave 2, 1 and 0; the fourth hides the panel and leaves
    // -1, which is idle.
    if (code == 0) step.hide = true;
    --code;
    return step;
}

bool StepAutopilotStatusCountdown(int32_t& countdown)
{
    if (countdown < 0) return false;
    return --countdown == 0;
}

std::optional<int> StepKeypadHeartbeat(int& count, bool& aliveFlag, bool driverLoaded, bool heartbeatStopped)
{
    if (!driverLoaded || !aliveFlag || heartbeatStopped) return std::nullopt;
    // Using up the flag means the next beat needs the 100 ms pass to set it again; if that pass
    // stalls, the count stands still.
    aliveFlag = false;
    ++count;
    if (count >= kHeartbeatWrap) count = 0;
    return count;
}

}  // namespace korvan::mainwindow::loop
