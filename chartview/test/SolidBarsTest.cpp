/*
 * Holds fillSolidBars to the exact pixels that QPainter::drawRects gives for the same bars, over
 * several image formats, colours and painter states. Each row draws twice onto equal backgrounds,
 * once with each method, and compares the bytes. Because the painter's own output is the
 * reference, no expected pixel is written down, and both painters must get the same state before
 * they draw.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstring>
#include <functional>
#include <vector>

#include "chartview/SolidBars.h"

namespace korvan::chartview::test {
namespace {

// A background of varied pixels, so that a blend or a lost pixel shows.
QImage background(QImage::Format format)
{
    // The size keeps the colour sums within 0 to 255: at x 59 red is 236 and alpha 187, at y 39
    // green is 234. Only blue needs the modulo. A larger image would need other factors.
    QImage image(60, 40, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixelColor(x, y, QColor(x * 4, y * 6, (x * y) % 256, 128 + x));
    return image;
}

bool sameBytes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format()) return false;
    // Rows are compared one at a time over their pixel bytes only, 180 for 60 pixels of 24 bits,
    // so padding at the end of a scan line cannot count as a difference.
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * size_t(a.depth() / 8)) != 0) return false;
    return true;
}

TEST(SolidBars, ThePixelsAreThoseThePainterGivesTheBarsOnEveryTargetAndState)
{
    // Bars inside, across the edges and beyond the image, overlapping, of negative and of no
    // size, one pixel wide.
    const std::vector<QRect> bars{{5, 5, 20, 2},  {5, 5, 2, 20},   {-3, 10, 10, 2},  {55, 30, 10, 15}, {70, 70, 5, 5},
                                  {30, 20, -6, -3}, {40, 10, 0, 8}, {12, 30, 1, 1},   {0, 0, 60, 1},    {8, 6, 4, 4}};
    struct Row {
        const char* legend;
        QImage::Format format;
        QColor colour;
        std::function<void(QPainter&)> state;  // none: the painter as made
    } rows[] = {
        {"RGB32", QImage::Format_RGB32, QColor(255, 0, 255)},
        {"ARGB32", QImage::Format_ARGB32, QColor(10, 200, 30)},
        {"premultiplied ARGB32", QImage::Format_ARGB32_Premultiplied, QColor(10, 200, 30)},
        {"a colour given by hue", QImage::Format_RGB32, QColor::fromHsvF(0.37f, 0.61f, 0.83f)},
        {"24-bit RGB", QImage::Format_RGB888, QColor(255, 0, 255)},
        {"translucent colour", QImage::Format_RGB32, QColor(255, 0, 255, 100)},
        {"translucent colour over alpha", QImage::Format_ARGB32_Premultiplied, QColor(0, 0, 255, 100)},
        {"half opacity", QImage::Format_RGB32, QColor(255, 0, 255), [](QPainter& dc) { dc.setOpacity(0.5); }},
        {"translated", QImage::Format_RGB32, QColor(255, 0, 255), [](QPainter& dc) { dc.translate(3, -2); }},
        {"antialiased", QImage::Format_RGB32, QColor(255, 0, 255), [](QPainter& dc) { dc.setRenderHint(QPainter::Antialiasing); }},
        {"clipped to a rectangle", QImage::Format_RGB32, QColor(255, 0, 255), [](QPainter& dc) { dc.setClipRect(QRect(8, 4, 30, 20)); }},
        {"clipped to an ellipse", QImage::Format_RGB32, QColor(255, 0, 255),
         [](QPainter& dc) {
             // A curved clip with fractional bounds cuts the bars differently on each row. The bar
             // from (5, 5) is 20 wide, yet at y 5.5 the ellipse starts only near x 14.
             QPainterPath path;
             path.addEllipse(QRectF(4.5, 3.25, 41.3, 27.7));
             dc.setClipPath(path);
         }},
        {"source composition", QImage::Format_ARGB32, QColor(1, 2, 3),
         [](QPainter& dc) { dc.setCompositionMode(QPainter::CompositionMode_Source); }},
        {"multiplying composition", QImage::Format_RGB32, QColor(200, 100, 50),
         [](QPainter& dc) { dc.setCompositionMode(QPainter::CompositionMode_Multiply); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        QImage expected = background(row.format);
        {
            QPainter dc(&expected);
            if (row.state) row.state(dc);
            // Without this the default pen would outline the bars and widen the reference.
            dc.setPen(Qt::NoPen);
            dc.setBrush(row.colour);
            // Some bars overlap, the first two in the pixels 5 to 6 both ways, so with a
            // translucent colour the blending there has to match this call too.
            dc.drawRects(bars.data(), int(bars.size()));
        }
        QImage drawn = background(row.format);
        {
            QPainter dc(&drawn);
            if (row.state) row.state(dc);
            // A pen and brush unlike the bar colour show whether the call leaves the caller's own
            // in place; they are read back while the painter is still active.
            const QPen pen(Qt::darkCyan, 3);
            dc.setPen(pen);
            dc.setBrush(Qt::Dense4Pattern);
            fillSolidBars(dc, row.colour, bars);
            EXPECT_EQ(dc.pen(), pen);
            EXPECT_EQ(dc.brush().style(), Qt::Dense4Pattern);
        }
        // Guards against an empty match: if neither method drew anything, the two images would be
        // equal as well. The background is the same on each call, so a new one serves for
        // comparison.
        EXPECT_FALSE(sameBytes(drawn, background(row.format)));
        EXPECT_TRUE(sameBytes(drawn, expected));
    }
}

}  // namespace
}  // namespace korvan::chartview::test
