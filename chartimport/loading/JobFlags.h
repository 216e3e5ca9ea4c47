#pragma once
// The flags every chart job shares with the chart loading window: a job runs (the window starts
// no second one), and the operator asked it to stop (ABORT), which stays set between jobs.

#include <atomic>

namespace korvan::chartimport {

extern std::atomic<bool> ChartLoadingBusy;
extern std::atomic<bool> ChartLoadingStopRequested;

}  // namespace korvan::chartimport
