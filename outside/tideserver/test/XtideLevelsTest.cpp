// The tidal levels of a station's details, from Debian's harmonics file (package xtide-data):
// Kent Point Marina in Chesapeake Bay, by its own harmonic constants and predicted from
// Baltimore by offsets, and a mainly diurnal port in the Gulf of Mexico.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "outside/tideserver/LocalTideServer.h"
#include "outside/tideserver/StationPredictor.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/test/ServerDocuments.h"
#include "outside/tideserver/test/XtideFixture.h"
#include "platform/win/Com.h"

namespace korvan::tideserver {
namespace {

using namespace korvan::win;
using test::ChildNumbers;
using test::ChildTexts;

constexpr int kKentPoint = 252;             // Kent Point Marina, harmonic
constexpr int kKentPointByOffsets = 2629;   // the same place from Baltimore (Fort McHenry)
constexpr int kGalveston = 635;             // Galveston Pier 21: mainly diurnal
constexpr int kYear = 2026;

std::string List(int number) { return "<TideStations><StationNumber>" + std::to_string(number) + "</StationNumber></TideStations>"; }

struct Levels {
    double hat, mhws, mhwn, msl, mlwn, mlws, lat;
};

class XtideLevelsTest : public test::XtideFixture {
protected:
    std::string Details(int number)
    {
        std::string details;
        EXPECT_EQ(server_.GetStationDetails(List(number), details), S_OK);
        return details;
    }
    Levels LevelsOf(int number)
    {
        const std::string d = Details(number);
        const auto one = [&](const char* name) {
            const std::vector<double> v = ChildNumbers(d, "Port", name);
            EXPECT_EQ(v.size(), 1u) << name;
            return v.empty() ? -999.0 : v[0];
        };
        return {one("HighestAstronomicalTide"), one("HighestHighWater"), one("LowestHighWater"), one("MeanSeaLevel"),
                one("HighestLowWater"), one("LowestLowWater"), one("LowestAstronomicalTide")};
    }
    // The high and low waters of a calendar year.
    std::vector<TideEvent> Events(int number, int year)
    {
        StationPredictor predictor(*database_, *database_->Find(number));
        std::vector<TideEvent> events;
        EXPECT_TRUE(predictor.TideEvents(YearStart(year), YearStart(year + 1), events));
        return events;
    }

    LocalTideServer server_{database_, std::make_shared<LevelCache>(), [] { return YearStart(kYear) + 150.0; }};
};

TEST_F(XtideLevelsTest, KentPointsSpringsAndNeapsAreTheAdmiraltysFromItsConstantsAndInOrder)
{
    // Z0 0.235 m, M2 0.155 m, S2 0.021 m: MHWS = Z0 + M2 + S2, MHWN = Z0 + M2 - S2, MLWN and
    // MLWS below Z0 by the same.
    const Levels own = LevelsOf(kKentPoint);
    EXPECT_NEAR(own.mhws, 0.411, 0.002);
    EXPECT_NEAR(own.mhwn, 0.369, 0.002);
    EXPECT_NEAR(own.msl, 0.235, 0.001);
    EXPECT_NEAR(own.mlwn, 0.101, 0.002);
    EXPECT_NEAR(own.mlws, 0.059, 0.002);
    // The same place from Baltimore's constants moved by its offsets gives nearly the same.
    const Levels moved = LevelsOf(kKentPointByOffsets);
    for (const auto& [a, b, name] : {std::tuple{own.mhws, moved.mhws, "MHWS"}, {own.mhwn, moved.mhwn, "MHWN"},
                                     {own.msl, moved.msl, "MSL"}, {own.mlwn, moved.mlwn, "MLWN"}, {own.mlws, moved.mlws, "MLWS"}})
        EXPECT_NEAR(a, b, 0.015) << name;
    for (const int number : {kKentPoint, kKentPointByOffsets}) {
        SCOPED_TRACE(number);
        const Levels l = LevelsOf(number);
        const double downwards[] = {l.hat, l.mhws, l.mhwn, l.msl, l.mlwn, l.mlws, l.lat};
        for (size_t i = 1; i < std::size(downwards); ++i) EXPECT_GT(downwards[i - 1], downwards[i]) << i;
        // Springs and neaps halve the year's mean high and mean low water.
        double highs = 0.0, lows = 0.0;
        int nHigh = 0, nLow = 0;
        for (const TideEvent& e : Events(number, kYear)) (e.high ? highs : lows) += e.level, ++(e.high ? nHigh : nLow);
        EXPECT_NEAR(0.5 * (l.mhws + l.mhwn), highs / nHigh, 0.015);
        EXPECT_NEAR(0.5 * (l.mlwn + l.mlws), lows / nLow, 0.015);
    }
}

TEST_F(XtideLevelsTest, TheAstronomicalTidesAreTheExtremesOfNineteenYears)
{
    for (const int number : {kKentPoint, kKentPointByOffsets}) {
        SCOPED_TRACE(number);
        const std::string details = Details(number);
        const double hat = ChildNumbers(details, "Port", "HighestAstronomicalTide").at(0);
        const double lat = ChildNumbers(details, "Port", "LowestAstronomicalTide").at(0);
        EXPECT_NE(ChildTexts(details, "Port", "VerticalDatumDescription").at(0).find("predictions of 2017-2035"),
                  std::string::npos);
        double highest = -1e9, lowest = 1e9;
        for (int year = kYear - 9; year <= kYear + 9; ++year)
            for (const TideEvent& e : Events(number, year)) {
                if (e.high) highest = std::max(highest, e.level);
                else lowest = std::min(lowest, e.level);
            }
        EXPECT_NEAR(hat, highest, 0.0005);
        EXPECT_NEAR(lat, lowest, 0.0005);
    }
}

TEST_F(XtideLevelsTest, AMainlyDiurnalPortHasNoSpringsAndNeaps)
{
    const std::string details = Details(kGalveston);
    EXPECT_EQ(ChildNumbers(details, "Port", "HighestAstronomicalTide").size(), 1u);
    EXPECT_EQ(ChildNumbers(details, "Port", "MeanSeaLevel").size(), 1u);
    EXPECT_EQ(ChildNumbers(details, "Port", "LowestAstronomicalTide").size(), 1u);
    for (const char* name : {"HighestHighWater", "LowestHighWater", "HighestLowWater", "LowestLowWater"})
        EXPECT_TRUE(ChildTexts(details, "Port", name).empty()) << name;
}

}  // namespace
}  // namespace korvan::tideserver
