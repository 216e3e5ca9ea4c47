#pragma once
// The chart databases the main window opens at start-up and lists in its chart set list
// (cklDataSet): which are selected ([SelectedChartDBs] of Brisline.ini, filled once from the
// older [MenuSetup] chartset_<n> keys), which are never listed, the rule for the "World" and
// "Professional+" bases, and the list's height.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvan::win {
class IniFile;
}

namespace korvan::mainwindow {

struct InstalledChartDatabase {
    std::string name;         // the key in [SelectedChartDBs]
    std::string displayName;  // the list text: the name, or "name [n]"
};

// "CHART SUPPLEMENTARY INFORMATION", "ChartletsBase" and "TestBase" are never listed or opened.
bool NeverListedDatabase(std::string_view name);

// When the ini file has no [SelectedChartDBs], fills it from [MenuSetup] chartset_<k>: k counts
// the installed databases in engine order from 1, leaving out those never listed; a true key
// writes <name>=1. True when the section was filled.
bool FillSelectedChartDbsFromOlderKeys(win::IniFile& ini, const std::vector<InstalledChartDatabase>& installed);

struct ChartSetRow {
    std::string text;
    bool checked = false;
};

// The "World" and "Professional+" rule over the listed rows (display names compared with their
// bracketed number removed). The two may not be used together: when both are checked, the one
// that was not just clicked (`clickedRow`, -1 at start-up) is unchecked and closed, so "World"
// stays only when it was the row clicked.
struct WorldBaseRule {
    bool forceNonEncCheck = false;  // only one row is checked and it is "World" or "Professional+"
    int rowToClose = -1;            // both are checked: this row is unchecked and closed
};
WorldBaseRule ApplyWorldBaseRule(const std::vector<ChartSetRow>& rows, int clickedRow = -1);

// The box shown instead of opening a database that the chart loader is still updating.
inline constexpr char kDatabaseUpdatingCaption[] = "Cannot load database";
std::string DatabaseUpdatingText(const std::string& name);

// Pixel height of the list: 16 per row up to 5 rows when the PC sounds alarms ([Options]
// alarm_sound_pc), up to 8 otherwise, plus 8.
int32_t ChartSetListHeight(size_t rows, bool alarmSoundPc);

}  // namespace korvan::mainwindow
