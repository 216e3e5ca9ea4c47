/*
 * Checks how a frame's rows are divided into bands, and that filling or copying a frame in rows
 * gives the same pixels as one plain Qt call. The band tests are tables: bandEdges turns the work
 * of each row, the painters' shares and a least height into row edges, which are compared exactly,
 * and bandShares is checked for the shares it gives each number of painters. The pixel tests start
 * two images alike, let QImage or QPainter change one and fillFrame or copyIntoFrame the other,
 * then compare them whole.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "outside/chartengine/draw/bands/FrameBands.h"

namespace ce {
namespace {

// Rows of `work`, the first `heavy` of them `heavyWork` each.
std::vector<float> work(int rows, int heavy = 0, float heavyWork = 1)
{
    std::vector<float> out(size_t(rows), 1.0f);
    for (int i = 0; i < heavy && i < rows; ++i) out[size_t(i)] = heavyWork;
    return out;
}

TEST(FrameBands, BandsOfAboutEqualWorkNoneLowerThanAsked)
{
    // With no work below row 0, the work alone cannot place the later edges; the least height of
    // 64 does, at 64, 128, 192 and 256.
    std::vector<float> allInTheFirstRow(256, 0.0f);
    allInTheFirstRow[0] = 1000;
    struct Row {
        const char* legend;
        std::vector<float> work;
        // `count` is the most bands wanted, `least` the fewest rows in one. The height limits the
        // count: 200 rows at 64 make 200 / 64 = 3 bands, not 8.
        int count, least;
        std::vector<int> edges;
    } rows[] = {
        {"four bands", work(1024), 4, 64, {0, 256, 512, 768, 1024}},
        {"uneven rows", work(10), 3, 1, {0, 3, 6, 10}},
        {"too low for all", work(200), 8, 64, {0, 66, 133, 200}},
        {"lower than one band", work(30), 4, 64, {0, 30}},
        {"no rows", work(0), 4, 64, {0, 0}},
        {"the work in the top quarter", work(1024, 256, 7), 4, 64, {0, 91, 182, 384, 1024}},
        {"all the work in one row", allInTheFirstRow, 4, 64, {0, 64, 128, 192, 256}},
    };
    // The top quarter traced: 256 rows of 7 and 768 of 1 total 2560, so a band gets 640. 640 / 7 =
    // 91.4 and 1280 / 7 = 182.9 round down to edges 91 and 182; the third, at 1920, lies 1920 -
    // 1792 = 128 light rows past row 256, at 384.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(bandEdges(row.work, std::vector<double>(size_t(row.count), 1.0), row.least), row.edges);
    }
}

TEST(FrameBands, BandsOfTheirSharesOfTheWork)
{
    struct Row {
        const char* legend;
        std::vector<float> work;
        // Shares are relative to their sum: {2, 1, 1} splits 1000 rows into 500, 250 and 250. When
        // the height allows fewer bands than shares, the leading ones are weighed among
        // themselves: 300 rows at 100 keep {1, 1, 1} and end the first band at 100, where counting
        // the dropped 3 would end it at 50.
        std::vector<double> shares;
        int least;
        std::vector<int> edges;
    } rows[] = {
        {"halves and quarters", work(1000), {2, 1, 1}, 10, {0, 500, 750, 1000}},
        {"a small share first", work(1000), {1, 3}, 10, {0, 250, 1000}},
        {"too low for all: the first shares", work(300), {1, 1, 1, 3}, 100, {0, 100, 200, 300}},
        {"the work in the top rows", work(1000, 100, 10), {1, 1}, 10, {0, 95, 1000}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(bandEdges(row.work, row.shares, row.least), row.edges);
    }
}

TEST(FrameBands, TheLastPaintersShareIsCutSmaller)
{
    EXPECT_EQ(bandShares(1), std::vector<double>{1.0});
    EXPECT_EQ(bandShares(2), (std::vector<double>{1.0, 1.0}));
    for (const size_t painters : {3, 4, 8}) {
        SCOPED_TRACE(painters);
        const std::vector<double> shares = bandShares(painters);
        // From three painters on there is one share more than painters. The size is asserted
        // because the loop below indexes from painters - 2: with four painters, shares 2, 3 and 4
        // of the five must be below 1.
        ASSERT_EQ(shares.size(), painters + 1);
        double whole = 0;
        for (double share : shares) whole += share;
        // The extra share adds no work, since the sum stays at the number of painters; the
        // comparison allows for rounding in the addition.
        EXPECT_DOUBLE_EQ(whole, double(painters));
        // Every share of the tail is smaller than the full ones, the last smallest.
        for (size_t i = painters - 2; i < shares.size(); ++i) EXPECT_LT(shares[i], 1.0) << i;
        EXPECT_TRUE(std::is_sorted(shares.rbegin(), shares.rend()));
    }
}

TEST(FrameBands, AFrameFilledInRowsHasThePixelsOfOneFill)
{
    struct Row {
        const char* legend;
        QImage::Format format;
        QSize size;
        QColor colour;
    } rows[] = {
        {"a whole frame", QImage::Format_RGB32, QSize(1280, 1024), QColor(163, 180, 183)},
        {"several painters' pixels in rows that do not share out evenly", QImage::Format_RGB32, QSize(3001, 3003), QColor(1, 2, 3)},
        {"rows that do not share out evenly", QImage::Format_RGB32, QSize(333, 517), QColor(1, 2, 3)},
        {"a translucent colour, premultiplied", QImage::Format_ARGB32_Premultiplied, QSize(300, 700), QColor(200, 100, 50, 90)},
        {"a translucent colour, not premultiplied", QImage::Format_ARGB32, QSize(300, 700), QColor(200, 100, 50, 90)},
        {"lower than two painters' rows", QImage::Format_RGB32, QSize(640, 100), QColor(9, 8, 7)},
        {"another format", QImage::Format_RGB16, QSize(640, 480), QColor(90, 180, 30)},
        {"no pixels", QImage::Format_RGB32, QSize(0, 0), QColor(9, 8, 7)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        QImage once(row.size, row.format), inRows(row.size, row.format);
        // A new QImage's pixels are uninitialised. White under both makes them alike, so a row
        // that fillFrame missed would stay white and fail the comparison.
        once.fill(Qt::white);
        inRows.fill(Qt::white);
        // QImage::fill replaces pixels, alpha included, instead of blending, so no white may show
        // through a translucent colour.
        once.fill(row.colour);
        fillFrame(inRows, row.colour);
        EXPECT_EQ(inRows, once);
    }
}

TEST(FrameBands, AFilledFrameSharedWithACopyLeavesTheCopyAsItWas)
{
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(Qt::white);
    const QImage copy = frame;  // shares the pixels until one of them changes
    // The fill has to detach the frame from the copy before any row is written, or both images
    // would change.
    fillFrame(frame, QColor(1, 2, 3));
    EXPECT_EQ(frame.pixel(10, 400), QColor(1, 2, 3).rgb());
    EXPECT_EQ(copy.pixel(10, 400), QColor(Qt::white).rgb());
}

// A picture of pixels that differ from each other: any row or column out of place shows.
QImage speckled(QSize size, QImage::Format format)
{
    QImage out(size, format);
    // setPixel stores the value as given, and in a premultiplied image no channel may exceed
    // alpha, hence qPremultiply. Alpha 255 for RGB32 leaves the channels unchanged.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            out.setPixel(x, y, qPremultiply(qRgba((x * 7) & 255, (y * 13) & 255, (x + y) & 255, format == QImage::Format_RGB32 ? 255 : (x * y) & 255)));
    return out;
}

TEST(FrameBands, AFrameCopiedInRowsHasThePixelsOfOneDrawing)
{
    struct Row {
        const char* legend;
        QImage::Format format;
        QSize frame, source;
        QPoint at;
        // Whether copyIntoFrame takes the job. The source must cover the whole frame: 305 columns
        // from -8 end at 297, short of 300, and a start at 2 leaves two columns bare.
        bool copied;
    } rows[] = {
        {"a whole frame, the source's corner before it", QImage::Format_RGB32, QSize(1280, 1024), QSize(1288, 1032), QPoint(-5, -8), true},
        {"several painters' pixels in rows that do not share out evenly", QImage::Format_RGB32, QSize(3001, 3003), QSize(3009, 3011), QPoint(-4, -6), true},
        {"rows that do not share out evenly", QImage::Format_RGB32, QSize(333, 517), QSize(341, 525), QPoint(-8, -1), true},
        {"at the origin", QImage::Format_RGB32, QSize(300, 300), QSize(300, 300), QPoint(0, 0), true},
        {"translucent pixels, premultiplied", QImage::Format_ARGB32_Premultiplied, QSize(300, 700), QSize(308, 708), QPoint(-3, -3), true},
        {"lower than two painters' rows", QImage::Format_RGB32, QSize(640, 100), QSize(648, 108), QPoint(-1, -7), true},
        {"a source short of the frame's right", QImage::Format_RGB32, QSize(300, 300), QSize(305, 310), QPoint(-8, -8), false},
        {"a source beginning inside the frame", QImage::Format_RGB32, QSize(300, 300), QSize(400, 400), QPoint(2, 0), false},
        {"pixels not premultiplied", QImage::Format_ARGB32, QSize(300, 300), QSize(300, 300), QPoint(0, 0), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        const QImage source = speckled(row.source, row.format);
        QImage drawn(row.frame, row.format), inRows(row.frame, row.format);
        drawn.fill(Qt::white);
        inRows.fill(Qt::white);
        {
            QPainter painter(&drawn);
            // Source mode overwrites the white instead of blending with it, as a plain copy of
            // translucent pixels does.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(row.at, source);
        }
        // A refused copy must leave the frame exactly as it was, so its state is kept for
        // comparison.
        const QImage before = inRows;
        EXPECT_EQ(copyIntoFrame(inRows, source, row.at), row.copied);
        EXPECT_EQ(inRows, row.copied ? drawn : before);
    }
    QImage frame(64, 64, QImage::Format_RGB32);
    frame.fill(Qt::white);
    // The source covers this frame exactly, so the differing format alone causes the refusal.
    EXPECT_FALSE(copyIntoFrame(frame, speckled(QSize(64, 64), QImage::Format_ARGB32_Premultiplied), QPoint(0, 0))) << "another format";
}

}  // namespace
}  // namespace ce
