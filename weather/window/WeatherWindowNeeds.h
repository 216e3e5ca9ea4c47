#pragma once
// What the weather window needs of the main window: its weather tool buttons, the route tool
// and the ship marks on the routes, the weather rectangles it draws on the chart, the chart
// repaint, where the chart area begins and the weather download manager it made. The
// composition root connects them; until it has, the window works without them.

#include <optional>
#include <string_view>
#include <vector>

#include "core/route/RouteWeatherPoint.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::weatherdownload {
class WeatherDLManager;
}

namespace korvan::weather {

class MainWindowForWeatherWindow {
public:
    virtual ~MainWindowForWeatherWindow() = default;
    // Both weather tool buttons up, without their handler (the window was closed by other means).
    virtual void RaiseWeatherButtons() = 0;
    // The weather routing window hidden, its tool button released, when it shows: the two
    // windows are never shown together.
    virtual void HideRoutingWindow() = 0;
    // The route tool is open (its tool button is down).
    virtual bool RouteToolOpen() const = 0;
    // The planned ship positions on route 1 (bit 1) and route 2 (bit 2) at a date-time, marked on
    // the chart; 0 clears both marks.
    virtual int RoutePositionAtTime(int routes, double dateTime) = 0;
    // The planned positions of route 1 or 2 every 900 seconds of the voyage between two
    // date-times, verdicts 0; 1 when the route was computed, else 0 (the list emptied either way).
    virtual int GetRouteWeatherPoints(std::vector<core::TWRoutePoint>& points, int route, double from, double to) = 0;
    // The area drawn on the chart as the weather request area.
    virtual void ShowWeatherRequestArea(const ce::GeoRect& area) = 0;
    // The chosen model's coverage drawn on the chart; either rectangle hidden again.
    virtual void ShowWeatherModelCoverage(const ce::GeoRect& coverage) = 0;
    virtual void HideWeatherModelCoverage() = 0;
    virtual void HideWeatherRequestArea() = 0;
    // The area the main chart window shows and its scale denominator; none before it has a view.
    virtual std::optional<ce::GeoRect> MainChartRect() const = 0;
    virtual std::optional<double> MainChartScale() const = 0;
    // The weather rectangles hidden (request area and model coverage).
    virtual void ClearChartMarks() = 0;
    // The chart's two-corner area selection taken for the weather download area: the next two
    // left clicks on the chart give its corners, the rectangle between them follows the pointer
    // after the first (SetDownloadArea) and the second ends it (EndMapAreaSelection with accept).
    virtual void BeginChartAreaSelection() = 0;
    // The chart's area selection given up and its corner count cleared.
    virtual void EndChartAreaSelection() = 0;
    // The chart's area selection runs for the weather window.
    virtual bool ChartAreaSelectionRunning() const = 0;
    // The chart and its overlay repainted on the next pass of the main loop.
    virtual void RequestChartRepaint() = 0;
    // Screen x where the chart area begins: 0 without the side tool bar, else its width.
    virtual int ChartAreaLeft() const = 0;
    // Screen x of the information panel's left edge while it is shown.
    virtual std::optional<int> MainPanelLeft() const = 0;
    // The weather download manager; null until it is made.
    virtual weatherdownload::WeatherDLManager* Download() const = 0;
    // The route editor's planned departures of route 1 and 2 for the weather graphs (date-times
    // in ship time; 1.0 while not set), and whether it reckons both routes from them.
    virtual double RouteDeparture(int route) const = 0;
    virtual void SetRouteDeparture(int route, double dateTime) = 0;
    virtual void UseWeatherDepartures(bool on) = 0;
    // Route 1 (the primary) or 2 (the secondary) is there: an id, waypoints and a state.
    virtual bool RouteExists(int route) const = 0;
    // The route editor recomputes the current route and shows it.
    virtual void UpdateRoute() = 0;
    // The display monitor shows an outside video input (the main window's video-shown state).
    virtual bool VideoShown() const = 0;
    // The monitor switched back to the computer's own input.
    virtual void RestoreMonitorInput() = 0;
};

struct WeatherWindowNeeds {
    MainWindowForWeatherWindow* mainWindow = nullptr;

    std::vector<std::string_view> Missing() const
    {
        std::vector<std::string_view> missing;
        if (!mainWindow) missing.push_back("weather window: main window");
        return missing;
    }
};

// From the composition root only.
void ConnectWeatherWindow(const WeatherWindowNeeds& needs);
const WeatherWindowNeeds& WeatherWindowConnections();

}  // namespace korvan::weather
