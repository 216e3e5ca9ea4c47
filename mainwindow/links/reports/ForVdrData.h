#pragma once
// What the charts-in-use message takes from the main window: its window on the bus, the chart
// legend's cells, the operator-activity counter and the position sensor's date.

#include "reports/vdr/VDRDataCollectorNeeds.h"

namespace korvan::mainwindow {

class TForm1;
class ChartLegendWindows;

class ProgramForVdrDataOfWindow final : public reports::ProgramForVdrData {
public:
    ProgramForVdrDataOfWindow(const TForm1& form, const ChartLegendWindows& legends);
    win::HWND MainWindowHandle() const override;
    bool LegendExists() const override;
    void ListChartsInUse(std::vector<reports::ChartInUse>& charts) const override;
    bool OperatorActive() const override;
    reports::UtcDateTime SensorUtcDateTime() const override;

private:
    const TForm1& form_;
    const ChartLegendWindows& legends_;
};

}  // namespace korvan::mainwindow
