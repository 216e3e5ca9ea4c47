#pragma once
// The "Past Tracks" window: which stored past tracks the chart shows (a fixed span of dates or a
// recent period, or tracks picked one by one), names, dates and time marks, the short own-ship
// track, the colour a clicked track gets, the deviation of the track-to-route conversion, and
// the export of the soundings along the shown tracks. Every choice goes at once into its
// setting; the tools it raises act on the next chart click. Main thread only.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include "objects/tracks/TrackSelection.h"
#include "objects/windows/TrackWindowNeeds.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"

namespace korvan::objects {

class TDbObj;

// Colour codes a clicked track can take (the IdRecord type of a track).
enum TrackColourCode : uint8_t { kTrackBlack = 1, kTrackBlue = 2, kTrackGreen = 3, kTrackYellow = 4, kTrackMagenta = 5, kTrackRed = 6 };

class TTrackDlg : public QWidget {
public:
    TTrackDlg(TDbObj& store, MainWindowForTrackWindow& mainWindow, QWidget* parent = nullptr);
    ~TTrackDlg() override;

    // The colour code the next clicked track gets; black at every start.
    uint8_t TrackColourCodeValue() const { return trackColourCode_; }
    // The bounds the settings give now.
    TrackTimeBounds Bounds() const;
    // "n tracks x NM": the tracks the last drawing of the chart showed (the overlay calls it
    // after each drawing while the window is visible).
    void ShowTotal();

    // ---- event handlers
    void FormShow();
    void FormHide();
    void TimeFromChange();
    void TimeToChange();
    void TimeAfterChange();
    void rbSpanClick();
    void rbLastClick();
    void cbTimeLastChange();
    void ckShowNameClick();
    void ckShowMarkClick();
    void cbMark1Change();
    void cbMark2Change();
    void ckVisible2Click();
    void rb12hClick();
    void ckMark2Click();
    void btnShowClick();
    void btnHideClick();
    void btnSelectClick();
    void btnColorClick();
    // The colour panels: TrackColourCode takes the panel's code, pnColor its colour.
    void pnRedClick();
    void pnBlueClick();
    void pnGreenClick();
    void pnYellowClick();
    void pnMagentaClick();
    void pnBlackClick();
    void ColourPanelClick(uint8_t code);
    void btnCutClick();
    void btnDelClick();
    void btnTrkClearClick();
    void ckTrack2RouteClick();
    void udTrackConvChangingEx(bool& allowChange, int newValue, vcl::UpDownDirection direction);
    void edTrackConvKeyUp();
    // The main window's typing hold-off ran out: the deviation edit shows the up-down's value
    // again; true when it has the focus.
    bool RewriteEditText();
    void btnExecuteClick();

    QGroupBox* gbPrimary;
    QLabel* txShow;
    QCheckBox *ckShowName, *ckShowMark;
    QComboBox* cbMark1;
    vcl::Panel* Panel1;
    QRadioButton* rbSpan;
    QLabel *txFrom, *txTo, *txAfter;
    QDateEdit *TimeFrom, *TimeTo, *TimeAfter;
    QRadioButton* rbLast;
    QComboBox* cbTimeLast;
    QLabel* txTotal;
    vcl::Panel* pnTotal;
    QLabel* txSelect;
    QToolButton *btnSelect, *btnColor;
    vcl::Panel *pnColor, *pnRed, *pnBlue, *pnGreen, *pnYellow, *pnMagenta, *pnBlack;
    QToolButton *btnCut, *btnTrkClear, *btnDel;
    QGroupBox* gbSecondary;
    QLabel* txShow2;
    QCheckBox* ckVisible2;
    QRadioButton *rb1h, *rb12h;
    QCheckBox* ckMark2;
    QComboBox* cbMark2;
    QGroupBox* gbTrackConv;
    QCheckBox* ckTrack2Route;
    QLineEdit* edTrackConv;
    vcl::UpDown* udTrackConv;
    QPushButton *btnExecute, *btnShow, *btnHide;

    QString HourWord = "hour", HoursWord = "hours";
    // The period list in the language in use, its selection kept: first the past-track length
    // in hours ("%.1g" and HourWord, or HoursWord above one hour), then `later` in order.
    void SetPeriodTexts(const QString& hour, const QString& hours, const QStringList& later);

    // Stretched for its captions (objects/windows/CaptionStretch.h) before it is shown.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // A caption changed while the window is shown (a language's): the window is stretched again.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BindEvents();
    void EnableSpan(bool fixed);
    // The colour panels and the chosen colour in the colour scheme's samples (also at each change).
    void SampleColours();
    void ShowDeviation();

    TDbObj& store_;
    MainWindowForTrackWindow& main_;
    uint8_t trackColourCode_ = kTrackBlack;
    QDateTime LastKeyTime;
    bool loading_ = false;
    bool typing_ = false;  // a typed deviation moves the up-down
    int colourListener_ = 0;
};

}  // namespace korvan::objects
