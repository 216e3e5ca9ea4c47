/*
 * Passes chart loading set-up and S-63 cell questions on to the engine set, answering "none" or
 * "not outdated" while it has no manager.
 */
#include "mainwindow/links/chartimport/ForChartImport.h"

#include "core/startup/Splash.h"

namespace korvan::mainwindow {

ChartImportOfProgram::ChartImportOfProgram() = default;

ChartImportOfProgram::~ChartImportOfProgram() = default;

void ChartImportOfProgram::InitializeChartLoading()
{
    engines_.Initialize({.status = [](const std::string& text) { core::SetSplashStatus(text); }});
}

bool ChartImportOfProgram::HasS63Cells() const
{
    return engines_.Manager() && !engines_.Manager()->S63CellStates()->empty();
}

std::optional<chartmanager::S63CellRecord> ChartImportOfProgram::S63Cell(const std::string& key) const
{
    if (!engines_.Manager()) return std::nullopt;
    // Held in a local so that the iterator and the end it is compared with come from the same map.
    // An unlisted key gives an empty result.
    const auto states = engines_.Manager()->S63CellStates();
    const auto found = states->find(key);
    if (found == states->end()) return std::nullopt;
    return chartmanager::S63CellRecord{found->second.edition, found->second.update};
}

bool ChartImportOfProgram::IsCellOutdated(const std::string& database, const std::string& cell) const
{
    return engines_.Manager() && engines_.Manager()->IsCellOutdated(database, cell);
}

}  // namespace korvan::mainwindow
