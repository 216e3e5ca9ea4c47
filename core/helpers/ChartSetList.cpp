#include "core/helpers/ChartSetList.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "core/helpers/ChartManagerLink.h"
#include "core/helpers/Formatting.h"
#include "core/CoreNeeds.h"

namespace korvan::core {

std::function<std::vector<ChartDatabaseEntry>()>& ChartDatabaseList() {
    static std::function<std::vector<ChartDatabaseEntry>()> hook;
    return hook;
}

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
    const auto& databases = ChartDatabaseList();
    if (!main || !databases) return;

    std::set<std::string> exceptions;
    for (const auto& [text, checked] : main->ChartSetRows())
        if (checked != checkedState) exceptions.insert(TextBeforeBracket(text));

    const std::string detached = main->DetachedSupplementaryLayer();
    std::vector<std::pair<std::string, bool>> rows;
    for (const ChartDatabaseEntry& db : databases()) {
        if (db.name.empty() || db.name == detached ||
            std::find(kHiddenDatabases.begin(), kHiddenDatabases.end(), db.name) != kHiddenDatabases.end())
            continue;
        rows.emplace_back(db.displayText, exceptions.count(db.name) ? !checkedState : checkedState);
    }
    const int shown = std::min<int>(int(rows.size()), kMaxShownRows);
    main->SetChartSetRows(rows, shown * kRowPixels + kFramePixels, !rows.empty());
}

}  // namespace korvan::core
