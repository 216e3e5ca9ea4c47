/*
 * Passes port and relay orders to the sentence layer and copies the chart manager's database list
 * for the core.
 */
#include "mainwindow/ForCore.h"

#include "chartmanager/MapManager.h"
#include "mainwindow/TForm1.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {

void AlarmDevices::SetPortBreak(int32_t port, bool on) { sentences::SetPortBreak(port, on); }

void AlarmDevices::SetAlarmRelay(bool on) { sentences::SetAlarmRelay(on); }

// Without a chart manager the result is nullopt, which differs from the empty list of a manager
// that has no databases.
std::optional<std::vector<core::ChartDatabaseEntry>> InstalledChartDatabases(const TForm1& form)
{
    if (!form.ChartManager) return std::nullopt;
    std::vector<core::ChartDatabaseEntry> entries;
    for (int32_t i = 0, count = form.ChartManager->GetDatabaseCount(); i < count; ++i) {
        core::ChartDatabaseEntry entry;
        // An index whose name lookup fails is left out, so positions in the result need not match
        // the manager's indices.
        if (form.ChartManager->GetDatabaseName(i, entry.name, entry.displayText)) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace korvan::mainwindow
