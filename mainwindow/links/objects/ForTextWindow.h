#pragma once
// The text window in the main program: made at start-up, hidden, and shown by its openers (the
// mariner objects window's line position list, the data page's data info file, the Log page's
// reports, and the route bar's "Print" with the route printout of the active route) at the
// bottom right of the chart.

#include <filesystem>
#include <memory>

#include <QSize>
#include <QToolButton>

#include "objects/windows/TDlgFileEdit.h"
#include "objects/windows/TextWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;
struct MarinerObjects;
class UserDataOfStore;

class MainWindowForTextWindowOfForm final : public objects::MainWindowForTextWindow {
public:
    MainWindowForTextWindowOfForm(TForm1& form, MarinerObjects& objects, UserDataOfStore& userData)
        : form_(form), objects_(objects), userData_(userData)
    {
    }
    QPoint ChartAreaBottomRight() const override;
    StoredRoute ActiveStoredRoute() override;
    std::string RouteSavedText() const override;
    bool WriteActiveRouteLst(const std::filesystem::path& file) override;
    void RoutePrintoutClosed() override;
    void ArchiveChartUsageLog() override;
    bool PrintRouteReport() override;
    bool SaveRouteReportPdf(const std::filesystem::path& file, std::string& error) override;

    QToolButton* btnPrintRt = nullptr;  // the route bar's "Print"

private:
    TForm1& form_;
    MarinerObjects& objects_;
    UserDataOfStore& userData_;
};

struct TextWindow {
    TextWindow(TForm1& form, MarinerObjects& objects, UserDataOfStore& userData);
    MainWindowForTextWindowOfForm window;
    std::unique_ptr<objects::TDlgFileEdit> dialog;  // a child of the main window named "DlgFileEdit"

    // The route bar's "Print": pressed, the route printout of the active route in route mode,
    // and the route report shown in the report viewer; released, the report viewer hides.
    void RtPrintExecute();

private:
    TForm1& form_;
};

// The main window's text window; null when it is not made yet.
objects::TDlgFileEdit* TextWindowOf(const TForm1& form);

// Where the floating text and report windows stand: the bottom right corner of the chart area.
QPoint ChartAreaBottomRightOf(const TForm1& form);

// Shows `file` in the main window's text window; nothing when the window is not made yet.
void ShowTextFile(TForm1& form, const std::filesystem::path& file, QSize size, bool editable, int headerLines);

}  // namespace korvan::mainwindow
