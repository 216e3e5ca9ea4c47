#pragma once
// The tide window: one tide or tidal-stream station of the tide prediction server, as the tide
// manager delivers it. Its pages: the tide or stream graph over 1 to 7 days, the hourly heights
// or rates, the high and low waters (or slack waters and strongest streams), the levels and
// notes with the station search, and the safe tide windows above a minimum safe tide, one of
// which can be selected as the route's tide window. Stay-on-top, one for the program, shown by
// the main window's Tide button and chart clicks on stations. Main thread only.
//
// Times are UTC day numbers; they become display time (UTC, station or ship time, the tide
// manager's time mode) only where they are shown.

#include <QDate>
#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/colours/ColourScheme.h"
#include "tides/TTData.h"
#include "tides/windows/TTTableLayout.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QStackedWidget;
class QTableWidget;

namespace korvan::core {
class FrameDecorator;
}
namespace korvan::vcl {
class UpDown;
}
namespace korvan::tides {
class TTManager;
}

namespace korvan::tides::windows {

class TideWindowNeeds;
class TTGraphPlot;
class TablePaintBox;
struct TablePageColours;

class TTotalTideWin final : public QWidget {
    Q_OBJECT
public:
    enum class Page { GraphTide, GraphStream, Values, HWLW, Levels, Safe };

    TTotalTideWin(TTManager& manager, TideWindowNeeds& needs, QWidget* parent = nullptr);
    ~TTotalTideWin() override;

    // Once, after the tide manager: the charts and the time-mode button of the manager's mode.
    void Init();
    // Selects a station and fetches seven days of its predictions from the reference time;
    // false with LastError set when the server refuses.
    bool SelectStation(const std::string& number);
    void UpdateDisplay();
    void Tick();           // once a second while shown
    void RedrawGraph();    // the chart views' time moved
    void HourlyRefresh();  // once an hour while shown
    void SetColors(const core::TTWinColors& colours);
    bool SetMinSafeTide(double metres);
    // The days as the days up-downs set them (1 to 7; others are not applied).
    void SetGraphDays(int days);
    void ClearSelectedSafeWindow();
    // While the window shows its Safe page, the page is filled again (the route's ETAs moved).
    void RefreshSafePage();
    // The safe interval at a row of the Safe page becomes the route's tide window, or the
    // selected one is dropped.
    void SelectSafeWindow(int row);
    // The selected tide window's port, double-clicked: that station is selected again when
    // another is shown, and brought into the chart view.
    void PanelSelTidePortDblClick();
    void SetDate(double date);
    Page CurrentPage() const { return page_; }
    void ShowPage(Page page);

    std::string LastError;
    double StartTime = 0.0;
    double GraphDays = 1.0;
    double MinSafeTide = 0.0;
    double MaxSafeTide = 0.0;
    double SelectedTime = 0.0, SelectedValue = 0.0, SelectedDirection = 0.0;
    double CursorTime = 0.0, CursorValue = 0.0, CursorDirection = 0.0;
    bool MapDataWasOn = false;
    int DateSyncCountdown = 0;
    int EditSyncCountdown = -1;
    core::TTWinColors Colors;
    TTData StationData;

    // The controls the tests and the main window's link reach.
    QRadioButton *rbGraph, *rbValues, *rbHWLW, *rbLevels, *rbSafe;
    QRadioButton *rbTimeUTC, *rbTimeLocal, *rbTimeECDIS;
    QLabel* LabelDate;
    QPushButton *ButtonDayPrev, *ButtonDayNext;
    QDateEdit* dtpDate;
    // The pages of PageControlMain, in the order of Page.
    QWidget *TabSheetGraphTide, *TabSheetGraphStream, *TabSheetValues, *TabSheetHWLW, *TabSheetLevels, *TabSheetSafe;
    // The panels below the charts: days, minimum safe tide and read-outs.
    QWidget *PanelTideControls, *PanelStreamControls;
    QLabel *LabelTideTime, *LabelTideHeight, *LabelStreamTime, *LabelStreamRate, *LabelStreamDir;
    TTGraphPlot *ChartTide, *ChartStream;
    QLabel *PanelTideTime, *PanelTideHeight, *PanelStreamTime, *PanelStreamRate, *PanelStreamDir;
    QCheckBox *cbTideMinSafe, *cbTideMinSafe2;
    QLineEdit *EditTideMinSafe, *EditTideMinSafe2, *EditTideDays, *EditStreamDays;
    // Tenths of a metre (1 to 200) and whole days (1 to 7) beside their edits.
    vcl::UpDown *udTideMinSafe, *udTideMinSafe2, *udTideDays, *udStreamDays;
    // The Heights and HW / LW pages: a scroll box each with the paint box that copies the page's
    // picture (one picture for both: the page laid out last).
    QScrollArea *sbValues, *sbHWLW;
    TablePaintBox *pbValues, *pbHWLW;
    QPixmap HWLWBitmap;
    // What the picture was last laid out with: the boxes and their days, or the hourly cells.
    DayBoxLayout DayBoxesDrawn;
    std::vector<TTHWLWStrings> HWLWDaysDrawn;
    std::vector<TTEbbFloodStrings> EbbFloodDaysDrawn;
    HourLayout HoursDrawn;
    // The controls the window hides when it is made small.
    QWidget *PanelControls, *PanelDate, *PanelSafeRight;
    QGroupBox *GroupBoxPages, *GroupBoxTimeZone;
    QLabel *LabelDays, *LabelStreamDays;
    QTableWidget* sgTideWins;
    QLabel* PanelSafeTable;
    // The Safe page's right side: the message and the minimum safe tide at the top, the selected
    // tide window (its caption, then a caption and a value panel each for from, to, port,
    // minimum safe tide, waypoint and duration), the select button at the bottom.
    QWidget *PanelSafeRightTop, *PanelSelSafe, *PanelSafeRightBottom;
    QLabel *LabelSafe1, *LabelSafe2, *PanelSelTideCap;
    QLabel *PanelSelTideFrom, *PanelSelTideTo, *PanelSelTidePort, *PanelSelTideMinSafe, *PanelSelTideWP, *PanelSelTideDur;
    QPushButton* ButtonSelectSafe;
    // The Levels page: the three header lines, the station search, the notes and the levels.
    QLabel* MemoHeader;
    QWidget* PanelSearch;
    QLabel* LabelSearch;
    QPlainTextEdit* MemoNotes;
    QTableWidget* PanelLevels;  // the levels: full name, short name and height of each, one row a level
    QLineEdit* EditSearch;
    // The frame painter while the program paints its windows' frames; null otherwise.
    core::FrameDecorator* FrameLook = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The wheel never scrolls the pages: over a focused days or minimum-safe-tide edit it steps
    // the value by a day or a tenth of a metre.
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildControls();
    // Where the shown window stands (TideWindowNeeds::ShownPosition).
    void StandAtTheFoot();
    QWidget* BuildGraphPage(bool tide);
    QWidget* BuildPicturePage(QScrollArea*& scrollBox, TablePaintBox*& paintBox);
    // Controls hidden by the window's outer size, then the shown page laid out again.
    void FormResize();
    TablePageColours PageColours() const;
    // The scroll box of the table pages (each fills the page stack).
    QSize PictureBoxSize();
    // The picture made or resized to `size`; the paint box takes that size.
    void SizePicture(QSize size, TablePaintBox* paintBox);
    QWidget* BuildLevelsPage();
    QWidget* BuildSafePage();
    void UpdateCaption();
    void UpdatePageButtons();
    void RecalcGraph(bool tide);
    void UpdateTideReadout();
    void UpdateStreamReadout();
    void UpdateHeightsPage();
    void UpdateHWLWPage();
    void UpdateEbbFloodPage();
    void DrawTideHeights();
    void DrawStreamRates();
    // The day boxes at the HW / LW page's size, each drawn with its day.
    template <class Day, class DrawDay>
    void DrawDayBoxes(const std::vector<Day>& days, DayBoxSize box, DrawDay drawDay);
    // The hourly cells at the heights page's size, drawn with each row's texts.
    template <class Entry, class DrawRow>
    void DrawHours(const std::vector<Entry>& entries, HourColumnSize size, DrawRow drawRow);
    void UpdateLevelsPage();
    void UpdateSafeWindows();
    void SyncEdits();
    void rbPageClick();
    void rbTimeClick();
    void ButtonDayPrevClick();
    void ButtonDayNextClick();
    void dtpDateChange(const QDate& date);
    // What a page does when it is shown (ShowPage).
    void TabSheetGraphTideShow();
    void TabSheetGraphStreamShow();
    void TabSheetValuesShow();
    void TabSheetHWLWShow();
    void TabSheetLevelsShow();
    void TabSheetSafeShow();
    // The mouse over a graph page outside its chart: no time under the mouse.
    void TabSheetGraphTideMouseMove();
    void TabSheetGraphStreamMouseMove();
    // The mouse over a chart (days from the start; NaN off the chart) and a button pressed on it.
    void ChartTideMouseMove(double days);
    void ChartStreamMouseMove(double days);
    void ChartTideMouseDown(Qt::MouseButton button);
    void ChartStreamMouseDown(Qt::MouseButton button);
    void ChartMouseMove(bool tide, double days);
    void ChartMouseDown(bool tide, Qt::MouseButton button);
    // The minimum safe tide's two views, the graph page's and the Safe page's: each acts only
    // while its page is shown and mirrors itself into the other.
    void cbTideMinSafeClick();
    void cbTideMinSafe2Click();
    void EditTideMinSafeKeyUp();
    void EditTideMinSafe2KeyUp();
    void udTideMinSafeChangingEx(int tenths);
    void udTideMinSafe2ChangingEx(int tenths);
    void MinSafeTideClicked(bool safePage);
    void MinSafeTideTyped(bool safePage);
    void MinSafeTideStepped(bool safePage, int tenths);
    void EditTideDaysKeyUp();
    void EditStreamDaysKeyUp();
    void GraphDaysTyped(bool tidePage);
    void udDaysChangingEx(int days);
    void ButtonSelectSafeClick();
    // The officer typed into an edit less than 800 ms ago: the edit's text is left alone.
    bool TypedJustNow() const;
    // Enter in the search field: the first station found.
    void EditSearchKeyUp();
    void SetDateQuietly(double displayTime);
    bool IsTideStation() const { return StationData.IsTide; }
    bool HasHeights() const;
    const TTStation* Station() const;
    double Now() const;
    double ToDisplay(double utc) const;

    TTManager& manager_;
    TideWindowNeeds& needs_;
    Page page_ = Page::GraphTide;
    bool IgnoreDateChange = false;
    std::chrono::steady_clock::time_point LastEditKeyTime{};
    QStackedWidget* PageControlMain = nullptr;
};

// The one tide window of the program; null until the main window makes it.
TTotalTideWin*& TotalTideWin();

}  // namespace korvan::tides::windows
