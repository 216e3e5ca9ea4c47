#pragma once
// The "Mariner Objects" window: which stored symbols and lines or areas the chart shows (all,
// or a selection by kind, colour and date), dates and times in their labels, and the buttons
// that open the symbol and line tool bars, hide them, and choose and print the important line.
// Every choice goes at once into the settings block. Main thread only.

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include "objects/windows/ObjectsWindowNeeds.h"

namespace korvan::objects {

class TSymbDlg : public QWidget {
public:
    explicit TSymbDlg(MainWindowForObjectsWindow& mainWindow, QWidget* parent = nullptr);

    // ---- event handlers
    void FormShow();
    void FormHide();
    void ckSymbolsClick();
    void ckLinesClick();
    void TimeFromChange();
    void TimeToChange();
    void TimeAfterChange();
    void cklSelObjColorClick();
    void btnEditSymbClick();
    void btnEditLineClick();
    void btnShowClick();
    void btnHideClick();
    void btnSelectClick();
    void btnPrintClick();
    void rbSelClick();
    // With `showAll` "Show all" is chosen (a click on it), without it "Selection".
    void ckAllClick(bool showAll);
    void ckShowDateClick();

    QGroupBox* gbSelection;
    QRadioButton* rbSel;
    QCheckBox *ckSymbols, *ckLines;
    QListWidget* cklSelObjColor;  // rows red .. black, checkable
    QLabel *txFrom, *txTo, *txAfter;
    QDateEdit *TimeFrom, *TimeTo, *TimeAfter;
    QRadioButton* ckAll;
    QCheckBox* ckShowDate;
    QLabel* txSelect;
    QToolButton *btnSelect, *btnPrint;
    QPushButton *btnShow, *btnHide, *btnEditSymb, *btnEditLine;

    // Stretched for its captions before it is shown (a language may make them longer).
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    // A caption changed while shown: stretched again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BindEvents();
    // The colour list's swatches in the colour scheme in force.
    void ShowSwatches();
    void EnableSelection(bool on);

    MainWindowForObjectsWindow& main_;
    bool loading_ = false;  // FormShow sets the controls from the settings
};

}  // namespace korvan::objects
