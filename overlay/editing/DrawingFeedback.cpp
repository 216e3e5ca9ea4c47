#include "overlay/editing/DrawingFeedback.h"

#include <algorithm>
#include <cmath>

#include "chartview/MapView.h"
#include "core/route/IndexLineGeometry.h"
#include "core/route/RouteHelpers.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayCanvas.h"
#include "overlay/objects/MarinerObjectPainter.h"
#include "overlay/routes/RouteLegPainter.h"
#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

constexpr int kEndSquare = 4;
constexpr int kPreviewDirty = 20;
constexpr int kIndexLineColour = 5;  // the mariner colour of stored index lines
constexpr int kIndexLineWidth = 2;
constexpr double kParallelWithinDeg = 10.0;
constexpr int kAreaSelectionKind = 7, kAreaSelectionColour = 6;
constexpr int kPickMarkerSymbol = 60, kPickMarkerColour = 6;

// The difference of two directions, 0..180 degrees.
double AngleOff(double a, double b)
{
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

}  // namespace

void IndexLinePreviewLayer::Paint(OverlayCanvas& on, bool)
{
    const DrawingForOverlay d = program_.Drawing();
    if (d.indexLineMode != 1) return;
    ce::GeoPoint first{}, second{};
    if (!core::IndexLineEnds(on.frame.cursorGeo, d.indexLineBearingDeg, on.frame.pixelsPerNm, first, second)) return;
    QPoint a, b;
    if (!on.view.GeoToScreen(first, a) || !on.view.GeoToScreen(second, b)) return;
    a = ApplyPanOffset(on.frame, a);
    b = ApplyPanOffset(on.frame, b);
    const Colour colour = ObjectColour(on.frame, kIndexLineColour);
    on.canvas.setBrush(Qt::NoBrush);
    DrawLine(on.canvas, colour, kIndexLineWidth, a, b, kDashDotDot);
    SetPen(on.canvas, colour, 1);
    for (const QPoint p : {a, b}) on.canvas.drawRect(p.x() - kEndSquare, p.y() - kEndSquare, 2 * kEndSquare, 2 * kEndSquare);
    const double off = AngleOff(d.legCourseDeg, d.indexLineBearingDeg);
    if (d.legKnown && (off < kParallelWithinDeg || off > 180.0 - kParallelWithinDeg)) {
        const double nm = core::IndexLineOffset(d.legStart, d.legCourseDeg, on.frame.cursorGeo) * 0.01;
        const QString course = d.infoLane ? QString() : QString::asprintf("%03dT", int(d.indexLineBearingDeg));
        DrawCourseLabel(on.canvas, on.primitives, QString::asprintf("%.2f NM", nm), a, b, d.indexLineBearingDeg, course,
                        true, false);
    }
    AddDirtyAround(a, kPreviewDirty);
    AddDirtyAround(b, kPreviewDirty);
}

void CrossBearingPointLayer::Paint(OverlayCanvas& on, bool)
{
    const DrawingForOverlay d = program_.Drawing();
    if (!d.crossPanelShown || d.pointsPlaced < 1 || d.lineShape < kTwoClickShapeFrom) return;
    bool ok = false;
    const double typed = d.crossText.toDouble(&ok);
    if (!ok || !(typed > 0.0) || typed > 360.0) return;
    double reciprocal = typed + 180.0;
    if (reciprocal > 360.0) reciprocal -= 360.0;
    double distanceNm = 0.0;
    if (ce::geo::InvPosComputation(d.firstPoint, on.frame.cursorGeo, &distanceNm, nullptr) != 0) return;
    ce::GeoPoint point{};
    if (ce::geo::DirPosComputation(d.firstPoint, point, ce::geo::deg2rad(reciprocal), distanceNm) != 0) return;
    QPoint screen;
    if (!on.view.GeoToScreen(point, screen)) return;
    on.frame.cursorGeo = point;
    on.frame.cursor = screen;
    program_.SetCursorPosition(point);
}

namespace {

constexpr int kLineRubberBandWidth = 2;
constexpr QPoint kNumberLabelOffset{-6, -12};

// The number of a waypoint beside a point: SNDG2 on DNGHL.
void WaypointNumber(OverlayCanvas& on, QPoint at, int number)
{
    const QPoint p = at + kNumberLabelOffset;
    DrawLabel(on.canvas, on.primitives, p.x(), p.y(), on.frame.palette.DNGHL, QString::number(number), on.frame.palette.SNDG2,
              false);
}

// Leg i of the route in hand as a great-circle leg when it is one and its track can be drawn so.
bool DrawnAsGreatCircle(OverlayCanvas& on, RouteLegPainter& painter, const core::R_typ& route, bool primary, int i)
{
    return route.waypoints[i].legGeometry == 1 &&
           painter.DrawGreatCircleLeg(on.canvas, route, primary, i, 2, on.frame.OverlayPanOffset);
}

// Legs `first`..`last` (those that exist) of the route in hand, with the turns at their ends
// computed afresh.
void DrawLegs(OverlayCanvas& on, RouteLegPainter& painter, const core::R_typ& route, bool primary, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, route.count - 2);
    for (int i = first; i <= last + 1 && i <= route.count; ++i) core::ComputeWaypointTurn(i);
    for (int i = first; i <= last; ++i)
        if (!DrawnAsGreatCircle(on, painter, route, primary, i))
            painter.DrawRouteLeg(on.canvas, route, primary, i, true, on.frame.OverlayPanOffset);
}

// The box beside a waypoint that its number label and a leg's texts reach.
void MarkBesideWaypoint(const OverlayFrame& frame, const core::WP_typ& wp)
{
    const QPoint at = ApplyPanOffset(frame, wp.screenX, wp.screenY);
    AddOverlayDirtyRect(at.x() - 8, at.y() - 8, at.x() + 60, at.y() + 8);
}

}  // namespace

void RubberBandLayer::Paint(OverlayCanvas& on, bool)
{
    const DrawingForOverlay d = program_.Drawing();
    if (d.pointsPlaced < 1 || !((d.lineDrawing && d.lineShape < kTwoClickShapeFrom) || d.routeDrawing)) return;
    QPoint last;
    if (!on.view.GeoToScreen(d.lastPoint, last)) return;
    last = ApplyPanOffset(on.frame, last);
    const QPoint cursor = ApplyPanOffset(on.frame, on.frame.cursor);
    for (const QPoint p : {last, cursor}) AddOverlayDirtyRect(p.x() - 10, p.y() - 10, p.x() + 60, p.y() + 10);
    if (d.lineDrawing) {
        DrawLine(on.canvas, ObjectColour(on.frame, d.colour), kLineRubberBandWidth, cursor, last, kDash);
        return;
    }
    // The route's last leg and the leg to the cursor (the point being placed follows the pointer),
    // with the wheel-over mark of the leg to the cursor.
    core::R_typ& drawn = program_.RouteInHand();
    const int toCursor = d.pointsPlaced - 1;
    if (toCursor + 1 >= core::kRouteMaxWaypoints) return;
    const int32_t count = drawn.count;
    drawn.count = toCursor + 2;  // the legs up to the point at the cursor
    // The point at the cursor ends the route: no turn there, whatever course it still holds.
    drawn.waypoints[toCursor + 1].legCourse = drawn.waypoints[toCursor].legCourse;
    RouteLegPainter& painter = program_.RoutePainter();
    const bool intoLastPlacedIsGreatCircle = toCursor >= 1 && DrawnAsGreatCircle(on, painter, drawn, d.primaryRoute, toCursor - 1);
    DrawLegs(on, painter, drawn, d.primaryRoute, intoLastPlacedIsGreatCircle ? toCursor : toCursor - 1, toCursor);
    if (!intoLastPlacedIsGreatCircle)
        painter.DrawWheelOverMark(on.canvas, drawn, toCursor + 1, on.frame.OverlayPanOffset, &on.frame.cursorGeo);
    drawn.count = count;
    core::UpdateRouteFlag(&drawn);
    WaypointNumber(on, cursor, d.pointsPlaced + 1);
}

void MovedWaypointLayer::Paint(OverlayCanvas& on, bool)
{
    const DrawingForOverlay d = program_.Drawing();
    const core::R_typ& route = program_.RouteInHand();
    const int n = d.movedWaypoint;  // counted from 1; the waypoint is route.waypoints[n - 1]
    if (!d.routeEditing || n < 1 || n > route.count) return;
    RouteLegPainter& painter = program_.RoutePainter();
    // The leg into the waypoint before it and the leg into it, with that leg's wheel-over mark.
    if (n > 1) {
        MarkBesideWaypoint(on.frame, route.waypoints[n - 2]);
        if (!DrawnAsGreatCircle(on, painter, route, d.primaryRoute, n - 2)) {
            for (const int i : {n - 2, n - 1}) core::ComputeWaypointTurn(i);
            if (n > 2) DrawLegs(on, painter, route, d.primaryRoute, n - 3, n - 3);
            painter.DrawRouteLeg(on.canvas, route, d.primaryRoute, n - 2, true, on.frame.OverlayPanOffset);
            painter.DrawWheelOverMark(on.canvas, route, n - 1, on.frame.OverlayPanOffset);
        }
    }
    // The leg out of it and the leg after the next waypoint (a great-circle leg out of it is
    // drawn alone: the chart image holds the leg after); the number only beside a waypoint that
    // has a next one.
    if (n < route.count) {
        MarkBesideWaypoint(on.frame, route.waypoints[n]);
        if (!DrawnAsGreatCircle(on, painter, route, d.primaryRoute, n - 1)) DrawLegs(on, painter, route, d.primaryRoute, n - 1, n);
        const core::WP_typ& moved = route.waypoints[n - 1];
        const QPoint at = ApplyPanOffset(on.frame, moved.screenX, moved.screenY);
        AddOverlayDirtyRect(at.x() - 10, at.y() - 10, at.x() + 12, at.y() + 10);
        WaypointNumber(on, at, n);
    }
    core::UpdateRouteFlag(&program_.RouteInHand());
}

void ObjectShapeLayer::Paint(OverlayCanvas& on, bool)
{
    const DrawingForOverlay d = program_.Drawing();
    if (QPoint picked; d.symbolPicked && on.view.GeoToScreen(d.firstPoint, picked))
        program_.ObjectPainter().DrawObjectSymbol(on.canvas, kPickMarkerSymbol, ApplyPanOffset(on.frame, picked), kPickMarkerColour);
    const bool shape = d.crossPanelShown && d.lineShape >= kTwoClickShapeFrom;
    if ((!shape && !d.areaSelection) || d.pointsPlaced < 1) return;
    const QPoint pan = on.frame.OverlayPanOffset;
    const int kind = d.areaSelection ? kAreaSelectionKind : d.lineShape + kShapeKindOffset;
    if (d.weatherArea) {
        const ce::GeoPoint southWest{d.weatherArea->west, d.weatherArea->south};
        const ce::GeoPoint northEast{d.weatherArea->east, d.weatherArea->north};
        program_.ObjectPainter().DrawWeatherAreaShape(on.canvas, southWest, northEast, pan.x(), pan.y());
    } else {
        const int colour = d.areaSelection ? kAreaSelectionColour : d.colour;
        program_.ObjectPainter().DrawObjectShape(on.canvas, &d.firstPoint, &on.frame.cursorGeo, kind, colour, pan.x(),
                                                 pan.y());
    }
    QPoint first;
    if (!on.view.GeoToScreen(d.firstPoint, first)) return;
    first = ApplyPanOffset(on.frame, first);
    const QPoint cursor = ApplyPanOffset(on.frame, on.frame.cursor);
    if (kind == kShapeCircle) {
        const QPoint r = cursor - first;
        AddDirtyAround(first, int(std::sqrt(double(r.x()) * r.x() + double(r.y()) * r.y())));
    } else {
        for (const QPoint p : {first, cursor}) AddOverlayDirtyRect(p.x() - 5, p.y() - 10, p.x() + 5, p.y() + 10);
    }
}

}  // namespace korvan::overlay
