/*
 * Applies scale steps to the two chart views and derives the band buttons from the levels that
 * have chart coverage. The functions share one ScaleState: UpdateScaleButtons turns coverage and
 * displayed scale into a pressed band and stores its step in BandStep, and SetScaleStep later
 * looks that step up to find the draw-scale limit. AutoScaleFor, AutoScaleStepFor and
 * ZoomPreviewFor are pure calculations for SetScaleStep. Nothing here writes MainScale, so it
 * still describes the old picture while a new scale is being applied.
 */
#include "chartmanager/ScaleSteps.h"

#include <algorithm>
#include <cmath>

#include "chartview/Legend.h"

namespace korvan::chartmanager {

// Indexed by band level, so the order must stay that of ScaleBand. The third value is an index
// into FixedScales: Coastal's 10 stands for 1:100,000 and Plan's 1 for 1:3,000.
const std::array<ScaleBandButton, kScaleBands> ScaleBandButtons = {{
    {"Global", "Global", kNoBandStep, -1, -1},
    {"World", "Zone", 16, 27, 9},
    {"Overview", "Overview", 15, 28, 10},
    {"Crossing", "General", 13, 29, 11},
    {"Coastal", "Coastal", 10, 30, 12},
    {"Approach", "Approach", 7, 31, 13},
    {"Harbour", "Harbour", 4, 32, 14},
    {"Plan", "Berthing", 1, 33, 15},
}};

namespace {

// A band is offered while the displayed scale is less than this many times its level's scale.
constexpr double kBandScaleRatio = 2.5;
constexpr int32_t kLegendDataTypeUnknown = 0xFFFF;

}  // namespace

// Scale and visible height grow in proportion, so the wanted height over the present one gives the
// factor. A view 6 nm high at 1:50,000 with a range scale of 1.5 gives 2 * 50,000 * 1.5 / 6 =
// 25,000. An unknown height gives 0, which SetScaleStep takes as no automatic scale.
uint32_t AutoScaleFor(uint32_t mainScale, float rangeScale, double viewHeightNm)
{
    if (viewHeightNm <= 0) return 0;
    const double s = 2.0 * double(mainScale) * double(rangeScale) / viewHeightNm;
    // Converting a double beyond the uint32_t range is undefined in C++, so large results stop at
    // the maximum.
    return s >= double(UINT32_MAX) ? UINT32_MAX : uint32_t(std::trunc(s));
}

// 25,000 falls between steps 6 and 7 and gives step 7 (1:30,000); 50,000 matches step 8 exactly.
int32_t AutoScaleStepFor(uint32_t scale)
{
    for (int32_t step = 0; step <= kLastAutoScaleStep; ++step)
        if (FixedScales[size_t(step)] >= scale) return step;
    return kLastAutoScaleStep;
}

std::optional<ZoomPreviewFrame> ZoomPreviewFor(uint32_t mainScale, double target, QSize panel, QPoint centre)
{
    // The scale and the panel width are divisors below, so zero must be turned away here.
    if (mainScale == 0 || panel.width() <= 0 || panel.height() <= 0 || target <= 0) return std::nullopt;
    ZoomPreviewFrame f;
    f.zoomingIn = target < double(mainScale);
    // The ratio is halved because w and h are measured from the centre to the edges. Going from
    // 1:50,000 to 1:25,000 on an 800 x 600 panel gives r = 0.25, w = 200 and h = 150: the half of
    // the picture that will fill the panel. Zooming out inverts the ratio, so the frame stays
    // within the panel's size and shows how small the old picture becomes.
    const double r = f.zoomingIn ? target / mainScale * 0.5 : mainScale / target * 0.5;
    const int w = int(panel.width() * r);
    const int h = w * panel.height() / panel.width();
    f.frame = QRect(QPoint(centre.x() - w, centre.y() - h), QPoint(centre.x() + w, centre.y() + h));
    f.cornerLines = !f.zoomingIn;
    return f;
}

bool LegendEntryIsEnc(const chartview::TMapLegendData& entry)
{
    return entry.dataType != kLegendDataTypeUnknown && entry.dataType != -1;
}

void SetScaleStep(ScaleState& state, bool keepBand, ChartViewsForScales& views, MainWindowForScales& window)
{
    if (!window.FormsReady() || !views.ViewsReady()) return;
    // A step beyond either end is put back and the view is left alone, so zooming in at step 0
    // causes no redraw and no preview.
    if (state.ScaleStep < 0) {
        state.ScaleStep = 0;
        return;
    }
    if (state.ScaleStep > kLastScaleStep) {
        state.ScaleStep = kLastScaleStep;
        return;
    }
    if (state.ScaleStep >= kFirstStepWithoutBand) keepBand = false;

    double s = FixedScales[size_t(state.ScaleStep)];
    // The request is used up once. While the orientation or the button does not fit, it stays
    // pending for a later call.
    if (state.AutoScalePending && state.RadarOrientation && window.AutoButtonDown()) {
        state.AutoScalePending = false;
        if (state.RadarRangeScale <= 0) state.RadarRangeScale = 1.0f;
        // Before the view's extent and scale are known there is no automatic scale: the step's
        // own scale is applied rather than a scale of 0 that the view refuses.
        const uint32_t autoScale = AutoScaleFor(state.MainScale, state.RadarRangeScale, window.ViewHeightNm(state.ViewGeoRect));
        if (autoScale > 0) {
            // The step is rounded up to the table but s keeps the exact value: for 25,000 the view
            // gets 1:25,000 while ScaleStep becomes 7.
            state.ScaleStep = AutoScaleStepFor(autoScale);
            s = autoScale;
        }
    }

    if (state.BandStep != state.LastBandStep) {
        state.LastBandStep = state.BandStep;
        window.ClearLightSelections();
    }

    // The clamp keeps the table index in range whatever BandStep holds. With keepBand, step 8 and
    // band step 10, the view gets 50,000 with a limit of 100,000; if both scales are equal, 0 is
    // passed.
    const int32_t bandStep = std::clamp(state.BandStep, 0, kLastScaleStep);
    const double bandScale = FixedScales[size_t(bandStep)];
    const bool applied = keepBand && s != bandScale ? views.SetMainScale(s, uint32_t(bandScale)) : views.SetMainScale(s, 0);
    if (applied)
        window.ResetChartWaitCounter();
    else
        window.ShowErrorBox(kErrorSection, kErrorMainScale, kIconExclamation);

    // Display settings are costly to repeat for nothing, so they are applied when the step crosses
    // 13 in either direction: 12 to 13 does, 13 to 15 does not.
    if (state.PaperChartSymbols &&
        (state.ScaleStep < kFirstPaperSmallScaleStep) != (state.LastScaleStep < kFirstPaperSmallScaleStep))
        window.ApplyDisplaySettings();

    if (state.ZoomPreviewPending && state.MainScale > 0) {
        const bool zoomOut = double(state.MainScale) < s;
        const QPoint centre = window.AutoButtonDown() || zoomOut ? state.ChartCentre : state.CursorPoint;
        if (auto frame = ZoomPreviewFor(state.MainScale, s, state.ChartPanelSize, centre)) window.PaintZoomPreview(*frame);
    }
    // The flag starts false, so the first scale change draws no frame and later ones do.
    state.ZoomPreviewPending = true;
    window.ResortObjectList();
}

void ApplyMiniMapScale(ScaleState& state, ChartViewsForScales& views, MainWindowForScales& window)
{
    if (!window.FormsReady()) return;
    state.OverviewStep = std::clamp(state.OverviewStep, 0, kLastOverviewStep);
    const uint32_t s = FixedScales[size_t(state.OverviewStep)];
    // OverviewScale starts at 0, which is in no table entry, so the first call reaches the view.
    // The scale is recorded before the call, so a refused one is not tried again until the step
    // changes.
    if (s == state.OverviewScale) return;
    state.OverviewScale = s;
    if (!views.SetOverviewScale(s)) window.ShowErrorBox(kErrorSection, kErrorOverviewScale, kIconExclamation);
}

void UpdateScaleButtons(ScaleState& state, ChartViewsForScales& views, MainWindowForScales& window, LegendStatus& legend)
{
    // LevelScale is not cleared; its old values do no harm because the search below also asks for
    // LevelAvailable.
    state.LevelAvailable.fill(false);
    state.LevelEnc.fill(false);
    int32_t startBand = 0;

    std::vector<chartview::TMapViewScaleLevel> levels;
    const ce::GeoPoint* at = state.OwnShipKnown && window.AutoButtonDown() ? &state.OwnShipGeo : nullptr;
    const bool queried = views.ViewsReady() && views.MainScaleLevels(at, levels);
    if (queried) {
        std::array<bool, kScaleBands> official{}, seen{};
        for (const auto& l : levels) {
            if (l.band < 0 || l.band >= kScaleBands) continue;
            const size_t b = size_t(l.band);
            // A level is offered for official chart data, for the world base or for an official
            // ENC database; a level served only by other data (a chart that is not official) is
            // not. Several cells may serve one level; the first (most detailed) gives its scale.
            const bool available = l.official || l.worldOrProfessional || l.premiumDatabase;
            state.LevelAvailable[b] = state.LevelAvailable[b] || available;
            if (available) state.LastAvailableLevel = l.band;
            if (!seen[b]) state.LevelScale[b] = l.compilationScale;
            seen[b] = true;
            state.LevelEnc[b] = state.LevelEnc[b] || (l.official && !l.worldOrProfessional);
            // Served from an official ENC database (a premium one), whatever the world base holds.
            official[b] = official[b] || l.premiumDatabase;
        }
        // Without ENC levels first stays 9: the gap loop does not run, and startBand 9 fails the
        // range test below unless a legend entry replaces it.
        int32_t first = 9, last = -1;
        for (int32_t b = 0; b < kScaleBands; ++b)
            if (state.LevelEnc[size_t(b)]) {
                first = std::min(first, b);
                last = std::max(last, b);
            }
        // Gaps between the outermost ENC bands are closed. With ENC in bands 3 and 6, bands 4 and
        // 5 go off unless a premium database serves them; bands outside 3 to 6 keep their state.
        for (int32_t b = first + 1; b < last; ++b)
            if (!state.LevelEnc[size_t(b)] && !official[size_t(b)]) state.LevelAvailable[size_t(b)] = false;
        startBand = first;
    }
    for (int32_t b = 0; b < kScaleBands; ++b) {
        const auto& button = ScaleBandButtons[size_t(b)];
        const bool enc = state.LevelEnc[size_t(b)] && state.LevelAvailable[size_t(b)];
        // A failed query leaves the images as they were.
        const int32_t image = b == kBandGlobal || !queried ? -1 : enc ? button.encImage : button.otherImage;
        window.SetBandButton(b, state.LevelAvailable[size_t(b)], image);
    }

    legend = LegendStatus{};
    std::vector<chartview::TMapLegendData> entries;
    window.FillLegendStatus(legend, entries);
    for (const auto& e : entries) {
        // A chart at the position overrides the band found from the levels; with several such
        // entries the last one counts.
        if (e.atPosition) startBand = e.band;
        (LegendEntryIsEnc(e) ? legend.encShown : legend.nonEncShown) = true;
    }

    int32_t chosen = kBandGlobal;
    const double x = views.ViewsReady() ? views.MainViewScale() : 0;
    if (startBand > 0 && startBand < kScaleBands && x > 0)
        for (int32_t b = startBand; b >= kBandWorld; --b) {
            const uint32_t levelScale = state.LevelScale[size_t(b)];
            if (state.LevelAvailable[size_t(b)] && levelScale > 0 && x / levelScale < kBandScaleRatio) {
                chosen = b;
                break;
            }
        }
    window.PressBandButton(chosen);
    state.BandStep = ScaleBandButtons[size_t(chosen)].bandStep;
    state.BandLevel = chosen;
}

}  // namespace korvan::chartmanager
