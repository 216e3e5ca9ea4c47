#pragma once
// The managers whose subsystems are not built yet: the tide server link. The main window makes,
// calls and deletes it in its places of the start-up and shutdown; it is the small object those
// callers need, and it says in the log, once when it is made, that its subsystem is absent, so
// the operator's log shows why there are no tides on the chart.

#include <cstdint>
#include <string>

namespace korvan::mainwindow {

// The tide prediction server link: no server is present, so the tide button stays disabled.
class StandInTideManager {
public:
    // `mainWindowTitle`: the window that would receive the tide manager's messages.
    void Init(const std::string& mainWindowTitle);
    bool serverPresent() const { return false; }
    bool tidesEnabled() const { return false; }
    void SetShipTimeZone(int32_t tenMinuteSteps) { shipTimeZone_ = tenMinuteSteps; }
    int32_t shipTimeZone() const { return shipTimeZone_; }
    // No map predictions are ever made.
    bool IsMapDataActive() const { return false; }

private:
    int32_t shipTimeZone_ = 0;
};

}  // namespace korvan::mainwindow
