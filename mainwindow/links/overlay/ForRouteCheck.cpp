/*
 * Connects the route check to the windows that show its progress and outcome. The check panel is
 * shown and hidden around the work; the results then go to the alerts window, the object store and
 * the route editor, in that order. Windows that are absent are skipped, so a result can still
 * reach the others.
 */
#include "mainwindow/links/overlay/ForRouteCheck.h"

#include "chartmanager/clicks/ChartClicks.h"

#include "alerts/windows/TAlarmDlg.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/reports/ForReportWindow.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/TDbObj.h"
#include "objects/routes/StoredCheckMarks.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {

chartview::MapView* MainWindowForRouteCheck::MainView() const { return form_.MapBoxView; }

void MainWindowForRouteCheck::ShowCheckPanel(const std::string& text)
{
    vcl::Panel* panel = form_.CheckPanel;
    if (!panel) return;
    const core::DerivedColours& colours = core::CurrentColours();
    panel->SetColor(core::ToQColor(colours.StatusPanelFace));
    panel->SetFontColor(core::ToQColor(colours.StatusPanelText));
    panel->SetCaption(QString::fromStdString(text));
    panel->show();
    panel->raise();
    // repaint draws at once, where update would wait for the event loop; the text therefore
    // appears even if the caller keeps the thread busy afterwards.
    panel->repaint();
}

void MainWindowForRouteCheck::HideCheckPanel()
{
    if (form_.CheckPanel) form_.CheckPanel->hide();
}

void MainWindowForRouteCheck::ListRouteCheckResults(int route)
{
    if (alerts::TAlarmDlg* window = form_.AlarmDlg) {
        // The route is set before the results are built; the route painting also reads this mode,
        // as 1 or 2, to tell which route the alerts window highlights.
        window->mode = route;
        window->BuildResults(true);
    }
    // The findings go with the stored route before the route editor reads its leg marks back.
    if (MarinerObjects* objects = form_.MarinerObjectStore(); objects != nullptr && objects->open && core::ActiveRoute)
        objects::StoreRouteCheckMarks(objects->store, *core::ActiveRoute, RoutesLoadedForward(), StoredSafetyCodingOf(form_));
    if (form_.WpDlg && !form_.WpDlg->isHidden()) form_.WpDlg->UpdateRoute(true);
}

void MainWindowForRouteCheck::RequestRepaint() { loop::RequestOverlayRepaint(); }

bool MainWindowForRouteCheck::RoutesLoadedForward() const
{
    // Without chart clicks there is no loading direction to ask for, and forward is assumed.
    return form_.ChartClicks == nullptr || form_.ChartClicks->State.RouteForward;
}

void MainWindowForRouteCheck::RegenerateShownRouteReport()
{
    // A report window that is hidden or shows another kind of report is left as it is.
    if (ReportWindow* report = ReportWindowOf(form_);
        report != nullptr && report->dialog->isVisible() && report->dialog->ReportKind == reports::kRouteReport)
        report->dialog->UpdateScreenRoute();
}

void TForm1::StartRouteCheck() { RouteChecks().StartRouteCheck(); }
overlay::RouteCheckStarter& TForm1::RouteChecks() { return root_->RouteChecks(); }

}  // namespace korvan::mainwindow
