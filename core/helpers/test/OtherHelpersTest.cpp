/*
 * Exercises the overlay repaint area, the network settings file, the chart set list, screenshots
 * and the return from external video. Most of these helpers work on program-wide variables or on
 * the fake main window, so a test sets those, calls the helper and reads the result back from the
 * same place. What a test changes there outlives it, which is why several end by putting values
 * back.
 */
#include <gtest/gtest.h>

#include "core/helpers/ChartManagerLink.h"
#include "core/helpers/ChartSetList.h"
#include "core/helpers/NetworkSettings.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/helpers/Screenshot.h"
#include "core/helpers/VideoOnAlarm.h"
#include "core/helpers/test/FakeLinks.h"
#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "tests/TestSupport.h"

namespace korvan::core {
namespace {

TEST(OverlayDirtyRect, FirstStoredAsGivenThenUnionClamped) {
    ScreenWidth = 1280;
    ScreenHeight = 1024;
    OverlayDirtyRectValid = false;
    // With no valid rectangle stored, this one is kept as it is, even where it reaches off the
    // screen.
    AddOverlayDirtyRect({-10, -20, 1500, 900});
    EXPECT_EQ(OverlayDirtyRect, (PixelRect{-10, -20, 1500, 900}));
    AddOverlayDirtyRect({100, 100, 200, 1100});
    // The union runs from (-10, -20) to (1500, 1100) and is then cut to the 1280 by 1024 screen
    // set above.
    EXPECT_EQ(OverlayDirtyRect, (PixelRect{0, 0, 1280, 1024}));
    OverlayDirtyRectValid = false;
    RequestOverlayRepaint(32);
    EXPECT_TRUE(OverlayRepaintPending);
    EXPECT_EQ(OverlayRepaintReason, 32);
    OverlayRepaintPending = false;
}

// Gives each test its own program folder for Network.ini and a fresh set of fakes; the settings
// read from the file are global and are cleared after each test.
class NetworkSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        NetCfg = {};
        RtzTransferEnabled = false;
    }
    korvan::test::TempProgramFolder folder_;
    fakes::RegisteredFakes fakes_;
};

TEST_F(NetworkSettingsTest, ValidSystemFunctionId) {
    folder_.write("Network.ini",
                  "[Network]\nsystem_function_id=AB1234\niec_ip=239.192.0.1\nbackup_iec_ip=239.192.0.2\n"
                  "korvan_ip=10.0.0.5\n[RTZ]\nrtz_transfer_enabled=1\n");
    ReadNetworkSettings();
    EXPECT_EQ(NetCfg.systemFunctionId, "AB1234");
    EXPECT_EQ(NetCfg.iecIp, "239.192.0.1");
    EXPECT_EQ(NetCfg.backupIecIp, "239.192.0.2");
    EXPECT_EQ(NetCfg.chartProgramIp, "10.0.0.5");
    EXPECT_TRUE(RtzTransferEnabled);
    EXPECT_EQ(fakes_.main.ownAddress, "10.0.0.5");
}

// AB1234 at the front is enough for the id to be accepted, and the id is then kept in full,
// including the tail 5X.
TEST_F(NetworkSettingsTest, OnlyTheFirstSixCharactersOfTheIdAreTested) {
    folder_.write("Network.ini", "[Network]\nsystem_function_id=AB12345X\niec_ip=239.192.0.1\n");
    ReadNetworkSettings();
    EXPECT_EQ(NetCfg.systemFunctionId, "AB12345X");
    EXPECT_EQ(NetCfg.iecIp, "239.192.0.1");
}

TEST_F(NetworkSettingsTest, InvalidIdsClearEveryText) {
    // An id needs two capital letters followed by four digits; these fail by lower case, a single
    // letter, too few characters or a letter among the digits.
    for (const char* id : {"ab1234", "A12345", "AB123", "AB12x4", ""}) {
        SCOPED_TRACE(id);
        folder_.write("Network.ini", std::string("[Network]\nsystem_function_id=") + id +
                                         "\niec_ip=239.192.0.1\n[RTZ]\nrtz_transfer_enabled=1\n");
        ReadNetworkSettings();
        EXPECT_EQ(NetCfg.systemFunctionId, "");
        EXPECT_EQ(NetCfg.iecIp, "");
        EXPECT_TRUE(RtzTransferEnabled);  // kept as read
    }
    // A missing file must clear the texts as well, and the address shown in the main window with
    // them.
    std::filesystem::remove(folder_ / "Network.ini");
    RtzTransferEnabled = false;
    ReadNetworkSettings();
    EXPECT_EQ(NetCfg.iecIp, "");
    EXPECT_EQ(fakes_.main.ownAddress, "");
}

TEST(ChartSetList, RowsFromTheChartManager) {
    fakes::RegisteredFakes fakes;
    auto& databases = fakes::Managers().chartDatabaseList;
    std::vector<ChartDatabaseEntry> list;
    // Of the 13 entries 10 become rows: ChartletsBase, the entry without a name and the layer
    // reported as detached are left out.
    for (int i = 0; i < 10; ++i) list.push_back({"DB" + std::to_string(i), "DB" + std::to_string(i) + " [S-57]"});
    list.push_back({"ChartletsBase", "Chartlets"});
    list.push_back({"", "nameless"});
    list.push_back({"SUPP", "Supplementary [detached]"});
    databases = [&] { return list; };
    fakes.main.detachedLayer = "SUPP";
    // Rows already shown keep their check mark, matched by text; rows that are new start checked.
    fakes.main.rows = {{"DB3 [S-57]", false}, {"DB4 [S-57]", true}};  // DB3 set the other way

    RefreshChartSetList(true);
    ASSERT_EQ(fakes.main.rows.size(), 10u);
    // 6 pixels plus 16 for each of five rows; the empty list below leaves just the 6.
    EXPECT_EQ(fakes.main.rowsHeight, 86);  // at most five rows shown
    EXPECT_TRUE(fakes.main.rowsVisible);
    EXPECT_EQ(fakes.main.rows[0], (std::pair<std::string, bool>{"DB0 [S-57]", true}));
    EXPECT_FALSE(fakes.main.rows[3].second);
    EXPECT_TRUE(fakes.main.rows[4].second);

    list.clear();
    RefreshChartSetList(true);
    EXPECT_FALSE(fakes.main.rowsVisible);
    EXPECT_EQ(fakes.main.rowsHeight, 6);
    // The stored function refers to the local list, so it must not stay registered after this test
    // returns.
    databases = nullptr;
}

TEST(Screenshots, NamedAfterTheTimeInTheScreensFolder) {
    korvan::test::TempProgramFolder folder;
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024, written as
    // 2403 in the name.
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(ScreenshotPath(t), folder / "Screens" / "240305070809.jpg");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    EXPECT_FALSE(SaveScreenshotImage(picture, t));  // the Screens folder is not created here
    std::filesystem::create_directory(folder / "Screens");
    ASSERT_TRUE(SaveScreenshotImage(picture, t));
    const std::string jpeg = korvan::test::readFile(folder / "Screens" / "240305070809.jpg");
    ASSERT_GT(jpeg.size(), 2u);
    // A JPEG file starts with the bytes FF D8, so this proves the format and not just the file
    // name.
    EXPECT_EQ(uint8_t(jpeg[0]), 0xFF);
    EXPECT_EQ(uint8_t(jpeg[1]), 0xD8);
}

TEST(VideoOnAlarm, BringsTheChartBack) {
    fakes::RegisteredFakes fakes;
    IniGlobals.video_hide_on_alarm = true;
    IniGlobals.video_old_mode = false;
    HideVideoOnAlarm();
    EXPECT_EQ(fakes.main.restoredInput, 0);  // no video shown
    fakes.main.videoShown = true;
    HideVideoOnAlarm();
    EXPECT_EQ(fakes.main.restoredInput, 1);
    IniGlobals.video_old_mode = true;
    HideVideoOnAlarm();
    // The count stays at 1: in the old mode the video is left alone although it is shown.
    EXPECT_EQ(fakes.main.restoredInput, 1);
    IniGlobals.video_old_mode = false;
}

}  // namespace
}  // namespace korvan::core
