#pragma once
// The conditions of the on-screen indications that the main window keeps from its own state:
// the charts on screen and their presentation, the active display configuration's date range
// and update review, the target vectors and the ECS mode after each change of the main chart
// view; the monitor's brightness against its calibration after each own-ship update.

#include "chartmanager/NoticeConditions.h"
#include "chartmanager/ScaleSteps.h"

namespace korvan::mainwindow {

class TForm1;

// The chart status pass's inputs from the legend's check at the chart position and the settings.
chartmanager::ChartConditionInputs ChartConditionsOf(const chartmanager::LegendStatus& legend);

// Re-checks the monitor's brightness against the calibrated brightness of the current colour
// scheme; a changed record asks for a full redraw.
void CheckMonitorBrightness(const TForm1& form);

}  // namespace korvan::mainwindow
