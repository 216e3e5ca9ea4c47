#pragma once
// The main chart's fixed scale steps and the eight scale band buttons. The main chart view moves
// between 21 fixed scales (step 0 = 1:1500 .. step 20 = 1:100,000,000; a larger step is a
// smaller scale); the overview view has steps 0..17 of the same table. The band buttons
// (Global, World, Overview, Crossing, Coastal, Approach, Harbour, Plan = levels 0..7) are
// enabled from the scale levels with chart coverage and the band that matches the displayed
// scale is pressed. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

#include "chartview/MapViewTypes.h"

namespace korvan::chartview {
struct TMapLegendData;
}

namespace korvan::chartmanager {

inline constexpr int32_t kScaleSteps = 21;
inline constexpr int32_t kLastScaleStep = 20;
inline constexpr int32_t kLastOverviewStep = 17;
inline constexpr int32_t kLastAutoScaleStep = 18;
// From this step on a zoom never keeps the band's draw-scale limit.
inline constexpr int32_t kFirstStepWithoutBand = 14;
// The INT 1 presentation shows other symbols from this step on.
inline constexpr int32_t kFirstPaperSmallScaleStep = 13;
inline constexpr std::array<uint32_t, kScaleSteps> FixedScales = {
    1500,   3000,   5000,   7500,    10000,   15000,   22000,    30000,    50000,    75000,    100000,
    150000, 200000, 300000, 500000, 1000000, 3000000, 10000000, 20000000, 40000000, 100000000};

enum ScaleBand : int32_t {
    kBandGlobal = 0, kBandWorld = 1, kBandOverview = 2, kBandCrossing = 3,
    kBandCoastal = 4, kBandApproach = 5, kBandHarbour = 6, kBandPlan = 7,
};
inline constexpr int32_t kScaleBands = 8;
// BandStep when no band matches the displayed scale.
inline constexpr int32_t kNoBandStep = 17;
// BandStep the Global button itself sets.
inline constexpr int32_t kGlobalButtonStep = 18;

// One band button pair: its captions and its tool bar images (-1: the image stays).
struct ScaleBandButton {
    const char* caption;
    const char* hint;
    int32_t bandStep;     // the step that stands for the band
    int32_t encImage;     // image with ENC coverage
    int32_t otherImage;   // image without
};
extern const std::array<ScaleBandButton, kScaleBands> ScaleBandButtons;

// The state the scale steps keep; fields of the main window in the user's words.
struct ScaleState {
    int32_t ScaleStep = 10;
    int32_t BandStep = kNoBandStep;
    int32_t BandLevel = kBandGlobal;
    int32_t OverviewStep = 15;
    uint32_t OverviewScale = 0;       // last scale given to the overview view; 0 before
    uint32_t MainScale = 0;           // displayed scale of the main view, kept by the main timer
    QPoint ChartCentre;               // centre of the chart panel, pixels
    QSize ChartPanelSize;
    QPoint CursorPoint;               // last pointer position on the chart panel
    std::array<bool, kScaleBands> LevelAvailable{};
    std::array<bool, kScaleBands> LevelEnc{};
    std::array<uint32_t, kScaleBands> LevelScale{};
    int32_t LastAvailableLevel = -1;
    bool OwnShipKnown = false;
    ce::GeoPoint OwnShipGeo{};
    bool AutoScalePending = false;
    bool RadarOrientation = false;
    float RadarRangeScale = 0;        // range scale of the last radar system data sentence
    ce::GeoRect ViewGeoRect{};
    bool ZoomPreviewPending = false;
    int32_t LastBandStep = 0;
    int32_t LastScaleStep = 17;       // ScaleStep when the display settings were last applied
    bool PaperChartSymbols = false;   // the INT 1 presentation is selected
};

// The legend's chart status, read by the main timer.
struct LegendStatus {
    int32_t counters[3] = {0, 0, 0};
    bool nonEncShown = false;   // a legend entry without the ENC flag
    bool encShown = false;      // one with it
    std::string text;
};

// The zoom preview frame drawn on the chart panel right after a scale change.
struct ZoomPreviewFrame {
    QRect frame;
    bool zoomingIn = true;        // pen ZoomInFrameColour, else ZoomOutFrameColour
    bool cornerLines = false;     // lines from the panel's corners to the frame's corners
};

// What the scale steps need of the two chart views.
class ChartViewsForScales {
public:
    virtual ~ChartViewsForScales() = default;
    // Both the main and the overview view are initialised.
    virtual bool ViewsReady() const = 0;
    virtual bool SetMainScale(double scale, uint32_t drawScaleLimit) = 0;
    virtual bool SetOverviewScale(double scale) = 0;
    virtual double MainViewScale() const = 0;
    // The scale levels with chart coverage at a position (null: the view centre); false when
    // the query fails.
    virtual bool MainScaleLevels(const ce::GeoPoint* at, std::vector<chartview::TMapViewScaleLevel>& out) = 0;
};

// What the scale steps need of the main window.
class MainWindowForScales {
public:
    virtual ~MainWindowForScales() = default;
    virtual bool FormsReady() const = 0;
    virtual bool AutoButtonDown() const = 0;              // AutoBtn: the chart follows the ship
    virtual void ResetChartWaitCounter() = 0;
    virtual void ShowErrorBox(const std::string& section, int32_t entry, int32_t icon) = 0;
    virtual void ApplyDisplaySettings() = 0;
    virtual void ClearLightSelections() = 0;
    virtual void PaintZoomPreview(const ZoomPreviewFrame& frame) = 0;
    // Both buttons of a band: enabled, image (-1 keeps it), pressed.
    virtual void SetBandButton(int32_t level, bool enabled, int32_t image) = 0;
    virtual void PressBandButton(int32_t level) = 0;
    // The object list window is shown sorted with at least one object: sort it again.
    virtual void ResortObjectList() = 0;
    // The height of the view along its western meridian, nautical miles (0 when unknown).
    virtual double ViewHeightNm(const ce::GeoRect& rect) const = 0;
    // Lets the legend window fill the counters and text of the status and hand out its chart
    // entries (both untouched while the window does not exist).
    virtual void FillLegendStatus(LegendStatus& status, std::vector<chartview::TMapLegendData>& entries) = 0;
};

inline constexpr char kErrorSection[] = "C-Map";
inline constexpr int32_t kErrorMainScale = 109;
inline constexpr int32_t kErrorOverviewScale = 110;
inline constexpr int32_t kIconExclamation = 48;

// Applies ScaleStep (or the automatic radar scale) to the main view; keepBand passes the band's
// scale as the draw-scale limit.
void SetScaleStep(ScaleState& state, bool keepBand, ChartViewsForScales& views, MainWindowForScales& window);
// Applies OverviewStep to the overview view.
void ApplyMiniMapScale(ScaleState& state, ChartViewsForScales& views, MainWindowForScales& window);
// Recomputes the band buttons, BandStep and BandLevel; fills the legend status.
void UpdateScaleButtons(ScaleState& state, ChartViewsForScales& views, MainWindowForScales& window, LegendStatus& legend);
// The automatic scale: the scale at which the view's height covers twice the range scale.
uint32_t AutoScaleFor(uint32_t mainScale, float rangeScale, double viewHeightNm);
// The legend entry stands for an official ENC cell (its data type is known).
bool LegendEntryIsEnc(const chartview::TMapLegendData& entry);
// The first step whose scale is at least `scale`, at most kLastAutoScaleStep.
int32_t AutoScaleStepFor(uint32_t scale);
// The frame that previews a change from the displayed scale to `target`.
std::optional<ZoomPreviewFrame> ZoomPreviewFor(uint32_t mainScale, double target, QSize panel, QPoint centre);

}  // namespace korvan::chartmanager
