#include <gtest/gtest.h>

#include "targets/radar/EchoMask.h"

namespace korvan::targets {
namespace {

int Count(const EchoMask& m, uint8_t level)
{
    return int(std::count(m.levels.begin(), m.levels.end(), level));
}

TEST(EchoMask, SegmentTestAgainstTheRectangle)
{
    const QPoint lo(-10, -10), hi(10, 10);
    struct Case {
        QPoint a, b;
        int expected;
    } cases[] = {
        {{20, 20}, {30, 30}, 0},    // wholly outside
        {{0, 0}, {0, 0}, 2},        // a point inside
        {{10, 10}, {10, 10}, 2},    // on the corner
        {{30, 0}, {30, 0}, 0},      // a point outside
        {{0, 0}, {30, 0}, 1},       // one end inside
        {{-30, 1}, {30, -1}, 1},    // crosses with both ends outside
        {{-30, 5}, {5, -30}, 0},    // passes the corner outside, bounding boxes overlap
    };
    for (const Case& c : cases) EXPECT_EQ(SegmentTouchesRect(c.a, c.b, lo, hi), c.expected) << c.a.x() << "," << c.a.y();
    EXPECT_TRUE(SegmentCrossesRect({-30, 1}, {30, -1}, hi, lo));  // corners in any order
    EXPECT_FALSE(SegmentCrossesRect({30, 0}, {30, 0}, lo, hi));
}

TEST(EchoMask, LinesKeepTheStrongerLevelAndStayInside)
{
    EchoMask m;
    m.Resize(20, 20);
    DrawLine(-5, 5, 25, 5, 100, m);  // clipped at both edges
    EXPECT_EQ(Count(m, 100), 20);
    DrawLine(3, 0, 3, 19, 50, m);
    EXPECT_EQ(m.At(3, 5), 100);   // the larger level stays
    EXPECT_EQ(m.At(3, 0), 50);
    EXPECT_EQ(m.At(3, 19), 50);   // both ends included
}

TEST(EchoMask, ThickLinesHaveTheirWidth)
{
    EchoMask m;
    m.Resize(100, 100);
    DrawThickLine(10, 50, 90, 50, 200, m, 5);
    for (int y = 45; y <= 55; ++y) EXPECT_EQ(m.At(50, y) == 200, y >= 48 && y <= 52) << y;
    m.Clear();
    DrawThickLine(20, 20, 80, 80, 200, m, 7);  // diagonal: no gaps across the line
    for (int d = -2; d <= 2; ++d) EXPECT_EQ(m.At(50 + d, 50 - d), 200) << d;
}

TEST(EchoMask, HolesAreFilledFromFivePixels)
{
    for (int full : {4, 5}) {
        EchoMask m;
        m.Resize(3, 3);
        for (int i = 0; i < full; ++i) m.levels[size_t(i == 4 ? 5 : i)] = 255;  // never the centre
        m.levels[4] = 7;
        FillEchoHoles(m);
        EXPECT_EQ(m.At(1, 1), full == 5 ? 255 : 7) << full;
    }
}

}  // namespace
}  // namespace korvan::targets
