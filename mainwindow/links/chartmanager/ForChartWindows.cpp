/*
 * Gives the legend, the INT-1 dictionary, the zones of confidence window and the chart object
 * inspector their access to the main window. Calls run both ways: the windows ask here for sizes,
 * positions and chart data, and requests about the legend are passed to ChartLegendWindows, which
 * owns it and its button. Most answers are read live from the form. Windows that may be absent or
 * hidden count as not visible or as size 0, so layout sums need no special case.
 */
#include "mainwindow/links/chartmanager/ForChartWindows.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

#include "alerts/windows/TAlarmDlg.h"
#include "chartloading/window/TCIMainWin.h"
#include "chartmanager/MapManager.h"
#include "chartmanager/Objinspctor.h"
#include "core/startup/StartupState.h"
#include "mainwindow/frame/ErrorBox.h"
#include "mainwindow/links/chartmanager/ForChartLegendWindows.h"
#include "mainwindow/links/manualupdates/ForManualUpdates.h"
#include "mainwindow/links/objects/ForRouteEditor.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "sentences/input/InputReading.h"

namespace korvan::mainwindow {

chartview::MapView* WindowForChartWindows::MainView() { return form_.MapBoxView; }

int WindowForChartWindows::MainWindowHeight() const { return form_.height(); }

int WindowForChartWindows::ManualUpdateWindowHeight() const
{
    // Looked up at each call; without a manual update window the height is 0.
    const ManualUpdateWindow* updates = ManualUpdateWindowOf(form_);
    return updates != nullptr ? updates->ShownHeight() : 0;
}

// Includes the title bar and borders, unlike MainWindowHeight, which is the inner height: the two
// don't mix in one calculation.
QRect WindowForChartWindows::MainWindowRect() const { return form_.frameGeometry(); }

ce::GeoPoint WindowForChartWindows::PickPosition() const { return form_.PickPosition; }

bool WindowForChartWindows::AlertObjectShown() const { return form_.AlertObjectShown; }

// A start-up that was broken off counts as exiting too.
bool WindowForChartWindows::ProgramExiting() const { return form_.ExitInProgress || core::StartupAborted; }

void WindowForChartWindows::RequestOverlayRedraw() { form_.PaintOverlay(false); }

void WindowForChartWindows::RegisterOperatorActivity() { sentences::RegisterOperatorActivity(0); }

bool WindowForChartWindows::ExternalVideoShown() const { return form_.ExternalVideoShown(); }

void WindowForChartWindows::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

void WindowForChartWindows::MainFormKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    form_.MainFormKeyDown(key, modifiers.toInt());
}

void WindowForChartWindows::LayoutPanels() { form_.LayoutPanels(); }

bool WindowForChartWindows::LegendVisible() const { return legends_.LegendVisible(); }

bool WindowForChartWindows::LegendOpenedFromInspector() const { return legends_.LegendInPickReport(); }

// Switches the legend to pick report and leaves the legend button as it is, so LegendVisible can
// be true with the button up.
void WindowForChartWindows::ShowLegendFromInspector() { legends_.ShowLegendInPickReport(); }

void WindowForChartWindows::RefreshLegend() { legends_.RefreshLegend(); }

void WindowForChartWindows::HideLegend() { legends_.HideLegend(); }

void WindowForChartWindows::PlaceLegend()
{
    // A hidden legend is not moved.
    if (legends_.LegendVisible()) legends_.legend->StandOnBottomLine();
}

chartmanager::MapManager* WindowForChartWindows::ChartManager() { return form_.ChartManager.get(); }

// Relative to the panel's parent widget, as QWidget::geometry gives it, while MainWindowRect is
// the window's frame on the screen.
QRect WindowForChartWindows::MapPanelRect() const { return form_.MapPanel->geometry(); }

bool WindowForChartWindows::AlarmDlgVisible() const { return form_.AlarmDlg != nullptr && form_.AlarmDlg->isVisible(); }

void WindowForChartWindows::ShowAlarmResultAgain()
{
    // Asks for the selected row but never for one below 1: a current row of 0 or -1 gives 1, and 3
    // stays 3.
    if (form_.AlarmDlg != nullptr) form_.AlarmDlg->ShowResult(std::max(form_.AlarmDlg->Grid->Row(), 1), false);
}

void WindowForChartWindows::ClearPendingUpdateNotice()
{
    // The call needs somewhere to put both flags; their values are not used.
    bool notice = false, secondNotice = false;
    if (form_.ChartManager) form_.ChartManager->ClearUpdateNotice(false, notice, secondNotice);
    // The chart update monitor's finding is answered by the applied updates: it is not offered.
    chartloading::TCIMainWin* loading = CompositionRoot::ChartLoadingWindowOf(form_);
    // Taking the notice is what removes it here, so the returned finding is left unused.
    if (loading != nullptr && loading->HasPendingUpdateNotice()) loading->TakeUpdateNotice();
}

void WindowForChartWindows::ShowErrorBox(const std::string& section, int32_t entry, int32_t icon)
{
    // Only the warning icon gives a Warning box; the others give Stop.
    mainwindow::ShowErrorBox(section, entry, icon == chartmanager::kIconWarning ? ErrorBoxType::Warning : ErrorBoxType::Stop);
}

void WindowForChartWindows::ShowMessage(const std::string& caption, const std::string& text, bool warning)
{
    // The conditional binds more loosely than the ORs, so the whole group belongs to the warning:
    // that box stays on top and blocks the program's other windows, while a plain message has just
    // the OK flag.
    vcl::ShowMessageBox(text, caption, warning ? vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST | vcl::MB_TASKMODAL : vcl::MB_OK);
}

void WindowForChartWindows::RequestChartRefresh() { form_.RepaintChart(); }

int32_t WindowForChartWindows::AskUpdateQuestion(const std::string& text)
{
    // Lives only for this question. exec() runs its own event loop until the dialogue closes, so
    // timers and other events go on meanwhile and program state may have changed when the answer
    // returns.
    chartmanager::TUpdateMsgDlg question(&form_);
    question.txInfo->setText(QString::fromStdString(text));
    // Callers get the mapped answer, not the raw dialogue code.
    return chartmanager::TUpdateMsgDlg::AnswerFor(question.exec());
}

// ---- Chart legend ----

bool WindowForChartWindows::FollowsOwnShip() const { return form_.AutoBtn && form_.AutoBtn->isChecked(); }

ce::GeoPoint WindowForChartWindows::OwnShipGeoPoint() const
{
    // The route editor's adapter is made for this one call. ChartLegendWindows::RefreshDataSets
    // takes a result of 0, 0 as no position.
    return ProgramForRouteEditorOfWindow(form_).OwnShipPosition();
}

// Changes only the button. setChecked doesn't emit clicked, so btnLegendClick is not run and the
// legend is not toggled.
void WindowForChartWindows::ReleaseLegendButton() { legends_.btnLegend->setChecked(false); }

void WindowForChartWindows::RequestChartRedraw() { form_.RepaintChart(); }

void WindowForChartWindows::ShowZoneOfConfidence() { legends_.ShowZoneOfConfidence(); }

// ---- INT-1 dictionary ----

bool WindowForChartWindows::GetAcronyms(std::vector<chartmanager::TMapAcronym>& list)
{
    // Emptied first, so without a chart manager the caller gets false and no entries left from
    // before.
    list.clear();
    return form_.ChartManager && form_.ChartManager->GetObjectClassAcronyms(&list);
}

int WindowForChartWindows::MapPanelWidth() const { return form_.MapPanel->width(); }

int WindowForChartWindows::LegendBottomPx() const
{
    const QRect main = form_.frameGeometry();
    // Top plus height, because QRect::bottom() is one pixel less.
    const int bottom = main.top() + main.height();
    // The inspector lies along the chart's lower edge: the legend stands on it, so that the
    // inspector's values and buttons stay in sight beside the legend they opened.
    const QWidget* inspector = form_.CM93Inspector.get();
    // The higher of the two edges wins: with the window's bottom at 1080 and a visible inspector
    // starting at 900 the legend stands at 900; with the inspector hidden, at 1080.
    return inspector != nullptr && inspector->isVisible() ? std::min(bottom, inspector->frameGeometry().top()) : bottom;
}

// ---- Zones of confidence ----

int WindowForChartWindows::SideToolBarWidth() const { return form_.VerticalToolBarMode() ? form_.ToolBar2->width() : 0; }

int WindowForChartWindows::MainPanelWidth() const { return form_.MainPanel->isVisible() ? form_.MainPanel->width() : 0; }

int WindowForChartWindows::LegendWidth() const
{
    // Frame included, so it is the full width the legend covers.
    return legends_.LegendVisible() ? legends_.legend->frameGeometry().width() : 0;
}

}  // namespace korvan::mainwindow
