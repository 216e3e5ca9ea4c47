// The routing window's comparison table, waypoint table and weather graph series, from the two
// fixture results, against values worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/vcl/StringGrid.h"
#include "weatherrouting/test/RoutingResultsFixture.h"

namespace korvan::weatherrouting::test {
namespace {

using Row = std::tuple<std::string, std::string, int32_t>;

// Loads the two fixture results into the manager and compares what its three output calls produce:
// FillComparisonTable, FillWaypointTable and BuildTimeSeries. Table turns the parallel lists of
// the comparison into a map by label, keeping the first row when a label repeats, and leaves the
// call's result in ok for the test to check. A second list shorter than the labels reads as
// "(none)", which tells a missing column from an empty cell. The tests load both slots first and
// then change the slots, the selection or the direction mode, refilling the output after a change.
class RoutingTablesTest : public RoutingResultsTest {
protected:
    // Label -> (route 1, route 2, marker) of the first row with that label.
    std::map<std::string, Row> Table()
    {
        std::vector<std::string> labels, route1, route2;
        std::vector<int32_t> markers;
        ok = manager.FillComparisonTable(labels, route1, route2, markers);
        std::map<std::string, Row> rows;
        for (size_t i = 0; i < labels.size(); ++i) {
            rows.emplace(labels[i], Row{route1[i], i < route2.size() ? route2[i] : "(none)", markers[i]});
        }
        count = labels.size();
        return rows;
    }
    bool ok = false;
    size_t count = 0;
};

TEST_F(RoutingTablesTest, ComparisonOfAnOptimisedAndAnEvaluatedRoute)
{
    LoadBoth();
    auto rows = Table();
    ASSERT_TRUE(ok);
    // Looking up a missing label with [] inserts an empty row, so a row that was not made fails
    // the comparison instead of stopping the test.
    EXPECT_EQ(rows[""], (Row{"Route 1 (Optimized)", "Route 2 (Evaluated)", 0}));
    EXPECT_EQ(rows["Route name"], (Row{"Full route", "Second route", 0}));
    // Route 1: set totals over 1.25 days; route 2: rates over two legs of half a day.
    EXPECT_EQ(rows["MDO cons."], (Row{"30.0 t", "20.0 t", 2}));
    // 30 t over 1.25 days is 24 t a day; route 2 used 20 t in one day.
    EXPECT_EQ(rows["MDO rate"], (Row{"24.0 t/24h (avg)", "20.0 t/24h (avg)", 2}));
    // Savings are measured against route 1: 30 - 20 = 10 t, and 10 / 30 = 33.3 %. The marker is 2
    // in these rows, where route 2 has the lower figure, and 0 in rows that are not compared.
    EXPECT_EQ(rows["MDO saved"], (Row{"", "10.0 t  (33.3 %)", 2}));
    EXPECT_EQ(rows["HFO cons."], (Row{"60.0 t", "40.0 t", 2}));
    EXPECT_EQ(rows["Gas cons."], (Row{"15.0 t", "3.0 t", 2}));
    EXPECT_EQ(rows["Boil-off"], (Row{"7.5 t", "1.0 t", 2}));  // 3 legs x 6 t/24h x 10 h
    EXPECT_EQ(rows["Energy"], (Row{"30.0 t", "16.0 t", 2}));   // 8 + 8, the last waypoint has no leg
    EXPECT_EQ(std::get<0>(rows["Distance"]), "177.60 NM");
    // Only the whole miles are checked, as the decimals depend on how the two legs are measured.
    EXPECT_EQ(std::get<1>(rows["Distance"]).substr(0, 4), "118.");
    EXPECT_EQ(rows["Duration"], (Row{"1 days, 6.0 hours", "1 days", 0}));
    // 177.60 NM in 30 hours is 5.92 kn, shown with one decimal.
    EXPECT_EQ(std::get<0>(rows["Avg. speed"]), "5.9 kn");
    EXPECT_EQ(rows["Avg. shaft"], (Row{"7200.00", "", 0}));
    EXPECT_EQ(rows["Avg.resist"], (Row{"350.00", "", 0}));
    EXPECT_EQ(rows["Draught"], (Row{"11.20 m", "11.00 m", 0}));
    EXPECT_EQ(rows["Displacem."], (Row{"52000.00 m3", "51000.00 m3", 0}));
    EXPECT_EQ(rows["Containers"], (Row{"6", "0", 0}));
    EXPECT_EQ(rows["Priority"], (Row{"Lowest total cost", "", 0}));
    EXPECT_EQ(std::get<1>(rows["Target ETA"]), "");
    EXPECT_NE(std::get<0>(rows["Target ETA"]).find("2024"), std::string::npos);
    EXPECT_EQ(rows["Day cost"], (Row{"20000.0 cost/24hr", "", 0}));
    EXPECT_EQ(rows["Gas cost"], (Row{"600.0 cost/tonne", "", 0}));
    EXPECT_EQ(rows["MDO cost"], (Row{"700.0 cost/tonne", "", 0}));
    EXPECT_EQ(rows["Max waves"], (Row{"6.0 m", "", 0}));
    EXPECT_EQ(rows["Accuracy"], (Row{"High", "", 0}));
    EXPECT_EQ(rows["Geo. spread"], (Row{"Narrow", "", 0}));

    // Slot 2 alone: one route column, no comparison.
    ASSERT_TRUE(manager.LoadResponseFile({}, 1));
    rows = Table();
    ASSERT_TRUE(ok);
    // With one route loaded its figures go into the first list, yet the heading still names slot
    // 2. The second list stays shorter than the labels.
    EXPECT_EQ(rows[""], (Row{"Route 2 (Evaluated)", "(none)", 0}));
    EXPECT_EQ(rows["MDO cons."], (Row{"20.0 t", "(none)", 0}));
    // count does not insert, so it can prove that a row is absent where [] could not.
    EXPECT_EQ(rows.count("MDO saved"), 0u);
    EXPECT_EQ(rows.count("Priority"), 0u) << "an evaluated route has no optimiser settings";

    ASSERT_TRUE(manager.LoadResponseFile({}, 2));
    std::vector<std::string> labels{"kept"}, route1, route2;
    std::vector<int32_t> markers;
    EXPECT_FALSE(manager.FillComparisonTable(labels, route1, route2, markers));
    EXPECT_EQ(labels, std::vector<std::string>{"kept"}) << "no route data: the lists stay";
}

TEST_F(RoutingTablesTest, WaypointTableOfTheSelectedRoute)
{
    LoadBoth();
    vcl::StringGrid grid;
    manager.FillWaypointTable(&grid);
    // One header row and four waypoints. Cells and Objects take the column first and then the row,
    // so row 1 is the first waypoint.
    ASSERT_EQ(grid.RowCount(), 5);
    ASSERT_EQ(grid.ColCount(), 2 + 11 + 14);
    // Finds a column by its header, so the checks do not depend on the column order. It reads the
    // grid afresh at each call and gives -1 for an unknown header.
    auto column = [&](const QString& header) {
        for (int c = 0; c < grid.ColCount(); ++c) {
            if (grid.Cells(c, 0) == header) return c;
        }
        return -1;
    };
    EXPECT_EQ(grid.Cells(0, 0), "WP");
    EXPECT_EQ(grid.Cells(2, 0), "Speed (kn)");
    EXPECT_EQ(grid.Cells(0, 3), "3");
    EXPECT_EQ(grid.Cells(1, 2), "5/Mar 10:00");
    // 24 t/24h over a leg of ten hours; the last waypoint uses the leg before it.
    EXPECT_EQ(grid.Cells(column("MDO (t)"), 1), "10.0");
    EXPECT_EQ(grid.Cells(column("MDO (t/24hr)"), 1), "24.0");
    EXPECT_EQ(grid.Cells(column("MDO (t)"), 4), "10.0");
    const int wind = column("Wind speed (kn)");
    EXPECT_EQ(grid.Cells(wind, 3), "50.0");
    // Objects carries the alarm mark of a cell, apart from its text. One marked cell is enough to
    // mark the header in row 0.
    EXPECT_EQ(grid.Objects(wind, 3), 1u) << "over the 40 kn limit";
    EXPECT_EQ(grid.Objects(wind, 1), 0u);
    EXPECT_EQ(grid.Objects(wind, 0), 1u) << "the header is marked with its column";
    EXPECT_EQ(grid.Objects(column("Total waves (m)"), 0), 1u) << "9 m at the last waypoint";
    // Wind from 45 degrees on a course of 90; swell from 270 turned to 90.
    EXPECT_EQ(grid.Cells(column("Wind dir (R)"), 1), "315°");
    EXPECT_EQ(grid.Cells(column("Swell dir (R)"), 1), "0°");
    // The mode is applied while the table is filled, so the grid has to be filled again after each
    // change.
    manager.SetRelativeDirectionMode(kStarboardPort);
    manager.FillWaypointTable(&grid);
    EXPECT_EQ(grid.Cells(column("Wind dir (R)"), 1), " 45° P");
    manager.SetRelativeDirectionMode(kSigned180);
    manager.FillWaypointTable(&grid);
    EXPECT_EQ(grid.Cells(column("Wind dir (R)"), 1), "-45°");

    // The evaluated route, whose middle waypoint has 45 kn.
    ASSERT_TRUE(manager.SelectRouteSlot(2));
    manager.FillWaypointTable(&grid);
    // The same grid is used again and must shrink to the header and three waypoints, with no row
    // of the longer route left behind.
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(column("Wind speed (kn)"), 2), "45.0");
    EXPECT_EQ(grid.Objects(column("Wind speed (kn)"), 2), 1u);
}

TEST_F(RoutingTablesTest, WeatherGraphSeriesWithTheAlarmSteps)
{
    LoadBoth();
    std::vector<weather::TWAttribute> attributes;
    std::vector<std::vector<weather::s_TimeSeriesPoint>> series;
    // The last argument asks for directions relative to the course; the end of the test repeats
    // the call without it.
    ASSERT_TRUE(manager.BuildTimeSeries(&attributes, &series, true));
    ASSERT_EQ(attributes.size(), 14u);
    ASSERT_EQ(series.size(), 14u);
    EXPECT_EQ(attributes[0], (weather::TWAttribute{kParamPressure, 5, ""}));
    EXPECT_EQ(attributes[11], (weather::TWAttribute{kParamWind, 14, ""}));
    EXPECT_EQ(attributes[13], (weather::TWAttribute{kParamAlarmZone, 38, ""}));
    // Four waypoints give three points: a point stands at the start of a leg, and no leg starts at
    // the last waypoint.
    ASSERT_EQ(series[0].size(), 3u);
    EXPECT_DOUBLE_EQ(series[0][1].Time, kMarch5 + 10 * kHour);
    EXPECT_DOUBLE_EQ(series[0][1].Value, 101300);
    // Turning the wind round gives 45 + 180 = 225, and taking off the course of 90 leaves 135.
    EXPECT_NEAR(series[11][0].Value, 225 - 90, 1e-6) << "wind from 45, as a direction of travel, against 90";
    EXPECT_DOUBLE_EQ(series[12][0].Value, 30 * 1852.0 / 3600.0) << "30 kn, which the graph shows as 30 kn again";
    // Searches for the attribute instead of relying on its place; the check for end() must come
    // before the iterator is used as an index.
    const auto seaTemp = std::find(attributes.begin(), attributes.end(), weather::TWAttribute{kParamSeaTemp, 11, ""});
    ASSERT_NE(seaTemp, attributes.end());
    EXPECT_NEAR(series[size_t(seaTemp - attributes.begin())][0].Value, 24.5 + 273.15, 1e-9)
        << "degrees Celsius to the graph's kelvin";
    // Alarm zone: within limits from the start, over from the crossing 4.995 h into the second
    // leg, over at the start of the last leg.
    const double crossing = kMarch5 + (10 + 4.995) * kHour;
    const auto& alarm = series[13];
    ASSERT_EQ(alarm.size(), 4u);
    EXPECT_EQ(alarm[0].Value, 1.1);
    // The step is drawn with two points 0.001 day, about 86 seconds, either side of the crossing.
    // A single point there would make the graph slope from one level to the other over hours.
    EXPECT_NEAR(alarm[1].Time, crossing - 0.001, 1e-6);
    EXPECT_EQ(alarm[1].Value, 1.1);
    EXPECT_NEAR(alarm[2].Time, crossing + 0.001, 1e-6);
    EXPECT_EQ(alarm[2].Value, 2.1);
    EXPECT_EQ(alarm[3].Value, 2.1);

    ASSERT_TRUE(manager.BuildTimeSeries(&attributes, &series, false));
    // Without relative directions the value stays 225, with no course taken off.
    EXPECT_NEAR(series[11][0].Value, 225, 1e-6);
}

}  // namespace
}  // namespace korvan::weatherrouting::test
