/*
 * Combines paths and asks them about points and bounds, builds a path from region data, then draws
 * on a render target and reads its texture back. The helpers each query an interface from a path,
 * report a failed call as a test failure and carry on, so that their results can be nested in
 * expectations. A path is built through its editor in a fixed order: begin a figure, add its
 * lines, end the figure, and at last end the edit on the path itself. The fixture supplies the
 * path factory, the squares, the target and the texture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "outside/charttoolkit/portrayal/test/PortrayalFixture.h"

using namespace sdk;
using namespace sdk::geometry;
using sdk::test::PortrayalTest;

namespace {

// The identity matrix puts b in the same coordinates as a. The checks are EXPECT, since ASSERT
// returns without a value and would not compile in a function that returns one.
SDKRefPtr<I2DGeometryPath> Combined(I2DGeometryPath* a, I2DGeometryPath* b, int32_t mode)
{
    SDKRefPtr<I2DGeometryPathTransform> transform;
    SDKRefPtr<I2DGeometryPath> out;
    EXPECT_EQ(QueryAs(a, transform), SDK_OK);
    EXPECT_EQ(transform->Combine(b, kIdentityMatrix, mode, out.put()), SDK_OK);
    return out;
}

// Returned as an owning pointer: in a call such as Utils(path)->IsEmpty(...) the temporary lives
// to the end of the full expression, so the interface is held during the call.
SDKRefPtr<I2DGeometryPathUtils> Utils(I2DGeometryPath* path)
{
    SDKRefPtr<I2DGeometryPathUtils> utils;
    EXPECT_EQ(QueryAs(path, utils), SDK_OK);
    return utils;
}

bool Contains(I2DGeometryPath* path, float x, float y)
{
    // Starts as false, so the answer is defined even if the call fails without writing it.
    bool inside = false;
    EXPECT_EQ(Utils(path)->ContainsPoint({x, y}, kIdentityMatrix, &inside), SDK_OK);
    return inside;
}

// The path's bounds: left and width.
std::pair<float, float> LeftAndWidth(I2DGeometryPath* path)
{
    RectF bounds;
    EXPECT_EQ(Utils(path)->GetBounds(kIdentityMatrix, &bounds), SDK_OK);
    return {bounds.x, bounds.width};
}

bool Empty(I2DGeometryPath* path)
{
    bool empty = false;
    EXPECT_EQ(Utils(path)->IsEmpty(&empty), SDK_OK);
    return empty;
}

// A path of closed figures of lines, each figure from its first corner on.
SDKRefPtr<I2DGeometryPath> Figures(I2DGeometryPathFactory& paths, const std::vector<std::vector<PointF2D>>& figures)
{
    SDKRefPtr<I2DGeometryPath> path;
    SDKRefPtr<I2DGeometryPathEditor> editor;
    EXPECT_EQ(paths.CreatePath(path.put()), SDK_OK);
    EXPECT_EQ(path->GetEditor(editor.put()), SDK_OK);
    for (const std::vector<PointF2D>& corners : figures) {
        // A figure needs at least one corner: front() of an empty vector is undefined, and size()
        // - 1 below would wrap round.
        editor->BeginFigure(corners.front());
        // The first corner already went to BeginFigure, so only the rest are added: for four
        // corners, three points from the second on.
        editor->AddLines(corners.data() + 1, uint32_t(corners.size() - 1));
        editor->EndFigure(true);
    }
    // Finishes the path once its figures are all in; a finished path gives out no editor again.
    path->EndEdit();
    return path;
}

}  // namespace

TEST_F(PortrayalTest, PathsCombineAndAnswerForPointsAndBounds)
{
    // In both directions a spans 10 to 50 and b 30 to 70, so they share 30 to 50: left 30, width
    // 20. The third square starts at x = 100 and meets neither.
    const auto a = Square(10, 10, 40), b = Square(30, 30, 40), far = Square(100, 60, 10);
    const auto both = Combined(a.get(), b.get(), kCombineIntersection);
    EXPECT_TRUE(Contains(both.get(), 40, 40));
    EXPECT_FALSE(Contains(both.get(), 20, 20));
    // Compared without a tolerance: whole numbers of this size are exact in a float.
    EXPECT_EQ(LeftAndWidth(both.get()), std::pair(30.0f, 20.0f));
    const auto either = Combined(a.get(), b.get(), kCombineUnion);
    EXPECT_TRUE(Contains(either.get(), 20, 20));
    EXPECT_TRUE(Contains(either.get(), 60, 60));
    EXPECT_TRUE(Empty(Combined(a.get(), far.get(), kCombineIntersection).get()));

    // The infinite path leaves the other one as it is in a cut, and takes everything in a union.
    SDKRefPtr<I2DGeometryPath> infinite;
    ASSERT_EQ(paths_->CreateInfinitePath(infinite.put()), SDK_OK);
    const auto cut = Combined(a.get(), infinite.get(), kCombineIntersection);
    EXPECT_TRUE(Contains(cut.get(), 20, 20));
    EXPECT_FALSE(Contains(cut.get(), 60, 60));
    EXPECT_FALSE(Empty(infinite.get()));
    // The point lies far outside a, so only the infinite path can bring it into the union.
    EXPECT_TRUE(Contains(Combined(infinite.get(), a.get(), kCombineUnion).get(), 500, 500));

    SDKRefPtr<I2DGeometryPathTransform> transform;
    QueryAs(a.get(), transform);
    SDKRefPtr<I2DGeometryPath> none;
    EXPECT_EQ(transform->Combine(b.get(), kIdentityMatrix, 2, none.put()), SDK_E_ARGUMENT);
    // A finished path takes no more figures.
    SDKRefPtr<I2DGeometryPathEditor> editor;
    // Square() ended the edit on a, which is what makes this refusal the expected answer.
    EXPECT_EQ(a->GetEditor(editor.put()), SDK_E_CANNOT_PERFORM);
}

TEST_F(PortrayalTest, APathInsideARectangleIsItsOwnCutAndOtherShapesAreCutAsAlways)
{
    // The outer square spans 0 to 100, the inner one 20 to 30. The point 25, 25 is in both, 5, 5
    // in the outer one alone, so a cut that returned the outer square would fail.
    const auto outer = Square(0, 0, 100), inner = Square(20, 20, 10);
    // Both orders, since the containing square may be either the path that combines or its
    // argument.
    for (const auto& [a, b] : {std::pair{outer, inner}, std::pair{inner, outer}}) {
        const auto cut = Combined(a.get(), b.get(), kCombineIntersection);
        EXPECT_TRUE(Contains(cut.get(), 25, 25));
        EXPECT_FALSE(Contains(cut.get(), 5, 5));
        EXPECT_EQ(LeftAndWidth(cut.get()), std::pair(20.0f, 10.0f));
    }
    // A diamond is no rectangle, though its bounds hold the square: the square's corner outside
    // it is cut away.
    SDKRefPtr<I2DGeometryPath> diamond;
    SDKRefPtr<I2DGeometryPathEditor> editor;
    ASSERT_EQ(paths_->CreatePath(diamond.put()), SDK_OK);
    ASSERT_EQ(diamond->GetEditor(editor.put()), SDK_OK);
    // The diamond holds the points whose distances from 50 in x and y add up to at most 50. For
    // 22, 22 that is 28 + 28 = 56, outside; for 40, 40 it is 10 + 10 = 20, inside.
    const PointF2D rest[] = {{100, 50}, {50, 100}, {0, 50}};
    editor->BeginFigure({50, 0});
    editor->AddLines(rest, 3);
    editor->EndFigure(true);
    diamond->EndEdit();
    const auto cornerCut = Combined(Square(20, 20, 30).get(), diamond.get(), kCombineIntersection);
    EXPECT_FALSE(Contains(cornerCut.get(), 22, 22));
    EXPECT_TRUE(Contains(cornerCut.get(), 40, 40));
    // An open figure inside a rectangle is cut as the area it closes, as any other.
    EXPECT_TRUE(Contains(Combined(Square(20, 20, 10, false).get(), outer.get(), kCombineIntersection).get(), 25, 25));
}

TEST_F(PortrayalTest, ARectangleInsideAPolygonIsItsOwnCutAndOneASidePassesThroughIsCutAsAlways)
{
    // The rectangle 20..50 each way against polygons, both ways round: whether points are in the
    // cut, and its bounds when it is not empty.
    const std::vector<PointF2D> frame{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Holes are further figures that run the other way round from the frame, so they are holes by
    // the odd-even and the nonzero rule alike. In the notch, the slanted side from 40, 40 to 30,
    // 100 is at x = 38.5 where y = 49, so 39.2, 49 falls between it and the side at x = 40, out of
    // the polygon, while 35, 48 stays inside.
    struct Case {
        const char* name;
        std::vector<std::vector<PointF2D>> polygon;
        std::vector<std::pair<PointF2D, bool>> points;
        std::optional<std::pair<float, float>> leftAndWidth;  // none: nothing of the rectangle is left
    } cases[] = {
        {"an L round it", {{{0, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 100}, {0, 100}}}, {{{25, 25}, true}, {{49, 49}, true}, {{55, 25}, false}}, std::pair(20.0f, 30.0f)},
        {"a side along one of its own", {{{20, 0}, {100, 0}, {100, 100}, {20, 100}}}, {{{21, 25}, true}, {{49, 49}, true}}, std::pair(20.0f, 30.0f)},
        {"a notch into it", {{{0, 0}, {100, 0}, {100, 100}, {40, 100}, {40, 40}, {30, 100}, {0, 100}}}, {{{25, 25}, true}, {{35, 48}, true}, {{39.2f, 49}, false}}, std::pair(20.0f, 30.0f)},
        {"a hole in it", {frame, {{30, 30}, {30, 40}, {40, 40}, {40, 30}}}, {{{25, 25}, true}, {{35, 35}, false}}, std::pair(20.0f, 30.0f)},
        {"a hole that is the rectangle", {frame, {{20, 20}, {20, 50}, {50, 50}, {50, 20}}}, {{{35, 35}, false}, {{25, 25}, false}}, std::nullopt},
        {"a polygon inside it", {{{30, 30}, {45, 30}, {30, 45}}}, {{{32, 32}, true}, {{25, 25}, false}}, std::pair(30.0f, 15.0f)},
        {"a polygon beside it", {{{60, 60}, {90, 60}, {60, 90}}}, {{{35, 35}, false}}, std::nullopt},
    };
    const auto rectangle = Square(20, 20, 30);
    for (const Case& c : cases) {
        const auto polygon = Figures(*paths_, c.polygon);
        for (const auto& [a, b] : {std::pair{rectangle, polygon}, std::pair{polygon, rectangle}}) {
            // Names the row in every failure below, including those reported inside the helpers.
            SCOPED_TRACE(c.name);
            const auto cut = Combined(a.get(), b.get(), kCombineIntersection);
            for (const auto& [point, inside] : c.points) EXPECT_EQ(Contains(cut.get(), point.x, point.y), inside) << point.x << ", " << point.y;
            if (c.leftAndWidth) {
                EXPECT_EQ(LeftAndWidth(cut.get()), *c.leftAndWidth);
            } else {
                // With nothing left there are no bounds to compare, so nine points are tried
                // instead: the rectangle's centre and places one unit in from its sides and
                // corners.
                for (const float x : {21.0f, 35.0f, 49.0f})
                    for (const float y : {21.0f, 35.0f, 49.0f}) EXPECT_FALSE(Contains(cut.get(), x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_F(PortrayalTest, PathsOfRegionRectangles)
{
    // The rectangles follow the header directly and are given by their edges: the second runs from
    // x = 20 to 40 and y = 0 to 20 and holds 30, 15. The first ends at y = 10, so 5, 15 is in
    // neither, though it is within the bounds 0, 0, 40, 20.
    struct {
        RegionDataHeader header;
        int32_t rects[2][4];
    } region{{32, 1, 2, 32, 0, 0, 40, 20}, {{0, 0, 20, 10}, {20, 0, 40, 20}}};
    SDKRefPtr<I2DGeometryPathFactoryWin> win;
    ASSERT_EQ(QueryAs(paths_.get(), win), SDK_OK);
    SDKRefPtr<I2DGeometryPath> path;
    ASSERT_EQ(win->CreatePathFromRegionData(&region, sizeof region, path.put()), SDK_OK);
    EXPECT_TRUE(Contains(path.get(), 5, 5));
    EXPECT_TRUE(Contains(path.get(), 30, 15));
    EXPECT_FALSE(Contains(path.get(), 5, 15));
    // A block shorter than its rectangles say.
    EXPECT_EQ(win->CreatePathFromRegionData(&region, sizeof region - 1, path.put()), SDK_E_ARGUMENT);
    EXPECT_EQ(win->CreatePathFromRegionData(&region, 31, path.put()), SDK_E_ARGUMENT);
}

TEST_F(PortrayalTest, TexturesTakeTheChartPictureAndGiveItBack)
{
    // Untouched, the picture comes back as it went in, opaque.
    QImage picture = Picture();
    // The fixture fills the chart with bytes of 0x80, the fourth one too; Picture() reads them as
    // RGB32, whose pixels report full alpha as qRgb does.
    EXPECT_EQ(picture.pixel(5, 5), qRgb(0x80, 0x80, 0x80));

    SDKRefPtr<gfx::I2DRenderTargetBrush> red;
    ASSERT_EQ(target_->CreateSolidColorBrush({1, 0, 0, 1}, red.put()), SDK_OK);
    SDKRefPtr<gfx::I2DRenderTargetFactory> factory;
    ASSERT_EQ(target_->GetFactory(factory.put()), SDK_OK);
    SDKRefPtr<gfx::I2DGraphicsPath> square;
    ASSERT_EQ(factory->CreateGraphicsPathFromGeometry(Square(10, 10, 20).get(), square.put()), SDK_OK);
    EXPECT_EQ(target_->FillPath(square.get(), red.get()), SDK_E_CANNOT_PERFORM);  // not drawing
    ASSERT_EQ(target_->BeginDraw(), SDK_OK);
    EXPECT_EQ(target_->BeginDraw(), SDK_E_CANNOT_PERFORM);
    // The last two numbers shift by 50 to the right, so the square from 10 to 30 lands at 60 to
    // 80: the pixel at 65, 20 turns red and the one at 20, 20 stays grey.
    ASSERT_EQ(target_->PushTransform({1, 0, 0, 1, 50, 0}), SDK_OK);
    ASSERT_EQ(target_->FillPath(square.get(), red.get()), SDK_OK);
    ASSERT_EQ(target_->PopTransform(), SDK_OK);
    // The one pushed transform is gone by now, so there is nothing left to pop.
    EXPECT_EQ(target_->PopTransform(), SDK_E_CANNOT_PERFORM);
    ASSERT_EQ(target_->EndDraw(), SDK_OK);
    picture = Picture();
    EXPECT_EQ(picture.pixel(65, 20), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(20, 20), qRgb(0x80, 0x80, 0x80));

    // A whole copy takes a stride of kWidth * 4 and kWidth * kHeight * 4 bytes; the sizes here
    // miss their limit by just one. The rectangle is given by its edges, so from 10 to 10 it has
    // no width.
    const struct {
        RectU rect;
        uint32_t stride, size;
        const char* legend;
    } refused[] = {
        {{0, 0, kWidth + 1, kHeight}, kWidth * 4, kWidth * kHeight * 4, "wider than the texture"},
        {{0, 0, kWidth, kHeight}, kWidth * 4 - 1, kWidth * kHeight * 4, "a stride too short"},
        {{0, 0, kWidth, kHeight}, kWidth * 4, kWidth * kHeight * 4 - 1, "a buffer too small"},
        {{10, 0, 10, kHeight}, kWidth * 4, kWidth * kHeight * 4, "an empty rectangle"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.legend);
        EXPECT_EQ(texture_->CopyToPixels(row.rect, 2, row.stride, 1, row.size, chart_.data()), SDK_E_ARGUMENT);
    }
    SDKRefPtr<vis::scene::ITexture> none;
    // First a size without width, then a proper size with another format number: either alone is
    // enough for a refusal.
    EXPECT_EQ(context_->CreateTexture2D(1, {0, 10}, none.put()), SDK_E_ARGUMENT);
    EXPECT_EQ(context_->CreateTexture2D(2, {10, 10}, none.put()), SDK_E_ARGUMENT);
}
