/*
 * Settles which chart databases are selected and how their list looks. The exclusion test also
 * drives the numbering when older keys are carried over, so changing the excluded names shifts
 * which key belongs to which database. The rule for the two world-wide bases only returns a
 * decision; the caller does the unchecking and closing.
 */
#include "mainwindow/managers/ChartDatabaseList.h"

#include <algorithm>

#include "core/helpers/Formatting.h"
#include "platform/win/IniFile.h"

namespace korvan::mainwindow {

namespace {
constexpr std::string_view kNeverListed[] = {"CHART SUPPLEMENTARY INFORMATION", "ChartletsBase", "TestBase"};
constexpr const char* kSelectedSection = "SelectedChartDBs";
constexpr int32_t kRowHeight = 16, kRowsWithPcSound = 5, kRowsOtherwise = 8, kListMargin = 8;
}  // namespace

bool NeverListedDatabase(std::string_view name)
{
    return std::find(std::begin(kNeverListed), std::end(kNeverListed), name) != std::end(kNeverListed);
}

bool FillSelectedChartDbsFromOlderKeys(win::IniFile& ini, const std::vector<InstalledChartDatabase>& installed)
{
    // An existing section, even an empty one, ends the work here, so later choices are not
    // overwritten by the older keys.
    const std::vector<std::string> sections = ini.ReadSections();
    // The section names compare exactly, as the older versions wrote them.
    if (std::find(sections.begin(), sections.end(), kSelectedSection) != sections.end()) return false;
    win::IniFile::BatchScope batch(ini);
    int k = 0;
    for (const InstalledChartDatabase& db : installed) {
        // Skipped before k moves: with A, TestBase and B installed, B reads chartset_2.
        if (NeverListedDatabase(db.name)) continue;
        ++k;
        if (ini.ReadBool("MenuSetup", "chartset_" + std::to_string(k), false)) ini.WriteBool(kSelectedSection, db.name, true);
    }
    return true;
}

WorldBaseRule ApplyWorldBaseRule(const std::vector<ChartSetRow>& rows, int clickedRow)
{
    int world = -1, professional = -1, checked = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].checked) continue;
        ++checked;
        const std::string base = core::TextBeforeBracket(rows[i].text);
        if (base == "World" && world < 0) world = int(i);
        if (base == "Professional+" && professional < 0) professional = int(i);
        // Stopping early leaves checked incomplete, which does no harm because it is used only
        // when the two bases are not both found.
        if (world >= 0 && professional >= 0) break;
    }
    WorldBaseRule rule;
    // Any click other than on "World", including -1 at start-up, closes "World".
    if (world >= 0 && professional >= 0) rule.rowToClose = clickedRow == world ? professional : world;
    else if (checked == 1 && (world >= 0 || professional >= 0)) rule.forceNonEncCheck = true;
    return rule;
}

std::string DatabaseUpdatingText(const std::string& name)
{
    return "The database " + name +
           " can not be used until loading is completed in Chartivo.\nReturn to Chartivo to complete loading.";
}

int32_t ChartSetListHeight(size_t rows, bool alarmSoundPc)
{
    const int32_t limit = alarmSoundPc ? kRowsWithPcSound : kRowsOtherwise;
    // Three rows give 56 pixels; twelve give 88 with PC sound and 136 otherwise, and an empty list
    // keeps the margin of 8.
    return kRowHeight * std::min<int32_t>(int32_t(rows), limit) + kListMargin;
}

}  // namespace korvan::mainwindow
