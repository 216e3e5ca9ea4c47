// The overlay's drawing operations: styled lines as parallel strokes, the leg label pair and
// its clipping, chevrons, the information box and the label font rule.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {
namespace {

constexpr Colour kRed = 0x000000FF;

struct Canvas {
    QImage image{400, 400, QImage::Format_RGB32};
    QPainter painter;
    Canvas()
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    std::set<int> RowsWith(QColor colour, int x)
    {
        if (painter.isActive()) painter.end();
        std::set<int> rows;
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y) == colour) rows.insert(y);
        return rows;
    }
};

TEST(OverlayDrawLine, StylesWiderThanOnePixelBecomeParallelStrokes)
{
    struct Case {
        int width, style;
        std::set<int> rows;  // rows hit at one column of a horizontal line at y = 100
    };
    const Case cases[] = {{3, kSolid, {99, 100, 101}}, {1, kDash, {100}}, {2, kDash, {100, 101}}, {3, kDash, {99, 100, 101}}};
    for (const Case& c : cases) {
        Canvas canvas;
        DrawLine(canvas.painter, kRed, c.width, {10, 100}, {390, 100}, c.style);
        std::set<int> rows;
        for (int x = 20; x < 40; ++x)
            for (int y : canvas.RowsWith(QColor(255, 0, 0), x)) rows.insert(y);
        EXPECT_EQ(rows, c.rows) << "width " << c.width << " style " << c.style;
    }
}

// Red pixels of `image` with no red pixel of `other` at most one pixel away; and the red count.
std::pair<int, int> StrayRedPixels(const QImage& image, const QImage& other)
{
    const QRgb red = QColor(Qt::red).rgb();
    int stray = 0, count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != red) continue;
            ++count;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = other.valid(x + dx, y + dy) && other.pixel(x + dx, y + dy) == red;
            if (!near) ++stray;
        }
    }
    return {stray, count};
}

TEST(OverlayDrawLine, StyledLinesHaveTheDashesOfTheStyledPensStrokes)
{
    // The dashes are written or drawn as solid pieces: the styled pen's pixels in every direction,
    // with the pattern starting at the line's start (or where the device cuts it), each at most
    // a pixel off (a pixel of a sloped line may round the other way).
    const std::pair<int, Qt::PenStyle> styles[] = {
        {kDash, Qt::DashLine}, {kDot, Qt::DotLine}, {kDashDot, Qt::DashDotLine}, {kDashDotDot, Qt::DashDotDotLine}};
    struct Line {
        QPoint a, b;
        bool cut;  // by the device's edge, where the pattern starts: a pixel more or less there
    };
    const Line lines[] = {
        {{10, 100}, {390, 100}, false}, {{390, 100}, {10, 100}, false}, {{20, 20}, {300, 170}, false},
        {{300, 170}, {20, 20}, false},  {{50, 10}, {80, 390}, false},   {{200, 390}, {30, 15}, false},
        {{10, 10}, {300, 300}, false},  {{5, 390}, {390, 7}, false},    {{100, 100}, {103, 101}, false},
        {{200, -333}, {200, 200}, true}, {{-50, 80}, {250, 390}, true}, {{380, 20}, {800, 60}, true}};
    const QPoint strokeShifts[] = {{0, 0}, {0, 1}, {1, 0}};  // of a two-pixel line
    for (const auto& [style, penStyle] : styles) {
        for (const auto& [a, b, cut] : lines) {
            // A plain image gets the pixels written, a clipped canvas the dashes drawn.
            for (const auto& [width, clipped] : {std::pair{1, false}, {2, false}, {1, true}, {2, true}}) {
                SCOPED_TRACE(testing::Message() << "style " << style << " width " << width << " clipped " << clipped
                                                << " from (" << a.x() << ", " << a.y() << ") to (" << b.x() << ", "
                                                << b.y() << ")");
                Canvas expected, drawn;
                if (clipped) {
                    expected.painter.setClipRect(expected.image.rect());
                    drawn.painter.setClipRect(drawn.image.rect());
                }
                expected.painter.setPen(QPen(Qt::red, 1, penStyle, Qt::FlatCap));
                for (int i = 0; i < (width == 1 ? 1 : 3); ++i)
                    expected.painter.drawLine(a + strokeShifts[i], b + strokeShifts[i]);
                expected.painter.end();
                DrawLine(drawn.painter, kRed, width, a, b, style);
                EXPECT_EQ(drawn.painter.pen().style(), Qt::SolidLine);
                drawn.painter.end();
                const auto [strayDrawn, countDrawn] = StrayRedPixels(drawn.image, expected.image);
                const auto [strayExpected, countExpected] = StrayRedPixels(expected.image, drawn.image);
                // The strokes of a wide sloped line overlap where their pixels round alike.
                const int countTolerance = width > 1 ? std::max(2, countExpected / 50) : cut ? 1 : 0;
                EXPECT_LE(std::abs(countDrawn - countExpected), countTolerance);
                EXPECT_EQ(strayDrawn, 0);
                EXPECT_EQ(strayExpected, 0);
            }
        }
    }
}

TEST(OverlayDrawLine, APointDrawsNothingAndLeavesThePen)
{
    Canvas canvas;
    canvas.painter.setPen(QPen(Qt::green, 5));
    DrawLine(canvas.painter, kRed, 2, {50, 50}, {50, 50}, kDash);
    EXPECT_EQ(canvas.painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(canvas.painter.pen().width(), 5);
}

TEST(OverlayCourseLabel, SkipsShortAndOutsideLegsAndRecordsPlacedTexts)
{
    Canvas canvas;
    PrimitiveContext context{1.0f, 0.0f, QRect(0, 0, 400, 400), kRed, 0};
    InfoLabelList.clear();
    EXPECT_FALSE(DrawCourseLabel(canvas.painter, context, "A", {0, 100}, {150, 100}, 90, "B", false, true));
    EXPECT_TRUE(DrawCourseLabel(canvas.painter, context, "A", {0, 100}, {150, 100}, 90, "B", true, true));
    EXPECT_TRUE(DrawCourseLabel(canvas.painter, context, "", {0, 0}, {110, 110}, 45, "", false, true));
    EXPECT_FALSE(DrawCourseLabel(canvas.painter, context, "A", {500, 500}, {900, 700}, 45, "B", false, true));
    ASSERT_EQ(InfoLabelList.size(), 3u);
    // Course 90: first text above-left of the middle (75, 100), second below-right.
    EXPECT_EQ(InfoLabelList[0].x, 75 - 25);
    EXPECT_EQ(InfoLabelList[0].y, 100 - 15);
    EXPECT_EQ(InfoLabelList[1].x, 75 + 25);
    EXPECT_EQ(InfoLabelList[1].y, 100 + 15);
    EXPECT_TRUE(InfoLabelList[2].text.isEmpty());  // an empty first text is still recorded
}

TEST(OverlayCourseLabel, ClipsToTheChartAreaAndPutsTheTextsOnTheSidesTheCourseGives)
{
    Canvas canvas;
    PrimitiveContext context{1.0f, 0.0f, QRect(0, 0, 400, 400), kRed, 0};
    InfoLabelList.clear();
    // From far outside to far outside through the middle row: labelled at the visible middle.
    EXPECT_TRUE(DrawCourseLabel(canvas.painter, context, "A", {-400, 200}, {1000, 200}, 90, "", false, true));
    ASSERT_EQ(InfoLabelList.size(), 1u);
    EXPECT_NEAR(InfoLabelList[0].x, 200 - 25, 1);
    // Course -30 is 330: the first text below the leg.
    InfoLabelList.clear();
    DrawCourseLabel(canvas.painter, context, "A", {100, 100}, {300, 300}, -30, "", true, true);
    EXPECT_EQ(InfoLabelList[0].y, 200 + 15);
}

TEST(OverlayChevrons, PointAlongTheCourseEightPixelsApart)
{
    Canvas canvas;
    PrimitiveContext context{1.0f, 0.0f, QRect(0, 0, 400, 400), kRed, 0};
    canvas.painter.setPen(QPen(Qt::red, 1));
    DrawChevrons(canvas.painter, context, 3, {200, 200}, 0.0);  // course north: the chevrons trail south
    const std::set<int> rows = canvas.RowsWith(QColor(255, 0, 0), 200);
    EXPECT_EQ(rows, (std::set<int>{200, 208, 216}));
}

TEST(OverlayInfoBox, IsAsHighAsItsLinesAndEightPixelsWiderThanTheWidest)
{
    Canvas canvas;
    PrimitiveContext context{1.0f, 0.0f, QRect(0, 0, 400, 400), kRed, 0};
    const QRect box = DrawInfoBox(canvas.painter, context, 10, 20, 0x00FFFFFF, "one\ntwo two\nthree");
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    EXPECT_EQ(box.top(), 20);
    EXPECT_EQ(box.height(), 3 * metrics.height());
    EXPECT_EQ(box.width(), metrics.horizontalAdvance("two two") + 4);
    EXPECT_EQ(DrawInfoBox(canvas.painter, context, 10, 20, 0x00FFFFFF, ""), QRect());
    // A closing line break ends the last line; it adds no empty one below.
    EXPECT_EQ(DrawInfoBox(canvas.painter, context, 10, 20, 0x00FFFFFF, "one\ntwo two\n").height(), 2 * metrics.height());
}

TEST(OverlayLabel, FontFollowsTheDisplaySizeFactorTruncated)
{
    EXPECT_EQ(LabelFontPoints(1.0f), 15);
    EXPECT_EQ(LabelFontPoints(1.3f), 19);
    Canvas canvas;
    PrimitiveContext context{1.3f, 0.0f, QRect(0, 0, 400, 400), kRed, 0};
    const int width = DrawLabel(canvas.painter, context, 10, 10, clNone, "245.0", kRed, false);
    EXPECT_EQ(canvas.painter.font().pointSize(), 19);
    EXPECT_TRUE(canvas.painter.font().bold());
    EXPECT_EQ(width, QFontMetrics(canvas.painter.font()).horizontalAdvance("245.0"));
    // The kept font and text layouts follow a new factor.
    context.displaySizeFactor = 1.0f;
    EXPECT_EQ(DrawLabel(canvas.painter, context, 10, 10, clNone, "245.0", kRed, false),
              QFontMetrics(LabelFont(1.0f)).horizontalAdvance("245.0"));
    EXPECT_EQ(canvas.painter.font().pointSize(), 15);
}

}  // namespace
}  // namespace korvan::overlay

namespace korvan::overlay {
namespace {

TEST(OverlayLabel, TheTallBoxReachesTwoPixelsLowerAndNoBoxIsDrawnWithoutBackground)
{
    const PrimitiveContext context{1.0f, 0.0f, QRect(0, 0, 400, 400), kRed, 0};
    const Colour blue = 0x00FF0000;
    QFont font("Arial Narrow");
    font.setPointSize(15);
    font.setBold(true);
    const int h = QFontMetrics(font).height();
    const auto lowestBoxRow = [&](bool tall, Colour background) {
        Canvas canvas;
        const int w = DrawLabel(canvas.painter, context, 10, 10, background, "W", blue, tall);
        canvas.painter.end();
        int lowest = -1;
        for (int y = 0; y < 400; ++y)
            if (canvas.image.pixelColor(10 + 2 + w / 2, y) != QColor(Qt::white)) lowest = y;  // under the text
        return lowest;
    };
    EXPECT_EQ(lowestBoxRow(false, kRed), 10 + h - 3);
    EXPECT_EQ(lowestBoxRow(true, kRed), 10 + h - 1);
    EXPECT_LT(lowestBoxRow(false, clNone), 10 + h - 3);  // only the text
}

}  // namespace
}  // namespace korvan::overlay
