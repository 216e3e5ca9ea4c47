#include "mainwindow/links/reports/ForVdrData.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "sentences/input/InputReading.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

ProgramForVdrDataOfWindow::ProgramForVdrDataOfWindow(const TForm1& form, const ChartLegendWindows& legends)
    : form_(form), legends_(legends)
{
}

win::HWND ProgramForVdrDataOfWindow::MainWindowHandle() const { return form_.WindowHandle(); }

bool ProgramForVdrDataOfWindow::LegendExists() const { return legends_.legend != nullptr; }

void ProgramForVdrDataOfWindow::ListChartsInUse(std::vector<reports::ChartInUse>& charts) const
{
    charts.clear();
    for (const chartview::TMapLegendData& cell : legends_.legend->DataSets)
        charts.push_back({cell.cellName, cell.edition, cell.issueDate, cell.updateNumber, cell.updateDate});
}

bool ProgramForVdrDataOfWindow::OperatorActive() const
{
    return sentences::OperatorActivityCounter >= 0 && sentences::OperatorActivityCounter <= 30;
}

reports::UtcDateTime ProgramForVdrDataOfWindow::SensorUtcDateTime() const
{
    const sentences::OwnShipSensorState& s = sentences::OwnShipSensors;
    return {s.utcYear, s.utcMonth, s.utcDay, s.utcHour, s.utcMinute, s.utcSecond};
}

}  // namespace korvan::mainwindow
