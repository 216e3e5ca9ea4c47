// The kept outline images draw what the painter draws directly.

#include "overlay/targets/OutlineImageCache.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>


namespace korvan::overlay {
namespace {

// An opaque white ground of 60 x 60 pixels; outlines placed at (30, 30) with a reach of 16 pixels
// or less stay clear of the edges.
QImage Blank()
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The vessel triangle of a heading: tip ahead, two corners behind, back to the tip.
std::array<QPoint, 4> Triangle(double headingDeg)
{
    // Each row is a radius in pixels and an angle added to the heading; -90 puts the tip upward at
    // heading 0 because screen y grows downward.
    const double polar[4][2] = {{11.25, -90}, {7.95, 45}, {7.95, 135}, {11.25, -90}};
    std::array<QPoint, 4> p;
    for (int i = 0; i < 4; ++i) {
        const double a = (headingDeg + polar[i][1]) * M_PI / 180.0;
        // The conversion cuts toward zero after adding 0.5, so heading 0 gives (0, -10), (6, 6),
        // (-5, 6) and (0, -10).
        p[size_t(i)] = {int(std::cos(a) * polar[i][0] + 0.5), int(std::sin(a) * polar[i][0] + 0.5)};
    }
    return p;
}

// Compares 40 outlines, from two antialiasing modes, four widths and five headings, with a plain
// QPainter drawing of the same points.
TEST(OutlineImageCache, CopiesArePixelForPixelWhatThePenDraws)
{
    OutlineImageCache cache;
    const QPoint at(30, 30);
    for (const bool antialiased : {false, true})
        for (const int width : {1, 2, 3, 4})
            for (const double heading : {0.0, 37.0, 90.0, 211.5, 359.0}) {
                const auto points = Triangle(heading);
                QImage direct = Blank(), kept = Blank();
                {
                    QPainter canvas(&direct);
                    canvas.setRenderHint(QPainter::Antialiasing, antialiased);
                    canvas.setPen(QPen(QColor(0x20, 0x80, 0x40), width, Qt::SolidLine));
                    std::array<QPoint, 4> placed{};
                    // The direct drawing needs absolute points, while the cache takes points
                    // relative to `at` and places them itself.
                    for (size_t i = 0; i < placed.size(); ++i) placed[i] = points[i] + at;
                    canvas.drawPolyline(placed.data(), int(placed.size()));
                }
                for (int pass = 0; pass < 2; ++pass) {  // made, then taken from the cache
                    kept = Blank();
                    // This painter ends with each pass, before `kept` is filled anew or compared.
                    QPainter canvas(&kept);
                    canvas.setRenderHint(QPainter::Antialiasing, antialiased);
                    canvas.setPen(QPen(Qt::red, 7));  // the kept outline has its own colour and width
                    // The colour holds red in its lowest byte, so 0x00408020 is the QColor(0x20,
                    // 0x80, 0x40) of the direct drawing.
                    cache.DrawPolyline(canvas, at, points, 0x00408020, width);
                }
                if (antialiased) {
                    // Edges blend once over the background either way: within a step of rounding.
                    int worst = 0;
                    // The green channel stands for the whole pixel: it runs from 0x80 in the line
                    // to 0xFF in the ground, so a missing or doubled edge shows as a large
                    // difference.
                    for (int y = 0; y < direct.height(); ++y)
                        for (int x = 0; x < direct.width(); ++x)
                            worst = std::max(worst, std::abs(qGreen(direct.pixel(x, y)) - qGreen(kept.pixel(x, y))));
                    EXPECT_LE(worst, 2) << "width " << width << " heading " << heading;
                } else {
                    EXPECT_EQ(direct, kept) << "width " << width << " heading " << heading;
                }
            }
    // One image per outline: the same outlines again make none.
    const std::size_t made = cache.Size();
    QImage again = Blank();
    QPainter canvas(&again);
    // Antialiasing is off on this new painter, so these are the 20 outlines already drawn in the
    // first half of the loops above. A key that missed any of them would raise the count.
    for (const int width : {1, 2, 3, 4})
        for (const double heading : {0.0, 37.0, 90.0, 211.5, 359.0}) cache.DrawPolyline(canvas, at, Triangle(heading), 0x00408020, width);
    EXPECT_EQ(cache.Size(), made);
}

TEST(OutlineImageCache, AKeptDiamondIsTheClosedPolylineAndTheCanvasKeepsItsPen)
{
    OutlineImageCache cache;
    // Offsets from the centre with the first point repeated at the end, since a polyline does not
    // close itself; placed at (30, 30) they are the points drawn directly above.
    const QPoint diamond[] = {{0, -16}, {16, 0}, {0, 16}, {-16, 0}, {0, -16}};
    QImage direct = Blank(), kept = Blank();
    {
        QPainter canvas(&direct);
        canvas.setPen(QPen(QColor(0x20, 0x80, 0x40), 1));
        const QPoint placed[] = {{30, 14}, {46, 30}, {30, 46}, {14, 30}, {30, 14}};
        canvas.drawPolyline(placed, 5);
    }
    QPainter canvas(&kept);
    // Differs from the kept outline in colour, width and style, so a pen left changed by
    // DrawPolyline fails the comparison below.
    const QPen pen(Qt::red, 5, Qt::DotLine);
    canvas.setPen(pen);
    cache.DrawPolyline(canvas, {30, 30}, diamond, 0x00408020, 1);
    EXPECT_EQ(canvas.pen(), pen);
    // The painter must finish before its image is read.
    canvas.end();
    EXPECT_EQ(direct, kept);
}

}  // namespace
}  // namespace korvan::overlay
