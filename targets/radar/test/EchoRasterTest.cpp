#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/GreatCircle.h"
#include "targets/radar/EchoRaster.h"
#include "targets/radar/test/RadarFixtures.h"

namespace korvan::targets {
namespace {

using test::Deg;
using test::FlatFrame;

TEST(EchoRaster, RangeCodes)
{
    EXPECT_EQ(RangeOfCode(8, 512), 4.0);
    EXPECT_EQ(RangeOfCode(1, 512), 96.0);
    EXPECT_EQ(RangeOfCode(1, 480), 0.25);
    EXPECT_EQ(RangeOfCode(2, 512), 120.0);
    EXPECT_LT(RangeOfCode(19, 512), 0.0);  // outside the table: the range stays
}

// One sweep ring with a single echo sample in one slot.
std::unique_ptr<SweepRing> OneEcho(uint16_t angle, uint16_t heading, int sample, uint16_t rangeCode = 8)
{
    auto ring = std::make_unique<SweepRing>();
    SweepRecord& r = (*ring)[angle / 2];
    r.sampleCount = 512;
    r.samplesPerRange = 496;
    r.rangeCode = rangeCode;
    r.angle = angle;
    r.heading = heading;
    r.samples[size_t(sample)] = 255;
    return ring;
}

// The centre of the mask's echo pixels, relative to the view's centre (y upwards).
QPointF EchoCentre(const EchoMask& m)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y)) sx += x - (m.width >> 1), sy += (m.height >> 1) - y, ++n;
    return n ? QPointF(sx / n, sy / n) : QPointF(1e9, 1e9);
}

TEST(EchoRaster, SamplesLieAtTheirDistanceAndBearing)
{
    const ce::GeoPoint centre = Deg(-76.4, 38.9);
    const QSize size(800, 600);
    const RadarViewFrame frame = FlatFrame(size, centre, 50000);
    std::atomic<bool> abort{false};
    RasterState state;
    EchoMask mask;
    RasterSettings settings;
    // Sample 100 of a 4 NM sweep: 99.5 .. 100.5 steps of 4/496 NM; due east (2048 steps).
    auto ring = OneEcho(2048, 0, 100);
    ASSERT_TRUE(RasteriseSweeps(*ring, frame, settings, state, mask, abort));
    EXPECT_DOUBLE_EQ(state.rangeNm, 4.0);
    EXPECT_NEAR(state.sampleDistancesNm[100], 99.5 * 4.0 / 496.0, 1e-12);
    EXPECT_EQ(state.sampleDistancesNm[0], 0.0);
    // Pixels per NM at 1:50000 on this screen density, measured through the projection.
    ce::GeoPoint east{};
    ce::geo::DirPosComputation(centre, east, M_PI / 2, 1.0);
    const double pixelsPerNm = frame.conversion.toScreen(east, size).x() - (size.width() >> 1);
    const QPointF at = EchoCentre(mask);
    EXPECT_NEAR(at.x(), 100.0 * 4.0 / 496.0 * pixelsPerNm, 2.0);
    EXPECT_NEAR(at.y(), 0.0, 2.0);

    // Heading 90 degrees (2048 steps) and a sweep angle of 6144 (270 degrees): true north.
    mask.Clear();
    auto north = OneEcho(6144, 2048, 100);
    ASSERT_TRUE(RasteriseSweeps(*north, frame, settings, state, mask, abort));
    EXPECT_NEAR(EchoCentre(mask).x(), 0.0, 2.0);
    EXPECT_GT(EchoCentre(mask).y(), 0.0);
}

TEST(EchoRaster, ACorrectionTurnsAndMovesTheEchoes)
{
    const ce::GeoPoint centre = Deg(-76.4, 38.9);
    const RadarViewFrame frame = FlatFrame(QSize(800, 600), centre, 50000);
    std::atomic<bool> abort{false};
    RasterState state;
    EchoMask mask;
    RasterSettings settings;
    settings.headingCorrectionRad = M_PI / 2;  // 90 degrees: north becomes east
    settings.headingCorrectionSteps = 2048;
    settings.rangeCorrectionNm = 0.5;
    auto ring = OneEcho(8190, 2, 100);  // angle + heading wraps to 0 (north)
    ASSERT_TRUE(RasteriseSweeps(*ring, frame, settings, state, mask, abort));
    const QPointF at = EchoCentre(mask);
    EXPECT_GT(at.x(), 0.0);
    EXPECT_NEAR(at.y(), 0.0, 2.0);
    EXPECT_NEAR(state.sampleDistancesNm[100], 99.5 * 4.0 / 496.0 + 0.5, 1e-12);
}

TEST(EchoRaster, TheChartsRotationTurnsTheEchoesWithIt)
{
    const ce::GeoPoint centre = Deg(-76.4, 38.9);
    std::atomic<bool> abort{false};
    for (double rotation : {0.0, 90.0, 30.0}) {
        const RadarViewFrame frame = FlatFrame(QSize(800, 600), centre, 50000, rotation);
        RasterState state;
        EchoMask mask;
        auto ring = OneEcho(1024, 0, 150);  // 45 degrees true, 1.2 NM
        ASSERT_TRUE(RasteriseSweeps(*ring, frame, RasterSettings{}, state, mask, abort));
        ce::GeoPoint target{};
        ce::geo::DirPosComputation(centre, target, M_PI / 4, 150.0 * 4.0 / 496.0);
        const QPoint expected = frame.conversion.toScreen(target, frame.client);
        const QPointF at = EchoCentre(mask);
        EXPECT_NEAR(at.x(), expected.x() - 400, 3.0) << rotation;
        EXPECT_NEAR(at.y(), 300 - expected.y(), 3.0) << rotation;
    }
}

TEST(EchoRaster, EchoesOutsideTheViewAndAbortDrawNothing)
{
    const RadarViewFrame frame = FlatFrame(QSize(200, 200), Deg(-76.4, 38.9), 10000);
    RasterState state;
    EchoMask mask;
    std::atomic<bool> abort{false};
    auto ring = OneEcho(0, 0, 500);  // 4 NM north: far off a 200-pixel view at 1:10000
    ASSERT_TRUE(RasteriseSweeps(*ring, frame, RasterSettings{}, state, mask, abort));
    EXPECT_EQ(std::count(mask.levels.begin(), mask.levels.end(), 0), 200 * 200);
    abort = true;
    EXPECT_FALSE(RasteriseSweeps(*ring, frame, RasterSettings{}, state, mask, abort));
}

}  // namespace
}  // namespace korvan::targets
