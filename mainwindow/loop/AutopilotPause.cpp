/*
 * Passes the one-second step to the sentence layer's countdown, and holds route changes only while
 * type 4, route monitoring and a positive countdown coincide.
 */
#include "mainwindow/loop/AutopilotPause.h"

#include "sentences/output/OutputRequests.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr int kPausingAutopilotType = 4;
}

void CountDownAutopilotPause(std::atomic<int32_t>& countdown) { sentences::CountDownSecond(countdown); }

bool AutopilotPauseHoldsRouteChanges(int autopilotType, bool routeMonitoring, int32_t countdown)
{
    return autopilotType == kPausingAutopilotType && routeMonitoring && countdown > 0;
}

}  // namespace korvan::mainwindow::loop
