// The chart tide data: the stations of the main view predicted on the worker thread.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "outside/tideserver/TideTime.h"
#include "tides/test/TideManagerFixture.h"

namespace korvan::tides {
namespace {

using tideserver::fixtures::AlphaHighWaterFrom;
using tideserver::fixtures::kM2SpeedDegPerHour;

// Takes degrees as north, south, east, west, but the rectangle is filled as west, south, east,
// north. All four are plain doubles, so a swapped pair would still compile.
ce::GeoRect Box(double north, double south, double east, double west)
{
    return {ce::geo::deg2nrm(west), ce::geo::deg2nrm(south), ce::geo::deg2nrm(east), ce::geo::deg2nrm(north)};
}

// Around Alpha Harbour, Beta Quay and Gamma Narrows.
const ce::GeoRect kSolent = Box(51.0, 50.0, -1.0, -1.5);
// Around Delta Point only.
const ce::GeoRect kChesapeake = Box(39.5, 38.5, -76.0, -77.0);

// Takes the tide map and the stream map alike, as it needs nothing but pairs with a string key.
std::vector<std::string> Keys(const auto& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, record] : map) keys.push_back(key);
    return keys;
}

// Adds the steps shared by these tests: a started manager with chart data switched on, and one
// full round from request to received result.
class TTMapDataTest : public test::TideManagerFixture {
protected:
    TTManager& Active()
    {
        TTManager& m = Started();
        m.SetMapDataActive(true);
        return m;
    }
    // One update answered by the worker and taken in.
    void UpdateAndReceive(TTManager& m, ce::GeoRect area, int32_t scale, double time)
    {
        // Read before the update, because the worker may post at any moment after it; a count
        // taken later could already include the post and the wait would ask for one too many.
        const int posts = window_.Posts();
        ASSERT_TRUE(m.UpdateMapDataForArea(area, scale, time)) << m.GetLastError();
        ASSERT_TRUE(window_.WaitForPosts(posts + 1));
        m.ReceiveMapPredictions();
    }
    // An hour before a high water of Alpha Harbour.
    const double time_ = AlphaHighWaterFrom(tideserver::YearStart(2024) + 60.0) - 1.0 / 24.0;
};

TEST_F(TTMapDataTest, StationsInViewGetTheirCurrentHeightNextEventAndStream)
{
    TTManager& m = Active();
    UpdateAndReceive(m, kSolent, 200000, time_);
    EXPECT_EQ(m.MapTime(), time_);
    ASSERT_EQ(Keys(m.MapTideData), (std::vector<std::string>{"0", "1"}));
    ASSERT_EQ(Keys(m.MapStreamData), std::vector<std::string>{"2"});
    // The angle the M2 tide moves in one hour, about 28.98 degrees, in radians. Its cosine is
    // about 0.875, so the height is 2.0 + 0.875 = 2.875 and the rate 2.0 * 0.875, about 1.75.
    const double oneHour = kM2SpeedDegPerHour * std::numbers::pi / 180.0;
    const TTMapTideData& alpha = m.MapTideData.at("0");
    EXPECT_EQ(alpha.Station, &m.TideStations.at("0"));
    EXPECT_TRUE(alpha.HeightValid);
    EXPECT_NEAR(alpha.Height, 2.0 + std::cos(oneHour), 0.0006);
    EXPECT_NEAR(alpha.Time, time_, 1.0 / 86400.0);
    EXPECT_EQ(alpha.NextEvent.EventType, kHighWaterEvent);
    // Times are in days, so the tolerance of 2.0 / 86400.0 is two seconds.
    EXPECT_NEAR(alpha.NextEvent.Time, time_ + 1.0 / 24.0, 2.0 / 86400.0);
    EXPECT_EQ(alpha.NextEvent.Height, 3.0);
    // Receiving predictions gives a record no place on the screen; the coordinate still has its
    // marker value.
    EXPECT_EQ(alpha.ScreenX, kNoScreenPoint);
    const TTMapStreamData& gamma = m.MapStreamData.at("2");
    EXPECT_NEAR(gamma.Rate, 2.0 * std::cos(oneHour), 0.002);
    EXPECT_EQ(gamma.Direction, 90.0);
    m.SetTimeMode(kTimeModeUtc);
    EXPECT_EQ(alpha.GetText().substr(0, 6), "2.9m, ");
    // High water is an hour off, well beyond the quarter of an hour within which the word Rising
    // is left out.
    EXPECT_EQ(alpha.NextEvent.GetText().rfind("Rising, HW 3.0m ", 0), 0u) << alpha.NextEvent.GetText();
    EXPECT_EQ(gamma.GetText().rfind("1.7 kn, 90\u00B0, ", 0), 0u) << gamma.GetText();
}

TEST_F(TTMapDataTest, AStationIsShownUpToItsMinimumDisplayScale)
{
    TTManager& m = Active();
    UpdateAndReceive(m, kSolent, 1000000, time_);
    EXPECT_EQ(Keys(m.MapTideData), std::vector<std::string>{"0"});  // Beta Quay up to 1:500 000 only
    // Beta Quay's limit is inclusive: at exactly 500000 it is shown, at 1000000 it is not.
    UpdateAndReceive(m, kSolent, 500000, time_);
    EXPECT_EQ(Keys(m.MapTideData), (std::vector<std::string>{"0", "1"}));
}

TEST_F(TTMapDataTest, TheSameViewKeepsItsRecordsAndOnlyRetimesTheRequestWhilePanningRebuilds)
{
    TTManager& m = Active();
    UpdateAndReceive(m, kSolent, 200000, time_);
    // Used as a mark: the value survives as long as the record is kept and is lost when the record
    // is built anew.
    m.MapTideData.at("0").ScreenX = 300;
    const double later = time_ + 0.5 / 24.0;
    UpdateAndReceive(m, kSolent, 200000, later);
    EXPECT_EQ(m.MapTideData.at("0").ScreenX, 300);
    EXPECT_NEAR(m.MapTideData.at("0").Time, later, 1.0 / 86400.0);
    const std::vector<std::string> asked = journal_.CallsOf("GetPredictions");
    ASSERT_EQ(asked.size(), 4u);  // tides and streams, twice
    // The western edge moves from -1.5 to -1.28. Alpha Harbour at -1.25 stays inside, but its
    // record is rebuilt because the area differs.
    const ce::GeoRect panned = Box(51.0, 50.0, -1.0, -1.28);
    UpdateAndReceive(m, panned, 200000, later);
    EXPECT_EQ(m.MapTideData.at("0").ScreenX, kNoScreenPoint);
    EXPECT_EQ(Keys(m.MapStreamData), std::vector<std::string>{});  // Gamma Narrows is out of view
}

TEST_F(TTMapDataTest, ANumberListedTwiceGivesOneRecordAndOneRequest)
{
    TTManager& m = Active();
    // Set after Active(), when the station caches are already filled, so it affects just the
    // searches for the view. The list holds a duplicate, an empty number and a number that is in
    // no cache.
    journal_.answer = [](const std::string& operation) -> std::optional<std::string> {
        if (operation == "FindStationsInArea")
            return "<TideStations><StationNumber>0</StationNumber><StationNumber>0</StationNumber>"
                   "<StationNumber>1</StationNumber><StationNumber/><StationNumber>99</StationNumber></TideStations>";
        return std::nullopt;
    };
    UpdateAndReceive(m, kSolent, 200000, time_);
    EXPECT_EQ(Keys(m.MapTideData), (std::vector<std::string>{"0", "1"}));
    const std::vector<std::string> asked = journal_.CallsOf("GetPredictions");
    ASSERT_FALSE(asked.empty());
    // Compares the whole station list of the first request, so a second 0, an empty number or 99
    // would show.
    EXPECT_EQ(asked[0].substr(0, asked[0].find("</TideStations>")),
              "GetPredictions <TideStations>\n<StationNumber>0</StationNumber>\n<StationNumber>1</StationNumber>\n");
}

TEST_F(TTMapDataTest, RequestsQueuedWhileTheWorkerIsBusyGiveWayToTheLatest)
{
    TTManager& m = Active();
    journal_.Close();
    const double t1 = time_, t2 = time_ + 0.01, t3 = time_ + 0.02;
    ASSERT_TRUE(m.UpdateMapDataForArea(kSolent, 200000, t1));
    // The first request must be in the worker's hands before the others are queued; otherwise it
    // could be dropped like the second one.
    ASSERT_TRUE(journal_.WaitUntilHeld(1));
    ASSERT_TRUE(m.UpdateMapDataForArea(kSolent, 200000, t2));
    ASSERT_TRUE(m.UpdateMapDataForArea(kSolent, 200000, t3));
    journal_.Open();
    // Two posts for three requests, as the dropped one posts nothing.
    ASSERT_TRUE(window_.WaitForPosts(2));
    ASSERT_TRUE(m.ReceiveMapPredictions());
    // The worked requests, tides and streams: the first and the latest; the one between dropped.
    std::vector<double> starts;
    for (const std::string& call : journal_.CallsOf("GetPredictions")) {
        // The searched text is 17 characters long: 15 for the closing tag, then a line break and a
        // blank. What follows, up to the next blank, is the start time.
        const size_t from = call.find("</TideStations>\n ") + 17;
        starts.push_back(std::stod(call.substr(from, call.find(' ', from) - from)));
    }
    ASSERT_EQ(starts.size(), 4u);
    const double expected[] = {t1, t1, t3, t3};
    // The three times lie 0.01 days apart, 864 seconds, so a tolerance of two seconds cannot
    // confuse them.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(starts[i], expected[i], 2.0 / 86400.0) << i;
    EXPECT_NEAR(m.MapTideData.at("0").Time, t3, 1.0 / 86400.0);
}

TEST_F(TTMapDataTest, AWorkerWithoutAServerEmptiesTheMapsAndTheNextTickBuildsThemAgain)
{
    // Has to come before Active(), where the manager takes the one server allowed.
    journal_.serversAllowed = 1;  // the manager's own; the worker's is refused
    TTManager& m = Active();
    // The worker posts even when it has no server; without that post the wait in here would fail.
    UpdateAndReceive(m, kSolent, 200000, time_);
    EXPECT_TRUE(m.MapTideData.empty());
    EXPECT_TRUE(m.MapStreamData.empty());
    // A LastScale of 0 matches no view, so the next update builds the records again although area
    // and scale are the same.
    EXPECT_EQ(m.LastScale, 0);
    EXPECT_EQ(m.GetLastError(), "Failed to get stream prediction data from TotalTide");
    ASSERT_TRUE(m.UpdateMapDataForArea(kSolent, 200000, time_));
    // The records are there before anything is received: the update creates them itself and the
    // worker's answer fills in the values later.
    EXPECT_EQ(Keys(m.MapTideData), (std::vector<std::string>{"0", "1"}));
}

TEST_F(TTMapDataTest, ResultsForAViewLeftMeanwhileChangeNothing)
{
    TTManager& m = Active();
    ASSERT_TRUE(m.UpdateMapDataForArea(kSolent, 200000, time_));
    // The first result is now posted but not yet taken in, which is the state this test needs
    // before the view changes.
    ASSERT_TRUE(window_.WaitForPosts(1));
    journal_.Close();  // the next request stays with the worker
    ASSERT_TRUE(m.UpdateMapDataForArea(kChesapeake, 200000, time_));
    ASSERT_EQ(Keys(m.MapTideData), std::vector<std::string>{"3"});
    // Taking in the outdated result still succeeds; its stations are not in the new map, so Delta
    // Point stays without a height.
    EXPECT_TRUE(m.ReceiveMapPredictions());
    EXPECT_FALSE(m.MapTideData.at("3").HeightValid);
    // Releases the held call so that the manager can end its worker when the fixture goes.
    journal_.Open();
}

TEST_F(TTMapDataTest, TheManagerEndsItsWorkerBeforeItGoes)
{
    TTManager& m = Active();
    journal_.Close();
    ASSERT_TRUE(m.UpdateMapDataForArea(kSolent, 200000, time_));
    ASSERT_TRUE(journal_.WaitUntilHeld(1));
    // The reset below blocks this thread until the held call returns, so another thread has to
    // open the journal.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        journal_.Open();
    });
    manager_.reset();  // waits for the server call in hand
    const int posts = window_.Posts();
    opener.join();
    // Gives a worker that had outlived the manager time to post; an unchanged count shows that
    // none did.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(window_.Posts(), posts);
}

}  // namespace
}  // namespace korvan::tides
