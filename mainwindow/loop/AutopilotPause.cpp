#include "mainwindow/loop/AutopilotPause.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr int kPausingAutopilotType = 4;
}

void CountDownAutopilotPause(std::atomic<int32_t>& countdown)
{
    int32_t value = countdown.load();
    while (value > 0 && !countdown.compare_exchange_weak(value, value - 1)) {
    }
}

bool AutopilotPauseHoldsRouteChanges(int autopilotType, bool routeMonitoring, int32_t countdown)
{
    return autopilotType == kPausingAutopilotType && routeMonitoring && countdown > 0;
}

}  // namespace korvan::mainwindow::loop
