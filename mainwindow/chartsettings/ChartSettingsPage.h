#pragma once
// The chart settings panel pnCSMain on the tool dialog's "Chart" tab: three pages of check boxes,
// depth fields, selectors and date pickers, each control tagged with the key index of the
// chart display configuration entry it shows, and the page selector. The panel's logic lives in
// the chart manager; this widget is the controls it reads and sets. An operator change writes
// the control's value into its configuration entry and reports the key through OnChanged.

#include <QDate>
#include <QWidget>

#include <functional>
#include <map>

#include "chartmanager/ChartSettingsPanel.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace korvan::vcl {
class Panel;
class UpDown;
}

namespace korvan::mainwindow {

class ChartSettingsPage final : public QWidget, public chartmanager::ChartSettingsControls {
public:
    static constexpr int kPages = 4;  // page 4 is an empty panel

    explicit ChartSettingsPage(QWidget* parent);

    // After an operator change of the control of `key` (its value is in the configuration).
    std::function<void(int32_t key)> OnChanged;
    // A contour up-down's position about to change to `metres` (its buttons, its edit's arrow
    // keys or a typed value): the window writes the contour itself, without a controls refresh.
    std::function<void(int32_t key, int metres)> OnContourChanging;

    // The controls by key index, for the window's handlers and tests.
    QCheckBox* CheckBox(int32_t key) const;
    QComboBox* Combo(int32_t key) const;
    QDateEdit* Picker(int32_t key) const;
    vcl::UpDown* UpDownOf(int32_t key) const;
    QRadioButton* PageRadio(int32_t page) const;
    QWidget* PagePanel(int32_t page) const;

    // chartmanager::PeriodControls
    int32_t ComboIndex(int32_t key) const override;
    int32_t ComboCount(int32_t key) const override;
    double PickerDate(int32_t key) const override;
    void SetPickerDate(int32_t key, double date) override;
    bool PickerEnabled(int32_t key) const override;
    void SetPickerEnabled(int32_t key, bool enabled) override;
    // chartmanager::ChartSettingsControls
    void SetControlTag(const char* controlName, int32_t key) override;
    bool IsChecked(int32_t key) const override;
    void SetChecked(int32_t key, bool checked) override;
    void SetCheckEnabled(int32_t key, bool enabled) override;
    void SetDepthControlsEnabled(bool enabled) override;
    int16_t UpDownPosition(int32_t key) const override;
    void SetUpDownPosition(int32_t key, int16_t position) override;
    void SetComboIndex(int32_t key, int32_t index) override;
    std::vector<std::string> ComboItems(int32_t key) const override;
    void SetComboItems(int32_t key, const std::vector<std::string>& items, int32_t selected) override;
    bool UpdateReviewPickersShown() const override;
    void SetUpdateReviewPickersShown(bool shown) override;
    void RepaintPanel() override;
    void SetCheckBoxTexts(int32_t key, const std::string& caption, const std::string& hint) override;
    void SetControlHint(int32_t key, const std::string& hint) override;
    std::string LabelCaption(chartmanager::PanelLabel label) const override;
    void SetLabelCaption(chartmanager::PanelLabel label, const std::string& caption) override;
    bool PageShown(int32_t page) const override;
    void SetPageShown(int32_t page, bool shown) override;
    bool PageRadioChecked(int32_t page) const override;
    void CheckPageRadio(int32_t page) override;

private:
    // The operator's changes: the page radio shows its page; a box, selector, picker or
    // contour up-down hands its new position to OnContourChanging.
    void rbCSPageClick();
    void ckCSClick(int32_t key, bool on);
    void cbCSChange(int32_t key, int index);
    void dtpCSChange(int32_t key, QDate date);
    void udCSShallowContChangingEx(int metres);
    void udCSDeepContChangingEx(int metres);
    void build();
    void addControl(const chartmanager::ChartSettingsControl& control, QPoint at);
    QLabel* label(chartmanager::PanelLabel which) const;
    void addLabel(chartmanager::PanelLabel which, QWidget* parent, const char* caption, const char* name, QRect at);
    void report(int32_t key);  // an operator change of the control of `key`

    QRadioButton *rbCSPage1 = nullptr, *rbCSPage2 = nullptr, *rbCSPage3 = nullptr, *rbCSPage4 = nullptr;
    QWidget *pnCSPage1 = nullptr, *pnCSPage2 = nullptr, *pnCSPage3 = nullptr, *pnCSPage4 = nullptr;
    std::map<int32_t, QWidget*> byKey_;  // the control (for a depth, its up-down) of each key index
    std::map<int32_t, QLineEdit*> depthEdits_;
    std::map<chartmanager::PanelLabel, QLabel*> labels_;
    QLabel* updateDash_ = nullptr;
    bool settingUp_ = false;  // controls set by the program report no change
};

}  // namespace korvan::mainwindow
