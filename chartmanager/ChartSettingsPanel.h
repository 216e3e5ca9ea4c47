#pragma once
// The chart settings panel of the tool dialog's "Chart" tab: three pages of check boxes, depth
// fields, selectors and date pickers, each control carrying the key index of the chart display
// configuration entry it shows. This is the panel's logic: the controls' key indexes, their
// language texts, the page switch and bringing every control in line with the configuration.
// The window's controls are reached through ChartSettingsControls, by key index. Main thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "chartmanager/DatePeriods.h"

namespace korvan::win {
class IniFile;
}

namespace korvan::chartmanager {

class TMapConfig;

enum class ControlKind { CheckBox, DepthEdit, Combo, DatePicker };

// The range of the shallow and deep contour up-downs: 0..1000 m.
inline constexpr int kContourMaxMetres = 1000;

// One control of the panel.
struct ChartSettingsControl {
    const char* name;
    int32_t page;
    int32_t key;
    ControlKind kind;
    const char* formCaption;
};
extern const std::array<ChartSettingsControl, 33> ChartSettingsControlTable;

// The labels whose captions the panel sets.
enum class PanelLabel { Page, FourShadesLine2, ContourShallowDeep, DateDependent, UpdateReview };

// The panel's controls as the logic reads and sets them.
class ChartSettingsControls : public PeriodControls {
public:
    // Writes the key index into every control's tag (once, by the main window's constructor).
    virtual void SetControlTag(const char* controlName, int32_t key) = 0;
    virtual bool IsChecked(int32_t key) const = 0;
    virtual void SetChecked(int32_t key, bool checked) = 0;
    virtual void SetCheckEnabled(int32_t key, bool enabled) = 0;
    // The shallow / deep contour edits with their up-downs and their label.
    virtual void SetDepthControlsEnabled(bool enabled) = 0;
    virtual int16_t UpDownPosition(int32_t key) const = 0;
    virtual void SetUpDownPosition(int32_t key, int16_t position) = 0;
    virtual void SetComboIndex(int32_t key, int32_t index) = 0;
    virtual std::vector<std::string> ComboItems(int32_t key) const = 0;
    // Replaces the items in one begin/end update of the list and selects `selected` again.
    virtual void SetComboItems(int32_t key, const std::vector<std::string>& items, int32_t selected) = 0;
    virtual bool UpdateReviewPickersShown() const = 0;
    // The update review pickers and their dash.
    virtual void SetUpdateReviewPickersShown(bool shown) = 0;
    virtual void RepaintPanel() = 0;
    // A check box's caption and hint; the hint of another control.
    virtual void SetCheckBoxTexts(int32_t key, const std::string& caption, const std::string& hint) = 0;
    virtual void SetControlHint(int32_t key, const std::string& hint) = 0;
    virtual std::string LabelCaption(PanelLabel label) const = 0;
    virtual void SetLabelCaption(PanelLabel label, const std::string& caption) = 0;
    // Pages 1..3: the page panel and its radio button.
    virtual bool PageShown(int32_t page) const = 0;
    virtual void SetPageShown(int32_t page, bool shown) = 0;
    virtual bool PageRadioChecked(int32_t page) const = 0;
    virtual void CheckPageRadio(int32_t page) = 0;
};

// What updating the controls needs besides the panel.
class WindowForChartSettings : public RoutesForPeriods {
public:
    // The INT 1 (paper chart) presentation is selected.
    virtual bool PaperChartSymbols() const = 0;
    virtual void ForceSafeHazardDisplay() = 0;
};

void InitChartSettingsTags(ChartSettingsControls& controls);
// The texts of the language file's section "ChartSettings" (nothing with a null file).
void LoadChartSettingsTexts(const korvan::win::IniFile* language, const TMapConfig& config, ChartSettingsControls& controls);
// The 11 items of the date-dependent and the update review selector from the language words.
std::vector<std::string> DateDependentItems(const korvan::win::IniFile* language);
std::vector<std::string> UpdateReviewItems(const korvan::win::IniFile* language);
// Pages 1..3; other numbers change nothing.
void ShowChartSettingsPage(int32_t page, ChartSettingsControls& controls);
// Brings every control in line with the configuration.
void UpdateChartSettingsControls(double today, TMapConfig& config, ChartSettingsControls& controls,
                                 WindowForChartSettings& window);

}  // namespace korvan::chartmanager
