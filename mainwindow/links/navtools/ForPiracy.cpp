/*
 * Connects the piracy information window to the chart manager, the main chart view and the layout
 * of the main window. WindowForPiracy passes the dialog's requests on and gives neutral answers
 * while the manager or the view does not exist. PiracyWindow owns the dialog and shows it either
 * with the incidents of a chart click or, for the layer switch, without any, provided the chart
 * engine is recent enough.
 */
#include "mainwindow/links/navtools/ForPiracy.h"

#include <QGuiApplication>
#include <QScreen>
#include "mainwindow/form/ToolBarStrip.h"

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/startup/Splash.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/loop/MainLoopState.h"
#include "navtools/layers/TPiracyInfo.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Com.h"

namespace korvan::mainwindow {

namespace {
constexpr const char* kObjectName = "PiracyWindow";
constexpr int kLastEngineWithoutPiracy = 402;
}  // namespace

int WindowForPiracy::ChartEngineVersion() const { return core::CurrentChartEngineVersion(); }

bool WindowForPiracy::ChartManagerExists() const { return form_.ChartManager != nullptr; }

std::string WindowForPiracy::PiracyNote() const { return form_.ChartManager ? form_.ChartManager->piracyInfoText() : std::string(); }

int32_t WindowForPiracy::PiracyInfo(const std::vector<ce::GeoId>& keys, std::vector<chartmanager::TMapPiracy>& out)
{
    // Without a chart manager the caller gets a failure code and out is left untouched, so the
    // code must be tested before the list is used.
    return form_.ChartManager ? form_.ChartManager->GetPiracyInfo(&keys, &out) : win::E_UNEXPECTED;
}

bool WindowForPiracy::ChartViewExists() const { return form_.MainView != nullptr; }

chartview::PiracyFilter WindowForPiracy::ViewFilter() const
{
    // A default filter is returned when there is no view, so ChartViewExists is the way to tell it
    // from a real one.
    return form_.MainView ? form_.MainView->GetPiracyFilter() : chartview::PiracyFilter{};
}

void WindowForPiracy::SetViewFilter(const chartview::PiracyFilter& filter)
{
    if (form_.MainView) form_.MainView->SetPiracyFilter(filter);
}

int32_t WindowForPiracy::IncidentsDrawn() const { return form_.MainView ? form_.MainView->PiracyIncidentsDrawn() : 0; }

void WindowForPiracy::HighlightIncident(const ce::GeoId& key)
{
    if (form_.MainView) form_.MainView->HighlightObject(key, false);
}

void WindowForPiracy::ClearHighlight()
{
    if (form_.MainView) form_.MainView->HighlightObjectByGuid("", true);
}

void WindowForPiracy::RefreshView()
{
    if (form_.MainView) form_.MainView->Refresh();
}

void WindowForPiracy::RequestChartRedraw() { loop::RequestFullRedraw(); }

void WindowForPiracy::LayoutPanels() { form_.LayoutPanels(); }

int WindowForPiracy::AvailableWidth() const
{
    // The room between the tool bar and the main panel: with the panel at x 1600 and a vertical
    // bar 60 wide, 1600 - 60 = 1540. Without a main panel the form's right edge is the limit.
    const int mainPanelLeft = form_.MainPanel != nullptr ? form_.MainPanel->x() : form_.width();
    return mainPanelLeft - LeftPosition();
}

// A tool bar takes room on the left in vertical mode alone; otherwise the window may start at 0.
int WindowForPiracy::LeftPosition() const { return form_.VerticalToolBarMode() ? form_.ToolBar2->width() : 0; }

int WindowForPiracy::ScreenHeight() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().height() : form_.height();
}

// An OLE date counts days, so two of them can be subtracted to get an age in days.
double WindowForPiracy::Today() const { return *win::EncodeOleDate(win::LocalToday()); }

// window_ is declared before dialog_, so the reference given to the dialog is valid from its
// construction until its destruction.
PiracyWindow::PiracyWindow(TForm1& form)
    : QObject(&form), window_(form), dialog_(std::make_unique<navtools::TPiracyInfo>(window_, &form))
{
    setObjectName(kObjectName);
}

PiracyWindow::~PiracyWindow() = default;

// Version 402 itself fails the comparison and 403 is the first to pass.
bool PiracyWindow::Offered() const { return core::CurrentChartEngineVersion() > kLastEngineWithoutPiracy; }

bool PiracyWindow::ShowIncidents(const std::vector<ce::GeoId>& keys)
{
    if (!Offered()) return false;
    // The dialog is filled before it is shown, and raised last so that a window already open comes
    // to the front.
    dialog_->ShowIncidents(&keys);
    dialog_->show();
    dialog_->raise();
    return true;
}

void PiracyWindow::LayerSwitched(bool on)
{
    if (!Offered()) return;
    if (!on) {
        dialog_->hide();
        return;
    }
    // A null list, unlike the address of a list in the click case, asks for the filters without
    // incidents.
    dialog_->ShowIncidents(nullptr);
    dialog_->show();
    dialog_->raise();
}

PiracyWindow* PiracyWindowOf(const TForm1& form) { return form.findChild<PiracyWindow*>(kObjectName); }

}  // namespace korvan::mainwindow
