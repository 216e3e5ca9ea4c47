/*
 * Checks the speed limit first, then the time limit, and returns requested changes without
 * touching the check box itself.
 */
#include "mainwindow/loop/StandbyGuard.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr double kMinutesPerDay = 1440.0;
}

StandbyActions EvaluateStandbyGuard(const StandbyInputs& in)
{
    StandbyActions out;
    bool checked = in.checked;
    if (in.speedLimitKnots > 0.0) {
        if (in.speedOverGroundKnots > in.speedLimitKnots) {
            if (checked) {
                out.leave = true;
                // Standby is already being left, so the time check below is skipped.
                checked = false;
            }
            if (in.enabled) out.enable = false;
        } else if (!in.enabled) {
            out.enable = true;
        }
    }
    // Minutes become days: a limit of 30 is about 0.0208.
    if (checked && in.timeLimitMinutes > 0.0 && in.daysInStandby > in.timeLimitMinutes / kMinutesPerDay)
        out.leave = true;
    return out;
}

}  // namespace korvan::mainwindow::loop
