#pragma once
// The weather window's links: what it needs of the main window (weather buttons, the route
// tool and ship marks, the weather rectangles, the chart repaint, the chart area's left edge,
// the download manager), and the weather layer of the overlay pass that draws the selected
// forecast's area and the weather at the chart cursor.

#include "overlay/weather/WeatherValuesLayer.h"
#include "weather/window/WeatherWindowNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class WeatherWindowOfMainWindow final : public weather::MainWindowForWeatherWindow, public overlay::WeatherForOverlay {
public:
    explicit WeatherWindowOfMainWindow(TForm1& form) : form_(form) {}

    void RaiseWeatherButtons() override;
    void HideRoutingWindow() override;
    bool RouteToolOpen() const override;
    int RoutePositionAtTime(int routes, double dateTime) override;
    int GetRouteWeatherPoints(std::vector<core::TWRoutePoint>& points, int route, double from, double to) override;
    void ShowWeatherRequestArea(const ce::GeoRect& area) override;
    void ShowWeatherModelCoverage(const ce::GeoRect& coverage) override;
    void HideWeatherModelCoverage() override;
    void HideWeatherRequestArea() override;
    std::optional<ce::GeoRect> MainChartRect() const override;
    std::optional<double> MainChartScale() const override;
    void ClearChartMarks() override;
    void BeginChartAreaSelection() override;
    void EndChartAreaSelection() override;
    bool ChartAreaSelectionRunning() const override;
    void RequestChartRepaint() override;
    int ChartAreaLeft() const override;
    std::optional<int> MainPanelLeft() const override;
    weatherdownload::WeatherDLManager* Download() const override;
    double RouteDeparture(int route) const override;
    void SetRouteDeparture(int route, double dateTime) override;
    void UseWeatherDepartures(bool on) override;
    bool RouteExists(int route) const override;
    void UpdateRoute() override;
    bool VideoShown() const override;
    void RestoreMonitorInput() override;

    std::optional<ce::GeoRect> RequestArea() const override;
    std::optional<ce::GeoRect> ModelCoverage() const override;
    std::vector<std::string> CursorLines(const ce::GeoPoint& at) const override;
    std::optional<ce::GeoPoint> MarkedPosition() const override;
    overlay::Colour WindowColour() const override;
    overlay::Colour WindowTextColour() const override;

private:
    TForm1& form_;
};

}  // namespace korvan::mainwindow
