#pragma once
// The report writers in the main program: the chart usage ring, rewritten once a minute from
// the chart legend's records at the chart position, and its archive when the "12 hr ENC"
// report is printed or saved.

#include <ctime>
#include <optional>
#include <vector>

#include "chartview/Legend.h"
#include "reports/EncUsageLog.h"

namespace korvan::mainwindow {

// The cell in use: the first legend record drawn at the chart position; none when no record is.
std::optional<reports::ChartCellInUse> ChartCellInUseOf(const std::vector<chartview::TMapLegendData>& legend);

// The minute's slot of the program's chart usage ring (log\ENCused.dat).
void RecordChartUsageMinute(const std::vector<chartview::TMapLegendData>& legend, const std::tm& localTime);

// The archive of the program's chart usage ring for the present hour.
void ArchiveChartUsageLogNow();

}  // namespace korvan::mainwindow
