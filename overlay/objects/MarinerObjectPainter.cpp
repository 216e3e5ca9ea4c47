/*
 * Draws one mariner object per call, stored or being edited. DrawObjectShape turns both positions
 * into screen points, picks pen, brush and pattern colour, hands circles and areas to DrawCircle
 * and DrawRectangle or draws the line itself, then adds corner squares and labels. Those helpers
 * come back to DrawObjectSymbol for handles and information signs. The record in `current` must be
 * loaded before the call, because the time box and an index line's route, leg and offset are read
 * from it. Symbols and shapes also report the rectangle they touched as dirty.
 */
#include "overlay/objects/MarinerObjectPainter.h"

#include <QBrush>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "chartview/MapView.h"
#include "core/helpers/Geometry.h"
#include "core/route/RouteHelpers.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/PenCache.h"
#include "overlay/targets/SymbolGeometry.h"
#include "overlay/targets/TargetPainter.h"

namespace korvan::overlay {
namespace {

constexpr int kOutlineColours = 20;  // colour numbers above it draw outlines only

PrimitiveContext PrimitivesOf(const OverlayFrame& frame, const QRect& chartArea)
{
    // The values fill the context by position, so their order here must follow the one
    // PrimitiveContext expects.
    return {frame.displaySizeFactor, frame.chartRotation, chartArea, frame.palette.NINFO, frame.palette.SNDG2};
}

// A window-canvas rectangle (right and bottom exclusive) in the current pen and brush.
void RectangleInBox(QPainter& canvas, int left, int top, int right, int bottom)
{
    // The pen's outline reaches one pixel beyond the width given to drawRect, hence the extra 1
    // taken off: left 10 and right 17 give width 6 and an outline from 10 to 16.
    canvas.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

// Marks a point with a square of 7 by 7 pixels centred on it, in whatever pen the caller has set.
// The brush stays off afterwards, so a caller that needs a fill has to set it again.
void VertexSquare(QPainter& canvas, QPoint p)
{
    canvas.setBrush(Qt::NoBrush);
    RectangleInBox(canvas, p.x() - 3, p.y() - 3, p.x() + 4, p.y() + 4);
    AddDirtyAround(p, 6);
}

// The leg course of an index line on stored leg `leg`: from the active route's waypoint with the
// number where the leg begins as the route is sailed (the leg's first stored point, or its second
// when the route was loaded against the stored order, its waypoint numbers then running down),
// else the course stored at that slot of the primary route (the secondary route when the primary
// has no id). The lookup reads the routes only: it neither makes the primary route the store's
// current route nor writes its id into the record being drawn, which would give an index line of
// the secondary route the primary route's id.
double IndexLineCourse(int leg)
{
    const core::R_typ* active = core::ActiveRoute ? core::ActiveRoute : &core::PrimaryRoute;
    const bool againstStoredOrder = active->count >= 2 && active->waypoints[0].number > active->waypoints[1].number;
    // With waypoint numbers running 5, 4, 3 and so on, leg 3 looks for number 4. That is slot 1,
    // whose legCourse leads on to waypoint 3.
    const int waypointNumber = againstStoredOrder ? leg + 1 : leg;
    const int slot = core::FindWaypoint(waypointNumber, active, 0);
    if (slot >= 0) return active->waypoints[slot].legCourse;
    const core::R_typ& route = core::PrimaryRoute.routeId != 0 ? core::PrimaryRoute : core::SecondaryRoute;
    // Here the number serves directly as a slot, so it has to lie inside the table; outside it the
    // course is given as 0.
    if (waypointNumber < 0 || waypointNumber >= core::kRouteSlots) return 0;
    return route.waypoints[waypointNumber].legCourse;
}

// An index line is tied to the two route records: its id must be found in the primary or the
// secondary route, else the line is not drawn. An id of 0 names no route and is refused before the
// records are searched.
bool IndexLineRouteShown(uint32_t routeOrWaypointId)
{
    const auto id = static_cast<int32_t>(routeOrWaypointId);
    if (id == 0) return false;
    return core::RouteHasWaypointId(id, &core::PrimaryRoute) || core::RouteHasWaypointId(id, &core::SecondaryRoute);
}

}  // namespace

Colour ObjectColour(const OverlayFrame& frame, int colour) { return MarinerColour(frame, colour); }

// Builds the strip at the first use and again after a change of scheme, since the colours are
// baked into its symbols. The reference is to the painter's own strip, which a later call may
// rebuild in place.
const SymbolStrip& MarinerObjectPainter::Strip()
{
    const OverlayFrame& frame = program_.Frame();
    if (!SymbolBitmap.Built() || stripScheme_ != frame.colourScheme) {
        std::array<Colour, kSymbolColours> colours{};
        for (int i = 0; i < kSymbolColours; ++i) colours[size_t(i)] = ObjectColour(frame, i);
        SymbolBitmap.Build(colours);
        stripScheme_ = frame.colourScheme;
    }
    return SymbolBitmap;
}

// Codes with a case in the switch are drawn with the pen; other codes, the two handle codes among
// them, come from the symbol strip in the given colour number.
void MarinerObjectPainter::DrawObjectSymbol(QPainter& canvas, int code, QPoint at, int colour)
{
    if (colour > 99) colour -= 100;
    const OverlayFrame& frame = program_.Frame();
    const int x = at.x(), y = at.y();
    Colour pen = ObjectColour(frame, colour);

    // These marks show their time and leave the mariner colours: colour 1 takes DNGHL, others
    // NINFO. A plain position mark in colour 6 or 7 shows no time; 6 keeps its mariner colour,
    // while 7 is drawn in SYTRK further down.
    const bool timeMark = code == kSymbolManOverboard || code == kSymbolEstimatedPosition ||
                          code == kSymbolDeadReckoning || (code == kSymbolPosition && colour != 6 && colour != 7);
    if (timeMark) {
        pen = colour == 1 ? frame.palette.DNGHL : frame.palette.NINFO;
        int hour = 0, minute = 0;
        // 9 hours 5 minutes becomes 905 and prints as "0905". A time that cannot be turned into
        // local time shows as dashes.
        const QString text = program_.LocalHourMinute(static_cast<int32_t>(current.time), hour, minute)
                                 ? QString::asprintf("%04d", hour * 100 + minute)
                                 : QStringLiteral("---");
        canvas.setPen(ToQColor(frame.palette.NINFO));
        TextOutTopLeft(canvas, x - 30, code == kSymbolManOverboard ? y - 28 : y - 34, text);
    }
    if (code == kSymbolWarning || code == kSymbolInfo) canvas.setPen(ToQColor(ObjectColour(frame, colour)));
    // Kept before the switch sets the outline's pen, so that "EP" and "DR" are written in the same
    // colour as the time above them.
    const QPen textPen = canvas.pen();
    auto text = [&](int tx, int ty, const char* s) {
        canvas.setPen(code == kSymbolWarning || code == kSymbolInfo ? ToQColor(ObjectColour(frame, colour))
                                                                     : textPen.color());
        TextOutTopLeft(canvas, tx, ty, QString::fromLatin1(s));
    };
    canvas.setBrush(Qt::NoBrush);
    switch (code) {
    case kSymbolManOverboard: {
        SetPen(canvas, pen, 2);
        // Half of 7 mm by 4 mm: at 4 pixels per mm these are 14 and 8. The added 1 below makes up
        // for the exclusive right and bottom edges, so that the diagonal ends exactly on the
        // corners.
        const int hw = int(frame.pixelsPerMm * 7 * 0.5), hh = int(frame.pixelsPerMm * 4 * 0.5);
        RectangleInBox(canvas, x - hw, y - hh, x + hw + 1, y + hh + 1);
        canvas.drawLine(x + hw, y - hh, x - hw, y + hh);
        break;
    }
    case kSymbolPosition:
    case kSymbolEstimatedPosition:
    case kSymbolDeadReckoning:
        SetPen(canvas, colour == 7 ? frame.palette.SYTRK : pen, 2);
        EllipseInBox(canvas, x - 10, y - 10, x + 10, y + 10);
        canvas.drawLine(x + 10, y, x - 10, y);
        canvas.drawLine(x, y + 10, x, y - 10);
        if (code == kSymbolEstimatedPosition) text(x - 28, y + 7, "EP");
        if (code == kSymbolDeadReckoning) text(x - 28, y + 7, "DR");
        break;
    case kSymbolWarning:
        SetPen(canvas, pen, 2);
        EllipseInBox(canvas, x - 11, y - 12, x + 12, y + 11);
        text(x - 1, y - 13, "!");
        break;
    case kSymbolInfo:
        SetPen(canvas, pen, 2);
        RectangleInBox(canvas, x - 9, y - 9, x + 11, y + 11);
        text(x - 2, y - 12, "i");
        break;
    default:
        Strip().Draw(canvas, code, at, colour);
        break;
    }
    // The margin of 40 has to reach over the time text, which starts 30 pixels to the left of the
    // point and up to 34 above it.
    AddDirtyAround(at, 40);
}

// The checks come first and leave the canvas untouched: there must be a main view, both positions
// must convert to the screen, and an index line's route must be one of the two loaded. The brush
// is off again after a shape was drawn.
void MarinerObjectPainter::DrawObjectShape(QPainter& canvas, const ce::GeoPoint* first, const ce::GeoPoint* second,
                                           int kind, int colour, int panX, int panY)
{
    if (!first || !second) return;
    const chartview::MapView* view = program_.MainView();
    if (!view) return;
    const MarinerObjectChoices choices = program_.ObjectChoices();
    if (kind == kShapeIndexLine && !IndexLineRouteShown(current.time)) return;
    if (colour > 99) colour -= 100;

    const ce::GeoPoint to = *second;

    QPoint a, b;
    if (!view->GeoToScreen(*first, a) || !view->GeoToScreen(to, b)) return;
    if (a == b) return;
    // The pan is added after the conversion. DrawRectangle gets it as well, because it converts
    // two further corners itself when the chart is turned.
    const QPoint pan(panX, panY);
    a += pan;
    b += pan;

    const OverlayFrame& frame = program_.Frame();
    const bool filled = colour <= kOutlineColours;
    // Colour 124 has become 24 by now and means an outline in mariner colour 4; 20 is the last
    // number that still fills.
    const int n = filled ? colour : colour - kOutlineColours;
    const Colour drawColour = ObjectColour(frame, n);
    if (filled) {
        SetPen(canvas, drawColour, kind == kShapePositionLine ? 2 : 1);
        // This hatch fills the area when there is no area pattern. With a pattern, DrawCircle and
        // DrawRectangle switch the brush off after their own fill, so that the hatch does not lie
        // on top of it.
        canvas.setBrush(QBrush(ToQColor(drawColour), Qt::BDiagPattern));
    } else {
        SetPen(canvas, drawColour, 2);
        canvas.setBrush(Qt::NoBrush);
    }

    // Filled areas through the area pattern: yellow (colour 4) in the yellow area colour.
    const Colour patternFill = n == 4 ? frame.palette.ADINF : drawColour;
    // Points at a local value, so the helpers may use it during this call but must not keep it.
    const Colour* fill = filled && choices.areaPattern ? &patternFill : nullptr;
    bool skipped = false;
    if (kind == kShapeCircle || kind == kShapeCircleWithRingHandles) {
        DrawCircle(canvas, a, b, kind, colour, n, fill, choices.areaPattern);
    } else if (kind == kShapeRectangle) {
        skipped = !DrawRectangle(canvas, *first, to, a, b, colour, choices, pan, fill);
    } else {
        canvas.setBrush(Qt::NoBrush);
        // Kinds 4 and 5 match none of these branches: they get no segment here, just the square at
        // their first point and the dirty area.
        if (kind == kShapeCurrent1) {
            DrawLine(canvas, drawColour, 1, a, b, kDash);
        } else if (kind == kShapeIndexLine) {
            // An index line stores its route's id in the time field. One of the secondary route is
            // drawn 1 pixel wide, others 2, so that the two routes can be told apart in the same
            // colour.
            const bool secondary = core::SecondaryRoute.routeId != 0 &&
                                   static_cast<int32_t>(current.time) == core::SecondaryRoute.routeId;
            DrawLine(canvas, ObjectColour(frame, 5), secondary ? 1 : 2, a, b, kDashDotDot);
            // The end squares are drawn in the pen left on the canvas, so a thin one in the line's
            // colour is set for them.
            SetPen(canvas, ObjectColour(frame, 5), 1);
        } else if (kind == kShapePositionLine || kind > kShapeIndexLine) {
            canvas.drawLine(a, b);
        }
        AddOverlayDirtyRect(std::min(a.x(), b.x()) - 4, std::min(a.y(), b.y()) - 4, std::max(a.x(), b.x()) + 4,
                            std::max(a.y(), b.y()) + 4);
    }
    // A rectangle wholly beside the chart was not drawn, and its corner square is left out with
    // it.
    if (!skipped) {
        if (kind != kShapePositionLine && kind != kShapeIndexLine) VertexSquare(canvas, a);
        if (kind == kShapeIndexLine && choices.routeIndexToolDown) {
            VertexSquare(canvas, a);
            VertexSquare(canvas, b);
        }
    }
    // Kinds 4 to 7 carry no label. The circle with ring handles must be excluded by name, because
    // its number, 66, lies above the limit.
    if (kind >= kShapePositionLine && kind != kShapeCircleWithRingHandles)
        DrawLabels(canvas, *first, to, a, b, kind, colour, n, choices);
    canvas.setBrush(Qt::NoBrush);
}

// Colour 1 normally marks an object being edited, so the member flag tells DrawRectangle to leave
// out the information sign and the corner handles. The small square at the south-west corner is
// still drawn.
void MarinerObjectPainter::DrawWeatherAreaShape(QPainter& canvas, const ce::GeoPoint& southWest,
                                                const ce::GeoPoint& northEast, int panX, int panY)
{
    constexpr int kWeatherAreaColour = 1;
    // Clears the flag however the call is left. If it stayed set, the next edited rectangle would
    // lose its handles.
    struct Drawing {
        bool& flag;
        explicit Drawing(bool& f) : flag(f) { flag = true; }
        ~Drawing() { flag = false; }
    } drawing(weatherArea_);
    DrawObjectShape(canvas, &southWest, &northEast, kShapeRectangle, kWeatherAreaColour, panX, panY);
}

// `a` is the centre and `b` a point on the rim. `pattern` is used only when `fill` is given, and
// the caller gives a fill only when it has a pattern.
void MarinerObjectPainter::DrawCircle(QPainter& canvas, QPoint a, QPoint b, int kind, int colour, int n,
                                      const Colour* fill, const AreaPattern* pattern)
{
    const int dx = b.x() - a.x(), dy = b.y() - a.y();
    // The squares are taken in double because they could overflow an int when the chart is zoomed
    // in far. An offset of 30 and 40 pixels gives radius 50; a fraction is cut off.
    const int r = int(std::sqrt(double(dx) * dx + double(dy) * dy));
    if (fill) {
        QPainterPath shape;
        shape.addEllipse(QRect(a.x() - r, a.y() - r, 2 * r, 2 * r));
        FillThroughPattern(canvas, *pattern, *fill, shape);
        canvas.setBrush(Qt::NoBrush);
    }
    CircleAround(canvas, a.x(), a.y(), r);
    AddOverlayDirtyRect(a.x() - r - 4, a.y() - r - 4, a.x() + r + 4, a.y() + r + 4);
    // The test is on `colour`, not on `n`: 21 is also mariner colour 1, but as a plain outline,
    // and gets no handles.
    if (colour != 1 && kind != kShapeCircleWithRingHandles) return;
    const int handle = kind == kShapeCircleWithRingHandles ? kSymbolRingHandle : kSymbolHandle;
    if (handle == kSymbolHandle) DrawObjectSymbol(canvas, kSymbolInfo, a, 1);
    for (const QPoint p : {QPoint(a.x(), a.y() + r), QPoint(a.x(), a.y() - r), QPoint(a.x() + r, a.y()),
                           QPoint(a.x() - r, a.y())})
        DrawObjectSymbol(canvas, handle, p, n);
}

// Returns false when both corners lie beyond the same side of the chart, which tells the caller to
// leave out the corner square as well.
bool MarinerObjectPainter::DrawRectangle(QPainter& canvas, const ce::GeoPoint& first, const ce::GeoPoint& second,
                                         QPoint a, QPoint b, int colour,
                                         const MarinerObjectChoices& choices, QPoint pan, const Colour* fill)
{
    const int right = choices.chartArea.x() + choices.chartArea.width();
    const int bottom = choices.chartArea.y() + choices.chartArea.height();
    if ((a.x() < 0 && b.x() < 0) || (a.x() > right && b.x() > right) || (a.y() < 0 && b.y() < 0) ||
        (a.y() > bottom && b.y() > bottom))
        return false;
    // Brings a far corner to just outside the chart: x -500 becomes -1, and 5000 on a chart ending
    // at 1200 becomes 1200. The coordinates stay small however far the chart is zoomed in.
    auto clampPoint = [&](QPoint p) { return QPoint(std::clamp(p.x(), -1, right), std::clamp(p.y(), -1, bottom)); };
    const chartview::MapView* view = program_.MainView();
    QPolygon outline;
    // On a turned chart the sides no longer run along the screen axes, so the other two corners
    // are converted from their own longitude and latitude. They need the pan added, which `a` and
    // `b` already hold. The corners are listed going round; another order would make the sides
    // cross.
    if (choices.rotatedOrientation) {
        QPoint c2, c4;
        view->GeoToScreen({second.lon, first.lat}, c2);
        view->GeoToScreen({first.lon, second.lat}, c4);
        outline = QPolygon({a, c2 + pan, b, c4 + pan});
    } else {
        const QRect box = QRect(clampPoint(a), clampPoint(b)).normalized();
        outline = QPolygon(box.adjusted(0, 0, 1, 1), true);
    }
    if (fill) {
        QPainterPath shape;
        shape.addPolygon(outline);
        shape.closeSubpath();
        FillThroughPattern(canvas, *choices.areaPattern, *fill, shape);
        canvas.setBrush(Qt::NoBrush);
    }
    if (choices.rotatedOrientation) {
        canvas.drawPolygon(outline);
    } else {
        const QPoint ca = clampPoint(a), cb = clampPoint(b);
        canvas.drawRect(QRect(ca, cb).normalized());
    }
    AddOverlayDirtyRect(std::min(a.x(), b.x()) - 12, std::min(a.y(), b.y()) - 12, std::max(a.x(), b.x()) + 12,
                        std::max(a.y(), b.y()) + 12);
    if (colour == 1 && !weatherArea_) {
        DrawObjectSymbol(canvas, kSymbolInfo, a, 1);
        // The handles sit on the rectangle's own corners, turned with the chart.
        const QPolygon corners =
            choices.rotatedOrientation ? outline : QPolygon({a, QPoint(b.x(), a.y()), b, QPoint(a.x(), b.y())});
        for (const QPoint p : corners) DrawObjectSymbol(canvas, kSymbolHandle, p, 1);
    }
    return true;
}

void MarinerObjectPainter::DrawLabels(QPainter& canvas, const ce::GeoPoint& first, const ce::GeoPoint& second,
                                      QPoint a, QPoint b, int kind, int colour, int n,
                                      const MarinerObjectChoices& choices)
{
    const OverlayFrame& frame = program_.Frame();
    double distanceNm = 0, bearing = 0;
    core::RhumbLineDistBrg(distanceNm, bearing, first, second);
    // Together with the rounding of the format this cuts the bearing to the tenth below: 45.27
    // becomes 45.22 and shows as 045.2, and 359.97 shows as 359.9 instead of 360.0.
    bearing -= 0.05;
    const PrimitiveContext context = PrimitivesOf(frame, choices.chartArea);
    if (kind == kShapePositionLine) {
        double reciprocal = bearing + 180;
        // A bearing of 200 gives 380, which is brought back to 20.
        if (reciprocal >= 360) reciprocal -= 360;
        const QString text = QString::asprintf("%05.1f (%05.1f)", bearing, reciprocal);
        SetPen(canvas, ObjectColour(frame, n), 1);
        canvas.setBrush(ToQColor(ObjectColour(frame, n)));
        EllipseInBox(canvas, a.x() - 4, a.y() - 4, a.x() + 4, a.y() + 4);
        canvas.setBrush(Qt::NoBrush);
        if (onChartImage) DrawCourseLabel(canvas, context, text, a, b, bearing, QString(), false, false);
    } else if (kind == kShapeIndexLine) {
        // An offset stored as 25 prints as "0.25 NM".
        const QString offset = QString::asprintf("%.2f NM", current.value * 0.01);
        const QString course =
            choices.infoLane ? QString() : QString::asprintf("%03dT", int(std::lround(IndexLineCourse(current.subtype))));
        DrawCourseLabel(canvas, context, offset, a, b, bearing, course, false, true);
    } else if (colour == 1) {
        DrawObjectSymbol(canvas, kSymbolHandle, a, 1);
    }
}

}  // namespace korvan::overlay
