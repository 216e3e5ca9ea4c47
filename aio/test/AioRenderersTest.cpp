// The overlay's renderers over the generated cells: which notices each pass draws, in which
// colour, under which layer groups, with the selection mark and labels; what a failed or empty
// pass leaves; the renderers' interfaces and the data-set table.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include <QPainter>

#include "aio/NavtorAIOTextLayerRenderer.h"
#include "aio/test/AioRenderingFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Viewport.h"
#include "tools/s57gen/AioCells.h"

namespace navtor::test {
namespace {

using korvan::s57gen::kAioNotices;


// The position helpers work from the notices' rectangles in kAioNotices, so a test names a notice
// by its index and compares pixels of pictures drawn over one view. The lookup by name works on
// what the area renderer last recorded, so it needs a pass that recorded the notice.
class AioRenderers : public AioRendering {
protected:
    // A point of notice n's west outline, below its label.
    QPoint edge(size_t n) const
    {
        const auto& a = kAioNotices[n];
        // A quarter of the way up the west side: for a notice from 54.00 to 54.08 the point lies
        // at 54.02. The label goes around the centre, at half the height, so it cannot cover the
        // point.
        return PixelOf(a.west, a.south + (a.north - a.south) * 0.25);
    }
    // The pixels of notice n's inner part (inside its outline's band, above its label) that
    // differ between two pictures.
    int changedInside(size_t n, const QImage& a, const QImage& b) const
    {
        const auto& r = kAioNotices[n];
        // The north-west corner comes first because pixel rows count downwards; with the corners
        // swapped the loops would run over nothing and report 0 changes. For a notice 100 by 100
        // pixels the box spans columns 30 to 70 and rows 15 to 35, ending above the label at row
        // 50.
        const QPoint from = PixelOf(r.west + (r.east - r.west) * 0.3, r.north - (r.north - r.south) * 0.15);
        const QPoint to = PixelOf(r.west + (r.east - r.west) * 0.7, r.north - (r.north - r.south) * 0.35);
        int changed = 0;
        for (int y = from.y(); y <= to.y(); ++y)
            for (int x = from.x(); x <= to.x(); ++x) changed += a.pixelColor(x, y) != b.pixelColor(x, y);
        return changed;
    }
    // The switches in order: T, P, EP, N.I., Areas, Area fill, Texts. The first four choose kinds
    // of notices, the last three what is painted of them.
    void groups(std::array<uint8_t, 7> f) { areas->SetLayerGroupVisibility(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]); }
    // The picture of the generated cells with all notices in view.
    QImage picture() { return Draw(10.19, 54.05, 160000); }
    // The same picture without any notice.
    QImage chartAlone()
    {
        // Only the four notice kinds are switched off, which is enough to leave nothing to draw.
        // Afterwards the seven switches are on, whatever a test had set before, and the last pass
        // is the empty one, so idOfNotice finds nothing until another picture is drawn.
        groups({0, 0, 0, 0, 1, 1, 1});
        QImage alone = picture();
        groups({1, 1, 1, 1, 1, 1, 1});
        return alone;
    }
    sdk::gdb::ObjectID idOfNotice(const char* name)
    {
        // Searches the map published by the last area pass, so a notice that pass did not record
        // gives the null id, just as an unknown name does.
        RenderedFeatures drawn;
        areas->GetRenderedFeatures(drawn);
        for (const auto& [id, f] : drawn) {
            sdk::gdb::IAttributeCollectionSP attributes;
            sdk::gdb::IAttributeSP attribute;
            sdk::SDKAny value;
            // The order matters: each call uses what the one before it filled in, and the text is
            // tested for presence before it is read. A notice for which one of the steps fails is
            // passed over without failing the test.
            if (f.feature->GetAttributes(attributes.put()) == sdk::SDK_OK && attributes->GetAttribute(116, attribute.put()) == sdk::SDK_OK &&
                attribute->GetValue(&value) == sdk::SDK_OK && value.text && sdk::SDKStringToNarrow(*value.text) == name)
                return id;
        }
        return sdk::gdb::kNullObjectID;
    }
};

// Whether a pixel around `at` (the outline is drawn anti-aliased across pixels) has nearly the
// colour.
::testing::AssertionResult Near(const QImage& picture, QPoint at, QColor expected)
{
    // One more than the largest possible channel difference, 255, so the first of the 25 pixels
    // looked at already sets the nearest colour, and the failure message has a seen colour to
    // name.
    int best = 256;
    QColor nearest;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor seen = picture.pixelColor(at + QPoint(dx, dy));
            // The distance is the largest of the three channel differences, not their sum.
            // Expected (200, 40, 40) and seen (190, 50, 44) give 10, which passes the limit of 16;
            // seen (180, 40, 40) gives 20 and fails.
            const int d = std::max({std::abs(seen.red() - expected.red()), std::abs(seen.green() - expected.green()),
                                    std::abs(seen.blue() - expected.blue())});
            if (d < best) best = d, nearest = seen;
        }
    if (best <= 16) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nearest " << nearest.name().toStdString() << ", expected " << expected.name().toStdString();
}

// Each notice is probed at one point of its outline. One that must be drawn is compared with its
// colour token there; one that must not be is compared with the same pixel of the chart without
// notices, since the chart's own colour at that point is not known beforehand.
TEST_F(AioRenderers, EachClassIsDrawnInItsColourOnlyOverTheCellsItNamesThatAreShown)
{
    ASSERT_EQ(created, sdk::SDK_OK) << "the AIO database is installed";
    const QImage alone = chartAlone();
    const QImage drawn = picture();
    EXPECT_EQ(lastAreas, sdk::SDK_OK);
    EXPECT_EQ(lastTexts, sdk::SDK_OK);
    struct Case {
        size_t notice;
        int32_t colour;  // -1: not drawn
    };
    const Case cases[] = {
        {0, ce::CHRED},   // temporary, over KV500001
        {1, ce::RESBL},   // "(EP)"
        {2, ce::CHGRN},   // "(ep)" is no EP notice
        {3, ce::CHGRD},   // no information: its line
        {4, -1},          // names only a cell the view does not show
        {5, ce::CHRED},   // names no cell: drawn within the picture
    };
    for (const Case& c : cases) {
        const QPoint at = edge(c.notice);
        if (c.colour < 0)
            EXPECT_EQ(drawn.pixelColor(at), alone.pixelColor(at)) << kAioNotices[c.notice].name;
        else
            EXPECT_TRUE(Near(drawn, at, TokenColour(c.colour))) << kAioNotices[c.notice].name;
    }
    RenderedFeatures recorded;
    areas->GetRenderedFeatures(recorded);
    // Of the six notices in the table above, index 4 is left out, which leaves 0, 1, 2, 3 and 5.
    EXPECT_EQ(recorded.size(), 5u) << "the notice of the hidden cell is not recorded";
}

TEST_F(AioRenderers, LayerGroupsChooseTheNoticesAndAreasOffLeaveOnlyTheHighlightedOne)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    const QImage alone = chartAlone();
    groups({0, 1, 1, 1, 1, 1, 1});  // "T" off
    QImage drawn = picture();
    EXPECT_EQ(drawn.pixelColor(edge(0)), alone.pixelColor(edge(0)));
    EXPECT_TRUE(Near(drawn, edge(1), TokenColour(ce::RESBL)));
    groups({1, 1, 0, 1, 1, 1, 1});  // "EP" off: the (EP) notice goes, the (ep) one stays
    drawn = picture();
    EXPECT_EQ(drawn.pixelColor(edge(1)), alone.pixelColor(edge(1)));
    EXPECT_TRUE(Near(drawn, edge(2), TokenColour(ce::CHGRN)));

    // The pass with each group on is needed for the lookup that follows: with EP off, as in the
    // pass before, the (EP) notice would have no id to highlight.
    groups({1, 1, 1, 1, 1, 1, 1});
    picture();
    const sdk::gdb::ObjectID ep = idOfNotice(kAioNotices[1].name);
    ASSERT_NE(ep, sdk::gdb::kNullObjectID);
    ASSERT_EQ(areas->HighlightFeature(&ep), sdk::SDK_OK);
    groups({1, 1, 1, 1, 0, 0, 1});  // "Areas" and "Area fill" off
    drawn = picture();
    EXPECT_EQ(drawn.pixelColor(edge(0)), alone.pixelColor(edge(0))) << "not drawn";
    EXPECT_TRUE(Near(drawn, edge(1), TokenColour(ce::RESBL))) << "the highlighted notice is";
    // With the area fill off, a change in the inner part cannot come from the fill, so the count
    // tells whether the mark is there. Notice 0, neither drawn nor highlighted, has to show no
    // change at all.
    EXPECT_GT(changedInside(1, drawn, alone), 20) << "with its selection mark";
    EXPECT_EQ(changedInside(0, drawn, alone), 0);
    RenderedFeatures recorded;
    areas->GetRenderedFeatures(recorded);
    EXPECT_EQ(recorded.size(), 5u) << "notices not drawn are recorded all the same";
    sdk::gdb::ObjectID highlighted;
    areas->GetHighlightedFeature(highlighted);
    EXPECT_EQ(highlighted, ep);
    areas->ClearHighlight();
    areas->GetHighlightedFeature(highlighted);
    EXPECT_EQ(highlighted, sdk::gdb::kNullObjectID);
}

TEST_F(AioRenderers, APassWithNothingToDrawLeavesThePictureAndNothingToPick)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // Fills the map first; without this pass an empty map after the failed call would prove
    // nothing.
    picture();
    QImage image(QSize(4, 4), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The scope ends the painter before the image's pixel is read.
        QPainter dc(&image);
        EXPECT_EQ(areas->Render(nullptr, &dc), sdk::SDK_E_INTERNAL) << "no canvas";
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    RenderedFeatures recorded;
    areas->GetRenderedFeatures(recorded);
    EXPECT_TRUE(recorded.empty()) << "the failed call emptied the map all the same";

    // Unlike the call without a canvas, a pass that finds no notice to draw is a success for both
    // renderers. The two cases leave the same empty map, so only the result tells them apart.
    groups({0, 0, 0, 0, 1, 1, 1});  // T, P, EP and N.I. off
    picture();
    EXPECT_EQ(lastAreas, sdk::SDK_OK);
    EXPECT_EQ(lastTexts, sdk::SDK_OK);
    areas->GetRenderedFeatures(recorded);
    EXPECT_TRUE(recorded.empty());
}

TEST_F(AioRenderers, TheViewIsToldBeforeADrawingWhetherANoticeLiesInItsPicture)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // The canvas of a picture around (lon, lat) before its drawing: a context, no painter.
    const auto noticesAround = [&](double lonDeg, double latDeg) {
        ce::Projection projection;
        projection.setScreenSize(QSize(800, 600));
        ce::ProjectionInit at;
        at.center = ce::geo::toGeoPoint(lonDeg, latDeg);
        at.scale = 160000;
        projection.put(at);
        const ce::Viewport viewport;
        // The canvas holds pointers to the projection and the viewport, so both must live until
        // NoticesInView has returned; as locals of the lambda they do.
        const GeoCanvas canvas{ce::DrawContext{nullptr, projection.screenRect(), nullptr, &projection, &viewport, nullptr}, nullptr};
        bool any = false;
        EXPECT_EQ(areas->NoticesInView(&canvas, &any), sdk::SDK_OK);
        return any;
    };
    // Gives the renderer a filled map, so that the checks below can tell a question that keeps the
    // map from one that empties it.
    picture();
    RenderedFeatures recorded;
    areas->GetRenderedFeatures(recorded);
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(noticesAround(10.19, 54.05));
    areas->GetRenderedFeatures(recorded);
    EXPECT_FALSE(recorded.empty()) << "a picture with notices keeps what was drawn until its pass";
    // Asking is not free of effects: the answer "none" also empties the map of drawn notices. A
    // caller that only wants to look, and still needs picking to work on the old picture, would
    // lose it here.
    EXPECT_FALSE(noticesAround(-40.0, 10.0)) << "open ocean";
    areas->GetRenderedFeatures(recorded);
    EXPECT_TRUE(recorded.empty()) << "nothing to pick where nothing will be drawn";
    groups({0, 0, 0, 0, 1, 1, 1});
    EXPECT_FALSE(noticesAround(10.19, 54.05)) << "every notice group off";
    // One notice kind is enough for a yes, even with Areas, Area fill and Texts off.
    groups({1, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(noticesAround(10.19, 54.05)) << "the temporary notices";
    // Starts as false so that the true found afterwards must have been written by the failing
    // call. A view that looks only at the flag therefore still runs its pass.
    bool any = false;
    EXPECT_EQ(areas->NoticesInView(nullptr, &any), sdk::SDK_E_POINTER);
    EXPECT_TRUE(any) << "no answer: the pass decides";
}

TEST_F(AioRenderers, APickFindsTheNoticesWhoseDrawnOutlineHoldsThePointAndNothingBeside)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    picture();
    std::vector<sdk::gdb::IFeatureSP> listed;
    ASSERT_EQ(areas->ListRenderedFeatures(listed), sdk::SDK_OK);
    ASSERT_EQ(listed.size(), 5u) << "what the pass drew";
    std::vector<sdk::gdb::ObjectID> ids;
    // emplace_back returns the new element, which GetObjectID then fills in place; the ids keep
    // the order of the list, which is what the sorting check is about.
    for (const auto& f : listed) f->GetObjectID(&ids.emplace_back());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end(), OIDLessCompare{})) << "in ascending id order";
    const auto nameOf = [](const sdk::gdb::IFeatureSP& f) {
        sdk::gdb::IAttributeCollectionSP attributes;
        sdk::gdb::IAttributeSP name;
        sdk::SDKAny value;
        f->GetAttributes(attributes.put());
        attributes->GetAttribute(kAttributeObjectName, name.put());
        name->GetValue(&value);
        return sdk::SDKStringToNarrow(value.text.value_or(u""));
    };
    const auto& n = kAioNotices[0];
    const QPoint inside = PixelOf((n.west + n.east) / 2, (n.south + n.north) / 2);
    std::vector<sdk::gdb::IFeatureSP> picked;
    ASSERT_EQ(areas->PickFeatures(&inside, picked), sdk::SDK_OK);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(nameOf(picked[0]), n.name);
    // 0.005 degrees of latitude is about 556 m, or 3.5 mm at 1:160000, off the south-west corner.
    // The list still holds the notice picked before, so finding it empty also shows that a pick
    // replaces the list's contents.
    const QPoint beside = PixelOf(n.west - 0.005, n.south - 0.005);
    ASSERT_EQ(areas->PickFeatures(&beside, picked), sdk::SDK_OK);
    EXPECT_TRUE(picked.empty()) << "no tolerance beyond the outline";
    const QPoint hidden = PixelOf((kAioNotices[4].west + kAioNotices[4].east) / 2, (kAioNotices[4].south + kAioNotices[4].north) / 2);
    ASSERT_EQ(areas->PickFeatures(&hidden, picked), sdk::SDK_OK);
    EXPECT_TRUE(picked.empty()) << "a notice that was not drawn is not picked";
    EXPECT_EQ(areas->CenterViewOnFeature(&ids[0], nullptr), sdk::SDK_E_INTERNAL) << "no chart view";
}

// An area renderer whose drawing of the second notice fails, and which looks at the published
// map, as a click on the main thread would, while each notice is drawn.
class FailingOnTheSecond final : public NavtorAIOLayerRenderer {
public:
    using NavtorAIOLayerRenderer::NavtorAIOLayerRenderer;
    // Copies the published map before it does anything else, so the look also happens on the call
    // that fails. By the second call the first notice has gone through the base class, and a map
    // published as it fills would show a size of 1.
    sdk::SDKResult RenderFeature(const sdk::gdb::IFeatureSP& feature, const GeoCanvas* canvas, const ClipRect& clip,
                                 const sdk::gfx::RenderTargetSP& target, const sdk::gfx::RenderTargetFactorySP& targetFactory,
                                 const sdk::geometry::GeometryPathFactorySP& pathFactory, RenderedFeatures& drawn,
                                 const sdk::gdb::ObjectID& highlighted) override
    {
        RenderedFeatures seen;
        GetRenderedFeatures(seen);
        largestSeen = std::max(largestSeen, seen.size());
        // Calls are counted only while fail is set, and the count is not reset between passes: one
        // instance fails once, on the second call of its life.
        if (fail && ++calls == 2) return sdk::SDK_E_INTERNAL;
        return NavtorAIOLayerRenderer::RenderFeature(feature, canvas, clip, target, targetFactory, pathFactory, drawn, highlighted);
    }
    bool fail = true;
    int calls = 0;
    size_t largestSeen = 0;
};

TEST_F(AioRenderers, APassFailingPartWayLeavesThePictureAsTheEngineDrewItAndNoHalfFilledMap)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    const QImage alone = chartAlone();
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    // Held by its own type as well as through areas, so the test can still switch the failure off
    // and read the sizes seen. The text renderer is made anew too, because it is tied to the area
    // renderer it was given.
    const sdk::SDKRefPtr<FailingOnTheSecond> failing(new FailingOnTheSecond(manager));
    areas = NavtorAIOLayerRendererSP(failing.get());
    texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
    const QImage drawn = picture();
    EXPECT_EQ(lastAreas, sdk::SDK_E_INTERNAL);
    EXPECT_EQ(lastTexts, sdk::SDK_OK) << "nothing to label";
    EXPECT_EQ(drawn, alone) << "the first notice drawn on the texture never reached the picture";
    RenderedFeatures recorded;
    areas->GetRenderedFeatures(recorded);
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(failing->largestSeen, 0u) << "the map is published only at the end of a pass";

    failing->fail = false;
    // Reset so that the second pass is measured by itself. It draws to the end this time, giving a
    // map that filled early more notices at which to be seen.
    failing->largestSeen = 0;
    picture();
    EXPECT_EQ(failing->largestSeen, 0u);
    areas->GetRenderedFeatures(recorded);
    EXPECT_EQ(recorded.size(), 5u) << "the next pass draws again";
}

// An area renderer that cannot make the picture's rectangle on the first asking of a pass, as
// the pass asks before it works the notices' outlines out at once: that pass then works each
// outline out as it draws the notice, in turn on the drawing thread.
class OutlinesInTurn final : public NavtorAIOLayerRenderer {
public:
    using NavtorAIOLayerRenderer::NavtorAIOLayerRenderer;
    sdk::SDKResult GetClipRectanglePath(const ClipRect& clip, const sdk::geometry::GeometryPathFactorySP& factory,
                                        sdk::geometry::GeometryPathSP& out) override
    {
        // The count belongs to the renderer, not to the pass, so only the first pass of an
        // instance takes the way in turn; a test needs a new instance for each such pass.
        if (asked++ == 0) return sdk::SDK_E_INTERNAL;
        return NavtorAIOLayerRenderer::GetClipRectanglePath(clip, factory, out);
    }
    std::atomic<int> asked = 0;
};

// An area renderer whose outline of one notice cannot be made, on whichever thread works it out.
class OneOutlineFails final : public NavtorAIOLayerRenderer {
public:
    using NavtorAIOLayerRenderer::NavtorAIOLayerRenderer;
    sdk::SDKResult GetFeatureGeometryPath(const sdk::gdb::IFeatureSP& feature, const sdk::geometry::GeometryPathFactorySP& factory,
                                          const ce::DrawContext& context, sdk::geometry::GeometryPathSP& out) override
    {
        // The increment is atomic, so exactly one call sees 3, the fourth asked for, even with
        // several threads asking. Which notice that is depends on their timing, so a test can only
        // check how the whole pass ends. A pass asking for fewer than four outlines would not
        // fail.
        if (asked++ == 3) return sdk::SDK_E_INTERNAL;
        return NavtorAIOLayerRenderer::GetFeatureGeometryPath(feature, factory, context, out);
    }
    std::atomic<int> asked = 0;
};

TEST_F(AioRenderers, OutlinesWorkedOutAtOnceDrawWhatOutlinesWorkedOutInTurnDraw)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    const QImage alone = chartAlone();
    // Needs a pass of its own: the one in chartAlone recorded nothing, so the notice could not be
    // looked up straight after it.
    const sdk::gdb::ObjectID ep = [&] {
        picture();
        return idOfNotice(kAioNotices[1].name);
    }();
    ASSERT_NE(ep, sdk::gdb::kNullObjectID);
    NavtorAIOManagerSP manager;
    NavtorAIOManager::GetInstance(manager);
    // Each pass by a renderer of its own, the EP notice highlighted: the outlines, the map of
    // what was drawn, the selection mark over it and the labels.
    const auto drawnBy = [&](NavtorAIOLayerRenderer* renderer) {
        // The reference taken here keeps a renderer passed as a bare new pointer alive. The result
        // of the pass stays in lastAreas only until the next drawing, so it has to be checked
        // between two calls of this lambda.
        areas = NavtorAIOLayerRendererSP(renderer);
        texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
        areas->HighlightFeature(&ep);
        const QImage drawn = picture();
        RenderedFeatures recorded;
        areas->GetRenderedFeatures(recorded);
        std::vector<sdk::gdb::ObjectID> ids;
        for (const auto& [id, feature] : recorded) ids.push_back(id);
        return std::pair{drawn, ids};
    };
    const auto [atOnce, drawnAtOnce] = drawnBy(new NavtorAIOLayerRenderer(manager));
    ASSERT_EQ(lastAreas, sdk::SDK_OK);
    const sdk::SDKRefPtr<OutlinesInTurn> inTurn(new OutlinesInTurn(manager));
    const auto [oneByOne, drawnOneByOne] = drawnBy(inTurn.get());
    ASSERT_EQ(lastAreas, sdk::SDK_OK);
    // Without this check the comparison could pass although the second renderer never met the
    // failure: a count above 1 shows that the rectangle was refused once and the pass still went
    // on asking.
    EXPECT_GT(inTurn->asked, 1) << "the pass asked for the rectangle before it drew, and again for each notice";
    EXPECT_EQ(drawnAtOnce.size(), 5u);
    EXPECT_EQ(drawnAtOnce, drawnOneByOne);
    EXPECT_EQ(atOnce, oneByOne) << "the same pixels";
    // Guards against two equal pictures that merely both lack the notices.
    EXPECT_NE(atOnce, alone);

    // An outline that cannot be made fails the pass wherever it was worked out.
    const sdk::SDKRefPtr<OneOutlineFails> failing(new OneOutlineFails(manager));
    const auto [failed, drawnByFailed] = drawnBy(failing.get());
    EXPECT_EQ(lastAreas, sdk::SDK_E_INTERNAL);
    EXPECT_TRUE(drawnByFailed.empty());
    EXPECT_EQ(failed, alone) << "nothing of the failed pass reached the picture";
}

// Without an AVCS cell in the view the notices that name cells have nothing to be cut to: the
// pass draws only the one naming none and ends as a pass that drew, not as a failure; over the
// NOAA notices, which all name a cell the view does not show, it draws nothing.
TEST_F(AioRenderers, AViewWithoutAvcsCellsDrawsOnlyTheNoticesNamingNoneAndFailsNot)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    const auto noCells = [](ce::DisplayList& shown, QPainter&) { shown.clear(); };
    // The second pass meets the same view with the same emptied list, so the result must also hold
    // where there is an earlier pass to go by.
    for (int pass = 0; pass < 2; ++pass) {
        Draw(10.19, 54.05, 160000, QSize(800, 600), noCells);
        EXPECT_EQ(lastAreas, sdk::SDK_OK) << "pass " << pass;
        EXPECT_EQ(lastTexts, sdk::SDK_OK) << "pass " << pass;
        std::vector<std::string> names;
        for (const size_t n : {0, 1, 2, 3, 4, 5})
            if (idOfNotice(kAioNotices[n].name) != sdk::gdb::kNullObjectID) names.push_back(kAioNotices[n].name);
        EXPECT_EQ(names, std::vector<std::string>{kAioNotices[5].name}) << "pass " << pass;
    }
    // Here the display list is left as the engine filled it; the map stays empty because of the
    // cell the notice names.
    Draw((kAioNotices[6].west + kAioNotices[6].east) / 2, (kAioNotices[6].south + kAioNotices[6].north) / 2, 60000);
    EXPECT_EQ(lastAreas, sdk::SDK_OK);
    EXPECT_EQ(lastTexts, sdk::SDK_OK);
    RenderedFeatures drawn;
    areas->GetRenderedFeatures(drawn);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(AioRenderers, ThePaletteFollowsTheChartsColourScheme)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // The scheme is set before the drawing, and the token's colour is looked up again after it, so
    // each picture is held against a colour asked for under its own scheme.
    for (const int32_t scheme : {ce::kDayBright, ce::kDusk, ce::kNight}) {
        chart.scheme = scheme;
        const QImage drawn = picture();
        EXPECT_TRUE(Near(drawn, edge(1), TokenColour(ce::RESBL))) << "scheme " << scheme;
    }
}

TEST_F(AioRenderers, TheTextsSwitchLeavesOnlyTheHighlightedNoticesLabel)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // Around the centre of a notice's outline, where its label goes.
    const auto labelPixels = [&](size_t n, const QImage& a, const QImage& b) {
        const auto& r = kAioNotices[n];
        const QPoint c = PixelOf((r.west + r.east) / 2, (r.south + r.north) / 2);
        int changed = 0;
        // The window is 61 by 9 pixels, 549 in all, and more than 20 of them must change for a
        // label to count as drawn or gone.
        for (int y = c.y() - 4; y <= c.y() + 4; ++y)
            for (int x = c.x() - 30; x <= c.x() + 30; ++x) changed += a.pixelColor(x, y) != b.pixelColor(x, y);
        return changed;
    };
    groups({1, 1, 1, 1, 1, 1, 0});
    const QImage unlabelled = picture();
    groups({1, 1, 1, 1, 1, 1, 1});
    const QImage labelled = picture();
    EXPECT_GT(labelPixels(0, labelled, unlabelled), 20) << "Texts on: every notice has its name";
    EXPECT_GT(labelPixels(1, labelled, unlabelled), 20);

    const sdk::gdb::ObjectID ep = idOfNotice(kAioNotices[1].name);
    ASSERT_EQ(areas->HighlightFeature(&ep), sdk::SDK_OK);
    // The two pictures compared below are both drawn with the highlight on, so the selection mark
    // cancels out and only the Texts switch can make a difference.
    const QImage allNames = picture();
    groups({1, 1, 1, 1, 1, 1, 0});
    const QImage highlightedName = picture();
    EXPECT_GT(labelPixels(0, allNames, highlightedName), 20) << "Texts off: the other notices lose their names";
    EXPECT_EQ(labelPixels(1, allNames, highlightedName), 0) << "the highlighted notice keeps its name";
}

TEST_F(AioRenderers, TheDataSetTableListsTheInstalledAioCells)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    // The entry put in beforehand must be gone afterwards: with it kept, the size would be 3
    // instead of 2.
    korvan::chartview::AioDataSetTable table{{"OLD", {1, 1}}};
    ASSERT_EQ(areas->ReadDataSets(&table), sdk::SDK_OK);
    EXPECT_EQ(table.size(), 2u) << "only the AIO data sets stay";
    EXPECT_TRUE(table.count(korvan::s57gen::kAioCellGenerated));
    EXPECT_TRUE(table.count(korvan::s57gen::kAioCellNoaa));
}

TEST_F(AioRenderers, BothRenderersAnswerTheirTwoInterfacesByTheWholeName)
{
    ASSERT_TRUE(areas && texts);
    for (sdk::ISDKComponent* renderer : {static_cast<sdk::ISDKComponent*>(areas.get()), static_cast<sdk::ISDKComponent*>(texts.get())}) {
        for (const char* name : {"IAIOLayerRenderer", "ISDKComponent"}) {
            void* out = nullptr;
            ASSERT_EQ(renderer->QueryInterface(sdk::MakeInterfaceId(name), &out), sdk::SDK_OK) << name;
            // The void pointer is first turned back into an AioLayerRenderer, whichever of the two
            // names was asked for, and only then into its base. Release gives back the reference
            // the successful query handed out.
            static_cast<sdk::ISDKComponent*>(static_cast<korvan::chartview::AioLayerRenderer*>(out))->Release();
        }
        void* out = nullptr;
        EXPECT_EQ(renderer->QueryInterface(sdk::MakeInterfaceId("IAIOLayerRendererX"), &out), sdk::SDK_E_NOT_IMPLEMENTED);
        sdk::InterfaceId trailing = sdk::MakeInterfaceId("ISDKComponent");
        // The name takes bytes 0 to 12, so byte 20 lies well past its end. A comparison stopping
        // at the end of the text would still accept this id; the whole id has to match.
        trailing.bytes[20] = 'x';
        EXPECT_EQ(renderer->QueryInterface(trailing, &out), sdk::SDK_E_NOT_IMPLEMENTED);
        EXPECT_EQ(out, nullptr);
    }
    // The same name was answered above when the out pointer was null; one that already holds
    // something is refused, so a caller must clear it before asking.
    void* filled = areas.get();
    EXPECT_EQ(areas->QueryInterface(sdk::MakeInterfaceId("ISDKComponent"), &filled), sdk::SDK_E_INTERNAL);
    EXPECT_EQ(areas->GetTextsVisible(), 1);
    const uint8_t off = 0;
    // Only the last switch is given; null is accepted for the other six.
    areas->SetLayerGroupVisibility(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &off);
    EXPECT_EQ(areas->GetTextsVisible(), 0) << "at once, without a drawing";
}

}  // namespace
}  // namespace navtor::test
