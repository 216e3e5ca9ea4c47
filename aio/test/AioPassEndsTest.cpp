// How the renderers' passes end: over an unchanged view they hand back their last pass, and the
// ENC cells the picture shows are part of what a pass draws from even where the chart's pixels
// stay the same; labels laid out once and kept draw the picture their first laying out drew, in
// the renderers' later passes over any view until the symbol sets are built anew; a
// pass whose painting fails when its drawing ends, in the area and in the text renderer, leaves
// the chart picture as it found it, answers the failure, leaves nothing of it to be picked, and
// the next pass over the same view draws afresh; the notices' outlines of an unchanged view are
// kept from one pass to the next, and cut anew for another view or cell region.

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "aio/AioPassCounts.h"
#include "aio/NavtorAIOTextLayerRenderer.h"
#include "aio/test/AioRenderingFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/charttoolkit/portrayal/RenderTargets.h"

namespace navtor::test {
namespace {

// Gives the render target, while `fail`, one drawing more that cannot be painted: the target
// finds out only as it paints what it was given, at the drawing's end.
sdk::SDKResult AddUnpaintable(const sdk::gfx::RenderTargetSP& target)
{
    return sdk::vis::AddPainting(target.get(), std::nullopt,
                                 [](QPainter&, const QRect*) { throw std::runtime_error("the texture cannot be painted"); });
}

class UnpaintableAreas final : public NavtorAIOLayerRenderer {
public:
    using NavtorAIOLayerRenderer::NavtorAIOLayerRenderer;
    sdk::SDKResult RenderSelectionMark(const sdk::gdb::ObjectID& highlighted, const sdk::vis::scene::IGraphicContextSP& context,
                                       const sdk::gfx::RenderTargetSP& target, const sdk::gfx::RenderTargetFactorySP& targetFactory,
                                       const RenderedFeatures& drawn) override
    {
        const sdk::SDKResult marked = NavtorAIOLayerRenderer::RenderSelectionMark(highlighted, context, target, targetFactory, drawn);
        return fail && !sdk::SDKFailed(marked) ? AddUnpaintable(target) : marked;
    }
    bool fail = true;
};

class UnpaintableTexts final : public NavtorAIOTextLayerRenderer {
public:
    using NavtorAIOTextLayerRenderer::NavtorAIOTextLayerRenderer;
    sdk::SDKResult RenderFeatureText(const RenderedFeature& feature, const sdk::gfx::RenderTargetSP& target, bool highlighted) override
    {
        const sdk::SDKResult drawn = NavtorAIOTextLayerRenderer::RenderFeatureText(feature, target, highlighted);
        return fail && !sdk::SDKFailed(drawn) ? AddUnpaintable(target) : drawn;
    }
    bool fail = true;
};

class AioPassEnds : public AioRendering {
protected:
    void groups(std::array<uint8_t, 7> f) { areas->SetLayerGroupVisibility(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]); }
    // The picture of the generated cells with all notices in view.
    QImage picture(const BeforeAreas& beforeAreas = {}) { return Draw(10.19, 54.05, 160000, QSize(800, 600), beforeAreas); }
    // The same, and how its area pass ended.
    QImage picture(AioPassEnd& areasEnd, const BeforeAreas& beforeAreas = {})
    {
        const AioPassCounts before = AioPassCountsNow();
        const QImage drawn = picture(beforeAreas);
        EXPECT_EQ(lastAreas, sdk::SDK_OK);
        EXPECT_EQ(lastTexts, sdk::SDK_OK);
        const AioPassCounts after = AioPassCountsNow();
        EXPECT_EQ(after.areasDrawn - before.areasDrawn + after.areasReused - before.areasReused, 1u);
        areasEnd = after.areasDrawn > before.areasDrawn ? AioPassEnd::AreasDrawn : AioPassEnd::AreasReused;
        return drawn;
    }
    sdk::gdb::ObjectID firstRendered()
    {
        RenderedFeatures drawn;
        areas->GetRenderedFeatures(drawn);
        return drawn.empty() ? sdk::gdb::kNullObjectID : drawn.begin()->first;
    }
    size_t rendered()
    {
        RenderedFeatures drawn;
        areas->GetRenderedFeatures(drawn);
        return drawn.size();
    }
};

TEST_F(AioPassEnds, AnUnchangedViewIsHandedBackAndAnotherCellRegionDrawsAfresh)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    AioPassEnd end{};
    const QImage first = picture(end);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    ASSERT_EQ(rendered(), 5u);
    const AioPassCounts before = AioPassCountsNow();
    EXPECT_EQ(picture(end), first);
    EXPECT_EQ(end, AioPassEnd::AreasReused);
    EXPECT_EQ(AioPassCountsNow().textsReused, before.textsReused + 1) << "the labels of the handed-back notices too";
    EXPECT_EQ(rendered(), 5u) << "the map of drawn notices as the pass that drew them left it";

    // The same chart pixels, but the last data set listed shown over the picture's left half
    // only: the notices cut to it are drawn again, cut anew.
    const auto narrowed = [](ce::DisplayList& shown, QPainter& dc) {
        const std::vector<ce::DrawnDataSet> drawn = shown.entries();
        ASSERT_FALSE(drawn.empty());
        const QRegion half = drawn.back().region & QRegion(0, 0, dc.device()->width() / 2, dc.device()->height());
        shown.setRegion(*drawn.back().database, drawn.back().id, &half);
    };
    EXPECT_NE(picture(end, narrowed), first);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    EXPECT_EQ(picture(end), first);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
}

TEST_F(AioPassEnds, TheKeptDrawingGoesOverOtherChartPixelsWhileItsKeyHoldsAsAFreshOneWould)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    AioPassEnd end{};
    picture(end);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    // Other chart pixels under the same view and notices, the layer groups set anew as they were.
    const auto greyed = [](ce::DisplayList&, QPainter& dc) {
        dc.save();
        dc.resetTransform();
        dc.fillRect(QRect(100, 100, 400, 300), QColor(90, 90, 90));
        dc.restore();
    };
    groups({1, 1, 1, 1, 1, 1, 1});
    const AioPassCounts before = AioPassCountsNow();
    const QImage kept = picture(end, greyed);
    EXPECT_EQ(end, AioPassEnd::AreasReused);
    EXPECT_EQ(AioPassCountsNow().textsReused, before.textsReused + 1);
    // Renderers of their own draw the very same over those pixels.
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    areas = NavtorAIOLayerRendererSP(new NavtorAIOLayerRenderer(manager));
    texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
    EXPECT_EQ(picture(end, greyed), kept);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    // Another layer group, another scheme, another highlight: drawn afresh.
    groups({1, 1, 1, 1, 1, 0, 1});
    picture(end);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    chart.scheme = ce::kNight;
    picture(end);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    const sdk::gdb::ObjectID highlighted = firstRendered();
    ASSERT_EQ(areas->HighlightFeature(&highlighted), sdk::SDK_OK);
    picture(end);
    EXPECT_EQ(end, AioPassEnd::AreasDrawn);
    picture(end);
    EXPECT_EQ(end, AioPassEnd::AreasReused);
}

TEST_F(AioPassEnds, LabelsLaidOutOnceAndKeptDrawThePictureTheirFirstLayingOutDrew)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // A resolution no other drawing of this program uses: the first pass lays its labels out
    // and paints them afresh (the highlighted notice's label larger than the others).
    chart.presentation = 5813;
    groups({1, 1, 1, 1, 1, 1, 0});
    const QImage unlabelled = Draw(10.19, 54.05, 160000);
    groups({1, 1, 1, 1, 1, 1, 1});
    const QImage first = Draw(10.19, 54.05, 160000);
    ASSERT_EQ(lastTexts, sdk::SDK_OK);
    EXPECT_NE(first, unlabelled);
    // Renderers of their own, which keep nothing of the first pass: the labels come from what
    // the toolkit kept of them, as in every later pass over other views.
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    areas = NavtorAIOLayerRendererSP(new NavtorAIOLayerRenderer(manager));
    texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
    const AioPassCounts before = AioPassCountsNow();
    EXPECT_EQ(Draw(10.19, 54.05, 160000), first);
    EXPECT_EQ(AioPassCountsNow().textsDrawn, before.textsDrawn + 1) << "drawn, not handed back";
    const uint64_t laidOut = AioPassCountsNow().labelsLaidOut - before.labelsLaidOut;
    EXPECT_EQ(laidOut, rendered()) << "each notice's label laid out by the renderers' first pass";
    // The same renderers in another view and back: the labels they laid out before are drawn
    // as they laid them out, none laid out again.
    Draw(10.191, 54.05, 160000);
    EXPECT_EQ(AioPassCountsNow().textsDrawn, before.textsDrawn + 2);
    EXPECT_EQ(Draw(10.19, 54.05, 160000), first);
    EXPECT_EQ(AioPassCountsNow().textsDrawn, before.textsDrawn + 3);
    EXPECT_EQ(AioPassCountsNow().labelsLaidOut - before.labelsLaidOut, laidOut);

    // A highlighted notice's label is laid out at its own size, first and again.
    const sdk::gdb::ObjectID highlighted = firstRendered();
    ASSERT_NE(highlighted, sdk::gdb::kNullObjectID);
    ASSERT_EQ(areas->HighlightFeature(&highlighted), sdk::SDK_OK);
    const QImage marked = Draw(10.19, 54.05, 160000);
    EXPECT_NE(marked, first);
    EXPECT_EQ(AioPassCountsNow().labelsLaidOut - before.labelsLaidOut, laidOut + 1);
    areas = NavtorAIOLayerRendererSP(new NavtorAIOLayerRenderer(manager));
    texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
    ASSERT_EQ(areas->HighlightFeature(&highlighted), sdk::SDK_OK);
    EXPECT_EQ(Draw(10.19, 54.05, 160000), marked);

    // Symbol sets built anew (another presentation library, and back): what was laid out of
    // the sets before is forgotten, each label laid out of the new sets, to the same picture.
    const uint64_t beforeBuilds = AioPassCountsNow().labelsLaidOut;
    chart.library = "C-Map";
    Draw(10.19, 54.05, 160000);
    chart.library = "S52";
    EXPECT_EQ(Draw(10.19, 54.05, 160000), marked);
    EXPECT_EQ(AioPassCountsNow().labelsLaidOut - beforeBuilds, 2 * rendered());
}

TEST_F(AioPassEnds, LabelsLaidOutAheadAsTheFrameBeginsAreTheLabelsItsPassDraws)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // A resolution no other drawing of this program uses; the notices asked for as the chart
    // view asks as a frame begins, and the worker's job waited for, so that what it laid out is
    // known before the pass.
    chart.presentation = 5917;
    const auto fresh = [this] {
        NavtorAIOManagerSP manager;
        NavtorAIOManager::GetInstance(manager);
        areas = NavtorAIOLayerRendererSP(new NavtorAIOLayerRenderer(manager));
        texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
    };
    uint64_t aheadLaidOut = 0;
    const auto askedFirst = [this, &aheadLaidOut](const korvan::chartview::AioCanvas& canvas) {
        const uint64_t before = AioPassCountsNow().labelsLaidOut;
        bool any = false;
        ASSERT_EQ(areas->NoticesInView(&canvas, &any), sdk::SDK_OK);
        ASSERT_TRUE(any);
        areas->Labels().waitAhead();
        aheadLaidOut = AioPassCountsNow().labelsLaidOut - before;
    };
    const QImage inPass = picture();  // the labels laid out by the pass
    ASSERT_EQ(lastTexts, sdk::SDK_OK);
    struct Case {
        const char* name;
        bool highlight;
    };
    for (const Case& c : {Case{"all at 0.75", false}, Case{"one highlighted, at 1.0", true}}) {
        fresh();
        sdk::gdb::ObjectID highlighted = sdk::gdb::kNullObjectID;
        QImage expected = inPass;
        if (c.highlight) {
            // What the pass draws by itself with that notice highlighted.
            picture();
            highlighted = firstRendered();
            ASSERT_NE(highlighted, sdk::gdb::kNullObjectID);
            fresh();
            ASSERT_EQ(areas->HighlightFeature(&highlighted), sdk::SDK_OK);
            expected = picture();
            fresh();
            ASSERT_EQ(areas->HighlightFeature(&highlighted), sdk::SDK_OK);
        }
        beforeFrame = askedFirst;
        const AioPassCounts before = AioPassCountsNow();
        const QImage drawn = picture();
        beforeFrame = nullptr;
        ASSERT_EQ(lastTexts, sdk::SDK_OK) << c.name;
        // Every notice in view the pass may draw: one of them has no outline to draw.
        EXPECT_GE(aheadLaidOut, rendered()) << c.name << ": each drawn notice's label laid out ahead";
        EXPECT_EQ(AioPassCountsNow().labelsLaidOut - before.labelsLaidOut, aheadLaidOut) << c.name << ": the pass laid none out itself";
        EXPECT_EQ(drawn, expected) << c.name;
    }
    // With the texts off and nothing highlighted the pass draws no label: none is laid out ahead.
    fresh();
    groups({1, 1, 1, 1, 1, 1, 0});
    beforeFrame = askedFirst;
    picture();
    beforeFrame = nullptr;
    EXPECT_EQ(aheadLaidOut, 0u) << "texts off";
}

TEST_F(AioPassEnds, OutlinesOfAnUnchangedViewAreKeptAndAnotherViewOrCellRegionCutsThemAnew)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // A pass drawn afresh (the layer groups set anew), how many notices it cut, and its picture.
    const auto cutting = [&](double lon, const BeforeAreas& beforeAreas = {}) {
        groups({1, 1, 1, 1, 1, 1, 1});
        const uint64_t before = AioPassCountsNow().outlinesCut;
        const QImage drawn = Draw(lon, 54.05, 160000, QSize(800, 600), beforeAreas);
        EXPECT_EQ(lastAreas, sdk::SDK_OK);
        return std::pair(drawn, AioPassCountsNow().outlinesCut - before);
    };
    // As renderers of their own, which keep nothing, draw it.
    const auto afresh = [&](double lon, const BeforeAreas& beforeAreas = {}) {
        NavtorAIOManagerSP manager;
        NavtorAIOManager::GetInstance(manager);
        areas = NavtorAIOLayerRendererSP(new NavtorAIOLayerRenderer(manager));
        texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
        return cutting(lon, beforeAreas);
    };
    const auto [first, cutFirst] = cutting(10.19);
    ASSERT_GE(cutFirst, rendered());
    ASSERT_EQ(rendered(), 5u);
    const auto [again, cutAgain] = cutting(10.19);
    EXPECT_EQ(again, first);
    EXPECT_EQ(cutAgain, 0u) << "every outline kept";
    EXPECT_EQ(rendered(), 5u);

    // Dragged by about a third of a pixel: cut anew, as renderers of their own draw it.
    const auto [dragged, cutDragged] = cutting(10.19013);
    EXPECT_EQ(cutDragged, cutFirst);
    EXPECT_EQ(afresh(10.19013).first, dragged);

    // The last data set listed shown over the picture's left half only: cut anew to it.
    const auto narrowed = [](ce::DisplayList& shown, QPainter& dc) {
        const std::vector<ce::DrawnDataSet> drawn = shown.entries();
        ASSERT_FALSE(drawn.empty());
        const QRegion half = drawn.back().region & QRegion(0, 0, dc.device()->width() / 2, dc.device()->height());
        shown.setRegion(*drawn.back().database, drawn.back().id, &half);
    };
    cutting(10.19);
    const auto [half, cutHalf] = cutting(10.19, narrowed);
    EXPECT_EQ(cutHalf, cutFirst);
    EXPECT_NE(half, first);
    EXPECT_EQ(afresh(10.19, narrowed).first, half);
}

TEST_F(AioPassEnds, AnAreaPassThatCannotBePaintedLeavesThePictureAndIsAnswered)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    groups({0, 0, 0, 0, 1, 1, 1});
    const QImage alone = picture();  // no notice of the shown groups: the chart as the engine drew it
    groups({1, 1, 1, 1, 1, 1, 1});
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    const sdk::SDKRefPtr<UnpaintableAreas> failing(new UnpaintableAreas(manager));
    areas = NavtorAIOLayerRendererSP(failing.get());
    texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));

    const AioPassCounts before = AioPassCountsNow();
    EXPECT_EQ(picture(), alone) << "every notice was drawn on the texture, none reached the picture";
    EXPECT_EQ(lastAreas, sdk::SDK_E_INTERNAL);
    EXPECT_EQ(rendered(), 0u) << "nothing of the failed pass can be picked";
    EXPECT_EQ(lastTexts, sdk::SDK_OK) << "nothing to label";
    EXPECT_EQ(AioPassCountsNow().areasDrawn, before.areasDrawn);

    // The same view again: the failed pass was not kept, the notices are drawn afresh.
    failing->fail = false;
    const QImage drawn = picture();
    EXPECT_EQ(lastAreas, sdk::SDK_OK);
    EXPECT_NE(drawn, alone);
    EXPECT_EQ(rendered(), 5u);
    EXPECT_EQ(AioPassCountsNow().areasDrawn, before.areasDrawn + 1);
    EXPECT_EQ(AioPassCountsNow().areasReused, before.areasReused);
}

TEST_F(AioPassEnds, ATextPassThatCannotBePaintedLeavesThePictureAndIsAnswered)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    groups({1, 1, 1, 1, 1, 1, 0});
    const QImage unlabelled = picture();  // "Texts" off, nothing highlighted: the areas alone
    groups({1, 1, 1, 1, 1, 1, 1});
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    const sdk::SDKRefPtr<UnpaintableTexts> failing(new UnpaintableTexts(manager, areas));
    texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(failing.get());

    const AioPassCounts before = AioPassCountsNow();
    EXPECT_EQ(picture(), unlabelled) << "the labels were drawn on the texture, none reached the picture";
    EXPECT_EQ(lastAreas, sdk::SDK_OK);
    EXPECT_EQ(lastTexts, sdk::SDK_E_INTERNAL);
    EXPECT_EQ(AioPassCountsNow().textsDrawn, before.textsDrawn);

    failing->fail = false;
    EXPECT_NE(picture(), unlabelled);
    EXPECT_EQ(lastTexts, sdk::SDK_OK);
    EXPECT_EQ(AioPassCountsNow().textsDrawn, before.textsDrawn + 1) << "the failed pass was not kept";
    EXPECT_EQ(AioPassCountsNow().textsReused, before.textsReused);
}

}  // namespace
}  // namespace navtor::test
