#pragma once
// "Piracy Information": sets which piracy incidents the main chart view draws (by type and by
// period) and lists the incidents of a chart click with their details, highlighting the one
// shown; its "Piracy Note" page shows the general note of the piracy data. Compact (the filters
// only, 326 x 258) until incidents or the note widen it beside the main panel; any filter
// change, "Hide Details" and a showing without incidents make it compact again. It stays on
// top at the bottom left of the screen. The filter lives in the chart view; the window's
// controls are filled from it once. Nothing happens while the chart engine is 4.02 or older.

#include <QDialog>

#include <array>
#include <vector>

#include "navtools/layers/PiracyNeeds.h"
#include "navtools/layers/PiracyPeriods.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace korvan::vcl {
class UpDown;
}

namespace korvan::navtools {

class TPiracyInfo : public QDialog {
    Q_OBJECT
public:
    // The compact form's client area, pixels.
    static constexpr int kCompactWidth = 326, kCompactHeight = 258;

    explicit TPiracyInfo(MainWindowForPiracy& window, QWidget* parent = nullptr);

    // The incidents of a chart click (none: only the filters, e.g. as the layer is switched on).
    void ShowIncidents(const std::vector<ce::GeoId>* keys);
    void UpdateSelectAllCaption();
    void FillIncidentTabs();
    void ShowIncident(int index);
    void HideDetails(bool refresh);

    void FormShow();
    void FormHide();
    void FormClose();
    bool FormCanResize(QSize clientSize) const;
    void ButtonPiracyNoteClick();
    void ButtonHideDetailsClick();
    void ButtonSelectAllClick();
    void CheckBoxTypeClick(int box);  // CheckBoxType1Click .. CheckBoxType8Click (box 1..8)
    void RadioButtonAllClick();
    void RadioButtonLastWeeksClick();
    void RadioButtonMonthClick();
    void UpDownWeeksClick(int position);
    void UpDownMonthClick(int position);
    void TabControlInfoChange(int index);

    // The incidents of the last click, newest first.
    const std::vector<chartmanager::TMapPiracy>& Incidents() const { return incidents_; }
    bool DetailsShown() const { return detailsShown_; }

    QGroupBox* GroupBoxPeriod;
    QRadioButton* RadioButtonAll;
    QRadioButton* RadioButtonLastWeeks;
    QRadioButton* RadioButtonMonth;
    vcl::UpDown* UpDownWeeks;
    vcl::UpDown* UpDownMonth;
    QPushButton* ButtonPiracyNote;
    QPushButton* ButtonHideDetails;
    QPushButton* ButtonSelectAll;
    QGroupBox* GroupBoxTypes;
    std::array<QCheckBox*, chartview::kPiracyTypes> CheckBoxType{};
    QStackedWidget* Pages;
    QWidget* PageIncidents;
    QTabBar* TabControlInfo;
    QLabel* LabelInfoTop;
    QPlainTextEdit* MemoInfo;
    QWidget* PageNote;
    QPlainTextEdit* MemoNote;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BindEvents();
    void SetPeriod(const PiracyPeriod& period);
    void SetTypeFlag(int index, bool shown);
    void Widen();
    void SetCompact();
    // At the bottom left of the screen (beside the side tool bar when it stands at the side).
    void StandAtBottomLeft();
    // Pixels inside the program's own frame (the whole window without it).
    QSize ClientSize() const;
    void ResizeClient(QSize client);

    MainWindowForPiracy& window_;
    std::vector<chartmanager::TMapPiracy> incidents_;
    bool detailsShown_ = false;
    bool busy_ = false;
    bool initialised_ = false;
    int weeks_ = 12;
    YearMonth month_, referenceMonth_;
};

}  // namespace korvan::navtools
