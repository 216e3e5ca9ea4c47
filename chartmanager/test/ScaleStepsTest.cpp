/*
 * Drives the scale step functions against two recording fakes and checks what reaches the chart
 * view and the main window. Views stands for the chart: it logs requested scales and answers with
 * preset levels, displayed scale and success flags. Window logs error entries, preview frames and
 * band buttons. A test fills a ScaleState, calls SetScaleStep, ApplyMiniMapScale or
 * UpdateScaleButtons, then reads both the changed state and the logs. The state carries over
 * between calls, so tests that loop over cases build a new one per case or reset the fields that
 * matter.
 */
#include <gtest/gtest.h>

#include <map>

#include "chartmanager/ScaleSteps.h"
#include "chartview/Legend.h"

namespace korvan::chartmanager {
namespace {

using chartview::TMapViewScaleLevel;

class Views : public ChartViewsForScales {
public:
    bool ViewsReady() const override { return true; }
    bool SetMainScale(double scale, uint32_t limit) override
    {
        calls.push_back({scale, limit});
        return ok;
    }
    bool SetOverviewScale(double scale) override
    {
        overview.push_back(scale);
        return ok;
    }
    double MainViewScale() const override { return displayed; }
    bool MainScaleLevels(const ce::GeoPoint*, std::vector<TMapViewScaleLevel>& out) override
    {
        out = levels;
        return levelsOk;
    }
    struct Call {
        double scale;
        // 0 means that no limit was asked for.
        uint32_t limit;
    };
    std::vector<Call> calls;
    std::vector<double> overview;
    bool ok = true, levelsOk = true;
    double displayed = 0;
    std::vector<TMapViewScaleLevel> levels;
};

class Window : public MainWindowForScales {
public:
    bool FormsReady() const override { return true; }
    bool AutoButtonDown() const override { return autoDown; }
    void ResetChartWaitCounter() override { ++waitResets; }
    void ShowErrorBox(const std::string& section, int32_t entry, int32_t icon) override
    {
        // Only the entry number is kept; section and icon are checked here, so a wrong one fails
        // whichever test raised the box.
        errors.push_back(entry);
        EXPECT_EQ(section, "C-Map");
        EXPECT_EQ(icon, 48);
    }
    void ApplyDisplaySettings() override { ++applied; }
    void ClearLightSelections() override { ++lightClears; }
    void PaintZoomPreview(const ZoomPreviewFrame& f) override { frames.push_back(f); }
    void SetBandButton(int32_t level, bool enabled, int32_t image) override { buttons[level] = {enabled, image}; }
    void PressBandButton(int32_t level) override { pressed = level; }
    void ResortObjectList() override {}
    double ViewHeightNm(const ce::GeoRect&) const override { return heightNm; }
    void FillLegendStatus(LegendStatus& status, std::vector<chartview::TMapLegendData>& entries) override
    {
        status.text = "filled";
        entries = legend;
    }
    bool autoDown = false;
    int waitResets = 0, applied = 0, lightClears = 0, pressed = -1;
    double heightNm = 3;
    std::vector<int32_t> errors;
    std::vector<ZoomPreviewFrame> frames;
    // Reading a missing level with [] would insert {false, 0}, so an expected image other than 0
    // also proves that the button was set.
    std::map<int32_t, std::pair<bool, int32_t>> buttons;
    std::vector<chartview::TMapLegendData> legend;
};

// Valid steps are 0 to 20. A step outside them is corrected and the call ends there: -1 becomes 0
// and 21 becomes 20, with no scale sent to the view.
TEST(ScaleSteps, StepOutOfRangeIsClampedWithoutTouchingTheChart)
{
    for (auto [step, clamped] : {std::pair{-1, 0}, {21, 20}}) {
        ScaleState s;
        s.ScaleStep = step;
        Views v;
        Window w;
        SetScaleStep(s, false, v, w);
        EXPECT_EQ(s.ScaleStep, clamped);
        EXPECT_TRUE(v.calls.empty());
        EXPECT_FALSE(s.ZoomPreviewPending);
    }
}

// With the band at step 4, keeping it at step 10 passes 10000 as the limit. Step 14 passes none
// even with keep set, and neither does step 4, where the wanted scale is already the band's.
TEST(ScaleSteps, KeepBandPassesTheBandScaleAsLimitOnlyAboveStep14)
{
    struct {
        int32_t step;
        bool keep;
        uint32_t limit;
    } cases[] = {{10, true, 10000}, {10, false, 0}, {14, true, 0}, {4, true, 0} /* the band's own scale */};
    for (const auto& c : cases) {
        ScaleState s;
        s.ScaleStep = c.step;
        s.BandStep = 4;  // Harbour, 1:10000
        Views v;
        Window w;
        SetScaleStep(s, c.keep, v, w);
        ASSERT_EQ(v.calls.size(), 1u);
        EXPECT_EQ(v.calls[0].scale, FixedScales[size_t(c.step)]);
        EXPECT_EQ(v.calls[0].limit, c.limit) << c.step;
        EXPECT_EQ(w.waitResets, 1);
    }
}

TEST(ScaleSteps, AutomaticScaleFollowsTheRadarRange)
{
    // The pending flag makes the call replace the step by one worked out from the radar range, the
    // view's height and its scale, and is cleared by that call.
    ScaleState s;
    s.AutoScalePending = s.RadarOrientation = true;
    s.RadarRangeScale = 6;
    s.MainScale = 50000;
    Views v;
    Window w;
    w.autoDown = true;
    SetScaleStep(s, false, v, w);
    EXPECT_EQ(s.ScaleStep, 12);
    ASSERT_EQ(v.calls.size(), 1u);
    EXPECT_EQ(v.calls[0].scale, 200000);
    EXPECT_FALSE(s.AutoScalePending);
    // The last automatic step seen here is 18, although steps run to 20. A scale between two steps
    // goes to the larger number: 200000 is still step 12, 200001 is step 13.
    EXPECT_EQ(AutoScaleStepFor(50000000), 18);
    EXPECT_EQ(AutoScaleStepFor(200001), 13);

    // Before the view's height is known (or its scale) the step keeps its own scale.
    for (const auto& [height, mainScale] : {std::pair{0.0, 50000u}, std::pair{3.0, 0u}}) {
        s.ScaleStep = 9;
        // The call above cleared the flag, so it is set again for each round; otherwise the
        // missing height or scale would not be put to use.
        s.AutoScalePending = true;
        s.MainScale = mainScale;
        w.heightNm = height;
        v.calls.clear();
        SetScaleStep(s, false, v, w);
        EXPECT_EQ(s.ScaleStep, 9) << height << " " << mainScale;
        ASSERT_EQ(v.calls.size(), 1u);
        EXPECT_EQ(v.calls[0].scale, 75000);
        EXPECT_TRUE(w.errors.empty());
    }
}

// Entry 109 belongs to the main view and 110 to the overview. The overview has its own upper step,
// 17, so 30 is reduced to that before the scale is sent. The scale is remembered although the view
// refused it, which is why the second call does not reach the view.
TEST(ScaleSteps, FailureShowsTheMessageOfTheView)
{
    ScaleState s;
    Views v;
    v.ok = false;
    Window w;
    SetScaleStep(s, false, v, w);
    s.OverviewStep = 30;
    ApplyMiniMapScale(s, v, w);
    EXPECT_EQ(s.OverviewStep, 17);
    EXPECT_EQ(w.errors, (std::vector<int32_t>{109, 110}));
    ApplyMiniMapScale(s, v, w);  // same scale: nothing more
    EXPECT_EQ(v.overview.size(), 1u);
}

// The settings are applied again when the last and the new step lie on different sides of the line
// between 12 and 13, in either direction. Moves within one side, such as 11 to 12 or 14 to 16,
// cost no reapply.
TEST(ScaleSteps, PaperChartSymbolsReapplyAcrossTheStep13Boundary)
{
    struct {
        int32_t last, step;
        bool applies;
    } cases[] = {{12, 13, true}, {13, 12, true}, {11, 12, false}, {14, 16, false}};
    for (const auto& c : cases) {
        ScaleState s;
        s.PaperChartSymbols = true;
        s.LastScaleStep = c.last;
        s.ScaleStep = c.step;
        Views v;
        Window w;
        SetScaleStep(s, false, v, w);
        EXPECT_EQ(w.applied, c.applies ? 1 : 0) << c.last << "->" << c.step;
    }
}

TEST(ScaleSteps, BandChangeClearsLightSelectionsAndPreviewFrameIsDrawn)
{
    ScaleState s;
    s.BandStep = 7;
    s.ZoomPreviewPending = true;
    s.MainScale = 100000;
    s.ScaleStep = 8;  // 1:50000, zooming in
    s.ChartPanelSize = QSize(800, 600);
    s.CursorPoint = QPoint(100, 100);
    Views v;
    Window w;
    SetScaleStep(s, false, v, w);
    EXPECT_EQ(w.lightClears, 1);
    ASSERT_EQ(w.frames.size(), 1u);
    EXPECT_TRUE(w.frames[0].zoomingIn);
    // The new scale number is half the old, 50000 / 100000, and r is half of that, so w and h
    // reach out from the cursor to each side: 100 - 200 = -100 and 100 + 200 = 300 across, 100 -
    // 150 = -50 and 100 + 150 = 250 down. The frame is not cut at the panel's edge.
    EXPECT_EQ(w.frames[0].frame, QRect(QPoint(-100, -50), QPoint(300, 250)));  // r = 0.25: w 200, h 150
    const auto out = ZoomPreviewFor(50000, 100000, QSize(800, 600), QPoint(400, 300));
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->cornerLines);
}

TEST(ScaleSteps, WorldBaseLevelsInsideEncCoverageAreNotOffered)
{
    ScaleState s;
    Views v;
    // The world base's data at level 4 counts as official data, but no official ENC database
    // serves the level.
    v.levels = {{2, 350000, true, false, false, false}, {3, 180000, false, true, false, false},
                {4, 90000, true, true, false, false}, {5, 22000, true, false, false, false}};
    v.displayed = 24000;
    Window w;
    LegendStatus legend;
    UpdateScaleButtons(s, v, w, legend);
    EXPECT_TRUE(s.LevelAvailable[2]);
    EXPECT_FALSE(s.LevelAvailable[3]);
    // Official data alone is not enough: level 4 has it, as level 2 does, but the world base mark
    // rules the level out.
    EXPECT_FALSE(s.LevelAvailable[4]);
    EXPECT_TRUE(s.LevelAvailable[5]);
    EXPECT_EQ(w.buttons[5], std::make_pair(true, 31));
    // A level without official data takes its own number plus 8 as image in these tests: 3 gives
    // 11, 6 gives 14 and 7 gives 15.
    EXPECT_EQ(w.buttons[3], std::make_pair(false, 11));
    EXPECT_EQ(legend.text, "filled");
}

TEST(ScaleSteps, LevelsOfChartsThatAreNotOfficialAreNotOffered)
{
    ScaleState s;
    Views v;
    // Level 6 only from a chart that is not official, in a database that is neither the world
    // base nor an official ENC database; level 7 from an official ENC database's data.
    v.levels = {{2, 350000, true, false, false, false}, {6, 20000, false, false, false, false},
                {7, 10000, false, false, true, false}};
    v.displayed = 12000;
    Window w;
    LegendStatus legend;
    UpdateScaleButtons(s, v, w, legend);
    EXPECT_TRUE(s.LevelAvailable[2]);
    EXPECT_FALSE(s.LevelAvailable[6]);
    EXPECT_FALSE(s.LevelEnc[6]);
    EXPECT_EQ(w.buttons[6], std::make_pair(false, 14));
    EXPECT_TRUE(s.LevelAvailable[7]);
    EXPECT_EQ(w.buttons[7], std::make_pair(true, 15)) << "offered, with the image of other data";
    // The highest level offered, even though level 6 just below it is not.
    EXPECT_EQ(s.LastAvailableLevel, 7);
}

// The marked legend entry is the same in each case while the pressed band changes, so the
// displayed scale decides. The switch from plan to harbour lies above 24000 and at or below 25000.
TEST(ScaleSteps, BandIsChosenByTheDisplayedScale)
{
    struct {
        double displayed;
        int32_t band, bandStep;
    } cases[] = {{24000, kBandPlan, 1}, {25000, kBandHarbour, 4}, {2e6, kBandGlobal, 17}};
    for (const auto& c : cases) {
        ScaleState s;
        Views v;
        v.levels = {{6, 20000, true, false, false, false}, {7, 10000, true, false, false, false}};
        v.displayed = c.displayed;
        Window w;
        chartview::TMapLegendData marked;
        marked.band = 7;
        marked.atPosition = true;
        w.legend = {marked};
        LegendStatus legend;
        UpdateScaleButtons(s, v, w, legend);
        EXPECT_EQ(w.pressed, c.band) << c.displayed;
        EXPECT_EQ(s.BandStep, c.bandStep);
        EXPECT_EQ(s.BandLevel, c.band);
    }
}

// Without levels no band can be offered, yet one button must still be pressed: global is taken
// whatever the displayed scale, and kNoBandStep records that no band step applies.
TEST(ScaleSteps, FailedLevelQuerySelectsGlobal)
{
    ScaleState s;
    Views v;
    v.levelsOk = false;
    v.displayed = 10000;
    Window w;
    LegendStatus legend;
    UpdateScaleButtons(s, v, w, legend);
    for (int b = 0; b < kScaleBands; ++b) {
        EXPECT_FALSE(w.buttons[b].first);
        EXPECT_EQ(w.buttons[b].second, -1) << "the images stay as they were";
    }
    EXPECT_EQ(w.pressed, kBandGlobal);
    EXPECT_EQ(s.BandStep, kNoBandStep);
}

}  // namespace
}  // namespace korvan::chartmanager
