// The tide window's data: station selection, tables, graph and safe tide windows.

#include "tides/TTData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "outside/tideserver/TideTime.h"
#include "platform/win/Com.h"
#include "tides/test/TideManagerFixture.h"

namespace korvan::tides {
namespace {

using tideserver::fixtures::AlphaHighWaterFrom;
using tideserver::fixtures::kM2PeriodDays;

double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, s, 0}); }

// Tests that need predictions use the fixture's started manager. The others build a TTData on a
// manager that was never started and write its fields directly, so their numbers depend on the
// given points alone.
class TTDataTest : public test::TideManagerFixture {
protected:
    // A tide graph of (days, metres) points from 1 March 2024 00:00 UTC.
    static TTData& WithGraph(TTData& data, std::initializer_list<std::pair<double, double>> points)
    {
        // UpdateTideSafe refuses to work without a selected station and without graph data, so
        // both are supplied here.
        data.SelectedStationNumber = "0";
        data.IsTide = true;
        data.GraphStart = At(2024, 3, 1);
        // Points are appended, so the helper expects a fresh TTData, with the points in ascending
        // time because the last one sets the graph's length.
        for (const auto& [t, h] : points) data.Graph.push_back({t, h, 0.0});
        data.GraphLength = data.Graph.empty() ? 0.0 : data.Graph.back().Time;
        return data;
    }
    static std::vector<std::pair<double, double>> Windows(const TTData& data)
    {
        std::vector<std::pair<double, double>> windows;
        // Intervals hold absolute date-times; taking off the graph's start makes them comparable
        // with the points given in days.
        for (const TTSafeInterval& w : data.SafeIntervals) windows.emplace_back(w.Start - data.GraphStart, w.End - data.GraphStart);
        return windows;
    }
};

TEST_F(TTDataTest, SelectingAStationAndItsSevenDays)
{
    TTManager& m = Started();
    TTData data(m);
    EXPECT_FALSE(data.UpdateStationData(At(2024, 3, 1)));
    ASSERT_EQ(data.Log.size(), 1u);
    // The message is searched for within the line because a log line has other text in front of
    // it.
    EXPECT_NE(data.Log.back().find(" TTData::UpdateStationData could not update prediction data, no station is selected"),
              std::string::npos);

    EXPECT_FALSE(data.SetStation("77", At(2024, 3, 1)));
    // The expected message is 62 characters long, so only the tail of the line is compared.
    EXPECT_EQ(data.Log.back().substr(data.Log.back().size() - 62),
              " TTManager::GetStation: No match found for station number '77'");

    ASSERT_TRUE(data.SetStation("0", At(2024, 3, 1))) << m.GetLastError();
    EXPECT_EQ(data.Station.Name, "Alpha Harbour");
    EXPECT_EQ(data.TideStation.HighestAstronomicalTide, 3.0);
    const double start = At(2024, 3, 1, 6);
    ASSERT_TRUE(data.UpdateStationData(start)) << m.GetLastError();
    // One sample every 5 minutes is 288 a day, and the sample at the very end of the seventh day
    // adds one: 2017.
    EXPECT_EQ(data.TidePrediction.Heights.size(), 7u * 288u + 1u);
    EXPECT_EQ(data.GraphStart, start);
    EXPECT_NEAR(data.GraphLength, 7.0, 1e-9);
    EXPECT_NEAR(data.GraphMax, 3.0, 1e-9);
    // The lower edge lies a tenth of the range below the lowest height: (3.0 - 1.0) / 10 = 0.2.
    // The upper edge gets no such margin.
    EXPECT_NEAR(data.GraphMin, 1.0 - 0.2, 1e-6);
    // The high and low waters of the morning before the start are in the day table, not in the graph.
    EXPECT_LT(data.TidePrediction.Events.front().Time, start);
    EXPECT_GE(data.Graph.front().Time, 0.0);
    std::vector<TTHWLWStrings> rows;
    ASSERT_TRUE(data.GetHWLWStrings(rows));
    ASSERT_EQ(rows.size(), 7u);
    // In ship time, UTC + 2 h by default, an event late in the evening would move to the next
    // day's row, so the exact texts are checked in UTC.
    m.SetTimeMode(kTimeModeUtc);
    ASSERT_TRUE(data.GetHWLWStrings(rows));
    EXPECT_EQ(rows[0].Date, "01.03.2024");
    EXPECT_EQ(rows[0].HighHeight1, "3.0m");
    EXPECT_EQ(rows[0].LowHeight1, "1.0m");

    // An empty number resets everything but the log and the selected window.
    data.SelectedInterval.WaypointIndex = 3;
    ASSERT_TRUE(data.SetStation("", 0));
    EXPECT_TRUE(data.SelectedStationNumber.empty());
    EXPECT_TRUE(data.Graph.empty() && data.SafeIntervals.empty() && data.TidePrediction.Events.empty());
    EXPECT_EQ(data.GraphMax, 0.0);
    EXPECT_EQ(data.SelectedInterval.WaypointIndex, 3);
    EXPECT_FALSE(data.Log.empty());
}

TEST_F(TTDataTest, SafeWindowsOfAPureM2TideOpenAndCloseAtTheCrossingsOfTheMinimum)
{
    TTManager& m = Started();
    TTData data(m);
    ASSERT_TRUE(data.SetStation("0", At(2024, 3, 1)));
    ASSERT_TRUE(data.UpdateStationData(At(2024, 3, 1)));
    // 2 + cos(w t) > 2.5 while within 60 degrees of a high water.
    ASSERT_TRUE(data.UpdateTideSafe(2.5, 0.0));
    // cos is above 0.5 for 60 degrees on each side of the top; divided by the speed in degrees per
    // hour and by 24 this is half a window in days.
    const double halfWidth = 60.0 / tideserver::fixtures::kM2SpeedDegPerHour / 24.0;
    const double firstHigh = AlphaHighWaterFrom(At(2024, 3, 1));
    // High waters come about 12.4 hours apart, so seven days hold at least 13 of them.
    ASSERT_GE(data.SafeIntervals.size(), 13u);
    const double tolerance = 20.0 / 86400.0;  // the straight line between 5-minute samples
    size_t k = 0;
    for (double hw = firstHigh; k < data.SafeIntervals.size(); hw += kM2PeriodDays, ++k) {
        const TTSafeInterval& w = data.SafeIntervals[k];
        // A window already open when the graph starts begins at the graph's edge and not at a
        // crossing, so only starts inside the graph are compared. The ends are treated likewise
        // below.
        if (hw - halfWidth > data.GraphStart) {
            EXPECT_NEAR(w.Start, hw - halfWidth, tolerance) << k;
        }
        if (hw + halfWidth < data.GraphStart + data.GraphLength) {
            // A window ends one minute before the height falls back to the minimum.
            EXPECT_NEAR(w.End, hw + halfWidth - 1.0 / 1440.0, tolerance) << k;
        }
        // The interval points to the manager's own station record, not to the copy in TTData, so
        // the address is compared.
        EXPECT_EQ(w.Station, &m.TideStations.at("0"));
        EXPECT_EQ(w.MinSafeTide, 2.5);
    }
    std::string from, to, duration;
    // The second window is used because the first can be cut by the start of the graph.
    ASSERT_TRUE(data.GetSafeIntervalTexts(1, from, to, duration));
    // 4 h 8 min 24 s less the minute, from the start to the end taken down to the minute.
    const TTSafeInterval& second = data.SafeIntervals[1];
    const int minutes = static_cast<int>(std::floor((std::floor(second.End * 1440.0) / 1440.0 - second.Start) * 1440.0));
    // The fixed ":0" works because the minutes are 6 or 7, a single digit.
    EXPECT_EQ(duration, std::to_string(minutes / 60) + ":0" + std::to_string(minutes % 60));
    EXPECT_TRUE(duration == "4:06" || duration == "4:07") << duration;
    // The count itself is the first index out of range; the call fails and empties all three
    // texts, which still held the second window.
    EXPECT_FALSE(data.GetSafeIntervalTexts(static_cast<unsigned>(data.GetSafeIntervalCount()), from, to, duration));
    EXPECT_TRUE(from.empty() && to.empty() && duration.empty());
}

TEST_F(TTDataTest, SafeWindowsInATableOfLimits)
{
    struct Case {
        const char* what;
        double min, max;
        std::vector<std::pair<double, double>> windows;  // days from the graph's start
    };
    // 1.0 m at 0, up to 3.0 m at 0.25, down to 1.0 m at 0.5, up to 3.0 m at 0.75.
    const double m1 = 1.0 / 1440.0;
    // A limit of 0 means no limit. The height changes by 2 m in 0.25 day, so 2.0 m is crossed at
    // 0.125, 0.375 and 0.625, and 1.5 m and 2.5 m at 0.0625 and 0.1875 on the first rise. A window
    // closed by a crossing loses a minute, while one that reaches the graph's end keeps the full
    // 0.75. In the last case the height only touches the minimum at 0.5, which still splits the
    // window in two.
    const std::vector<Case> cases{
        {"no limits: one window over all", 0.0, 0.0, {{0.0, 0.75}}},
        {"minimum below every height", 0.5, 0.0, {{0.0, 0.75}}},
        {"minimum above every height", 3.5, 0.0, {}},
        {"minimum equal to a maximum", 2.0, 2.0, {}},
        {"minimum 2 m: two windows", 2.0, 0.0, {{0.125, 0.375 - m1}, {0.625, 0.75}}},
        {"between 1.5 m and 2.5 m", 1.5, 2.5, {{0.0625, 0.1875 - m1}, {0.3125, 0.4375 - m1}, {0.5625, 0.6875 - m1}}},
        {"a height equal to the minimum is unsafe", 1.0, 0.0, {{0.0, 0.5 - m1}, {0.5, 0.75}}},
    };
    for (const Case& c : cases) {
        // A new manager and TTData for each case keep windows and graph points of one case out of
        // the next.
        TTManager m(install_);
        TTData data(m);
        WithGraph(data, {{0.0, 1.0}, {0.25, 3.0}, {0.5, 1.0}, {0.75, 3.0}});
        ASSERT_TRUE(data.UpdateTideSafe(c.min, c.max)) << c.what;
        const auto windows = Windows(data);
        ASSERT_EQ(windows.size(), c.windows.size()) << c.what;
        for (size_t i = 0; i < windows.size(); ++i) {
            EXPECT_NEAR(windows[i].first, c.windows[i].first, 1e-9) << c.what << i;
            EXPECT_NEAR(windows[i].second, c.windows[i].second, 1e-9) << c.what << i;
        }
        EXPECT_EQ(data.MinSafeTide, c.min);
        // Crossings are found in addition to the graph's own points, so this checks that both end
        // up in one time order.
        EXPECT_TRUE(std::is_sorted(data.SafeData.begin(), data.SafeData.end(),
                                   [](const TTSafeData& a, const TTSafeData& b) { return a.Time < b.Time; }));
    }
}

TEST_F(TTDataTest, SafeWindowEdges)
{
    TTManager m(install_);
    {
        TTData single(m);
        WithGraph(single, {{0.0, 2.0}});
        ASSERT_TRUE(single.UpdateTideSafe(1.0, 0.0));
        EXPECT_TRUE(single.SafeIntervals.empty());  // opened by the first record, never closed
    }
    {
        // The last crossing opens a window that a maximum between the limits leaves open.
        TTData open(m);
        WithGraph(open, {{0.0, 1.0}, {0.5, 2.0}});
        ASSERT_TRUE(open.UpdateTideSafe(1.5, 2.5));
        EXPECT_TRUE(open.SafeIntervals.empty());
        // Without a maximum the same window closes at the last point. 1.5 m is half way from 1.0
        // to 2.0, so it opens at 0.25; these fractions are exact in binary, which allows the plain
        // comparison.
        ASSERT_TRUE(open.UpdateTideSafe(1.5, 0.0));
        EXPECT_EQ(Windows(open), (std::vector<std::pair<double, double>>{{0.25, 0.5}}));
    }
    {
        TTData stream(m);
        WithGraph(stream, {{0.0, 1.0}, {0.5, 2.0}});
        stream.IsTide = false;
        // An unusual value shows that the call leaves the limit alone for a stream station, even
        // though it returns true.
        stream.MinSafeTide = 0.7;
        ASSERT_TRUE(stream.UpdateTideSafe(1.5, 0.0));
        EXPECT_TRUE(stream.SafeData.empty() && stream.SafeIntervals.empty());
        EXPECT_EQ(stream.MinSafeTide, 0.7);
    }
    TTData none(m);
    EXPECT_FALSE(none.UpdateTideSafe(1.0, 0.0));
    EXPECT_NE(none.Log.back().find("no station is selected"), std::string::npos);
    // The station is checked before the data: with a number set, the same call fails for the
    // missing graph instead.
    none.SelectedStationNumber = "0";
    EXPECT_FALSE(none.UpdateTideSafe(1.0, 0.0));
    EXPECT_NE(none.Log.back().find("no prediction data is present"), std::string::npos);
}

TEST_F(TTDataTest, WindowTextsRoundDownToTheMinuteAndMarkWindowsBeyondThePeriod)
{
    TTManager m(install_);
    m.SetTimeMode(kTimeModeUtc);
    TTData data(m);
    TTSafeInterval w;
    w.Start = At(2024, 3, 1, 10, 0, 30);
    w.End = At(2024, 3, 1, 12, 0, 45);
    std::string from, to, duration;
    // Zero for the period's start and length means that there is no period to compare with, so
    // both times are written out.
    data.FormatSafeInterval(w, from, to, duration, 0.0, 0.0);
    EXPECT_EQ(from, "01.03  10:00");
    EXPECT_EQ(to, "01.03  12:00");
    // The end is cut to 12:00 but the start keeps its 30 seconds: 1 h 59 min 30 s, cut to 1:59,
    // although the two texts are two hours apart.
    EXPECT_EQ(duration, "1:59");
    // Now the window fills the period exactly. An edge that coincides with the period's edge
    // already counts as running on beyond it and is shown as dots.
    data.FormatSafeInterval(w, from, to, duration, w.Start, w.End - w.Start);
    EXPECT_EQ(from, "...");
    EXPECT_EQ(to, "...");
    w.End = w.Start + 45.0 / 1440.0;
    data.FormatSafeInterval(w, from, to, duration, 0.0, 0.0);
    // The end 10:45:30 becomes 10:45, and less 10:00:30 that leaves 44 min 30 s.
    EXPECT_EQ(duration, "0:44");
    m.SetTimeMode(kTimeModeShip);  // UTC + 2 h
    data.FormatSafeInterval(w, from, to, duration, 0.0, 0.0);
    EXPECT_EQ(from, "01.03  12:00");
}

TEST_F(TTDataTest, GraphRangeAndEvents)
{
    TTManager m(install_);
    TTData data(m);
    data.IsTide = true;
    // Without heights the graph and its range come out empty, but a start set before has to
    // survive.
    data.GraphStart = 123.0;
    data.UpdateGraphData();
    EXPECT_TRUE(data.Graph.empty());
    EXPECT_EQ(data.GraphMin, 0.0);
    EXPECT_EQ(data.GraphMax, 0.0);
    EXPECT_EQ(data.GraphStart, 123.0);

    const double t0 = At(2024, 3, 1);
    // For a level line the range is 0 and so is the margin below it, which makes both limits 2.0.
    for (int k = 0; k <= 4; ++k) data.TidePrediction.Heights.push_back({t0 + k / 24.0, 2.0});
    data.UpdateGraphData();
    EXPECT_EQ(data.GraphMin, 2.0);
    EXPECT_EQ(data.GraphMax, 2.0);

    data.TidePrediction.Heights = {{t0, -0.5}, {t0 + 0.1, 4.5}, {t0 + 0.2, 1.0}};
    // Of the three events only the one at the last sample's time belongs to the graph. The other
    // two have heights of 9 and -9, which would show at once in the range if they were taken in.
    TTTideEvent atEnd, afterEnd, before;
    atEnd.Time = t0 + 0.2;
    atEnd.Height = 0.9;
    afterEnd.Time = t0 + 0.3;
    afterEnd.Height = 9.0;
    before.Time = t0 - 0.1;
    before.Height = -9.0;
    data.TidePrediction.Events = {before, atEnd, afterEnd};
    data.UpdateGraphData();
    EXPECT_EQ(data.GraphStart, t0);
    // The heights span 4.5 - (-0.5) = 5.0, and a tenth of that below -0.5 gives -1.0.
    EXPECT_DOUBLE_EQ(data.GraphMin, -1.0);
    EXPECT_EQ(data.GraphMax, 4.5);
    ASSERT_EQ(data.Graph.size(), 4u);  // the event at the last sample's time is kept
    // At equal times the event comes after the sample, whose height was 1.0.
    EXPECT_EQ(data.Graph.back().Value, 0.9);
}

TEST_F(TTDataTest, GraphSeriesAddsPointsWhereTheLineCrossesTheLimits)
{
    TTManager m(install_);
    TTData data(m);
    // The line passes 2.0 m once upwards and once downwards, with a level piece between that adds
    // no points.
    WithGraph(data, {{0.0, 1.8}, {0.5, 2.4}, {1.0, 2.4}, {1.5, 1.8}});
    data.MinSafeTide = 2.0;
    data.MaxSafeTide = 0.0;
    std::vector<TTGraphData> points;
    // A second argument of 0 asks for the whole graph.
    data.GetGraphSeries(points, 0.0);
    std::vector<double> values;
    for (const TTGraphData& p : points) values.push_back(p.Value);
    // Rising: 1.99999 first, falling: 2.00001 first; 2.0 itself between them.
    const std::vector<double> expected{1.8, 2.0 - 1e-5, 2.0, 2.0 + 1e-5, 2.4, 2.4, 2.0 + 1e-5, 2.0, 2.0 - 1e-5, 1.8};
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], expected[i], 1e-12) << i;
    // The rise of 0.6 m takes 0.5 day, so the 0.2 m up to the limit take a third of it, about
    // 0.167 day.
    EXPECT_NEAR(points[2].Time, 0.5 * (0.2 / 0.6), 1e-12);
    // Up to day 1: crossings up to and including it, graph points before it.
    data.GetGraphSeries(points, 1.0);
    // Two graph points, at 0 and 0.5, and the three of the first crossing; the graph point at 1.0
    // itself is left out.
    EXPECT_EQ(points.size(), 5u);
    // No limit set: crossings of 0 still appear (for both limits at 0), on the drawn line.
    data.Graph = {{0.0, -1.0, 0.0}, {1.0, 1.0, 0.0}};
    data.MinSafeTide = 0.0;
    data.GetGraphSeries(points, 0.0);
    // Both limits are 0 and each adds its three points at the same place: 2 + 3 + 3 = 8.
    EXPECT_EQ(points.size(), 8u);
    // Added points must lie on the line itself, so time and value are moved together; the line
    // here is -1 + 2t.
    for (const TTGraphData& p : points) EXPECT_NEAR(p.Value, -1.0 + 2.0 * p.Time, 1e-12);
}

TEST_F(TTDataTest, GraphValueAndDirectionBetweenPoints)
{
    TTManager m(install_);
    TTData data(m);
    // The directions pass through north in both senses, 350 to 10 and back to 350, where a plain
    // average would give 180. The last two points are an ordinary case without a wrap.
    data.Graph = {{0.0, 1.0, 350.0}, {1.0, 3.0, 10.0}, {2.0, 3.0, 350.0}, {3.0, 1.0, 90.0}, {4.0, 1.0, 180.0}};
    double v = 0;
    EXPECT_TRUE(data.GetGraphValue(0.0, v));
    EXPECT_EQ(v, 1.0);
    EXPECT_TRUE(data.GetGraphValue(0.5, v));
    EXPECT_DOUBLE_EQ(v, 2.0);
    // A value needs a point after the time asked for, so the time of the last point is already
    // outside.
    EXPECT_FALSE(data.GetGraphValue(4.0, v));
    EXPECT_FALSE(data.GetGraphValue(-0.1, v));
    struct Case {
        double time, direction;
    };
    // Half way between 350 and 10 must come out as 0, not 360. At 1.0 the time falls on a point,
    // whose own direction 10 is returned.
    for (const Case c : {Case{0.5, 0.0}, Case{1.5, 0.0}, Case{3.5, 135.0}, Case{1.0, 10.0}}) {
        double d = -1;
        EXPECT_TRUE(data.GetGraphDirection(c.time, d)) << c.time;
        EXPECT_NEAR(d, c.direction, 1e-9) << c.time;
    }
    // A single point has no stretch to interpolate on, so even its own time fails.
    data.Graph.resize(1);
    EXPECT_FALSE(data.GetGraphValue(0.0, v));
}

TEST_F(TTDataTest, DayTables)
{
    TTManager m(install_);
    m.SetTimeMode(kTimeModeUtc);
    TTData data(m);
    data.IsTide = true;
    auto event = [](int32_t type, double time, double height) {
        TTTideEvent e;
        e.EventType = type;
        e.Time = time;
        e.Height = height;
        // With validity 0 the event's text methods return empty texts, and the table would have
        // nothing to show.
        e.TimeValidity = e.HeightValidity = 1;
        return e;
    };
    // Three high waters on one day: the third takes the second slot.
    data.TidePrediction.Events = {event(kHighWaterEvent, At(2024, 3, 1, 1), 4.0), event(kLowWaterEvent, At(2024, 3, 1, 7), 1.0),
                                  event(kHighWaterEvent, At(2024, 3, 1, 12), 4.2), event(kHighWaterEvent, At(2024, 3, 1, 23), 4.4)};
    // One low water a day brings the events to eight calendar days, 1 to 8 March.
    for (int d = 2; d <= 8; ++d) data.TidePrediction.Events.push_back(event(kLowWaterEvent, At(2024, 3, d, 5), 0.5));
    std::vector<TTHWLWStrings> rows;
    ASSERT_TRUE(data.GetHWLWStrings(rows));
    ASSERT_EQ(rows.size(), 7u);  // eight days: the last is not listed
    EXPECT_EQ(rows[0].HighTime1, "01:00");
    // The 4.2 m of 12:00 has been overwritten by the 4.4 m of 23:00.
    EXPECT_EQ(rows[0].HighHeight2, "4.4m");
    EXPECT_EQ(rows[0].LowTime1, "07:00");
    EXPECT_EQ(rows[6].Date, "07.03.2024");
    std::vector<TTEbbFloodStrings> streams;
    ASSERT_TRUE(data.GetEbbFloodStrings(streams));
    // Asking a tide station for the stream table is no error: the call returns true with no rows.
    // The tide table does the same for a stream below.
    EXPECT_TRUE(streams.empty());

    data.IsTide = false;
    // The kind matters as well as IsTide, since only a harmonic stream gets rows; the end of the
    // test changes nothing but the kind.
    data.Station.Kind = kKindStreamHarmonic;
    data.StreamPrediction.SlackWaterTimes = {At(2024, 3, 1, 3), At(2024, 3, 2, 3)};
    TTRateData strongest;
    strongest.Time = At(2024, 3, 1, 6);
    strongest.Rate = 2.04;
    strongest.Direction = 90;
    data.StreamPrediction.MaxEbbFloods = {strongest};
    ASSERT_TRUE(data.GetEbbFloodStrings(streams));
    // The second day has a slack water but no strongest rate, and still gets its row, with the
    // rates left empty.
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].SlackTimes, std::vector<std::string>{"03:00"});
    // Rates are written with one decimal, so 2.04 is shown as 2.0.
    EXPECT_EQ(streams[0].MaxRates, std::vector<std::string>{"2.0 kn"});
    EXPECT_EQ(streams[0].MaxRateDirections, std::vector<std::string>{"90\u00B0"});
    EXPECT_TRUE(streams[1].MaxRates.empty());
    ASSERT_TRUE(data.GetHWLWStrings(rows));
    EXPECT_TRUE(rows.empty());
    data.Station.Kind = kKindStreamNonHarmonic;
    ASSERT_TRUE(data.GetEbbFloodStrings(streams));
    // The rows of the harmonic stream are gone too, so the call empties the vector it is given.
    EXPECT_TRUE(streams.empty());
}

TEST_F(TTDataTest, TheLogKeepsItsNewestLines)
{
    TTManager m(install_);
    TTData data(m);
    for (int i = 0; i < 201; ++i) data.AddLog("line " + std::to_string(i));
    // The cut does not come at the 201st line but with the next one.
    EXPECT_EQ(data.Log.size(), 201u);
    data.AddLog("newest");
    EXPECT_EQ(data.Log.size(), 102u);
    EXPECT_NE(data.Log.front().find(" line 100"), std::string::npos);
    EXPECT_EQ(data.Log.back().substr(data.Log.back().size() - 7), " newest");
}

}  // namespace
}  // namespace korvan::tides
