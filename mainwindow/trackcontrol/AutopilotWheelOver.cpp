/*
 * Turns the autopilot's reported distance into a rounded, capped setting value, or -1 for no mark.
 */
#include "mainwindow/trackcontrol/AutopilotWheelOver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvan::mainwindow::trackcontrol {

namespace {
constexpr double kHundredthsNmPerMetre = 0.054;  // 100 / 1852, to three places
constexpr int kNone = -1;
}  // namespace

int WheelOverFromAutopilot(int reportedMetres, double waypointWheelOverMetres, bool turnInProgress)
{
    if (reportedMetres < 1 || reportedMetres <= waypointWheelOverMetres || turnInProgress) return kNone;
    // 1000 m reported and 260 m at the waypoint leave 740 m: 740 * 0.054 + 0.5 = 40.46, so 40.
    const double hundredths = std::floor((reportedMetres - waypointWheelOverMetres) * kHundredthsNmPerMetre + 0.5);
    // The setting is a 16-bit value.
    return int(std::min<double>(hundredths, INT16_MAX));
}

}  // namespace korvan::mainwindow::trackcontrol
