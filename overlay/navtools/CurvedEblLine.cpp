/*
 * Computes the curved EBL's track on the earth, answers where its handles are and what a drag
 * would set, and paints it. UpdateOwnShip and Follow compare new inputs with the stored ones and
 * call Recompute only on a difference. Recompute fills the one stored line that the handle tests,
 * the drag calculations and Paint all read, so these give results only while the line counts as
 * computed. Angles are in degrees until a geodesy or trigonometric call needs radians.
 */
#include "overlay/navtools/CurvedEblLine.h"

#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <optional>

#include "chartview/MapView.h"
#include "core/helpers/Geometry.h"
#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/navtools/CEBLManager.h"

namespace korvan::overlay {

namespace {

// On a straight line there is no real wheel-over point, so it is put this far ahead of own ship.
constexpr double kStraightWheelOverNm = 0.05;
constexpr int kPenWidth = 3;
// Handles: a pointer within this many pixels takes them.
constexpr double kHandlePx = 10.0;
// A dragged point counts as ahead of the turn end when its foot on this much of the final leg is
// not the turn end itself; as behind own ship likewise on this much of its course line.
constexpr double kAheadOfTurnEndNm = 0.05;
constexpr double kAheadOfOwnShipNm = 0.1;
// A point behind own ship this many turn radii from its course line turns the line about.
constexpr double kAboutTurnRadii = 2.0;
constexpr double kAboutDeg = 180.0, kAboutOtherSideDeg = 180.1;
// The shortest final leg a drag gives a straight line.
constexpr double kShortestStraightLegNm = 0.1;

// Takes angles several turns out of range: -450 leaves -90 after fmod and becomes 270.
double Normalised(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

constexpr double kTurningRateDegPerMin = 5.0;
constexpr double kSharpTurnDeg = 15.0;

double Rad(double deg) { return deg * M_PI / 180.0; }

// The point `nm` from `from` along `bearingDeg`; a negative distance goes the other way.
std::optional<ce::GeoPoint> Along(const ce::GeoPoint& from, double bearingDeg, double nm)
{
    if (nm < 0) {
        bearingDeg += 180.0;
        nm = -nm;
    }
    ce::GeoPoint out{};
    // The geodesy call takes radians and reports failure by a nonzero result, which callers see as
    // an empty optional.
    if (ce::geo::DirPosComputation(from, out, Normalised(bearingDeg) * M_PI / 180.0, nm) != 0) return std::nullopt;
    return out;
}

// Rhumb-line distance (NM) and bearing (degrees 0..360) from `from` to `to`; none when the
// geodesy fails.
struct Rhumb {
    double nm = 0.0;
    double bearingDeg = 0.0;
};
std::optional<Rhumb> RhumbBetween(const ce::GeoPoint& from, const ce::GeoPoint& to)
{
    // Coincident points have no bearing to compute, so they give distance 0 and bearing 0 and do
    // not count as a failure.
    if (from == to) return Rhumb{};
    double nm = 0, bearingRad = 0;
    if (ce::geo::RL_InvPosComputation(from, to, &nm, &bearingRad) != 0 || !std::isfinite(nm) || !std::isfinite(bearingRad))
        return std::nullopt;
    return Rhumb{nm, Normalised(bearingRad * 180.0 / M_PI)};
}

// The foot of `p` on the line a-b in the plane of longitude and latitude, not extended unless
// asked; `atStart` when it is `a` itself (p lies before a, or a = b).
struct Foot {
    ce::GeoPoint point{};
    bool atStart = false;
};
// The comparison with the start is exact, with no tolerance. Callers use atStart to tell whether a
// point lies ahead of a line's beginning.
Foot FootOn(const ce::GeoPoint& a, const ce::GeoPoint& b, const ce::GeoPoint& p, bool extendBefore, bool extendBeyond)
{
    const core::PlanePoint start = core::ToRadians(a);
    core::PlanePoint foot;
    core::ClosestPointOnLine(start, core::ToRadians(b), core::ToRadians(p), foot, extendBefore, extendBeyond);
    return {core::FromRadians(foot), foot == start};
}

bool WithinHandle(const std::optional<Rhumb>& away, double pixelsPerNm)
{
    return away.has_value() && pixelsPerNm > 0 && away->nm * pixelsPerNm < kHandlePx;
}

// Works on a copy and leaves own ship, its course and the lead distance as they were, so the
// result can be compared with the stored inputs.
CurvedEblLine::Inputs WithSettings(CurvedEblLine::Inputs in, const CEBLManager& settings)
{
    in.setCourseDeg = settings.courseDeg;
    in.turnNm = settings.turnNm;
    in.distanceNm = settings.distanceNm;
    in.straightToleranceDeg = settings.straightToleranceDeg;
    return in;
}

}  // namespace

// The cases are tried in order: turning fast, no route turn, sharp route turn, gentle route turn.
// The result can be negative, from a negative setting or a ship beyond the wheel-over point;
// UpdateOwnShip raises it to 0.
double CurvedEblLeadNm(const CurvedEblLeadInput& in)
{
    if (std::abs(in.rateOfTurnDegPerMin) > kTurningRateDegPerMin) return 0.0;
    const double setting = in.wheelOverSetting * 0.01;
    if (!in.inRouteTurn) return setting;
    const double delta = core::AngleDifference(in.previousLegCourseDeg, in.turnedLegCourseDeg);
    double d = 0, beta = 0;
    core::GeodesicDistBrg(d, beta, in.own, in.turnStart);
    // The signed distance of own ship across the previous leg: 0.5 NM from the turn start at 30
    // degrees off the leg gives 0.25 NM.
    const double x = std::sin(Rad(beta - in.previousLegCourseDeg)) * d;
    // Equals the sine of the turn angle. It is 0 for a reversal, which must not reach the
    // divisions by q below.
    const double q = std::sin(Rad(180.0 - std::abs(delta)));
    if (in.wheelOverSetting >= 0 && std::abs(delta) > kSharpTurnDeg && q != 0) {
        // Slides own ship parallel to the new leg until it lies on the previous leg's line: 0.1 NM
        // off with a 30 degree turn means 0.2 NM. The sign depends on the side of the turn.
        const auto a = Along(in.own, in.turnedLegCourseDeg, delta >= 0 ? -x / q : x / q);
        // The wheel-over point on the previous leg, the setting's distance before the turn start.
        // The lead is the setting less the distance from here to the shifted ship: 0.3 less 0.1
        // gives 0.2 NM.
        const auto b = Along(in.turnStart, in.previousLegCourseDeg + 180.0, setting);
        if (!a || !b) return setting;
        double ab = 0, unused = 0;
        core::GeodesicDistBrg(ab, unused, *b, *a);
        return setting - ab;
    }
    if (in.inTurnArc) return 0.0;
    double D = 0, bearing = 0;
    core::RhumbLineDistBrg(D, bearing, in.turnStart, in.own);
    // The distance along the leg by Pythagoras: 0.5 NM direct and 0.3 NM across leave 0.4 NM. The
    // two distances come from different geodesy, so the difference can fall just below zero; the
    // direct distance then serves.
    const double along = D * D - x * x;
    return along < 0 ? D : std::sqrt(along);
}

void CurvedEblLine::UpdateOwnShip(const CEBLManager& settings, const ce::GeoPoint& own, double courseOverGroundDeg,
                                  double headingDeg, double leadNm)
{
    Inputs in = WithSettings(inputs_, settings);
    in.own = own;
    in.ownCourseDeg = settings.useHeading ? headingDeg : courseOverGroundDeg;
    in.leadNm = std::max(0.0, leadNm);
    // The comparison is exact, so the slightest movement of own ship recomputes the line, while a
    // ship at rest costs nothing.
    if (!computed_ || !(in == inputs_)) Recompute(in);
}

void CurvedEblLine::Follow(const CEBLManager& settings)
{
    const Inputs in = WithSettings(inputs_, settings);
    // Without a computed line the stored own ship may be old, so nothing is computed here until
    // UpdateOwnShip has run.
    if (computed_ && !(in == inputs_)) Recompute(in);
}

void CurvedEblLine::Recompute(const Inputs& in)
{
    inputs_ = in;
    const double C = in.ownCourseDeg, S = in.setCourseDeg, R = in.turnNm, L = in.leadNm, D = in.distanceNm;
    // Built apart from the stored line, so that an early return on failed geodesy cannot leave a
    // half-filled one.
    Line next;
    next.start = in.own;
    const double delta = core::AngleDifference(C, S);
    auto point = [](std::optional<ce::GeoPoint> p, ce::GeoPoint& out) {
        if (p) out = *p;
        return p.has_value();
    };
    // With a tolerance of 0.5, course 90 and set course 90.3 count as straight. The turn points
    // then fall together and the curve length stays 0.
    if (std::abs(delta) < in.straightToleranceDeg) {
        next.straight = true;
        if (!point(Along(next.start, S, kStraightWheelOverNm), next.wheelOver)) return;
        next.turnCentre = next.turnEnd = next.knuckle = next.wheelOver;
        if (!point(Along(next.start, S, D), next.endPoint)) return;
    } else {
        if (!point(Along(next.start, C, L), next.wheelOver)) return;
        if (R > 0) {
            // Half the angle between the two legs at the knuckle, folded into 0 to 90. From 0 to
            // 60 degrees u is 120, folded to 60, and the knuckle lies 0.577 radii beyond the
            // wheel-over point.
            double u = (S + 180.0 - C) / 2.0;
            if (u > 90) u = 180.0 - u;
            u = std::abs(u);
            // A reversal has parallel legs that never meet. The 0.1 degree keeps the division
            // finite and puts the knuckle about 573 radii ahead.
            if (u == 0) u = 0.1;
            const double uRad = u * M_PI / 180.0;
            if (!point(Along(next.wheelOver, C, R * std::cos(uRad) / std::sin(uRad)), next.knuckle)) return;
            const double side = delta >= 0 ? -90.0 : 90.0;  // port: the centre lies to the left
            if (!point(Along(next.wheelOver, C + side, R), next.turnCentre)) return;
            // Seen from the centre the turn end lies at right angles to the set course. Turning to
            // port from 90 to 0, the centre is north of the wheel-over point and the turn end is
            // east of the centre.
            if (!point(Along(next.turnCentre, S - side, R), next.turnEnd)) return;
        } else {
            next.knuckle = next.turnCentre = next.turnEnd = next.wheelOver;
        }
        // The shorter way round: 350 to 10 differs by 340, taken as 20. With lead 0.1, radius 0.5
        // and a 90 degree turn the curve is 0.885 NM, so a 5 NM line keeps a final leg of 4.115
        // NM.
        double a = std::abs(S - C);
        if (a > 180) a = 360 - a;
        next.curveLengthNm = L + R * (M_PI / 180.0) * a;
        if (D - next.curveLengthNm >= 0) {
            if (!point(Along(next.turnEnd, S, D - next.curveLengthNm), next.endPoint)) return;
        } else {
            // A length shorter than the curve does not cut the arc; the final leg just shrinks to
            // nothing.
            next.endPoint = next.turnEnd;
        }
    }
    ce::geo::GeoCover cover;
    // Each point goes in as a tiny box, so that a line running due north or east still gives
    // bounds with some width and height.
    for (const ce::GeoPoint& p : {next.start, next.wheelOver, next.knuckle, next.turnEnd, next.turnCentre, next.endPoint})
        cover.add({p.lon - 1, p.lat - 1, p.lon + 1, p.lat + 1});
    cover.calc(next.bounds);
    line_ = next;
    computed_ = true;
}

bool CurvedEblLine::NearFinalLeg(const ce::GeoPoint& at, double pixelsPerNm) const
{
    if (!computed_) return false;
    // The foot stays between the two ends, so a pointer past the end point is measured to the end
    // point itself.
    const Foot foot = FootOn(line_.turnEnd, line_.endPoint, at, false, false);
    return WithinHandle(RhumbBetween(at, foot.point), pixelsPerNm);
}

bool CurvedEblLine::NearEndPoint(const ce::GeoPoint& at, double pixelsPerNm) const
{
    return computed_ && WithinHandle(RhumbBetween(line_.endPoint, at), pixelsPerNm);
}

double CurvedEblLine::CourseThrough(const ce::GeoPoint& at) const
{
    constexpr double kNone = -1.0;
    if (!computed_) return kNone;
    const double ownCourse = inputs_.ownCourseDeg, radius = inputs_.turnNm;
    const std::optional<Rhumb> fromCentre = RhumbBetween(line_.turnCentre, at);
    if (!fromCentre || fromCentre->nm < radius) return kNone;
    const std::optional<ce::GeoPoint> legAhead = Along(line_.turnEnd, inputs_.setCourseDeg, kAheadOfTurnEndNm);
    // The short probe leg only gives the direction; a foot at its start means the point is abeam
    // of the turn end or behind it.
    if (!legAhead || FootOn(line_.turnEnd, *legAhead, at, false, false).atStart) return kNone;
    const std::optional<Rhumb> fromKnuckle = RhumbBetween(line_.knuckle, at);
    if (!fromKnuckle) return kNone;
    // Both legs pass through the knuckle, so the bearing from there is the course whose final leg
    // runs through the point.
    double course = fromKnuckle->bearingDeg;

    // Behind own ship and near its course line: the line turns about.
    const std::optional<ce::GeoPoint> courseAhead = Along(line_.start, ownCourse, kAheadOfOwnShipNm);
    if (!courseAhead) return kNone;
    if (FootOn(line_.start, *courseAhead, at, false, false).atStart) {
        const Foot astern = FootOn(line_.start, *courseAhead, at, true, false);
        const std::optional<Rhumb> toCourseLine = RhumbBetween(at, astern.point);
        if (!toCourseLine) return kNone;
        // With own course 90 and a radius of 0.5 NM, a point astern within 1 NM of the course line
        // gives 270 or 270.1. The extra tenth, used for a point on the port side, makes the turn
        // 179.9 degrees to port.
        if (toCourseLine->nm < kAboutTurnRadii * radius)
            course = ownCourse +
                     (core::AngleDifference(ownCourse, toCourseLine->bearingDeg) >= 0 ? kAboutDeg : kAboutOtherSideDeg);
    }
    return Normalised(course);
}

double CurvedEblLine::LengthTo(const ce::GeoPoint& at) const
{
    const double curve = line_.curveLengthNm;
    if (!computed_ || curve > kMaxDragNm) return 0.0;
    // Extended beyond the end point so a drag can lengthen the line, but not before the turn end,
    // where the leg becomes 0.
    const Foot foot = FootOn(line_.turnEnd, line_.endPoint, at, false, true);
    const std::optional<Rhumb> along = RhumbBetween(line_.turnEnd, foot.point);
    if (!along) return curve;
    const double leg = line_.straight ? std::max(along->nm, kShortestStraightLegNm) : along->nm;
    // A curve of 0.885 NM with a 3 NM leg gives 3.885 NM; with a 12 NM leg the result is held at
    // 10.
    return std::min(curve + leg, kMaxDragNm);
}

namespace {

// The screen point of a position on the overlay, pan offset applied; false outside the projection.
bool OverlayPoint(const OverlayCanvas& on, const ce::GeoPoint& p, QPoint& at)
{
    if (!on.view.GeoToScreen(p, at)) return false;
    at = ApplyPanOffset(on.frame, at);
    return true;
}

}  // namespace

void CurvedEblLine::Paint(OverlayCanvas& on, Colour colour) const
{
    if (!computed_) return;
    const QPen saved = on.canvas.pen();
    on.canvas.setPen(QPen(ToQColor(colour), kPenWidth, Qt::SolidLine));
    // A segment with either end outside the projection is left out whole.
    auto segment = [&on](const ce::GeoPoint& from, const ce::GeoPoint& to) {
        QPoint a, b;
        if (OverlayPoint(on, from, a) && OverlayPoint(on, to, b)) on.canvas.drawLine(a, b);
    };
    if (line_.straight) {
        segment(line_.start, line_.endPoint);
        on.canvas.setPen(saved);
        return;
    }
    segment(line_.start, line_.wheelOver);
    segment(line_.turnEnd, line_.endPoint);
    QPoint wheelOver, turnEnd;
    // At small scales both ends can fall on the same pixel, and then there is no arc to draw.
    if (inputs_.turnNm > 0 && OverlayPoint(on, line_.wheelOver, wheelOver) && OverlayPoint(on, line_.turnEnd, turnEnd) &&
        wheelOver != turnEnd)
        PaintTurnArc(on, wheelOver, turnEnd);
    on.canvas.setPen(saved);
}

void CurvedEblLine::PaintTurnArc(OverlayCanvas& on, QPoint wheelOver, QPoint turnEnd) const
{
    // The arc round the centre from the wheel-over point to the turn end: bearings from the
    // centre decrease on a turn to port and increase on a turn to starboard, one degree a step.
    const bool port = core::AngleDifference(inputs_.ownCourseDeg, inputs_.setCourseDeg) >= 0;
    // The bearing from the centre back to the wheel-over point. For a port turn from 90 to 0 the
    // walk runs from 180 down to 90.
    const double from = Normalised(inputs_.ownCourseDeg + (port ? 90.0 : -90.0));
    const double to = Normalised(inputs_.setCourseDeg + (port ? 90.0 : -90.0));
    const double span = std::abs(core::AngleDifference(to, from));
    QPolygon points;
    points << wheelOver;
    // Whole degrees only: a span of 90.5 stops at 90 and the turn end added below closes the rest.
    // Points that cannot be projected are skipped.
    for (int k = 0; k + 1 < kArcPoints && k <= span; ++k) {
        QPoint at;
        if (const auto q = Along(line_.turnCentre, from + (port ? -k : k), inputs_.turnNm); q && OverlayPoint(on, *q, at))
            points << at;
    }
    if (points.size() < kArcPoints) points << turnEnd;
    // Drawn in runs that touch the chart area; the run's points are marked dirty.
    const QRect area = on.primitives.chartArea.translated(on.frame.OverlayPanOffset);
    int runStart = -1;
    // Runs one step past the last point so that a run still open there is drawn; the size check
    // keeps that step from reading beyond the polygon.
    for (int k = 1; k <= points.size(); ++k) {
        const bool touches = k < points.size() && (area.contains(points[k]) || area.contains(points[k - 1]));
        if (touches && runStart < 0) runStart = k - 1;
        if (touches) {
            for (const int i : {k - 1, k})
                AddOverlayDirtyRect(points[i].x() - 2, points[i].y() - 2, points[i].x() + 2, points[i].y() + 2);
            continue;
        }
        if (runStart >= 0) on.canvas.drawPolyline(points.constData() + runStart, k - runStart);
        runStart = -1;
    }
}

}  // namespace korvan::overlay
