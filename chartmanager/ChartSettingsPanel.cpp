/*
 * Carries values from the chart display configuration to the panel's controls, with the key index
 * as the link between the two. One constant table ties control names to keys, and tagging and text
 * loading walk it, while the update pass works from its own key lists. The update compares each
 * control with its configuration entry, writes only differences and repaints once at the end if
 * something changed. Values flow towards the panel, except that paper chart symbols make the
 * update clear two toggles in the configuration itself. The selector items must be loaded before
 * an update, because the custom date range is recognised as the last item of its list.
 */
#include "chartmanager/ChartSettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "chartmanager/Mapconfig.h"
#include "platform/win/IniFile.h"
#include "platform/win/Trace.h"

namespace korvan::chartmanager {

using enum ControlKind;

// The kind decides which texts a row gets: a check box takes a caption and a hint, the other kinds
// a hint only. A row here does not make a control follow the configuration; its key must also be
// handled in UpdateChartSettingsControls, for a check box through one of the key lists below.
const std::array<ChartSettingsControl, 33> ChartSettingsControlTable = {{
    {"ckCSShallowDng", 1, kKeyDangersShallow, CheckBox, "shallow water danger"},
    {"ckCSAllDng", 1, kKeyDangersAll, CheckBox, "all dangers"},
    {"ckCSSoundings", 1, kKeySoundingsAll, CheckBox, "spot soundings"},
    {"ckCSAllContours", 1, kKeyDepthContours, CheckBox, "all depth contours"},
    {"ckCSCablesPipes", 1, kKeyCablesAndPipes, CheckBox, "cables and pipes"},
    {"ckCSTextImportant", 1, kKeyImportantText, CheckBox, "important text"},
    {"ckCSTextOther", 1, kKeyOtherText, CheckBox, "all other text"},
    {"ckCSPosReportNames", 1, kKeyPosReportNames, CheckBox, "names for pos.reports"},
    {"ckCSBerthNum", 1, kKeyBerthNumber, CheckBox, "berth numbers"},
    {"ckCSGrid", 2, kKeyGridLines, CheckBox, "lat/long grid"},
    {"ckCSLightChar", 1, kKeyLightsCharacter, CheckBox, "light description"},
    {"ckCSLightCursor", 2, kKeyLightsCursor, CheckBox, "lights cursor info"},
    {"ckCSLightActive", 2, kKeyLightsActive, CheckBox, "active lights"},
    {"ckCSLightSectors", 2, kKeyLightsLeadSectors, CheckBox, "active lead sectors"},
    {"ckCSScaleMin", 2, kKeyScaleMin, CheckBox, "scale min"},
    {"ckCSSimpleSymb", 2, kKeySimplifiedSymbols, CheckBox, "simplified symbols"},
    {"ckCSPlainBound", 2, kKeyPlainBoundaries, CheckBox, "plain boundaries"},
    {"ckCSAccuracy", 1, kKeyAccuracySymbols, CheckBox, "accuracy"},
    {"ckCSHighlightInfo", 3, kKeyHighlightInfo, CheckBox, "highlight info"},
    {"ckCSHighlightDoc", 3, kKeyHighlightDocument, CheckBox, "highlight document"},
    {"ckCSLightFullLines", 2, kKeyFullLightLines, CheckBox, "full light lines"},
    {"ckCSUnknown", 2, kKeyUnknownShown, CheckBox, "unknown"},
    {"ckCSShallowPattern", 2, kKeyShallowPattern, CheckBox, "shallow pattern"},
    {"ckCSHighlightDate", 3, kKeyHighlightDateDependent, CheckBox, "highlight date dep."},
    {"udCSShallowCont", 2, kKeyShallowContour, DepthEdit, " 10"},
    {"udCSDeepCont", 2, kKeyDeepContour, DepthEdit, " 30"},
    {"cbCSDateDep", 3, kKeyDateDepIndex, Combo, "today"},
    {"dtpCSDateDepStart", 3, kKeyDateDepStart, DatePicker, "d.M.yy"},
    {"dtpCSDateDepStop", 3, kKeyDateDepStop, DatePicker, "d.M.yy"},
    {"cbCSUpdate", 3, kKeyUpdRevIndex, Combo, "off"},
    {"dtpCSUpdateStart", 3, kKeyUpdRevStart, DatePicker, "d.M.yy"},
    {"dtpCSUpdateStop", 3, kKeyUpdRevStop, DatePicker, "d.M.yy"},
    {"ckCSFourShades", 2, kKeyFourShades, CheckBox, "four"},
}};

namespace {

constexpr char kSection[] = "ChartSettings";
constexpr int32_t kPages = 3;

// Check boxes brought in line before the presentation-dependent ones, then after four shades.
constexpr int32_t kFirstBoxes[] = {
    kKeyDangersShallow, kKeyDangersAll,    kKeyDepthContours, kKeySoundingsAll,   kKeyCablesAndPipes,
    kKeyAccuracySymbols, kKeyImportantText, kKeyOtherText,     kKeyLightsCharacter,
};
// With paper chart symbols these two are switched off and disabled, so they cannot go through the
// plain lists.
constexpr int32_t kPaperChartOffBoxes[] = {kKeyPosReportNames, kKeyBerthNumber};
// The four shades key is in none of the lists, because a change of that box also switches the
// depth controls.
constexpr int32_t kLaterBoxes[] = {
    kKeySimplifiedSymbols, kKeyPlainBoundaries, kKeyShallowPattern, kKeyGridLines,          kKeyScaleMin,
    kKeyUnknownShown,      kKeyLightsCursor,    kKeyLightsActive,   kKeyLightsLeadSectors,  kKeyFullLightLines,
    kKeyHighlightInfo,     kKeyHighlightDocument, kKeyHighlightDateDependent,
};

struct Words {
    std::string today, ahead, route, custom, day, days, week, weeks, month, months, year, off, back;
};

// Works without a language file too: each word then takes its English default.
Words readWords(const korvan::win::IniFile* language)
{
    auto w = [&](const char* key, const char* def) {
        return language ? language->ReadString(kSection, key, def) : std::string(def);
    };
    return {w("27t1", "today"), w("27t2", "ahead"), w("27t3", "route date range"), w("27t4", "custom date range"),
            w("27t5", "day"),   w("27t6", "days"),  w("27t7", "week"),             w("27t8", "weeks"),
            w("27t9", "month"), w("27t10", "months"), w("27t11", "year"),          w("30t1", "off"),
            w("30t2", "back")};
}

// The caller picks singular or plural, so item(2, w.weeks, w.ahead) gives "2 weeks ahead" with the
// default words. The order number, unit, direction is the same in every language.
std::string item(int n, const std::string& unit, const std::string& direction)
{
    return std::to_string(n) + " " + unit + " " + direction;
}

// Returns true only when the box had to change, which the caller collects to decide on the
// repaint.
bool syncBox(int32_t key, const TMapConfig& config, ChartSettingsControls& controls)
{
    const bool on = config.GetToggle(key);
    if (controls.IsChecked(key) == on) return false;
    controls.SetChecked(key, on);
    return true;
}

// Catches its own exceptions so that a failure in one selector does not keep the other from
// getting its items. The current index is handed back with the new items, so a change of language
// keeps the selection.
void loadComboItems(int32_t key, const std::vector<std::string>& items, ChartSettingsControls& controls)
{
    try {
        controls.SetComboItems(key, items, controls.ComboIndex(key));
    } catch (const std::exception& e) {
        korvan::win::LogError("TForm1::LoadChartSettingsTexts", e.what());
    }
}

}  // namespace

// The position of an item is the index kept in the configuration: 3 is "3 days ahead", 6 is "1
// week ahead", 9 the route range. Inserting or reordering items changes the meaning of stored
// settings, and the custom range must stay last.
std::vector<std::string> DateDependentItems(const korvan::win::IniFile* language)
{
    const Words w = readWords(language);
    return {w.today,
            item(1, w.day, w.ahead),
            item(2, w.days, w.ahead),
            item(3, w.days, w.ahead),
            item(4, w.days, w.ahead),
            item(5, w.days, w.ahead),
            item(1, w.week, w.ahead),
            item(2, w.weeks, w.ahead),
            item(1, w.month, w.ahead),
            w.route,
            w.custom};
}

// Positions are configuration indexes here as well: 1 is "1 day back", 8 is "6 months back", 10
// the custom range.
std::vector<std::string> UpdateReviewItems(const korvan::win::IniFile* language)
{
    const Words w = readWords(language);
    return {w.off,
            item(1, w.day, w.back),
            item(1, w.week, w.back),
            item(2, w.weeks, w.back),
            item(3, w.weeks, w.back),
            item(1, w.month, w.back),
            item(2, w.months, w.back),
            item(3, w.months, w.back),
            item(6, w.months, w.back),
            item(1, w.year, w.back),
            w.custom};
}

void InitChartSettingsTags(ChartSettingsControls& controls)
{
    for (const auto& c : ChartSettingsControlTable) controls.SetControlTag(c.name, c.key);
}

void LoadChartSettingsTexts(const korvan::win::IniFile* language, const TMapConfig& config, ChartSettingsControls& controls)
{
    if (!language) return;
    try {
        // The present caption serves as the default, so a key absent from the language file leaves
        // the label as it is.
        controls.SetLabelCaption(PanelLabel::Page, language->ReadString(kSection, "0t", controls.LabelCaption(PanelLabel::Page)));
        controls.SetLabelCaption(PanelLabel::FourShadesLine2,
                                 language->ReadString(kSection, "34t2", controls.LabelCaption(PanelLabel::FourShadesLine2)));
        for (const auto& c : ChartSettingsControlTable) {
            if (c.kind == CheckBox)
                controls.SetCheckBoxTexts(c.key, config.GetShortName(c.key), config.GetHint(c.key));
            else
                controls.SetControlHint(c.key, config.GetHint(c.key));
        }
        // One label serves both contour fields and takes its caption from the shallow contour's
        // entry.
        controls.SetLabelCaption(PanelLabel::ContourShallowDeep, config.GetShortName(kKeyShallowContour));
        controls.SetLabelCaption(PanelLabel::DateDependent, config.GetShortName(kKeyDateDepIndex));
        controls.SetLabelCaption(PanelLabel::UpdateReview, config.GetShortName(kKeyUpdRevIndex));
        loadComboItems(kKeyDateDepIndex, DateDependentItems(language), controls);
        loadComboItems(kKeyUpdRevIndex, UpdateReviewItems(language), controls);
    } catch (const std::exception& e) {
        korvan::win::LogError("TForm1::LoadChartSettingsTexts", e.what());
    }
}

void ShowChartSettingsPage(int32_t page, ChartSettingsControls& controls)
{
    if (page < 1 || page > kPages) return;
    // The other pages are hidden before the wanted one is shown. Each step tests the state first,
    // so a call for the page already in front changes nothing.
    for (int32_t p = 1; p <= kPages; ++p)
        if (p != page && controls.PageShown(p)) controls.SetPageShown(p, false);
    if (!controls.PageShown(page)) controls.SetPageShown(page, true);
    if (!controls.PageRadioChecked(page)) controls.CheckPageRadio(page);
}

// The order of the steps matters, as later ones read back controls set by earlier ones. An
// exception is logged and ends the pass: controls already set stay set, the rest keep their old
// state, and the repaint is not reached.
void UpdateChartSettingsControls(double today, TMapConfig& config, ChartSettingsControls& controls,
                                 WindowForChartSettings& window)
{
    try {
        bool changed = false;
        // The |= form calls syncBox for every key; a short-circuiting || with changed on the left
        // would stop syncing after the first difference.
        for (int32_t key : kFirstBoxes) changed |= syncBox(key, config, controls);

        const bool paper = window.PaperChartSymbols();
        for (int32_t key : kPaperChartOffBoxes) {
            // The toggle is cleared in the configuration before syncBox reads it, so the box goes
            // off in this same pass. The old value is not kept: leaving paper chart symbols
            // enables the box again but does not tick it.
            if (paper && config.GetToggle(key)) config.SetToggle(key, false);
            controls.SetCheckEnabled(key, !paper);
            changed |= syncBox(key, config, controls);
        }

        // The depth controls are switched only when the box itself changes; a pass that finds it
        // already right leaves their enabled state alone.
        if (syncBox(kKeyFourShades, config, controls)) {
            changed = true;
            controls.SetDepthControlsEnabled(controls.IsChecked(kKeyFourShades));
        }
        for (int32_t key : kLaterBoxes) changed |= syncBox(key, config, controls);

        // The up-downs show whole metres: 10.7 m shows 10 (a depth beyond the 16-bit position,
        // or no number, shows the nearest end).
        for (int32_t key : {kKeyShallowContour, kKeyDeepContour}) {
            const double depth = std::floor(config.GetDouble(key));
            // NaN would pass through std::clamp, and converting it to int16_t is undefined, so it
            // becomes 0 first. Clamping must precede the cast for the same reason: 40000 shows as
            // 32767.
            const auto shown = int16_t(std::isnan(depth) ? 0.0 : std::clamp(depth, double(INT16_MIN), double(INT16_MAX)));
            if (controls.UpDownPosition(key) != shown) {
                controls.SetUpDownPosition(key, shown);
                changed = true;
            }
        }

        // Both selectors are set before the pickers below, whose state is derived from the
        // selected index.
        for (int32_t key : {kKeyDateDepIndex, kKeyUpdRevIndex}) {
            const int32_t index = config.GetInt(key);
            if (controls.ComboIndex(key) != index) {
                controls.SetComboIndex(key, index);
                changed = true;
            }
        }
        // With the 11 items loaded this is index 10.
        const bool custom = controls.ComboIndex(kKeyDateDepIndex) == controls.ComboCount(kKeyDateDepIndex) - 1;
        for (int32_t key : {kKeyDateDepStart, kKeyDateDepStop})
            if (controls.PickerEnabled(key) != custom) controls.SetPickerEnabled(key, custom);
        // The review pickers appear for every choice but off, not just for the custom range,
        // unlike the date-dependent pickers above.
        const bool review = controls.ComboIndex(kKeyUpdRevIndex) != kUpdateReviewOff;
        if (controls.UpdateReviewPickersShown() != review) controls.SetUpdateReviewPickersShown(review);

        // The call stands left of || so that it runs even when changed is already true.
        changed = UpdateDateDependentControls(today, config, controls, window) || changed;
        if (changed) controls.RepaintPanel();
        // Runs on every completed pass, whether or not a control changed.
        window.ForceSafeHazardDisplay();
    } catch (const std::exception& e) {
        korvan::win::LogError("TForm1::UpdateChartSettingsControls", e.what());
    }
}

}  // namespace korvan::chartmanager
