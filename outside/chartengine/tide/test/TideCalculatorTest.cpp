#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/tide/StreamCalculator.h"
#include "outside/chartengine/tide/TidalCalculator.h"

namespace ce::tide {
namespace {

using namespace korvan::win;

std::shared_ptr<ChartObject> objectOfClass(int32_t classCode, const char* harmonics = nullptr, Variant zone = {})
{
    ObjectRecord r;
    r.classCode = classCode;
    if (harmonics) r.attributes.push_back({kAttrHarmonics, Variant(harmonics)});
    if (!zone.IsEmpty()) r.attributes.push_back({kAttrTimeZoneHours, zone});
    return std::make_shared<ChartObject>(nullptr, r);
}

constexpr double kM2HalfPeriodHours = 180.0 / 28.9841042;

TEST(TidalCalculator, AnswersNoDataForAPort)
{
    TidalCalculator tides;
    double height = 1;
    EXPECT_EQ(tides.getHeight(height), E_UNEXPECTED);  // nothing set yet
    EXPECT_EQ(tides.setDateTime(2026, 2, 30, 12.0), E_INVALIDARG);
    EXPECT_EQ(tides.setDateTime(2026, 3, 1, 25.0), E_INVALIDARG);
    EXPECT_EQ(tides.setDateTime(2026, 3, 1, 12.5), S_OK);
    EXPECT_EQ(tides.setInputTimeGmtStatus(1), S_OK);
    EXPECT_EQ(tides.setOutputTimeGmtStatus(2), E_INVALIDARG);
    EXPECT_EQ(tides.setGeoObject(nullptr), E_POINTER);
    EXPECT_EQ(tides.setGeoObject(objectOfClass(53360)), E_INVALIDARG);  // a stream object
    ASSERT_EQ(tides.setGeoObject(objectOfClass(kClassTidePort)), S_OK);

    EXPECT_EQ(tides.getHeight(height), OLE_E_BLANK);
    EXPECT_EQ(height, 0.0);
    std::array<HighLowWater, 32> records{};
    records[0].highWater = 1;
    int32_t n1 = 5, n2 = 5;
    EXPECT_EQ(tides.getHighLowWaters(records, n1, n2), OLE_E_BLANK);
    EXPECT_EQ(n1 + n2, 0);
    EXPECT_EQ(records[0].highWater, 0);
}

TEST(StreamCalculator, AnswersNoDataForAStream)
{
    StreamCalculator streams;
    double rate = 1, direction = 1;
    uint8_t type = 0;
    EXPECT_EQ(streams.getStream(rate, direction, type), E_UNEXPECTED);
    EXPECT_EQ(streams.setGeoObject(objectOfClass(kClassTidePort)), E_INVALIDARG);
    ASSERT_EQ(streams.setGeoObject(objectOfClass(kClassTidalStreamTable)), S_OK);
    ASSERT_EQ(streams.setDateTime(2026, 3, 1, 0.0), S_OK);
    EXPECT_EQ(streams.getStream(rate, direction, type), OLE_E_BLANK);
    EXPECT_EQ(type, kStreamNone);
    EXPECT_EQ(rate, 0.0);
}

TEST(TidalCalculator, PredictsHeightsAndTurnsFromTheHarmonicConstants)
{
    // Mean level 1 m, M2 of 1 m with no phase lag: high water 2 m at the epoch and every period.
    TidalCalculator tides;
    ASSERT_EQ(tides.setGeoObject(objectOfClass(kClassTidePort, "Z0=1.0; M2=1.0/0", Variant(1.0))), S_OK);
    ASSERT_EQ(tides.setDateTime(2000, 1, 1, 0.0), S_OK);
    double height = 0;
    ASSERT_EQ(tides.getHeight(height), S_OK);
    EXPECT_NEAR(height, 2.0, 1e-9);
    ASSERT_EQ(tides.setDateTime(2000, 1, 1, kM2HalfPeriodHours), S_OK);
    ASSERT_EQ(tides.getHeight(height), S_OK);
    EXPECT_NEAR(height, 0.0, 1e-9) << "low water half a period later";

    // Local input at a port whose offset is +1 (GMT = local + 1): 23:00 local of the day before
    // is the epoch.
    ASSERT_EQ(tides.setInputTimeGmtStatus(0), S_OK);
    ASSERT_EQ(tides.setDateTime(1999, 12, 31, 23.0), S_OK);
    ASSERT_EQ(tides.getHeight(height), S_OK);
    EXPECT_NEAR(height, 2.0, 1e-9);
    ASSERT_EQ(tides.setInputTimeGmtStatus(1), S_OK);

    // The day's turns: alternating, 2 m and 0 m, half a period apart, in time order.
    ASSERT_EQ(tides.setDateTime(2026, 3, 1, 12.0), S_OK);
    std::array<HighLowWater, 32> records{};
    int32_t highs = 0, lows = 0;
    ASSERT_EQ(tides.getHighLowWaters(records, highs, lows), S_OK);
    ASSERT_GE(highs + lows, 3);
    ASSERT_LE(highs + lows, 4);
    for (int i = 0; i < highs + lows; ++i) {
        const HighLowWater& r = records[size_t(i)];
        EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, 20260301);
        EXPECT_NEAR(r.heightMetres, r.highWater ? 2.0 : 0.0, 1e-6);
        if (i > 0) {
            EXPECT_NE(r.highWater, records[size_t(i - 1)].highWater);
            EXPECT_NEAR(r.hourOfDay - records[size_t(i - 1)].hourOfDay, kM2HalfPeriodHours, 1e-3);
        }
    }
    // Output in local time: the same turns an hour earlier on the clock.
    const double firstGmt = records[0].hourOfDay;
    ASSERT_EQ(tides.setOutputTimeGmtStatus(0), S_OK);
    ASSERT_EQ(tides.getHighLowWaters(records, highs, lows), S_OK);
    EXPECT_NEAR(std::fmod(records[0].hourOfDay + 1.0, 24.0), firstGmt, 1e-6);

    // Room for one record: one is written, none past it.
    std::array<HighLowWater, 2> guarded{};
    guarded[1].year = 77;
    ASSERT_EQ(tides.getHighLowWaters(std::span(guarded).first(1), highs, lows), S_OK);
    EXPECT_EQ(highs + lows, 1);
    EXPECT_EQ(guarded[1].year, 77);
}

TEST(TidalCalculator, HarmonicsThatAreNoModelGiveNoData)
{
    const struct {
        const char* harmonics;
        Variant zone;
    } cases[] = {
        {"", {}},
        {"Z0=1.0", {}},                     // no constituent
        {"M2=1e9/0", {}},                   // absurd amplitude
        {"M2=-1/0", {}},
        {"M2=1.0", {}},                     // no phase
        {"X9=1.0/0", {}},                   // unknown constituent
        {"M2=abc/0", {}},
        {"M2=1.0/0", Variant("abc")},       // a zone that is no number
        {"M2=1.0/0", Variant(99.0)},        // nor an offset
    };
    for (const auto& c : cases) {
        TidalCalculator tides;
        ASSERT_EQ(tides.setGeoObject(objectOfClass(kClassTidePort, c.harmonics, c.zone)), S_OK);
        ASSERT_EQ(tides.setDateTime(2026, 3, 1, 6.0), S_OK);
        double height = 5;
        EXPECT_EQ(tides.getHeight(height), OLE_E_BLANK) << c.harmonics;
        EXPECT_EQ(height, 0.0);
    }
}

TEST(StreamCalculator, FloodsAndEbbsAlongTheAxis)
{
    StreamCalculator streams;
    ASSERT_EQ(streams.setGeoObject(objectOfClass(kClassTidalStreamHarmonic, "FLOOD=20;EBB=200;M2=1.5/0")), S_OK);
    double rate = 0, direction = 0;
    uint8_t type = kStreamNone;
    ASSERT_EQ(streams.setDateTime(2000, 1, 1, 0.0), S_OK);
    ASSERT_EQ(streams.getStream(rate, direction, type), S_OK);
    EXPECT_NEAR(rate, 1.5, 1e-9);
    EXPECT_EQ(direction, 20.0);
    EXPECT_EQ(type, kStreamFlood);
    ASSERT_EQ(streams.setDateTime(2000, 1, 1, kM2HalfPeriodHours), S_OK);
    ASSERT_EQ(streams.getStream(rate, direction, type), S_OK);
    EXPECT_NEAR(rate, 1.5, 1e-9);
    EXPECT_EQ(direction, 200.0);
    EXPECT_EQ(type, kStreamEbb);

    // Without an ebb direction: no flood or ebb, the reverse of the flood direction.
    ASSERT_EQ(streams.setGeoObject(objectOfClass(kClassTidalStreamPanel, "FLOOD=350;M2=1.0/0")), S_OK);
    ASSERT_EQ(streams.getStream(rate, direction, type), S_OK);
    EXPECT_EQ(type, kStreamNone);
    EXPECT_EQ(direction, 170.0);
    // Without a flood direction there is no axis: no data.
    ASSERT_EQ(streams.setGeoObject(objectOfClass(kClassTidalStreamPanel, "M2=1.0/0")), S_OK);
    EXPECT_EQ(streams.getStream(rate, direction, type), OLE_E_BLANK);
}

}  // namespace
}  // namespace ce::tide
