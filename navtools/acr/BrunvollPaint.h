#pragma once
// Drawing of the routes the Brunvoll ACR reports: route D solid 3 pixels wide, route P dashed
// 2 pixels wide, each leg straight, each computed turn as an arc sampled into a buffer of 362
// screen points.

#include <QColor>
#include <QPoint>

#include <array>

#include "navtools/acr/AcrNeeds.h"
#include "navtools/acr/BrunvollWP.h"

class QPainter;

namespace korvan::navtools {

inline constexpr int kTurnArcPoints = 362;
using TurnArcBuffer = std::array<QPoint, kTurnArcPoints>;

// One route; nothing with fewer than two records. The painter's pen is restored afterwards.
void PaintRoute(QPainter& canvas, const QColor& colour, const BrunvollRecords& records, bool routeP,
                ChartForAcrPaint& chart, TurnArcBuffer& buffer);

// The arc of `wp`'s turn from its start to its end screen point.
void PaintTurnArc(QPainter& canvas, const BrunvollWP& wp, QPoint start, QPoint end, ChartForAcrPaint& chart,
                  TurnArcBuffer& buffer);

}  // namespace korvan::navtools
