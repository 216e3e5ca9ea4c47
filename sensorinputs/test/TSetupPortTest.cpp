/*
 * Shows a real sensor inputs window and checks the table, the controls and the global settings it
 * reads and writes. Most tests fill the shared settings block and timeout counts first and then
 * show the window, because showing is what rebuilds the table and sets the controls. Input arrives
 * as Qt mouse and key events, as button clicks or as direct handler calls. A fake main window
 * supplies the answers the window asks for and records what is sent back, so both directions can
 * be checked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/colours/SysColours.h"
#include "core/frame/WinXPLook.h"
#include "core/helpers/test/NeutralMainWindow.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "core/state/GlobalState.h"
#include "iec450/Manage450Win.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "sensorinputs/SensorRows.h"
#include "sensorinputs/TSetupPort.h"
#include "sentences/input/InputReading.h"
#include "tests/TestSupport.h"
#include "tests/programstate/ProgramState.h"

namespace korvan::sensorinputs {
namespace {

// The main window as the sensor inputs window sees it.
struct FakeMainWindow : core::test::NeutralMainWindow {
    // Stays 0 unless a test cares where the window lands; showing aligns the window's bottom edge
    // to it.
    int32_t height = 0;
    bool videoShown = false;
    // Decides the fallback when the primary source is outside 0..2.
    bool position1 = true;
    std::vector<int> keys;  // keys handed on
    int restores = 0;
    int releases = 0;

    int32_t MainWindowHeightPx() const override { return height; }
    bool Position1Available() const override { return position1; }
    bool ExternalVideoShown() const override { return videoShown; }
    void RestoreMonitorInput() override { ++restores; }
    void MainFormKeyDown(int& key, int) override { keys.push_back(key); }
    void ReleaseNmeaDataButton() override { ++releases; }
};

// The settings, timeouts and connection are program-wide, so they are put into a known state
// before the window is built and reset after it is gone.
struct SetupPortFixture : ::testing::Test {
    FakeMainWindow main;
    std::unique_ptr<TSetupPort> w;

    void SetUp() override {
        // An all-zero block means no input channel, kind code 0 and empty descriptions in every
        // slot, so a test sets just the slots it looks at.
        std::memset(&core::SettingsBlock, 0, sizeof core::SettingsBlock);
        // With -1 a sensor shows "no data", and in slots 0 and 1 it also keeps the position choice
        // disabled; tests that need the choice raise both counts.
        core::SensorTimeouts.fill(-1);
        core::PrimaryPositionSource = 0;
        core::Connect(static_cast<core::MainWindowForCore*>(&main));
        w = std::make_unique<TSetupPort>();
    }
    void TearDown() override {
        // The window goes while the main window is still connected, so any call it makes on its
        // way out still finds one.
        w.reset();
        // The cast names the interface being disconnected, which a bare nullptr could not.
        core::Connect(static_cast<core::MainWindowForCore*>(nullptr));
        korvan::test::ResetProgramState();
    }
    // description: Windows-1252, as the block holds it
    static void Slot(int slot, uint8_t channel, uint8_t kind, const char* description = "") {
        core::SettingsBlock.sensor_port[slot] = channel;
        core::SettingsBlock.sensor_id[slot] = kind;
        // At most size - 1 bytes are written, so the last byte keeps the zero from SetUp and the
        // text stays terminated. strncpy also pads with zeros, so a shorter text leaves nothing of
        // a longer one behind.
        std::strncpy(core::SettingsBlock.sensor_txt[slot], description, sizeof core::SettingsBlock.sensor_txt[slot] - 1);
    }
    std::string Cell(int col, int row) const { return w->SensorGrid->Cells(col, row).toStdString(); }
    // Setting the index from code does not emit Qt's activated signal, so the handler is called
    // directly, as after an operator's choice.
    void Choose(int item) {
        w->cbPos->setCurrentIndex(item);
        w->cbPosChange(w->cbPos);
    }
    static void FillTrack() {
        // Any nonzero index and latitudes would do, since TrackEmpty looks for zeros.
        core::SettingsBlock.track_ring_index = 100;
        for (core::TrackPoint& p : core::SettingsBlock.OwnTrackRing) p.lat = 12345;
    }
    // True needs a zero index and a zero latitude in the whole ring; a single entry left over
    // gives false.
    static bool TrackEmpty() {
        if (core::SettingsBlock.track_ring_index != 0) return false;
        for (const core::TrackPoint& p : core::SettingsBlock.OwnTrackRing)
            if (p.lat != 0) return false;
        return true;
    }
};

TEST_F(SetupPortFixture, ShowingFillsTheTableFromTheSensorSources) {
    Slot(0, 0, 1);
    Slot(1, 3, 3, "GPS aft");
    // The byte 0xE6 is one character in Windows-1252 but two in UTF-8, so the description check
    // below fails if the block's bytes are passed on unconverted.
    Slot(2, 14, 11, "Gyro \xE6");  // Windows-1252 text in the block
    Slot(3, 19, 14, "450 feed");
    // Channel 19 has no port number to show; the source text comes from this list at the same
    // index as the slot.
    core::IniGlobals.sensor_iec_sfi[3] = "GP0001";
    Slot(kSlotDepth, 0, 32);
    Slot(kSlotRadarTargets1, 0, 50);
    Slot(kSlotRadarTargets2, 0, 51);
    // Covers both sides of the limit: 0 and -1 give "no data", 1 gives "data".
    core::SensorTimeouts[0] = 0;
    core::SensorTimeouts[1] = -1;
    core::SensorTimeouts[2] = 1;
    w->show();

    EXPECT_EQ(w->SensorGrid->Rows(0), (QStringList{"sensor", "source", "id", "description", "status"}));
    // Row 0 holds the titles, so slot n stands in row n + 1.
    for (int slot = 0; slot < kShownSlots; ++slot) EXPECT_EQ(Cell(0, slot + 1), kRowNames[slot]);
    EXPECT_EQ(Cell(1, 1), " ---");
    EXPECT_EQ(Cell(1, 2), "COM 3");
    EXPECT_EQ(Cell(1, 3), "IP 2");
    EXPECT_EQ(Cell(1, 4), "GP0001");
    EXPECT_EQ(Cell(2, 1), "GGA");
    EXPECT_EQ(Cell(2, 4), "2000");
    EXPECT_EQ(Cell(2, 8), "TTD");
    EXPECT_EQ(Cell(2, 9), "TTM");
    EXPECT_EQ(Cell(2, 14), "2000");  // Rel. wind: the depth source is NMEA 2000
    EXPECT_EQ(Cell(3, 2), "GPS aft");
    EXPECT_EQ(Cell(3, 3), "Gyro \u00E6");
    EXPECT_EQ(Cell(4, 1), "no data");
    EXPECT_EQ(Cell(4, 2), "no data");
    EXPECT_EQ(Cell(4, 3), "data");

    // The one-second refresh rewrites the status column only.
    core::SensorTimeouts[0] = 5;
    // Changed while the window is visible: the source cell must keep " ---" through Update and
    // become "COM 2" at the next showing.
    core::SettingsBlock.sensor_port[0] = 2;
    w->Update();
    EXPECT_EQ(Cell(4, 1), "data");
    EXPECT_EQ(Cell(1, 1), " ---");
    // The next showing rebuilds the rest.
    w->hide();
    // Only the depth slot changes from 32 to 30, yet the relative wind row must turn from "2000"
    // to "MWV", because its id is derived from the depth source's code.
    Slot(kSlotDepth, 0, 30);
    w->show();
    EXPECT_EQ(Cell(1, 1), "COM 2");
    EXPECT_EQ(Cell(2, 14), "MWV");
}

// A count of 0 is enough for the choice although the status column then says "no data"; only a
// negative count closes it. In the last case both counts are 5, but source 2 is dead reckoning and
// closes it regardless.
TEST_F(SetupPortFixture, PrimaryPositionChoiceIsOpenOnlyWithBothSourcesSupervisedAndNoDeadReckoning) {
    const struct {
        int32_t source, timeout1, timeout2;
        bool enabled;
    } cases[] = {
        {0, 0, 0, true}, {1, 5, 0, true}, {0, -1, 0, false}, {0, 3, -1, false}, {2, 5, 5, false},
    };
    for (const auto& c : cases) {
        core::PrimaryPositionSource = c.source;
        core::SensorTimeouts[0] = c.timeout1;
        core::SensorTimeouts[1] = c.timeout2;
        w->show();
        EXPECT_EQ(w->cbPos->isEnabled(), c.enabled) << c.source << " " << c.timeout1 << " " << c.timeout2;
        // The items are numbered like the sources, so the index can be compared directly, and it
        // must be right even while the box is disabled.
        EXPECT_EQ(w->cbPos->currentIndex(), c.source);
        w->hide();
    }
}

TEST_F(SetupPortFixture, ChoosingPositionSetsThePrimarySourceAndDeadReckoningIsRefused) {
    // Both counts must be 0 or more, otherwise the choice would be closed.
    core::SensorTimeouts[0] = core::SensorTimeouts[1] = 1;
    w->show();
    Choose(TSetupPort::kItemPosition2);
    EXPECT_EQ(core::PrimaryPositionSource, 1);
    EXPECT_EQ(core::SettingsBlock.ship_pos_swap, 1);

    // The list already stands on the refused item when the handler runs, so it has to be put back
    // to position 2, with the source and the swap flag left as they were.
    Choose(TSetupPort::kItemDeadRecon);
    EXPECT_EQ(core::PrimaryPositionSource, 1);
    EXPECT_EQ(w->cbPos->currentIndex(), TSetupPort::kItemPosition2);
    EXPECT_EQ(core::SettingsBlock.ship_pos_swap, 1);

    Choose(TSetupPort::kItemPosition1);
    EXPECT_EQ(core::PrimaryPositionSource, 0);
    EXPECT_EQ(core::SettingsBlock.ship_pos_swap, 0);
}

TEST_F(SetupPortFixture, UnknownPrimarySourceShowsTheAvailablePosition) {
    for (bool available : {true, false}) {
        main.position1 = available;
        core::PrimaryPositionSource = -1;
        // Starts at the opposite of the expected value, which proves that showing wrote the flag.
        core::SettingsBlock.ship_pos_swap = available ? 1 : 0;
        w->show();
        EXPECT_EQ(w->cbPos->currentIndex(), available ? TSetupPort::kItemPosition1 : TSetupPort::kItemPosition2);
        EXPECT_EQ(core::SettingsBlock.ship_pos_swap, available ? 0 : 1);
        // The fallback sets the list and the swap flag; the unknown source itself is left alone.
        EXPECT_EQ(core::PrimaryPositionSource, -1);
        w->hide();
    }
}

TEST_F(SetupPortFixture, BothPositionsSwitchEmptiesTheOwnTrackOnlyWhileTheSecondaryTrackIsShown) {
    for (bool secondaryTrack : {false, true}) {
        core::SettingsBlock.trk_show_visible2 = secondaryTrack ? 1 : 0;
        core::SettingsBlock.ship_pos2_show = 0;
        FillTrack();
        w->show();
        EXPECT_FALSE(w->ckBoth->isChecked());
        // click() toggles the box and emits the signals of an operator's click, unlike setChecked.
        w->ckBoth->click();
        EXPECT_EQ(core::SettingsBlock.ship_pos2_show, 1);
        EXPECT_EQ(TrackEmpty(), secondaryTrack);
        // The first click may have emptied the track, so it is filled again to let switching off
        // be judged on its own.
        FillTrack();
        w->ckBoth->click();
        EXPECT_EQ(core::SettingsBlock.ship_pos2_show, 0);
        EXPECT_EQ(TrackEmpty(), secondaryTrack);
        w->hide();
    }
}

TEST_F(SetupPortFixture, ShowingWithAChangedSettingDoesNotEmptyTheTrack) {
    core::SettingsBlock.trk_show_visible2 = 1;
    // The first showing leaves the box unchecked, so the second one really has to change it. That
    // change comes from the settings, not the operator, and must not run the emptying that a click
    // would.
    w->show();
    w->hide();
    core::SettingsBlock.ship_pos2_show = 1;  // changed elsewhere while hidden
    FillTrack();
    w->show();
    EXPECT_TRUE(w->ckBoth->isChecked());
    EXPECT_FALSE(TrackEmpty());
}

TEST_F(SetupPortFixture, KeysGoToTheMainWindowEscapeHidesAndVideoIsRestoredFirst) {
    w->show();
    // Starts at -1 so that the reset to 0 by a key press can be seen.
    sentences::OperatorActivityCounter = -1;
    // The keys are sent to child controls, which checks that the window sees them before the
    // control does.
    QTest::keyClick(w->SensorGrid, Qt::Key_F5);
    QTest::keyClick(w->cbPos, Qt::Key_A);
    // Comparing the whole list also catches a key handed on twice, which could happen because Qt
    // passes an ignored key event on to the parent widget.
    EXPECT_EQ(main.keys, (std::vector<int>{Qt::Key_F5, Qt::Key_A}));
    EXPECT_EQ(sentences::OperatorActivityCounter, 0);

    main.videoShown = true;
    // While the video is shown a key is used up by the restore, so even Escape leaves the window
    // open.
    QTest::keyClick(w->SensorGrid, Qt::Key_Escape);
    QTest::keyClick(w->SensorGrid, Qt::Key_F2);
    EXPECT_EQ(main.restores, 2);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(w->SensorGrid, Qt::Key_ScrollLock);  // not a restore: it is handed on
    EXPECT_EQ(main.restores, 2);
    EXPECT_EQ(main.keys.back(), Qt::Key_ScrollLock);

    main.videoShown = false;
    // The Escape that hides the window must not reach the main window as well, so the count has to
    // stay the same.
    const size_t handedOn = main.keys.size();
    QTest::keyClick(w->SensorGrid, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(main.keys.size(), handedOn);
}

TEST_F(SetupPortFixture, ButtonTogglesAndHidingReleasesIt) {
    main.height = 1000;
    EXPECT_TRUE(w->ToggleFromButton());
    EXPECT_TRUE(w->isVisible());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1.
    EXPECT_EQ(w->frameGeometry().bottom() + 1, 1000);  // bottom edge on the main window's
    EXPECT_EQ(main.releases, 0);
    EXPECT_FALSE(w->ToggleFromButton());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(main.releases, 1);
    EXPECT_TRUE(w->ToggleFromButton());
    // The window's own button takes another way to hide, but the main window's button must be
    // released there too.
    w->Button1->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(main.releases, 2);
}

TEST_F(SetupPortFixture, ClickOnARowOfThe450InputShowsItsWindow) {
    korvan::test::TempProgramFolder home;
    for (auto& s : core::IniGlobals.sensor_iec_sfi) s.clear();
    iec450::TManage450Win input;
    // Stopped so that no timer tick interferes while the test's events are processed.
    input.Timer1Sec->stop();
    Slot(0, 3, 1);
    // Slot 4 is fed by channel 19, the 450 input, and stands in row 5; slot 0 is on COM 3 in row
    // 1, where a click must show nothing.
    Slot(4, 19, 20);
    w->show();
    auto click = [&](int row) {
        const QPoint centre = w->SensorGrid->CellRect(2, row).center();
        // CellRect is in viewport coordinates, so the click goes to the viewport and not to the
        // grid itself.
        QTest::mouseClick(w->SensorGrid->viewport(), Qt::RightButton, {}, centre);
    };
    click(1);
    EXPECT_FALSE(input.isVisible());
    click(5);
    EXPECT_TRUE(input.isVisible());
    input.hide();
}

// The operator drags a column's line in the title row: the column follows; the lines of the
// sensor rows size nothing.
TEST_F(SetupPortFixture, AColumnIsSizedByItsLineInTheTitleRow) {
    w->show();
    vcl::StringGrid& grid = *w->SensorGrid;
    // The title row is drawn by a table view of its own inside the grid, so mouse events for it go
    // to that view's viewport.
    QTableView* titles = grid.findChild<QTableView*>();
    ASSERT_NE(titles, nullptr);
    const QRect description = grid.CellRect(3, 0);
    // right() is the last pixel inside the cell; the line to drag lies one pixel further.
    const QPoint line(description.right() + 1, description.center().y());
    QTest::mousePress(titles->viewport(), Qt::LeftButton, {}, line);
    QTest::mouseMove(titles->viewport(), line + QPoint(20, 0));
    QTest::mouseRelease(titles->viewport(), Qt::LeftButton, {}, line + QPoint(20, 0));
    // Dragging by 20 widens the column from 148 to 168, while its right neighbour keeps 61.
    EXPECT_EQ(grid.ColWidths(3), TSetupPort::kColWidths[3] + 20);
    EXPECT_EQ(grid.ColWidths(4), TSetupPort::kColWidths[4]);

    const QRect row = grid.CellRect(3, 5);
    const QPoint rowLine(row.right() + 1, row.center().y());
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, rowLine);
    QTest::mouseMove(grid.viewport(), rowLine + QPoint(-30, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, rowLine + QPoint(-30, 0));
    // Still 168: the drag by -30 in a sensor row changed nothing.
    EXPECT_EQ(grid.ColWidths(3), TSetupPort::kColWidths[3] + 20);
}

TEST_F(SetupPortFixture, GridRendersEveryCellWithItsGreyOutline) {
    w->show();
    EXPECT_EQ(w->size(), QSize(TSetupPort::kClientWidth, TSetupPort::kClientHeight));
    // The columns add up to 417 and the 16 rows of 24 to 384, so the table has to fit the 444 by
    // 484 window without scrolling.
    EXPECT_FALSE(w->SensorGrid->verticalScrollBar()->isVisible());
    EXPECT_FALSE(w->SensorGrid->horizontalScrollBar()->isVisible());
    for (int col = 0; col < 5; ++col) EXPECT_EQ(w->SensorGrid->ColWidths(col), TSetupPort::kColWidths[col]);
    EXPECT_EQ(w->SensorGrid->RowHeights(7), TSetupPort::kRowHeight);
    const QRect last = w->SensorGrid->CellRect(4, 15);
    EXPECT_TRUE(w->SensorGrid->viewport()->rect().contains(last)) << "the last cell is cut off";

    korvan::test::TempProgramFolder home;
    const QString file = QString::fromStdString((home / "SetupPort.png").string());
    ASSERT_TRUE(w->grab().save(file));
    const QImage shot(file);
    ASSERT_EQ(shot.size(), QSize(TSetupPort::kClientWidth, TSetupPort::kClientHeight));

    // The grey-text outline: the column left of a cell and the row above it.
    const core::ColorRef grey = core::GetSysColor(core::COLOR_GRAYTEXT);
    const QRect cell = w->SensorGrid->CellRect(2, 3);
    // Cell rectangles count from the viewport, the picture from the window's corner; this offset
    // converts between them.
    const QPoint origin = w->SensorGrid->viewport()->mapTo(w.get(), QPoint(0, 0));
    // One point on each side, at the middle of the edge and one pixel outside the cell, where the
    // outline is drawn.
    for (const QPoint p : {QPoint(cell.left() - 1, cell.center().y()), QPoint(cell.center().x(), cell.top() - 1),
                           QPoint(cell.right() + 1, cell.center().y()), QPoint(cell.center().x(), cell.bottom() + 1)}) {
        const QColor c = shot.pixelColor(origin + p);
        EXPECT_EQ(core::Rgb(c.red(), c.green(), c.blue()), grey) << p.x() << "," << p.y();
    }
    // Text was drawn: the title row holds pixels of more than one colour.
    const QRect title = w->SensorGrid->CellRect(1, 0).translated(origin);
    // A pixel just inside the corner stands for the background; whatever differs from it counts as
    // text.
    const QColor face = shot.pixelColor(title.topLeft() + QPoint(1, 1));
    int ink = 0;
    for (int y = title.top() + 2; y < title.bottom(); ++y)
        for (int x = title.left() + 2; x < title.right(); ++x) ink += shot.pixelColor(x, y) != face;
    // More than 10 differing pixels are asked for, so a few stray ones do not pass as a title.
    EXPECT_GT(ink, 10);
}

TEST_F(SetupPortFixture, OwnFrameKeepsTheClientArea) {
    const bool before = core::Win95LookEnabled();
    // The look is a global switch, so it is on just while the window is constructed and restored
    // before the checks, where a failure could not leave it changed.
    core::SetWin95LookEnabled(true);
    TSetupPort framed;
    core::SetWin95LookEnabled(before);
    EXPECT_EQ(framed.contentsRect().size(), QSize(TSetupPort::kClientWidth, TSetupPort::kClientHeight));
    EXPECT_EQ(framed.Panel1->geometry(), framed.contentsRect());
    // The frame is added around the 444 by 484 client area, so the whole window must be taller.
    EXPECT_GT(framed.height(), TSetupPort::kClientHeight);
}

}  // namespace
}  // namespace korvan::sensorinputs
