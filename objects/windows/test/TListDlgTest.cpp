// The position list window: typed positions become the points of a new line or route in the
// store, cells are read and clamped, a latitude beyond the pole is refused, and Insert and
// Delete ask the main window for the point.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "chartmanager/test/GrabAtDayAndNight.h"
#include "core/frame/FrameDecorator.h"
#include "core/frame/WinXPLook.h"
#include "core/state/RouteRecord.h"
#include "objects/test/StoreFixture.h"
#include "objects/windows/TListDlg.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {
namespace {

// Stands in for the main window: the plain members are both the answers the list gets and the
// record of what it did. Since the line id and the point count are written back here, a test can
// follow an object from its creation on.
struct FakeListWindow final : MainWindowForPositionList {
    bool DrawingRoute() const override { return route; }
    int32_t CurrentLineId() const override { return lineId; }
    void SetCurrentLineId(int32_t id) override { lineId = id; }
    int StoredPointCount() const override { return stored; }
    void CountStoredPoint() override { ++stored; }
    int CurrentLineColour() const override { return 4; }
    bool RouteReplicationOn() const override { return replication; }
    void StartReplicationCountdown(int s) override { countdown = s; }
    uint32_t Now() const override { return 1'800'000'000u; }
    ce::GeoPoint ChartCentre() const override { return centre; }
    void SetEnteredPosition(const ce::GeoPoint& p) override { entered = p; }
    // One list holds both kinds of edit: an insert as the positive index, a delete as the negative
    // one. {2, -3} is an insert at 2, then a delete of 3.
    void InsertDeleteWaypoint(int index, bool insert) override { edits.push_back(insert ? index : -index); }
    void RequestRedraw() override { ++redraws; }
    void RedrawStoredRoutes() override { ++routeRedraws; }
    void ShowInformationWindow() override { ++informationShown; }
    int ChartBoxHeight() const override { return 600; }
    bool RestoreMonitorInput() override { return false; }

    bool route = false, replication = false;
    int32_t lineId = 0;
    int stored = 0, countdown = 0, redraws = 0, routeRedraws = 0, informationShown = 0;
    ce::GeoPoint centre{1000, 2000}, entered{};
    std::vector<int> edits;
};

// Cells are read into ten-thousandths of a minute, 600000 to the degree, with south and west
// negative. 59 degrees 01.954' gives 59 * 600000 + 19540 = 35419540.
TEST(PositionCellTest, ReadsClampsAndRefuses) {
    // A longitude too far out is clamped, not refused: the degrees become 179 and the minutes
    // stay, so 200 degrees 30' reads as 179 degrees 30'. With zero minutes it becomes 179 degrees
    // 59.999'. Exactly 180 is accepted, as is a latitude of exactly 90, while 0.001' more is
    // beyond the pole. An all-zero latitude counts as empty, like an untouched mask, and blanks
    // left in a partly filled mask are skipped.
    struct Case {
        const char* text;
        bool longitude;
        PositionCell result;
        int32_t units;
    } const cases[] = {
        {" 59\u00B0 01.954' N", false, PositionCell::Value, 59 * 600000 + 1 * 10000 + 9540},
        {" 33\u00B0 52.100' S", false, PositionCell::Value, -(33 * 600000 + 52 * 10000 + 1000)},
        {"010\u00B0 29.192' W", true, PositionCell::Value, -(10 * 600000 + 29 * 10000 + 1920)},
        {"200\u00B0 00.000' E", true, PositionCell::Value, 179 * 600000 + 59 * 10000 + 9990},
        {"200\u00B0 30.000' E", true, PositionCell::Value, 179 * 600000 + 30 * 10000},
        {"180\u00B0 30.000' E", true, PositionCell::Value, 179 * 600000 + 30 * 10000},
        {"180\u00B0 00.000' W", true, PositionCell::Value, -180 * 600000},
        {" 90\u00B0 00.000' N", false, PositionCell::Value, 90 * 600000},
        {" 90\u00B0 00.001' N", false, PositionCell::BeyondThePole, 0},
        {" 95\u00B0 00.000' S", false, PositionCell::BeyondThePole, 0},
        {" 00\u00B0 00.000' N", false, PositionCell::Empty, 0},
        {"___\u00B0 __.___' _", true, PositionCell::Empty, 0},
        {"", false, PositionCell::Empty, 0},
        {" 5_\u00B0 0_.___' N", false, PositionCell::Value, 5 * 600000},
    };
    for (const Case& c : cases) {
        int32_t units = 0;
        EXPECT_EQ(ReadPositionCell(QString::fromUtf8(c.text), c.longitude, units), c.result) << c.text;
        // units is compared for a Value only; for the other results the table's 0 is just a
        // filler.
        if (c.result == PositionCell::Value) { EXPECT_EQ(units, c.units) << c.text; }
    }
}

class TListDlgTest : public test::StoreTest {
protected:
    void SetUp() override {
        // The base class comes first, then Open, because the window is built on the opened store.
        // The global route is copied before it is cleared.
        StoreTest::SetUp();
        Open();
        saved = core::PrimaryRoute;
        core::PrimaryRoute = {};
        core::ActiveRoute = &core::PrimaryRoute;
        dlg = std::make_unique<TListDlg>(side, *db);
    }
    // GoogleTest runs this even after a failed ASSERT in the test body, so the global route is
    // restored either way.
    void TearDown() override { core::PrimaryRoute = saved; }
    // Types a cell and finishes it with Enter (or the hemisphere letter it ends with).
    void Type(int row, int column, const char* text, QChar finish = '\r') {
        // Setting the text alone does not count as an edit. The '1' key marks the cell as being
        // edited without changing the text already there, and the finishing key then makes the
        // window read it.
        dlg->TypeIntoCell(row, column, QString::fromUtf8(text));
        dlg->GridKeyPress('1');
        dlg->GridKeyPress(finish);
    }
    PointRecord Point(int32_t id, uint16_t number) {
        PointRecord p;
        auto& e = db->Engine();
        // A failed read is reported with the point's number but does not stop the test, since a
        // helper that returns a value cannot use ASSERT.
        EXPECT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, id, number), rec::Bytes(p)), 0) << number;
        return p;
    }

    core::R_typ saved;
    FakeListWindow side;
    std::unique_ptr<TListDlg> dlg;
};

// With [Options] win95_look_enabled the window paints its own frame; the grid fills the client
// area inside it, and the window stays within the chart box.
TEST_F(TListDlgTest, WithTheProgramsOwnFrameTheGridFillsTheClientArea) {
    // The frame is chosen while the window is constructed, so the one from SetUp is dropped and a
    // new one built with the look switched on. The switch is global and goes off again at once;
    // the new window keeps its frame.
    dlg.reset();
    core::SetWin95LookEnabled(true);
    dlg = std::make_unique<TListDlg>(side, *db);
    core::SetWin95LookEnabled(false);
    EXPECT_NE(dlg->findChild<core::FrameDecorator*>(), nullptr);
    dlg->show();
    dlg->FormResize();
    QApplication::processEvents();
    EXPECT_GT(dlg->contentsRect().top(), 10) << "room for the caption";
    EXPECT_EQ(dlg->Grid->geometry(), dlg->contentsRect());
    EXPECT_LE(dlg->height(), side.ChartBoxHeight());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*dlg, "position-list-framed"));
    dlg->hide();
}

// A point typed into the last row grows the window by a row; its grid stays inside the frame.
TEST_F(TListDlgTest, WithTheProgramsOwnFrameATypedPointGrowsTheWindowAroundTheGrid) {
    dlg.reset();
    core::SetWin95LookEnabled(true);
    dlg = std::make_unique<TListDlg>(side, *db);
    core::SetWin95LookEnabled(false);
    dlg->show();
    QApplication::processEvents();
    const int before = dlg->height();
    // The latitude alone stores nothing. The row is written, and the window grows, once the
    // longitude is finished too.
    Type(1, 1, " 59\u00B0 01.954' N");
    Type(1, 2, "010\u00B0 29.192' E");
    ASSERT_EQ(side.stored, 1);
    // A row is 18 pixels high plus 1 for the grid line, and the chart box height of 600 caps the
    // result.
    EXPECT_EQ(dlg->height(), std::min(before + 18 + 1, side.ChartBoxHeight()));
    EXPECT_GT(dlg->contentsRect().top(), 10) << "room for the caption";
    EXPECT_EQ(dlg->Grid->geometry(), dlg->contentsRect());
    EXPECT_TRUE(korvan::test::GrabAtDayAndNight(*dlg, "position-list-grown"));
    dlg->hide();
}

TEST_F(TListDlgTest, TypedPositionsDrawANewLine) {
    dlg->FormShow();
    EXPECT_EQ(dlg->windowTitle(), "Line");
    EXPECT_EQ(dlg->Grid->horizontalHeaderItem(0)->text(), "Pt.");
    // Rows are numbered with the header as row 0, so the first point is in row 1 and column 1 is
    // its latitude.
    EXPECT_EQ(dlg->Row(), 1);
    EXPECT_EQ(dlg->Column(), 1);

    Type(1, 1, " 59\u00B0 01.954' N");
    EXPECT_EQ(side.lineId, 0) << "no object before the longitude";
    EXPECT_EQ(dlg->Column(), 2);
    // The hemisphere letter finishes the cell just as Enter does.
    Type(1, 2, "010\u00B0 29.192' E", 'E');
    ASSERT_NE(side.lineId, 0);
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindLine, side.lineId, h), 0);
    // For a line the header's type field carries the colour, here the 4 given by the fake.
    EXPECT_EQ(h.type, 4) << "the current line colour";
    EXPECT_EQ(db->PickedHeader.id, side.lineId);
    EXPECT_EQ(side.informationShown, 1);
    EXPECT_EQ(Point(side.lineId, 1).lat, 59 * 600000 + 19540);
    EXPECT_EQ(Point(side.lineId, 1).lon, 10 * 600000 + 291920);
    EXPECT_EQ(side.stored, 1);
    // The main window gets the position in other units than the store, so it is converted back to
    // degrees for the comparison.
    EXPECT_NEAR(ce::geo::nrm2deg(side.entered.lat), 59 + 1.954 / 60, 1e-6);
    EXPECT_EQ(dlg->Row(), 2);
    EXPECT_EQ(dlg->Column(), 1);
    EXPECT_EQ(dlg->Cell(1, 2), QString::fromUtf8("010\u00B0 29.192' E")) << "refilled from the store";

    // A second point, then a correction of the first (rewritten, not counted again).
    Type(2, 1, " 59\u00B0 02.000' N");
    Type(2, 2, "010\u00B0 30.000' E");
    // Row 1 already has a stored point. Finishing its cells must overwrite record 1, leaving both
    // the counter and the number of records at 2.
    Type(1, 1, " 59\u00B0 00.500' N");
    Type(1, 2, "010\u00B0 29.192' E");
    EXPECT_EQ(side.stored, 2);
    EXPECT_EQ(CountPoints(side.lineId), 2);
    EXPECT_EQ(Point(side.lineId, 1).lat, 59 * 600000 + 5000);
    EXPECT_EQ(dlg->RowCount(), 4) << "header, two points, the next empty row";
}

TEST_F(TListDlgTest, ARouteGetsItsIdAndIsReloaded) {
    side.route = true;
    side.replication = true;
    core::PrimaryRoute.state = 2;
    // A count other than 0 is set beforehand, so that the 0 expected below shows the route was
    // emptied for reloading.
    core::PrimaryRoute.count = 3;
    dlg->FormShow();
    EXPECT_EQ(dlg->windowTitle(), "Route");
    EXPECT_EQ(dlg->Grid->horizontalHeaderItem(0)->text(), "WP");
    // Lower case hemisphere letters finish a cell as well.
    Type(1, 1, " 59\u00B0 01.954' N", 'n');
    Type(1, 2, "010\u00B0 29.192' E", 'e');
    // The new id is written into the global route and not into the fake's lineId, which serves
    // lines only.
    const int32_t id = core::PrimaryRoute.routeId;
    ASSERT_NE(id, 0);
    IdRecord h;
    ASSERT_EQ(db->ReadHeader(kKindRoute, id, h), 0);
    EXPECT_EQ(h.type, 27) << "replicated route";
    EXPECT_EQ(side.countdown, 30);
    EXPECT_EQ(core::PrimaryRoute.count, 0);
    EXPECT_EQ(core::PrimaryRoute.loadPending, 1);
    EXPECT_EQ(side.routeRedraws, 1);
    EXPECT_EQ(Point(id, 1).number, 1);
}

TEST_F(TListDlgTest, CorrectedRoutePointKeepsItsLegValues) {
    side.route = true;
    core::PrimaryRoute.state = 2;
    core::PrimaryRoute.routeId = 7000;
    // Header and point are put into the store by hand, and stored is set to match before FormShow.
    // The list then opens with three rows: header, point 1 and the empty row.
    ASSERT_EQ(Add(Header(kKindRoute, 7000)), 0);
    PointRecord p;
    p.id = 7000;
    p.number = 1;
    p.lat = 600000;
    p.speed = 55;
    p.depth = 120;
    ASSERT_EQ(db->Engine().InsertRecord(kPointFile, rec::Bytes(p)), 0);
    side.stored = 1;
    dlg->FormShow();
    ASSERT_EQ(dlg->RowCount(), 3);
    Type(1, 1, " 01\u00B0 30.000' N");
    Type(1, 2, "002\u00B0 00.000' E");
    // 1 degree 30' is 1.5 * 600000 = 900000.
    EXPECT_EQ(Point(7000, 1).lat, 900000);
    // The typed row holds only the position. Speed and depth survive because the existing record
    // is changed and not replaced by a fresh one.
    EXPECT_EQ(Point(7000, 1).speed, 55);
    EXPECT_EQ(Point(7000, 1).depth, 120);
    EXPECT_EQ(side.stored, 1);
}

TEST_F(TListDlgTest, LatitudeBeyondThePoleIsRefused) {
    dlg->FormShow();
    // The longitude goes in first, so the row lacks nothing but a valid latitude when 95 degrees
    // is finished. Only the refusal can then keep the line from being created.
    Type(1, 2, "010\u00B0 00.000' E");
    Type(1, 1, " 95\u00B0 00.000' N");
    EXPECT_EQ(side.lineId, 0);
    EXPECT_EQ(side.stored, 0);
    // The grid widget counts its rows without the header: item(0, 1) is the cell addressed as (1,
    // 1) elsewhere.
    EXPECT_NE(dlg->Grid->item(0, 1)->background().color(), QColor()) << "the cell is marked";
}

TEST_F(TListDlgTest, ArrowKeyStoresAndMouseStoresOnlyAPendingEdit) {
    dlg->FormShow();
    dlg->TypeIntoCell(1, 2, "010\u00B0 00.000' E");
    dlg->TypeIntoCell(1, 1, " 59\u00B0 00.000' N");
    // Both cells hold valid positions, but no key was pressed, so a click elsewhere must not store
    // them.
    dlg->GridMouseDown();
    EXPECT_EQ(side.stored, 0) << "nothing typed yet";
    dlg->GridKeyPress('9');
    EXPECT_TRUE(dlg->EditPending());
    // 40 is the Down key. False leaves the key to the grid, which moves the selection, but the
    // pending row is stored first.
    EXPECT_FALSE(dlg->GridKeyDown(40)) << "the selection still moves";
    EXPECT_FALSE(dlg->EditPending());
    EXPECT_EQ(side.stored, 1);
}

TEST_F(TListDlgTest, InsertAndDeleteOnARow) {
    side.route = true;
    core::PrimaryRoute.state = 3;
    core::PrimaryRoute.count = 3;
    core::PrimaryRoute.waypoints[1] = {};
    core::PrimaryRoute.waypoints[1].lon = 1001;
    core::PrimaryRoute.waypoints[1].lat = 3000;
    core::PrimaryRoute.waypoints[2].lon = 2000;
    core::PrimaryRoute.waypoints[2].lat = 4001;
    dlg->FormShow();
    // Row 3 shows waypoints[2], as the array starts at 0 and the rows at 1. Insert (45) puts the
    // new point between it and waypoints[1], and index 2 is reported.
    dlg->GridSelectCell(3, 1);
    EXPECT_TRUE(dlg->GridKeyDown(45));
    // (1001 + 2000) / 2 = 1500 and (3000 + 4001) / 2 = 3500, with the halves cut off.
    EXPECT_EQ(side.entered.lon, 1500) << "integer mean of waypoints 1 and 2";
    EXPECT_EQ(side.entered.lat, 3500);
    // Far east the two longitudes add up beyond the chart units: the point still lies between.
    core::PrimaryRoute.waypoints[1].lon = ce::geo::deg2nrm(100.0);
    // 100 and 110 degrees add up to 210, past the half circle, so halving a sum kept in the
    // coordinate's own type would not give 105.
    core::PrimaryRoute.waypoints[2].lon = ce::geo::deg2nrm(110.0);
    dlg->GridSelectCell(3, 1);
    EXPECT_TRUE(dlg->GridKeyDown(45));
    EXPECT_NEAR(ce::geo::nrm2deg(side.entered.lon), 105.0, 1e-6);
    dlg->GridSelectCell(3, 1);
    EXPECT_TRUE(dlg->GridKeyDown(46));
    // The two inserts report index 2, but the delete (46) on the same row reports 3, the row
    // number itself.
    EXPECT_EQ(side.edits, (std::vector<int>{2, 2, -3}));
    EXPECT_EQ(side.redraws, 1);
    dlg->GridSelectCell(1, 1);
    EXPECT_FALSE(dlg->GridKeyDown(45)) << "not on the first row";
    // With two waypoints left, row 3 is the empty row for the next one, and both keys are turned
    // down without an edit being recorded.
    core::PrimaryRoute.count = 2;
    dlg->GridSelectCell(3, 1);
    EXPECT_FALSE(dlg->GridKeyDown(45)) << "no waypoint on the row below the last one";
    EXPECT_FALSE(dlg->GridKeyDown(46)) << "nothing to delete on the row below the last one";
    EXPECT_EQ(side.edits.size(), 3u);

    side.route = false;
    dlg->GridSelectCell(2, 1);
    dlg->GridKeyDown(45);
    EXPECT_EQ(side.entered.lon, side.centre.lon) << "a line's point goes to the chart centre";
    const size_t edits = side.edits.size();
    // The list is filled again as a line, with no point counted, so row 2 has nothing behind it.
    dlg->FormShow();
    dlg->GridSelectCell(2, 1);
    EXPECT_FALSE(dlg->GridKeyDown(46)) << "a line with no stored point has nothing to delete";
    EXPECT_EQ(side.edits.size(), edits);
}

TEST_F(TListDlgTest, KeysTypedIntoTheGridStoreTheRow) {
    dlg->show();
    // Opens the editor of the current cell and types from the start of its mask, as an operator
    // would. The ASSERT inside leaves only the lambda, not the test.
    auto typeCell = [&](const char* keys) {
        dlg->Grid->editItem(dlg->Grid->currentItem());
        auto* editor = qobject_cast<QLineEdit*>(dlg->Grid->indexWidget(dlg->Grid->currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->setCursorPosition(0);
        QTest::keyClicks(editor, keys);
    };
    // Only digits and the letter are typed; the mask supplies the degree sign, blank, point and
    // minute mark, giving 59 degrees 01.954' N.
    typeCell("5901954n");
    EXPECT_EQ(dlg->Column(), 2) << "the hemisphere letter finishes the cell";
    // No hemisphere letter ends this cell, so Return has to finish it.
    typeCell("01029192");
    QTest::keyClick(dlg->Grid->indexWidget(dlg->Grid->currentIndex()), Qt::Key_Return);
    ASSERT_NE(side.lineId, 0);
    EXPECT_EQ(Point(side.lineId, 1).lat, 59 * 600000 + 19540);
    EXPECT_EQ(Point(side.lineId, 1).lon, 10 * 600000 + 291920) << "E is the mask's blank hemisphere";
    EXPECT_EQ(dlg->Row(), 2);
    dlg->hide();
}

}  // namespace
}  // namespace korvan::objects
