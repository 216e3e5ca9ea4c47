// Chart data let go and taken up again around a chart installation: the chart loading window
// asks the main window to detach the database (or the Admiralty Information Overlay, "AIO")
// whose files it is about to replace, and to attach it again afterwards; and it asks for the
// chart windows whose contents would go stale to be hidden.

#include <QWidget>

#include <exception>
#include <string>
#include <string_view>

#include "mainwindow/links/aio/ForAioInspector.h"
#include "mainwindow/links/chartlibrary/ForChartLibrary.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "chartloading/window/TCIMainWin.h"
#include "objects/windows/TQueryDlg.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "chartmanager/SupplementaryLayers.h"
#include "chartsupport/ChartDatabaseNames.h"
#include "chartview/MapView.h"
#include "core/helpers/ChartSetList.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "navtools/layers/TSupplementaryDlg.h"
#include "platform/win/IniFile.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"
#include "tides/windows/TTideWin.h"

namespace korvan::mainwindow {

namespace {

constexpr char kAioName[] = "AIO";

// Hides `window` when it exists and is shown.
void HideIfShown(QWidget* window)
{
    if (window != nullptr && window->isVisible()) window->hide();
}

}  // namespace

std::string TForm1::DetachedSupplementaryLayer() const { return DetachedLayerName; }

bool TForm1::DetachSupplementaryLayer(const std::string& name)
{
    try {
        if (name == kAioName && MainView) {
            MainView->DetachAioLayers();
            DetachedLayerName = kAioName;
            return true;
        }
        if (!ChartManager || !ChartManager->HasDatabase(name)) return false;
        EnableChartSetList(false);
        if (ChartManager->RemoveBase(name)) {
            DetachedLayerName = name;
            core::RefreshChartSetList(false);
            return true;
        }
        DetachedLayerName.clear();
        EnableChartSetList(true);
        return false;
    } catch (const std::exception& e) {
        win::LogError("TForm1::DetachSupplementaryLayer", e.what());
        return false;
    }
}

void TForm1::AttachSupplementaryLayer(const std::string& name)
{
    try {
        if (!name.empty()) DetachedLayerName = name;
        if (!ChartManager) return;
        bool attached = false;
        bool redraw = false;
        if (DetachedLayerName == kAioName && MainView) {
            MainView->AttachAioLayers();
            // The stored choice of the first overlay database that has one switched on decides.
            const win::IniFile choices(win::ProgramFolder() / chartmanager::kSupplementaryFile);
            for (const std::string_view name : chartsupport::kAioDatabaseNames) {
                const std::string database(name);
                const int stored = choices.ReadInteger(database, std::to_string(chartmanager::kLayerAio),
                                                       chartmanager::kNoStoredChoice);
                if (stored == chartmanager::kNoStoredChoice) continue;
                ChartManager->SetSupplementaryLayer(database, chartmanager::kLayerAio, stored != 0, true);
                if (stored != 0) {
                    attached = true;
                    break;
                }
            }
            // The notices of the new database are drawn at once when the overlay is shown.
            redraw = MainView->aioShown();
            DetachedLayerName.clear();
        } else if (!DetachedLayerName.empty()) {
            EnableChartSetList(false);
            attached = ChartManager->AddBase(DetachedLayerName);
            DetachedLayerName.clear();
        }
        // Nothing is detached any more: the operator may choose the databases again.
        EnableChartSetList(true);
        core::RefreshChartSetList(attached);
        if ((attached || redraw) && MainView) {
            MainView->BeginUpdate();
            MainView->EndUpdate(false);
        }
    } catch (const std::exception& e) {
        win::LogError("TForm1::AttachSupplementaryLayer", e.what());
    }
}

void TForm1::HideChartWindows(int32_t alsoChartLoading)
{
    try {
        if (alsoChartLoading != 0) HideIfShown(CompositionRoot::ChartLoadingWindowOf(*this));
        if (CM93Inspector && CM93Inspector->isVisible()) CM93Inspector->hide();
        if (ChartLibraryWindow* library = ChartLibraryOf(*this)) library->Hide();
        if (root_) root_->ChartLegends().HideLegend();  // Legend, INT-1 and viewing groups windows
        if (tides::windows::TTideWin* tide = tides::windows::TideWin(); tide != nullptr && tide->isVisible()) tide->hide();
        HideIfShown(findChild<objects::TQueryDlg*>("QueryDlg"));
        if (ReportWindow* report = ReportWindowOf(*this)) HideIfShown(report->dialog.get());
        if (AioInspectorOfWindow* aio = AioInspectorOf(*this)) HideIfShown(aio->window.get());
        if (SupplementaryWindow* layers = SupplementaryWindowOf(*this)) HideIfShown(layers->Dialog());  // its button goes up
    } catch (const std::exception& e) {
        win::LogError("TForm1::HideChartWindows", e.what());
    }
}

}  // namespace korvan::mainwindow
