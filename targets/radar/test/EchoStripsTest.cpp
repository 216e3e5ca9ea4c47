#include <gtest/gtest.h>

#include <QSize>

#include <algorithm>
#include <cmath>
#include <random>

#include "targets/radar/EchoStrips.h"

namespace korvan::targets {
namespace {

int Drawn(const EchoMask& m) { return int(m.levels.size()) - int(std::count(m.levels.begin(), m.levels.end(), 0)); }

// Folding keeps, for every mask pixel, the largest of the mask and both of the canvas's copies,
// whole tiles and the partial ones at the edges alike.
TEST(EchoStrips, FoldingKeepsTheLargestOfMaskRowsAndColumns)
{
    std::mt19937 random(124);
    std::uniform_int_distribution<int> level(0, 255);
    for (const QSize size : {QSize(48, 32), QSize(37, 21), QSize(5, 70)}) {
        StripCanvas canvas;
        canvas.Reset(size.width(), size.height());
        EchoMask mask;
        mask.Resize(size.width(), size.height());
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                mask.levels[size_t(y * size.width() + x)] = uint8_t(level(random));
                canvas.rows[size_t(y * canvas.rowPitch + x)] = uint8_t(level(random));
                canvas.columns[size_t(x * canvas.columnPitch + y)] = uint8_t(level(random));
            }
        const EchoMask before = mask;
        canvas.FoldInto(mask);
        int wrong = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                wrong += mask.At(x, y) != std::max({before.At(x, y), canvas.rows[size_t(y * canvas.rowPitch + x)],
                                                    canvas.columns[size_t(x * canvas.columnPitch + y)]});
        EXPECT_EQ(wrong, 0) << size.width() << "x" << size.height();
    }
}

// A strip is drawn along its ray at its samples' distances and as wide as asked, in every
// direction; strips that reach past the canvas's edges are cut there.
TEST(EchoStrips, AStripLiesAlongItsRayAsWideAsItsWidth)
{
    const int count = 200;
    std::vector<double> start(count);
    std::vector<uint16_t> width(count, 5);
    for (int j = 0; j < count; ++j) start[size_t(j)] = j * 0.01;  // samples of 0.01 NM
    const SampleLayout layout{start.data(), 0.01, 0.0, width.data(), 5};
    std::vector<uint8_t> samples(count, 0);
    for (int j = 50; j < 90; ++j) samples[size_t(j)] = 200;  // 0.5 .. 0.9 NM: 25 .. 45 pixels out
    const QPoint lo(-60, -50), hi(59, 50);  // a 120 x 101 canvas centred on the origin
    for (int octant = 0; octant < 8; ++octant) {
        const double bearing = (octant * 45 + 20) * M_PI / 180;
        StripCanvas canvas;
        canvas.Reset(120, 101);
        DrawSweepStrips(samples.data(), 0, count, 100, SweepRay{QPoint(0, 0), std::sin(bearing) * 50, std::cos(bearing) * 50, 0},
                        layout, lo, hi, canvas);
        EchoMask mask;
        mask.Resize(120, 101);
        canvas.FoldInto(mask);
        int drawn = 0, off = 0;
        for (int y = 0; y < 101; ++y)
            for (int x = 0; x < 120; ++x) {
                if (!mask.At(x, y)) continue;
                ++drawn;
                const double px = x - 60, py = 50 - y;  // centred, y upwards
                const double along = px * std::sin(bearing) + py * std::cos(bearing);
                const double across = std::fabs(px * std::cos(bearing) - py * std::sin(bearing));
                off += along < 25 - 2.5 || along > 45 + 2.5 || across > 2.5 + 0.75;  // a column and a corner past each end
            }
        // 20 pixels along, 5 across (the ends cut square to the major axis).
        EXPECT_GT(drawn, 20 * 5 - 10) << octant;
        EXPECT_EQ(off, 0) << octant;
    }
}

// A ray along an axis, or all but along it (the minor step a rounding's width from 0), is drawn
// out to its last sample, wherever the origin lies on the canvas.
TEST(EchoStrips, ARayAlongAnAxisIsDrawnToItsEnd)
{
    const int count = 200;
    std::vector<double> start(count);
    std::vector<uint16_t> width(count, 3);
    for (int j = 0; j < count; ++j) start[size_t(j)] = j * 0.01;
    const SampleLayout layout{start.data(), 0.01, 0.0, width.data(), 3};
    std::vector<uint8_t> samples(count, 200);
    const QPoint lo(-300, -300), hi(299, 299);
    for (const double minor : {0.0, 6.123e-17, -1e-18})
        for (const QPoint origin : {QPoint(0, 0), QPoint(-250, 280), QPoint(280, -250)})
            for (const bool alongX : {true, false}) {
                StripCanvas canvas;
                canvas.Reset(600, 600);
                const double sign = alongX ? (origin.x() > 0 ? -1 : 1) : (origin.y() > 0 ? -1 : 1);
                const SweepRay ray = alongX ? SweepRay{origin, sign * 250, minor * 250, 0} : SweepRay{origin, minor * 250, sign * 250, 0};
                DrawSweepStrips(samples.data(), 0, count, 100, ray, layout, lo, hi, canvas);
                EchoMask mask;
                mask.Resize(600, 600);
                canvas.FoldInto(mask);
                // 2 NM at 250 pixels a NM: 500 pixels along the ray (those inside the canvas).
                const int reach = std::min(500, alongX ? (sign > 0 ? 299 - origin.x() : origin.x() + 300)
                                                       : (sign > 0 ? 299 - origin.y() : origin.y() + 300));
                const QPoint end = origin + (alongX ? QPoint(int(sign) * (reach - 1), 0) : QPoint(0, int(sign) * (reach - 1)));
                EXPECT_TRUE(mask.At(end.x() + 300, 299 - end.y())) << minor << " " << origin.x() << "," << origin.y() << " " << alongX;
                EXPECT_GE(Drawn(mask), reach * 3) << minor << " " << origin.x() << "," << origin.y() << " " << alongX;
            }
}

}  // namespace
}  // namespace korvan::targets
