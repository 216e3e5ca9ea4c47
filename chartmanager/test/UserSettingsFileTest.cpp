/*
 * Saves and loads user settings files against a fake window that records the values, handlers and
 * steps it receives. Part of the settings lives outside the window, in the active map
 * configuration and the active viewing group tree, which are shared by the whole process. The
 * fixture therefore resets them before each test, and tests that save and then load reset them
 * again in between. Other tests write small files by hand to pin down how single values, missing
 * keys and failures are treated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <variant>
#include <map>
#include <stdexcept>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/UserSettingsFile.h"
#include "chartmanager/test/FakeSettingsWindow.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"
#include "viewinggroups/DisplaySettings.h"

using namespace korvan::chartmanager;
using korvan::viewinggroups::ActiveViewingGroupTree;
using korvan::viewinggroups::TMapViewingGroup;
using korvan::chartmanager::test::FakeWindow;

namespace {

class UserSettingsTest : public ::testing::Test {
protected:
    // Also called in the middle of a test, so that a load cannot pass on state left over from the
    // save. It does not touch the folder, so the saved file survives.
    void SetUp() override
    {
        korvan::viewinggroups::ActiveDisplaySetting = 2;
        ActiveViewingGroupTree() = TMapViewingGroup();
        ActiveViewingGroupTree().BuildDefaultTree();
        ActiveMapConfig() = TMapConfig();
    }
    korvan::test::TempProgramFolder folder;
};

}  // namespace

TEST(UserSettingsFile, Extension)
{
    // The extension is recognised in either case and left as typed; another extension is kept and
    // the right one added behind it.
    EXPECT_EQ(WithSettingsExtension("night"), "night.srncfg");
    EXPECT_EQ(WithSettingsExtension("night.SRNCFG"), "night.SRNCFG");
    EXPECT_EQ(WithSettingsExtension("night.cfg"), "night.cfg.srncfg");
}

TEST_F(UserSettingsTest, SavedFileLoadsBackToTheSameState)
{
    FakeWindow saved;
    saved.values["MenuSetup/hints"] = true;
    // The values are variants, which compare equal only when they hold the same type, so the
    // integer type is spelled out.
    saved.values["MenuSetup/boat_off"] = int32_t{7};
    saved.values["MenuSetup/agnd_highlight"] = int32_t{-1};
    saved.values["Setup/track_select_last_num_days"] = 2.5;
    saved.values["DtaExtras/dispmode"] = int32_t{2};
    ActiveMapConfig().SetDouble(kKeyDeepContour, 45.0);
    ActiveViewingGroupTree().Hide(33010, false, false);
    const auto file = UserSettingsFolder() / WithSettingsExtension("night");
    ASSERT_TRUE(SaveUserSettings(file, saved));
    EXPECT_EQ(std::count(saved.steps.begin(), saved.steps.end(), UserLoadStep::RefreshButtonFlags), 1);

    korvan::win::IniFile ini(file);
    const std::vector<std::string> sections{"MapConfig", "ViewGroups", "ShipData", "MenuSetup", "Dialogs", "Setup", "Options", "DtaExtras"};
    EXPECT_EQ(ini.ReadSections(), sections);
    // The keys in the order of the settings tables, which differs from the order of the load.
    const std::vector<std::string> menu = ini.ReadSection("MenuSetup");
    const auto at = [&](const char* key) { return std::find(menu.begin(), menu.end(), key) - menu.begin(); };
    // Each key must directly follow the one before it, so an extra key written between them fails
    // the test too.
    const std::vector<ptrdiff_t> written{at("ais_range"), at("ais_track"), at("ais_lost"), at("ais_lost_alarm"), at("ais_hideB"),
                                         at("ais_sleep_filter"), at("targets_sleep_classb_range"), at("targets_show_aton_phys")};
    for (size_t i = 1; i < written.size(); ++i) EXPECT_EQ(written[i], written[i - 1] + 1) << i;

    SetUp();
    FakeWindow loaded;
    ASSERT_TRUE(LoadUserSettings(file, loaded));
    auto expected = saved.values;
    // The presentation mode is left out of the comparison: it is applied by the presentation
    // switch, not set like the other controls, and the count of applied keys in the next test
    // leaves it out as well.
    expected.erase("Dialogs/pres_mode");
    loaded.values.erase("Dialogs/pres_mode");
    EXPECT_EQ(loaded.values, expected);
    EXPECT_EQ(ActiveMapConfig().GetDouble(kKeyDeepContour), 45.0);
    EXPECT_FALSE(ActiveViewingGroupTree().IsVisible(33010, false));
    EXPECT_EQ(loaded.interactiveEnded, 1);
    EXPECT_EQ(loaded.monitorCommands, 1);
    EXPECT_EQ(loaded.countdown, 1);
    // The file holds the presentation the new window already has, so nothing is switched.
    EXPECT_EQ(loaded.switches, 0);
}

TEST_F(UserSettingsTest, APartialFileChangesOnlyItsKeysButRunsEveryStep)
{
    const auto file = folder.write("hints.srncfg", "[MenuSetup]\nhints=0\nais_range=8\nwarning_special=2\nwheel_zoom=-1\n"
                                                   "alarm_wp=yes\nag_world=\n");
    FakeWindow w;
    // Seeded with true, so that a value the load changes can be told from one it leaves alone.
    w.values["MenuSetup/hints"] = true;
    w.values["MenuSetup/ais_sleep_filter"] = true;
    w.values["MenuSetup/alarm_wp"] = true;
    w.values["MenuSetup/ag_world"] = true;
    ASSERT_TRUE(LoadUserSettings(file, w));
    EXPECT_EQ(w.values["MenuSetup/hints"], UserValue(false));
    // The stored 8 arrives as 7. The sleep filter, seeded true and absent from this file, ends up
    // false; in the second file, which sets it to 1 beside the same range, it stays true.
    EXPECT_EQ(w.values["MenuSetup/ais_range"], UserValue(int32_t{7}));
    EXPECT_EQ(w.values["MenuSetup/ais_sleep_filter"], UserValue(false));
    // Any number other than zero counts as true, here 2 and -1.
    EXPECT_EQ(w.values["MenuSetup/warning_special"], UserValue(true));
    EXPECT_EQ(w.values["MenuSetup/wheel_zoom"], UserValue(true));
    EXPECT_EQ(w.values["MenuSetup/alarm_wp"], UserValue(true));  // not a number: kept
    EXPECT_EQ(w.values["MenuSetup/ag_world"], UserValue(true));
    size_t keys = 0;
    // Counts the rows that have a key, without the presentation mode; each comparison adds 0 or 1.
    for (const auto& row : UserSettingsRows()) keys += *row.key && std::string_view(row.key) != "pres_mode";
    EXPECT_EQ(w.applied.size(), keys);  // every control set, every handler run
    // All five steps run although the file has a single section.
    EXPECT_EQ(w.steps.size(), 5u);

    const auto filtered = folder.write("filtered.srncfg", "[MenuSetup]\nais_range=8\nais_sleep_filter=1\nuser_res=300\n");
    ASSERT_TRUE(LoadUserSettings(filtered, w));
    EXPECT_EQ(w.values["MenuSetup/ais_sleep_filter"], UserValue(true));
    // 300 is 256 + 44, and 44 is what remains in eight bits.
    EXPECT_EQ(w.values["MenuSetup/user_res"], UserValue(int32_t{44}));  // 8-bit: the low bits
}

TEST_F(UserSettingsTest, PresentationSwitchesAtTheEnd)
{
    const auto file = folder.write("int1.srncfg", "[MenuSetup]\nuser_res=15\n[Dialogs]\npres_mode=1\n");
    FakeWindow w;
    ASSERT_TRUE(LoadUserSettings(file, w));
    EXPECT_EQ(w.int1Magnification, 15);
    EXPECT_EQ(w.presentation, 1);
    EXPECT_EQ(w.switches, 1);
    // The count stays at 1 because the window is already in the presentation the file asks for.
    ASSERT_TRUE(LoadUserSettings(file, w));  // already INT 1: no switch
    EXPECT_EQ(w.switches, 1);
}

TEST_F(UserSettingsTest, FailuresStopTheLoadAndKeepWhatWasApplied)
{
    FakeWindow w;
    EXPECT_FALSE(LoadUserSettings(folder / "missing.srncfg", w));
    // A missing file fails before the window's interactive mode is ended.
    EXPECT_EQ(w.interactiveEnded, 0);

    const auto file = folder.write("broken.srncfg", "[ViewGroups]\n33010=0\n[MenuSetup]\nhints=1\nsafe_fwd=3\n");
    // The load follows its own order of keys, not the file's: boat_off is reached although the
    // file lacks it, after hints and before safe_fwd.
    w.failAt = "MenuSetup/boat_off";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadUserSettings(file, w));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("broken.srncfg"), std::string::npos) << log;
    EXPECT_NE(log.find("MenuSetup/boat_off"), std::string::npos) << log;
    EXPECT_EQ(w.values["MenuSetup/hints"], UserValue(true));
    EXPECT_EQ(w.values["MenuSetup/safe_fwd"], UserValue(int32_t{0}));  // after the failure: unread
    // The viewing groups were loaded before the failing key and are not rolled back.
    EXPECT_FALSE(ActiveViewingGroupTree().IsVisible(33010, false));
    // The closing actions of a complete load are skipped after a failure.
    EXPECT_EQ(w.monitorCommands, 0);
    EXPECT_EQ(w.countdown, 0);
}

TEST_F(UserSettingsTest, SavingOverAFileKeepsWhatItDoesNotWrite)
{
    const auto file = folder.write("old.srncfg", "[Mine]\nkeep=1\n[MenuSetup]\nhints=1\nown=x\n");
    FakeWindow w;
    ASSERT_TRUE(SaveUserSettings(file, w));
    korvan::win::IniFile ini(file);
    EXPECT_EQ(ini.ReadString("Mine", "keep", ""), "1");
    EXPECT_EQ(ini.ReadString("MenuSetup", "own", ""), "x");
    // A key the program owns is overwritten: the file had 1, the fake window holds false.
    EXPECT_EQ(ini.ReadString("MenuSetup", "hints", ""), "0");
}

// A locale with a decimal comma (the program takes the system's) changes nothing in the file:
// its numbers are written with the point that the reader takes. Needs such a locale installed.
TEST_F(UserSettingsTest, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // Copied into a string, because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // The test call itself switches the locale, so the first name that works is already active
    // when the loop ends.
    for (const char* name : {"nb_NO.UTF-8", "nb_NO.utf8", "de_DE.UTF-8", "de_DE.utf8"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = name;
            break;
        }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma here";
    FakeWindow saved;
    saved.values["Setup/track_select_last_num_days"] = 2.5;
    ActiveMapConfig().SetDouble(kKeyDeepContour, 45.5);
    const auto file = UserSettingsFolder() / WithSettingsExtension("comma");
    // The results are held until the locale is restored: a failing ASSERT returns at once and
    // would leave the decimal comma active for the tests that follow.
    const bool written = SaveUserSettings(file, saved);
    SetUp();
    FakeWindow loaded;
    // Differs from the saved 2.5, so the value checked below must come from the file.
    loaded.values["Setup/track_select_last_num_days"] = 1.0;
    const bool read = LoadUserSettings(file, loaded);
    std::setlocale(LC_NUMERIC, before.c_str());
    ASSERT_TRUE(written && read) << comma;
    // Read as text, to see the point itself and not just a number that survived the round trip.
    EXPECT_EQ(korvan::win::IniFile(file).ReadString("Setup", "track_select_last_num_days", ""), "2.5");
    EXPECT_EQ(std::get<double>(loaded.values["Setup/track_select_last_num_days"]), 2.5);
    EXPECT_EQ(ActiveMapConfig().GetDouble(kKeyDeepContour), 45.5);
}
