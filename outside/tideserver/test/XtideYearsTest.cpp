// Predictions of Debian's harmonics file (package xtide-data) across the turn of a year and at
// the secondary ports whose high- and low-water offsets are far apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "outside/tideserver/HarmonicCurve.h"
#include "outside/tideserver/StationPredictor.h"
#include "outside/tideserver/TideTime.h"
#include "outside/tideserver/test/XtideFixture.h"

namespace korvan::tideserver {
namespace {

class XtideYearsTest : public test::XtideFixture {
protected:
    // The first harmonic tide station whose name holds `name`.
    static const StationRecord* Harmonic(const std::string& name)
    {
        for (const StationRecord& s : database_->stations)
            if (s.harmonic && s.kind == StationKind::Tide && s.name.find(name) != std::string::npos) return &s;
        return nullptr;
    }
    // The sum with one year's terms of the file, as the tables give them for that year.
    static double WithYearTerms(const StationRecord& station, int32_t year, double t)
    {
        const auto y = static_cast<size_t>(year - database_->startYear);
        double sum = station.meanLevel;
        for (const StationConstituent& c : station.constituents) {
            const Constituent& k = database_->constituents[static_cast<size_t>(c.index)];
            const double deg = k.equilibriumDeg[y] + k.speedDegPerHour * 24.0 * (t - YearStart(year)) - c.phaseDeg;
            sum += k.nodeFactor[y] * c.amplitude * std::cos(deg * std::numbers::pi / 180.0);
        }
        return sum;
    }
};

// The places where the next year's node factors, taken at once, stepped the heights most.
constexpr std::array kStepPlaces{"Unalakleet", "Adak", "Seattle"};

TEST_F(XtideYearsTest, HeightsRunOnAcrossTheTurnOfTheYearAndKeepEachYearsTermsAtItsMiddle)
{
    constexpr double kSecond = 1.0 / 86400.0;
    for (const char* place : kStepPlaces) {
        const StationRecord* station = Harmonic(place);
        ASSERT_NE(station, nullptr) << place;
        HarmonicCurve curve(*database_, *station);
        for (int32_t year = 2025; year <= 2032; ++year) {
            SCOPED_TRACE(std::string(place) + " " + std::to_string(year));
            const double turn = YearStart(year);
            double before = 0, after = 0, slopeBefore = 0, slopeAfter = 0;
            ASSERT_TRUE(curve.Evaluate(turn - 0.01 * kSecond, before, &slopeBefore));
            ASSERT_TRUE(curve.Evaluate(turn, after, &slopeAfter));
            EXPECT_NEAR(after, before, 0.0001);                    // metres: a tenth of a millimetre
            EXPECT_NEAR(slopeAfter, slopeBefore, 0.001 * 24.0);  // a millimetre an hour
            // Sampled every second through the turn: no step larger than a second's rise.
            std::vector<double> levels(21);
            ASSERT_TRUE(curve.Sample(turn - 10 * kSecond, kSecond, levels));
            for (size_t k = 1; k < levels.size(); ++k) EXPECT_LT(std::fabs(levels[k] - levels[k - 1]), 0.0005) << k;
            EXPECT_NEAR(levels[10], after, 0.0001);
            // At the year's middle the year's own node factors and arguments hold.
            const double middle = 0.5 * (YearStart(year) + YearStart(year + 1));
            double value = 0;
            ASSERT_TRUE(curve.Evaluate(middle, value));
            EXPECT_NEAR(value, WithYearTerms(*station, year, middle), 0.00001);
            // Within the year the heights stay within a few centimetres of the year's terms.
            ASSERT_TRUE(curve.Evaluate(turn + 40.0, value));
            EXPECT_NEAR(value, WithYearTerms(*station, year, turn + 40.0), 0.05);
        }
    }
}

TEST_F(XtideYearsTest, SampledAndEvaluatedLevelsAgreeThroughAYearsMiddleAndItsTurn)
{
    const StationRecord* station = Harmonic("Seattle");
    ASSERT_NE(station, nullptr);
    HarmonicCurve sampled(*database_, *station), evaluated(*database_, *station);
    const double start = YearStart(2027) - 200.0, step = 10.0 / 1440.0;
    std::vector<double> values(400 * 144), slopes(values.size());
    ASSERT_TRUE(sampled.Sample(start, step, values, slopes));
    double worst = 0, worstSlope = 0;
    for (size_t k = 0; k < values.size(); k += 7) {
        double value = 0, slope = 0;
        ASSERT_TRUE(evaluated.Evaluate(start + double(k) * step, value, &slope));
        worst = std::max(worst, std::fabs(value - values[k]));
        worstSlope = std::max(worstSlope, std::fabs(slope - slopes[k]));
    }
    EXPECT_LT(worst, 0.0001);
    EXPECT_LT(worstSlope, 0.0001 * 24.0);
}

TEST_F(XtideYearsTest, SecondaryPortsListHighAndLowWatersInTurnWhateverTheirOffsets)
{
    const double june = YearStart(2027) + 151.0, july = june + 30.0;
    int ports = 0, apart = 0;
    for (const StationRecord& station : database_->stations) {
        if (station.harmonic || station.kind != StationKind::Tide) continue;
        ++ports;
        StationPredictor predictor(*database_, station);
        std::vector<TideEvent> events;
        ASSERT_TRUE(predictor.TideEvents(june, july, events)) << station.name;
        const bool farApart = std::fabs(station.high.minutes - station.low.minutes) > 180.0;
        if (farApart) ++apart;
        for (size_t i = 1; i < events.size(); ++i) {
            ASSERT_LT(events[i - 1].time, events[i].time) << station.number << " " << station.name;
            ASSERT_NE(events[i - 1].high, events[i].high) << station.number << " " << station.name << " at " << UtcTimeText(events[i].time);
        }
        // The curve between the events runs through them, from one to the next.
        if (!farApart || events.size() < 3) continue;
        std::vector<double> levels(1);
        ASSERT_TRUE(predictor.Levels(events[1].time, 1.0, levels));
        EXPECT_NEAR(levels[0], events[1].level, 0.001) << station.number;
    }
    EXPECT_GT(ports, 1000);
    EXPECT_GT(apart, 0);
    // One of the ports where two events of a kind followed each other that June: Redhook Bay,
    // St. Thomas, whose small mixed tide turns within the 90 minutes between its offsets.
    const StationRecord* example = database_->Find(4264);
    ASSERT_NE(example, nullptr);
    EXPECT_FALSE(example->harmonic);
    EXPECT_EQ(std::fabs(example->high.minutes - example->low.minutes), 90.0) << example->name;
}

}  // namespace
}  // namespace korvan::tideserver
