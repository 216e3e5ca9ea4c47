/*
 * Builds outlines in geographic positions for one leg: first the area of the turn at its start,
 * when a leg comes before it, then the strips of its straight corridor. The corridor's sides are
 * set up before the turn because the turn step may move the start of the inner side to its
 * crossing with the previous leg's corridor, and the first strip begins at that moved corner.
 * Nothing is kept between calls.
 */
#include "overlay/routes/RouteCheckLegs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/helpers/GeoSegments.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::overlay {

namespace {

using ce::GeoPoint;

constexpr double kHundredthsNm = 0.01;
constexpr double kLookAlongNm = 2.0;       // the sides of a turn area reach this far along each leg
constexpr double kArcStepDeg = 18.0;       // the turn area's arc polygon steps
constexpr double kSmallestArcDeg = 15.0;   // smaller turns get a quadrilateral
const double kArcWidening = std::cos(std::numbers::pi / 20.0);  // the 18-degree chords enclose the arc band

double Normalised(double deg)
{
    // fmod keeps the sign of its first argument, so -30 stays -30 and needs the added 360 to
    // become 330.
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

double Rad(double deg) { return ce::geo::deg2rad(deg); }

GeoPoint Position(const core::WP_typ& w) { return {w.lon, w.lat}; }

// The point `nm` from `from` on the great circle of bearing `deg`.
GeoPoint Offset(const GeoPoint& from, double deg, double nm)
{
    GeoPoint out{};
    ce::geo::DirPosComputation(from, out, Rad(deg), nm);
    return out;
}

GeoPoint RhumbOffset(const GeoPoint& from, double bearingRad, double nm)
{
    GeoPoint out{};
    ce::geo::RL_DirPosComputation(from, out, bearingRad, nm);
    return out;
}

double XteLimitNm(const core::R_typ& route, const core::WP_typ& w)
{
    // An `xtd` of 0 means the route default applies, and 25 becomes 0.25 NM. A negative default
    // counts as 0; without the clamp the unsigned cast would turn it into a very wide corridor.
    return (w.xtd != 0 ? w.xtd : uint16_t(std::max<int16_t>(route.defaultXtd, 0))) * kHundredthsNm;
}

double TurnRadiusNm(const core::R_typ& route, const core::WP_typ& w)
{
    return (w.turnRadius != 0 ? w.turnRadius : uint16_t(std::max<int16_t>(route.defaultRadius, 0))) * kHundredthsNm;
}

// The two sides of a leg's corridor from their start to an end point.
struct Side {
    GeoPoint start{};
    GeoPoint end{};
};

chartview::TRouteCheckLeg Piece(int a, int number, bool turn, double halfWidthNm, std::vector<GeoPoint> points)
{
    chartview::TRouteCheckLeg piece;
    piece.legIndex = a;
    piece.partIndex = number;
    piece.turnFlag = turn ? 1 : 0;
    piece.crossTrackNm = halfWidthNm;
    // The count has to be read before the next statement moves the points away.
    piece.pointCount = int32_t(points.size());
    piece.points = std::move(points);
    return piece;
}

}  // namespace

std::vector<chartview::TRouteCheckLeg> BuildRouteCheckLegs(const core::R_typ& route, int a)
{
    std::vector<chartview::TRouteCheckLeg> pieces;
    // The last waypoint has no leg out of it: with a count of 5 the legs are 0 to 3. The last test
    // keeps a + 1 inside the waypoint array whatever the count says.
    if (a < 0 || a >= route.count - 1 || a + 1 >= core::kRouteMaxWaypoints) return pieces;
    const core::WP_typ& w = route.waypoints[a];
    const core::WP_typ& next = route.waypoints[a + 1];
    if (Position(next) == GeoPoint{0, 0} || Position(next) == Position(w)) return pieces;

    // The leg's straight part, from the end of the turn at a to the start of the turn at a + 1.
    double straightNm = 0, straightBearing = 0;
    ce::geo::RL_InvPosComputation(w.turnEnd, next.turnStart, &straightNm, &straightBearing);
    const bool straightEmpty = w.turnEnd == next.turnStart;

    const double x = XteLimitNm(route, w);
    const double r = TurnRadiusNm(route, w);
    const core::WP_typ* previous = a >= 1 ? &route.waypoints[a - 1] : nullptr;
    const double xPrevious = previous ? XteLimitNm(route, *previous) : 0.0;
    // The turn area takes the wider of the two limits, so that it covers both corridors where they
    // differ.
    const double wide = std::max(xPrevious, x);
    const double starboard = Normalised(w.legCourse + 90), port = Normalised(w.legCourse - 90);

    const GeoPoint forward = straightNm > kLookAlongNm ? RhumbOffset(w.turnEnd, straightBearing, kLookAlongNm) : next.turnStart;
    Side stb{Offset(w.turnEnd, starboard, x), Offset(next.turnStart, starboard, x)};
    Side prt{Offset(w.turnEnd, port, x), Offset(next.turnStart, port, x)};
    const GeoPoint stbForward = Offset(forward, starboard, x), portForward = Offset(forward, port, x);
    GeoPoint wideStb = Offset(w.turnEnd, starboard, wide), widePort = Offset(w.turnEnd, port, wide);

    if (previous) {
        const double stbPrevious = Normalised(previous->legCourse + 90), portPrevious = Normalised(previous->legCourse - 90);
        const GeoPoint back = straightNm > kLookAlongNm
                                  ? RhumbOffset(w.turnStart, Rad(previous->legCourse + 180), kLookAlongNm)
                                  : previous->turnEnd;
        Side stbBefore{Offset(back, stbPrevious, xPrevious), Offset(w.turnStart, stbPrevious, xPrevious)};
        Side portBefore{Offset(back, portPrevious, xPrevious), Offset(w.turnStart, portPrevious, xPrevious)};

        // Previous course minus new course, lifted into 0 to 360: from 090 to 120 gives -30, so
        // 330 and a turn to starboard; from 120 to 090 gives 30 and a turn to port.
        double turn = previous->legCourse - w.legCourse;
        if (turn < 0) turn += 360;
        const bool starboardTurn = turn > 180;
        // Bearings from the turn centre to the two ends of the arc, ordered so that they rise.
        // Turning from 090 to 120 the centre lies to starboard and the arc spans 0 to 30; turning
        // from 120 to 090 it spans 180 to 210.
        double from = starboardTurn ? Normalised(previous->legCourse + 270) : Normalised(w.legCourse + 90);
        double to = starboardTurn ? Normalised(w.legCourse + 270) : Normalised(previous->legCourse + 90);
        // Keeps the range rising across north: 350 to 20 becomes 350 to 380, which the bearing
        // loop can count through.
        if (to < from) to += 360;

        // The inner sides of the turn: where they cross, the corridors join there.
        Side& inner = starboardTurn ? stb : prt;
        Side& innerBefore = starboardTurn ? stbBefore : portBefore;
        GeoPoint& innerWide = starboardTurn ? wideStb : widePort;
        GeoPoint crossing{};
        std::optional<GeoPoint> innerPoint;
        if (core::IntersectGeoSegments(innerBefore.start, innerBefore.end, inner.start,
                                       starboardTurn ? stbForward : portForward, &crossing) == core::kSegmentsCross) {
            innerPoint = crossing;
            // One corner now ends the previous leg's inner side, starts this leg's inner side and
            // replaces the wide inner corner, so the turn area and the first strip meet there
            // without overlapping.
            inner.start = innerBefore.end = innerWide = crossing;
        } else if (x >= r) {
            // A corridor at least as wide as the turn radius reaches the turn centre or passes it,
            // so a single corner takes the place of an inner arc.
            innerPoint = inner.start;
        }

        std::vector<GeoPoint> area;
        if (to - from > kSmallestArcDeg && w.turnStart != w.turnEnd) {
            // With a radius of 0.50 and a width of 0.10 NM the outer vertices lie at about 0.607
            // NM, so that the middle of an 18-degree chord still reaches 0.60; the inner ones lie
            // at about 0.395 instead of 0.40.
            const double outerNm = (r + wide) / kArcWidening, innerNm = (r - wide) * kArcWidening;
            std::vector<double> bearings;
            for (double b = from; b < to; b += kArcStepDeg) bearings.push_back(b);
            // The loop stops short of `to`, so the exact end is added: 0 to 30 gives the bearings
            // 0, 18 and 30.
            bearings.push_back(to);
            if (innerPoint) area.push_back(*innerPoint);
            else
                for (double b : bearings) area.push_back(Offset(w.turnCentre, b, innerNm));
            for (auto b = bearings.rbegin(); b != bearings.rend(); ++b) area.push_back(Offset(w.turnCentre, *b, outerNm));
        } else if (innerPoint && starboardTurn) {
            area = {*innerPoint, widePort, portBefore.end, *innerPoint};
        } else if (innerPoint) {
            area = {stbBefore.end, wideStb, *innerPoint, stbBefore.end};
        } else {
            area = {stbBefore.end, wideStb, widePort, portBefore.end, stbBefore.end};
        }
        pieces.push_back(Piece(a, 0, true, wide, std::move(area)));
    }
    if (straightEmpty) return pieces;

    // The corridor in pieces of at most 20 NM; each piece starts where the last one ended.
    int number = 1;
    GeoPoint pieceStart = w.turnEnd, pieceEnd = next.turnStart;
    double bearing = 0, remaining = 0;
    GeoPoint stbFrom = stb.start, portFrom = prt.start;
    while (core::StepAlongRhumbLine(w.turnEnd, next.turnStart, pieceStart, pieceEnd, bearing, core::kLegPieceNm, remaining)) {
        const GeoPoint stbTo = RhumbOffset(pieceEnd, bearing + std::numbers::pi / 2, x);
        const GeoPoint portTo = RhumbOffset(pieceEnd, bearing - std::numbers::pi / 2, x);
        pieces.push_back(Piece(a, number++, false, x, {portFrom, stbFrom, stbTo, portTo, portFrom}));
        stbFrom = stbTo;
        portFrom = portTo;
    }
    // The walk leaves the last stretch to this statement, which ends it at the side ends computed
    // from the leg course. When the walk takes no step at all, this is the leg's only strip.
    pieces.push_back(Piece(a, number, false, x, {portFrom, stbFrom, stb.end, prt.end, portFrom}));
    return pieces;
}

}  // namespace korvan::overlay
