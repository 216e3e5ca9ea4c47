// The notices' labels drawn from the coverages the toolkit keeps of them, at the nearest of its
// places within a pixel, keep within the picture's bound of the labels filled where they stand
// (no coverage kept): by day and at night, at several scales and after a drag by a fraction of
// a pixel; with too few places they do not.

#include <gtest/gtest.h>

#include <array>

#include "aio/NavtorAIOTextLayerRenderer.h"
#include "aio/test/AioRenderingFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/charttoolkit/portrayal/LabelOutlines.h"
#include "outside/charttoolkit/portrayal/test/LabelPixelsDiffering.h"

namespace navtor::test {
namespace {

class AioLabelPlaces : public AioRendering {
protected:
    void TearDown() override
    {
        sdk::vis::sdl::SetLabelPlaceSteps(sdk::vis::sdl::kLabelPlaceSteps);
        AioRendering::TearDown();
    }
    // A pass drawn afresh (renderers of their own, which keep no drawing of a pass before), the
    // labels at `steps` places a pixel (0: filled where they stand), or none.
    QImage drawn(double lon, double lat, int32_t scale, int steps, bool labelled = true)
    {
        NavtorAIOManagerSP manager;
        NavtorAIOManager::GetInstance(manager);
        areas = NavtorAIOLayerRendererSP(new NavtorAIOLayerRenderer(manager));
        texts = sdk::SDKRefPtr<korvan::chartview::AioLayerRenderer>(new NavtorAIOTextLayerRenderer(manager, areas));
        std::array<uint8_t, 7> f{1, 1, 1, 1, 1, 1, uint8_t(labelled)};
        areas->SetLayerGroupVisibility(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6]);
        sdk::vis::sdl::SetLabelPlaceSteps(steps);
        const QImage picture = Draw(lon, lat, scale);
        EXPECT_EQ(lastTexts, sdk::SDK_OK);
        return picture;
    }
};

TEST_F(AioLabelPlaces, KeptLabelsKeepWithinTheBoundOfLabelsFilledInPlaceUnlessThePlacesAreTooFew)
{
    ASSERT_EQ(created, sdk::SDK_OK);
    struct View {
        const char* name;
        double lon, lat;
        int32_t scale;
    };
    // The last view a drag of about a third of a pixel from the first.
    const View views[] = {{"1:160000", 10.19, 54.05, 160000}, {"1:100000", 10.19, 54.05, 100000}, {"1:160000 dragged", 10.19013, 54.05007, 160000}};
    struct Case {
        int steps;
        bool within;
    };
    const Case cases[] = {{sdk::vis::sdl::kLabelPlaceSteps, true}, {8, false}};
    for (const int32_t scheme : {ce::kDayBright, ce::kNight}) {
        chart.scheme = scheme;
        for (const View& v : views) {
            const QImage without = drawn(v.lon, v.lat, v.scale, 0, false);
            const QImage exact = drawn(v.lon, v.lat, v.scale, 0);
            for (const Case& c : cases) {
                // Drawn twice: the second pass from the coverages the first made.
                drawn(v.lon, v.lat, v.scale, c.steps);
                const sdk::vis::sdl::test::LabelPixelsDiffering differing =
                    sdk::vis::sdl::test::LabelPixelsDifferingOf(exact, drawn(v.lon, v.lat, v.scale, c.steps), without);
                ASSERT_GT(differing.labelled, 1000) << v.name << ": the labels are in view";
                EXPECT_EQ(differing.share() <= sdk::vis::sdl::test::kMostLabelPixelsDiffering, c.within)
                    << "scheme " << scheme << ", " << v.name << ", " << c.steps << " places: " << differing.differing << " of "
                    << differing.labelled << " pixels differ";
            }
        }
    }
}

}  // namespace
}  // namespace navtor::test
