#include "mainwindow/links/objects/ForTextWindow.h"

#include <ctime>

#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/links/reports/ForReports.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/routes/RouteBarButton.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/LanguageTexts.h"
#include "objects/list/ObjectTexts.h"
#include "objects/routes/RoutePrintout.h"
#include "platform/win/AtomicWrite.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/form/ToolBarStrip.h"

namespace korvan::mainwindow {

// The chart box starts right of a side tool bar.
QPoint ChartAreaBottomRightOf(const TForm1& form)
{
    const QRect frame = form.frameGeometry();
    const int chartWidth = form.MapBox != nullptr ? form.MapBox->width() : form.width();
    const int sideToolBar = form.VerticalToolBarMode() && form.ToolBar2 != nullptr ? form.ToolBar2->width() : 0;
    return {frame.left() + chartWidth + sideToolBar, frame.top() + form.height()};
}

QPoint MainWindowForTextWindowOfForm::ChartAreaBottomRight() const { return ChartAreaBottomRightOf(form_); }

std::string MainWindowForTextWindowOfForm::RouteSavedText() const
{
    return form::LanguageText(form::kTextRouteSavedAs, objects::kRouteSavedText);
}

MainWindowForTextWindowOfForm::StoredRoute MainWindowForTextWindowOfForm::ActiveStoredRoute()
{
    StoredRoute stored;
    const int32_t id = core::ActiveRoute->routeId;
    if (id == 0) return stored;
    objects::ReadObjectTexts(objects_.store, id, stored.texts);
    objects::IdRecord header;
    if (objects_.store.ReadHeader(objects::kKindRoute, id, header) == 0) stored.time = header.time;
    return stored;
}

bool MainWindowForTextWindowOfForm::WriteActiveRouteLst(const std::filesystem::path& file)
{
    return userData_.routeFiles.ExportActiveRoutes(objects::LstRouteKind::kActive, file);
}

void MainWindowForTextWindowOfForm::RoutePrintoutClosed()
{
    if (btnPrintRt != nullptr) btnPrintRt->setChecked(false);
}

void MainWindowForTextWindowOfForm::ArchiveChartUsageLog() { ArchiveChartUsageLogNow(); }

bool MainWindowForTextWindowOfForm::PrintRouteReport()
{
    ReportWindow* report = ReportWindowOf(form_);
    if (report == nullptr) return false;
    report->PrintRouteReport();
    return true;
}

bool MainWindowForTextWindowOfForm::SaveRouteReportPdf(const std::filesystem::path& file, std::string& error)
{
    ReportWindow* report = ReportWindowOf(form_);
    if (report == nullptr) {
        error = "File save failed\nReason:no report viewer to write the route report";
        return false;
    }
    return report->SaveRouteReportPdf(file, error);
}

TextWindow::TextWindow(TForm1& form, MarinerObjects& objects, UserDataOfStore& userData)
    : window(form, objects, userData), dialog(std::make_unique<objects::TDlgFileEdit>(window, &form)), form_(form)
{
    QToolButton* button = AddRouteBarButton(form, "btnPrintRt", "Print", "Print the route");
    if (button == nullptr) return;
    window.btnPrintRt = button;
    QObject::connect(button, &QToolButton::clicked, dialog.get(), [this] { RtPrintExecute(); });
}

namespace {

// The route printout of the active route into `ReportTextFile`; nothing unless the route is
// stored and selected.
void WriteRoutePrintout(const std::filesystem::path& ReportTextFile)
{
    const std::optional<std::string> text = objects::RoutePrintoutText(*core::ActiveRoute, std::time(nullptr));
    if (!text) return;
    std::error_code ec;
    std::filesystem::create_directories(ReportTextFile.parent_path(), ec);
    const win::WriteResult written = win::AtomicWriteFile(ReportTextFile, *text);
    if (!written) win::LogError("WriteRoutePrintout", "the route printout was not written: " + written.error);
}

}  // namespace

// Pressed: the route printout of the active route into route.txt of the Log folder, loaded in
// route mode, and the route report shown (without the report viewer, the text window shows the
// printout). A route that is not stored and selected writes nothing, and the window shows what
// the file holds.
// Released: the report viewer hides.
void TextWindow::RtPrintExecute()
{
    ReportWindow* report = ReportWindowOf(form_);
    if (window.btnPrintRt != nullptr && !window.btnPrintRt->isChecked()) {
        if (report != nullptr) report->dialog->hide();
        return;
    }
    // The program's Log folder, whatever the case of its name on disk.
    const std::filesystem::path file = win::ResolveNoCase(win::ProgramFolder(), "log") / "route.txt";
    WriteRoutePrintout(file);
    if (report == nullptr) {
        dialog->ShowRoutePrintout(file);
        return;
    }
    if (dialog->isVisible()) dialog->hide();  // before route mode: hiding it ends route mode
    dialog->LoadRoutePrintout(file);
    report->OpenRouteReport();
}

objects::TDlgFileEdit* TextWindowOf(const TForm1& form)
{
    return form.findChild<objects::TDlgFileEdit*>("DlgFileEdit", Qt::FindDirectChildrenOnly);
}

void ShowTextFile(TForm1& form, const std::filesystem::path& file, QSize size, bool editable, int headerLines)
{
    objects::TDlgFileEdit* text = TextWindowOf(form);
    if (text != nullptr) text->ShowFile(file, size, editable, headerLines);
}

}  // namespace korvan::mainwindow
