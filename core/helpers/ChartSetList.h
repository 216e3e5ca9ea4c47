#pragma once
// The main window's list of chart databases (cklDataSet): rebuilt from the chart manager's
// databases, each row checked as `checkedState` unless the operator had set it the other way.

namespace korvan::core {

// Nothing without the chart manager and the main window. Shows at most 5 rows
// (min(rows, 5) x 16 + 6 pixels high), hidden without rows.
void RefreshChartSetList(bool checkedState);

}  // namespace korvan::core
