/*
 * Projects the typed position once and draws the cross and circle at fixed pixel sizes, so the
 * mark keeps its size at every chart scale.
 */
#include "overlay/marks/EnteredPositionCross.h"

#include "chartview/MapView.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"

namespace korvan::overlay {

namespace {

constexpr int kCrossArm = 20;   // pixels each way from the position
constexpr int kCircleRadius = 10;

}  // namespace

void PaintEnteredPositionCross(QPainter& chartImage, const chartview::MapView& view, const OverlayFrame& frame,
                               const ce::GeoPoint& entered)
{
    QPoint p;
    if (!view.GeoToScreen(entered, p)) return;
    SetPen(chartImage, ObjectColour(frame, 1), 1);
    // The circle is meant as an outline; a brush left by an earlier painter could otherwise fill
    // it and hide the chart.
    chartImage.setBrush(Qt::NoBrush);
    chartImage.drawLine(p.x() - kCrossArm, p.y(), p.x() + kCrossArm, p.y());
    chartImage.drawLine(p.x(), p.y() - kCrossArm, p.x(), p.y() + kCrossArm);
    EllipseInBox(chartImage, p.x() - kCircleRadius, p.y() - kCircleRadius, p.x() + kCircleRadius, p.y() + kCircleRadius);
}

}  // namespace korvan::overlay
