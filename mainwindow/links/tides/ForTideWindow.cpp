#include "mainwindow/links/tides/ForTideWindow.h"

#include <QToolButton>

#include "chartview/MapView.h"
#include "core/helpers/ShipTime.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/chartarea/WaypointTideWindow.h"
#include "platform/vcl/Panel.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "platform/vcl/MessageBoxes.h"
#include "tides/TTManager.h"
#include "tides/windows/TTotalTideWin.h"

namespace korvan::mainwindow {

namespace {

// On the Chart page, beside "More".
constexpr QRect kTideButtonRect{68, 364, 60, 26};
// The ten-second timer's ticks in an hour.
constexpr int kTicksPerHour = 360;

}  // namespace

TideWindowOfWindow::TideWindowOfWindow(TForm1& form) : form_(form)
{
    btnTide = new QToolButton(form.TabChart);
    btnTide->setObjectName("btnTide");
    btnTide->setText("Tide");
    btnTide->setToolTip("Tides and tidal streams");
    btnTide->setCheckable(true);
    btnTide->setFocusPolicy(Qt::NoFocus);
    btnTide->setGeometry(kTideButtonRect);
    btnTide->setEnabled(false);
    btnTide->show();
    QObject::connect(btnTide, &QToolButton::clicked, &form, [this] { btnTideClick(); });
}

TideWindowOfWindow::~TideWindowOfWindow()
{
    if (colourListener_ >= 0) core::RemoveColourSchemeListener(colourListener_);
}

bool TideWindowOfWindow::ServerUsable() const
{
    return form_.TideManager && form_.TideManager->ServerPresent && form_.TideManager->TidesEnabled;
}

void TideWindowOfWindow::Start()
{
    btnTide->setEnabled(form_.TideButtonEnabled);
    if (window_ || !form_.TideManager) return;
    window_ = std::make_unique<tides::windows::TTotalTideWin>(*form_.TideManager, *this);
    window_->Init();
    window_->SetColors(core::CurrentColours().tide);
    tides::windows::TotalTideWin() = window_.get();
    waypointPanel_ = std::make_unique<WaypointTideWindow>(form_);
    colourListener_ = core::AddColourSchemeListener([this](const core::DerivedColours& colours) {
        if (window_ && ServerUsable()) window_->SetColors(colours.tide);
    });
}

void TideWindowOfWindow::ShowSelected(const std::string& number)
{
    if (!window_->SelectStation(number)) {
        btnTide->setChecked(window_->isVisible());
        vcl::ShowMessageBox(window_->LastError, "TotalTide error", vcl::MB_OK | vcl::MB_ICONWARNING | vcl::MB_TOPMOST);
        return;
    }
    window_->show();
    window_->raise();
}

void TideWindowOfWindow::btnTideClick()
{
    if (!window_ || !ServerUsable() || !form_.MainView) {
        btnTide->setChecked(false);
        return;
    }
    if (window_->isVisible()) {
        window_->hide();
        return;
    }
    std::string number;
    if (!form_.TideManager->FindNearestStation(form_.MainView->center(), true, false, number)) {
        btnTide->setChecked(false);
        return;
    }
    window_->SelectStation(number);
    window_->show();
    window_->raise();
}

void TideWindowOfWindow::StationClicked(const std::string& number)
{
    if (!window_ || !ServerUsable()) return;
    if (window_->isVisible() && window_->StationData.SelectedStationNumber == number) {
        window_->hide();
        return;
    }
    ShowSelected(number);
}

void TideWindowOfWindow::OnceASecond()
{
    if (!window_ || !window_->isVisible()) return;
    if (ServerUsable()) window_->Tick();
    window_->RedrawGraph();
}

void TideWindowOfWindow::UpdateWaypointTideWindow()
{
    if (waypointPanel_) waypointPanel_->Update(window_.get());
}

void TideWindowOfWindow::EveryTenSeconds()
{
    UpdateWaypointTideWindow();
    if (++tenSecondTicks_ < kTicksPerHour) return;
    tenSecondTicks_ = 0;
    if (window_ && window_->isVisible()) window_->HourlyRefresh();
}

void TideWindowOfWindow::ClearSelectedSafeWindow()
{
    if (window_) window_->ClearSelectedSafeWindow();
}

double TideWindowOfWindow::ProgramUtcNow() const { return core::NowWithOffset(); }

void TideWindowOfWindow::TideWindowShown(bool shown)
{
    btnTide->setChecked(shown);
    if (form_.MainView) form_.MainView->Refresh();
    form_.PaintOverlay(false);
}

void TideWindowOfWindow::ShowStationOnChart(ce::GeoPoint position)
{
    if (form_.MainView && !form_.MainView->IsPointVisible(position)) form_.MainView->SetCenter(position);
}

int TideWindowOfWindow::RouteEtaWaypoint() const
{
    const routemonitor::RouteMonitorState& state = form_.RouteMonitoringWork().Monitor().State();
    if (!state.RouteMonitoringOn) return -1;
    if (state.EtaWaypoint >= 0) return state.EtaWaypoint;
    return core::ActiveRoute ? core::ActiveRoute->count - 1 : -1;
}

double TideWindowOfWindow::EtaAtWaypoint(int waypoint) const { return form_.EtaAtWaypoint(waypoint); }

void TideWindowOfWindow::WaypointTideWindowChanged()
{
    UpdateWaypointTideWindow();
    form_.PaintOverlay(false);
}

bool TideWindowOfWindow::RouteTideWindowShownFor(const std::string& stationNumber) const
{
    if (!window_ || form_.pnTTWin->isHidden()) return false;
    const tides::TTSafeInterval& selected = window_->StationData.SelectedInterval;
    return selected.Selected && selected.Station && selected.Station->Number == stationNumber;
}

}  // namespace korvan::mainwindow
