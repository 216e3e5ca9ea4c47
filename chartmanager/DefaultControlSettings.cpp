/*
 * Puts the chart display and the user settings back to their defaults in one fixed sequence, run
 * inside a single update of the main view. The sequence sets the display category, the
 * configuration entries and the scale, then walks a table of settings and window steps, and ends
 * with the steps that need computed values. A text naming the current step travels along by
 * reference, so that a failure can be logged with the place where it happened. The free functions
 * for scale, outline and position source hold the arithmetic and choices apart from the window.
 */
#include "chartmanager/DefaultControlSettings.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <variant>
#include <vector>

#include "chartmanager/Mapconfig.h"
#include "chartmanager/Noticemanager.h"
#include "chartview/MapView.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "platform/win/Trace.h"
#include "viewinggroups/DisplaySettings.h"

namespace korvan::chartmanager {

namespace {

using korvan::viewinggroups::kCategoryStandard;

constexpr double kDefaultSpanNm = 3.0;  // from the centre each way
constexpr double kOutlineMinMm = 6.0;
constexpr double kMetresPerNm = 1852.0;
constexpr int32_t kMagnificationOne = 10;
constexpr int32_t kApplyAtNextTick = 1;
constexpr int32_t kSourcePosition1 = 0, kSourcePosition2 = 1, kSourceDeadReckoning = 2;

// The display configuration entries the reset sets, in order.
struct ConfigDefault {
    int32_t key;
    int32_t value;  // on/off as 1/0 for toggles
};
// The stated size must match the number of entries: missing ones would be zero-filled without a
// compiler error and would write 0 to key 0.
constexpr std::array<ConfigDefault, 15> kConfigDefaults{{
    {kKeyAccuracySymbols, 0}, {kKeyDateDepIndex, 0}, {kKeyHighlightDateDependent, 0}, {kKeyFullLightLines, 0},
    {kKeyHighlightInfo, 0}, {kKeyHighlightDocument, 0}, {kKeyUnknownShown, 1}, {kKeyScaleMin, 0},
    {kKeyShallowPattern, 0}, {kKeyDangersShallow, 1}, {kKeyFourShades, 0}, {kKeySimplifiedSymbols, 0},
    {kKeyPlainBoundaries, 0}, {kKeyUpdRevIndex, 0}, {kKeyLightsActive, 0},
}};

// The indications the reset takes down itself, beside the settings they stand for.
void ClearHighlightIndications(SrnNoticeStates& s) { s.HighlightsOff = s.RouteHighlightsOff = false; }
void ClearRelativeVectorsIndication(SrnNoticeStates& s) { s.RelativeVectors = false; }

// One step of the reset after the chart: a setting by its user settings key, or a window step;
// then, for some, the indications it clears.
struct Step {
    // Must never be null, since its first character is read to tell a setting from a window step.
    const char* section;  // empty for a window step
    const char* key;
    UserValue value;
    DefaultStep step;
    void (*clearIndications)(SrnNoticeStates&) = nullptr;
};

// The table order is the order of execution. A row uses either section, key and value or the
// window step; the unused part stays empty and is not read.
const std::vector<Step>& LaterSteps()
{
    static const std::vector<Step> steps{
        {"MenuSetup", "boat_off", int32_t{5}, {}},
        {"MenuSetup", "boat_sens", int32_t{5}, {}},
        {"", "", {}, DefaultStep::AutoFollowWhenFixed},
        {"", "", {}, DefaultStep::ResetDisplay},
        {"Dialogs", "obj_sel_fixed", true, {}},
        {"Dialogs", "symb_show", true, {}},
        {"Dialogs", "line_show", true, {}},
        {"Dialogs", "obj_sel_color", int32_t{8}, {}},
        {"DtaExtras", "symb_btn_down", true, {}},
        {"", "", {}, DefaultStep::FinishEditsAndRestoreRoute1},
        {"DtaExtras", "trk_show_namedate", false, {}},
        {"DtaExtras", "trk_show_mark", false, {}},
        {"DtaExtras", "trk_show_visible2", false, {}},
        {"DtaExtras", "track2route", false, {}},
        {"DtaExtras", "trk_show_timestep", int32_t{3}, {}},
        {"DtaExtras", "track_btn_down", true, {}},
        {"MenuSetup", "safe_fwd", int32_t{9}, {}},
        {"MenuSetup", "agnd_highlight", int32_t{-1}, {}},
        {"MenuSetup", "route_highlight", int32_t{-1}, {}},
        {"MenuSetup", "route_highlight_always", true, {}, ClearHighlightIndications},
        {"", "", {}, DefaultStep::RefreshDangerHighlight},
        {"", "", {}, DefaultStep::ClearSelectedTarget},
        {"", "", {}, DefaultStep::ClosePickTools},
        {"", "", {}, DefaultStep::CloseChartInstallation},
        {"MenuSetup", "warning_navhazards", false, {}},
        {"MenuSetup", "boat_vector", int32_t{5}, {}},
        {"MenuSetup", "targets_show_relcrs", false, {}, ClearRelativeVectorsIndication},
        {"Setup", "show_ass_tgt_as_ais", true, {}},
        {"ShipData", "ais_active", int32_t{4}, {}},
        {"MenuSetup", "ais_range", int32_t{2}, {}},
        {"MenuSetup", "ais_sleep_filter", true, {}},
        {"MenuSetup", "targets_sleep_classb_range", int32_t{6}, {}},
        {"MenuSetup", "ais_hideB", true, {}},
        {"MenuSetup", "targets_show_aton_phys", int32_t{1}, {}},
        {"MenuSetup", "targets_show_aton_virt", int32_t{1}, {}},
        {"MenuSetup", "targets_show_aton_mob_phys", int32_t{1}, {}},
        {"MenuSetup", "targets_show_aton_mob_virt", int32_t{1}, {}},
        {"MenuSetup", "targets_show_aton_synth", int32_t{1}, {}},
        {"MenuSetup", "targets_show_aton_dim", int32_t{0}, {}},
        {"MenuSetup", "targets_show_sart", int32_t{1}, {}},
        {"MenuSetup", "targets_show_base_stn", int32_t{1}, {}},
        {"MenuSetup", "targets_show_sarair", int32_t{1}, {}},
        {"MenuSetup", "ais_track", int32_t{0}, {}},
    };
    return steps;
}

void RunLater(DefaultSettingsWindow& window, const Step& s)
{
    if (*s.section)
        window.ApplySetting(s.section, s.key, s.value);
    else
        window.RunDefaultStep(s.step);
    // Runs after the setting was applied, so an exception there leaves the indication standing.
    if (s.clearIndications) s.clearIndications(NoticeStates);
}

// Steps 2 to 38 of the reset, inside the main view's update.
void ResetSteps(DefaultSettingsWindow& window, korvan::chartview::MapView& view, std::string& entry)
{
    window.HideDefaultsWindow();
    window.RunDefaultStep(DefaultStep::LeaveScreenTestMode);

    entry = "display category";
    auto& tree = korvan::viewinggroups::ActiveViewingGroupTree();
    tree.ApplyCategoryDefaults(kCategoryStandard);
    window.SetDisplayCategory(kCategoryStandard);
    window.RunDefaultStep(DefaultStep::SelectS52Presentation);

    entry = "display configuration";
    TMapConfig& config = ActiveMapConfig();
    for (const auto& d : kConfigDefaults) {
        // This entry takes its own path, so its value in the table is not used; it also switches
        // the lead sector entry, which the table does not list.
        if (d.key == kKeyLightsActive) {  // the text groups come before the light entries
            tree.SetVisible(1100, true, false);
            tree.Hide(1200, true, false);
            config.SetToggle(kKeyLightsActive, false);
            config.SetToggle(kKeyLightsLeadSectors, false);
            continue;
        }
        // The entry's own kind decides the setter, so a 0 in the table can mean either the number
        // 0 or off.
        if (config.Entry(d.key).ValueKind == kValueInt)
            config.SetInt(d.key, d.value);
        else
            config.SetToggle(d.key, d.value != 0);
    }

    entry = "DtaExtras/dispmode";
    window.ApplySetting("DtaExtras", "dispmode", int32_t{0});

    entry = "default scale";
    // The distance across the chart box is measured before the scale changes, because DefaultScale
    // relates it to the scale still in force.
    const auto [a, b] = DefaultScaleProbePoints(window.ChartBoxSize(), window.ScreenSize());
    ce::GeoPoint from{}, to{};
    view.ScreenToGeo(a, from);
    view.ScreenToGeo(b, to);
    float distance = 0;
    ce::geo::InvPosComputation_f(from, to, &distance, nullptr);
    view.SetScale(DefaultScale(window.CurrentScale(), distance), 0);

    for (const auto& s : LaterSteps()) {
        // Set before the step runs, so the log names the one that failed, such as
        // "MenuSetup/boat_off"; window steps all share one label.
        entry = *s.section ? std::string(s.section) + "/" + s.key : "window step";
        RunLater(window, s);
    }
    entry = "MenuSetup/shipoutline";
    // Decided after the new scale is set, because the pixels per nautical mile depend on the
    // scale.
    window.ApplySetting("MenuSetup", "shipoutline", ShipOutlineOn(window.BoatWidthMetres(), window.PixelsPerNm(), window.PixelsPerMm()));
    entry = "MenuSetup/warning_repeat_60s";
    window.ApplySetting("MenuSetup", "warning_repeat_60s", true);
    entry = "position source";
    window.RunDefaultStep(DefaultStep::ChoosePositionSource);
    window.RunDefaultStep(DefaultStep::SwitchTargetDisplaysOn);
    entry = "MenuSetup/ais_lost_alarm";
    window.ApplySetting("MenuSetup", "ais_lost_alarm", false);
    window.SendMonitorBrightness();
    window.SetDisplayApplyCountdown(kApplyAtNextTick);
    window.HideDefaultsWindow();
}

}  // namespace

// Measures along the shorter side of the screen, so that the default span fits both ways. The
// screen's shape decides, not the box's: on a landscape screen a box of 1000 by 800 gives (500, 0)
// and (500, 800). A square screen is measured across.
std::pair<QPoint, QPoint> DefaultScaleProbePoints(QSize box, QSize screen)
{
    if (screen.width() > screen.height()) return {QPoint(box.width() / 2, 0), QPoint(box.width() / 2, box.height())};
    return {QPoint(0, box.height() / 2), QPoint(box.width(), box.height() / 2)};
}

// Scales the current value by the wanted span, twice 3 miles, over the measured one, then rounds
// up to the next full thousand so that no less than the span is shown. At 50000 with 8 miles
// across, 37500 becomes 38000, which shows about 6.1 miles.
double DefaultScale(int32_t currentScale, double distanceNm)
{
    // Written as a negation so that NaN is refused as well as zero and negative distances. The
    // exception ends the reset, and the later steps do not run.
    if (!(distanceNm > 0)) throw std::domain_error("the chart box spans no distance");
    return std::ceil(2.0 * currentScale * kDefaultSpanNm / distanceNm * 0.001) * 1000.0;
}

bool ShipOutlineOn(double beamMetres, double pixelsPerNm, double pixelsPerMm)
{
    // Compares whole pixels. A beam of 40 m at 1000 pixels per mile gives 21, below the 24 that 6
    // mm take at 4 pixels per mm, so the outline is off; at 1200 pixels per mile it gives 25 and
    // is on.
    return std::trunc(beamMetres / kMetresPerNm * pixelsPerNm) >= std::trunc(kOutlineMinMm * pixelsPerMm);
}

// Keeps any source other than dead reckoning. From dead reckoning it moves to a position input
// whose timeout is not negative and whose status is not 0. The second input is considered only
// with shipPosSwap set, and then goes before the first; if neither qualifies, dead reckoning
// stays.
int32_t DefaultPositionSource(const PositionInputs& in)
{
    if (in.source != kSourceDeadReckoning) return in.source;
    if (in.shipPosSwap && in.timeout[1] >= 0 && in.status[1] != 0) return kSourcePosition2;
    if (in.timeout[0] >= 0 && in.status[0] != 0) return kSourcePosition1;
    return kSourceDeadReckoning;
}

bool ResetToDefaultControlSettings(DefaultSettingsWindow& window)
{
    korvan::chartview::MapView* view = window.MainView();
    // Leaves before the update begins, so nothing has changed and nothing is logged.
    if (!view || !window.MapManagerExists()) return false;
    std::string entry = "start";
    view->BeginUpdate();
    bool done = true;
    try {
        ResetSteps(window, *view, entry);
    } catch (const std::exception& e) {
        // Nothing is rolled back: settings applied before the failing step keep their defaults,
        // and the caller learns of the partial reset only through false.
        korvan::win::LogError("ResetToDefaultControlSettings", entry + ": " + e.what());
        done = false;
    }
    // Reached after a logged failure too, so the BeginUpdate above is matched and the view does
    // not stay in its update state.
    view->EndUpdate();
    return done;
}

}  // namespace korvan::chartmanager
