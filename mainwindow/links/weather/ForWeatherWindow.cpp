#include "mainwindow/links/weather/ForWeatherWindow.h"

#include <QCheckBox>
#include <QPalette>
#include <QSignalBlocker>
#include <QToolButton>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/loop/MainLoopState.h"
#include "objects/windows/TWpDlg.h"
#include "platform/vcl/Panel.h"
#include "weather/CursorInfo.h"
#include "weather/WeatherManager2.h"
#include "weather/window/TWeatherDlg2.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow {

void WeatherWindowOfMainWindow::RaiseWeatherButtons()
{
    for (QToolButton* button : {form_.WeatherBtn, form_.WeatherBtn2}) {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    }
}

void WeatherWindowOfMainWindow::HideRoutingWindow()
{
    weatherrouting::TSWRoutingDlg* routing = weatherrouting::SWRoutingDlg();
    if (!routing || !routing->isVisible()) return;
    if (QToolButton* button = form_.btnSWRouting) {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    }
    routing->hide();
}

bool WeatherWindowOfMainWindow::RouteToolOpen() const { return form_.RouteBtn && form_.RouteBtn->isChecked(); }

int WeatherWindowOfMainWindow::RoutePositionAtTime(int routes, double dateTime)
{
    if (!form_.WpDlg) return -1;
    const int phase = form_.WpDlg->Table().RoutePositionAtTime(routes, dateTime);
    loop::RequestOverlayRepaint();
    return phase;
}

int WeatherWindowOfMainWindow::GetRouteWeatherPoints(std::vector<core::TWRoutePoint>& points, int route, double from,
                                                     double to)
{
    points.clear();
    if (!form_.WpDlg) return 0;
    return form_.WpDlg->Table().GetRoutePoints(points, route, from, to);
}

void WeatherWindowOfMainWindow::ShowWeatherRequestArea(const ce::GeoRect& area)
{
    form_.WeatherRequestArea = area;
    form_.ShowWeatherRequestArea = true;
}

void WeatherWindowOfMainWindow::ShowWeatherModelCoverage(const ce::GeoRect& coverage)
{
    form_.WeatherModelCoverage = coverage;
    form_.ShowWeatherModelCoverage = true;
    loop::RequestFullRedraw();
}

void WeatherWindowOfMainWindow::HideWeatherModelCoverage()
{
    form_.ShowWeatherModelCoverage = false;
    loop::RequestFullRedraw();
}

void WeatherWindowOfMainWindow::HideWeatherRequestArea()
{
    form_.ShowWeatherRequestArea = false;
    loop::RequestFullRedraw();
}

std::optional<ce::GeoRect> WeatherWindowOfMainWindow::MainChartRect() const
{
    ce::GeoRect area{};
    if (!form_.MainView || !form_.MainView->GetViewRect(area)) return std::nullopt;
    return area;
}

std::optional<double> WeatherWindowOfMainWindow::MainChartScale() const
{
    if (!form_.MainView) return std::nullopt;
    return form_.MainView->GetScale();
}

void WeatherWindowOfMainWindow::ClearChartMarks()
{
    form_.ShowWeatherRequestArea = false;
    form_.ShowWeatherModelCoverage = false;
    loop::RequestFullRedraw();
}

void WeatherWindowOfMainWindow::BeginChartAreaSelection()
{
    form_.WeatherAreaSelecting = true;
    if (form_.ChartClicks) form_.ChartClicks->State.DrawPointIndex = 0;
}

void WeatherWindowOfMainWindow::EndChartAreaSelection()
{
    form_.WeatherAreaSelecting = false;
    if (form_.ChartClicks) form_.ChartClicks->State.DrawPointIndex = 0;
}

bool WeatherWindowOfMainWindow::ChartAreaSelectionRunning() const { return form_.WeatherAreaSelecting; }

void WeatherWindowOfMainWindow::RequestChartRepaint() { loop::RequestFullRedraw(); }

int WeatherWindowOfMainWindow::ChartAreaLeft() const
{
    if (!form_.VerticalToolBarMode() || form_.ckHide2->isChecked()) return 0;
    return form_.ToolBar2->width();
}

std::optional<int> WeatherWindowOfMainWindow::MainPanelLeft() const
{
    if (!form_.MainPanel || !form_.MainPanel->isVisible()) return std::nullopt;
    return form_.MainPanel->mapToGlobal(QPoint(0, 0)).x();
}

weatherdownload::WeatherDLManager* WeatherWindowOfMainWindow::Download() const { return form_.WeatherDownload.get(); }

std::optional<ce::GeoRect> WeatherWindowOfMainWindow::RequestArea() const
{
    if (!form_.ShowWeatherRequestArea) return std::nullopt;
    return form_.WeatherRequestArea;
}

std::optional<ce::GeoRect> WeatherWindowOfMainWindow::ModelCoverage() const
{
    if (!form_.ShowWeatherModelCoverage) return std::nullopt;
    return form_.WeatherModelCoverage;
}

overlay::Colour WeatherWindowOfMainWindow::WindowColour() const
{
    return ce::toColorRef(form_.palette().color(QPalette::Base));
}

overlay::Colour WeatherWindowOfMainWindow::WindowTextColour() const
{
    return ce::toColorRef(form_.palette().color(QPalette::Text));
}

std::vector<std::string> WeatherWindowOfMainWindow::CursorLines(const ce::GeoPoint& at) const
{
    weather::WeatherManager2* manager = form_.WeatherManager.get();
    const weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (!manager || !window || !manager->IsOverlayShown() || manager->IsLoading() || window->CursorInfoMode <= 0)
        return {};
    std::vector<weather::TWValue> values;
    if (manager->GetPointInfo(&at, &values) < 0) return {};
    return weather::CursorInfoLines(values, window->CursorInfoMode, !window->GraphPageActive && manager->IsDataLoaded());
}

double WeatherWindowOfMainWindow::RouteDeparture(int route) const
{
    if (!form_.WpDlg) return 1.0;
    const objects::RouteTable& table = form_.WpDlg->Table();
    return route == 1 ? table.Route1Departure : table.Route2Departure;
}

void WeatherWindowOfMainWindow::SetRouteDeparture(int route, double dateTime)
{
    if (!form_.WpDlg) return;
    objects::RouteTable& table = form_.WpDlg->Table();
    (route == 1 ? table.Route1Departure : table.Route2Departure) = dateTime;
}

void WeatherWindowOfMainWindow::UseWeatherDepartures(bool on)
{
    if (form_.WpDlg) form_.WpDlg->Table().departuresSet = on;
}

bool WeatherWindowOfMainWindow::RouteExists(int route) const
{
    const core::R_typ& r = route == 1 ? core::PrimaryRoute : core::SecondaryRoute;
    return r.routeId != 0 && r.count != 0 && r.state != 0;
}

void WeatherWindowOfMainWindow::UpdateRoute()
{
    if (form_.WpDlg) form_.WpDlg->UpdateRoute(true);
}

bool WeatherWindowOfMainWindow::VideoShown() const { return form_.ExternalVideoShown(); }

void WeatherWindowOfMainWindow::RestoreMonitorInput() { form_.RestoreMonitorInput(); }

std::optional<ce::GeoPoint> WeatherWindowOfMainWindow::MarkedPosition() const
{
    const weather::TWeatherDlg2* window = weather::WeatherDlg2();
    if (!window || !window->GraphPageActive || window->GraphSource != 0) return std::nullopt;
    const weather::WeatherManager2* manager = form_.WeatherManager.get();
    if (!manager || !manager->IsOverlayShown()) return std::nullopt;
    return window->MarkedPosition;
}

}  // namespace korvan::mainwindow
