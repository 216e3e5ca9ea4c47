// The AIS target list window over a target table and a stand-in main window: the first show
// builds the sorted rows, a header press sorts by that column, the ten-second refresh keeps the
// order of a list the operator works in and rebuilds it after three minutes, row presses centre
// the chart and open the target window, and rows in CPA alarm are drawn in the alarm colour.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>

#include <cstdlib>
#include <vector>

#include "navtools/aislist/AisListNeeds.h"
#include "navtools/aislist/TAisListDlg.h"
#include "platform/vcl/StringGrid.h"
#include "sentences/targets/ArpaRecord.h"

namespace korvan::navtools {
namespace {

using sentences::TargetTable;

// The flags answer the window's questions and can be changed in the middle of a test. Requests to
// centre or to show a target are only recorded, in call order, so a test can check both how many
// came and what they carried.
struct MainWindow final : MainWindowForAisList {
    bool ais = true, radar1 = true, radar2 = true;
    bool viewExists = true, viewShows = true;
    int activity = 0;
    std::vector<ce::GeoPoint> centred;
    std::vector<int32_t> shown;
    bool AisTargetsShown() const override { return ais; }
    // Any radar number other than 1 is answered with the flag of radar 2.
    bool RadarTargetsShown(int radar) const override { return radar == 1 ? radar1 : radar2; }
    bool TargetShownOnChart(int32_t) const override { return true; }
    void RegisterOperatorActivity() override { ++activity; }
    int MainWindowHeight() const override { return 1024; }
    bool MainViewExists() const override { return viewExists; }
    bool MainViewShows(const ce::GeoPoint&) const override { return viewShows; }
    void CentreMainViewAndStopAutoMovement(const ce::GeoPoint& point) override { centred.push_back(point); }
    void SelectAndShowTarget(int32_t slot) override { shown.push_back(slot); }
};

// Slots 0 to 29 hold one AIS target each, with distance growing by 0.1 per slot. Sorted by
// distance, grid row r therefore shows slot r - 1, as row 0 is the header; the tests rely on this
// when they press a row or read a cell.
class AisListDlgTest : public ::testing::Test {
protected:
    AisListDlgTest()
    {
        sentences::InitTargetTable();
        for (int i = 0; i < 30; ++i) Put(i, 1000 + i, 1.0f + float(i) * 0.1f);
    }
    ~AisListDlgTest() override
    {
        // The window is a member and still exists while this body runs, so it is hidden before its
        // targets are cleared.
        dlg.hide();
        sentences::ClearTargetTable();
    }
    // The name is left empty so that the first column shows the MMSI. TCPA and position both
    // follow from the slot, which lets a test tell from a cell or a centred point which target was
    // used.
    static sentences::Arpa_typ& Put(int slot, uint32_t mmsi, float dist)
    {
        sentences::Arpa_typ& t = TargetTable[size_t(slot)];
        t.Number = slot + 1;
        t.Kind = sentences::kKindAisVessel;
        t.Dynamic.Mmsi = mmsi;
        t.Name[0] = 0;
        t.Distance = dist;
        t.Cpa = 0.5f;
        t.Tcpa = 10.0f + float(slot);
        t.Pos = {int32_t(slot), int32_t(slot)};
        t.LostState = 0;
        return t;
    }
    // Calls the handler directly with the middle of the cell; no mouse event passes through the
    // grid, so what follows is the handler's work alone.
    void Press(Qt::MouseButton button, int col, int row)
    {
        dlg.GridMouseDown(button, dlg.Grid->CellRect(col, row).center());
    }
    QString Cell(int col, int row) const { return dlg.Grid->Cells(col, row); }

    // The order of these members matters: the window takes the address of main and reads clock
    // through the lambda, so both must be built before it and destroyed after it.
    MainWindow main;
    QDateTime clock = QDateTime(QDate(2026, 12, 18), QTime(4, 50));
    TAisListDlg dlg{&main, nullptr, [this] { return clock; }};
};

TEST_F(AisListDlgTest, TheFirstShowListsTheTargetsByDistanceAndAHeaderPressSortsByItsColumn)
{
    // Slot 5 moves ahead of slot 0 at 1.0, so row 1 shows MMSI 1005 and its TCPA of 10 + 5
    // minutes.
    TargetTable[5].Distance = 0.2f;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "AIS Target List");
    EXPECT_EQ(dlg.height(), 287);
    EXPECT_GE(dlg.width(), 414) << "the designed width, widened where the face in use needs it";
    EXPECT_EQ(dlg.Grid->RowCount(), 31);
    EXPECT_EQ(Cell(0, 0), "Name");
    EXPECT_EQ(Cell(3, 0), "CPA Time");
    EXPECT_EQ(Cell(0, 1), "(MMSI: 1005)");
    EXPECT_EQ(Cell(1, 1), "0.20 Nm");
    EXPECT_EQ(Cell(2, 1), "0.50 Nm");
    EXPECT_EQ(Cell(3, 1), "15.0 min");
    // QRect::bottom() is the last row of pixels inside the rectangle, hence the + 1.
    EXPECT_EQ(dlg.frameGeometry().bottom() + 1, 1024) << "stands on the main window's bottom";

    Press(Qt::RightButton, 3, 0);  // any button on a header
    // By TCPA slot 0 leads with 10 minutes, although slot 5 is nearer.
    EXPECT_EQ(dlg.SortColumn(), AisListColumn::CpaTime);
    EXPECT_EQ(Cell(3, 1), "10.0 min");
    EXPECT_EQ(main.activity, 1);

    // The switch is read when the rows are built, so it shows only after the next press; all the
    // targets are AIS targets, and none remains.
    main.ais = false;
    Press(Qt::LeftButton, 3, 0);  // the same header again rebuilds
    EXPECT_EQ(dlg.Grid->RowCount(), 1) << "the header alone";
}

TEST_F(AisListDlgTest, AScrolledListKeepsItsOrderForThreeMinutesThenTheRefreshRebuilds)
{
    dlg.show();
    QApplication::processEvents();  // the grid laid out: it scrolls
    // Taken before the clock moves: the title gives the time of the last rebuild, not of the
    // refresh.
    const QString rebuilt = QLocale().toString(clock.time(), QLocale::ShortFormat);
    dlg.Grid->SetTopRow(10);
    ASSERT_EQ(dlg.Grid->TopRow(), 10);
    // Sets the time of the last activity to the clock's present 04:50, from which the hold time
    // runs.
    dlg.GridTopLeftChanged();
    TargetTable[25].Distance = 0.1f;  // would come first on a rebuild
    TargetTable[0].Number = -1;       // gone

    clock = clock.addSecs(10);
    dlg.RefreshList();
    EXPECT_FALSE(dlg.OrderCurrent());
    EXPECT_EQ(dlg.windowTitle(), QString("AIS Target List (targets tracked at %1)").arg(rebuilt));
    EXPECT_EQ(Cell(0, 1), "(MMSI: 1000)");
    EXPECT_EQ(Cell(1, 1), "(lost)");
    EXPECT_EQ(Cell(3, 1), "0.0 min");
    EXPECT_EQ(Cell(1, 26), "0.10 Nm") << "new values in the old place";

    // With the 10 seconds already passed this makes 179999 ms since the scroll, one more than the
    // hold time.
    clock = clock.addMSecs(TAisListDlg::kHoldOrderMs - 10000 + 1);
    dlg.RefreshList();
    EXPECT_TRUE(dlg.OrderCurrent()) << "three minutes after the scroll";
    EXPECT_EQ(dlg.windowTitle(), "AIS Target List");
    EXPECT_EQ(Cell(0, 1), "(MMSI: 1025)");
    // Slot 0 is gone, which leaves 29 targets and the header; the rebuild also scrolls back to the
    // top.
    EXPECT_EQ(dlg.Grid->RowCount(), 30);
    EXPECT_EQ(dlg.Grid->TopRow(), 1);

    // An unscrolled list is rebuilt at every refresh, however recent the operator's press.
    dlg.GridTopLeftChanged();
    TargetTable[1].Distance = 0.05f;
    dlg.RefreshList();
    EXPECT_EQ(Cell(0, 1), "(MMSI: 1001)");
}

TEST_F(AisListDlgTest, RowPressesCentreTheChartWhenNeededAndOpenTheTargetWindow)
{
    dlg.show();
    Press(Qt::LeftButton, 1, 2);  // slot 1, inside the view
    EXPECT_TRUE(main.centred.empty());
    ASSERT_EQ(main.shown, std::vector<int32_t>{1});

    main.viewShows = false;
    Press(Qt::LeftButton, 0, 3);
    ASSERT_EQ(main.centred.size(), 1u);
    EXPECT_EQ(main.centred[0], (ce::GeoPoint{2, 2}));
    EXPECT_EQ(main.shown.back(), 2);

    // The view still reports that it does not show the target, so the missing view alone prevents
    // the centring.
    main.viewExists = false;
    Press(Qt::LeftButton, 0, 4);
    EXPECT_EQ(main.centred.size(), 1u) << "no chart view: only the target window";
    EXPECT_EQ(main.shown.back(), 3);

    Press(Qt::RightButton, 2, 5);
    EXPECT_EQ(main.centred.size(), 1u) << "a right press never moves the chart";
    EXPECT_EQ(main.shown.back(), 4);
    EXPECT_EQ(dlg.Grid->Row(), 5);

    // Row 6 stands for slot 5, whose number of -1 marks it as empty.
    TargetTable[5].Number = -1;  // the target went since the rebuild
    Press(Qt::LeftButton, 0, 6);
    EXPECT_EQ(main.shown.size(), 4u);
    // Slot 6 had number 7 when the list was built. The slot alone does not identify a target, so
    // the changed number makes the press open nothing.
    TargetTable[6].Number = 900;  // another target took the slot since the rebuild
    Press(Qt::LeftButton, 0, 7);
    EXPECT_EQ(main.shown.size(), 4u) << "not the row's target";
    // All six presses count as operator activity, including the two that opened no window.
    EXPECT_EQ(main.activity, 6);
}

TEST_F(AisListDlgTest, RowsInCpaAlarmAreDrawnInTheAlarmColour)
{
    TargetTable[0].LostState = 1;  // raised
    TargetTable[1].LostState = 5;  // acknowledged
    dlg.show();
    QApplication::processEvents();
    const QImage image = dlg.Grid->viewport()->grab().toImage();
    // Writes a picture of the window only if the variable names a folder.
    if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) dlg.grab().save(QString(keep) + "/AisListDlg.png");
    const QColor alarm = dlg.AlarmTextColour();
    // One pixel of exactly the alarm colour is enough, since the smoothed edges of the letters
    // have blended colours. Row 3, whose target is not in alarm, shows that the colour does not
    // come from elsewhere.
    auto rowHasColour = [&](int row, const QColor& colour) {
        const QRect cell = dlg.Grid->CellRect(0, row);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    };
    EXPECT_TRUE(rowHasColour(1, alarm));
    EXPECT_TRUE(rowHasColour(2, alarm));
    EXPECT_FALSE(rowHasColour(3, alarm));
}

TEST_F(AisListDlgTest, EveryValueShowsWithItsUnitAndTheColumnsFitTheWindow)
{
    // The TCPA shows as -998 / 60 = -16.6 hr. The large distance puts this target in the last row,
    // so row 1 below is slot 1.
    Put(0, 1000, 9876.54f).Tcpa = -998.0f;  // the widest distance and TCPA the list can show
    dlg.show();
    const QFontMetrics metrics(dlg.font());
    int total = 0;
    for (int col = 0; col < kAisListColumns; ++col) {
        total += dlg.Grid->ColWidths(col);
        // Starts at row 0, so the headers must fit their columns as well.
        for (int row = 0; row <= dlg.Grid->RowCount() - 1; ++row)
            EXPECT_LT(metrics.horizontalAdvance(Cell(col, row)) + 2, dlg.Grid->ColWidths(col))
                << "column " << col << " row " << row << ": " << Cell(col, row).toStdString();
    }
    EXPECT_TRUE(Cell(1, 1).endsWith(" Nm"));
    EXPECT_LE(total, dlg.Grid->viewport()->width()) << "no horizontal scrolling";
}

}  // namespace
}  // namespace korvan::navtools
