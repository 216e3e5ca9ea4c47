/*
 * Drives the window that chooses which AIS objects are shown and checks it against the settings in
 * IniGlobals. The window reads the settings when it is shown, and each click writes back to them
 * and asks the main window for a chart refresh. The program state and both main window connections
 * are shared by the whole process, so the fixture sets them up before the window is built and
 * clears them after it is destroyed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "core/CoreNeeds.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/settings/IniGlobals.h"
#include "targets/TAisObjectSelDlg.h"
#include "targets/TargetWindowNeeds.h"
#include "tests/TestSupport.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::targets {
namespace {

// One object serves two interfaces, the one for the target windows and the one for the core. A
// refresh of -1 means that no refresh was asked for.
struct Main : MainWindowForTargetWindow, core::test::NeutralMainWindow {
    bool button = false;
    int refresh = -1;
    int alertTop = 940;
    std::optional<QPoint> targetPointer;
    QRect ChartAreaOnScreen() const override { return {0, 40, 1000, 900}; }
    int AlertWindowsTopOnScreen() const override { return alertTop; }
    std::optional<QPoint> ChartPointOnScreen(const ce::GeoPoint&) const override { return targetPointer; }
    bool ColourMarkingMode() const override { return false; }
    void RequestOverlayRedraw() override {}
    void RepaintOverlay() override {}
    void SaveTargetTrack(int32_t) override {}
    void LayoutPanels() override {}
    void SetKeypadEntryMode(int) override {}
    AisPortKind AisPort() const override { return AisPortKind::None; }
    bool SendOnAisPort(const std::string&) override { return false; }
    void SetAisObjectButtonDown(bool down) override { button = down; }
    ce::GeoPoint ChartCentre() const override { return {}; }
    void ShowRadarTargetButtons() override {}
    void SetChartRefreshCountdown(int32_t seconds) override { refresh = seconds; }
};

struct AisObjectTypes : ::testing::Test {
    Main main;
    std::unique_ptr<TAisObjectSelDlg> w;
    void SetUp() override {
        korvan::test::ResetProgramState();
        Connect(TargetWindowNeeds{.window = &main});
        // The cast picks the Connect overload for the core; the null pointer in TearDown needs it
        // for the same reason.
        core::Connect(static_cast<core::MainWindowForCore*>(&main));
        w = std::make_unique<TAisObjectSelDlg>();
    }
    void TearDown() override {
        w.reset();
        core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
        Connect(TargetWindowNeeds{});
        korvan::test::ResetProgramState();
    }
};

TEST_F(AisObjectTypes, FreshInstallationShowsEverythingButTheOutline) {
    w->show();
    EXPECT_TRUE(main.button);
    EXPECT_TRUE(w->ckLocDev->isChecked());
    EXPECT_TRUE(w->ckAisMsg->isChecked());
    EXPECT_TRUE(w->rbAtoNPhysOn->isChecked());
    EXPECT_FALSE(w->ckAtoNDim->isChecked());
    // The summary box is checked only when physical AtoNs are fully on and all five boxes are
    // checked. The outline box is off, so one missing part keeps it unchecked.
    EXPECT_FALSE(w->ckAllAtoN->isChecked()) << "the outline counts";
    // The chart starts at 0 and is 1000 wide, so its last column is 999.
    EXPECT_EQ(w->frameGeometry().right(), 999) << "at the right edge of the chart";
    korvan::test::TempProgramFolder home;
    ASSERT_TRUE(w->grab().save(QString::fromStdString((home / "AisObjectTypes.png").string())));
    if (const char* keep = std::getenv("KORVAN_SHOT_FOLDER")) w->grab().save(QString(keep) + "/AisObjectTypes.png");
    w->hide();
    EXPECT_FALSE(main.button);
}

TEST_F(AisObjectTypes, AllAtoNsSwitchesThePhysicalAndTheFiveBoxes) {
    // Set before show, so that the window opens with the unhealthy-only choice. The summary click
    // must then replace the 2 by 1, not just keep any value that is not zero.
    core::IniGlobals.targets_show_aton_phys = 2;
    w->show();
    EXPECT_TRUE(w->rbAtoNPhysUnhealthy->isChecked());
    QTest::mouseClick(w->ckAllAtoN, Qt::LeftButton);
    EXPECT_EQ(core::IniGlobals.targets_show_aton_phys, 1);
    EXPECT_EQ(core::IniGlobals.targets_show_aton_dim, 1);
    EXPECT_EQ(core::IniGlobals.targets_show_aton_synth, 1);
    EXPECT_TRUE(w->ckAllAtoN->isChecked());
    EXPECT_EQ(main.refresh, 2);
    // This click turns the locating devices off by themselves, so the 0 below comes from here and
    // not from the summary box.
    QTest::mouseClick(w->ckLocDev, Qt::LeftButton);
    QTest::mouseClick(w->ckAllAtoN, Qt::LeftButton);
    EXPECT_EQ(core::IniGlobals.targets_show_aton_phys, 0);
    EXPECT_EQ(core::IniGlobals.targets_show_aton_virt, 0);
    EXPECT_EQ(core::IniGlobals.targets_show_aton_dim, 0);
    EXPECT_EQ(core::IniGlobals.targets_show_sart, 0) << "the other boxes stay as they were";
    EXPECT_EQ(core::IniGlobals.targets_show_messages, 1);
    // Checking the boxes one by one with physical AtoNs on checks the summary by itself.
    QTest::mouseClick(w->rbAtoNPhysOn, Qt::LeftButton);
    for (QCheckBox* box : {w->ckAtoNVirt, w->ckAtoNMobPhys, w->ckAtoNMobVirt, w->ckAtoNSynth})
        QTest::mouseClick(box, Qt::LeftButton);
    // Four of the five boxes are on at this point; the outline is the last one the summary waits
    // for.
    EXPECT_FALSE(w->ckAllAtoN->isChecked());
    QTest::mouseClick(w->ckAtoNDim, Qt::LeftButton);
    EXPECT_TRUE(w->ckAllAtoN->isChecked());
}

}  // namespace
}  // namespace korvan::targets
