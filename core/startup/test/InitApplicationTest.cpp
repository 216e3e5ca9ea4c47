/*
 * Runs InitApplication in the fixture's program folder, with the program's windows and managers
 * replaced by callbacks, and then checks folders, settings, message boxes and program-wide values.
 * The fixture supplies `startup` and `hooks`, the two interfaces InitApplication takes, and
 * `recorder`, which collects the message boxes. Because the results are program-wide, the tests
 * that start up several times call Reset before each run. ChooseOwnAddress and ObjectIdBaseOf are
 * also checked directly from tables.
 */
#include "core/startup/InitApplication.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CoreNeeds.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"

namespace korvan::core {
namespace {

namespace fs = std::filesystem;
using test::StartupTest;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class InitApplicationTest : public StartupTest {};

TEST_F(InitApplicationTest, EmptyProgramFolderStartsWithDefaultsAndTheWorkingFolders)
{
    std::vector<std::string> steps;
    // `name` is copied into the returned callback because the parameter is gone once `record`
    // returns. `steps` is held by reference and has to outlive the run.
    auto record = [&steps](std::string name) { return [&steps, name] { steps.push_back(name); }; };
    startup.initializeChartLoading = record("chart loading");
    startup.clearTrackSelection = record("track selection");
    startup.startValues = {{"own-ship sensors", record("own-ship sensors")}, {"targets", record("targets")}};
    startup.openObjectStore = record("object store");
    startup.loadBearings = record("bearings");
    startup.loadDisplayConfiguration = [&](int) { steps.push_back("display configuration"); };
    startup.showSafetyTexts = [&](const SafetyEditTexts&) { steps.push_back("safety texts"); };
    startup.applyDockingColours = record("docking colours");
    // Both values differ from the start values, so the checks after the run prove that start-up
    // writes 0 and -1 over them.
    IniGlobals.sensor_iec_port[3] = 60004;
    SensorIecQueueIndex[3] = 2;

    InitApplication(startup, hooks);

    EXPECT_TRUE(InitialisationDone);
    // The current directory belongs to the whole process, so after start-up relative paths resolve
    // against the program folder.
    EXPECT_EQ(fs::current_path(), home().path());
    for (const char* folder : kWorkingFolders) EXPECT_TRUE(fs::is_directory(home() / folder)) << folder;
    // The unary plus makes a plain value of the field, so EXPECT_EQ does not bind a reference to
    // the field itself.
    EXPECT_EQ(+SettingsBlock.mmsi, 27071947);  // never configured: nothing will be saved
    EXPECT_FALSE(fs::exists(home() / kSettingsBlockFileName));
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_TRUE(messages.empty());
    // With chart engine 402 (the versions were not detected) no display configuration loads.
    EXPECT_EQ(steps, (std::vector<std::string>{"chart loading", "track selection", "own-ship sensors", "targets",
                                               "object store", "bearings", "safety texts", "docking colours"}));
    EXPECT_EQ(IniGlobals.sensor_iec_port[3], 0);
    EXPECT_EQ(SensorIecQueueIndex[3], -1);
    EXPECT_EQ(ObjectStorePaths.id, home() / "Data_A" / "id");
    EXPECT_EQ(ObjectStorePaths.aisinfo, home() / "Replay" / "aisinfo");
    // The base of installation 0: 0 is below 50000, so it is (0 + 50000) * 10000.
    EXPECT_EQ(ObjectIdBase, 500000000);
    EXPECT_GT(PcClockTime, 0);
    EXPECT_LT(PcDateRecord.tm_year, 100);
    // No driver library on this machine: every hardware feature is off, without a message.
    EXPECT_FALSE(KeyDriverLoaded);
    EXPECT_FALSE(PositionLinkActive);
    EXPECT_FALSE(KeypadPresent);
    EXPECT_FALSE(Keyboard1Present);
    EXPECT_FALSE(Keyboard2Present);
    EXPECT_FALSE(CameraControlAvailable);
}

TEST_F(InitApplicationTest, ExistingFoldersAndFilesStayAsTheyAre)
{
    home().write("Log/old.log", "kept");
    home().write("data_a/id.dat", "kept");  // found without regard to case
    InitApplication(startup, hooks);
    EXPECT_EQ(korvan::test::readFile(home() / "Log/old.log"), "kept");
    EXPECT_EQ(korvan::test::readFile(home() / "data_a/id.dat"), "kept");
    // This needs a file system that tells upper from lower case; elsewhere Data_A would name the
    // existing data_a and the check would fail.
    EXPECT_FALSE(fs::exists(home() / "Data_A"));
    EXPECT_EQ(ObjectStorePaths.id, home() / "data_a" / "id");
}

TEST_F(InitApplicationTest, SettingsBlockThenIniWithTheIniWinning)
{
    SettingsBlock_typ stored;
    SetSettingsBlockDefaults(stored);
    // Differs from the 27071947 of an unconfigured block, so finding it after the run proves that
    // the stored block was read.
    stored.mmsi = 257000000;
    stored.boat_length = 150;
    // Draught is held in tenths of a metre: 85 is shown as 8.5 m.
    stored.draught = 85;
    stored.safety = 10;
    ASSERT_TRUE(SaveSettingsBlock(home().path(), stored).ok);
    // The ini file names two keys: boat_length goes from the stored 150 to 120, and safety_depth
    // becomes 12. The draught and the safety contour are not in it and keep the values of the
    // block.
    home().write("Brisline.ini", "[ShipData]\nboat_length=120\n[MenuSetup]\nsafety_depth=12\n");
    SafetyEditTexts shown;
    startup.showSafetyTexts = [&](const SafetyEditTexts& t) { shown = t; };

    InitApplication(startup, hooks);

    EXPECT_EQ(+SettingsBlock.mmsi, 257000000);
    EXPECT_EQ(+SettingsBlock.boat_length, 120);
    EXPECT_EQ(shown.edDraught, " 8.5 m");
    EXPECT_EQ(shown.edSafetyContour, " 10 m");
    EXPECT_EQ(shown.edSafetyDepth, " 12 m");
}

TEST_F(InitApplicationTest, SmallScreenWarnsRemovesTheSplashAndGoesOn)
{
    struct Case {
        ScreenSize screen;
        bool warns;
        const char* caption;
    };
    // The limits themselves pass; one pixel less in either direction is enough for the warning.
    const Case cases[] = {
        {{1280, 1024}, false, ""},
        {{1920, 1080}, false, ""},
        {{1279, 1024}, true, "Detecded screen resolution = 1279x1024"},
        {{1280, 1023}, true, "Detecded screen resolution = 1280x1023"},
    };
    for (const Case& c : cases) {
        Reset();
        recorder.Clear();
        // Cleared so that the check below cannot pass on the result of the case before.
        InitialisationDone = false;
        // Created without being shown, so no version detection runs here. Start-up deletes it in
        // the warning cases; in the others DestroySplash does at the end of the loop.
        frmSplash = new TfrmSplash();
        startup.screenSize = [&c] { return c.screen; };

        InitApplication(startup, hooks);

        EXPECT_EQ(ScreenWidth, c.screen.width);
        EXPECT_EQ(ScreenHeight, c.screen.height);
        EXPECT_TRUE(InitialisationDone);
        if (c.warns) {
            // Has to stop the test on failure, because the next lines read the first recorded
            // call.
            ASSERT_EQ(recorder.Calls().size(), 1u) << c.caption;
            EXPECT_EQ(recorder.Calls()[0].text, "Resolution below 1280x1024 is not supported !");
            EXPECT_EQ(recorder.Calls()[0].caption, c.caption);
            EXPECT_EQ(recorder.Calls()[0].flags,
                      vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL);
            EXPECT_EQ(frmSplash, nullptr);
        } else {
            EXPECT_TRUE(recorder.Calls().empty());
            EXPECT_NE(frmSplash, nullptr);
        }
        DestroySplash();
    }
}

TEST_F(InitApplicationTest, EndingProgramStopsBeforeAnythingIsMade)
{
    // Plays the part of the fatal error box: the flag is raised inside an early step, and start-up
    // must return before it makes the working folders.
    startup.initializeChartLoading = [] { StartupAborted = true; };
    InitApplication(startup, hooks);
    EXPECT_FALSE(InitialisationDone);
    EXPECT_FALSE(fs::exists(home() / "Log"));
}

TEST_F(InitApplicationTest, DisplayConfigurationsLoadFromChartEngine502)
{
    // 501 and 502 lie on either side of the limit, and 510 shows that later versions count too,
    // not just 502 itself.
    for (const int version : {501, 502, 510}) {
        Reset();
        std::vector<int> loaded;
        startup.loadDisplayConfiguration = [&](int i) { loaded.push_back(i); };
        hooks.chartEngineVersion = [version] { return version; };
        Connect(static_cast<ProgramForSettings*>(&hooks));  // the splash's version reads the program's settings
        InitApplication(startup, hooks);
        // The connection is program-wide while `hooks` ends with this test's fixture, so leaving
        // it would give later tests a dangling pointer.
        Connect(static_cast<ProgramForSettings*>(nullptr));
        EXPECT_EQ(loaded, version >= 502 ? (std::vector<int>{0, 1, 2, 3, 4}) : std::vector<int>{}) << version;
    }
}

TEST_F(InitApplicationTest, OwnAddressPrefersTheBridgeNetwork)
{
    // This text would remain if start-up did not call setOwnAddress at all.
    std::string shown = "unchanged";
    startup.setOwnAddress = [&](const std::string& a) { shown = a; };
    startup.hostAddresses = [] { return std::vector<std::string>{"10.0.0.5", "172.31.3.20", "192.168.1.2"}; };
    InitApplication(startup, hooks);
    EXPECT_EQ(shown, "172.31.3.20");

    const struct {
        std::vector<std::string> list;
        const char* chosen;
    } cases[] = {
        {{"10.0.0.5", "172.31.3.20"}, "172.31.3.20"},
        {{"10.0.0.5", "192.168.1.2"}, "192.168.1.2"},
        {{"172.31.30.1"}, "172.31.30.1"},  // contains the text too
        {{}, ""},
    };
    // In the first row the match is also the last address, so it is the run above, with the match
    // in the middle, that shows a match winning over the last one. Without a match the last is
    // taken, and an empty list gives an empty text.
    for (const auto& c : cases) EXPECT_EQ(ChooseOwnAddress(c.list), c.chosen);
}

TEST(ObjectIdBase, InstallationNumbers)
{
    // 49999 becomes 99999 and gives 999990000, while 50000 is used as it stands and so shares its
    // base with 0. The largest number that fits is 214748: its base 2147480000 is below
    // 2147483647, but 214749 would need 2147490000. For -50000 the addition gives 0, and so does
    // the product.
    const struct {
        int32_t number;
        int32_t base;
    } cases[] = {
        {0, 500000000}, {1, 500010000}, {49999, 999990000}, {50000, 500000000},
        {123456, 1234560000}, {214748, 2147480000},
        {214749, 500000000},  // does not fit 32 bits
        {-50000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ObjectIdBaseOf(c.number), c.base) << c.number;
}

}  // namespace
}  // namespace korvan::core
