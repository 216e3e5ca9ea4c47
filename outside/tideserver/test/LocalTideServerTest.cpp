/*
 * Runs the local server on a small generated station file and compares its XML answers with values
 * worked out by hand from pure M2 curves. The file is loaded once for the whole suite, while each
 * test gets its own server, level cache and fixed clock, so a prediction time set in one test does
 * not reach the next. Requests are built as station lists, and answers are taken apart into texts,
 * numbers and times in document order, which several checks rely on.
 */
#include "outside/tideserver/LocalTideServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "outside/tideserver/LocalTideServerInstall.h"
#include "outside/tideserver/TcdFile.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/fixtures/FixtureStations.h"
#include "outside/tideserver/test/ServerDocuments.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

namespace korvan::tideserver {
namespace {

using namespace korvan::win;
using test::ChildNumbers;
using test::ChildTexts;
using fixtures::kM2PeriodDays;

// One second in days. Times in the documents are rounded to whole seconds, hence tolerances of 1
// to 1.5 of these.
constexpr double kSecond = 1.0 / 86400.0;

std::string List(std::initializer_list<int> numbers)
{
    std::string list = "<TideStations>";
    for (int n : numbers) list += "<StationNumber>" + std::to_string(n) + "</StationNumber>";
    return list + "</TideStations>";
}

// Undoes the server's time format; a text that does not yield all six fields fails the test.
double Parsed(const std::string& time)
{
    int y, mo, d, h, mi, s;
    EXPECT_EQ(std::sscanf(time.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s), 6) << time;
    return *EncodeOleDate({y, mo, d, h, mi, s, 0});
}

// Collects from every element named `parent`, whatever block it stands in, in document order.
std::vector<double> Times(const std::string& document, const char* parent)
{
    std::vector<double> times;
    for (const std::string& t : ChildTexts(document, parent, "Time")) times.push_back(Parsed(t));
    return times;
}

class LocalTideServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = new korvan::test::TempProgramFolder;
        ASSERT_TRUE(fixtures::WriteFixtureStations(*folder_ / "fixture.tcd"));
        std::string error;
        database_ = LoadTcdFile(*folder_ / "fixture.tcd", error);
        ASSERT_TRUE(database_) << error;
    }
    static void TearDownTestSuite()
    {
        database_.reset();
        delete folder_;
    }
    // Stops a test before its body when the suite's setup left no database to serve.
    void SetUp() override { ASSERT_TRUE(database_); }

    // A refused request fails the test but does not end it; the checks that follow then see an
    // empty text.
    std::string Predict(int number, double start, double end, int interval)
    {
        std::string text;
        EXPECT_EQ(server_.GetPredictions(List({number}), start, end, interval, text), S_OK);
        return text;
    }

    static inline korvan::test::TempProgramFolder* folder_ = nullptr;
    static inline std::shared_ptr<const TideDatabase> database_;
    const double year2024_ = YearStart(2024);
    // The arguments of the fixture run from 00:00 UTC on 1 January 2000; the first high water
    // of Alpha Harbour in 2024.
    const double epoch_ = YearStart(fixtures::kFixtureStartYear);
    // The 8766 days from 2000 to 2024 hold about 16938.3 periods of 12.42 hours. The ceiling picks
    // period 16939, whose high water falls roughly eight and a half hours into 2024. Members are
    // initialised in order of declaration, so this one has to follow the two it is computed from.
    const double hw_ = epoch_ + std::ceil((year2024_ - epoch_) / kM2PeriodDays) * kM2PeriodDays;
    // The clock always says 11 January 2024, which keeps results independent of the day the tests
    // run.
    LocalTideServer server_{database_, std::make_shared<LevelCache>(), [this] { return year2024_ + 10.0; }};
};

TEST_F(LocalTideServerTest, PureM2HeightsAreTheCosineOfTheConstituent)
{
    const std::string doc = Predict(0, year2024_, year2024_ + 1.0, 60);
    const std::vector<double> heights = ChildNumbers(doc, "TideHeight", "Height");
    const std::vector<double> times = Times(doc, "TideHeight");
    // A day at 60 minute steps has 24 intervals and therefore 25 samples, both ends included.
    ASSERT_EQ(heights.size(), 25u);
    for (size_t k = 0; k < heights.size(); ++k) {
        EXPECT_NEAR(times[k], year2024_ + k / 24.0, kSecond);
        const double hours = 24.0 * (times[k] - epoch_);
        const double angle = fixtures::kM2SpeedDegPerHour * hours * std::numbers::pi / 180.0;
        // Z0 of 2 m plus an amplitude of 1 m. Heights carry three decimals, so rounding alone
        // accounts for up to 0.0005.
        EXPECT_NEAR(heights[k], 2.0 + std::cos(angle), 0.0006) << k;
    }
}

TEST_F(LocalTideServerTest, HighAndLowWatersOfPureM2FallOnTheConstituentsPhase)
{
    // The span begins a minute before a high water and ends just before the fifth.
    const std::string doc = Predict(0, hw_ - 60 * kSecond, hw_ + 2 * kM2PeriodDays - 0.01, 1440);
    const std::vector<std::string> types = ChildTexts(doc, "Event", "Type");
    const std::vector<double> times = Times(doc, "Event");
    const std::vector<double> heights = ChildNumbers(doc, "Event", "Height");
    // High waters at 0 and 1 period, low waters at 0.5 and 1.5; the span stops 0.01 day, about 14
    // minutes, short of the high water at 2. The sampling interval of a whole day shows that
    // events are found independently of the samples.
    ASSERT_EQ(types.size(), 4u);
    for (size_t i = 0; i < types.size(); ++i) {
        const bool high = i % 2 == 0;
        EXPECT_EQ(types[i], high ? "High Water" : "Low Water");
        EXPECT_NEAR(times[i], hw_ + 0.5 * kM2PeriodDays * static_cast<double>(i), 1.5 * kSecond) << i;
        EXPECT_DOUBLE_EQ(heights[i], high ? 3.0 : 1.0);
    }
    EXPECT_EQ(ChildTexts(doc, "Event", "HeightValidity"), std::vector<std::string>(4, "1"));
}

TEST_F(LocalTideServerTest, PhasesInZoneTimeAreReferredToUtc)
{
    // Phase 0 in US Eastern standard time: high water at 00:00 EST, which is 05:00 UTC.
    const std::string doc = Predict(3, hw_, hw_ + 0.4, 1440);
    // The low water before falls 5 h - 6.21 h = 1.21 h ahead of the span, so the first event in it
    // is the high water.
    const std::vector<double> times = Times(doc, "Event");
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0], hw_ + 5.0 / 24.0, 1.5 * kSecond);
    // Feet become metres: Z0 1 m plus 1 ft.
    EXPECT_NEAR(ChildNumbers(doc, "Event", "Height")[0], 1.3048, 0.0006);
}

TEST_F(LocalTideServerTest, SecondaryPortMovesTheReferenceEventsAndRunsHalfCosinesBetween)
{
    const std::string doc = Predict(1, hw_, hw_ + 1.0, 5);
    const std::vector<std::string> types = ChildTexts(doc, "Event", "Type");
    const std::vector<double> times = Times(doc, "Event");
    const std::vector<double> heights = ChildNumbers(doc, "Event", "Height");
    // The first day holds high waters near 1.5 h and 13.9 h and low waters near 7.2 h and 19.6 h
    // after the start. The preceding low water lies before the span, so index 0 is a high water.
    ASSERT_GE(types.size(), 3u);
    // Reference HW at 0 and every period; LW half a period after. HW here 90 min later at
    // 3 m x 0.5, LW 60 min later at 1 m + 0.1 m.
    EXPECT_EQ(types[0], "High Water");
    EXPECT_NEAR(times[0], hw_ + 90.0 / 1440.0, 1.5 * kSecond);
    EXPECT_DOUBLE_EQ(heights[0], 1.5);
    EXPECT_EQ(types[1], "Low Water");
    EXPECT_NEAR(times[1], hw_ + 0.5 * kM2PeriodDays + 60.0 / 1440.0, 1.5 * kSecond);
    EXPECT_DOUBLE_EQ(heights[1], 1.1);
    // Halfway between them in time the level is halfway between them.
    const double middle = 0.5 * (times[0] + times[1]);
    const std::vector<double> samples = ChildNumbers(doc, "TideHeight", "Height");
    const std::vector<double> sampleTimes = Times(doc, "TideHeight");
    for (size_t k = 0; k < samples.size(); ++k)
        if (std::fabs(sampleTimes[k] - middle) < 2.5 / 1440.0) {
            // The mean of 1.5 and 1.1. The curve is steepest here, about 0.11 m per hour, so a
            // sample up to 2.5 minutes off differs by about 0.005 m, which the tolerance covers.
            EXPECT_NEAR(samples[k], 1.3, 0.01);
        }
}

TEST_F(LocalTideServerTest, StreamRatesRunAlongTheFloodAndEbbAxisInMetresPerSecond)
{
    const std::string doc = Predict(2, hw_ - 60 * kSecond, hw_ + 1.0, 60);
    const std::vector<double> rates = ChildNumbers(doc, "Rate", "Rate");
    const std::vector<double> directions = ChildNumbers(doc, "Rate", "Direction");
    // The span is a minute longer than 24 hours; hourly steps from its start give samples 0 to 24.
    ASSERT_EQ(rates.size(), 25u);
    EXPECT_NEAR(rates[0], 2.0 * 1852.0 / 3600.0, 0.0006);  // 2 kn flooding a minute before the strongest
    EXPECT_EQ(directions[0], 90.0);
    EXPECT_EQ(directions[6], 270.0);  // six hours on: ebbing
    const std::vector<double> maxDirections = ChildNumbers(doc, "Event", "Direction");
    // Strongest streams come every 6.21 h: at 0, 6.21, 12.42 and 18.63 h. The next, at 24.84 h, is
    // outside the span.
    ASSERT_EQ(maxDirections.size(), 4u);
    EXPECT_EQ(maxDirections, (std::vector<double>{90, 270, 90, 270}));
    // Slack water a quarter period after each strongest stream.
    const std::vector<double> slacks = Times(doc, "Event");
    const std::vector<double> maxTimes(slacks.begin(), slacks.begin() + 4);
    const std::vector<double> slackTimes(slacks.begin() + 4, slacks.end());
    ASSERT_EQ(slackTimes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(slackTimes[i], maxTimes[i] + 0.25 * kM2PeriodDays, 1.5 * kSecond);
}

// Asking for one station alone is what brings the year's levels; the test after this one covers
// lists.
TEST_F(LocalTideServerTest, SingleStationDetailsCarryTheLevelsOfAYear)
{
    std::string doc;
    ASSERT_EQ(server_.GetStationDetails(List({0}), doc), S_OK);
    EXPECT_EQ(ChildTexts(doc, "Station", "Type"), std::vector<std::string>{"Standard port"});
    EXPECT_EQ(ChildTexts(doc, "Station", "Position"), std::vector<std::string>{"50.500000,-1.250000"});
    EXPECT_EQ(ChildNumbers(doc, "Port", "HighestAstronomicalTide"), std::vector<double>{3.0});
    EXPECT_EQ(ChildNumbers(doc, "Port", "LowestAstronomicalTide"), std::vector<double>{1.0});
    EXPECT_EQ(ChildNumbers(doc, "Port", "MeanSeaLevel"), std::vector<double>{2.0});
    EXPECT_EQ(ChildTexts(doc, "Port", "HeightAvailable"), std::vector<std::string>{"true"});
    EXPECT_GT(ChildNumbers(doc, "Station", "MinimumDisplayScale").at(0), 0.0);

    ASSERT_EQ(server_.GetStationDetails(List({1}), doc), S_OK);
    EXPECT_EQ(ChildTexts(doc, "Station", "Type"), std::vector<std::string>{"Secondary port (non-harmonic)"});
    // The reference's 3 m high water times 0.5; the lowest level is its 1 m low water plus 0.1 m.
    EXPECT_EQ(ChildNumbers(doc, "Port", "HighestAstronomicalTide"), std::vector<double>{1.5});
    EXPECT_EQ(ChildNumbers(doc, "Port", "LowestAstronomicalTide"), std::vector<double>{1.1});

    ASSERT_EQ(server_.GetStationDetails(List({2}), doc), S_OK);
    EXPECT_EQ(ChildTexts(doc, "Station", "Type"), std::vector<std::string>{"Stream (harmonic)"});
    EXPECT_EQ(ChildTexts(doc, "Stream", "DaysToSpringTide").size(), 1u);
    EXPECT_TRUE(ChildTexts(doc, "Station", "Port").empty());
}

TEST_F(LocalTideServerTest, ListsOfSeveralStationsCarryNoYearLevelsAndSkipUnknownNumbers)
{
    std::string doc;
    // 99 is not in the file, and 5 is in it but has no constituents to predict from. Both are
    // passed over without failing the call.
    ASSERT_EQ(server_.GetStationDetails(List({0, 1, 99, 5}), doc), S_OK);
    EXPECT_EQ(ChildTexts(doc, "Station", "StationNumber"), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(ChildTexts(doc, "Port", "HighestAstronomicalTide").empty());
    // Only station 0 contributes a value: station 1 is derived from it and has no mean level of
    // its own to report.
    EXPECT_EQ(ChildNumbers(doc, "Port", "MeanSeaLevel"), std::vector<double>{2.0});
}

TEST_F(LocalTideServerTest, TimeZoneIsTheZonesOffsetAtThePredictionTime)
{
    std::string doc;
    ASSERT_EQ(server_.SetPredictionTime(year2024_ + 10.0), S_OK);
    ASSERT_EQ(server_.GetStationDetails(List({3}), doc), S_OK);
    // The value is UTC minus station time, hence positive west of Greenwich: 5 in winter.
    EXPECT_EQ(ChildTexts(doc, "Station", "TimeZone"), std::vector<std::string>{"5"});
    ASSERT_EQ(server_.SetPredictionTime(YearStart(2024) + 190.0), S_OK);  // July: daylight time
    ASSERT_EQ(server_.GetStationDetails(List({3}), doc), S_OK);
    EXPECT_EQ(ChildTexts(doc, "Station", "TimeZone"), std::vector<std::string>{"4"});
    // The July date set above still applies, and this station's zone has no daylight shift on it.
    ASSERT_EQ(server_.GetStationDetails(List({0}), doc), S_OK);
    EXPECT_EQ(ChildTexts(doc, "Station", "TimeZone"), std::vector<std::string>{"0"});
}

TEST_F(LocalTideServerTest, SearchesByAreaNameAndKind)
{
    struct Case {
        const char* what;
        std::function<HRESULT(std::string&)> search;
        std::vector<std::string> numbers;
    };
    // The box leaves out station 0, just west of its -1.22 edge, and station 2, north of 50.65.
    // The box across 180 degrees has its west edge, 179, above its east edge, -179, and holds only
    // the station at 179.5. In the last case the letter "a" also occurs in "Nameless Race", which
    // must not be listed.
    const std::vector<Case> cases{
        {"world, tides", [&](std::string& s) { return server_.FindStationsInArea(90, -90, 180, -180, 0, 0, s); },
         {"0", "1", "3", "4"}},
        {"world, streams", [&](std::string& s) { return server_.FindStationsInArea(90, -90, 180, -180, 1, 0, s); },
         {"2"}},
        {"box, both kinds", [&](std::string& s) { return server_.FindStationsInArea(50.65, 50.0, 0.0, -1.22, 2, 0, s); },
         {"1"}},
        {"across 180", [&](std::string& s) { return server_.FindStationsInArea(60, 40, -179.0, 179.0, 0, 0, s); },
         {"4"}},
        {"by name", [&](std::string& s) { return server_.FindStations("harBOUR", 2, 0, s); }, {"0"}},
        {"by number", [&](std::string& s) { return server_.FindStations("2", 2, 0, s); }, {"2"}},
        {"name of the other kind", [&](std::string& s) { return server_.FindStations("Narrows", 0, 0, s); }, {}},
        {"left-out stations", [&](std::string& s) { return server_.FindStations("a", 2, 0, s); }, {"0", "1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        std::string list;
        ASSERT_EQ(c.search(list), S_OK) << c.what;
        EXPECT_EQ(ChildTexts(list, "TideStations", "StationNumber"), c.numbers) << c.what;
    }
}

TEST_F(LocalTideServerTest, RefusesWhatItCannotAnswer)
{
    // A marker value: the check near the end shows that none of the refused calls touched the
    // caller's text.
    std::string text = "unchanged";
    EXPECT_EQ(server_.GetPredictions(List({0}), YearStart(2050), YearStart(2050) + 1, 60, text), E_INVALIDARG);
    // Starts inside the last year of the file but ends half a day after it, so the end of the span
    // has to be checked as well as its start.
    EXPECT_EQ(server_.GetPredictions(List({0}), YearStart(2049) + 364.9, YearStart(2049) + 365.5, 60, text), E_INVALIDARG);
    EXPECT_EQ(server_.GetPredictions(List({0}), year2024_, year2024_ + 1, 0, text), E_INVALIDARG);
    EXPECT_EQ(server_.GetPredictions(List({0}), year2024_ + 1, year2024_, 60, text), E_INVALIDARG);
    // Dates, order and interval are each acceptable here; it is the amount that is refused, over
    // 4.3 million samples.
    EXPECT_EQ(server_.GetPredictions(List({0}), year2024_, year2024_ + 3000, 1, text), E_INVALIDARG);
    // Well-formed XML with another root element; the next call sends a proper root that is cut
    // off.
    EXPECT_EQ(server_.GetPredictions("<Stations/>", year2024_, year2024_ + 1, 60, text), E_INVALIDARG);
    EXPECT_EQ(server_.GetStationDetails("<TideStations><StationNumber>0", text), E_INVALIDARG);
    EXPECT_EQ(server_.FindStations("x", 3, 0, text), E_INVALIDARG);
    // North lies below south. Only west and east may be given in reversed order.
    EXPECT_EQ(server_.FindStationsInArea(10, 20, 0, 0, 0, 0, text), E_INVALIDARG);
    EXPECT_EQ(server_.SetPredictionTime(YearStart(1990)), E_INVALIDARG);
    EXPECT_EQ(server_.SetStartMode(1), E_INVALIDARG);
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(server_.SetStartMode(0), S_OK);
}

TEST_F(LocalTideServerTest, ApplicationTextsDateAndMoon)
{
    std::string info;
    ASSERT_EQ(server_.GetAppInfo4(info), S_OK);
    EXPECT_NE(info.find("NOT FOR NAVIGATION"), std::string::npos);
    ASSERT_EQ(server_.GetAppInfo2(info), S_OK);
    // The file holds seven stations; the two left out are not counted.
    EXPECT_EQ(info, "fixture.tcd, 5 stations");
    double date = 0;
    ASSERT_EQ(server_.GetAppInfoDate(date), S_OK);
    EXPECT_GT(date, YearStart(2020));
    // Full moon on 25 January 2024 at 17:54 UTC.
    int16_t days = -1;
    ASSERT_EQ(server_.SetPredictionTime(YearStart(2024) + 19.0), S_OK);
    ASSERT_EQ(server_.DaysToFullMoon(days), S_OK);
    // From 20 January 00:00 to the full moon is about 5.75 days, and only whole days count. The
    // initial -1 shows that the call wrote the result.
    EXPECT_EQ(days, 5);
}

}  // namespace
}  // namespace korvan::tideserver
