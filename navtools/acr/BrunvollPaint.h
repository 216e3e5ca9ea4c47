#pragma once
// Drawing of the routes the Brunvoll ACR reports along their traced lines: route D solid 3
// pixels wide, route P dashed 2 pixels wide (5 pixels on, 5 off, running on along the route),
// each drawn in one go.

#include <QColor>
#include <QLineF>

#include <vector>

#include "navtools/acr/AcrNeeds.h"
#include "navtools/acr/BrunvollTrack.h"

class QPainter;

namespace korvan::navtools {

// The pixels of a route's lines, kept between frames for their storage.
using RouteSegments = std::vector<QLineF>;

// One route; nothing with fewer than two points. Lines to waypoints and turn starts are drawn
// whole and mark 6 pixels round both ends dirty; the canvas is left as it was.
void PaintRoute(QPainter& canvas, const QColor& colour, const RouteTrack& track, bool routeP, ChartForAcrPaint& chart,
                RouteSegments& segments);

}  // namespace korvan::navtools
