#include "mainwindow/links/chartimport/ForChartImport.h"

#include "chartimport/ImportResults.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

ChartImportOfProgram::ChartImportOfProgram() = default;
ChartImportOfProgram::~ChartImportOfProgram() = default;

void ChartImportOfProgram::InitializeChartLoading()
{
    manager_ = std::make_unique<chartimport::S63Manager>(win::ProgramFolder());
    const int32_t result = manager_->Initialize();
    if (result < 0)
        win::LogError("TCIMainWin::InitializeChartLoading", "Chart Loader Error: " + chartimport::GetS63ResultText(result));
}

bool ChartImportOfProgram::IsCellOutdated(const std::string& database, const std::string& cell) const
{
    return manager_ && manager_->IsCellOutdated(database, cell);
}

}  // namespace korvan::mainwindow
