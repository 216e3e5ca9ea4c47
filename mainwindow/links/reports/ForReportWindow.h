#pragma once
// The report viewer in the main program: made at start-up, hidden, and opened by the route
// bar's "Print" (the route report), by the setup list's "ENC update status" (the full chart
// update status report) and by its own "ENC Update Status" button (the chart report of the
// route). The one-second tick polls its jobs; the text window's route Save and Print go through
// it for the PDF and the printed route report.

#include <QObject>

#include <memory>
#include <filesystem>
#include <string>

#include "reports/windows/ReportWindowNeeds.h"
#include "reports/windows/TFormReport.h"

namespace korvan::mainwindow {

class TForm1;

class MainWindowForReportsOfForm final : public reports::MainWindowForReports {
public:
    explicit MainWindowForReportsOfForm(TForm1& form) : form_(form) {}
    QPoint ChartAreaBottomRight() const override;
    void RouteReportClosed() override;
    void HideTextWindow() override;
    bool TextWindowInRouteMode() const override;
    bool SaveRouteFromTextWindow() override;
    bool ChartLoadingVisible() const override;
    bool HasChartManager() const override;
    std::vector<std::string> DatabaseNames() const override;
    bool HasDatabase(const std::string& name) const override;

private:
    TForm1& form_;
};

// A child of the main window named "ReportWindow".
class ReportWindow final : public QObject {
    Q_OBJECT
public:
    explicit ReportWindow(TForm1& form);

    // The route report of the active route (the route printout already in the text window).
    void OpenRouteReport();
    // The full chart update status report.
    void OpenChartReport();
    // The route report as PDF, and printed, for the text window and the object list.
    bool SaveRouteReportPdf(const std::filesystem::path& file, std::string& error);
    void PrintRouteReport();
    // The window's colours follow the main window's palette.
    void FollowColours();
    // The viewer made anew over the generator programs of `folder` (they stand beside the main
    // program's file otherwise); for a main window whose programs lie elsewhere.
    void PlaceGenerators(const std::filesystem::path& folder);

    MainWindowForReportsOfForm side_;
    std::unique_ptr<reports::TFormReport> dialog;

protected:
    // The day, dusk and night schemes change the application's palette: a shown report is made
    // again in the new colours.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& form_;
};

ReportWindow* ReportWindowOf(const TForm1& form);

}  // namespace korvan::mainwindow
