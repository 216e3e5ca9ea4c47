#pragma once
// The standby guard of the 100 ms pass: standby mode ("Standby Mode", ckNoAlarm) silences the
// route and anti-grounding alerts in harbour, so it is left as soon as the ship goes faster
// than the standby speed limit or has been in standby longer than the time limit, and it
// cannot be switched on again until the speed is back at or below the limit.

#include <optional>

namespace korvan::mainwindow::loop {

struct StandbyInputs {
    double speedLimitKnots = 0.0;  // harbour_mode_max_speed; 0 or less: no speed limit
    double timeLimitMinutes = 0.0; // harbour_mode_max_time; 0 or less: no time limit
    double speedOverGroundKnots = 0.0;
    bool checked = false;          // standby mode is on
    bool enabled = true;           // the check box can be used
    double daysInStandby = 0.0;    // since standby mode began
};

struct StandbyActions {
    bool leave = false;                 // uncheck the box and leave standby mode
    std::optional<bool> enable;         // a new enabled state of the box, when it changes
};

StandbyActions EvaluateStandbyGuard(const StandbyInputs& in);

}  // namespace korvan::mainwindow::loop
