/*
 * Checks the arithmetic behind the default control settings, then runs a whole reset against a
 * started chart view. A fake main window records what the reset asks of it and passes the display
 * category on to the view. The viewing group tree and the map configuration are process-wide, so
 * the test first moves them away from the defaults to make the reset's work visible. The reset
 * needs a view attached to the window, and a setting whose handler throws stops it part-way.
 */
#include <gtest/gtest.h>

#include "chartmanager/DefaultControlSettings.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/test/FakeSettingsWindow.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "tests/TestSupport.h"
#include "viewinggroups/DisplaySettings.h"

using namespace korvan::chartmanager;
using korvan::viewinggroups::ActiveViewingGroupTree;
using korvan::viewinggroups::TMapViewingGroup;

namespace {

// The sizes and ratios are fixed so that results can be worked out by hand: 25 m is 25 / 1852 NM,
// about 27 pixels at 2000 pixels per NM, or 7.3 mm at 3.7 pixels per mm, enough to turn the ship
// outline on.
class FakeDefaultsWindow final : public test::FakeWindowOf<DefaultSettingsWindow> {
public:
    korvan::chartview::MapView* MainView() override { return view; }
    bool MapManagerExists() const override { return true; }
    void HideDefaultsWindow() override { ++hides; }
    void SetDisplayCategory(int32_t c) override
    {
        category = c;
        view->SetDisplayCategory(c);
    }
    void RunDefaultStep(DefaultStep step) override { defaultSteps.push_back(step); }
    QSize ChartBoxSize() const override { return {1280, 1024}; }
    QSize ScreenSize() const override { return {1280, 1024}; }
    int32_t CurrentScale() const override { return static_cast<int32_t>(view->scale()); }
    double BoatWidthMetres() const override { return 25; }
    double PixelsPerNm() const override { return 2000; }
    double PixelsPerMm() const override { return 3.7; }

    // Not owned, and null until a test sets it. SetDisplayCategory and CurrentScale dereference
    // it, so a reset has to give up before it reaches them while this is null.
    korvan::chartview::MapView* view = nullptr;
    int hides = 0;
    int32_t category = -1;
    std::vector<DefaultStep> defaultSteps;
};

}  // namespace

TEST(DefaultControlSettings, ScaleOutlineAndPositionSource)
{
    // 50000 * 6 / 8.1 is about 37037, and the expected scale is the next full thousand above. The
    // second case works out at 6 and still gives 1000.
    EXPECT_EQ(DefaultScale(50000, 8.1), 38000);
    EXPECT_EQ(DefaultScale(1000, 1000), 1000);
    EXPECT_THROW(DefaultScale(50000, 0), std::domain_error);
    // The points span the chart box along the screen's shorter side, on the middle of the other
    // axis: 1001 / 2 = 500 here, 801 / 2 = 400 below. Turning the screen swaps the axes although
    // the box keeps its shape.
    EXPECT_EQ(DefaultScaleProbePoints({1001, 801}, {1280, 1024}), std::make_pair(QPoint(500, 0), QPoint(500, 801)));
    EXPECT_EQ(DefaultScaleProbePoints({1001, 801}, {1024, 1280}), std::make_pair(QPoint(0, 400), QPoint(1001, 400)));

    // 25 m is about 13.5 pixels or 3.6 mm at 1000 pixels per NM and twice that at 2000, so the
    // limit lies between the two.
    EXPECT_FALSE(ShipOutlineOn(25, 1000, 3.7));
    EXPECT_TRUE(ShipOutlineOn(25, 2000, 3.7));

    struct Case {
        PositionInputs in;
        int32_t expected;
    };
    for (const auto& c : std::vector<Case>{
             {{2, true, {0, -1}, {1, 1}}, 0},  // Position 2 primary but not received
             {{2, true, {0, 0}, {1, 1}}, 1},
             {{2, false, {0, 0}, {0, 1}}, 2},  // Position 1 invalid, Position 2 not primary
             {{1, false, {-1, -1}, {0, 0}}, 1},
         })
        EXPECT_EQ(DefaultPositionSource(c.in), c.expected);
}

TEST(DefaultControlSettings, ResetOnAStartedChartView)
{
    auto db = korvan::chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    korvan::chartview::test::ViewHarness h;
    h.start(db, korvan::chartview::test::firstCellCentre(*db), 50000);

    korvan::viewinggroups::ActiveDisplaySetting = 2;
    ActiveViewingGroupTree() = TMapViewingGroup();
    ActiveViewingGroupTree().BuildDefaultTree();
    // Hidden here and expected visible after the reset; the two configuration values set below are
    // likewise the opposite of what is expected later.
    ActiveViewingGroupTree().Hide(1100, true, false);
    ActiveMapConfig() = TMapConfig();
    ActiveMapConfig().SetToggle(kKeyScaleMin, true);
    ActiveMapConfig().SetInt(kKeyUpdRevIndex, 4);

    FakeDefaultsWindow w;
    EXPECT_FALSE(ResetToDefaultControlSettings(w));  // no chart view yet
    w.view = &h.view;
    w.values["MenuSetup/warning_repeat_60s"] = false;
    // The fake starts its boolean settings as false, so a true that survives shows that the reset
    // left this one alone.
    w.values["MenuSetup/hints"] = true;
    ASSERT_TRUE(ResetToDefaultControlSettings(w));

    const auto& tree = ActiveViewingGroupTree();
    EXPECT_TRUE(tree.IsHidden(30000, true));
    EXPECT_TRUE(tree.IsVisible(20000, false));
    EXPECT_TRUE(tree.IsVisible(1100, false));
    EXPECT_TRUE(tree.IsHidden(1200, true));
    EXPECT_EQ(w.category, 1);
    const TMapConfig& c = ActiveMapConfig();
    EXPECT_FALSE(c.GetToggle(kKeyScaleMin));
    EXPECT_TRUE(c.GetToggle(kKeyUnknownShown));
    EXPECT_TRUE(c.GetToggle(kKeyDangersShallow));
    EXPECT_FALSE(c.GetToggle(kKeyFourShades));
    EXPECT_EQ(c.GetInt(kKeyUpdRevIndex), 0);

    // The scale shows 3 NM either way of the centre along the screen's shorter side.
    EXPECT_EQ(std::fmod(h.view.scale(), 1000.0), 0.0);
    ASSERT_TRUE(h.waitForScene());
    ce::GeoPoint top{}, bottom{};
    // Same points as DefaultScaleProbePoints gives for a 1280 x 1024 box: x is 1280 / 2 = 640 and
    // y runs over the full height.
    h.view.ScreenToGeo(QPoint(640, 0), top);
    h.view.ScreenToGeo(QPoint(640, 1024), bottom);
    float nm = 0;
    ce::geo::InvPosComputation_f(top, bottom, &nm, nullptr);
    EXPECT_GE(nm, 5.95) << h.view.scale();
    // Rounding the scale up to a full thousand widens the 6 NM by at most 1000 / scale; at 38000
    // that allows about 6.16 NM, plus 0.05 for measuring.
    EXPECT_LE(nm, 6.0 * (1 + 1000.0 / h.view.scale()) + 0.05) << h.view.scale();

    EXPECT_EQ(w.values["MenuSetup/warning_repeat_60s"], UserValue(true));
    EXPECT_EQ(w.values["MenuSetup/shipoutline"], UserValue(true));
    EXPECT_EQ(w.values["MenuSetup/agnd_highlight"], UserValue(int32_t{-1}));
    EXPECT_EQ(w.values["ShipData/ais_active"], UserValue(int32_t{4}));
    EXPECT_EQ(w.values["MenuSetup/hints"], UserValue(true));  // not a default: kept
    EXPECT_EQ(w.countdown, 1);
    EXPECT_EQ(w.monitorCommands, 1);
    // The count covers both calls on this window, the refused one included.
    EXPECT_EQ(w.hides, 2);
    EXPECT_EQ(w.defaultSteps.front(), DefaultStep::LeaveScreenTestMode);
    EXPECT_EQ(w.defaultSteps.back(), DefaultStep::SwitchTargetDisplaysOn);

    // A failing handler ends the reset there; the view's update still ends.
    FakeDefaultsWindow failing;
    failing.view = &h.view;
    failing.failAt = "MenuSetup/safe_fwd";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ResetToDefaultControlSettings(failing));
    // The fake throws a text without the setting's name, so the name in the output has to come
    // from the reset's own report.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("MenuSetup/safe_fwd"), std::string::npos);
    EXPECT_EQ(failing.countdown, 0);
    // A fresh fake holds no true value, so this one was applied before the throw. The countdown of
    // 0 above shows that the reset did not get as far as the successful run, which left 1.
    EXPECT_EQ(failing.values["DtaExtras/track_btn_down"], UserValue(true));
    EXPECT_EQ(failing.values["MenuSetup/ais_hideB"], UserValue(false));
    EXPECT_TRUE(h.waitForScene());
}
