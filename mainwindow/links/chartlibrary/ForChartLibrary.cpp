#include "mainwindow/links/chartlibrary/ForChartLibrary.h"

#include <QDate>
#include <QToolButton>

#include "chartimport/S63Manager.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartmanager/MapManager.h"
#include "chartview/CXChartCatalogue.h"
#include "chartview/EngineObject.h"
#include "chartview/MapView.h"
#include "core/startup/StartupState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/chartimport/ForChartImport.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr char kChartLoadingCaption[] = "KORVAN Chart Loading";

// The day's import log in the program's Log folder.
std::string ImportLogPath()
{
    const std::string day = QDate::currentDate().toString(QStringLiteral("yyMMdd")).toStdString();
    return (win::ProgramFolder() / "Log" / ("S63Import " + day + ".log")).string();
}

}  // namespace

bool CellRemovalSteps::Start(const std::string& database, const std::string& cell)
{
    ChartImportOfProgram* engines = CompositionRoot::ChartImportOf(form_);
    chartimport::ChartJobRunner* jobs = engines != nullptr ? engines->ChartJobs() : nullptr;
    if (jobs == nullptr || jobs->Running()) return false;
    if (jobs->Context().window == nullptr) engines->ConnectChartLoadingWindow(this);
    database_ = database;
    return jobs->StartDelete(ImportLogPath(), cell, database);
}

CellRemovalSteps::~CellRemovalSteps()
{
    ChartImportOfProgram* engines = CompositionRoot::ChartImportOf(form_);
    chartimport::ChartJobRunner* jobs = engines != nullptr ? engines->ChartJobs() : nullptr;
    if (jobs == nullptr || jobs->Context().window != this) return;
    engines->StopChartJobs();
    engines->ConnectChartLoadingWindow(nullptr);
}

void CellRemovalSteps::ShowDeleteFinished()
{
    if (form_.ChartManager && form_.ChartManager->HasDatabase(database_)) form_.ChartManager->RefreshDatabase(database_);
    if (ChartLibraryWindow* library = ChartLibraryOf(form_)) library->Open();
}

chartimport::ErrorReportAnswer CellRemovalSteps::ShowErrorReport(const std::string&, const std::string&)
{
    return chartimport::kReportSkip;
}

bool CellRemovalSteps::AskYesNo(const std::string& question)
{
    return vcl::ShowMessageBox(question, kChartLoadingCaption, vcl::MB_YESNO | vcl::MB_ICONQUESTION | vcl::MB_SYSTEMMODAL) ==
           vcl::IDYES;
}

void CellRemovalSteps::ShowLoadError(const std::string& text)
{
    vcl::ShowMessageBox(text, kChartLoadingCaption, vcl::MB_OK | vcl::MB_ICONERROR | vcl::MB_SYSTEMMODAL);
}

bool ProgramForChartLibraryOfForm::ChartManagerReady() const
{
    return form_.ChartManager != nullptr && form_.ChartManager->initialised();
}

std::vector<std::string> ProgramForChartLibraryOfForm::OpenDatabaseNames() const
{
    return form_.ChartManager ? form_.ChartManager->openDatabaseNames() : std::vector<std::string>{};
}

std::shared_ptr<ce::Database> ProgramForChartLibraryOfForm::OpenDatabase(const std::string& name) const
{
    return form_.ChartManager ? form_.ChartManager->openDatabase(name) : nullptr;
}

std::shared_ptr<chartview::CXChartCatalogue> ProgramForChartLibraryOfForm::BoundaryOverlay()
{
    if (!form_.MainView || !form_.MainView->ready()) return nullptr;
    chartview::EngineObject object;
    if (form_.MainView->GetInterface(chartview::kInterfaceChartCatalogue, &object) != win::S_OK) return nullptr;
    return chartview::engineObjectAs<chartview::CXChartCatalogue>(object);
}

void ProgramForChartLibraryOfForm::RedrawMainView()
{
    if (!form_.MainView) return;
    form_.MainView->BeginUpdate();
    form_.MainView->EndUpdate(false);
}

bool ProgramForChartLibraryOfForm::ShowDatasetOnChart(const std::string& database, const ce::GeoId& key)
{
    return form_.MainView && form_.MainView->ShowDataset(database, &key) == win::S_OK;
}

void ProgramForChartLibraryOfForm::ReleaseAutoButtons()
{
    for (QToolButton* button : {form_.AutoBtn, form_.AutoBtn2})
        if (button != nullptr) button->setChecked(false);
}

bool ProgramForChartLibraryOfForm::ImporterExists() const { return chartimport::TheS57Importer != nullptr; }

bool ProgramForChartLibraryOfForm::ImporterImporting() const
{
    return chartimport::TheS57Importer != nullptr && chartimport::TheS57Importer->Importing;
}

bool ProgramForChartLibraryOfForm::ImportManagerExists() const { return chartimport::TheS63Manager != nullptr; }

bool ProgramForChartLibraryOfForm::IsCellOutdated(const std::string& database, const std::string& cell) const
{
    return chartimport::TheS63Manager != nullptr && chartimport::TheS63Manager->IsCellOutdated(database, cell);
}

void ProgramForChartLibraryOfForm::DeleteCellFromDatabase(const std::string& database, const std::string& cell)
{
    if (ChartLibraryWindow* library = ChartLibraryOf(form_)) library->Hide();
    if (!removal_.Start(database, cell)) {
        win::LogError("TCIMainWin::DeleteCellFromDatabase", "no chart job could start for the cell " + cell);
        if (ChartLibraryWindow* library = ChartLibraryOf(form_)) library->Open();
    }
}

void ProgramForChartLibraryOfForm::OpenChartLoadingWindow()
{
    form_.HideChartWindows(0);
    form_.ChartNotBuilt.Note("the window \"Load Charts\"");
}

QRect ProgramForChartLibraryOfForm::ChartPanelPlace() const
{
    const QRect frame = form_.frameGeometry();
    const int chartWidth = form_.MapBox != nullptr ? form_.MapBox->width() : form_.width();
    const int chartLeft = form_.MapBox != nullptr ? form_.MapBox->mapTo(&form_, QPoint(0, 0)).x() : 0;
    return QRect(QPoint(frame.left() + chartLeft, frame.top()), QPoint(frame.left() + chartLeft + chartWidth - 1, frame.top() + form_.height() - 1));
}

bool ProgramForChartLibraryOfForm::ProgramTerminating() const { return form_.ExitInProgress || core::ProgramEnding; }

bool ProgramForChartLibraryOfForm::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void ProgramForChartLibraryOfForm::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

ChartLibraryWindow::ChartLibraryWindow(TForm1& form)
    : QObject(&form), side_(form), window(std::make_unique<chartlibrary::TFormCC>(side_, &form))
{
    setObjectName("ChartLibraryWindow");
    window->hide();
}

ChartLibraryWindow::~ChartLibraryWindow() { window.reset(); }

void ChartLibraryWindow::Open()
{
    window->show();
    window->raise();
}

void ChartLibraryWindow::Hide()
{
    if (window->isVisible()) window->hide();
}

ChartLibraryWindow* ChartLibraryOf(const TForm1& form) { return form.findChild<ChartLibraryWindow*>("ChartLibraryWindow", Qt::FindDirectChildrenOnly); }

}  // namespace korvan::mainwindow
