#pragma once
// The program's chart import manager: made and set up once by the chart loading set-up at
// start-up, then asked by the chart legend and the anti-grounding alerts window whether a cell
// is on its list of outdated S-57 cells. Until the set-up has run there is no manager, and no
// cell is outdated. No S-63 import is built: no S-63 cells are installed.

#include <memory>

#include "chartimport/S63Manager.h"
#include "chartmanager/ChartImportForLegend.h"

namespace korvan::mainwindow {

class ChartImportOfProgram final : public chartmanager::ChartImportForLegend {
public:
    ChartImportOfProgram();
    ~ChartImportOfProgram() override;

    // Makes the manager in the program folder and sets it up; a failed set-up is logged as
    // "Chart Loader Error: <result text>" and the manager kept.
    void InitializeChartLoading();
    bool ManagerExists() const { return manager_ != nullptr; }

    bool HasS63Cells() const override { return false; }
    std::optional<chartmanager::S63CellRecord> S63Cell(const std::string&) const override { return std::nullopt; }
    bool IsCellOutdated(const std::string& database, const std::string& cell) const override;

private:
    std::unique_ptr<chartimport::S63Manager> manager_;
};

}  // namespace korvan::mainwindow
