#pragma once
// What the tide window needs of the main window, answered by the main window's link.

#include <QPoint>
#include <QSize>

#include <string>

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::tides::windows {

class TideWindowNeeds {
public:
    virtual ~TideWindowNeeds() = default;
    // The program's UTC as a day number (the computer clock with the ship time-zone setting).
    virtual double ProgramUtcNow() const = 0;
    // Where the shown window's frame (of outer size `frame`) stands: on the screen's foot, above
    // the route window while that is shown; at the left edge, or right of the left tool bar while
    // that is in use, but not past the main panel's left edge.
    virtual QPoint ShownPosition(QSize frame) const = 0;
    // The window was shown or hidden: the Tide button follows, the chart and overlay repaint.
    virtual void TideWindowShown(bool shown) = 0;
    // Brings a station's position into the main chart view when it is out of view.
    virtual void ShowStationOnChart(ce::GeoPoint position) = 0;
    // The waypoint whose ETA the safe tide windows are compared with: -1 without route monitoring.
    virtual int RouteEtaWaypoint() const = 0;
    // The waypoint's ETA in ship time as a day number, 0 when it has none.
    virtual double EtaAtWaypoint(int waypoint) const = 0;
    // The route's tide window (the station's selected safe interval) changed.
    virtual void WaypointTideWindowChanged() = 0;
    // The main window shows the route's tide window of this station: clicks on the graph keep the
    // marked time.
    virtual bool RouteTideWindowShownFor(const std::string& stationNumber) const = 0;
};

}  // namespace korvan::tides::windows
