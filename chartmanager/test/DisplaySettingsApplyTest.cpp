/*
 * Checks how the active viewing group tree, the map configuration and the window's inputs become
 * view parameters, a category button and window notices. The first two tests call the pure
 * calculations on the tree; the third applies the settings to two started chart views and reads
 * the result back from the views and the fake window. Trees and configurations are process-wide,
 * so the fixture rebuilds them before each test. The state object is handed from one apply call to
 * the next.
 */
#include <gtest/gtest.h>

#include "chartmanager/DisplaySettingsApply.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/test/FreshDisplaySettings.h"
#include "chartview/DisplayParameters.h"
#include "chartview/test/ViewFixture.h"
#include "tests/TestSupport.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::chartmanager {
namespace {

using korvan::viewinggroups::ActiveDisplaySetting;
using korvan::viewinggroups::TMapViewingGroup;
using korvan::viewinggroups::ViewingGroupTrees;

// Stands in for the main window with two optional views. The button it is given is kept and handed
// back on the next query, as a real control would do. The unnamed namespace gives the class
// internal linkage, so a class of the same name in another test source does not clash.
class Window : public MainWindowForDisplaySettings {
public:
    chartview::MapView* MainChartView() override { return main; }
    chartview::MapView* OverviewChartView() override { return overview; }
    DisplayInputs CurrentDisplayInputs() const override { return inputs; }
    void ForceSafeHazardDisplay() override {}
    void ResetChartWaitCounter() override { ++waitResets; }
    CategoryButtonState CategoryButton() const override { return button; }
    void SetCategoryButton(const CategoryButtonState& b) override { button = b; }
    std::string CategoryHintText() const override { return kCategoryHintDefault; }
    void UpdateChartSettingsControls() override { ++controlUpdates; }
    void SetPaperChartAlert(bool raised) override { alert = raised; }
    chartview::MapView* main = nullptr;
    chartview::MapView* overview = nullptr;
    DisplayInputs inputs;
    CategoryButtonState button;
    int waitResets = 0, controlUpdates = 0;
    bool alert = false;
};

class DisplaySettingsApply : public ::testing::Test {
protected:
    // Setting 1 becomes active with fresh trees and configurations; without this, groups hidden by
    // one test would still be hidden in the next.
    void SetUp() override { korvan::test::ResetDisplaySettings(1); }
    // Looked up on each call, so it follows a change of ActiveDisplaySetting.
    TMapViewingGroup& tree() { return ViewingGroupTrees[size_t(ActiveDisplaySetting)]; }
};

// Gives -99 for a property that is not in the list, so a missing property cannot pass for a 0 or 1
// that a test expects.
int32_t propertyOf(const chartview::TMapDisplayParameters& p, int32_t property)
{
    // Reads back through the property list the view is given.
    for (const auto& [id, v] : chartview::displayParameterProperties(p, {}))
        if (id == property) {
            int32_t out = -99;
            v.ToInt32(out);
            return out;
        }
    return -99;
}

TEST_F(DisplaySettingsApply, LabelGroupsSetTheirProperties)
{
    // The members carry the property numbers they are compared with. Property 22 runs the other
    // way from the others in these rows: 0 in the row that shows 1100, 1 in the two that do not.
    struct {
        std::vector<int32_t> shown;
        int32_t p8, p9, p22;
    } cases[] = {{{1212, 1100}, 1, 1, 0}, {{1213}, 0, 1, 1}, {{}, 0, 0, 1}};
    for (const auto& c : cases) {
        // The tree is kept between rows. Without hiding 1000 first, group 1212 from the first row
        // would still be shown in the second, where property 8 must be 0.
        tree().Hide(1000, true, false);
        for (int32_t g : c.shown) tree().SetVisible(g, false, false);
        DisplayInputs in;
        const auto p = MainDisplayParameters(in, ActiveMapConfig(), tree());
        EXPECT_EQ(propertyOf(p, 8), c.p8);
        EXPECT_EQ(propertyOf(p, 9), c.p9);
        EXPECT_EQ(propertyOf(p, 22), c.p22);
    }
    DisplayInputs in;
    in.standbyContour = true;
    in.scaleStep = 12;
    const auto p = MainDisplayParameters(in, ActiveMapConfig(), tree());
    EXPECT_EQ(p.real4(1), in.standbyContourM);
    EXPECT_EQ(propertyOf(p, 88), 1);
}

TEST_F(DisplaySettingsApply, CategoryButtonFollowsTheTree)
{
    // With 30000 hidden the tree matches the standard category.
    tree().Hide(30000, true, false);
    auto b = CategoryButtonFor(tree(), 1, "h");
    EXPECT_EQ(b.image, kCategoryImageStandard);
    EXPECT_TRUE(b.down);
    EXPECT_EQ(b.hint, "Standard display. h");
    EXPECT_FALSE(CategoryButtonFor(tree(), 2, "h").down) << "User 1 with the same tree";
    // The first child is taken from the tree itself, so the test does not depend on a particular
    // group number under 30000.
    const int32_t child = tree().Find(30000)->children.front().number;
    // One visible group under 30000 is enough to turn the picture from standard to other.
    tree().SetVisible(child, false, false);
    b = CategoryButtonFor(tree(), 1, "h");
    EXPECT_EQ(b.image, kCategoryImageOther);
    EXPECT_EQ(b.hint, "Other display. h");
    // The child under 30000 has not been hidden again, yet the base picture is expected: a hidden
    // 20000 outweighs what is shown under 30000.
    tree().Hide(20000, false, false);
    b = CategoryButtonFor(tree(), 1, "h");
    EXPECT_EQ(b.image, kCategoryImageBase);
    EXPECT_FALSE(b.down);
}

TEST_F(DisplaySettingsApply, ViewsGetTheSettings)
{
    auto db = chartview::test::noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    chartview::test::ViewHarness main(QSize(320, 240)), overview(QSize(200, 150));
    main.start(db, chartview::test::firstCellCentre(*db), 40000);
    overview.start(db, chartview::test::firstCellCentre(*db), 300000);
    Window w;
    w.main = &main.view;
    w.overview = &overview.view;
    w.inputs.chartDataIndication = 1;
    ActiveMapConfig().SetToggle(kKeyLightsActive, true);
    // Index 10 selects the custom range, which takes its limits from the start and stop values set
    // below.
    ActiveMapConfig().SetInt(kKeyUpdRevIndex, 10);
    ActiveMapConfig().SetDouble(kKeyUpdRevStart, 45000);
    ActiveMapConfig().SetDouble(kKeyUpdRevStop, 45010);
    DisplaySettingsState state;
    ApplyDisplaySettings(w, state);

    EXPECT_TRUE(state.AnyLightOption);
    EXPECT_TRUE(w.alert);
    EXPECT_EQ(w.button.image, kCategoryImageStandard);
    EXPECT_GE(w.controlUpdates, 1);
    const auto review = main.view.updateReviewPeriod();
    EXPECT_TRUE(review.on);
    EXPECT_TRUE(review.fixedEnd) << "custom range: a fixed end";
    // One more than the configured stop: 45010 + 1.
    EXPECT_EQ(review.end, 45011);
    // The overview never shows text or mariner selections.
    TMapViewingGroup groups;
    // Read back from the overview itself, since the shared tree holds the user's choice and not
    // what this view was given.
    overview.view.GetViewingGroups(groups);
    EXPECT_TRUE(groups.IsHidden(1000, true));
    EXPECT_TRUE(groups.IsHidden(2000, true));

    // The start and stop values stay as they were; the index alone switches the review off.
    ActiveMapConfig().SetInt(kKeyUpdRevIndex, 0);
    w.inputs.chartDataIndication = 2;
    ApplyDisplaySettings(w, state);
    EXPECT_FALSE(main.view.updateReviewPeriod().on);
    EXPECT_FALSE(w.alert) << "INT 1 indication rectifies the alert";
}

// Both view pointers are null here. The apply has to return before it resets the wait counter or
// marks the state as changed.
TEST_F(DisplaySettingsApply, WithoutAMainViewNothingHappens)
{
    Window w;
    DisplaySettingsState state;
    ApplyDisplaySettings(w, state);
    EXPECT_EQ(w.waitResets, 0);
    EXPECT_FALSE(state.DisplaySettingsChanged);
}

}  // namespace
}  // namespace korvan::chartmanager
