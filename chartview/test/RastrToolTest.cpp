/*
 * Checks how lists of rectangles become closed outlines and a painter path. The outline cases go
 * through a helper that feeds the rectangles to a fresh tool and cuts its flat result into one
 * point list per outline. The expected lists fix the starting point, direction and order as well
 * as the shape, so a change in any of these fails here.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QRegion>

#include "chartview/RastrTool.h"

namespace korvan::chartview {
namespace {

using Outline = std::vector<std::pair<int, int>>;

std::vector<Outline> outlines(const std::vector<RegionRect>& rects, bool* fed = nullptr)
{
    CRastrTool tool;
    const bool ok = AddRegionToRastrTool(rects, tool);
    if (fed) *fed = ok;
    std::vector<int32_t> counts, points;
    std::vector<Outline> out;
    if (!tool.GetOutlines(counts, points)) return out;
    size_t p = 0;
    // Each count is a number of points and each point takes two values, while p runs on across
    // outlines: with counts 5 and 5 the second outline starts at points[10].
    for (int32_t n : counts) {
        Outline o;
        for (int32_t k = 0; k < n; ++k, p += 2) o.push_back({points[p], points[p + 1]});
        out.push_back(o);
    }
    return out;
}

TEST(RastrTool, RegionsBecomeOutlines)
{
    struct {
        const char* what;
        std::vector<RegionRect> rects;
        // Outlines are closed by repeating the first point. The ring's hole comes before its rim
        // and runs the other way round; the rim keeps the points where bands meet, such as (10, 5)
        // and (10, 2).
        std::vector<Outline> expected;
    } cases[] = {
        {"one rectangle", {{0, 0, 10, 5}}, {{{0, 5}, {10, 5}, {10, 0}, {0, 0}, {0, 5}}}},
        {"side by side",
         {{0, 0, 3, 5}, {6, 0, 10, 5}},
         {{{0, 5}, {3, 5}, {3, 0}, {0, 0}, {0, 5}}, {{6, 5}, {10, 5}, {10, 0}, {6, 0}, {6, 5}}}},
        {"ring",
         {{0, 0, 10, 2}, {0, 2, 3, 5}, {6, 2, 10, 5}, {0, 5, 10, 7}},
         {{{6, 5}, {3, 5}, {3, 2}, {6, 2}, {6, 5}},
          {{0, 7}, {10, 7}, {10, 5}, {10, 2}, {10, 0}, {0, 0}, {0, 2}, {0, 5}, {0, 7}}}},
        {"gap", {{0, 0, 10, 2}, {0, 5, 10, 7}},
         {{{0, 2}, {10, 2}, {10, 0}, {0, 0}, {0, 2}}, {{0, 7}, {10, 7}, {10, 5}, {0, 5}, {0, 7}}}},
        {"L shape", {{0, 0, 3, 2}, {0, 2, 10, 5}}, {{{0, 5}, {10, 5}, {10, 2}, {3, 2}, {3, 0}, {0, 0}, {0, 2}, {0, 5}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outlines(c.rects), c.expected) << c.what;
    }
}

TEST(RastrTool, BadInputGivesNoOutlines)
{
    bool fed = true;
    EXPECT_TRUE(outlines({}, &fed).empty());
    EXPECT_FALSE(fed);
    outlines({{5, 0, 5, 3}}, &fed);
    EXPECT_FALSE(fed) << "an empty run is refused";
    CRastrTool tool;
    EXPECT_FALSE(tool.CloseBlock());
    EXPECT_TRUE(tool.AddRun(0, 0, 4));
    std::vector<int32_t> counts, points;
    EXPECT_FALSE(tool.GetOutlines(counts, points)) << "one row is no area";
}

TEST(RastrTool, QtRegionsAreFedByTheirBands)
{
    // Taking 3 by 3 pixels out at (3, 2) puts the hole's edges at x 3 and 6, y 2 and 5, as in the
    // table's ring.
    const QRegion ring = QRegion(0, 0, 10, 7) - QRegion(3, 2, 3, 3);
    const auto got = outlines(regionRects(ring));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Outline{{6, 5}, {3, 5}, {3, 2}, {6, 2}, {6, 5}}));
}

TEST(RastrTool, SpanRegionKeepsHolesAndRefusesEmptySpans)
{
    const QPainterPath ring = CreateSpanRegion(regionRects(QRegion(0, 0, 10, 7) - QRegion(3, 2, 3, 3)));
    EXPECT_EQ(ring.fillRule(), Qt::OddEvenFill);
    EXPECT_TRUE(ring.contains(QPointF(1.5, 1.5)));
    EXPECT_TRUE(ring.contains(QPointF(8.5, 3.5)));
    // Between y 2 and 5 the spans cover x 0 to 3 and 6 to 10, so 4.5 falls between them.
    EXPECT_FALSE(ring.contains(QPointF(4.5, 3.5))) << "the hole";
    EXPECT_FALSE(ring.contains(QPointF(11, 3)));
    EXPECT_TRUE(CreateSpanRegion({}).isEmpty());
    EXPECT_TRUE(CreateSpanRegion({{5, 0, 5, 3}}).isEmpty()) << "left equal to right";
    EXPECT_TRUE(CreateSpanRegion({{0, 0, 4, 3}, {6, 0, 2, 3}}).isEmpty()) << "one empty span spoils the list";
}

}  // namespace
}  // namespace korvan::chartview
