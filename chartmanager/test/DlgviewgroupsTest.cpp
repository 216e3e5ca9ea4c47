/*
 * Drives the viewing group dialog with mouse positions on its tree and checks what reaches the
 * shared viewing group trees, the map configuration and the main window. The dialog shows the tree
 * of the active display setting; a left click on a node's picture switches that node with its
 * subtree and commits at once. The fixture loads the settings from a temporary folder, selects
 * setting 2 and then clears the changed flag, in that order. Node and IconOf turn a group number
 * into a tree item and a point to click.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdlib>
#include <filesystem>

#include "chartmanager/DisplaySettingsFiles.h"
#include "chartmanager/Dlgviewgroups.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "tests/TestSupport.h"
#include "viewinggroups/ComponentVersions.h"
#include "chartmanager/Mapconfig.h"
#include "viewinggroups/DisplaySettings.h"

using namespace korvan::chartmanager;
using korvan::viewinggroups::TMapViewingGroup;
using korvan::viewinggroups::ViewingGroupTrees;

namespace {

// Counts what the dialog reports. The countdown keeps the last value passed, not a sum.
struct RecordingMainWindow final : ViewGroupsDlgWindow {
    int controlsUpdated = 0, viewGroupsChanged = 0, countdown = 0, moreReleased = 0;
    void UpdateChartSettingsControls() override { ++controlsUpdated; }
    void SetViewGroupsChanged() override { ++viewGroupsChanged; }
    void SetDisplayApplyCountdown(int32_t s) override { countdown = s; }
    QRect MainWindowRect() const override { return {0, 0, 1280, 1024}; }
    int MainPanelLeft() const override { return 1000; }
    void ReleaseChartMoreButton() override { ++moreReleased; }
};

class ViewGroupsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        korvan::viewinggroups::CMapEngineVersion = ce::kEngineVersion;
        // Loads the process-wide trees and configurations anew, so what one test switched does not
        // reach the next.
        InitDisplaySettings(folder.path());
        korvan::viewinggroups::ActiveDisplaySetting = 2;
        // What the start-up reading changed is not the dialog's: each test sees only its own.
        korvan::viewinggroups::DisplaySettingsChanged = false;
    }
    // Finds an item by the group number stored under Qt::UserRole and gives null when there is
    // none, which the tests also use to prove that a group is left out. An item without a number
    // would read as 0, the same as the display base.
    QTreeWidgetItem* Node(TViewGroupsDlg& dlg, int32_t number)
    {
        for (QTreeWidgetItemIterator it(dlg.GroupTree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == number) return *it;
        return nullptr;
    }
    QPoint IconOf(TViewGroupsDlg& dlg, QTreeWidgetItem* item)
    {
        // Scroll first: visualItemRect gives viewport coordinates, which change with the scroll
        // position.
        dlg.GroupTree->scrollToItem(item);
        const QRect r = dlg.GroupTree->visualItemRect(item);
        // Eight pixels in from the item's left edge lies on the picture. The tests add 40 or 60
        // pixels to move from there onto the caption.
        return {r.left() + 8, r.center().y()};
    }
    // A new fixture is made for each test, so each starts with its own folder.
    korvan::test::TempProgramFolder folder;
    RecordingMainWindow main;
};

}  // namespace

TEST_F(ViewGroupsDlgTest, ShowsTheActiveTreeWithoutMarinerSelections)
{
    TViewGroupsDlg dlg(&main);
    dlg.show();
    EXPECT_EQ(dlg.SettingIndex, 2);
    EXPECT_EQ(dlg.ButtonReset->text(), "Reset to Other");
    ASSERT_EQ(dlg.GroupTree->topLevelItemCount(), 4);
    QTreeWidgetItem* base = dlg.GroupTree->topLevelItem(0);
    EXPECT_EQ(base->text(0), "Display base");
    EXPECT_EQ(base->data(0, Qt::UserRole).toInt(), 0);
    EXPECT_EQ(base->childCount(), 0);
    // Groups 2000 and 21010 are mariner selections and get no node, while 33010 from the same tree
    // does.
    EXPECT_EQ(Node(dlg, 2000), nullptr);
    EXPECT_EQ(Node(dlg, 21010), nullptr);
    EXPECT_NE(Node(dlg, 33010), nullptr);
    dlg.GroupTreeMouseMove(IconOf(dlg, Node(dlg, 33010)) + QPoint(40, 0));
    EXPECT_EQ(dlg.toolTip(), "33010 Soundings");
    // Beside another node's caption the hint goes, but the window's hint text stays: it changes
    // only on the item.
    QTreeWidgetItem* variation = Node(dlg, 31080);
    // A fatal check, as the item is dereferenced on the lines below.
    ASSERT_NE(variation, nullptr);
    const QRect row = dlg.GroupTree->visualItemRect(variation);
    // Two pixels from the right end is still within the row but past the caption.
    dlg.GroupTreeMouseMove({row.right() - 2, row.center().y()});
    EXPECT_EQ(dlg.toolTip(), "33010 Soundings");
    dlg.GroupTreeMouseMove(IconOf(dlg, variation) + QPoint(40, 0));
    EXPECT_EQ(dlg.toolTip(), "31080 Magnetic variation, local magnetic anomaly");
    dlg.hide();
    EXPECT_EQ(main.moreReleased, 1);
}

TEST_F(ViewGroupsDlgTest, ClickingAPictureSwitchesTheSubtreeAndCommits)
{
    TViewGroupsDlg dlg(&main);
    dlg.show();
    QTreeWidgetItem* contours = Node(dlg, 33020);
    // Neither a right click on the picture nor a left click on the caption may switch anything.
    dlg.GroupTreeMouseDown(Qt::RightButton, IconOf(dlg, contours));
    dlg.GroupTreeMouseDown(Qt::LeftButton, IconOf(dlg, contours) + QPoint(60, 0));  // on the text
    EXPECT_FALSE(korvan::viewinggroups::DisplaySettingsChanged);

    dlg.GroupTreeMouseDown(Qt::LeftButton, IconOf(dlg, contours));
    // A reference, so the checks after the second click see the tree as it is then.
    const TMapViewingGroup& global = ViewingGroupTrees[2];
    // The clicked group and its two children go off, and so does 30000 above them: a parent does
    // not count as visible while something below it is hidden. The root flag checked next follows
    // the same rule.
    for (int32_t g : {33020, 33021, 33022, 30000}) EXPECT_FALSE(global.IsVisible(g, false)) << g;
    EXPECT_FALSE(global.visible);
    EXPECT_TRUE(global.IsVisible(33010, false));
    EXPECT_FALSE(ActiveMapConfig().GetToggle(kKeyDepthContours));
    // One update for the whole subtree, not one per group switched.
    EXPECT_EQ(main.controlsUpdated, 1);
    EXPECT_EQ(main.countdown, 2);
    EXPECT_TRUE(korvan::viewinggroups::DisplaySettingsChanged);
    EXPECT_FALSE(dlg.InClick);

    // The node is looked up again instead of reusing the earlier pointer, which would dangle if
    // the click had rebuilt the items.
    dlg.GroupTreeMouseDown(Qt::LeftButton, IconOf(dlg, Node(dlg, 33020)));
    EXPECT_TRUE(global.IsVisible(33022, false));
    // With the contours back nothing under 30000 is hidden any more, so the parent and the root
    // turn visible by themselves.
    EXPECT_TRUE(global.IsVisible(30000, false));
    EXPECT_TRUE(global.visible);
    EXPECT_TRUE(ActiveMapConfig().GetToggle(kKeyDepthContours));
}

TEST_F(ViewGroupsDlgTest, ResetRestoresTheSettingsCategories)
{
    korvan::viewinggroups::ActiveDisplaySetting = 0;
    // Moves the base setting away from its category, so that the reset has something to undo.
    ViewingGroupTrees[0].SetVisible(30000, true, false);
    TViewGroupsDlg dlg(&main);
    dlg.show();
    EXPECT_EQ(dlg.ButtonReset->text(), "Reset to Base");
    dlg.ButtonResetClick();
    EXPECT_TRUE(ViewingGroupTrees[0].IsHidden(30000, true));
    EXPECT_TRUE(ViewingGroupTrees[0].IsHidden(20000, true));
    EXPECT_TRUE(ViewingGroupTrees[0].IsVisible(11050, false));

    // Another setting keeps the nodes and repaints the pictures.
    korvan::viewinggroups::ActiveDisplaySetting = 3;
    const int nodes = dlg.GroupTree->topLevelItemCount();
    // With false the items stay and just their pictures and the button's caption follow the new
    // setting.
    dlg.RefreshTree(false);
    EXPECT_EQ(dlg.GroupTree->topLevelItemCount(), nodes);
    EXPECT_EQ(dlg.ButtonReset->text(), "Reset to Other");
    // The role after the group number holds the state of the picture, 1 here because setting 3
    // shows group 30000.
    EXPECT_EQ(Node(dlg, 30000)->data(0, Qt::UserRole + 1).toInt(), 1);
}

TEST_F(ViewGroupsDlgTest, GrabbedAtDayAndNight)
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    const auto folder = std::filesystem::path(dir ? dir : ".") / "review";
    std::filesystem::create_directories(folder);
    // Hides one subtree so the pictures show switched-off nodes beside switched-on ones.
    ViewingGroupTrees[2].Hide(33020, true, true);
    TViewGroupsDlg dlg(&main);
    dlg.show();
    for (bool night : {false, true}) {
        dlg.SetColours(night ? QColor(30, 30, 40) : Qt::white, night ? QColor(170, 170, 120) : Qt::black);
        const QImage image = dlg.grab().toImage();
        EXPECT_FALSE(image.isNull());
        image.save(QString::fromStdString((folder / (night ? "viewgroups-night.png" : "viewgroups-day.png")).string()));
    }
}
