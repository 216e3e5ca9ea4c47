/*
 * Checks the rules behind the list of installed chart databases by calling each function directly,
 * without starting the program. They cover filling the stored selection from older ini keys, the
 * names kept out of the list, the choice between World and Professional+, and the list's height.
 * Only the ini test touches the disk, in a temporary folder.
 */
#include "mainwindow/managers/ChartDatabaseList.h"

#include <gtest/gtest.h>

#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

TEST(ChartDatabaseList, OlderChartSetKeysFillTheSelectionOnce)
{
    korvan::test::TempProgramFolder home;
    home.write("Brisline.ini", "[MenuSetup]\nchartset_1=1\nchartset_2=0\nchartset_3=1\n");
    win::IniFile ini(home / "Brisline.ini");
    // The supplementary database takes no number, so chartset_1 to chartset_3 stand for A, B and
    // C, and the values 1, 0, 1 select A and C. The key written for C is its plain name, without
    // the suffix.
    const std::vector<InstalledChartDatabase> installed = {
        {"CHART SUPPLEMENTARY INFORMATION", "CHART SUPPLEMENTARY INFORMATION"}, {"A", "A"}, {"B", "B"}, {"C", "C [2]"}};
    EXPECT_TRUE(FillSelectedChartDbsFromOlderKeys(ini, installed));
    EXPECT_EQ(ini.ReadSection("SelectedChartDBs"), (std::vector<std::string>{"A", "C"}));
    EXPECT_TRUE(ini.ReadBool("SelectedChartDBs", "C", false));

    // A section that exists is the operator's choice: it is never filled again.
    ini.WriteBool("SelectedChartDBs", "A", false);
    EXPECT_FALSE(FillSelectedChartDbsFromOlderKeys(ini, installed));
    // The default here is true, so false can only come from the value stored in the file, read
    // through a second IniFile.
    EXPECT_FALSE(win::IniFile(home / "Brisline.ini").ReadBool("SelectedChartDBs", "A", true));
}

TEST(ChartDatabaseList, NeverListedNames)
{
    for (const char* name : {"CHART SUPPLEMENTARY INFORMATION", "ChartletsBase", "TestBase"})
        EXPECT_TRUE(NeverListedDatabase(name)) << name;
    EXPECT_FALSE(NeverListedDatabase("testbase"));  // compared exactly
    EXPECT_FALSE(NeverListedDatabase("World"));
}

TEST(ChartDatabaseList, WorldAndProfessionalRule)
{
    // With both World and Professional+ checked, World closes at start-up (row 2 in "both"); after
    // a click the clicked row stays and the other closes.
    const struct {
        const char* what;
        std::vector<ChartSetRow> rows;
        bool force;
        int close;
        int clicked = -1;  // the row the operator just checked; -1 at start-up
    } cases[] = {
        {"World alone", {{"World [2]", true}, {"Baltic", false}}, true, -1},
        {"Professional+ alone", {{"Professional+", true}}, true, -1},
        {"both", {{"Baltic", true}, {"Professional+ [3]", true}, {"World", true}}, false, 2},
        {"World with an ENC", {{"World", true}, {"Baltic", true}}, false, -1},
        {"World unchecked", {{"World", false}, {"Baltic", true}}, false, -1},
        {"empty", {}, false, -1},
        {"World checked beside Professional+", {{"World", true}, {"Professional+", true}}, false, 1, 0},
        {"Professional+ checked beside World", {{"World", true}, {"Professional+", true}}, false, 0, 1},
    };
    for (const auto& c : cases) {
        const WorldBaseRule rule = ApplyWorldBaseRule(c.rows, c.clicked);
        EXPECT_EQ(rule.forceNonEncCheck, c.force) << c.what;
        EXPECT_EQ(rule.rowToClose, c.close) << c.what;
    }
}

TEST(ChartDatabaseList, ListHeightFollowsTheRowLimit)
{
    // The heights fit 16 for each row plus 8: nine rows are cut to eight (136) or, with the flag
    // set, to five (88), while two rows give 40.
    EXPECT_EQ(ChartSetListHeight(9, false), 136);
    EXPECT_EQ(ChartSetListHeight(9, true), 88);
    EXPECT_EQ(ChartSetListHeight(2, true), 40);
}

}  // namespace
}  // namespace korvan::mainwindow
