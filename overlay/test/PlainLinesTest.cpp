// Wide lines written straight into the image: the pixels the raster engine strokes for the same
// pen (within its rounding at the edges), lines a hair off level or upright, dashes that run on
// from one segment to the next, the far ends of lines that lie off the image, and the painter's
// own drawing where the image cannot be written.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <random>
#include <vector>

#include "overlay/PlainLines.h"

namespace korvan::overlay {
namespace {

constexpr int kSize = 200;

QImage Blank()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage Written(const PlainLinePen& pen, const std::vector<QLineF>& lines)
{
    QImage image = Blank();
    QPainter painter(&image);
    DrawPlainLines(painter, pen, lines);
    return image;
}

// The raster engine's own stroke of the lines in one call.
QImage Stroked(const PlainLinePen& pen, const std::vector<QLineF>& lines)
{
    QImage image = Blank();
    QPainter painter(&image);
    QPen stroke(QBrush(pen.colour), pen.widthPx, Qt::SolidLine, pen.cap);
    painter.setPen(stroke);
    painter.drawLines(lines.data(), int(lines.size()));
    return image;
}

struct Difference {
    int differing = 0;
    int painted = 0;  // in the raster engine's picture
};

Difference Compare(const QImage& a, const QImage& reference)
{
    Difference d;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inA = a.pixel(x, y) != 0xFFFFFFFFu, inRef = reference.pixel(x, y) != 0xFFFFFFFFu;
            d.differing += inA != inRef;
            d.painted += inRef;
        }
    return d;
}

TEST(PlainLines, TheRasterEnginesPixelsForWidthsAndEnds)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(5.0, kSize - 5.0);
    struct Case {
        int width;
        Qt::PenCapStyle cap;
        bool wholePixels;
    };
    for (const Case c : {Case{2, Qt::FlatCap, true}, Case{3, Qt::FlatCap, true}, Case{2, Qt::SquareCap, true},
                         Case{3, Qt::SquareCap, false}, Case{2, Qt::FlatCap, false}}) {
        const PlainLinePen pen{.colour = Qt::blue, .widthPx = c.width, .cap = c.cap};
        Difference total;
        for (int n = 0; n < 60; ++n) {
            QLineF line(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
            if (n % 3 == 0) line.setLength(line.length() / 20.0);  // short lines too
            if (c.wholePixels) line = QLineF(line.toLine());
            const Difference d = Compare(Written(pen, {line}), Stroked(pen, {line}));
            total.differing += d.differing;
            total.painted += d.painted;
        }
        SCOPED_TRACE(testing::Message() << "width " << c.width << " cap " << c.cap);
        EXPECT_GT(total.painted, 60 * 20);
        // The raster engine rounds to its fixed point: about one edge pixel in a hundred differs.
        EXPECT_LT(total.differing, total.painted / 50);
    }
}

TEST(PlainLines, LinesAHairOffLevelAndUpright)
{
    const PlainLinePen pen{.colour = Qt::blue, .widthPx = 3, .cap = Qt::FlatCap};
    const std::vector<QLineF> lines{QLineF(20, 40, 180, 40.0 + 1e-9), QLineF(100, 20, 100.0 + 1e-12, 180)};
    const Difference d = Compare(Written(pen, lines), Stroked(pen, lines));
    EXPECT_GT(d.painted, 2 * 3 * 150);
    EXPECT_LT(d.differing, d.painted / 50);
}

TEST(PlainLines, DashesRunOnAcrossSegmentsAndThroughTheImageEdge)
{
    const PlainLinePen pen{.colour = Qt::red, .widthPx = 2, .cap = Qt::FlatCap, .dashPx = 5.0, .gapPx = 5.0};
    // Along row 100: 7 pixels from x = 10, then 13 from x = 17 on; along row 150 a line from
    // far off the image, its pattern 3 pixels into a dash at x = 0.
    const QImage image = Written(pen, {QLineF(10, 100, 17, 100), QLineF(17, 100, 30, 100),
                                       QLineF(-1.0e7 - 3.0, 150, 60, 150)});
    const auto row = [&](int y, int from, int to) {
        std::vector<int> on;
        for (int x = from; x < to; ++x) on.push_back(image.pixelColor(x, y) == QColor(Qt::red));
        return on;
    };
    EXPECT_EQ(row(100, 8, 32), (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(row(150, 0, 24), (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(row(150, 60, 62), (std::vector<int>{0, 0})) << "the line ends at x = 60";
    EXPECT_EQ(image.pixelColor(12, 99), QColor(Qt::red)) << "2 pixels wide";
    EXPECT_EQ(image.pixelColor(12, 101), QColor(Qt::white));
}

TEST(PlainLines, ThePainterDrawsWhereTheImageCannotBeWritten)
{
    const std::vector<QLineF> lines{QLineF(20, 30, 180, 170), QLineF(180, 170, 20, 170)};
    const PlainLinePen pen{.colour = QColor(0, 128, 0), .widthPx = 3, .cap = Qt::FlatCap};
    const QImage written = Written(pen, lines);
    for (const bool clipped : {true, false}) {
        QImage image = Blank();
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        if (clipped) painter.setClipRect(0, 0, kSize, kSize);  // a clip: no plain image
        const QColor colour = clipped ? pen.colour : QColor(0, 128, 0, 128);  // a see-through colour
        PlainLinePen drawn = pen;
        drawn.colour = colour;
        DrawPlainLines(painter, drawn, lines);
        EXPECT_EQ(painter.pen().style(), Qt::DotLine) << "the painter's pen is put back";
        painter.end();
        if (clipped) {
            const Difference d = Compare(image, written);
            EXPECT_LT(d.differing, d.painted / 50);
        } else {
            const QColor blended = image.pixelColor(100, 170);
            EXPECT_GT(blended.red(), 100) << "blended with the white beneath, not written";
            EXPECT_GT(blended.green(), 128);
        }
    }
}

}  // namespace
}  // namespace korvan::overlay
