/*
 * Runs a TTManager against a tide server whose calls are kept in a journal, and checks both what
 * the manager returns and what it asked for. Started() supplies a manager that has filled its
 * station caches; the tests then query it, replace server answers through journal_.answer, or
 * change its public caches and flags directly. Two tests build managers of their own: one for
 * servers with too few stations, the other for time conversion, which works without Init. The
 * failure tests read the reason from GetLastError after a call has returned false.
 */
#include "tides/TTManager.h"

#include <gtest/gtest.h>

#include "outside/chartengine/geo/Units.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/fixtures/TcdFixture.h"
#include "platform/win/Com.h"
#include "tides/test/TideManagerFixture.h"

namespace korvan::tides {
namespace {

using test::TideManagerFixture;

double At(int y, int mo, int d, int h = 0, int mi = 0) { return *win::EncodeOleDate({y, mo, d, h, mi, 0, 0}); }

// Keeps the cache's iteration order, so the expected lists have to be written in that order too.
std::vector<std::string> Keys(const TTStationCache& cache)
{
    std::vector<std::string> keys;
    for (const auto& [key, station] : cache) keys.push_back(key);
    return keys;
}

class TTManagerTest : public TideManagerFixture {};

TEST_F(TTManagerTest, StartAsksInTheServersOrderAndFillsBothWorldCaches)
{
    TTManager& m = Started();
    ASSERT_TRUE(m.ServerPresent) << m.GetLastError();
    const std::vector<std::string> calls = journal_.Calls();
    const std::vector<std::string> expected{
        "GetAppInfo1", "GetAppInfo2", "GetAppInfo4", "GetAppInfo3", "GetAppInfoDate", "SetStartMode 0",
        "FindStationsInArea 90.000000 -90.000000 180.000000 -180.000000 0"};
    // Seven fixed calls plus three more make ten, which is what the indexes 7 to 9 below need;
    // stopping here avoids reading past the end.
    ASSERT_GE(calls.size(), expected.size() + 3);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 7), expected);
    // rfind with position 0 can match nowhere but at the start, so a result of 0 is a prefix test.
    // The station list that follows in the call is left out of the comparison.
    EXPECT_EQ(calls[7].rfind("GetStationDetails <TideStations>", 0), 0u);
    EXPECT_EQ(calls[8], "FindStationsInArea 90.000000 -90.000000 180.000000 -180.000000 1");
    EXPECT_EQ(calls[9].rfind("GetStationDetails", 0), 0u);
    // Number 2 is missing here and stands alone in the stream cache, so the two searches, ending
    // in 0 and 1, divide the stations between the caches.
    EXPECT_EQ(Keys(m.TideStations), (std::vector<std::string>{"0", "1", "3", "4"}));
    EXPECT_EQ(Keys(m.StreamStations), (std::vector<std::string>{"2"}));
    EXPECT_EQ(m.TideStations.at("1").Name, "Beta Quay");
    EXPECT_EQ(m.TideStations.at("1").MinDisplayScale, 500000);
    EXPECT_EQ(m.AppDetails.Info1, "Korvan tide prediction server");
    // Equal to its own floor means a whole day: the date carries no time of day.
    EXPECT_EQ(m.AppDetails.InfoDate, std::floor(m.AppDetails.InfoDate));
    EXPECT_TRUE(m.Astro.Initialised);
}

TEST_F(TTManagerTest, AServerOfTwoTideStationsOrNoneIsAbsent)
{
    const std::filesystem::path two = *folder_ / "two.tcd";
    tideserver::fixtures::FixtureStation port{.name = "One", .latitudeDeg = 1, .longitudeDeg = 1, .amplitudes = {1.0},
                                              .phases = {0.0}};
    ASSERT_TRUE(tideserver::fixtures::WriteTcdFixture(two, {{"M2", tideserver::fixtures::kM2SpeedDegPerHour}}, 2000, 50,
                                                      {port, port}));
    // A separate journal and install keep this server's calls out of the fixture's journal_.
    test::ServerJournal journal;
    test::ProbeInstall install(two.string(), journal);
    TTManager m(install);
    m.Init(window_);
    EXPECT_FALSE(m.ServerPresent);
    // The cache keeps the two stations although the server counts as absent, so a filled cache
    // does not prove presence; callers have to look at ServerPresent.
    EXPECT_EQ(m.TideStations.size(), 2u);
    m.SetMapDataActive(true);
    EXPECT_FALSE(m.IsMapDataActive());
    // A port named One is in the cache, yet the search gives the empty string because the server
    // counts as absent.
    EXPECT_EQ(m.GetFirstStationSearch("One"), "");
    bool isTide = false;
    TTStationTide tide;
    TTStationStream stream;
    EXPECT_FALSE(m.GetStation("0", isTide, tide, stream, 0));
    // Starts as true so that the false checked below must have been written by the failing call.
    bool queued = true;
    EXPECT_FALSE(m.UpdateMapData(10, -10, 10, -10, At(2024, 1, 1), 1000, queued));
    EXPECT_FALSE(queued);

    tideserver::LocalTideServerInstall off("off");
    TTManager none(off);
    none.Init(window_);
    EXPECT_FALSE(none.ServerPresent);
    // Initialised tells that Init has run, not that it found a server, so it is true here while
    // ServerPresent is false.
    EXPECT_TRUE(none.Initialised);
    int32_t days = 0;
    EXPECT_FALSE(none.GetDaysToFullMoon(days));
}

TEST_F(TTManagerTest, AStreamStationIsNoTideStation)
{
    TTManager& m = Started();
    // Set to the opposite of the expected answer, so an output left untouched would show.
    bool isTide = true;
    TTStationTide tide;
    TTStationStream stream;
    ASSERT_TRUE(m.GetStation("2", isTide, tide, stream, At(2024, 3, 1))) << m.GetLastError();
    EXPECT_FALSE(isTide);
    EXPECT_EQ(stream.Name, "Gamma Narrows");
    EXPECT_EQ(stream.Kind, kKindStreamHarmonic);
    EXPECT_EQ(journal_.CallsOf("SetPredictionTime").size(), 1u);
    TTPredictionTide tidePrediction;
    TTPredictionStream streamPrediction;
    isTide = true;
    ASSERT_TRUE(m.GetPrediction("2", At(2024, 3, 1), At(2024, 3, 2), 60, isTide, tidePrediction, streamPrediction));
    EXPECT_FALSE(isTide);
    // The prediction points at the cache's own entry instead of holding a copy, so it must not be
    // used after that entry is gone.
    EXPECT_EQ(streamPrediction.Station, &m.StreamStations.at("2"));
    // 24 hours at 60 minutes give 24 steps, and with both ends included 25 samples.
    EXPECT_EQ(streamPrediction.Rates.size(), 25u);
    EXPECT_FALSE(streamPrediction.MaxEbbFloods.empty());
    EXPECT_TRUE(tidePrediction.Heights.empty());
}

TEST_F(TTManagerTest, PredictionsBeginWithTheEventsOfTheDisplayDayBeforeTheStart)
{
    TTManager& m = Started();
    // In UTC mode the display day's midnight is also the UTC midnight, so the expected times below
    // need no zone shift.
    m.SetTimeMode(kTimeModeUtc);
    bool isTide = false;
    TTPredictionTide tide;
    TTPredictionStream stream;
    ASSERT_TRUE(m.GetPrediction("0", At(2024, 3, 1, 10, 37), At(2024, 3, 2, 10, 37), 60, isTide, tide, stream));
    EXPECT_TRUE(isTide);
    const std::vector<std::string> asked = journal_.CallsOf("GetPredictions");
    ASSERT_EQ(asked.size(), 2u);
    const std::string list = "<TideStations><StationNumber>0</StationNumber></TideStations>";
    // Builds the journal's text for one request. Six decimals of a day are about 0.09 seconds,
    // fine enough to tell a start at 10:00 from one at 10:37.
    auto call = [&](double from, double to, int interval) {
        char text[128];
        std::snprintf(text, sizeof text, " %.6f %.6f %d", from, to, interval);
        return "GetPredictions " + list + text;
    };
    // Both 10:37 ends are cut back to 10:00. The first request runs from midnight to 10:00 with a
    // step of 1440 minutes, a whole day, as it is there for the events; the second covers the
    // period at the caller's 60 minutes.
    EXPECT_EQ(asked[0], call(At(2024, 3, 1), At(2024, 3, 1, 10), 1440));
    EXPECT_EQ(asked[1], call(At(2024, 3, 1, 10), At(2024, 3, 2, 10), 60));
    // The morning's events come first, then the period's; the heights are the period's.
    ASSERT_FALSE(tide.Events.empty());
    EXPECT_LT(tide.Events.front().Time, At(2024, 3, 1, 10));
    EXPECT_EQ(tide.Heights.front().Time, At(2024, 3, 1, 10));
    EXPECT_EQ(tide.Heights.size(), 25u);

    // A start on the display day's midnight asks once.
    ASSERT_TRUE(m.GetPrediction("0", At(2024, 3, 1), At(2024, 3, 2), 60, isTide, tide, stream));
    // Two requests from the first prediction plus one from this one: with a midnight start there
    // is no earlier part of the day to ask for.
    EXPECT_EQ(journal_.CallsOf("GetPredictions").size(), 3u);
}

TEST_F(TTManagerTest, FailuresLeaveTheirReason)
{
    TTManager& m = Started();
    bool isTide = false;
    TTStationTide tide;
    TTStationStream stream;
    TTPredictionTide tidePrediction;
    TTPredictionStream streamPrediction;
    EXPECT_FALSE(m.GetStation("", isTide, tide, stream, 0));
    EXPECT_EQ(m.GetLastError(), "TTManager::GetStation: Failed due to empty station number");
    EXPECT_FALSE(m.GetPrediction("77", 1, 2, 5, isTide, tidePrediction, streamPrediction));
    EXPECT_EQ(m.GetLastError(), "TTManager::GetPrediction: No match found for station number '77'");
    // Station 0 is known, so this gets past the lookup that stopped 77 and fails in the prediction
    // itself, with a different message.
    EXPECT_FALSE(m.GetPrediction("0", At(2060, 1, 1), At(2060, 1, 2), 5, isTide, tidePrediction, streamPrediction));
    EXPECT_EQ(m.GetLastError(), "TTManager::GetPrediction: Failed to get TotalTide prediction for station '0'");
    // Replaces the answer of one operation; nullopt leaves the others to the server. The text
    // breaks off inside an open element, so parsing has to fail.
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        if (operation == "GetStationDetails") return "<Stations><Station>";
        return std::nullopt;
    };
    EXPECT_FALSE(m.GetStation("0", isTide, tide, stream, 0));
    // Compares the beginning alone, as the parser may add more after its reason.
    EXPECT_EQ(m.GetLastError().rfind("TTManager::GetStation: XML parser failed to accept data, Reason: "
                                     "Unexpected end of file",
                                     0),
              0u)
        << m.GetLastError();
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        // Well-formed but without a station: this passes the parser and must be reported as a
        // different failure from the one above.
        if (operation == "GetStationDetails") return "<Stations></Stations>";
        return std::nullopt;
    };
    EXPECT_FALSE(m.GetStation("0", isTide, tide, stream, 0));
    EXPECT_EQ(m.GetLastError(), "TTManager::GetStation: No stations in XML");
    // A world list whose stations are all unusable still fills the cache: empty.
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        if (operation == "GetStationDetails")
            return "<Stations><Station><StationNumber>9</StationNumber><Name>x</Name><Position>0,0</Position>"
                   "<Type>Standard port</Type><Country/><TimeZone>0</TimeZone><Port/></Station></Stations>";
        return std::nullopt;
    };
    // The old entry shows that filling replaces the contents instead of adding to them.
    TTStationCache cache{{"old", TTStation()}};
    EXPECT_TRUE(m.FillStationCache("<TideStations/>", cache));
    EXPECT_TRUE(cache.empty());
}

TEST_F(TTManagerTest, NearestStationSearchesTheCachesAndTiesGoToTheOneMetLater)
{
    TTManager& m = Started();
    std::string number = "unchanged";
    // With neither tides nor streams asked for there is nothing to search, and the output argument
    // keeps its value. toGeoPoint takes the longitude first.
    EXPECT_FALSE(m.FindNearestStation(ce::geo::toGeoPoint(-1.25, 50.5), false, false, number));
    EXPECT_EQ(number, "unchanged");
    ASSERT_TRUE(m.FindNearestStation(ce::geo::toGeoPoint(-1.3, 50.69), true, false, number));
    EXPECT_EQ(number, "1");  // Beta Quay; the stream at Gamma Narrows is nearer but not asked for
    ASSERT_TRUE(m.FindNearestStation(ce::geo::toGeoPoint(-1.3, 50.69), true, true, number));
    EXPECT_EQ(number, "2");
    // A stream station at Alpha Harbour's place wins the tie.
    TTStation twin = m.TideStations.at("0");
    twin.Number = "20";
    m.StreamStations.emplace("20", twin);
    // Both stations are at distance zero. The stream is met after the tide station, so an equal
    // distance must replace the best one so far; a strictly nearer test would give 0.
    ASSERT_TRUE(m.FindNearestStation(ce::geo::toGeoPoint(-1.25, 50.5), true, true, number));
    EXPECT_EQ(number, "20");
}

TEST_F(TTManagerTest, DisplayTimeFollowsTheModeAndTheShipZone)
{
    TTManager m(install_);
    TTStation station;
    station.TimeZone = -1;
    const double noon = At(2024, 6, 1, 12);
    m.SetTimeMode(kTimeModeStation);
    // TimeZone counts hours to be added to local time to reach UTC, so -1 turns 12:00 into 13:00.
    EXPECT_DOUBLE_EQ(m.UtcToDisplayTime(noon, &station), At(2024, 6, 1, 13));
    EXPECT_DOUBLE_EQ(m.UtcToDisplayTime(noon, nullptr), noon);
    m.SetTimeMode(kTimeModeShip);
    EXPECT_EQ(m.ShipTimeZone(), -12);
    // The ship zone counts in ten minutes with the same sign: -12 is two hours ahead, giving
    // 14:00, and the station's own zone plays no part.
    EXPECT_DOUBLE_EQ(m.UtcToDisplayTime(noon, &station), At(2024, 6, 1, 14));
    m.SetShipTimeZone(33);
    // By the same rule 33 is 330 minutes behind UTC, so noon is shown as 06:30; converting back
    // has to undo exactly that.
    EXPECT_DOUBLE_EQ(m.DisplayToUtcTime(m.UtcToDisplayTime(noon, &station), &station), noon);
    m.SetTimeMode(kTimeModeUtc);
    EXPECT_DOUBLE_EQ(m.UtcToDisplayTime(noon, &station), noon);
}

TEST_F(TTManagerTest, ChartDataStaysOffWhileTidesAreDisabled)
{
    TTManager& m = Started();
    m.SetMapDataActive(true);
    EXPECT_TRUE(m.IsMapDataActive());
    // Stands in for chart data left from the active time, so the checks below can see it cleared.
    m.MapTideData.emplace("0", TTMapTideData());
    m.LastScale = 5;
    m.TidesEnabled = false;
    m.SetMapDataActive(true);
    // Asking for activation while tides are disabled acts as switching off: the flag drops, the
    // records go and LastScale returns to 0.
    EXPECT_FALSE(m.MapDataActive);
    EXPECT_TRUE(m.MapTideData.empty());
    EXPECT_EQ(m.LastScale, 0);
}

TEST_F(TTManagerTest, SearchAndMoon)
{
    TTManager& m = Started();
    // A lower-case part of Gamma Narrows is enough to find it, and the answer is the station
    // number, not the name.
    EXPECT_EQ(m.GetFirstStationSearch("narrows"), "2");
    EXPECT_EQ(m.GetFirstStationSearch("nowhere at all"), "");
    int32_t days = -1;
    ASSERT_TRUE(m.GetDaysToFullMoon(days));
    EXPECT_GE(days, 0);
    // A lunar month lasts about 29.5 days, so whole days to the next full moon lie between 0 and
    // 29.
    EXPECT_LE(days, 29);
    // The number is escaped before it goes into the request; a bare less-than sign would break the
    // XML.
    EXPECT_EQ(MakeStationRequest("a<b"), "<TideStations><StationNumber>a&lt;b</StationNumber></TideStations>");
}

}  // namespace
}  // namespace korvan::tides
