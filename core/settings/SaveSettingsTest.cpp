/*
 * Runs SaveSettings with the fixture's hooks on a temporary home folder and judges it by the files
 * left there, by loading them again and by counters in the hooks. A test first opens the guards
 * with Configured, since otherwise the save returns Skipped. Several tests start from a written
 * ini file, load it, change the global records and save, so that kept and changed keys can be told
 * apart.
 */
#include "core/settings/SaveSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreNeeds.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/MainIni.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/settings/test/SettingsFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/IniFile.h"

namespace korvan::core {
namespace {

namespace fs = std::filesystem;
using korvan::test::readFile;

class SaveSettingsTest : public test::SettingsTest {
protected:
    // Sets what the guards at the top of SaveSettings ask for: start-up complete and an mmsi other
    // than kUnconfiguredMmsi.
    void Configured()
    {
        SettingsBlock.mmsi = 211234567;
        StartupComplete = true;
    }
    fs::path Ini() { return home() / "Brisline.ini"; }
};

// Each of the three calls leaves just one guard closed, so each guard is shown to stop the save by
// itself.
TEST_F(SaveSettingsTest, NothingIsSavedBeforeStartupOrForAnUnconfiguredShip)
{
    int bearingsSaved = 0;
    hooks.saveBearings = [&] { ++bearingsSaved; };
    // The file on disk differs from what a save would leave, so an unwanted write shows in the
    // comparison at the end.
    home().write("Brisline.ini", "[MenuSetup]\nhints=0\n");

    SettingsBlock.mmsi = 211234567;
    EXPECT_EQ(SaveSettings(true, home().path(), hooks), SaveOutcome::Skipped);  // start-up not complete
    StartupComplete = true;
    SettingsBlock.mmsi = kUnconfiguredMmsi;
    EXPECT_EQ(SaveSettings(true, home().path(), hooks), SaveOutcome::Skipped);
    SettingsBlock.mmsi = 211234567;
    SavingSettings = true;
    EXPECT_EQ(SaveSettings(true, home().path(), hooks), SaveOutcome::Skipped);

    // The bearing list lies outside both files, so it needs its own check that a skipped save does
    // not reach it.
    EXPECT_EQ(bearingsSaved, 0);
    EXPECT_FALSE(fs::exists(home() / "dta4.res"));
    EXPECT_EQ(readFile(Ini()), "[MenuSetup]\nhints=0\n");
}

TEST_F(SaveSettingsTest, TheBlockIsWrittenWithItsLiveValues)
{
    Configured();
    PrimaryRoute.routeId = 4711;
    // Only the first route gets the flag, so the loaded block must show 1 for route 1 and 0 for
    // route 2; a mix-up of the two would be seen.
    PrimaryRoute.waypoints[0].pendingFlag = 1;
    SecondaryRoute.routeId = 815;
    struct : test::NeutralMainWindow {
        // The value 2 can reach the file only if the window is asked before the block is written.
        void CopyLiveValues(SettingsBlock_typ& b) override { b.colour_mode = 2; }
    } window;
    Connect(&window);

    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);
    // The window is a local of this test, so the core must let go of it before the test ends.
    Connect(static_cast<MainWindowForCore*>(nullptr));
    SettingsBlock_typ loaded{};
    ASSERT_EQ(LoadSettingsBlock(home().path(), loaded), BlockLoadResult::Loaded);
    // The unary plus makes a temporary value, so the macro does not bind a reference to the
    // block's own member.
    EXPECT_EQ(+loaded.save_marker, 1234);
    EXPECT_EQ(+loaded.route1_id, 4711);
    EXPECT_EQ(+loaded.route1_forward, 1);
    EXPECT_EQ(+loaded.route2_id, 815);
    EXPECT_EQ(+loaded.route2_forward, 0);
    EXPECT_EQ(+loaded.colour_mode, 2);
    EXPECT_EQ(+loaded.mmsi, 211234567);
}

TEST_F(SaveSettingsTest, WritingBackKeepsCommentsUnknownKeysAndSetupsSections)
{
    // Kept as a separate string because the same text, comment line included, must stand unchanged
    // at the start of the saved file.
    const std::string nmeaPort = "[NmeaPort]\n; ports are Setup's\nsensor_port_1=3\nsensor_txt_1=GPS 1\n";
    home().write("Brisline.ini",
                 nmeaPort +
                 "\n[MenuSetup]\n; display\nhints=0\nmy_own_key=keep me\nalarm_caution=1\n"
                 "[Options]\nlatest_chart_load_path=/media/charts\nblock_load_path_updates=1\n"
                 "serial_PZRV_port=3\n[Unknown]\nx=1\n");
    // Loading first takes the file's values into the records; the two assignments after it then
    // make memory and file differ on purpose.
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    Configured();
    SettingsBlock.hints = 1;
    // Differs from the path in the file, which also has block_load_path_updates=1; the check below
    // expects the file's path to survive the save.
    IniGlobals.latest_chart_load_path = "/elsewhere";

    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);
    const std::string text = readFile(Ini());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(text.rfind(nmeaPort, 0), 0u) << text;
    // One search string covers it all: hints goes from 0 to 1 and alarm_caution from 1 to 0, while
    // the comment and the unknown key keep their places between them.
    EXPECT_NE(text.find("; display\nhints=1\nmy_own_key=keep me\nalarm_caution=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Unknown]\nx=1\n"), std::string::npos);

    win::IniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Options", "latest_chart_load_path", ""), "/media/charts");
    EXPECT_EQ(ini.ReadInteger("Options", "serial_PZRV_port", 0), 3);
    EXPECT_EQ(ini.ReadString("Info", "KORVAN", ""), "Ver. 4.8.3.9");
    EXPECT_FALSE(ini.ValueExists("ShipData", "boat_length"));  // Setup's keys are not written
    EXPECT_TRUE(ini.ValueExists("ShipData", "ais_active"));
    EXPECT_EQ(ini.ReadString("MenuSetup", "nt_sel_area", ""), "0FFFFFFF");
    EXPECT_FALSE(ini.ValueExists("Setup", "tc_ap_type"));
}

TEST_F(SaveSettingsTest, TheDetectedComponentVersionsAreWrittenAndOthersKept)
{
    Configured();
    hooks.componentVersions = ComponentVersionTexts{"5.1.3 (build 17)", "1.5.4"};
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);
    {
        // The inner scope ends this IniFile before the next save, and the later checks read
        // through a new one.
        win::IniFile ini(Ini());
        EXPECT_EQ(ini.ReadString("Info", "C-Map SDK", ""), "5.1.3 (build 17)");
        EXPECT_EQ(ini.ReadString("Info", "Navtor SDK", ""), "1.5.4");
    }
    hooks.componentVersions.reset();  // a program that does not detect them keeps the stored texts
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);
    win::IniFile ini(Ini());
    EXPECT_EQ(ini.ReadString("Info", "C-Map SDK", ""), "5.1.3 (build 17)");
    EXPECT_EQ(ini.ReadString("Info", "Navtor SDK", ""), "1.5.4");
}

TEST_F(SaveSettingsTest, SavedValuesReadBackTheSame)
{
    Configured();
    // Only index 3 is set; the check that index 2 is still 0 would catch values read back one
    // place off.
    SettingsBlock.show_std[3] = 1;
    // The half shows that the fraction survives being written as text.
    SettingsBlock.copy_after = 46000.5;
    // The longitude comes first here: -3.25 is expected back in lon and 54.5 in lat.
    SetAnchorPosition(SettingsBlock, {ce::geo::deg2nrm(-3.25), ce::geo::deg2nrm(54.5)});
    SettingsBlock.wp_t_eta = -3;
    SettingsBlock.navtex_stations[199] = 1;
    IniGlobals.track_select_last_num_days = 14;
    IniGlobals.red_s52_reduce_blue = 0.35f;
    // The letter outside ASCII shows that the text's bytes survive the way out and back.
    IniGlobals.ais_password = "sécret";
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);

    // A fresh start from the ini file alone: every value must come back from it.
    fs::remove(home() / "dta4.res");
    // With the block file gone and both records reset, no value can survive in memory. The
    // password is the one that returns by way of the secrets file.
    SetSettingsBlockDefaults(SettingsBlock);
    IniGlobals = MainIniGlobals{};
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    EXPECT_EQ(+SettingsBlock.show_std[3], 1);
    EXPECT_EQ(+SettingsBlock.show_std[2], 0);
    EXPECT_DOUBLE_EQ(+SettingsBlock.copy_after, 46000.5);
    EXPECT_EQ(+SettingsBlock.anchor_position.lat, ce::geo::deg2nrm(54.5));
    EXPECT_EQ(+SettingsBlock.anchor_position.lon, ce::geo::deg2nrm(-3.25));
    EXPECT_EQ(+SettingsBlock.wp_t_eta, -3);
    EXPECT_EQ(+SettingsBlock.navtex_stations[199], 1);
    EXPECT_EQ(IniGlobals.track_select_last_num_days, 14.0);
    // A float comparison with a small tolerance, as 0.35 has no exact binary form and passes
    // through text.
    EXPECT_FLOAT_EQ(IniGlobals.red_s52_reduce_blue, 0.35f);
    EXPECT_EQ(IniGlobals.ais_password, "sécret");
}

// Follows the password through three loads: from the settings file, from the secrets file after
// the save, and from the settings file again when both hold one.
TEST_F(SaveSettingsTest, TheAisPasswordMovesIntoTheOwnerOnlySecretsFile)
{
    home().write("Brisline.ini", "[Setup]\nais_password=fromSetup\nais_password_admin=1\n");
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    EXPECT_EQ(IniGlobals.ais_password, "fromSetup");
    Configured();
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);

    win::IniFile ini(Ini());
    EXPECT_FALSE(ini.ValueExists("Setup", "ais_password"));
    // The neighbouring key with the longer name must stay, so the removal has to match the whole
    // key.
    EXPECT_TRUE(ini.ReadBool("Setup", "ais_password_admin", false));
    const fs::path secrets = home() / "Brisline.secrets";
    EXPECT_EQ(win::IniFile(secrets).ReadString("Setup", "ais_password", ""), "fromSetup");
    // The mask leaves just the permission bits, which must be exactly read and write for the
    // owner.
    EXPECT_EQ(fs::status(secrets).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // Cleared so that the next check cannot pass on the value left from the first load.
    IniGlobals.ais_password.clear();
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));  // from the secrets file now
    EXPECT_EQ(IniGlobals.ais_password, "fromSetup");

    // The secrets file still holds fromSetup at this point, so the load has to prefer the settings
    // file.
    home().write("Brisline.ini", "[Setup]\nais_password=newer\n");  // written after the last save
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    EXPECT_EQ(IniGlobals.ais_password, "newer");
}

TEST_F(SaveSettingsTest, TheTransferPasswordMovesIntoTheOwnerOnlySecretsFileAtTheFirstSave)
{
    home().write("Brisline.ini", "[Transfer]\nuser=station\npassword=fromIni\n");
    // Makes the settings file readable for everyone, so the check on the secrets file shows that
    // it does not take over this mode.
    ASSERT_EQ(::chmod(Ini().c_str(), 0644), 0);
    ASSERT_TRUE(LoadMainIni(home().path(), hooks, {}));
    Configured();
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);

    const std::string saved = readFile(Ini());
    // Searches the whole text and not just the key, so a copy left anywhere in the file would
    // fail.
    EXPECT_EQ(saved.find("fromIni"), std::string::npos) << saved;
    EXPECT_EQ(win::IniFile(Ini()).ReadString("Transfer", "user", ""), "station");
    const fs::path secrets = home() / "Brisline.secrets";
    EXPECT_EQ(win::IniFile(secrets).ReadString("Transfer", "password", ""), "fromIni");
    EXPECT_EQ(fs::status(secrets).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A later save keeps it there; one set again by hand in the settings file moves again.
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);
    EXPECT_EQ(win::IniFile(secrets).ReadString("Transfer", "password", ""), "fromIni");
    win::IniFile(Ini()).WriteString("Transfer", "password", "newer");
    // The secrets file already holds fromIni, so this save must replace a stored password and not
    // only add a missing one.
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);
    EXPECT_FALSE(win::IniFile(Ini()).ValueExists("Transfer", "password"));
    EXPECT_EQ(win::IniFile(secrets).ReadString("Transfer", "password", ""), "newer");
}

TEST_F(SaveSettingsTest, ChartDatabaseListAndSectionOwners)
{
    Configured();
    // The bracketed part is cut from a name, so "Charts A [3 cells]" becomes the key "Charts A".
    // "[x]" and the empty text leave no name and no key, while the unchecked "Baltic [2]" is still
    // listed.
    hooks.chartDbList = [] {
        return std::vector<std::pair<std::string, bool>>{{"Charts A [3 cells]", true}, {"[x]", false}, {"", true}, {"Baltic [2]", false}};
    };
    std::vector<std::string> written;
    hooks.routeControllerIsBrunvoll = [] { return true; };
    // The read side stays empty, as a save calls only write. Both owners are registered, so the
    // single entry in the list shows that CEBL was passed over.
    hooks.sections["Brunvoll"] = {{}, [&](win::IniFile&) { written.push_back("Brunvoll"); }};
    hooks.sections["CEBL"] = {{}, [&](win::IniFile&) { written.push_back("CEBL"); }};
    ASSERT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Saved);

    win::IniFile ini(Ini());
    EXPECT_EQ(ini.ReadSection("SelectedChartDBs"), (std::vector<std::string>{"Charts A", "Baltic"}));
    EXPECT_FALSE(ini.SectionExists("x"));
    EXPECT_TRUE(ini.ReadBool("SelectedChartDBs", "Charts A", false));
    EXPECT_EQ(written, std::vector<std::string>{"Brunvoll"});
}

// Rests on the writing order: [Options] comes before the RouteLib handler and [Info] after it. The
// handler's error therefore parts the two keys, the first saved as 1 and the second left at 5.
TEST_F(SaveSettingsTest, AWriterErrorKeepsWhatWasWrittenAndTheRestOfTheSave)
{
    Configured();
    home().write("Brisline.ini", "[Options]\nvidorra_enabled=0\n[Info]\nlast_sel_r1_route=5\n");
    IniGlobals.vidorra_enabled = true;
    IniGlobals.last_sel_r1_route = 9;
    hooks.sections["RouteLib"] = {{}, [](win::IniFile&) { throw std::runtime_error("library gone"); }};
    int bearings = 0;
    hooks.saveBearings = [&] { ++bearings; };

    EXPECT_EQ(SaveSettings(false, home().path(), hooks), SaveOutcome::Incomplete);
    win::IniFile ini(Ini());
    EXPECT_TRUE(ini.ReadBool("Options", "vidorra_enabled", false));  // before the error
    EXPECT_EQ(ini.ReadInteger("Info", "last_sel_r1_route", 0), 5);   // after it: unchanged
    // The bearing list is saved after the ini stage, whether or not that stage failed.
    EXPECT_EQ(bearings, 1);
    // A flag left up here would make the next save return Skipped.
    EXPECT_FALSE(SavingSettings);
}

// The first save, with 402, lies below the limit of 502 and must leave the flag set; the second,
// with 510, finds it still set, saves once and clears it.
TEST_F(SaveSettingsTest, DisplayConfigurationsNeedTheNewerChartEngine)
{
    Configured();
    int saves = 0;
    hooks.saveDisplayConfigs = [&] { ++saves; };
    DisplayConfigChanged = true;
    hooks.chartEngineVersion = [] { return 402; };
    SaveSettings(false, home().path(), hooks);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(DisplayConfigChanged);
    hooks.chartEngineVersion = [] { return 510; };
    SaveSettings(false, home().path(), hooks);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(DisplayConfigChanged);
}

// The middle step records itself and then throws, so "store" at the end of the list shows that its
// error did not stop the run.
TEST_F(SaveSettingsTest, ReleaseDevicesRunsEveryStepInOrder)
{
    std::vector<std::string> ran;
    hooks.releaseSteps = {
        {"keyboard lamps", [&] { ran.push_back("lamps"); }},
        {"serial ports", [&] { ran.push_back("ports"); throw std::runtime_error("port busy"); }},
        {"object store", [&] { ran.push_back("store"); }},
    };
    ReleaseDevices(hooks);
    EXPECT_EQ(ran, (std::vector<std::string>{"lamps", "ports", "store"}));
}

}  // namespace
}  // namespace korvan::core
