// Predictions from Debian's harmonics file (package xtide-data) for Annapolis, Maryland.

#include <gtest/gtest.h>

#include <algorithm>

#include "outside/tideserver/LocalTideServer.h"
#include "outside/tideserver/TcdFile.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/test/ServerDocuments.h"
#include "outside/tideserver/test/XtideFixture.h"
#include "platform/win/Com.h"

namespace korvan::tideserver {
namespace {

using namespace korvan::win;
using test::ChildNumbers;
using test::ChildTexts;

constexpr int kAnnapolis = 265;      // Annapolis (US Naval Academy), harmonic
constexpr int kAnnapolisSub = 2661;  // the same place predicted from Baltimore by offsets

std::string List(int number) { return "<TideStations><StationNumber>" + std::to_string(number) + "</StationNumber></TideStations>"; }

// Turns a time as the server writes it into an OLE date, a count of days, so that times can be
// subtracted from each other and from start_; a minute is 1/1440.
double Parsed(const std::string& time)
{
    int y, mo, d, h, mi, s;
    // EXPECT rather than ASSERT, because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_EQ(std::sscanf(time.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s), 6);
    return *EncodeOleDate({y, mo, d, h, mi, s, 0});
}

class XtideDataTest : public test::XtideFixture {
protected:
    // Declared before server_, whose clock reads it through this; the fixed clock keeps the
    // results independent of the day the tests run.
    const double start_ = YearStart(2025) + 150.0;  // 31 May 2025
    // Built with the fixture, so before SetUp can skip the test: where the data file is not
    // installed, database_ is still null here.
    LocalTideServer server_{database_, std::make_shared<LevelCache>(), [this] { return start_; }};
};

TEST_F(XtideDataTest, EveryStationWithConstituentsOrAReferenceAndStreamsWithDirectionsAreRead)
{
    EXPECT_EQ(database_->numberOfYears, 401);
    // 5407 records; left out are the streams whose file gives no flood and ebb directions.
    EXPECT_GT(database_->stations.size(), 4700u);
    // Strictly fewer than the file's records, which proves that some were left out.
    EXPECT_LT(database_->stations.size(), 5407u);
    const StationRecord* annapolis = database_->Find(kAnnapolis);
    ASSERT_TRUE(annapolis);
    EXPECT_EQ(annapolis->name, "Annapolis (US Naval Academy), Severn River, Maryland");
    EXPECT_EQ(annapolis->constituents.size(), 21u);
    EXPECT_EQ(annapolis->zoneName, "America/New_York");
}

TEST_F(XtideDataTest, SevenDaysOfAnnapolisHaveTheirHighAndLowWatersAtTheCurvesTurnsWithinLatAndHat)
{
    std::string details, predictions;
    ASSERT_EQ(server_.GetStationDetails(List(kAnnapolis), details), S_OK);
    // With at(0) a missing element throws and fails the test instead of reading an empty vector.
    const double hat = ChildNumbers(details, "Port", "HighestAstronomicalTide").at(0);
    const double lat = ChildNumbers(details, "Port", "LowestAstronomicalTide").at(0);
    // Eastern daylight time is UTC-4, so the server's number counts hours west of Greenwich as
    // positive.
    EXPECT_EQ(ChildNumbers(details, "Station", "TimeZone"), std::vector<double>{4.0});  // EDT
    ASSERT_EQ(server_.GetPredictions(List(kAnnapolis), start_, start_ + 7.0, 5, predictions), S_OK);
    const std::vector<double> heights = ChildNumbers(predictions, "TideHeight", "Height");
    const std::vector<std::string> types = ChildTexts(predictions, "Event", "Type");
    const std::vector<double> levels = ChildNumbers(predictions, "Event", "Height");
    std::vector<double> times;
    for (const std::string& t : ChildTexts(predictions, "Event", "Time")) times.push_back(Parsed(t));
    // A 5-minute step gives 288 samples a day, and both ends of the span are included: 7 * 288 + 1
    // = 2017.
    ASSERT_EQ(heights.size(), 7u * 288u + 1u);
    // Mixed semidiurnal: about four turns a day, high and low alternating.
    ASSERT_GE(types.size(), 24u);
    ASSERT_LE(types.size(), 30u);
    for (size_t i = 0; i < types.size(); ++i) {
        const bool high = types[i] == "High Water";
        if (i > 0) {
            EXPECT_NE(types[i], types[i - 1]) << i;
        }
        // The event's level is the extreme of the 5-minute samples around it.
        const auto k = static_cast<size_t>(std::llround((times[i] - start_) * 288.0));
        // Looks 30 minutes to either side of sample k, the one nearest the event: a turn 362
        // minutes after start_ gives k = 72 and samples 66 to 78. Both ends are clipped to the
        // series, and k is compared with 6 first because an unsigned k - 6 would wrap.
        for (size_t j = k > 6 ? k - 6 : 0; j <= std::min(k + 6, heights.size() - 1); ++j) {
            if (high) {
                EXPECT_GE(levels[i] + 0.0005, heights[j]) << i;
            } else {
                EXPECT_LE(levels[i] - 0.0005, heights[j]) << i;
            }
        }
    }
    // The limits come from the station's details and the heights from a separate prediction call,
    // so this also holds the two answers to the same datum.
    for (const double h : heights) {
        EXPECT_LE(h, hat + 0.0005);
        EXPECT_GE(h, lat - 0.0005);
    }
    // Annapolis' tide is small: a range of well under a metre above mean lower low water.
    EXPECT_GT(hat, 0.3);
    EXPECT_LT(hat, 1.0);
    EXPECT_GT(lat, -0.5);
}

TEST_F(XtideDataTest, AnnapolisFromBaltimoreByOffsetsAgreesWithItsOwnConstants)
{
    std::string own, byOffsets;
    ASSERT_EQ(server_.GetPredictions(List(kAnnapolis), start_, start_ + 3.0, 60, own), S_OK);
    ASSERT_EQ(server_.GetPredictions(List(kAnnapolisSub), start_, start_ + 3.0, 60, byOffsets), S_OK);
    const std::vector<std::string> ownTimes = ChildTexts(own, "Event", "Time");
    const std::vector<std::string> subTimes = ChildTexts(byOffsets, "Event", "Time");
    const std::vector<std::string> subTypes = ChildTexts(byOffsets, "Event", "Type");
    const std::vector<std::string> ownTypes = ChildTexts(own, "Event", "Type");
    size_t matched = 0;
    // Counts pairs of the same type less than 45 minutes apart. Turns of one type lie roughly half
    // a day apart, so an event is not expected to find two partners.
    for (size_t i = 0; i < subTimes.size(); ++i)
        for (size_t j = 0; j < ownTimes.size(); ++j)
            if (ownTypes[j] == subTypes[i] && std::fabs(Parsed(ownTimes[j]) - Parsed(subTimes[i])) < 45.0 / 1440.0) ++matched;
    // Two events may stay unmatched, since an offset can move a partner across either end of the
    // three days. With fewer than two events the unsigned difference wraps to a huge number and
    // the test fails.
    EXPECT_GE(matched, subTimes.size() - 2);
}

}  // namespace
}  // namespace korvan::tideserver
