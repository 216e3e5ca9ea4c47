/*
 * Computes the display parameters, drawing switches and category button from the window's inputs,
 * the active configuration and the active viewing-group tree, and hands them to the chart views.
 * ApplyDisplaySettings is the full pass: it fills the main view between BeginUpdate and EndUpdate
 * and calls UpdateMiniMapSettings on the way, which can also run alone and then touches just the
 * overview view. The helpers that compute values change neither views nor settings. Results needed
 * after the pass stay in DisplaySettingsState.
 */
#include "chartmanager/DisplaySettingsApply.h"

#include <array>
#include <utility>

#include "chartmanager/DatePeriods.h"
#include "chartmanager/Mapconfig.h"
#include "chartmanager/ScaleSteps.h"
#include "chartview/DisplayParameters.h"
#include "chartview/MapView.h"
#include "viewinggroups/DisplaySettings.h"
#include "viewinggroups/ObjectClassFilter.h"

namespace korvan::chartmanager {

namespace {

using chartview::SetDisplayParameter;
using chartview::TMapDisplayParameters;
using viewinggroups::TMapViewingGroup;

// Display parameter properties.
enum : int32_t {
    kPropShallowContour = 0, kPropSafetyContour = 1, kPropDeepContour = 2, kPropSimplifiedSymbols = 5,
    kPropSafetyDepth = 7, kPropGroup1100 = 8, kPropLabelGroups = 9, kPropProperty10 = 10, kPropGroup1220 = 11,
    kPropProperty14 = 14, kPropProperty19 = 19, kPropNoLabelGroups = 22, kPropConnHeight = 31, kPropProperty34 = 34,
    kPropProperty40 = 40, kPropProperty41 = 41, kPropProperty43 = 43, kPropProperty44 = 44, kPropDateDependent = 50,
    kPropDateStart = 51, kPropDateStop = 52, kPropProperty54 = 54, kPropProperty55 = 55, kPropGroup1232 = 74,
    kPropLargeScale = 88,
};

// Fixed values of the main view, then of the overview view.
constexpr std::pair<int32_t, int32_t> kMainFixed[] = {
    {kPropProperty10, 2}, {kPropProperty34, 0}, {kPropProperty19, 0}, {kPropProperty14, 0}, {kPropProperty43, 1},
    {kPropProperty44, 0}, {kPropDateDependent, 1}, {kPropProperty54, 1}, {kPropProperty55, 1},
};
// None of these properties is written again by setDepths or the simplified symbols line, so these
// values stand. The label property is fixed at 1 here, while the main view derives it from the
// tree.
constexpr std::pair<int32_t, int32_t> kOverviewFixed[] = {
    {kPropProperty10, 0}, {kPropProperty34, 0}, {kPropProperty19, 1}, {kPropNoLabelGroups, 1}, {kPropProperty14, 1},
    {kPropProperty40, 0}, {kPropProperty41, 0}, {kPropProperty54, 0}, {kPropProperty55, 0}, {kPropDateDependent, 1},
};

// Properties that follow one viewing group.
constexpr std::pair<int32_t, int32_t> kGroupProperties[] = {
    {kPropGroup1100, 1100}, {kPropGroup1220, 1220}, {kPropGroup1232, 1232},
};
constexpr int32_t kLabelGroups[] = {1211, 1212, 1213, 1231, 1233, 1234, 1235};
// Both groups are in kLabelGroups too, so the two label properties are not opposites: with only
// 1211 visible both become 1, with 1212 visible they become 1 and 0, and with none visible 0 and
// 1.
constexpr int32_t kNoLabelGroups[] = {1212, 1231};
// Chart scale boundaries and overscale data.
constexpr int32_t kGroupScaleBoundaries = 21030;

constexpr int32_t kChartDataNonEnc = 1;

constexpr std::array<uint8_t, 9> kOverviewDrawOptions = {0, 0, 1, 0, 0, 0, 0, 0, 0};

bool visible(const TMapViewingGroup& tree, int32_t group)
{
    return tree.IsVisible(group, false);
}

template <size_t N>
bool anyVisible(const TMapViewingGroup& tree, const int32_t (&groups)[N])
{
    for (int32_t g : groups)
        if (visible(tree, g)) return true;
    return false;
}

// The standby value replaces the mariner's contour for both views; the safety depth has no such
// substitute and stays as entered.
float safetyContour(const DisplayInputs& in)
{
    return in.standbyContour ? in.standbyContourM : float(in.safetyContourM);
}

// Shared by both views so that they agree on depths and dates. Depths are passed as float and
// dates as double; changing a cast changes the type SetDisplayParameter receives.
void setDepths(TMapDisplayParameters& p, const DisplayInputs& in, const TMapConfig& config)
{
    SetDisplayParameter(p, kPropShallowContour, float(config.GetDouble(kKeyShallowContour)));
    SetDisplayParameter(p, kPropSafetyContour, safetyContour(in));
    SetDisplayParameter(p, kPropDeepContour, float(config.GetDouble(kKeyDeepContour)));
    SetDisplayParameter(p, kPropSafetyDepth, float(in.safetyDepthM));
    SetDisplayParameter(p, kPropDateStart, config.GetDouble(kKeyDateDepStart));
    SetDisplayParameter(p, kPropDateStop, config.GetDouble(kKeyDateDepStop));
}

}  // namespace

TMapDisplayParameters MainDisplayParameters(const DisplayInputs& in, const TMapConfig& config, const TMapViewingGroup& tree)
{
    TMapDisplayParameters p;
    // The defaults come first because the settings after them overwrite single properties; called
    // later, they would undo those settings.
    chartview::GetDefaultDisplayParameters(p);
    setDepths(p, in, config);
    SetDisplayParameter(p, kPropConnHeight, float(in.connHeight));
    for (const auto& [property, value] : kMainFixed) SetDisplayParameter(p, property, value);
    SetDisplayParameter(p, kPropLargeScale, in.scaleStep < kFirstPaperSmallScaleStep ? 1 : 0);
    for (const auto& [property, group] : kGroupProperties) SetDisplayParameter(p, property, visible(tree, group) ? 1 : 0);
    SetDisplayParameter(p, kPropLabelGroups, anyVisible(tree, kLabelGroups) ? 1 : 0);
    SetDisplayParameter(p, kPropNoLabelGroups, anyVisible(tree, kNoLabelGroups) ? 0 : 1);
    // Written straight to its slot, not through a display property like the values above.
    p.setInt4(chartview::kSlotViewSwitch, visible(tree, kGroupScaleBoundaries) ? 1 : 0);
    return p;
}

// Takes no tree: the overview follows the configuration for depths, dates and simplified symbols,
// and is otherwise fixed.
TMapDisplayParameters OverviewDisplayParametersFor(const DisplayInputs& in, const TMapConfig& config)
{
    TMapDisplayParameters p;
    chartview::GetDefaultDisplayParameters(p);
    for (const auto& [property, value] : kOverviewFixed) SetDisplayParameter(p, property, value);
    setDepths(p, in, config);
    SetDisplayParameter(p, kPropSimplifiedSymbols, config.GetToggle(kKeySimplifiedSymbols) ? 1 : 0);
    return p;
}

std::array<uint8_t, 9> MainViewDrawOptions(const DisplayInputs& in)
{
    // With neither flag set the result is {0, 1, 1, 1, 1, 0, 0, 0, 0}; paper chart symbols clear
    // index 1 and a checked base button clears index 4.
    return {0, uint8_t(in.paperChartSymbols ? 0 : 1), 1, 1, uint8_t(in.baseButtonChecked ? 0 : 1), 0, 0, 0, 0};
}

CategoryButtonState CategoryButtonFor(const TMapViewingGroup& tree, int32_t activeTreeIndex, const std::string& categoryHint)
{
    CategoryButtonState b;
    // The base test has to come first: the later branches take the standard display group as
    // visible and look only at whether the "other" group is hidden.
    if (!visible(tree, viewinggroups::kGroupStandardDisplay)) {
        b.image = kCategoryImageBase;
        b.hint = "Base display. " + categoryHint;
    } else if (tree.IsHidden(viewinggroups::kGroupOther, true)) {
        b.image = kCategoryImageStandard;
        b.hint = "Standard display. " + categoryHint;
        // The button is down only for a standard display that comes from the standard setting's
        // own tree; another setting whose tree looks the same leaves it up.
        b.down = activeTreeIndex == viewinggroups::kSettingStandard;
    } else {
        b.image = kCategoryImageOther;
        b.hint = "Other display. " + categoryHint;
    }
    return b;
}

void ApplyDisplaySettings(MainWindowForDisplaySettings& window, DisplaySettingsState& state)
{
    chartview::MapView* view = window.MainChartView();
    // Without a main view nothing is touched, not even the changed flag or the overview.
    if (!view) return;
    state.DisplaySettingsChanged = true;
    view->BeginUpdate();
    // Runs before the inputs, configuration and tree are read, so that whatever it forces is part
    // of the values applied below.
    window.ForceSafeHazardDisplay();
    const DisplayInputs in = window.CurrentDisplayInputs();
    TMapConfig& config = ActiveMapConfig();
    TMapViewingGroup& tree = viewinggroups::ActiveViewingGroupTree();

    view->SetDisplayParameters(MainDisplayParameters(in, config, tree));
    window.ResetChartWaitCounter();
    UpdateMiniMapSettings(window, state);

    // The flag is cleared before the block runs, so a change reported by a call inside the block
    // leaves it set for a later pass.
    if (std::exchange(state.DisplaySettingsChanged, false)) {
        const CategoryButtonState current = window.CategoryButton();
        CategoryButtonState wanted = CategoryButtonFor(tree, viewinggroups::ActiveDisplaySetting, window.CategoryHintText());
        // With an unchanged image the button keeps its present hint. The test below compares image
        // and down state, so a different hint alone does not set the button again.
        if (current.image == wanted.image) {
            wanted.image = current.image;
            wanted.hint = current.hint;
        }
        if (current.image != wanted.image || current.down != wanted.down) window.SetCategoryButton(wanted);

        view->SetViewingGroups(tree);
        // Brings the configuration in line with the tree before the class filter and the view
        // properties are taken from it; the controls are refreshed here only when it reports true.
        if (config.SyncFromViewingGroups(tree)) window.UpdateChartSettingsControls();

        viewinggroups::TMapObjectClassFilter filter;
        viewinggroups::TMapObjectClassFilter::Clear(filter);
        config.ApplyClassFilter(filter);
        view->SetObjectClassFilter(&filter);
        config.ApplyToMapView(view);

        const int32_t review = config.GetInt(kKeyUpdRevIndex);
        const double start = config.GetDouble(kKeyUpdRevStart), stop = config.GetDouble(kKeyUpdRevStop);
        // Off passes false and true, custom passes true and false, and other choices pass true
        // twice. Both dates go along in each case.
        view->SetUpdateReviewPeriod(review != kUpdateReviewOff, &start, review != kUpdateReviewCustom, &stop);

        // A shown deviation panel suppresses the route word, but an alerts window with a result
        // brings it back. Otherwise 0 is passed for the route, while the anti-grounding word is
        // passed in either case.
        const bool routeFlagsShown =
            (in.bothRoutesHighlight && !in.routeDeviationPanelShown) || in.alertWindowListsResults;
        view->SetDangerHighlight(in.agndHighlight, routeFlagsShown ? in.routeHighlight : 0);
        view->SetShowBothRouteChecks(in.bothRoutesHighlight);
    }

    if (chartview::MapView* overview = window.OverviewChartView()) overview->SetDrawOptions(kOverviewDrawOptions.data());
    // The array is a temporary, so the pointer is valid only during this call.
    view->SetDrawOptions(MainViewDrawOptions(in).data());
    // Closes the BeginUpdate above; a return added between the two would leave the view's update
    // open.
    view->EndUpdate();
    window.UpdateChartSettingsControls();

    state.AnyLightOption = config.GetToggle(kKeyLightsCursor) || config.GetToggle(kKeyLightsActive) ||
                           config.GetToggle(kKeyLightsLeadSectors) || config.GetToggle(kKeyFullLightLines);
    state.LastScaleStep = in.scaleStep;
    // Called on each pass, with false as well, so the alert is rectified once the indication is no
    // longer kChartDataNonEnc.
    window.SetPaperChartAlert(in.chartDataIndication == kChartDataNonEnc);
}

void UpdateMiniMapSettings(MainWindowForDisplaySettings& window, DisplaySettingsState& state)
{
    chartview::MapView* view = window.OverviewChartView();
    if (!view) return;
    view->BeginUpdate();
    // Kept in the state as well as passed on, so the overlay painter can read the values the
    // overview was last given.
    state.OverviewDisplayParameters = OverviewDisplayParametersFor(window.CurrentDisplayInputs(), ActiveMapConfig());
    view->SetDisplayParameters(state.OverviewDisplayParameters);
    TMapViewingGroup groups;
    // Starts from the view's own groups, not the active tree, and hides two of them. A view that
    // returns no groups is left as it is.
    view->GetViewingGroups(groups);
    if (!groups.children.empty()) {
        groups.Hide(viewinggroups::kGroupText, true, false);
        groups.Hide(viewinggroups::kGroupMarinerSelections, true, false);
        view->SetViewingGroups(groups);
    }
    view->EndUpdate();
}

}  // namespace korvan::chartmanager
