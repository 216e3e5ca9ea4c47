// The chart legend's check of the charts at the chart position: outdated S-63 cells, and chart
// information that is not up to date (flagged or outdated cells there or at own ship).
#include "chartmanager/Chartlegend.h"
#include "chartview/MapView.h"

namespace korvan::chartmanager {

namespace {

constexpr const char* kS63Prefix = "(S63-";
// Left open after the digits, so it matches both "(S57)" and "(S57-".
constexpr const char* kS57Prefix = "(S57";

// rfind with position 0 can match only at the very start, so the rest of a long name is not
// searched; a string shorter than the prefix gives false.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string withoutBaseExtension(std::string name)
{
    for (size_t at; (at = name.find(".000")) != std::string::npos;) name.erase(at, 4);
    return name;
}

}  // namespace

// The names are put into the text as they come, so a list reads "US4MD81M,US5MD82M" without
// spaces. The count alone decides between singular and plural wording.
std::optional<OutdatedEncTexts> OutdatedEncIndication(int count, const std::string& names)
{
    if (count <= 0) return std::nullopt;
    if (count == 1)
        return OutdatedEncTexts{"SSE 27 - ENC " + names + " is not up to date. MUST NOT be used for Primary NAVIGATION",
                                "SSE 27 - ENC " + names +
                                    " is not up to date.\nA New Edition, Re-issue or Update for this cell is missing and "
                                    "therefore\nMUST NOT be used for Primary NAVIGATION"};
    return OutdatedEncTexts{"SSE 27 - ENCs " + names + " are not up to date. MUST NOT be used for Primary NAVIGATION",
                            "SSE 27 - ENCs " + names +
                                " are not up to date.\nNew Editions, Re-issues or Updates for these cells are missing and "
                                "therefore\nMUST NOT be used for Primary NAVIGATION"};
}

// Goes through DataSets first and turns to own ship's position and the alarm results only if that
// found no chart information. False is also returned when both counts are 0, but then the results
// have been reset.
bool TLegend::CheckChartsUpToDate(int& outdatedEncCount, int& chartInfoCount, std::string& outdatedEncNames) const
{
    if (!chartImport_ || !chartImport_->ManagerExists()) return false;
    outdatedEncCount = chartInfoCount = 0;
    outdatedEncNames.clear();
    const bool s63Installed = chartImport_->HasS63Cells();
    for (const TMapLegendData& d : DataSets) {
        if (s63Installed && d.databaseName.size() >= 8 && startsWith(d.databaseName, kS63Prefix)) {
            const std::string cell = withoutBaseExtension(d.cellName);
            // The record key is the two characters after "(S63-" followed by the cell name:
            // "(S63-AB)" with "US4MD81M.000" looks up "ABUS4MD81M". The length test of 8 keeps
            // substr within the name.
            const std::optional<S63CellRecord> r = chartImport_->S63Cell(d.databaseName.substr(5, 2) + cell);
            // Updates count only within the same edition. Edition 3 update 5 is outdated against
            // edition 3 update 7, whereas edition 4 update 0 is not.
            if (r && (d.edition < r->edition || (d.edition == r->edition && d.updateNumber < r->updateNumber))) {
                ++outdatedEncCount;
                outdatedEncNames += cell + ",";
            }
            // S-63 cells have their own count and do not enter the chart information count.
            continue;
        }
        if (d.attribute261Set || d.attribute257Bit1) ++chartInfoCount;
        // One find is enough for the indication, so the outdated lookup is skipped from then on;
        // flagged cells still add to the count.
        if (chartInfoCount > 0) continue;
        if (d.databaseName.size() >= 5 && startsWith(d.databaseName, kS57Prefix) && chartImport_->IsCellOutdated(d.databaseName, withoutBaseExtension(d.cellName)))
            ++chartInfoCount;
    }
    if (chartInfoCount == 0 && chartState_ && chartState_->HasNonS63Base()) {
        chartview::MapView* view = window_ ? window_->MainView() : nullptr;
        const ce::GeoPoint own = window_ ? window_->OwnShipGeoPoint() : ce::GeoPoint{};
        // Own ship's position is examined separately only when it is known and the view reports
        // that it does not show it.
        if (view && chartState_->OwnPositionKnown() && !view->IsPointVisible(own)) {
            if (view->IsBestCellFlaggedAt(&own)) ++chartInfoCount;
            std::vector<std::string> databases, cells;
            if (chartInfoCount == 0 && view->ListCellsAt(&own, databases, cells, true, false, true) && !databases.empty() &&
                databases.size() == cells.size()) {
                // databases[i] and cells[i] describe the same cell, which is why lists of unequal
                // length are passed over above.
                for (size_t i = 0; i < databases.size(); ++i)
                    if (startsWith(databases[i], kS57Prefix) && chartImport_->IsCellOutdated(databases[i], cells[i])) {
                        ++chartInfoCount;
                        break;
                    }
            }
        }
        if (chartInfoCount == 0 && chartState_->AlarmResultsInFlaggedCells()) ++chartInfoCount;
    }
    // Each name was added with a comma behind it; this drops the last one.
    if (!outdatedEncNames.empty()) outdatedEncNames.pop_back();
    return outdatedEncCount > 0 || chartInfoCount > 0;
}

}  // namespace korvan::chartmanager
