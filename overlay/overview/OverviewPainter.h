#pragma once
// What the overview window shows over its chart: own ship with its vector, the danger-check zone
// while the overview is centred on own ship, and the outline of the area the main chart shows
// while the overview follows the main chart. The main window calls PaintOverviewView when it
// paints the overview box, after the overview view drew the chart. Main thread only.

#include <QPainter>
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/OverlayFrame.h"

namespace korvan::chartview {
class MapView;
}

namespace korvan::overlay {

struct OverviewValues {
    int miniPanelHeight = 0;
    bool dragBlocks = false;          // a chart drag of a non-zero kind with its drag flag set
    bool ownDataReady = false;
    bool positionKnown = false;       // position system type or fix quality not 0
    ce::GeoPoint ownPosition{};
    ce::GeoPoint vectorEnd{};
    bool followsMainChart = false;    // the overview mode flag: 1 follows the main chart, 0 own ship
    std::vector<ce::GeoPoint> dangerZone;  // five positions; unset while empty or the first longitude is 0
    std::optional<QRect> secondRect;  // its left edge is drawn as a line
    QRect chartArea;                  // the main chart's drawing area
    QPoint mainPanOffset;
    QPoint overviewPanOffset;
    float chartRotation = 0.0f;
    OverlayPalette palette;
};

// Paints on `canvas` (the overview box). Returns the overview own-ship point when own ship was
// drawn. `mainView` may be null (no area outline then).
std::optional<QPoint> PaintOverviewView(QPainter& canvas, const OverviewValues& values, const chartview::MapView& overview,
                                        const chartview::MapView* mainView);

// The four corners of the main chart's area on the overview, corner 1 -> 4 (left-top,
// right-top, right-bottom, left-bottom); none when a view cannot convert.
std::optional<std::array<QPoint, 4>> MainAreaOnOverview(const OverviewValues& values, const chartview::MapView& overview,
                                                        const chartview::MapView& mainView);

}  // namespace korvan::overlay
