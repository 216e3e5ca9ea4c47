#pragma once
// The chart symbols of tide data: a tidal stream arrow along the stream direction whose length
// grows with the rate, and a tide station diamond with a wave mark. Each draws one symbol
// centred on the point with the caller's pen and brush. Density is the main view's vertical
// pixel density in pixels per metre (density / 1000 pixels make a millimetre).

#include <QPainter>
#include <QPoint>
#include <QPolygon>

namespace korvan::overlay {

// The outline of a stream arrow: half length trunc(density / 1000 x L) with L = 2 x rate limited
// to 2..10 mm, turned by `directionRad` (0 up, pi/2 right).
QPolygon TidalStreamArrow(QPoint at, double density, double rateKn, double directionRad);

void DrawTidalStreamArrow(QPoint at, double density, double rateKn, double directionRad, QPainter* canvas);
void DrawTideStationMark(QPoint at, double density, QPainter* canvas);

}  // namespace korvan::overlay
