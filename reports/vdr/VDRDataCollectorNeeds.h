#pragma once
// What the charts-in-use collector needs of the main program: its window on the bus, the chart
// legend's cells, the operator's activity and the position sensor's date.

#include <vector>

#include "platform/win/Bus.h"
#include "reports/vdr/ChartsInUseMessage.h"

namespace korvan::reports {

class ProgramForVdrData {
public:
    virtual ~ProgramForVdrData() = default;
    // The main window on the bus; 0 while it does not exist.
    virtual win::HWND MainWindowHandle() const = 0;
    // False while the chart legend window has not been made.
    virtual bool LegendExists() const = 0;
    // The legend's cells, in list order, replacing what `charts` held.
    virtual void ListChartsInUse(std::vector<ChartInUse>& charts) const = 0;
    // The operator-activity counter lies within 0..30.
    virtual bool OperatorActive() const = 0;
    // The UTC date and time last decoded from the position sensor (all 0 while none came).
    virtual UtcDateTime SensorUtcDateTime() const = 0;
};

}  // namespace korvan::reports
