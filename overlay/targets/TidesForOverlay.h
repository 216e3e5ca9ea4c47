#pragma once
// What the tide layers of the overlay need of the tide manager and the tide window. The
// composition root connects one implementation; no method has a default body.

#include <QPoint>

#include <optional>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::overlay {

// One tidal stream station on the chart (chart-image point, knots, degrees true).
struct TidalStreamOnChart {
    bool shown = false;
    QPoint screen;
    double rateKn = 0.0;
    double directionDeg = 0.0;
};

// One tide station on the chart.
struct TideStationOnChart {
    bool shown = false;
    QPoint screen;
};

// The tide manager's texts for the station under the cursor (chart-image points).
struct TideHoverTexts {
    bool stationHover = false;
    QPoint stationLabelAt;
    std::string name;
    bool secondShown = false;
    std::string second;
    std::string third;  // drawn emphasised
    bool singleHover = false;
    QPoint singleLabelAt;
    std::string single;
};

class TidesForOverlay {
public:
    virtual ~TidesForOverlay() = default;
    // The tide server is present, tides are enabled and tide and stream data are on for the chart.
    virtual bool MapDataActive() const = 0;
    virtual const std::vector<TidalStreamOnChart>& StreamStations() const = 0;
    virtual const std::vector<TideStationOnChart>& TideStations() const = 0;
    virtual TideHoverTexts HoverTexts() const = 0;
    // The tide window's station selected for the chart, while the window is visible.
    virtual std::optional<ce::GeoPoint> SelectedStation() const = 0;
    // The tide window's two chart symbol colours.
    virtual Colour SymbolPenColour() const = 0;
    virtual Colour SymbolFillColour() const = 0;
    // The system window colours the station texts are drawn with.
    virtual Colour WindowColour() const = 0;
    virtual Colour WindowTextColour() const = 0;
};

}  // namespace korvan::overlay
