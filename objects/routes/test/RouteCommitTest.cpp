// Committing an edited cell: conversions, the ETA anchor, the default speed between two ETAs,
// the track-control radius limit and the store writes.

#include <cmath>
#include <string>

#include "objects/routes/CellText.h"
#include "objects/routes/test/RouteFixture.h"
#include "objects/test/StoreFixture.h"

namespace korvan::objects::test {
namespace {

int64_t Utc(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return int64_t(timegm(&t));
}

TEST(CellText, PositionsReadAsTyped) {
    const double lat = 59 + 5 / 60.0 + 500 / 60000.0 + 0.000008;
    EXPECT_DOUBLE_EQ(*ParsePositionCell(" 59° 05.500' N", false), lat);
    EXPECT_DOUBLE_EQ(*ParsePositionCell(" 59° 05.500' S", false), -lat);
    EXPECT_DOUBLE_EQ(*ParsePositionCell("010° 30.000' w", true), -(10.5 + 0.000008));
    EXPECT_FALSE(ParsePositionCell(" 95° 00.000' N", false));  // beyond the pole
    EXPECT_FALSE(ParsePositionCell("181° 00.000' E", true));
    EXPECT_FALSE(ParsePositionCell(" 59° 65.000' N", false));
    EXPECT_FALSE(ParsePositionCell(" 59° 05.500' X", false));
    EXPECT_EQ(LeadingNumber("12.4 kn"), 12.4);
    EXPECT_EQ(LeadingNumber("  7"), 7);
    EXPECT_EQ(LeadingNumber("kn"), 0);
}

TEST(CellText, EtaFallsInThisOrTheNextMonth) {
    struct Case {
        int64_t now;
        const char* text;
        int zone;
        int64_t expected;
    };
    const Case cases[] = {
        {Utc(2027, 1, 31, 10, 0), "05.  08:00", 0, Utc(2027, 2, 5, 8, 0) + 1},
        {Utc(2027, 1, 31, 10, 0), "31.  12:00", 0, Utc(2027, 1, 31, 12, 0) + 1},
        {Utc(2026, 12, 20, 10, 0), "02.  06:00", 0, Utc(2027, 1, 2, 6, 0) + 1},
        {Utc(2027, 1, 15, 10, 0), "15.  14:00", 2, Utc(2027, 1, 15, 16, 0) + 1},
    };
    for (const Case& c : cases) EXPECT_EQ(EtaCellToUtc(ParseEtaCell(c.text), c.now, c.zone), c.expected) << c.text;
    // 31 February does not exist: no anchor rather than 3 March.
    EXPECT_FALSE(EtaCellToUtc(ParseEtaCell("31.  08:00"), Utc(2027, 2, 1, 0, 0), 0));
    EXPECT_EQ(ParseEtaCell("00.  00:00").day, 0);
}

class RouteCommitTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Open();
        core::Connect(&window);
        core::PrimaryRoute = core::R_typ{};
        core::ActiveRoute = &core::PrimaryRoute;
        MakeRoute(core::PrimaryRoute, {{1, 0.25}, {1, 0.5}, {1, 1}, {1, 1.5}, {1, 2}, {1, 2.5}, {1, 3}},
                                  0, 100, kRouteId);
        for (uint16_t n = 1; n <= 7; ++n) ASSERT_EQ(AddPoint(kRouteId, n), 0);
        table.ConnectStore(*db, writes);
        ASSERT_TRUE(table.UpdateRoute(true));
    }
    void TearDown() override { core::Connect(static_cast<core::MainWindowForCore*>(nullptr)); }

    void Edit(int col, int row, const std::string& text) {
        table.editCol = col;
        table.editRow = row;
        table.editText = text;
        table.editInProgress = true;
        table.ApplyCellEdit();
    }
    PointRecord Stored(uint16_t number) {
        PointRecord p;
        auto& e = db->Engine();
        EXPECT_EQ(e.ReadEqual(PointIndex, StoreKey::Point(e, kRouteId, number), rec::Bytes(p)), 0);
        return p;
    }
    static constexpr int32_t kRouteId = 4242;
    core::test::NeutralMainWindow window;
    FakeProgram program;
    FakeStoreWrites writes;
    RouteTable table{program};
};

// Whole units of a waypoint placed from degrees (an import, a click) show as themselves: 10.5
// degrees is 010 30.000', not 010 29.999'.
TEST_F(RouteCommitTest, WaypointPositionsShowTheirWholeUnits) {
    core::WP_typ& wp = core::PrimaryRoute.waypoints[1];
    wp.lat = ce::geo::deg2nrm(59.1);
    wp.lon = ce::geo::deg2nrm(-10.5);
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(table.Rows()[2][kColLat], " 59° 06.000' N");
    EXPECT_EQ(table.Rows()[2][kColLon], "010° 30.000' W");
    EXPECT_EQ(table.Rows()[1][kColLat], " 01° 00.000' N");
}

TEST_F(RouteCommitTest, PositionEditMovesTheWaypointItsLegsAndItsStoredPoint) {
    Edit(kColLat, 2, " 01° 30.000' N");
    const core::WP_typ& wp = core::PrimaryRoute.waypoints[1];
    EXPECT_NEAR(ce::geo::nrm2deg(wp.lat), 1.5 + 0.000008, 1e-6);
    EXPECT_LT(core::PrimaryRoute.waypoints[0].legCourse, 60);  // the leg into it turned north
    EXPECT_EQ(Stored(2).lat, NearestStoreUnits(wp.lat));
    EXPECT_EQ(table.Rows()[2][kColLat], " 01° 30.000' N");
    EXPECT_FALSE(table.editInProgress);
    EXPECT_TRUE(table.storeRouteOnHide);
}

TEST_F(RouteCommitTest, APositionBeyondThePoleKeepsTheWaypointAndSaysSo) {
    const core::WP_typ before = core::PrimaryRoute.waypoints[1];
    testing::internal::CaptureStderr();
    Edit(kColLat, 2, " 95° 00.000' N");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].lat, before.lat);
    EXPECT_EQ(Stored(2).lat, NearestStoreUnits(before.lat));
    EXPECT_NE(log.find("latitude ' 95° 00.000' N' is no position: waypoint 2 keeps its position"), std::string::npos)
        << log;
}

TEST_F(RouteCommitTest, SpeedLaneDelayAndRateOfTurnReachRouteAndStore) {
    Edit(kColSpeed, 3, "12.4 kn");
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 124);
    EXPECT_EQ(Stored(3).windSpeed, 124);
    Edit(kColLane, 3, "0.25");
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].xtd, 25);
    EXPECT_EQ(Stored(3).speed, 25);
    Edit(kColDelay, 3, "15 min");
    EXPECT_EQ(Stored(3).temperature, 15);
    EXPECT_EQ(table.Rows()[3][kColDelay], "15 min");
    core::PrimaryRoute.waypoints[3].legSpeed = 120;
    Edit(kColRot, 4, "3.0");
    EXPECT_EQ(core::PrimaryRoute.waypoints[3].turnRadius, 382);
    EXPECT_EQ(Stored(4).depth, 382);
}

// A committed cell and an inserted or deleted waypoint recalculate the route as the window
// does: the weather window follows it too.
TEST_F(RouteCommitTest, EditsAndInsertsLetTheWeatherWindowFollow) {
    program.weatherRoutes.clear();
    Edit(kColSpeed, 3, "12.4 kn");
    EXPECT_EQ(program.weatherRoutes, std::vector<int>{1});
    ASSERT_TRUE(table.InsertWaypoint(2));
    ASSERT_TRUE(table.DeleteWaypoint(2));
    EXPECT_EQ(program.weatherRoutes, (std::vector<int>{1, 1, 1}));
}

TEST_F(RouteCommitTest, NegativeEntriesAreTheRouteDefaultOrNoStop) {
    core::WP_typ& wp = core::PrimaryRoute.waypoints[2];
    wp.legSpeed = 120, wp.xtd = 30, wp.turnRadius = 50, wp.stayMinutes = 10;
    Edit(kColSpeed, 3, "-5");
    Edit(kColLane, 3, "-0.5");
    Edit(kColRadius, 3, "-1");
    Edit(kColDelay, 3, "-15");
    EXPECT_EQ(wp.legSpeed, 0);
    EXPECT_EQ(wp.xtd, 0);
    EXPECT_EQ(wp.turnRadius, 0);
    EXPECT_EQ(wp.stayMinutes, 0);
    EXPECT_EQ(Stored(3).temperature, 0);
    EXPECT_EQ(table.Rows()[3][kColDelay], "---");
    Edit(kColDelay, 3, "99999");
    EXPECT_EQ(wp.stayMinutes, 32767);
}

TEST_F(RouteCommitTest, TrackControlRefusesATooSmallRadiusButAcceptsTheDefault) {
    program.trackControlConfigured = true;
    program.minTurnRadius = 30;
    core::PrimaryRoute.waypoints[2].turnRadius = 50;
    Edit(kColRadius, 3, "0.20");
    EXPECT_TRUE(table.turnRadiusRefused);
    EXPECT_EQ(program.turnRadiusWarnings, 1) << "the officer is warned";
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].turnRadius, 50);
    EXPECT_EQ(table.Rows()[3][kColRadius], "0.50 NM");
    Edit(kColRadius, 3, "0");
    EXPECT_FALSE(table.turnRadiusRefused);
    EXPECT_EQ(program.turnRadiusWarnings, 1);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].turnRadius, 0);
}

TEST_F(RouteCommitTest, SecondEtaSetsTheDefaultSpeedBetweenTheTwo) {
    program.now = Utc(2027, 1, 15, 8, 0);
    // Rows 3 to 7 (waypoints 2 to 6) are 4 legs of 30' of longitude at 1 degree north: 120 NM.
    Edit(kColEta, 3, "15.  12:00");
    ASSERT_EQ(table.etaAnchorRow, 3);
    EXPECT_EQ(table.EtaAnchorTime, Utc(2027, 1, 15, 12, 0) + 1);
    double legs = 0;
    for (int i = 2; i < 6; ++i) legs += core::PrimaryRoute.waypoints[i].turnArc + core::PrimaryRoute.waypoints[i].legStraight;
    Edit(kColEta, 7, "16.  00:00");
    EXPECT_EQ(table.etaAnchorRow, 3);
    const int16_t needed = int16_t(std::ceil(legs / 12.0 * 10));
    EXPECT_NEAR(needed, 100, 1);
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, needed);
    EXPECT_EQ(Stored(1).alarmValue, needed) << "stored as the route's default speed";
    Edit(kColEta, 7, "15.  12:30");  // 120 NM in half an hour: over 50 kn, nothing changes
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, needed);
    Edit(kColEta, 3, "00.  00:00");
    EXPECT_EQ(table.etaAnchorRow, -1);
}

// While route monitoring steers to the anchor's waypoint, own ship's distance to it is no part
// of the legs between the two times.
TEST_F(RouteCommitTest, TheSecondEtaCountsOnlyTheLegsBetweenTheTwoWaypoints) {
    struct Monitoring final : core::test::NeutralMainWindow {
        bool WaypointPanelShown() const override { return true; }
        float DistanceToCurrentWaypointNm() const override { return 12; }
    } monitoring;
    core::Connect(&monitoring);
    const int current = core::CurrentWaypointIndex;
    core::CurrentWaypointIndex = 2;  // the waypoint of row 3
    program.now = Utc(2027, 1, 15, 8, 0);
    double legs = 0;
    for (int i = 2; i < 6; ++i) legs += core::PrimaryRoute.waypoints[i].turnArc + core::PrimaryRoute.waypoints[i].legStraight;
    Edit(kColEta, 3, "15.  12:00");
    Edit(kColEta, 7, "16.  00:00");
    EXPECT_EQ(core::PrimaryRoute.defaultSpeed, int16_t(std::ceil(legs / 12.0 * 10)));
    core::CurrentWaypointIndex = current;
    core::Connect(&window);
}

TEST_F(RouteCommitTest, RemarksAreStoredAsOneInfoRecord) {
    const std::string remarks(100, 'r');
    Edit(kColRemarks, 2, remarks);
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].remarks, remarks);
    auto& e = db->Engine();
    InfoHead head;
    ASSERT_EQ(e.ReadEqual(InfoIndex, StoreKey::Info(e, kRouteId, 2), rec::Bytes(head)), 0);
    EXPECT_EQ(e.VarRecordLength(kInfoFile), 108);
    std::string text;
    ASSERT_TRUE(db->ReadText(kRouteId, 2, text));
    EXPECT_EQ(text, remarks);
    Edit(kColRemarks, 2, "short");
    ASSERT_TRUE(db->ReadText(kRouteId, 2, text));
    EXPECT_EQ(text, "short");
}

// The route's own texts lead the first point's text and a picture link may lead any point's:
// a remark typed in the editor replaces only the free text after them, stored 8-bit.
TEST_F(RouteCommitTest, RemarksKeepTheTaggedLinesBeforeThem) {
    ASSERT_TRUE(db->WriteText(kRouteId, 1, "{FR}Oslo\r\n{PW}secret\r\nold remark"));
    ASSERT_TRUE(db->WriteText(kRouteId, 3, "{IM}chart.png\r\nold"));
    Edit(kColRemarks, 1, "\xC3\x85lesund pilot");
    Edit(kColRemarks, 3, "anchor");
    std::string text;
    ASSERT_TRUE(db->ReadText(kRouteId, 1, text));
    EXPECT_EQ(text, "{FR}Oslo\r\n{PW}secret\r\n\xC5lesund pilot");
    ASSERT_TRUE(db->ReadText(kRouteId, 3, text));
    EXPECT_EQ(text, "{IM}chart.png\r\nanchor");
}

TEST_F(RouteCommitTest, ChangedDefaultsAreWrittenToTheFirstPoint) {
    table.boxSpeed = 125;
    table.boxLane = 20;
    table.boxTurn = 40;
    table.defaultsChanged = true;
    table.UpdateRoute(true);
    const PointRecord first = Stored(1);
    EXPECT_EQ(first.alarmValue, 125);
    EXPECT_EQ(first.mark, 20);
    EXPECT_EQ(first.depth, 40);
    EXPECT_FALSE(table.defaultsChanged);

    // A later edit of the first waypoint keeps the default radius its record carries (the
    // window's turn box has put it into the route as well).
    core::PrimaryRoute.defaultRadius = 40;
    Edit(kColDelay, 1, "5");
    EXPECT_EQ(Stored(1).temperature, 5);
    EXPECT_EQ(Stored(1).depth, 40);
    core::PrimaryRoute.waypoints[0].stayMinutes = 0;
    Edit(kColDelay, 1, "0");

    // Reversed, the first stored point is the last waypoint shown: it keeps its own stop.
    program.forward = false;
    core::PrimaryRoute.waypoints[0].stayMinutes = 5;
    table.boxSpeed = 110;
    table.defaultsChanged = true;
    table.UpdateRoute(true);
    EXPECT_EQ(Stored(1).alarmValue, 110);
    EXPECT_EQ(Stored(1).temperature, 0);
}

TEST_F(RouteCommitTest, LockedRouteTakesNoEdit) {
    core::PrimaryRoute.routePassword = "x";
    table.UpdateRoute(true);
    Edit(kColSpeed, 3, "15");
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 0);
    EXPECT_EQ(Stored(3).windSpeed, 0);
}

// The editor edits no symbol bits: a stored point keeps its own (a table that never read them
// must not clear them); its position stays where it was stored; and the defaults are stored
// with the program's safety coding.
TEST_F(RouteCommitTest, EditsKeepTheStoredSymbolBitsAndStoreTheSafetyCoding) {
    auto& e = db->Engine();
    PointRecord third = Stored(3);
    third.depthScale = 0x04;
    ASSERT_EQ(e.UpdateRecord(kPointFile, rec::Bytes(third)), 0);
    third.lon = 5879999;  // a stored position that chart units hold only approximately
    ASSERT_EQ(e.UpdateRecord(kPointFile, rec::Bytes(third)), 0);
    core::PrimaryRoute.waypoints[2].lon = ce::geo::deg2nrm(5879999 / 600000.0);
    for (const char* speed : {"11.0", "11.5", "11.0"}) Edit(kColSpeed, 3, speed);
    EXPECT_EQ(Stored(3).windSpeed, 110);
    EXPECT_EQ(Stored(3).depthScale, 0x04);
    EXPECT_EQ(Stored(3).lon, 5879999) << "rewrites do not move the waypoint";

    program.safetyCoding = 110;  // 10 m, the non-ENC check off
    table.boxSpeed = 90;
    table.defaultsChanged = true;
    table.UpdateRoute(true);
    EXPECT_EQ(Stored(1).course, 110);
}

TEST_F(RouteCommitTest, ReversedRouteStoresTheLegOnThePointBeforeInStoredOrder) {
    program.forward = false;
    // Row 3 shows stored point 7 - 3 + 1 = 5; its shown leg arrives at it in stored order, from 4.
    Edit(kColSpeed, 3, "9.5");
    EXPECT_EQ(Stored(4).windSpeed, 95);
    EXPECT_EQ(Stored(3).windSpeed, 0);
}

TEST_F(RouteCommitTest, APositionTypedIntoTheRubberBandRowBecomesTheNextPoint) {
    core::PrimaryRoute.state = 2;  // being drawn: row 8 follows the cursor
    program.cursor = {ce::geo::deg2nrm(3.5), ce::geo::latDeg2nrm(1)};
    ASSERT_TRUE(table.UpdateRoute(true));
    ASSERT_EQ(table.Rows().size(), 9u);
    Edit(kColLat, 8, " 01° 20.000' N");
    Edit(kColLon, 8, "003° 30.000' E");
    ASSERT_EQ(writes.storedPoints.size(), 1u) << "stored once, when the position was whole";
    EXPECT_EQ(core::PrimaryRoute.count, 8);
    EXPECT_NEAR(ce::geo::nrm2deg(core::PrimaryRoute.waypoints[7].lat), 1 + 20 / 60.0, 1e-4);
    EXPECT_EQ(table.Rows().size(), 10u) << "a new rubber-band row follows";
    EXPECT_EQ(program.cursor.lat, core::PrimaryRoute.waypoints[7].lat) << "the rubber band starts at the typed point";
    EXPECT_EQ(program.cursor.lon, core::PrimaryRoute.waypoints[7].lon);
}

// Without the store connected the edit reaches the route, and the skipped write is logged.
TEST_F(RouteCommitTest, AnEditWithoutTheStoreStaysInTheRoute) {
    RouteTable alone{program};
    EXPECT_FALSE(alone.StoreConnected());
    ASSERT_TRUE(alone.UpdateRoute(true));
    alone.editCol = kColSpeed;
    alone.editRow = 3;
    alone.editText = "13";
    alone.editInProgress = true;
    alone.ApplyCellEdit();
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].legSpeed, 130);
    EXPECT_EQ(Stored(3).windSpeed, 0);
    EXPECT_TRUE(alone.InsertWaypoint(2)) << "the route record alone";
    EXPECT_EQ(core::PrimaryRoute.count, 8);
}

TEST_F(RouteCommitTest, InsertAndDeleteGoThroughTheStoreWrites) {
    const core::WP_typ a = core::PrimaryRoute.waypoints[1], b = core::PrimaryRoute.waypoints[2];
    ASSERT_TRUE(table.InsertWaypoint(2));
    EXPECT_EQ(writes.inserted, std::vector<int>{2});
    ASSERT_EQ(core::PrimaryRoute.count, 8);
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lon, MidPoint({a.lon, a.lat}, {b.lon, b.lat}).lon);
    EXPECT_EQ(core::PrimaryRoute.waypoints[3].lon, b.lon);
    EXPECT_GT(core::PrimaryRoute.waypoints[1].legDistance, 0);
    EXPECT_EQ(table.Rows().size(), 9u);
    ASSERT_TRUE(table.DeleteWaypoint(2));
    EXPECT_EQ(writes.deleted, std::vector<int>{2});
    EXPECT_EQ(program.deletedSlots, std::vector<int>{2});
    EXPECT_EQ(core::PrimaryRoute.waypoints[2].lon, b.lon);
    // Never the first waypoint, nothing past the last, nothing while locked.
    for (int slot : {0, 7}) {
        EXPECT_FALSE(table.DeleteWaypoint(slot)) << slot;
        EXPECT_FALSE(table.InsertWaypoint(slot)) << slot;
    }
    core::PrimaryRoute.routePassword = "x";
    table.UpdateRoute(true);
    EXPECT_FALSE(table.DeleteWaypoint(3));
    EXPECT_EQ(core::PrimaryRoute.count, 7);
}

// The grid's leg symbols and IX marks come from the stored route: its points' symbol bits and
// its index lines, in the order the route is shown.
TEST_F(RouteCommitTest, MarksAreReadFromTheStoreInTheShownOrder) {
    auto& e = db->Engine();
    PointRecord first = Stored(1);
    first.depthScale = 0x04;
    ASSERT_EQ(e.UpdateRecord(kPointFile, rec::Bytes(first)), 0);
    IdRecord line{};
    line.kind = kKindIndexLine;
    line.id = 99;
    line.time = uint32_t(kRouteId);
    line.type = 2;  // on the leg from stored point 3 to 4
    ASSERT_EQ(e.InsertRecord(kIdFile, rec::Bytes(line)), 0);

    table.ReadMarks();
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(table.marks.wpFlags[0], 0x04);
    EXPECT_EQ(table.Rows()[1][kColSymbolCode], "48");
    EXPECT_EQ(table.Rows()[3][kColRemarks], "IX ");

    program.forward = false;  // shown from the last stored point: slot i is stored point 7 - i
    table.ReadMarks();
    ASSERT_TRUE(table.UpdateRoute(true));
    EXPECT_EQ(table.marks.wpFlags[6], 0x04);
    EXPECT_EQ(table.marks.wpFlags[0], 0);
    // The leg from stored point 4 to 3 leaves shown slot 3: grid row 4.
    EXPECT_EQ(table.Rows()[4][kColRemarks], "IX ");
    EXPECT_EQ(table.Rows()[3][kColRemarks], "");
}

TEST(RouteMidPoint, TakesTheShortWayRoundInLongitude) {
    const auto mid = [](double lonA, double lonB) {
        return ce::geo::nrm2deg(MidPoint({ce::geo::deg2nrm(lonA), 0}, {ce::geo::deg2nrm(lonB), 0}).lon);
    };
    EXPECT_NEAR(mid(10, 12), 11, 1e-6);
    EXPECT_NEAR(mid(-5, 5), 0, 1e-6);
    EXPECT_NEAR(std::abs(mid(179, -179)), 180, 1e-6) << "across the date line, not through Greenwich";
    EXPECT_NEAR(std::abs(mid(-179, 179)), 180, 1e-6);
}

}  // namespace
}  // namespace korvan::objects::test
