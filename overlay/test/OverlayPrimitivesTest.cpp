// The overlay's drawing operations: styled lines as parallel strokes, the leg label pair and
// its clipping, chevrons, the information box and the label font rule.

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <set>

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
