/*
 * Checks the rows, headers and selection that BuildEtaListRows makes from an EtaListInput, and the
 * text, clock and mode functions beside it. The fixture builds a fresh five-waypoint route for
 * each of its tests; a test then changes inputs and builds the list again, often through Column.
 * The input holds a plain pointer to the fixture's route, so a change to the route shows in the
 * next build. Speeds of the route and the check panel are tenths of a knot, the speed over ground
 * is in knots.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navtools/etalist/EtaListRows.h"
#include "platform/win/Com.h"

using namespace korvan;
using namespace korvan::navtools;

namespace {

// 18 December 2026, 04:00.
const double kStart = *win::EncodeOleDate({.year = 2026, .month = 12, .day = 18, .hour = 4});

// Five waypoints 10 NM apart at the route's 10 kn; the ship is 5 NM from waypoint 1 (shown as
// "2"). Waypoint 1 names its chart scale before its text, waypoint 2 is a one-hour stop without
// a text, waypoint 3's remark has two lines.
class EtaListRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::R_typ& r = *route;
        r.count = 5;
        r.state = 1;
        // In tenths of a knot: 100 is 10 kn, so a leg of 10 NM takes one hour.
        r.defaultSpeed = 100;
        for (int i = 0; i < r.count; ++i) {
            // The arc of the turn and the straight part add up to the leg: 1.0 + 9.0 = 10 NM.
            r.waypoints[i].turnArc = 1.0;
            r.waypoints[i].legStraight = 9.0;
        }
        r.waypoints[1].remarks = "Scale 1:25000 Pilot";
        r.waypoints[2].stayMinutes = 60;
        r.waypoints[3].remarks = "Berth\rsecond line";
        in.route = route.get();
        // Indexed like the waypoints: the 25000 at index 1 matches the scale in waypoint 1's
        // remark, which is why its row shows just "Pilot".
        in.chartScales = {0, 25000, 0, 0, 0};
        in.monitoringOn = true;
        in.currentWaypoint = 1;
        in.distanceToCurrentNm = 5.0;
        in.startTime = kStart;
    }

    // Builds the list anew on every call, so it reflects the inputs as they stand now. Column 0
    // gives the waypoint texts, any other number the values. The loop may run over the temporary's
    // `rows` because it is a data member, which keeps the whole temporary alive.
    std::vector<std::string> Column(int col) const
    {
        std::vector<std::string> texts;
        for (const EtaListRow& row : BuildEtaListRows(in).rows) texts.push_back(col == 0 ? row.waypointText : row.valueText);
        return texts;
    }
    using Texts = std::vector<std::string>;

    std::unique_ptr<core::R_typ> route = std::make_unique<core::R_typ>();
    EtaListInput in;
};

TEST_F(EtaListRowsTest, NoListWithoutAMonitoredRouteOfTwoWaypoints)
{
    // A failed ASSERT leaves just this lambda, not the test; it keeps rows[0] from being read when
    // the list is empty.
    const auto noList = [this] {
        const EtaListRows rows = BuildEtaListRows(in);
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0].waypointText, "---");
        EXPECT_EQ(rows.rows[0].valueText, "---");
        EXPECT_EQ(rows.rows[0].waypoint, -1);
    };
    // Each condition is put back before the next one is broken, so that a single cause is left for
    // the missing list.
    in.monitoringOn = false;
    noList();
    in.monitoringOn = true;
    route->state = 0;
    noList();
    route->state = 1;
    route->count = 1;
    // Index 0 is valid in a route of one waypoint, so the count alone is what prevents the list
    // here.
    in.currentWaypoint = 0;
    noList();
    route->count = 5;
    in.currentWaypoint = 5;  // past the last waypoint
    noList();
}

TEST_F(EtaListRowsTest, AllWaypointsAheadWithArrivalsStopsAndTexts)
{
    const EtaListRows rows = BuildEtaListRows(in);
    EXPECT_EQ(rows.caption, "WP ETAs");
    EXPECT_EQ(rows.filterHeader, "All");
    EXPECT_EQ(rows.valueHeader, "ETA");
    // 5 NM at 10 kn, then 10 NM legs; the stop at waypoint 2 delays the later ones by an hour.
    EXPECT_EQ(Column(0), (Texts{"2:Pilot", "3", "4:Berth", "5(end)"}));
    EXPECT_EQ(Column(1), (Texts{"18. 04:30", "18. 05:30", "18. 07:30", "18. 08:30"}));
    // The row carries the zero-based index, while its text shows the number one higher: 3 against
    // "4".
    EXPECT_EQ(rows.rows[2].waypoint, 3);
}

// Times to go include the stop, distances do not: the third row is 30 min + 1 hr + 1 hr stop + 1
// hr = 3 hr 30 min, but 5 + 10 + 10 = 25 NM.
TEST_F(EtaListRowsTest, TtgAndDtgColumns)
{
    in.valueKind = EtaValue::Ttg;
    EXPECT_EQ(BuildEtaListRows(in).caption, "WP TTGs");
    EXPECT_EQ(BuildEtaListRows(in).valueHeader, "TTG");
    EXPECT_EQ(Column(1), (Texts{"30 min", "1 hr 30 min", "3 hr 30 min", "4 hr 30 min"}));
    in.valueKind = EtaValue::Dtg;
    EXPECT_EQ(BuildEtaListRows(in).caption, "WP DTGs");
    EXPECT_EQ(Column(1), (Texts{"5.00 NM", "15.00 NM", "25.00 NM", "35.00 NM"}));
}

TEST_F(EtaListRowsTest, FiltersKeepTheStopTimesOfSkippedWaypoints)
{
    in.rowFilter = EtaRows::Texts;
    EXPECT_EQ(BuildEtaListRows(in).filterHeader, "Texts");
    // Waypoint 2 has no text and drops out, yet its hour still counts: 04:30 plus two legs and the
    // stop gives 07:30. The last waypoint stays without a text or a stop of its own.
    EXPECT_EQ(Column(0), (Texts{"2:Pilot", "4:Berth", "5(end)"}));
    EXPECT_EQ(Column(1), (Texts{"18. 04:30", "18. 07:30", "18. 08:30"}));
    in.rowFilter = EtaRows::Stops;
    EXPECT_EQ(BuildEtaListRows(in).filterHeader, "Stops");
    EXPECT_EQ(Column(0), (Texts{"3", "5(end)"}));
    // The selected waypoint is always listed and becomes the grid's selection.
    in.selectedWaypoint = 3;
    const EtaListRows rows = BuildEtaListRows(in);
    EXPECT_EQ(Column(0), (Texts{"3", "4:Berth", "5(end)"}));
    // A row number, not a waypoint index: waypoint 3 stands in row 1, below the stop at waypoint
    // 2.
    EXPECT_EQ(rows.selectedRow, 1);
    EXPECT_EQ(rows.firstListedWaypoint, 4);
}

TEST_F(EtaListRowsTest, CheckWaypointsAreMarkedAndListedWhileThePanelMeasuresThem)
{
    in.rowFilter = EtaRows::Stops;
    // Neither waypoint 1 nor 3 has a stop, so the filter alone would list "3" and "5(end)".
    in.check = {.visible = true, .etaPageVisible = false, .etaSpeedTenths = 0, .waypointA = 1, .waypointB = 3};
    const EtaListRows rows = BuildEtaListRows(in);
    EXPECT_EQ(Column(0), (Texts{"2:Pilot", "3", "4:Berth", "5(end)"}));
    EXPECT_TRUE(rows.rows[0].checkWaypoint);
    EXPECT_FALSE(rows.rows[1].checkWaypoint);
    EXPECT_TRUE(rows.rows[2].checkWaypoint);
    EXPECT_EQ(rows.firstListedWaypoint, 1);  // nothing selected: the first listed
}

TEST_F(EtaListRowsTest, SpeedsOfTheLegs)
{
    in.valueKind = EtaValue::Ttg;
    // A leg of 10 NM at 0 kn without a route default counts as 0.01 kn: 1000 hours.
    route->defaultSpeed = 0;
    // A full leg makes the figure easy to follow: 10 NM / 0.01 kn = 1000 hours = 41 x 24 + 16.
    in.distanceToCurrentNm = 10.0;
    EXPECT_EQ(Column(1)[0], "41 d 16 hr");
    // At the current speed, a leg with its own planned speed keeps it.
    route->defaultSpeed = 100;
    // Waypoint 0 holds the speed of the leg that leads to waypoint 1: 10 NM at 20 kn take 30 min.
    // The later legs take 2 hours each at 5 kn, plus the one-hour stop.
    route->waypoints[0].legSpeed = 200;
    in.useActualSpeed = true;
    in.sogKnots = 5.0;
    EXPECT_EQ(Column(1), (Texts{"30 min", "2 hr 30 min", "5 hr 30 min", "7 hr 30 min"}));
    // The check panel's ETA speed stands for every leg while its ETA page shows.
    in.check = {.visible = true, .etaPageVisible = true, .etaSpeedTenths = 50};
    EXPECT_EQ(Column(1), (Texts{"2 hr 00 min", "4 hr 00 min", "7 hr 00 min", "9 hr 00 min"}));
}

TEST_F(EtaListRowsTest, NoSpeedAtAStandstillLeavesOnlyTheDistances)
{
    in.useActualSpeed = true;
    // No leg has its own planned speed here, and the route's default of 10 kn does not step in for
    // the missing actual speed.
    in.sogKnots = 0;
    EXPECT_EQ(Column(1), (Texts{"--. --:--", "--. --:--", "--. --:--", "--. --:--"}));
    in.valueKind = EtaValue::Ttg;
    EXPECT_EQ(Column(1)[3], "---");
    in.valueKind = EtaValue::Dtg;
    EXPECT_EQ(Column(1)[3], "35.00 NM");
}

TEST(EtaListTexts, TimeToGoForms)
{
    struct Case {
        double days;
        const char* text;
    };
    // Exactly one day still reads as hours; 1.5 days reads as days and hours. Below a minute, zero
    // included, the text is "< 1 min".
    const Case cases[] = {
        {1.5, "1 d 12 hr"},         {45.0 / 1440, "45 min"},  {30.0 / 86400, "< 1 min"},
        {(2 * 60 + 5) / 1440.0, "2 hr 05 min"}, {1.0, "24 hr 00 min"}, {0.0, "< 1 min"},
    };
    for (const Case& c : cases) EXPECT_EQ(EtaTtgText(c.days), c.text) << c.days;
}

TEST(EtaListTexts, RowTextDropsTheChartScaleAndFollowingLines)
{
    EXPECT_EQ(EtaRowText("Scale 1:25000 Pilot", 25000), "Pilot");
    // Without a known scale (0) the same prefix is ordinary text and stays.
    EXPECT_EQ(EtaRowText("Scale 1:25000 Pilot", 0), "Scale 1:25000 Pilot");
    EXPECT_EQ(EtaRowText("Berth\rsecond", 0), "Berth");
    EXPECT_EQ(EtaRowText("  Anchor  ", 0), "Anchor");
}

TEST(EtaListModes, HeadersTimeBasesAndCycles)
{
    EtaListInput in;
    in.timeBase = EtaClock::Utc;
    EXPECT_EQ(BuildEtaListRows(in).valueHeader, "ETA (UTC)");
    in.timeBase = EtaClock::ZoneTime;
    in.zoneDescriptionHours = -2;
    EXPECT_EQ(BuildEtaListRows(in).valueHeader, "ETA (-2)");
    in.zoneDescriptionHours = 1;
    EXPECT_EQ(BuildEtaListRows(in).valueHeader, "ETA (+1)");

    // Zone time is UTC less the zone description.
    EXPECT_DOUBLE_EQ(EtaStartTime(EtaClock::PcClock, 10.0, 10.5, 3), 10.0);
    EXPECT_DOUBLE_EQ(EtaStartTime(EtaClock::Utc, 10.0, 10.5, 3), 10.5);
    // 10.5 - (-6 / 24) = 10.75: a negative description puts zone time ahead of UTC.
    EXPECT_DOUBLE_EQ(EtaStartTime(EtaClock::ZoneTime, 10.0, 10.5, -6), 10.75);

    EXPECT_EQ(Next(EtaClock::ZoneTime), EtaClock::PcClock);
    EXPECT_EQ(Next(EtaRows::All), EtaRows::Texts);
    EXPECT_EQ(Next(EtaValue::Dtg), EtaValue::Eta);
    // Numbers outside the enumeration fall back to Eta and All.
    EXPECT_EQ(EtaValueOf(7), EtaValue::Eta);
    EXPECT_EQ(EtaRowsOf(-1), EtaRows::All);
    EXPECT_EQ(EtaClockOf(2), EtaClock::ZoneTime);
}

}  // namespace
