/*
 * Connects the report dialog with the main window in both directions. MainWindowForReportsOfForm
 * answers the dialog's questions about the text window, chart loading and chart databases, while
 * ReportWindow owns the dialog and opens, saves or prints with it. Each of these actions sets the
 * report kind first, since one dialog serves both reports. ReportWindow is a child of the form,
 * found by its object name.
 */
#include "mainwindow/links/reports/ForReportWindow.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QToolButton>

#include <string>
#include <vector>

#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "mainwindow/links/objects/ForTextWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "platform/win/Paths.h"

namespace korvan::mainwindow {
namespace {

// Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
reports::TColor ColourOf(const QColor& colour) { return colour.red() | (colour.green() << 8) | (colour.blue() << 16); }

}  // namespace

QPoint MainWindowForReportsOfForm::ChartAreaBottomRight() const { return ChartAreaBottomRightOf(form_); }

void MainWindowForReportsOfForm::RouteReportClosed()
{
    if (auto* button = form_.findChild<QToolButton*>("btnPrintRt")) button->setChecked(false);
    if (objects::TDlgFileEdit* text = TextWindowOf(form_)) text->LeaveRouteMode();
}

void MainWindowForReportsOfForm::HideTextWindow()
{
    if (objects::TDlgFileEdit* text = TextWindowOf(form_); text != nullptr && text->isVisible()) text->hide();
}

bool MainWindowForReportsOfForm::TextWindowInRouteMode() const
{
    const objects::TDlgFileEdit* text = TextWindowOf(form_);
    return text != nullptr && text->RouteMode;
}

bool MainWindowForReportsOfForm::SaveRouteFromTextWindow()
{
    objects::TDlgFileEdit* text = TextWindowOf(form_);
    if (text == nullptr) return false;
    text->OKBtnClick();
    // True only when the route type read after the OK step is PDF; another type and a missing text
    // window both give false.
    return text->LastRouteType == objects::kRouteFilePdf;
}

bool MainWindowForReportsOfForm::ChartLoadingVisible() const
{
    const chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form_);
    return loading != nullptr && loading->isVisible();
}

bool MainWindowForReportsOfForm::HasChartManager() const { return form_.ChartManager != nullptr; }

std::vector<std::string> MainWindowForReportsOfForm::DatabaseNames() const
{
    std::vector<std::string> names;
    if (!form_.ChartManager) return names;
    const int32_t count = form_.ChartManager->GetDatabaseCount();
    for (int32_t i = 0; i < count; ++i) {
        std::string name, display;
        // An index whose name cannot be read is left out, so a position in the result need not
        // equal the database index.
        if (form_.ChartManager->GetDatabaseName(i, name, display)) names.push_back(name);
    }
    return names;
}

bool MainWindowForReportsOfForm::HasDatabase(const std::string& name) const
{
    return form_.ChartManager && form_.ChartManager->HasDatabase(name);
}

ReportWindow::ReportWindow(TForm1& form)
    : QObject(&form), side_(form), dialog(std::make_unique<reports::TFormReport>(side_, &form)), form_(form)
{
    setObjectName("ReportWindow");
    dialog->installEventFilter(this);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden dialog is skipped because both Open methods take the colours before showing it.
    if (watched == dialog.get() && event->type() == QEvent::PaletteChange && dialog->isVisible()) FollowColours();
    return QObject::eventFilter(watched, event);
}

void ReportWindow::PlaceGenerators(const std::filesystem::path& folder)
{
    // The new dialog starts afresh: the old one's kind and route filter are gone, the event filter
    // must be installed again, and pointers to the old dialog no longer hold.
    dialog.reset();
    dialog = std::make_unique<reports::TFormReport>(side_, &form_, reports::ReportPlaces{folder, win::ProgramFolder()});
    dialog->installEventFilter(this);
}

void ReportWindow::FollowColours()
{
    const QPalette palette = QApplication::palette();
    dialog->ColoursChanged(ColourOf(palette.color(QPalette::WindowText)), ColourOf(palette.color(QPalette::Base)),
                           ColourOf(palette.color(QPalette::Button)));
}

void ReportWindow::OpenRouteReport()
{
    // Hidden first so that show is a new opening with the new kind, not a change under an open
    // window.
    if (dialog->isVisible()) dialog->hide();
    dialog->SetReportKind(reports::kRouteReport);
    FollowColours();
    dialog->show();
    dialog->raise();
}

void ReportWindow::OpenChartReport()
{
    if (dialog->isVisible()) dialog->hide();
    dialog->SetRouteFiltered(false);
    dialog->SetReportKind(reports::kChartsReport);
    FollowColours();
    dialog->show();
    dialog->raise();
}

bool ReportWindow::SaveRouteReportPdf(const std::filesystem::path& file, std::string& error)
{
    // An open chart report gives way, but an open route report stays on screen.
    if (dialog->isVisible() && dialog->ReportKind != reports::kRouteReport) dialog->hide();
    dialog->SetReportKind(reports::kRouteReport);
    // False with an empty error still means failure: the caller then has no message of its own to
    // show.
    if (dialog->SaveToPDF(file.string(), error)) return true;
    if (dialog->isVisible()) error.clear();  // the viewer shows it
    return false;
}

void ReportWindow::PrintRouteReport()
{
    if (dialog->isVisible() && dialog->ReportKind != reports::kRouteReport) dialog->hide();
    dialog->SetReportKind(reports::kRouteReport);
    dialog->ButtonPrintClick();
}

ReportWindow* ReportWindowOf(const TForm1& form)
{
    return form.findChild<ReportWindow*>("ReportWindow", Qt::FindDirectChildrenOnly);
}

}  // namespace korvan::mainwindow
