#pragma once
// The maritime calculations window of the main window: made hidden at start-up and owned by the
// composition root, shown and hidden by the calculation tool button, with what it needs of the
// main window. The chart clicks hand it the estimated-position marks: one placed with "Mark EP",
// one picked with "Select EP for DR" to start dead reckoning from.

#include <QPoint>

#include <memory>
#include <optional>

#include "navtools/marcalc/MarCalcWindow.h"
#include "navtools/marcalc/TMarCalc.h"

namespace korvan::mainwindow {

class TForm1;

// The estimated-position mark: its symbol number and option (the colour field).
inline constexpr int kEstimatedPositionSymbol = 54;
inline constexpr int kEstimatedPositionOption = 4;

class MarCalcOfWindow final : public navtools::MarCalcWindow {
public:
    explicit MarCalcOfWindow(TForm1& form);
    ~MarCalcOfWindow() override;
    MarCalcOfWindow(const MarCalcOfWindow&) = delete;
    MarCalcOfWindow& operator=(const MarCalcOfWindow&) = delete;

    navtools::TMarCalc& Window() { return *window_; }
    const navtools::TMarCalc& Window() const { return *window_; }

    // The calculation tool button (either twin): both take its state; the window is visible
    // exactly while it is down.
    void CalcBtnClick(bool down);
    // A mark was stored at `at` by the chart click: with "Mark EP" down it was the estimated
    // position, so placing ends, the button is released and the log has it.
    void MarkStored(const ce::GeoPoint& at, int symbol);
    // The query tool picked the stored symbol `symbol` at `at`: an estimated-position mark with
    // "Select EP for DR" down starts dead reckoning from it (true); anything else is shown as usual.
    bool StartDeadReckoningFromMark(int symbol, const ce::GeoPoint& at);
    // The pick tools closed: "Select EP for DR" goes up with them.
    void PickToolsClosed();
    // The chart cursor while the LOP page picks and moves LOPs ("ReAnchor" or a "Move" down):
    // the drag cursor with a LOP in hand, else the arrow; none while the page neither picks nor
    // moves.
    std::optional<int> LopCursor() const;
    // One pass of the own-ship update ran: the lines of position age while own ship is known.
    void OwnShipUpdated();

    // navtools::MarCalcWindow
    ce::GeoPoint OwnShipPosition() const override;
    double OwnShipSog() const override;
    double OwnShipCog() const override;
    ce::GeoPoint ChartCenter() const override;
    void PanChartTo(const ce::GeoPoint& at) override;
    QRect MainWindowRect() const override;
    QRect ChartPanelRect() const override;
    QRect RightPanelRect() const override;
    void LayoutPanels() override;
    void CalculationWindowShown() override;
    void CalculationWindowHidden() override;
    void RegisterOperatorActivity() override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    void StartEstimatedPositionPlacing() override;
    void EndSymbolPlacing() override;
    void SetQueryTool(bool down) override;
    void StopDeadReckoning() override;
    std::tm ProgramClock() const override;
    std::optional<ce::GeoPoint> LastSensorPosition() const override;
    void LogsMayHaveChanged() override;
    void ReleaseBearingTool() override;
    void HideBearingList() override;
    void CloseBearingEntry(bool hints) override;
    void RequestChartRepaint() override;
    std::optional<QPoint> GeoToScreen(const ce::GeoPoint& at) const override;
    std::optional<ce::GeoPoint> ScreenToGeo(QPoint at) const override;
    QPoint ChartCursorPoint() const override;
    QSize ChartAreaSize() const override;
    QPoint OwnShipScreenPoint() const override;
    double HalfScreenHeightNm() const override;
    double OwnShipCourse() const override;
    RadarPoint SelectedRadar() const override;
    std::optional<ce::GeoPoint> StartDeadReckoningFromFix(const ce::GeoPoint& fix) override;

    bool CalcWindowOpen = false;

private:
    // Dead reckoning from an estimated position, as position source 2 and out of the
    // operator's DR mode.
    void StartDeadReckoningAt(const ce::GeoPoint& at);

    TForm1& form_;
    // The symbol tool's choice while "Mark EP" borrows it.
    struct SymbolChoice {
        bool placing;
        int symbol;
        int colour;
    };
    std::optional<SymbolChoice> borrowedSymbol_;
    std::unique_ptr<navtools::TMarCalc> window_;
};

}  // namespace korvan::mainwindow
