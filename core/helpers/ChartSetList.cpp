/*
 * Rebuilds the list in one pass: it reads the operator's choices from the current rows, filters
 * the chart manager's databases, then replaces the rows. The reading must come first, because the
 * choices are taken from the old rows.
 */
#include "core/helpers/ChartSetList.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "core/CoreNeeds.h"
#include "core/helpers/ChartManagerLink.h"
#include "core/helpers/Formatting.h"

namespace korvan::core {

namespace {

// Databases that are never offered in the list.
constexpr std::array<std::string_view, 3> kHiddenDatabases{"CHART SUPPLEMENTARY INFORMATION", "ChartletsBase",
                                                            "TestBase"};
constexpr int kMaxShownRows = 5;
constexpr int kRowPixels = 16;
constexpr int kFramePixels = 6;

}  // namespace

void RefreshChartSetList(bool checkedState) {
    MainWindowForCore* main = MainWindowFor(__func__);
    const ChartViewsForCore* views = ChartViewsFor(__func__);
    const std::optional<std::vector<ChartDatabaseEntry>> databases = views ? views->ChartDatabases() : std::nullopt;
    // Without a database result the list stays as it is, whereas an empty result goes on and hides
    // it.
    if (!main || !databases) return;

    std::set<std::string> exceptions;
    // The text before the bracket is the key, since it is matched against db.name below, not
    // against the display text.
    for (const auto& [text, checked] : main->ChartSetRows())
        if (checked != checkedState) exceptions.insert(TextBeforeBracket(text));

    const std::string detached = main->DetachedSupplementaryLayer();
    std::vector<std::pair<std::string, bool>> rows;
    for (const ChartDatabaseEntry& db : *databases) {
        if (db.name.empty() || db.name == detached ||
            std::find(kHiddenDatabases.begin(), kHiddenDatabases.end(), db.name) != kHiddenDatabases.end())
            continue;
        rows.emplace_back(db.displayText, exceptions.count(db.name) ? !checkedState : checkedState);
    }
    // Caps only the height, as all rows are passed on: 2 rows give 38 pixels, 8 rows give 5 x 16 +
    // 6 = 86.
    const int shown = std::min<int>(int(rows.size()), kMaxShownRows);
    main->SetChartSetRows(rows, shown * kRowPixels + kFramePixels, !rows.empty());
}

}  // namespace korvan::core
