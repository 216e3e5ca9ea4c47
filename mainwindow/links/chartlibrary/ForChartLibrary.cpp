/*
 * Connects the chart library window to the main form, its chart view and the program-wide chart
 * importers. The library's requests arrive at ProgramForChartLibraryOfForm, which checks for each
 * part before using it, since the library can be asked for things before chart loading is set up.
 * ChartLibraryWindow holds that adapter together with the window and is found again by its object
 * name through ChartLibraryOf.
 */
#include "mainwindow/links/chartlibrary/ForChartLibrary.h"

#include <QToolButton>

#include "chartimport/S63Manager.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartimport/importer/S57Importer.h"
#include "chartmanager/MapManager.h"
#include "chartview/CXChartCatalogue.h"
#include "chartview/EngineObject.h"
#include "chartview/MapView.h"
#include "core/startup/StartupState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/links/chartimport/ForChartImport.h"
#include "mainwindow/root/CompositionRoot.h"

namespace korvan::mainwindow {

bool ProgramForChartLibraryOfForm::ChartManagerReady() const
{
    return form_.ChartManager != nullptr && form_.ChartManager->initialised();
}

std::vector<std::string> ProgramForChartLibraryOfForm::OpenDatabaseNames() const
{
    return form_.ChartManager ? OpenDatabaseNamesByPlace(*form_.ChartManager) : std::vector<std::string>{};
}

std::shared_ptr<ce::Database> ProgramForChartLibraryOfForm::OpenDatabase(const std::string& name) const
{
    return form_.ChartManager ? form_.ChartManager->GetBaseInterfaces(name) : nullptr;
}

std::shared_ptr<chartview::CXChartCatalogue> ProgramForChartLibraryOfForm::BoundaryOverlay()
{
    // The view must be ready, not just present, before it is asked for an interface. Failure on
    // either count gives null.
    if (!form_.MainView || !form_.MainView->ready()) return nullptr;
    chartview::EngineObject object;
    if (form_.MainView->GetInterface(chartview::kInterfaceChartCatalogue, &object) != win::S_OK) return nullptr;
    return chartview::engineObjectAs<chartview::CXChartCatalogue>(object);
}

void ProgramForChartLibraryOfForm::RedrawMainView()
{
    if (!form_.MainView) return;
    // The update is empty on purpose: closing it is what makes the view draw.
    form_.MainView->BeginUpdate();
    form_.MainView->EndUpdate(false);
}

bool ProgramForChartLibraryOfForm::ShowDatasetOnChart(const std::string& database, const ce::GeoId& key)
{
    return form_.MainView && form_.MainView->ShowDataset(database, &key) == win::S_OK;
}

void ProgramForChartLibraryOfForm::ReleaseAutoButtons()
{
    // setChecked emits no clicked signal, so handlers tied to a click do not run.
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
    // The chart loading window runs the delete job and shows its steps.
    if (chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form_)) {
        // The library is hidden before the job starts. Without a loading window nothing is deleted
        // and the library stays open.
        if (ChartLibraryWindow* library = ChartLibraryOf(form_)) library->Hide();
        loading->DeleteCellFromDatabase(database, cell);
    }
}

void ProgramForChartLibraryOfForm::OpenChartLoadingWindow()
{
    form_.HideChartWindows(0);
    if (chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form_)) {
        loading->show();
        loading->raise();
    }
}

QRect ProgramForChartLibraryOfForm::ChartPanelPlace() const
{
    const QRect frame = form_.frameGeometry();
    const int chartWidth = form_.MapBox != nullptr ? form_.MapBox->width() : form_.width();
    const int chartLeft = form_.MapBox != nullptr ? form_.MapBox->mapTo(&form_, QPoint(0, 0)).x() : 0;
    // QRect takes both corners as included, hence the - 1. With the frame at (100, 50), the chart
    // 200 from the left and 800 wide, and a form height of 600, the corners are (300, 50) and
    // (1099, 649), which is 800 by 600. Without a MapBox the form's full width is used.
    return QRect(QPoint(frame.left() + chartLeft, frame.top()), QPoint(frame.left() + chartLeft + chartWidth - 1, frame.top() + form_.height() - 1));
}

bool ProgramForChartLibraryOfForm::ProgramTerminating() const { return form_.ExitInProgress || core::StartupAborted; }

bool ProgramForChartLibraryOfForm::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void ProgramForChartLibraryOfForm::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

// side_ is declared before window, so it is complete when the window receives it.
ChartLibraryWindow::ChartLibraryWindow(TForm1& form)
    : QObject(&form), side_(form), window(std::make_unique<chartlibrary::TFormCC>(side_, &form))
{
    // ChartLibraryOf searches for this very name, so the two must change together and no other
    // direct child of the form may use it.
    setObjectName("ChartLibraryWindow");
    window->hide();
}

// The form is also the window's Qt parent. Deleting the window here takes it off the form's child
// list, so it is not deleted twice.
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
