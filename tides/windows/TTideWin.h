#pragma once
// The chart engine's tide window, used while the tide prediction server is absent: the tide
// diagram or the stream diagram of one tide or tidal stream object of the charts, with a date
// picker, GMT or the object's local time, the current time and value, the next high and low
// water of a tide, the stream's direction, rate and flood or ebb, and the values under the
// mouse. While shown it borrows the chart manager's calculators and switches on the charts'
// tide port layer (183), and gives both back when hidden.
//
// One instance, made with the program's windows; TideWin() finds it.

#include <QDate>
#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "tides/windows/EngineTideDiagram.h"

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

namespace ce {
class ChartObject;
}
namespace korvan::core {
class FrameDecorator;
}

namespace korvan::tides::windows {

class TTideWin final : public QWidget {
public:
    explicit TTideWin(QWidget* parent = nullptr);
    ~TTideWin() override;

    // Shows the diagram of a tide (53362) or stream (53360, 53361, 53363) object; anything else,
    // an object without the time-zone attribute or a failing calculator leaves the window as it is.
    void ShowObject(const std::shared_ptr<ce::ChartObject>& object);
    // Once a second while shown, and after the window's own changes.
    void UpdateDisplay();
    // The current values back in the read-outs after a mouse read-out.
    void ShowCurrentValues();
    void SetColors(uint32_t entry17, uint32_t entry7, uint32_t readout, uint32_t entry4, uint32_t entry10,
                   uint32_t entry9, uint32_t entry0, uint32_t entry15);

    // The mouse over a diagram (the diagrams' events).
    void m_axTideMouseAction(double heightMetres, double hourOfDay);
    void m_axStreamMouseAction(int type, double directionDeg, double rateKnots, double hourOfDay);

    bool TidePageShown() const;
    bool GmtMode() const { return gmtMode_; }
    double ZoneOffset() const { return zoneOffset_; }
    bool CurrentShown() const { return currentShown_; }
    const std::string& StationName() const { return stationName_; }

    EngineTideDiagram *m_axTide, *m_axStream;
    QRadioButton *m_rbTimeLocal, *m_rbTimeGMT, *m_rbTimeLocal2, *m_rbTimeGMT2;
    QPushButton *m_btnPrevDate, *m_btnNextDate, *m_btnPrevDate2, *m_btnNextDate2, *m_btnClose, *m_btnClose2;
    QDateEdit *m_dtpDate, *m_dtpDate2;
    QLabel *m_lblDate, *m_lblMaxTide, *m_lblMinTide, *m_lblTime, *m_lblTide;
    QLabel *m_pnlMaxTide, *m_pnlMinTide, *m_pnlCurTime, *m_pnlCurTide;
    QLabel *m_lblDate2, *m_lblFloodEbb, *m_lblTime2, *m_lblStreamDirection, *m_lblStreamSpeed;
    QLabel *m_pnlCurTime2, *m_pnlStreamDirection, *m_pnlStreamSpeed;
    QToolButton* m_btnFloodEbb;
    // The frame painter while the program paints its windows' frames; null otherwise.
    korvan::core::FrameDecorator* FrameLook = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTidePage();
    QWidget* BuildStreamPage();
    void FormShow();
    void FormHide();
    double Now() const;
    void SetCaption();
    // The window's handlers: both pages' buttons, pickers and radio buttons.
    void m_btnCloseClick();
    void m_dtpDateChange(QDate date);
    void m_dtpDate2Change(QDate date);
    void m_btnNextDateClick();
    void m_btnPrevDateClick();
    void m_rbTimeGMTClick();
    void m_rbTimeLocalClick();
    void m_rbTimeGMT2Click();
    void m_rbTimeLocal2Click();
    void m_btnFloodEbbClick();
    // The mouse over the pages' labels, panels and buttons: operator activity, current values back.
    void TideMouseMove();
    void StepDate(int days);
    void SwitchTimeBase(bool toGmt);
    void SetReadoutColour(bool readout);
    bool WriteCurrentTide();
    bool WriteCurrentStream();
    void WriteNextHighLow();

    QStackedWidget* PageControlTide;
    QWidget *TabSheetTide, *TabSheetStream;
    ce::tide::TidalCalculator* TideCalculator = nullptr;
    ce::tide::StreamCalculator* StreamCalculator = nullptr;
    std::shared_ptr<ce::ChartObject> object_;
    int32_t Year = 0, Month = 0, Day = 0;
    double Hours = 0;
    bool gmtMode_ = true;
    double zoneOffset_ = 0;
    bool currentShown_ = true;
    std::string stationName_;
    bool Busy = false;
    uint32_t ReadoutColor = 0x008000;
    double LastNow = 0;
    std::array<bool, 4> LayerWasOn{true, true, true, true};
    std::array<bool, 3> LayerFound{};
};

TTideWin*& TideWin();

}  // namespace korvan::tides::windows
