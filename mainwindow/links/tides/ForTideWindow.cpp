/*
 * Runs the "Tide" button and the two tide windows behind it: the prediction server's window, owned
 * here, and the chart engine's own, reached through a global accessor. ServerUsable decides on
 * each press which of them the button works. Start creates the server window once a tide manager
 * exists and may be called again to refresh the button. After that the form's timers, chart clicks
 * and colour changes arrive here and are passed to whichever window exists and is visible. The
 * server window calls back through the overrides at the end for its position, the clock and the
 * route's ETA.
 */
#include "mainwindow/links/tides/ForTideWindow.h"

#include <QCheckBox>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/helpers/ShipTime.h"
#include "core/settings/IniGlobals.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/chartarea/WaypointTideWindow.h"
#include "objects/windows/TWpDlg.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/tide/TideTime.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/links/navtools/ForSupplementary.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/win/Trace.h"
#include "tides/TTManager.h"
#include "tides/windows/TTideWin.h"
#include "tides/windows/TTotalTideWin.h"

namespace korvan::mainwindow {

namespace {

// On the Chart page, right of "More", which is 153 pixels wide alone and 75 beside "Layers".
constexpr QRect kTideButtonRect{160, 364, 60, 26};

}  // namespace

// The button is created inside engineLink_'s initialiser because that link needs a reference to
// it. This relies on btnTide being declared before engineLink_: members initialise in declaration
// order, so declared later its nullptr default would overwrite the pointer. TabChart is the
// button's Qt parent and deletes it.
TideWindowOfWindow::TideWindowOfWindow(TForm1& form) : form_(form), engineLink_(form, *(btnTide = new QToolButton(form.TabChart)))
{
    btnTide->setObjectName("btnTide");
    btnTide->setText("Tide");
    btnTide->setToolTip("Tides and tidal streams");
    btnTide->setCheckable(true);
    btnTide->setFocusPolicy(Qt::NoFocus);
    btnTide->setGeometry(kTideButtonRect);
    // Stays disabled until EnableTideButton finds a source of tide data.
    btnTide->setEnabled(false);
    btnTide->show();
    QObject::connect(btnTide, &QToolButton::clicked, &form, [this] { btnTideClick(); });
}

TideWindowOfWindow::~TideWindowOfWindow()
{
    // The listener captures this object, so it must be removed before the object goes; -1 means
    // Start never registered one.
    if (colourListener_ >= 0) core::RemoveColourSchemeListener(colourListener_);
}

bool TideWindowOfWindow::ServerUsable() const
{
    // A manager alone is not enough: the server must be present and tides enabled. Both are read
    // afresh on each call, so the answer can change while the program runs.
    return form_.TideManager && form_.TideManager->ServerPresent && form_.TideManager->TidesEnabled;
}

void TideWindowOfWindow::SetEngineWindowColours(const core::DerivedColours& colours) const
{
    tides::windows::TTideWin* engine = tides::windows::TideWin();
    // The engine's window may not exist; the colours are then applied at the next scheme change
    // that finds it.
    if (!engine) return;
    const core::TTWinColors& c = colours.tide;
    engine->SetColors(c.TableColor, c.CurveColor, c.CurveColor, c.UnsafeColor, c.TextColor, c.TwilightColor, c.BackColor,
                      c.SelectedColor);
}

void TideWindowOfWindow::EnableTideButton()
{
    // The button also serves the charts' own tide data when the prediction server is absent.
    const bool chartTideData = form_.ChartManager && !form_.ChartManager->tidePorts().empty();
    btnTide->setEnabled(form_.TideButtonEnabled || chartTideData);
}

void TideWindowOfWindow::Start()
{
    // Comes before the early return, so a repeated call still updates the button though the window
    // is made only once.
    EnableTideButton();
    if (window_ || !form_.TideManager) return;
    window_ = std::make_unique<tides::windows::TTotalTideWin>(*form_.TideManager, *this);
    window_->Init();
    window_->SetColors(core::CurrentColours().tide);
    // The global accessor gets a plain pointer; window_ keeps the ownership.
    tides::windows::TotalTideWin() = window_.get();
    waypointPanel_ = std::make_unique<WaypointTideWindow>(form_);
    SetEngineWindowColours(core::CurrentColours());
    // Later scheme changes reach both windows: the server window only while the server is usable,
    // the engine's window in either case.
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours& colours) {
        if (window_ && ServerUsable()) window_->SetColors(colours.tide);
        SetEngineWindowColours(colours);
    });
}

void TideWindowOfWindow::ShowSelected(const std::string& number)
{
    // Needs window_ to exist, which StationClicked checks first. On failure the button is set to
    // match the window: it stays down if the window is still open on another station and comes up
    // if it is closed.
    if (!window_->SelectStation(number)) {
        btnTide->setChecked(window_->isVisible());
        vcl::ShowMessageBox(window_->LastError, "TotalTide error",
                            vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TASKMODAL | vcl::MB_TOPMOST);
        return;
    }
    window_->show();
    window_->raise();
}

void TideWindowOfWindow::btnTideClick()
{
    if (SupplementaryWindow* layers = SupplementaryWindowOf(form_)) layers->HideWindow();
    if (!ServerUsable()) return EngineTideClick(true);
    if (!window_ || !form_.MainView) {
        // A checkable button has already toggled itself when clicked arrives, so a press that
        // opens nothing must release it again.
        btnTide->setChecked(false);
        return;
    }
    if (window_->isVisible()) {
        window_->hide();
        return;
    }
    std::string number;
    // The search starts from the centre of the main view, not from the own ship.
    if (!form_.TideManager->FindNearestStation(form_.MainView->center(), true, false, number)) {
        btnTide->setChecked(false);
        return;
    }
    window_->SelectStation(number);
    window_->show();
    window_->raise();
}

void TideWindowOfWindow::EngineTideClick(bool withSender)
{
    tides::windows::TTideWin* engine = tides::windows::TideWin();
    if (!engine) {
        btnTide->setChecked(false);
        return;
    }
    if (engine->isVisible()) {
        engine->hide();
        btnTide->setChecked(false);
        return;
    }
    if (form_.ChartManager && form_.MainView) {
        ce::GeoId key{};
        std::string name;
        double height = 0;
        std::shared_ptr<ce::ChartObject> port;
        // The second call needs the key filled in by the first, so the order of the two conditions
        // matters. Only a port whose data could be fetched is handed to the window.
        if (form_.ChartManager->FindTidePort(form_.MainView->center(), &key, &name, &height) &&
            form_.ChartManager->GetTidePortData(&key, &port))
            engine->ShowObject(port);
        if (withSender) form_.MainView->Refresh();
    }
    btnTide->setChecked(true);
}

void TideWindowOfWindow::ChartMouseMoved()
{
    if (tides::windows::TTideWin* engine = tides::windows::TideWin(); engine && engine->isVisible())
        engine->ShowCurrentValues();
}

void TideWindowOfWindow::ShowChartTideObject(const ce::GeoId& key)
{
    tides::windows::TTideWin* engine = tides::windows::TideWin();
    std::shared_ptr<ce::ChartObject> object;
    // The lookup must both succeed and deliver an object; otherwise the window keeps what it was
    // showing.
    if (!engine || !form_.ChartManager || !form_.ChartManager->GetChartObject(&key, &object) || !object) return;
    engine->ShowObject(object);
}

void TideWindowOfWindow::StationClicked(const std::string& number)
{
    if (!window_ || !ServerUsable()) return;
    // Clicking the station already shown closes the window. While the window is hidden the same
    // station falls through and is opened again.
    if (window_->isVisible() && window_->StationData.SelectedStationNumber == number) {
        window_->hide();
        return;
    }
    ShowSelected(number);
}

void TideWindowOfWindow::OnceASecond()
{
    if (tides::windows::TTideWin* engine = tides::windows::TideWin(); engine && engine->isVisible()) engine->UpdateDisplay();
    if (!window_ || !window_->isVisible()) return;
    // Ticks stop while the server is unusable, but the graph of an open window is still redrawn
    // each second.
    if (ServerUsable()) window_->Tick();
    window_->RedrawGraph();
}

void TideWindowOfWindow::UpdateWaypointTideWindow()
{
    if (!waypointPanel_) return;
    // A failed refresh leaves the panel as it was until the next one.
    try {
        // Start makes the panel after the window, so window_ is set whenever the panel exists. The
        // panel is also declared after it and is therefore destroyed first.
        waypointPanel_->Update(window_.get());
    } catch (const std::exception& e) {
        win::LogError("TForm1::UpdateWaypointTideWindow", e.what());
    }
}

void TideWindowOfWindow::HourlyRefresh()
{
    if (ServerUsable() && window_ && window_->isVisible()) window_->HourlyRefresh();
}

void TideWindowOfWindow::ClearSelectedSafeWindow()
{
    if (window_) window_->ClearSelectedSafeWindow();
}

void TideWindowOfWindow::RefreshSafePage()
{
    if (window_) window_->RefreshSafePage();
}

void TideWindowOfWindow::ShipTimeZoneChanged()
{
    if (window_ && window_->isVisible()) window_->UpdateDisplay();
}

double TideWindowOfWindow::ProgramUtcNow() const { return core::NowWithOffset(); }

QPoint TideWindowOfWindow::ShownPosition(QSize frame) const
{
    // The window sits at the bottom of the screen, above the waypoint dialog when that is visible:
    // a screen height of 1080, a frame of 400 and a dialog of 200 put the top at 480.
    int top = form_.ScreenH() - frame.height();
    if (form_.WpDlg && form_.WpDlg->isVisible()) top -= form_.WpDlg->frameGeometry().height();
    int left = 0;
    if (form_.VerticalToolBarMode() && form_.ckHide2 && !form_.ckHide2->isChecked() && form_.ToolBar2) {
        left = form_.ToolBar2->width();
        const int panelLeft = form_.MainPanel ? form_.MainPanel->x() : form_.width();
        // Beside a vertical tool bar the window is pushed back left when it would cover the main
        // panel. With a tool bar 80 wide and the panel at 1600, a frame of 900 stays at 80, while
        // one of 1560 would end at 1640 and moves to 40. The limit of 0 keeps a wider frame from
        // starting off screen.
        if (left + frame.width() > panelLeft) left = std::max(0, panelLeft - frame.width());
    }
    return {left, std::max(0, top)};
}

void TideWindowOfWindow::TideWindowShown(bool shown)
{
    // setChecked does not emit clicked, so following the window's state here does not run
    // btnTideClick again.
    btnTide->setChecked(shown);
    if (form_.MainView) form_.MainView->Refresh();
    form_.PaintOverlay(false);
}

void TideWindowOfWindow::ShowStationOnChart(ce::GeoPoint position)
{
    // A station already in view leaves the chart where the user put it.
    if (form_.MainView && !form_.MainView->IsPointVisible(position)) form_.MainView->SetCenter(position);
}

int TideWindowOfWindow::RouteEtaWaypoint() const
{
    const routemonitor::RouteMonitorState& state = form_.RouteMonitoringWork().Monitor().State();
    if (!state.RouteMonitoringOn) return -1;
    if (state.EtaWaypoint >= 0) return state.EtaWaypoint;
    // With no waypoint chosen for the ETA the last one counts: a route of 8 waypoints gives index
    // 7. No active route, or an empty one, gives -1, the same answer as with monitoring off.
    return core::ActiveRoute ? core::ActiveRoute->count - 1 : -1;
}

double TideWindowOfWindow::EtaAtWaypoint(int waypoint) const { return form_.EtaAtWaypoint(waypoint); }

void TideWindowOfWindow::WaypointTideWindowChanged()
{
    // The panel is updated first, so the overlay is painted with the new selection already in
    // place.
    UpdateWaypointTideWindow();
    form_.PaintOverlay(false);
}

bool TideWindowOfWindow::RouteTideWindowShownFor(const std::string& stationNumber) const
{
    // Even with an interval selected, a hidden panel means that no station counts as shown.
    if (!window_ || form_.pnTTWin->isHidden()) return false;
    const tides::TTSafeInterval& selected = window_->StationData.SelectedInterval;
    // The station pointer is tested before its number is compared, since an interval may carry
    // none.
    return selected.Selected && selected.Station && selected.Station->Number == stationNumber;
}

}  // namespace korvan::mainwindow
