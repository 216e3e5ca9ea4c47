/*
 * Answers the core's questions about alarm ports, chart databases and chart views from the live
 * state of the program, and passes its orders on. Nothing is cached here: the safety toggle is in
 * the active chart configuration and the colour scheme in the window's choice list. The chart
 * manager, the views and the choice list may be absent, so their pointers are tested on each call
 * before use.
 */
#include "mainwindow/links/core/ForCore.h"

#include <QComboBox>
#include <algorithm>

#include "chartmanager/Dlgdnghighlight.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Mapconfig.h"
#include "chartview/MapView.h"
#include "mainwindow/messages/ADPManager.h"
#include "mainwindow/ticks/OwnShipDangerResults.h"
#include "mainwindow/TForm1.h"
#include "sentences/ports/PortTable.h"

namespace korvan::mainwindow {

void AlarmDevices::SetPortBreak(int32_t port, bool on) { sentences::SetPortBreak(port, on); }

void AlarmDevices::SetAlarmRelay(bool on) { sentences::SetAlarmRelay(on); }

std::optional<std::vector<core::ChartDatabaseEntry>> InstalledChartDatabases(const TForm1& form)
{
    // No manager gives nullopt, which callers can tell from the empty list of a manager without
    // databases.
    if (!form.ChartManager) return std::nullopt;
    std::vector<core::ChartDatabaseEntry> entries;
    for (int32_t i = 0, count = form.ChartManager->GetDatabaseCount(); i < count; ++i) {
        core::ChartDatabaseEntry entry;
        // A database whose name can't be read is left out, so an entry's place in the list can be
        // lower than its index in the manager: if index 1 of 3 fails, index 2 becomes entry 1.
        if (form.ChartManager->GetDatabaseName(i, entry.name, entry.displayText)) entries.push_back(std::move(entry));
    }
    return entries;
}

// Toggle 1 of the configuration in force switches the display of all dangers (the safety
// highlight that a navigational hazard alert switches on).
bool ChartViewsOfWindowForCore::SafetyToggleOn() const { return chartmanager::ActiveMapConfig().GetToggle(chartmanager::kKeyDangersAll); }

void ChartViewsOfWindowForCore::SetSafetyToggle(bool on) { chartmanager::ActiveMapConfig().SetToggle(chartmanager::kKeyDangersAll, on); }

int32_t ChartViewsOfWindowForCore::DisplayColourMode() const
{
    // A combo box with nothing selected has index -1, which the clamp turns into 0; an index above
    // kSchemeNightItem becomes kSchemeNightItem.
    return form_.Daylight != nullptr ? std::clamp(form_.Daylight->currentIndex(), 0, TForm1::kSchemeNightItem) : 0;
}

void ChartViewsOfWindowForCore::AdpSetShowAllowed(bool allowed) { TheADPManager.SetShowAllowed(allowed); }

void ChartViewsOfWindowForCore::PassOverviewDangerObjects(bool includeWorld) { PassOwnShipDangerObjects(form_, includeWorld); }

std::vector<ce::GeoPoint> ChartViewsOfWindowForCore::OverviewDangerCheckArea() const
{
    return form_.OverviewView ? form_.OverviewView->GetDangerZonePoints() : std::vector<ce::GeoPoint>{};
}

// One set bit in the flags is enough, but without a main view the answer is false whatever the
// flags hold.
bool ChartViewsOfWindowForCore::MainViewDangerHighlight() const { return form_.MainView && chartmanager::AgndHighlightFlags != 0; }

}  // namespace korvan::mainwindow
