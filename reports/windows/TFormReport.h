#pragma once
// The report viewer: the route report of the active route (kind 1) and the chart update status
// report (kind 2), both rendered as pages by their generator programs. It shows one page at a
// time scaled to its width, pages with its arrow buttons, Page Up, Page Down, Home and End and
// the mouse wheel, prints a report, saves it as PDF, and for the chart report offers the chart
// database and two options, regenerating the report on the third second after the last change.
// Jobs run on the managers' workers; the main window's one-second timer polls them through
// TimerTick, and meanwhile a wait panel tells what is under way. One page is held at a time: its
// document, and its picture scaled for the window. Made once at start-up; main thread only.

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <memory>
#include <string>

#include "platform/print/PageFiles.h"
#include "reports/charts/TReportChartsManager.h"
#include "reports/route/TReportRouteManager.h"
#include "reports/windows/ReportWindowNeeds.h"

namespace korvan::reports {

enum ReportKind : int { kRouteReport = 1, kChartsReport = 2 };

class TFormReport : public QWidget {
    Q_OBJECT

public:
    TFormReport(MainWindowForReports& mainWindow, QWidget* parent = nullptr, ReportPlaces places = DefaultReportPlaces());
    ~TFormReport() override;

    void SetReportKind(int kind);
    void SetRouteFiltered(bool filtered);
    void ColoursChanged(TColor text, TColor background, TColor header);
    // PDF of the current kind into `file`; false with `error` when the job could not be started.
    bool SaveToPDF(const std::string& file, std::string& error);
    void UpdateScreenRoute();
    void UpdateScreenCharts();
    void TimerTick();

    // ---- published handlers
    void FormShow(bool bySystem = false);
    void FormHide();
    void FormResize();
    void ButtonPrevClick();
    void ButtonNextClick();
    void ButtonPrintClick();
    void ButtonSaveClick();
    void ButtonCloseClick();
    void ButtonChartReportClick();
    void cmbChartsDBChange();
    void cbChartsNonOfficialClick();
    void cbChartsAllScalesClick();
    // A key released with no modifier or mouse button held: Page Up, Page Down, Home, End.
    void PageKey(int key);
    // The wheel over the page area: 20 pixels a notch.
    void PageWheel(int delta);

    bool IsShowingPages() const;
    void ShowPages(bool show);
    void ShowPage(int n);
    void FillDatabaseList();
    void ShowWaitMessage(const QString& text);
    void SetWaitText(const QString& text);

    int ReportKind = kRouteReport;
    int CurrentPage = 1;
    int PageCount = 0;
    TColor BackColour = 0xFFFFFF;
    int PageMargin = 0;
    bool RefreshPending = false;
    int OptionsCountdown = 0;
    std::string ChartDatabase = "ENC";
    bool RouteFiltered = false;
    bool OfficialOnly = true;
    bool AllScales = true;

    TReportRouteManager RouteReport;
    TReportChartsManager ChartsReport;

    QScrollArea* ScrollBoxPage;
    QWidget* PaintBoxPage;
    QWidget* PanelWait;
    QLabel* LabelWait;
    QWidget *PanelBottomWait, *PanelBottomRoute, *PanelBottomCharts;
    QPushButton *ButtonCloseWait, *ButtonCloseRoute, *ButtonSaveRoute, *ButtonPrintRoute, *ButtonChartReport, *ButtonPrevRoute,
        *ButtonNextRoute;
    QLabel* LabelPageRoute;
    QPushButton *ButtonCloseCharts, *ButtonSaveCharts, *ButtonPrintCharts, *ButtonPrevCharts, *ButtonNextCharts;
    QLabel *LabelDBCharts, *LabelPageCharts;
    QComboBox* cmbChartsDB;
    QCheckBox *cbChartsAllScales, *cbChartsNonOfficial;

    // The page as shown: the scaled picture, cut by PageMargin on every edge.
    const QImage& PageBitmap() const { return pageBitmap_; }
    // Paints the paint box: the bitmap's part from (PageMargin, PageMargin) at its origin.
    void PaintPagePaint();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReportJobManager& Manager();
    void ScalePage();
    void UpdateArrows();
    void PlaceLabelWait();
    void LayoutPanels();
    // The window sized for a client area of the report width and `clientHeight` pixels.
    void ResizeClient(int clientHeight);
    void StartColourUpdate();
    // The completion events of each kind, with its own manager and texts.
    void OnRoutePagesReady();
    void OnChartPagesReady();
    void OnRoutePrintDone();
    void OnChartPrintDone();
    void OnRoutePdfSaved();
    void OnChartPdfSaved();
    void OnRouteReporterError();
    void OnChartReporterError();
    void PagesReady(ReportJobManager& manager);
    void RefreshOrShowPages(ReportJobManager& manager);
    void PrintDone(ReportJobManager& manager);
    void PdfSaved(ReportJobManager& manager, const char* savedAs, const char* caption);
    void ReporterError(ReportJobManager& manager, const char* unknown, const char* prefix, const char* caption);
    bool PrepareCharts(QString& failure);
    QString RouteCaption() const;

    MainWindowForReports& main_;
    std::unique_ptr<print::SvgPage> PageMetafile;  // the loaded page; freed on hide
    QImage pageBitmap_;
    bool routeHidden_ = false;
};

}  // namespace korvan::reports
