/*
 * Paints both routes leg by leg: turn arc, leg line, texts, chevron, wheel-over line and
 * cross-track lanes. PaintRoutes brings the geometry up to date, PaintRoute picks the legs and
 * tries great-circle legs separately, and DrawRouteLeg fills one Leg record that its helpers read.
 * DrawTurn must run before DrawLanes, as it stores the turn's screen points. Long lines are walked
 * in rhumb-line pieces, and pieces that jump across the screen are dropped. The steps pass the
 * canvas pen on to one another, so their order also decides colours.
 */
#include "overlay/routes/RouteLegPainter.h"

#include "core/route/WheelOverLine.h"

#include <QFontMetrics>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "chartview/MapView.h"
#include "core/helpers/GeoSegments.h"
#include "core/helpers/Geometry.h"
#include "core/helpers/OverlayRepaint.h"
#include "core/route/RouteHelpers.h"
#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "overlay/OverlayPrimitives.h"

namespace korvan::overlay {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegToRad = kPi / 180.0;
constexpr int kTextsBelowZoomStep = 20;
constexpr int kWeatherZoomStep = 16;
constexpr int kStraightLanesBelowZoomStep = 17;
constexpr double kTextsMinPixels = 100.0;
constexpr double kCornerReachNm = 2.0;       // lane corners are built from 2 NM of each leg
constexpr double kMinParallelHalfNm = 0.1;
constexpr double kGreatCircleStepNm = 300.0;
constexpr int kTurnMarkHalf = 2;
constexpr int kDirtyMargin = 20;

// Leg flags of a waypoint.
enum LegFlag : uint8_t {
    // Read from a waypoint's `checkBits`: the leg bits concern the leg that starts there, the turn
    // bits the turn at that waypoint.
    kDangerOnLeg = 1 << 0,
    kDangerInTurn = 1 << 1,
    kLegGreyed = 1 << 2,
    kTurnButtonFace = 1 << 3,
    kLegMarked = 1 << 4,
    kTurnMarked = 1 << 5,
};

enum Side : int { kStarboard = 0, kPort = 1 };
// Times 90 degrees and added to a course, the sign gives the direction across it: for course 030
// that is 120 to starboard and 300 to port.
constexpr double kSideSign[2] = {+1.0, -1.0};

ce::GeoPoint PositionOf(const core::WP_typ& wp) { return {wp.lon, wp.lat}; }

double XteLimitNm(const core::R_typ& route, int i)
{
    // A limit of 0 stands for the route default, and 25 becomes 0.25 NM. A default of 0 or below
    // passes through as it is; DrawLanes then draws nothing.
    const int hundredths = route.waypoints[i].xtd != 0 ? route.waypoints[i].xtd : route.defaultXtd;
    return hundredths * 0.01;
}

ce::GeoPoint Along(const ce::GeoPoint& from, double bearingRad, double distanceNm)
{
    ce::GeoPoint out = from;
    ce::geo::RL_DirPosComputation(from, out, bearingRad, distanceNm);
    return out;
}

int Manhattan(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()); }

// The jump test of a walk: a piece passes when its Manhattan length is below twice the last one.
class JumpTest {
public:
    explicit JumpTest(int firstLimit) : limit_(firstLimit) {}
    bool Passes(QPoint a, QPoint b)
    {
        const int w = Manhattan(a, b);
        const bool passes = w < 2 * limit_;
        // The limit follows each piece, passed or not, so one jump does not silence the walk: from
        // a limit of 100, lengths of 90, 900 and 95 pass, fail and pass.
        limit_ = w;
        return passes;
    }

private:
    int limit_;
};

bool Visible(const ce::GeoPoint& a, const ce::GeoPoint& b, const ce::GeoRect& view)
{
    const ce::GeoPoint ends[2] = {a, b};
    ce::GeoRect cover{};
    // Bounding rectangles are compared, so a slanting piece that just misses a corner of the view
    // still counts as visible.
    return ce::geo::chainBounds(ends, 2, cover) && ce::geo::cross(cover, view);
}

// The angle of `p` around `centre` as Qt's arcs count it: degrees counter-clockwise from 3 o'clock.
double ArcAngle(QPoint centre, QPoint p) { return std::atan2(double(centre.y() - p.y()), double(p.x() - centre.x())) / kDegToRad; }

// An arc round `centre` of radius `r` counter-clockwise from `from` to `to`.
void DrawArcBetween(QPainter& canvas, QPoint centre, int r, QPoint from, QPoint to)
{
    const double start = ArcAngle(centre, from);
    // Qt draws a positive span counter-clockwise and takes angles in sixteenths of a degree.
    // Lifting a negative span keeps that direction: from 170 to -170 the difference is -340, which
    // becomes a sweep of 20 degrees.
    double span = ArcAngle(centre, to) - start;
    while (span < 0) span += 360.0;
    canvas.drawArc(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r), int(std::lround(start * 16)), int(std::lround(span * 16)));
}

// The canvas pen of a leg's style (dash on the primary route, dot on the secondary); a styled pen
// wider than one pixel draws solid, as the window system draws it.
QPen StyledPen(Colour colour, int width, bool dotted)
{
    return QPen(ToQColor(colour), width, width > 1 ? Qt::SolidLine : dotted ? Qt::DotLine : Qt::DashLine);
}

PrimitiveContext ContextOf(const OverlayFrame& frame, const QRect& chartArea)
{
    return {.displaySizeFactor = frame.displaySizeFactor,
            .chartRotation = frame.chartRotation,
            .chartArea = chartArea,
            .legLabelColour = frame.palette.NINFO,
            .infoTextColour = frame.palette.SNDG2};
}

}  // namespace

LegWalkStep LegWalkStepFor(int zoomStep, float pixelsPerNm, int chartAreaWidth)
{
    // The second value seeds the jump test, which doubles it for the first piece. Below zoom step
    // 20 it is one and a half pieces in pixels: 200 NM at 0.5 pixels per NM gives 150, so a first
    // piece passes below 300.
    if (zoomStep >= 20) return {400.0, chartAreaWidth / 3};
    const double step = zoomStep >= 14 ? 200.0 : 20.0;
    return {step, int(pixelsPerNm * step * 1.5)};
}

// Adding 0.5 before the cut to int rounds to the nearest degree: 89.6 is written as 090T.
QString LegCourseText(double courseDeg) { return QString::asprintf("%03dT", int(courseDeg + 0.5)); }

QString LegSpeedText(const core::R_typ& route, int i)
{
    // A leg speed of 0 stands for the route default; 125 tenths are written as 12.5kn.
    const int tenths = route.waypoints[i].legSpeed != 0 ? route.waypoints[i].legSpeed : route.defaultSpeed;
    return QString::asprintf("%.1fkn", tenths * 0.1);
}

double WheelOverHalfLengthNm(double xteNm, bool acrossLeg, double turnDeg)
{
    // The line reaches one and a half corridor widths to each side of the leg, so it sticks out
    // past both lanes.
    if (acrossLeg) return 1.5 * xteNm;
    // Near a reversal the sine goes towards 0 and the length would grow without bound, so a fixed
    // angle takes the place of the turn angle.
    const bool reversal = turnDeg >= 180.0 - core::kTurnAngleToleranceDeg;
    const double sine = std::sin((reversal ? core::kWheelOverAcrossUpToDeg : turnDeg) * kDegToRad);
    // A line parallel to the next leg crosses the incoming one at the turn angle; dividing by the
    // sine puts its ends 1.5 limits away from that leg. A limit of 0.2 NM and a turn of 30 degrees
    // give 0.6 NM.
    return std::max(kMinParallelHalfNm, 1.5 * xteNm / sine);
}

LanePen LanePenFor(const RoutePaintingChoices& choices, bool primary, int leg, uint8_t legFlags)
{
    LanePen pen{.width = primary ? 2 : 1, .dotted = !primary};
    const bool highlighted = (choices.lanesHighlightedBySwitch && (legFlags & kLegGreyed) == 0) ||
                             choices.alertWindowHighlightedRoute == (primary ? 1 : 2);
    if (highlighted) pen = {.width = 1, .dotted = true};
    // Comes last so that the lane under the cursor is wide even when highlighted; it keeps the
    // dotted or dashed choice made above.
    if (leg == choices.laneUnderCursor && choices.routeButtonDown[primary ? 0 : 1]) pen.width = 3;
    return pen;
}

// Everything one leg's drawing reads, gathered once.
struct RouteLegPainter::Leg {
    const core::R_typ& route;
    bool primary;
    int i;
    QPoint offset;
    const OverlayFrame& frame;
    RoutePaintingChoices choices;
    RouteMonitoringForPainting monitoring;
    LegWalkStep step;
    // Stays the whole world when no view rectangle can be had, so that the visibility tests then
    // leave nothing out on that account.
    ce::GeoRect view = ce::kWorldRect;
    Colour routeColour;
    double xNm = 0;            // corridor half-width of this leg
    // Previous course minus this leg's course, lifted into 0 to 360: from 350 to 010 it is 340,
    // and values above 180 are turns to starboard. It stays 0 on the first leg, which has no turn
    // before it.
    double turnDeg = 0;        // T
    ce::GeoPoint start{}, end{};  // the straight part
    double lengthNm = 0, bearingRad = 0;
    QPoint C, E, F, H;         // turn end, next turn start, turn centre, turn start
    // DrawTurn sets this and the next field. When the turn's points cannot be projected both stay
    // false, and DrawLaneCorners then draws no arcs.
    bool turnDrawn = false;    // the turn arc has distinct ends
    bool clockwiseTurn = false;  // T > 180: the arcs run counter-clockwise from C to H

    const core::WP_typ& wp(int k) const { return route.waypoints[k]; }
    double course(int k) const { return route.waypoints[k].legCourse; }
    bool weatherAtZoom() const
    {
        return (choices.weatherWindowShown || choices.weatherRoutingShown) && frame.zoomStep >= kWeatherZoomStep;
    }
    bool buttonDown() const { return choices.routeButtonDown[primary ? 0 : 1]; }
};

bool RouteLegPainter::Screen(const ce::GeoPoint& p, QPoint offset, QPoint& out) const
{
    const chartview::MapView* view = program_.MainView();
    // On false `out` holds no usable point, so callers give up the line or the piece. The offset
    // is in pixels and is added after the projection.
    if (!view || !view->GeoToScreen(p, out)) return false;
    out += offset;
    return true;
}

// Hands the stretch to `piece` bit by bit, with the bearing and one jump test that lives for the
// whole walk. The result is true when `piece` refused at least one of them; DrawRouteLeg uses that
// to choose the area to refresh.
template <typename Piece>
bool RouteLegPainter::WalkLeg(const Leg& leg, const ce::GeoPoint& start, const ce::GeoPoint& end, Piece&& piece) const
{
    JumpTest jump(leg.step.firstJumpLimit);
    bool skipped = false;
    ce::GeoPoint pieceStart = start, pieceEnd = end;
    double bearing = leg.bearingRad, remaining = 0;
    const auto one = [&](const ce::GeoPoint& a, const ce::GeoPoint& b) {
        // A refusal is only noted: the walk goes on, so the pieces beyond a jump are still drawn.
        if (!piece(a, b, bearing, jump)) skipped = true;
    };
    while (core::StepAlongRhumbLine(start, end, pieceStart, pieceEnd, bearing, leg.step.stepNm, remaining)) one(pieceStart, pieceEnd);
    // The rest after the last full step ends exactly at `end`; DrawLanes recognises its last piece
    // by that equality.
    one(pieceStart, end);
    return skipped;
}

void RouteLegPainter::PaintRoutes(QPainter& chartImage)
{
    // ComputeRouteGeometry takes no route, so the active pointer is set to each route in turn.
    // Leaving the loop early would leave the wrong route active for the rest of the program.
    core::R_typ* const active = core::ActiveRoute;
    bool recomputed = false;
    for (const bool primary : {true, false}) {
        core::R_typ& route = primary ? core::PrimaryRoute : core::SecondaryRoute;
        core::ActiveRoute = &route;
        // Turns, the turn-problem flag and the leg lengths as the route stands now, whichever
        // way it was changed since the last chart image.
        if (route.state > 0) {
            core::ComputeRouteGeometry();
            recomputed = true;
        }
        if (route.routeId != 0) PaintWeatherRoute(chartImage, primary);
        PaintRoute(chartImage, route, primary);
    }
    core::ActiveRoute = active;
    // Runs once for both routes, and only after the active route is back in place.
    if (recomputed) program_.RepaintRouteEditorGrid();
}

namespace {

// The legs next to the point in hand are the overlay's: the last placed leg while a route is
// drawn, the legs from three before the moved waypoint to the one after it while one is moved.
bool LegLeftToTheOverlay(const core::R_typ& route, int i, const RoutePaintingChoices& choices)
{
    // With 5 points placed, legs from 3 on are left out; leg 3 joins the last two placed points, 3
    // and 4.
    if (route.state == 2) return i >= choices.pointsPlaced - 2;
    // The moved waypoint counts from 1. For number 4, which is index 3, legs 1 to 4 are left out:
    // the two that meet there and one neighbour on either side, whose straight parts change with
    // the turns. With -1 no leg matches.
    if (route.state == 3) return i >= choices.movedWaypoint - 3 && i <= choices.movedWaypoint;
    return false;
}

}  // namespace

void RouteLegPainter::PaintRoute(QPainter& canvas, const core::R_typ& route, bool primary)
{
    if (route.state <= 0) return;
    const RoutePaintingChoices choices = program_.Choices();
    // Five waypoints make four legs. The cap keeps waypoint i + 1 inside the array, and a route of
    // one waypoint gives 0 legs.
    const int legs = std::min(route.count, core::kRouteMaxWaypoints) - 1;
    for (int i = 0; i < legs; ++i) {
        if (LegLeftToTheOverlay(route, i, choices)) continue;
        // A great-circle leg that cannot be drawn as a curve, for example because its track has no
        // point between the ends, falls through to the ordinary drawing.
        if (route.waypoints[i].legGeometry == 1 && route.state >= 2 && DrawGreatCircleLeg(canvas, route, primary, i, 2, {}))
            continue;
        DrawRouteLeg(canvas, route, primary, i, true, {});
    }
}

// `details` switches the lanes on and `offset` shifts the whole leg in pixels. All early returns
// come before the first drawing call, so a leg that is left out changes neither the canvas nor its
// pen.
void RouteLegPainter::DrawRouteLeg(QPainter& canvas, const core::R_typ& route, bool primary, int i, bool details, QPoint offset)
{
    const OverlayFrame& frame = program_.Frame();
    Leg leg{.route = route,
            .primary = primary,
            .i = i,
            .offset = offset,
            .frame = frame,
            .choices = program_.Choices(),
            .monitoring = program_.Monitoring(),
            .step = {},
            .routeColour = primary ? frame.palette.PLRTE : frame.palette.APLRT};
    leg.step = LegWalkStepFor(frame.zoomStep, frame.pixelsPerNm, leg.choices.chartArea.width());

    // 1. Both ends on the screen and apart.
    QPoint from, to;
    if (!Screen(PositionOf(leg.wp(i)), offset, from) || !Screen(PositionOf(leg.wp(i + 1)), offset, to)) return;
    if (to == QPoint(0, 0) || to == from) return;

    // 2-3. Legs whose area lies outside the view are left out, except the monitored one.
    if (const chartview::MapView* view = program_.MainView(); view && !view->GetViewRect(leg.view)) leg.view = ce::kWorldRect;
    const bool monitored = primary && leg.monitoring.on && i == leg.monitoring.toWaypoint;
    if (!monitored) {
        const ce::GeoPoint area[4] = {leg.wp(i).turnStart, PositionOf(leg.wp(i)), leg.wp(i).turnEnd, leg.wp(i + 1).turnStart};
        ce::GeoRect cover{};
        if (ce::geo::chainBounds(area, 4, cover) && !ce::geo::cross(cover, leg.view)) return;
    }

    // 5-6. Corridor, turn and the straight part.
    leg.xNm = XteLimitNm(route, i);
    if (i >= 1) {
        leg.turnDeg = leg.course(i - 1) - leg.course(i);
        if (leg.turnDeg < 0) leg.turnDeg += 360;
    }
    leg.start = leg.wp(i).turnEnd;
    leg.end = leg.wp(i + 1).turnStart;
    // When the turns leave no straight part on the screen, nothing of the leg is drawn, the turn
    // at its start included.
    if (!Screen(leg.start, offset, leg.C) || !Screen(leg.end, offset, leg.E) || leg.C == leg.E) return;
    ce::geo::RL_InvPosComputation(leg.start, leg.end, &leg.lengthNm, &leg.bearingRad);
    if (leg.bearingRad < 0) leg.bearingRad += 2 * kPi;

    // 8. Turn.
    if (i >= 1) DrawTurn(canvas, leg);

    // 9. Leg line, and the visible stretch that carries the texts and the arrow.
    const double half = leg.lengthNm / 2, reach = std::min(half, leg.step.stepNm);
    ce::GeoPoint la = Along(leg.start, leg.bearingRad, half - reach), lb = Along(leg.start, leg.bearingRad, half + reach);
    bool runStarted = false, runEnded = false;
    const int lineStyle = primary ? kDash : kDot, lineWidth = primary ? 2 : 1;
    const bool skipped = WalkLeg(leg, leg.start, leg.end, [&](const ce::GeoPoint& a, const ce::GeoPoint& b, double, JumpTest& jump) {
        QPoint sa, sb;
        // The jump test stands last, so its limit only follows pieces whose two ends could be
        // projected.
        if (!Screen(a, offset, sa) || !Screen(b, offset, sb) || !jump.Passes(sa, sb)) return false;
        DrawLine(canvas, leg.routeColour, lineWidth, sa, sb, lineStyle);
        const bool visible = Visible(a, b, leg.view);
        // Only the first run of visible pieces counts: a leg that leaves the view and comes back
        // keeps its texts and chevron on the first run.
        if (visible && !runStarted) {
            la = a;
            runStarted = true;
        } else if (!visible && runStarted && !runEnded) {
            lb = a;
            runEnded = true;
        }
        return true;
    });
    // The run was still open at the last piece, so it reaches the end of the straight part.
    if (runStarted && !runEnded) lb = leg.end;
    QPoint sla, slb;
    const bool stretchOnScreen = Screen(la, offset, sla) && Screen(lb, offset, slb);

    // 10. Course and speed texts.
    canvas.setPen(StyledPen(leg.routeColour, lineWidth, !primary));
    const PrimitiveContext context = ContextOf(frame, leg.choices.chartArea);
    // The secondary route gets no texts. At 2 pixels per NM a 40 NM leg is 80 pixels long and gets
    // none either, while one of 50 NM just reaches the minimum of 100.
    const bool texts = frame.zoomStep < kTextsBelowZoomStep && frame.pixelsPerNm * leg.lengthNm >= kTextsMinPixels && primary &&
                       !(leg.choices.weatherWindowShown && frame.zoomStep >= kWeatherZoomStep) &&
                       (leg.monitoring.trackControl || leg.choices.legTexts);
    // Drawn texts leave the leg's pen in the leg-label colour: the chevron and the wheel-over
    // line follow in it.
    if (texts && stretchOnScreen &&
        DrawCourseLabel(canvas, context, LegCourseText(leg.course(i)), sla, slb, leg.course(i), LegSpeedText(route, i), true, false))
        canvas.setPen(StyledPen(frame.palette.NINFO, lineWidth, !primary));

    // 11. Direction chevron.
    if (!leg.weatherAtZoom() && stretchOnScreen) DrawLegArrow(canvas, 1, sla, slb, leg.course(i) * kDegToRad, true);

    // 12. Wheel-over line of the monitored leg.
    DrawWheelOverLine(canvas, leg);

    // 13. Lanes.
    int margin = 1;
    if (details) {
        DrawLanes(canvas, leg);
        // The refreshed margin has to take in the lanes: half a mile at 40 pixels per NM gives 20
        // + 20 = 40 pixels, against 1 without lanes.
        margin = int(leg.xNm * frame.pixelsPerNm) + kDirtyMargin;
    }

    // 14. What changed on the overlay.
    if (skipped) {
        // With pieces missing, only the surroundings of the two ends are marked; a leg drawn in
        // full marks the whole chart area.
        AddDirtyAround(leg.C, margin);
        AddDirtyAround(leg.E, margin);
    } else {
        const QRect& a = leg.choices.chartArea;
        AddOverlayDirtyRect(a.left(), a.top(), a.left() + a.width(), a.top() + a.height());
    }
}

void RouteLegPainter::DrawTurn(QPainter& canvas, Leg& leg)
{
    const core::WP_typ& wp = leg.wp(leg.i);
    if (!Screen(wp.turnCentre, leg.offset, leg.F) || !Screen(wp.turnStart, leg.offset, leg.H)) return;
    leg.clockwiseTurn = leg.turnDeg > 180;
    leg.turnDrawn = leg.C != leg.H;
    // The pen is put back at the end, so that the turn's styles do not reach the steps that
    // follow.
    const QPen saved = canvas.pen();
    // The leg's thin pen draws the arcs and the turn marks; the turn under the cursor of a route
    // being edited has its arcs solid and bold.
    const QPen legPen(ToQColor(leg.routeColour), 1, leg.primary ? Qt::DashLine : Qt::DotLine);
    if (leg.turnDrawn) {
        if (leg.i == leg.choices.turnUnderCursor && leg.buttonDown()) {
            QPen bold = legPen;
            bold.setStyle(Qt::SolidLine);
            bold.setWidth(3);
            canvas.setPen(bold);
        } else {
            canvas.setPen(legPen);
        }
        // The radius is measured between the projected points rather than taken from the route, so
        // that the arc runs through the turn start as drawn; 0.5 rounds it to the nearest pixel.
        const int r = int(std::hypot(leg.H.x() - leg.F.x(), leg.H.y() - leg.F.y()) + 0.5);
        // Arcs are drawn counter-clockwise, but a starboard turn is sailed clockwise from H to C,
        // so its arc is drawn from C to H. A turn to port keeps the sailing order.
        const QPoint from = leg.clockwiseTurn ? leg.C : leg.H, to = leg.clockwiseTurn ? leg.H : leg.C;
        // Three copies, each shifted by at most a pixel, thicken the arc while the pen stays one
        // pixel wide and so keeps its dashes or dots.
        for (const QPoint shift : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
            DrawArcBetween(canvas, leg.F + shift, r, from + shift, to + shift);
    }
    canvas.setPen(legPen);
    for (const QPoint p : {leg.C, leg.H})
        canvas.drawRect(QRect(QPoint(p.x() - kTurnMarkHalf, p.y() - kTurnMarkHalf), QPoint(p.x() + kTurnMarkHalf, p.y() + kTurnMarkHalf)));
    canvas.setPen(saved);
}

bool RouteLegPainter::DrawLegArrow(QPainter& canvas, int count, QPoint a, QPoint b, double courseRad, bool always)
{
    // Unless `always` is set, the ends must be 200 pixels apart, counted as horizontal plus
    // vertical distance: 120 across and 70 down is 190 and too short.
    if (!always && Manhattan(a, b) < 200) return false;
    // Cutting the line to the chart area before the midpoint is taken puts the chevrons in the
    // middle of the part that shows. The points are copies, so the caller's stay as they were.
    if (!ClipToChartArea(program_.Choices().chartArea, a, b)) return false;
    const PrimitiveContext context = ContextOf(program_.Frame(), program_.Choices().chartArea);
    DrawChevrons(canvas, context, count, QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2), courseRad);
    return true;
}

void RouteLegPainter::DrawWheelOverLine(QPainter& canvas, const Leg& leg)
{
    const int i = leg.i, count = leg.route.count;
    const int32_t to = leg.monitoring.toWaypoint;
    const int16_t wol = leg.choices.wheelOverHundredthsNm;
    // Drawn on the leg into the to-waypoint; none into the last waypoint, none while switched off.
    if (!leg.monitoring.on || i < 1 || !leg.primary || leg.route.state != 1 || i != to || wol < 0 || to >= count - 1)
        return;

    const core::WheelOverLine line = core::WheelOverLineAt(leg.route, i, wol);
    const ce::GeoPoint through = line.through;
    // Across the incoming leg, or parallel to the next leg through the wheel-over point.
    const double h = WheelOverHalfLengthNm(leg.xNm, line.acrossLeg, line.turnDeg);
    const double lineCourse = line.acrossLeg ? leg.course(i - 1) + 90 : leg.course(i);
    QPoint s1, s2;
    if (!Screen(Along(through, lineCourse * kDegToRad, h), leg.offset, s1) ||
        !Screen(Along(through, (lineCourse + 180) * kDegToRad, h), leg.offset, s2))
        return;
    // Uses the pen that DrawRouteLeg left on the canvas, which is in the label colour when the
    // leg's texts were drawn.
    canvas.drawLine(s1, s2);
    if (leg.monitoring.etaClock < 0) return;
    QFont font = canvas.font();
    font.setPointSize(LabelFontPoints(leg.frame.displaySizeFactor));
    canvas.setFont(font);
    canvas.setPen(ToQColor(leg.frame.palette.NINFO));
    // drawText counts from the baseline, so the ascent is added to put the top of the text 12
    // pixels above the first end. A value of 930 is written as WO 0930.
    canvas.drawText(QPoint(std::max(s1.x(), s2.x()) + 10, s1.y() - 12 + QFontMetrics(font).ascent()),
                    QString::asprintf("WO %04d", int(leg.monitoring.etaClock)));
}

void RouteLegPainter::DrawLanes(QPainter& canvas, const Leg& leg)
{
    const int i = leg.i;
    const OverlayFrame& frame = leg.frame;
    const RoutePaintingChoices& choices = leg.choices;
    const double x = leg.xNm;
    if (x <= 0 || !choices.showLanes || choices.weatherWindowShown || choices.weatherRoutingShown) return;

    const uint8_t flags = leg.wp(i).checkBits;
    // The first flag found decides: a greyed leg stays grey even with a danger on it, and a danger
    // hides the marking colour.
    const Colour laneColour = (flags & kLegGreyed)    ? choices.grayText
                              : (flags & kDangerOnLeg) ? frame.palette.DNGHL
                              : (flags & kLegMarked)   ? choices.markingColour
                                                       : frame.palette.ARPAT;
    const LanePen pen = LanePenFor(choices, leg.primary, i, flags);
    const int style = pen.dotted ? kDot : kDash, width = pen.width;
    const auto offsetBy = [](const ce::GeoPoint& p, double bearingRad, Side side, double nm) {
        return Along(p, bearingRad + kSideSign[side] * kPi / 2, nm);
    };

    // Lane starts: the leg start moved across by X, or the crossing with the previous leg's lane
    // on the inner side of the turn.
    int crossing[2] = {0, 0};
    ce::GeoPoint laneStart[2] = {offsetBy(leg.start, leg.bearingRad, kStarboard, x), offsetBy(leg.start, leg.bearingRad, kPort, x)};
    if (i >= 1) {
        const double xp = XteLimitNm(leg.route, i - 1), previous = leg.course(i - 1) * kDegToRad;
        const ce::GeoPoint turnStart = leg.wp(i).turnStart;
        ce::GeoPoint a0 = leg.wp(i - 1).turnEnd, b0 = leg.end;
        if (leg.lengthNm > kCornerReachNm) {
            // On a leg longer than 2 NM only the 2 NM of each lane next to the turn are tested for
            // a crossing; adding half a turn to the previous course looks back along the previous
            // leg.
            a0 = Along(turnStart, previous + kPi, kCornerReachNm);
            b0 = Along(leg.start, leg.bearingRad, kCornerReachNm);
        }
        for (Side side : {kStarboard, kPort}) {
            ce::GeoPoint at{};
            crossing[side] = core::IntersectGeoSegments(offsetBy(a0, previous, side, xp), offsetBy(turnStart, previous, side, xp),
                                                        laneStart[side], offsetBy(b0, leg.bearingRad, side, x), &at);
            // Where the lanes cross, this one starts at the crossing and does not run over the
            // previous leg's lane. The stored result also tells DrawLaneCorners to leave that side
            // out.
            if (crossing[side] == core::kSegmentsCross) laneStart[side] = at;
        }
    }

    QPoint starboardStart;
    // The lanes are also left out when the starboard one would start on the same pixel as the leg,
    // where they would only cover the leg line.
    const bool straight = frame.zoomStep < kStraightLanesBelowZoomStep && Screen(laneStart[kStarboard], leg.offset, starboardStart) &&
                          starboardStart != leg.C;
    if (straight) {
        // The last pieces end where they meet the next leg's lanes on the inner side of the next turn.
        ce::GeoPoint laneEnd[2] = {offsetBy(leg.end, leg.bearingRad, kStarboard, x), offsetBy(leg.end, leg.bearingRad, kPort, x)};
        // The last leg has no next lane to meet and keeps its square ends: with 5 waypoints that
        // is leg 3.
        if (i < leg.route.count - 2) {
            const core::WP_typ& next = leg.wp(i + 1);
            const double xn = XteLimitNm(leg.route, i + 1), nextCourse = next.legCourse * kDegToRad;
            double nextLength = 0;
            ce::geo::RL_InvPosComputation(next.turnEnd, leg.wp(i + 2).turnStart, &nextLength, nullptr);
            const ce::GeoPoint b1 =
                nextLength > kCornerReachNm ? Along(next.turnEnd, nextCourse, kCornerReachNm) : leg.wp(i + 2).turnStart;
            for (Side side : {kStarboard, kPort}) {
                ce::GeoPoint at{};
                const ce::GeoPoint pieceStart = offsetBy(leg.start, leg.bearingRad, side, x);
                if (core::IntersectGeoSegments(pieceStart, laneEnd[side], offsetBy(next.turnEnd, nextCourse, side, xn),
                                               offsetBy(b1, nextCourse, side, xn), &at) == core::kSegmentsCross)
                    laneEnd[side] = at;
            }
        }
        // Holds where each side's last piece ended, so that the next one joins it although the
        // offsets are taken with a new bearing.
        ce::GeoPoint previous[2] = {laneStart[kStarboard], laneStart[kPort]};
        WalkLeg(leg, leg.start, leg.end, [&](const ce::GeoPoint&, const ce::GeoPoint& b, double bearing, JumpTest& jump) {
            const bool last = b == leg.end;
            ce::GeoPoint ends[2];
            QPoint s[2][2];
            for (Side side : {kStarboard, kPort}) {
                ends[side] = last ? laneEnd[side] : offsetBy(b, bearing, side, x);
                if (!Screen(previous[side], leg.offset, s[side][0]) || !Screen(ends[side], leg.offset, s[side][1])) return false;
            }
            // The starboard side decides for both lanes. A refused piece still moves both starts
            // on; otherwise the next piece would be drawn back across the jump.
            if (!jump.Passes(s[kStarboard][0], s[kStarboard][1])) {
                previous[kStarboard] = ends[kStarboard];
                previous[kPort] = ends[kPort];
                return false;
            }
            for (Side side : {kStarboard, kPort}) {
                DrawLine(canvas, laneColour, width, s[side][0], s[side][1], style);
                previous[side] = ends[side];
            }
            return true;
        });
    }
    // The corners take the lanes' pen; only the straight lanes of the lane under the cursor are bold.
    LanePen cornerPen = pen;
    // The bold width of 3 falls back to the plain one, 1 for a dotted and 2 for a dashed lane,
    // when no straight lanes were drawn.
    if (!straight && pen.width == 3) cornerPen.width = pen.dotted ? 1 : 2;
    if (i >= 1) DrawLaneCorners(canvas, leg, crossing, cornerPen);
    // Takes the dash or dot style off the pen for whatever is drawn next, keeping its colour and
    // width.
    canvas.setPen(QPen(canvas.pen().color(), canvas.pen().width(), Qt::SolidLine));
}

// Joins the lanes of two legs on a side where they do not cross, with an arc round the turn centre
// at this leg's width and a short line where the widths differ. It needs a previous leg and the
// screen points that DrawTurn has stored.
void RouteLegPainter::DrawLaneCorners(QPainter& canvas, const Leg& leg, const int crossing[2], const LanePen& pen)
{
    const int i = leg.i;
    const RoutePaintingChoices& choices = leg.choices;
    // The route check files a finding in the turn at waypoint i on waypoint i itself (the
    // anti-grounding results keep the turn's flags on the waypoint of the turn).
    const uint8_t own = leg.wp(i).checkBits;
    const Colour colour = (own & kTurnButtonFace)    ? choices.buttonFace
                          : (own & kDangerInTurn)    ? leg.frame.palette.DNGHL
                          : (own & kTurnMarked)      ? choices.markingColour
                                                     : leg.frame.palette.ARPAT;
    const double xc = leg.xNm, xp = XteLimitNm(leg.route, i - 1), previous = leg.course(i - 1) * kDegToRad;
    const ce::GeoPoint turnStart = leg.wp(i).turnStart;
    canvas.setPen(StyledPen(colour, pen.width, pen.dotted));
    for (Side side : {kStarboard, kPort}) {
        if (crossing[side] == core::kSegmentsCross) continue;
        QPoint q, previousEnd;
        if (!Screen(Along(turnStart, previous + kSideSign[side] * kPi / 2, xc), leg.offset, q)) continue;
        if (leg.turnDrawn) {
            // Measured from the turn centre to the lane point, the radius comes out larger than
            // the turn's own on the outer side and differs from it on the inner side, so one
            // formula serves both.
            const int r = int(std::hypot(q.x() - leg.F.x(), q.y() - leg.F.y()) + 0.5);
            const double rayFrom = ArcAngle(leg.F, leg.clockwiseTurn ? leg.C : leg.H);
            const double rayTo = ArcAngle(leg.F, leg.clockwiseTurn ? leg.H : leg.C);
            double span = rayTo - rayFrom;
            while (span < 0) span += 360.0;
            canvas.drawArc(QRect(leg.F.x() - r, leg.F.y() - r, 2 * r, 2 * r), int(std::lround(rayFrom * 16)), int(std::lround(span * 16)));
        }
        // With limits of 0.3 NM before the turn and 0.5 NM after it, this line bridges the step of
        // 0.2 NM at the turn start.
        if (xc != xp && Screen(Along(turnStart, previous + kSideSign[side] * kPi / 2, xp), leg.offset, previousEnd))
            canvas.drawLine(q, previousEnd);
    }
}

bool RouteLegPainter::DrawGreatCircleLeg(QPainter& canvas, const core::R_typ& route, bool primary, int i, int width, QPoint offset)
{
    const ce::GeoPoint from = PositionOf(route.waypoints[i]), to = PositionOf(route.waypoints[i + 1]);
    double d = 0;
    ce::geo::InvPosComputation(from, to, &d, nullptr);
    // One part for each 300 NM begun: 700 NM gives 3 parts of about 233 NM, and 250 NM gives a
    // single part. The added 1 also keeps the division below from dividing by 0.
    const int n = int(d / kGreatCircleStepNm) + 1;
    ce::geo::TGeoPolygone track;
    ce::geo::getOrtodromia(from, to, float(d / n), track);
    // Without a point between the ends there is no curve to show. Nothing has been drawn or set on
    // the canvas yet, so PaintRoute can turn to DrawRouteLeg.
    if (track.count() <= 2) return false;

    const OverlayFrame& frame = program_.Frame();
    QPen pen = canvas.pen();
    pen.setColor(ToQColor(primary ? frame.palette.PLRTE : frame.palette.APLRT));
    pen.setWidth(width);
    canvas.setPen(pen);
    QPolygon line;
    QPoint at;
    if (!Screen(from, offset, at)) return false;
    line << at;
    for (size_t k = 1; k < track.count(); ++k) {
        // A point that cannot be projected is left out and its neighbours are joined directly.
        if (!Screen(track[k], offset, at)) continue;
        line << at;
        // The curve can rise above both of its ends, so the top of a dirty rectangle that is
        // already valid is moved up to 4 pixels above the track.
        if (core::OverlayDirtyRectValid && at.y() - 4 < core::OverlayDirtyRect.top) core::OverlayDirtyRect.top = at.y() - 4;
    }
    canvas.drawPolyline(line);
    // In state 3 a dotted straight line between the two ends is added to the curve, and the pen is
    // left solid and thin.
    if (route.state == 3) {
        canvas.setPen(QPen(pen.color(), 1, Qt::DotLine));
        canvas.drawLine(line.back(), line.front());
        canvas.setPen(QPen(pen.color(), 1, Qt::SolidLine));
    }
    return true;
}

}  // namespace korvan::overlay

namespace korvan::overlay {

namespace {
constexpr int kNoWheelOverMarkFromZoomStep = 17;
constexpr double kMarkArmNm = 1.0;
}  // namespace

// Draws a line from waypoint w - 1 to the wheel-over point before the turn at `w`, then three
// short arms there. False does not mean an untouched canvas, since the line comes before the arms
// that can end the drawing.
bool RouteLegPainter::DrawWheelOverMark(QPainter& canvas, const core::R_typ& route, int w, QPoint offset,
                                        const ce::GeoPoint* turnAt)
{
    if (w < 1 || w >= route.count) return false;
    const OverlayFrame& frame = program_.Frame();
    const RoutePaintingChoices choices = program_.Choices();
    const int width = choices.thickNightSightlines && frame.colourScheme != 0 ? 2 : 1;
    // 50 hundredths give 0.5 NM. A negative setting counts as 0 and puts the mark at the turn
    // start itself.
    const double distanceNm = std::max(0.0, choices.wheelOverHundredthsNm * 0.01);
    // The leg the mark lies on is the one that must reach the wheel-over distance: for a hovered
    // waypoint its incoming leg, not the one out of it (a last waypoint has none).
    const core::WP_typ& start = route.waypoints[w - 1];
    if (start.legDistance < distanceNm || frame.zoomStep >= kNoWheelOverMarkFromZoomStep) return false;
    const double legCourse = start.legCourse;
    // A point handed in by the caller goes before the stored turn start; a stored start of 0, 0
    // counts as not computed, and the waypoint itself is used.
    const ce::GeoPoint turnStart = turnAt != nullptr ? *turnAt
                                   : route.waypoints[w].turnStart.lon != 0 || route.waypoints[w].turnStart.lat != 0
                                       ? route.waypoints[w].turnStart
                                       : ce::GeoPoint{route.waypoints[w].lon, route.waypoints[w].lat};
    ce::GeoPoint mark{};
    if (ce::geo::DirPosComputation_f(turnStart, mark, float((legCourse + 180.0) * kDegToRad), float(distanceNm)) != 0)
        return false;
    // One part of the mark from `from` to `to`, cut to the chart area; false when nothing of it
    // lies inside.
    const auto part = [&](const ce::GeoPoint& from, const ce::GeoPoint& to) {
        QPoint a, b;
        if (!Screen(from, {}, a) || !Screen(to, {}, b) || !ClipToChartArea(choices.chartArea, a, b)) return false;
        a += offset;
        b += offset;
        DrawLine(canvas, frame.palette.NINFO, width, a, b, kDashDot);
        AddDirtyAround(a, kDirtyMargin);
        AddDirtyAround(b, kDirtyMargin);
        return true;
    };
    part({start.lon, start.lat}, mark);
    // On a leg of course 000 the arms point to 135, 225 and 090: two slant back on either side and
    // the third stands square to starboard.
    for (const double turn : {135.0, -135.0, 90.0}) {
        ce::GeoPoint end{};
        if (ce::geo::DirPosComputation_f(mark, end, float((legCourse + turn) * kDegToRad), float(kMarkArmNm)) != 0)
            return false;
        // Only the first arm ends the drawing when it lies outside the chart area; the other two
        // may fall outside without changing the result.
        if (!part(mark, end) && turn == 135.0) return false;
    }
    return true;
}

}  // namespace korvan::overlay
