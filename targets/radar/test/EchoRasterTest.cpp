#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "outside/chartengine/geo/GreatCircle.h"
#include "targets/radar/EchoRaster.h"
#include "platform/threads/PartPool.h"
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

// Far samples are counted as segments; while the last revolution had few of them they are placed
// geodesically, else flat, and either way they land where the geodesy puts them.
TEST(EchoRaster, FarSamplesAreCountedAndPlacedGeodesicallyWhileFew)
{
    const ce::GeoPoint centre = Deg(-76.4, 38.9);
    const RadarViewFrame frame = FlatFrame(QSize(800, 600), centre, 400000);
    std::atomic<bool> abort{false};
    // Range code 13: 24 NM over 496 samples; samples 330 .. 332 at about 16 NM on bearing 60.
    auto ring = OneEcho(1365, 0, 330, 13);
    SweepRecord& r = (*ring)[1365 / 2];
    r.samples[331] = 200, r.samples[332] = 200;  // one more segment: 255 then 200, 200
    ce::GeoPoint target{};
    ce::geo::DirPosComputation(centre, target, 1365 * M_PI / 4096, 331.0 * 24.0 / 496.0);
    const QPoint expected = frame.conversion.toScreen(target, frame.client);
    for (const int32_t previousFar : {1000000, 0}) {
        RasterState state;
        state.previousFarSegments = previousFar;  // 0: few last time, placed geodesically
        EchoMask mask;
        ASSERT_TRUE(RasteriseSweeps(*ring, frame, RasterSettings{}, state, mask, abort));
        EXPECT_EQ(state.farSegments, 2) << previousFar;
        const QPointF at = EchoCentre(mask);
        EXPECT_NEAR(at.x(), expected.x() - 400, 3.0) << previousFar;
        EXPECT_NEAR(at.y(), 300 - expected.y(), 3.0) << previousFar;
    }
}

// A revolution of 4096 sweeps of `count` samples over a 4 NM range: clutter near the antenna,
// land beyond a wavy coast, scattered targets. Neighbouring samples never share a level, so
// every echo sample is a segment of its own.
std::unique_ptr<SweepRing> Revolution(int count, uint16_t samplesPerRange, uint16_t heading, int landPercent)
{
    auto ring = std::make_unique<SweepRing>();
    std::mt19937 random(9123);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int slot = 0; slot < kSweepSlots; ++slot) {
        SweepRecord& r = (*ring)[size_t(slot)];
        r.sampleCount = uint16_t(count);
        r.samplesPerRange = samplesPerRange;
        r.rangeCode = 8;
        r.angle = uint16_t(slot * 2);
        r.heading = heading;
        const int coast = count / 2 + int(count / 5 * std::sin(slot * 0.004));
        for (int j = 0; j < count; ++j) {
            const bool echo = (j < count / 20 && percent(random) < 50) || (j >= coast && percent(random) < landPercent) ||
                              percent(random) < 1;
            r.samples[size_t(j)] = echo ? uint8_t(j % 2 ? 250 : 180 + percent(random) / 2) : 0;
        }
    }
    return ring;
}

// The picture by the plain definition: every echo sample a thick line of its own from its start
// to its end distance, the ends placed flat and truncated toward the origin, the width three
// bearing steps at its end (inside the reference distance the width there). All sweeps share
// one range; no corrections.
EchoMask ThickLinePerSample(const SweepRing& ring, const RadarViewFrame& frame, double measuredRangeNm, uint8_t threshold)
{
    const SweepRecord& first = ring[0];
    const int count = first.sampleCount;
    const double range = RangeOfCode(first.rangeCode, first.sampleCount), step = range / first.samplesPerRange;
    const RasterScale scale = MeasureRasterScale(frame, RenderOrigin(frame, {}), measuredRangeNm);
    const double J = scale.horizontalPxPerNm, arc = J * M_PI / 4096;
    const double referenceNm = std::max(0.0, std::min(int(first.samplesPerRange), count - 1) * step - step / 2);
    const int constWidth = std::max(1, int(std::ceil(referenceNm * 3 * arc)));
    EchoMask mask;
    mask.Resize(frame.client.width(), frame.client.height());
    const int cx = mask.width >> 1, cy = mask.height >> 1;
    const QPoint lo(-cx, -(mask.height - 1 - cy)), hi(mask.width - 1 - cx, cy);
    for (const SweepRecord& r : ring) {
        const int i = ((int(r.angle) + r.heading - scale.rotationSteps) % 8192 + 8192) % 8192;
        const double c = std::cos(i * M_PI / 4096), s = std::sin(i * M_PI / 4096);
        const double theta = std::fmod((int(r.angle) + r.heading) * M_PI / 4096, 2 * M_PI);
        const double screenDeg = std::fmod(std::fmod((theta - scale.rotationRad) * 180 / M_PI, 360.0) + 360.0, 360.0);
        const double V = screenDeg <= 90 || screenDeg >= 270 ? scale.northPxPerNm : scale.southPxPerNm;
        for (int j = 0; j < count; ++j) {
            if (r.samples[size_t(j)] <= threshold) continue;
            const double start = std::max(0.0, j * step - step / 2), end = start + step;
            const QPoint a(scale.originPx.x() + int(s * start * J), scale.originPx.y() + int(c * start * V));
            const QPoint b(scale.originPx.x() + int(s * end * J), scale.originPx.y() + int(c * end * V));
            const int width = end > referenceNm ? std::max(1, int(std::ceil(end * 3 * arc))) : constWidth;
            const int touch = SegmentTouchesRect(a, b, lo, hi);
            if (touch == 2) mask.Put(cx + a.x(), cy - a.y(), r.samples[size_t(j)]);
            else if (touch == 1)
                DrawThickLine(cx + a.x(), cy - a.y(), cx + b.x(), cy - b.y(), r.samples[size_t(j)], mask, width);
        }
    }
    return mask;
}

// Echo pixels of `a` with no echo pixel of at least their level in `b` within `reach` pixels,
// away from the mask's border (where the thick lines drop their sides whenever the centre line
// lies just outside).
int Unmatched(const EchoMask& a, const EchoMask& b, int reach)
{
    int unmatched = 0;
    for (int y = reach; y < a.height - reach; ++y)
        for (int x = reach; x < a.width - reach; ++x) {
            const uint8_t level = a.At(x, y);
            bool found = level == 0;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) found = b.At(x + dx, y + dy) >= level;
            unmatched += !found;
        }
    return unmatched;
}

int Echoes(const EchoMask& m) { return int(m.levels.size()) - int(std::count(m.levels.begin(), m.levels.end(), 0)); }

// The rasteriser draws strips per sample and, near the antenna, fans of neighbouring sweeps;
// its picture stays within a few pixels of one thick line per sample, echo for echo, and echo
// areas grow by at most about a pixel across the rays.
TEST(EchoRaster, TheRevolutionMatchesAThickLinePerSample)
{
    struct Case {
        const char* name;
        int scale;
        double rotationDeg;
        int count;
        uint16_t samplesPerRange;
    };
    for (const Case& c : {Case{"1:40000 north up", 40000, 0.0, 1024, 992}, Case{"1:15000 turned 30", 15000, 30.0, 512, 496},
                          Case{"1:120000 turned 90", 120000, 90.0, 1024, 496}}) {
        const RadarViewFrame frame = FlatFrame(QSize(640, 480), Deg(-76.4, 38.9), c.scale, c.rotationDeg);
        const auto ring = Revolution(c.count, c.samplesPerRange, 300, 40);
        RasterSettings settings;
        settings.lowerThreshold = 134;
        RasterState state;
        EchoMask mask;
        std::atomic<bool> abort{false};
        const EchoMask expected = ThickLinePerSample(*ring, frame, state.rangeNm, settings.lowerThreshold);
        ASSERT_TRUE(RasteriseSweeps(*ring, frame, settings, state, mask, abort));
        EXPECT_EQ(Unmatched(mask, expected, 4), 0) << c.name;
        EXPECT_EQ(Unmatched(expected, mask, 4), 0) << c.name;
        const double growth = double(Echoes(mask)) / Echoes(expected);
        EXPECT_GT(growth, 0.97) << c.name;
        EXPECT_LT(growth, 1.35) << c.name;
    }
}

// The draw thread's helpers share out the strips of a render: the picture is the same, pixel for
// pixel, as the draw thread's alone, with fans, a turning ship's seam, far strips, a ring of
// several layouts and geodesic segments; an abort stops them.
TEST(EchoRaster, HelpersDrawTheSamePixelsAsOneThread)
{
    struct Case {
        const char* name;
        int scale;
        double rotationDeg;
        uint16_t headingStepsPer16Slots;
        QPoint originOffsetPx;
        int previousFarSegments;  // below the limit: far samples are placed geodesically
        bool secondLayout;        // the ring's second half of another range: no fans
    };
    threads::PartPool helpers(3, 0);
    int picture = 0;
    for (const Case& c : {Case{"1:40000 fans", 40000, 0.0, 0, {}, 1000000, false},
                          Case{"1:20000 turning, off centre", 20000, 10.0, 1, {120, -70}, 1000000, false},
                          Case{"1:8000 far strips", 8000, 30.0, 0, {-150, 100}, 1000000, false},
                          Case{"1:300000 geodesic", 300000, 0.0, 0, {}, 0, false},
                          Case{"1:40000 two layouts", 40000, 0.0, 0, {}, 1000000, true}}) {
        RadarViewFrame frame = FlatFrame(QSize(640, 480), Deg(-76.4, 38.9), c.scale, c.rotationDeg);
        frame.ownShip = frame.conversion.toGeo(QPoint(320 + c.originOffsetPx.x(), 240 - c.originOffsetPx.y()), frame.client);
        auto ring = Revolution(1024, 992, 0, 20 + 4 * picture++);  // each case another picture
        for (int slot = 0; slot < kSweepSlots; ++slot) {
            SweepRecord& r = (*ring)[size_t(slot)];
            r.heading = uint16_t(slot / 16 * c.headingStepsPer16Slots);
            if (c.secondLayout && slot >= kSweepSlots / 2) r.rangeCode = 9;
        }
        RasterSettings settings;
        settings.lowerThreshold = 134;
        std::atomic<bool> abort{false};
        EchoMask alone, shared;
        RasterState aloneState, sharedState;
        aloneState.previousFarSegments = sharedState.previousFarSegments = c.previousFarSegments;
        // Shared first: nothing the helpers leave out is filled in by the render before.
        ASSERT_TRUE(RasteriseSweeps(*ring, frame, settings, sharedState, shared, abort, &helpers)) << c.name;
        ASSERT_TRUE(RasteriseSweeps(*ring, frame, settings, aloneState, alone, abort)) << c.name;
        EXPECT_GT(Echoes(alone), 1000) << c.name;
        EXPECT_TRUE(alone.levels == shared.levels) << c.name;
        EXPECT_EQ(aloneState.farSegments, sharedState.farSegments) << c.name;
    }
    const RadarViewFrame frame = FlatFrame(QSize(640, 480), Deg(-76.4, 38.9), 40000);
    std::atomic<bool> abort{true};
    RasterState state;
    EchoMask mask;
    EXPECT_FALSE(RasteriseSweeps(*Revolution(1024, 992, 0, 30), frame, RasterSettings{}, state, mask, abort, &helpers));
}

// Every pixel within the reach of a revolution that is echo everywhere is drawn: the strips
// and fans of neighbouring sweeps leave no gap at any range, scale, turn or heading change.
TEST(EchoRaster, AFullRevolutionLeavesNoGaps)
{
    struct Case {
        const char* name;
        int scale;
        double rotationDeg;
        int headingStepsPerSlot;  // a turning ship: the heading grows along the ring
        QPoint originOffsetPx;    // the radar's pixel from the view's centre
    };
    for (const Case& c : {Case{"1:40000", 40000, 0.0, 0, {}}, Case{"1:8000 far strips", 8000, 0.0, 0, {-150, 100}},
                          Case{"1:300000 all fans", 300000, 45.0, 0, {}}, Case{"1:20000 turning", 20000, 10.0, 3, {60, -40}},
                          Case{"1:60000 off the view", 60000, 0.0, 0, {-420, 0}}}) {
        const ce::GeoPoint centre = Deg(-76.4, 38.9);
        RadarViewFrame frame = FlatFrame(QSize(400, 300), centre, c.scale, c.rotationDeg);
        const QPoint originWindow = QPoint(200, 150) + QPoint(c.originOffsetPx.x(), -c.originOffsetPx.y());
        frame.ownShip = frame.conversion.toGeo(originWindow, frame.client);
        auto ring = std::make_unique<SweepRing>();
        for (int slot = 0; slot < kSweepSlots; ++slot) {
            SweepRecord& r = (*ring)[size_t(slot)];
            r.sampleCount = 1024, r.samplesPerRange = 992, r.rangeCode = 8, r.angle = uint16_t(slot * 2);
            r.heading = uint16_t(slot * c.headingStepsPerSlot % 8192);
            r.samples.fill(255);
        }
        RasterState state;
        EchoMask mask;
        std::atomic<bool> abort{false};
        ASSERT_TRUE(RasteriseSweeps(*ring, frame, RasterSettings{}, state, mask, abort));
        const RasterScale scale = MeasureRasterScale(frame, *frame.ownShip, state.rangeNm);
        const double reachNm = 1023.0 * 4.0 / 992.0;  // where the last sample starts
        int missing = 0, inside = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const double dx = (x - 200) - scale.originPx.x(), dy = (150 - y) - scale.originPx.y();
                const double east = dx / scale.horizontalPxPerNm, north = dy / (dy >= 0 ? scale.northPxPerNm : scale.southPxPerNm);
                if (std::hypot(east, north) > reachNm - 2.0 / scale.horizontalPxPerNm) continue;
                ++inside;
                missing += mask.At(x, y) != 255;
            }
        EXPECT_GT(inside, 1000) << c.name;
        EXPECT_EQ(missing, 0) << c.name;
    }
}

}  // namespace
}  // namespace korvan::targets
