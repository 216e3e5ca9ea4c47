#pragma once
// Applying the chart display settings to the chart views: the mariner's depths, the active
// viewing-group tree and the chart display configuration become the main view's display
// parameters, viewing groups, class filter, view properties, update review period, danger
// highlight and drawing switches; a reduced set goes to the overview view. Every display setting
// change ends here. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "chartview/MapViewTypes.h"

namespace korvan::chartview {
class MapView;
}
namespace korvan::viewinggroups {
class TMapViewingGroup;
}

namespace korvan::chartmanager {

class TMapConfig;

// The settings and window states the application reads, as they stand.
struct DisplayInputs {
    int16_t safetyContourM = 30;          // [MenuSetup] safety
    int16_t safetyDepthM = 10;            // [MenuSetup] safety_depth
    int16_t connHeight = 0;               // [ShipData] conn_height
    bool standbyContour = false;          // the safety contour stands at its standby value
    float standbyContourM = 1000.0f;      // that value: [Options] harbour_mode_safety_contour
    int32_t agndHighlight = -1;           // [MenuSetup] agnd_highlight
    int32_t routeHighlight = -1;          // [MenuSetup] route_highlight
    bool bothRoutesHighlight = true;
    bool paperChartSymbols = false;       // the INT 1 presentation is selected
    int32_t chartDataIndication = 0;      // 1: a chart without the ENC flag is in the legend
    bool baseButtonChecked = false;       // rbBase
    bool routeDeviationPanelShown = false;  // WpPanel
    bool alertWindowListsResults = false;   // the anti-grounding alerts window is shown with a result
    int32_t scaleStep = 10;
};

// The display category button pair (StdBtn, StdBtn2).
struct CategoryButtonState {
    int32_t image = -1;
    std::string hint;
    bool down = false;
};

// What the application needs of the main window.
class MainWindowForDisplaySettings {
public:
    virtual ~MainWindowForDisplaySettings() = default;
    virtual chartview::MapView* MainChartView() = 0;      // null while it does not exist
    virtual chartview::MapView* OverviewChartView() = 0;  // likewise
    virtual DisplayInputs CurrentDisplayInputs() const = 0;
    // With [Options] always_show_safe_hazards: ticks and locks "Auto danger display".
    virtual void ForceSafeHazardDisplay() = 0;
    virtual void ResetChartWaitCounter() = 0;
    virtual CategoryButtonState CategoryButton() const = 0;
    virtual void SetCategoryButton(const CategoryButtonState& state) = 0;
    // The category hint of the language file ([ToolBar] h4).
    virtual std::string CategoryHintText() const = 0;
    virtual void UpdateChartSettingsControls() = 0;
    // Raises (true) or rectifies the alert "Refer to paper charts".
    virtual void SetPaperChartAlert(bool raised) = 0;
};

// Outputs kept for the overlay painter and the scale steps.
struct DisplaySettingsState {
    // A display setting changed and must be applied (the main window's flag; the flag that
    // the display settings files need saving is a different one and stays as it is).
    bool DisplaySettingsChanged = false;
    bool AnyLightOption = false;
    int32_t LastScaleStep = 17;
    chartview::TMapDisplayParameters OverviewDisplayParameters{};
};

inline constexpr int32_t kCategoryImageStandard = 39;
inline constexpr int32_t kCategoryImageOther = 1;
inline constexpr int32_t kCategoryImageBase = 38;
inline constexpr char kCategoryHintDefault[] = "Left: ECDIS Standard chart settings, Right: Show chart and route only";

// The main view's display parameters from the defaults, the inputs, the configuration and the
// active tree.
chartview::TMapDisplayParameters MainDisplayParameters(const DisplayInputs& in, const TMapConfig& config,
                                                       const viewinggroups::TMapViewingGroup& tree);
chartview::TMapDisplayParameters OverviewDisplayParametersFor(const DisplayInputs& in, const TMapConfig& config);
// The main view's drawing switches (MapView::SetDrawOptions): the north arrow unless the paper
// chart symbols are shown, and the no-data pattern where the charts have no data.
std::array<uint8_t, 9> MainViewDrawOptions(const DisplayInputs& in);
// The category button for a tree (hint prefix "Standard display. ", "Other display. " or
// "Base display. ").
CategoryButtonState CategoryButtonFor(const viewinggroups::TMapViewingGroup& tree, int32_t activeTreeIndex,
                                      const std::string& categoryHint);

void ApplyDisplaySettings(MainWindowForDisplaySettings& window, DisplaySettingsState& state);
void UpdateMiniMapSettings(MainWindowForDisplaySettings& window, DisplaySettingsState& state);

}  // namespace korvan::chartmanager
