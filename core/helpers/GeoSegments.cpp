/*
 * Answers crossing and nearest-piece questions on geographic segments, treating longitude and
 * latitude as plane coordinates but taking lengths from rhumb-line computations. GeoSegmentsCross
 * and GeoSegmentCrossesRect convert to radians, shift their four points together and pass them to
 * GeoSegmentsCrossRad, which leaves the final decision to IntersectGeoSegments.
 * CircleCrossesGeoSegment shifts in the same way but compares distances, and ClipSegmentToQuad
 * works in degrees without a shift. NearestLegPiece walks a leg with StepAlongRhumbLine, and the
 * caller's LegPieceCache is the one state that lasts between calls.
 */
#include "core/helpers/GeoSegments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::core {

namespace geo = ce::geo;

namespace {

constexpr double kPi = std::numbers::pi;

double RlDistance(const ce::GeoPoint& a, const ce::GeoPoint& b) {
    if (a == b) return 0;
    double d = 0;
    geo::RL_InvPosComputation(a, b, &d, nullptr);
    return d;
}

bool NearZero(double v, double below, double above) { return -below <= v && v < above; }

struct LineTerms {
    double A, B, D;
};

// With r = A / D along p1-p2 and s = B / D along p3-p4, both lines reach the same point. For
// (0,0)-(2,2) and (0,2)-(2,0), A and B are -4 and D is -8, so both fractions are 0.5. D is 0 for
// parallel lines.
LineTerms Terms(const PlanePoint& p1, const PlanePoint& p2, const PlanePoint& p3, const PlanePoint& p4) {
    return {(p1.y - p3.y) * (p4.x - p3.x) - (p1.x - p3.x) * (p4.y - p3.y),
            (p1.y - p3.y) * (p2.x - p1.x) - (p1.x - p3.x) * (p2.y - p1.y),
            (p2.x - p1.x) * (p4.y - p3.y) - (p2.y - p1.y) * (p4.x - p3.x)};
}

}  // namespace

bool ShiftAcrossAntimeridian(PlanePoint* const points[4]) {
    const int east = static_cast<int>(std::count_if(points, points + 4, [](const PlanePoint* p) { return p->x > 0; }));
    if (east == 0 || east == 4) return false;
    for (int i = 0; i < 4; ++i) {
        points[i]->x += 1.0;
        if (points[i]->x > kPi) points[i]->x -= 2 * kPi;
    }
    return true;
}

int IntersectGeoSegments(ce::GeoPoint start1, ce::GeoPoint end1, ce::GeoPoint start2, ce::GeoPoint end2,
                         ce::GeoPoint* point) {
    PlanePoint p1 = ToRadians(start1), p2 = ToRadians(end1), p3 = ToRadians(start2), p4 = ToRadians(end2);
    PlanePoint* const all[4] = {&p1, &p2, &p3, &p4};
    const bool shifted = ShiftAcrossAntimeridian(all);
    const LineTerms t = Terms(p1, p2, p3, p4);
    // Without a usable D there is no single crossing, so the function returns before the divisions
    // and leaves point untouched. A near zero as well means that both segments lie on one line.
    if (NearZero(t.D, 1e-16, 1e-16)) return NearZero(t.A, 1e-16, 1e-16) ? kSegmentsCollinear : kSegmentsParallel;
    const double r = t.A / t.D;
    const double s = t.B / t.D;
    if (point) {
        // The fraction r runs along segment 1 in shifted longitudes, so the 1 radian is taken off
        // again. Latitudes were not shifted.
        const double lon = p1.x + (p2.x - p1.x) * r - (shifted ? 1.0 : 0.0);
        *point = FromRadians({lon, p1.y + (p2.y - p1.y) * r});
    }
    return SegmentCrossingCode(r, s);
}

bool GeoSegmentsCrossRad(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r, const PlanePoint& s) {
    // Cheap test first: bounding boxes that are apart rule out a crossing. The comparisons are
    // strict, so boxes that touch go on to the next tests.
    if (std::max(p.x, q.x) < std::min(r.x, s.x) || std::min(p.x, q.x) > std::max(r.x, s.x)) return false;
    if (std::max(p.y, q.y) < std::min(r.y, s.y) || std::min(p.y, q.y) > std::max(r.y, s.y)) return false;
    // p and q must lie on different sides of r-s, and then r and s on different sides of p-q.
    if (IsCounterClockwise(p, r, s) == IsCounterClockwise(q, r, s)) return false;
    if (IsCounterClockwise(p, q, r) == IsCounterClockwise(p, q, s)) return false;
    // The last word goes to the fraction test on points converted back to chart units, which also
    // turns away parallel and collinear pairs.
    return IntersectGeoSegments(FromRadians(p), FromRadians(q), FromRadians(r), FromRadians(s)) == kSegmentsCross;
}

bool GeoSegmentsCross(const ce::GeoPoint& start1, const ce::GeoPoint& end1, const ce::GeoPoint& start2,
                      const ce::GeoPoint& end2) {
    PlanePoint p = ToRadians(start1), q = ToRadians(end1), r = ToRadians(start2), s = ToRadians(end2);
    PlanePoint* const all[4] = {&p, &q, &r, &s};
    ShiftAcrossAntimeridian(all);
    return GeoSegmentsCrossRad(p, q, r, s);
}

bool GeoSegmentCrossesRect(const ce::GeoPoint& start, const ce::GeoPoint& end, const ce::GeoPoint& corner1,
                           const ce::GeoPoint& corner2) {
    PlanePoint p = ToRadians(start), q = ToRadians(end), c1 = ToRadians(corner1), c2 = ToRadians(corner2);
    PlanePoint* const all[4] = {&p, &q, &c1, &c2};
    ShiftAcrossAntimeridian(all);
    // The smaller and larger values are taken after the shift, since wrapping can change which
    // corner is the western one.
    const double minLon = std::min(c1.x, c2.x), maxLon = std::max(c1.x, c2.x);
    const double minLat = std::min(c1.y, c2.y), maxLat = std::max(c1.y, c2.y);
    const auto region = [&](const PlanePoint& v) {
        return (v.x < minLon ? 1 : 0) | (v.x > maxLon ? 2 : 0) | (v.y < minLat ? 4 : 0) | (v.y > maxLat ? 8 : 0);
    };
    // A shared bit means that both ends lie beyond the same side, so no edge can be reached. Codes
    // 5 and 1 share the bit for west and end here; codes 1 and 2 share none, so the edges are
    // tested.
    if (region(p) & region(q)) return false;
    const PlanePoint corners[5] = {{minLon, minLat}, {maxLon, minLat}, {maxLon, maxLat}, {minLon, maxLat},
                                   {minLon, minLat}};
    for (int i = 0; i < 4; ++i)
        if (GeoSegmentsCrossRad(p, q, corners[i], corners[i + 1])) return true;
    return false;
}

bool CircleCrossesGeoSegment(const ce::GeoPoint& a, const ce::GeoPoint& b, const ce::GeoPoint& centre,
                             const ce::GeoPoint& onRim) {
    PlanePoint ra = ToRadians(a), rb = ToRadians(b), rc = ToRadians(centre), rd = ToRadians(onRim);
    PlanePoint* const all[4] = {&ra, &rb, &rc, &rd};
    ShiftAcrossAntimeridian(all);
    // The shifted points go back to chart units for the distance calls. Moving all of them by the
    // same longitude leaves rhumb-line distances as they were, apart from rounding.
    const ce::GeoPoint A = FromRadians(ra), B = FromRadians(rb), C = FromRadians(rc), D = FromRadians(rd);

    const double radius = RlDistance(C, D);
    const PlanePoint ab{rb.x - ra.x, rb.y - ra.y};
    const double l = ab.x * ab.x + ab.y * ab.y;
    if (l == 0) return false;
    // Fraction along a-b of the foot of the perpendicular from the centre: below 0 the foot lies
    // before a, above 1 beyond b.
    const double t = ((rc.x - ra.x) * ab.x + (rc.y - ra.y) * ab.y) / l;

    double dA = 0, dB = 0, dN = 0;
    if (t < 0) {
        dA = RlDistance(C, A);
        // With the foot before a, a is taken as the nearest point, so if it lies outside the
        // circle the rest of the segment does too.
        if (dA > radius) return false;
        dB = RlDistance(C, B);
        dN = dA;
    } else if (t > 1) {
        dB = RlDistance(C, B);
        if (dB > radius) return false;
        dA = RlDistance(C, A);
        dN = dB;
    } else {
        dA = RlDistance(C, A);
        dB = RlDistance(C, B);
        dN = RlDistance(C, FromRadians({ra.x + t * ab.x, ra.y + t * ab.y}));
    }
    bool inside = false, outside = false;
    // The rim is cut when the three distances fall on both sides of the radius. With radius 5,
    // ends at 7 and 8 and the foot at 3, the segment passes through although both ends are
    // outside. A distance equal to the radius counts as outside.
    for (const double d : {dA, dB, dN}) {
        (d < radius ? inside : outside) = true;
        if (inside && outside) return true;
    }
    return false;
}

int ClipSegmentToQuad(const ce::GeoPoint& p, const ce::GeoPoint& q, const ce::GeoPoint& v0, const ce::GeoPoint& v1,
                      const ce::GeoPoint& v2, const ce::GeoPoint& v3, ce::GeoPoint* first, ce::GeoPoint* second,
                      bool snapToEnd) {
    if (!first || !second) return 0;
    const ce::GeoPoint corners[5] = {v0, v1, v2, v3, v0};
    if (p == q) return 0;
    for (int i = 0; i < 4; ++i)
        if (corners[i] == corners[i + 1]) return 0;

    const auto deg = [](const ce::GeoPoint& g) { return PlanePoint{geo::nrm2deg(g.lon), geo::nrm2deg(g.lat)}; };
    const PlanePoint P = deg(p), Q = deg(q);
    ce::GeoPoint* const outs[2] = {first, second};
    int hits = 0;
    // Stops at two hits because there are two outputs. They come in edge order, not in order from
    // p to q.
    for (int i = 0; i < 4 && hits < 2; ++i) {
        const PlanePoint S = deg(corners[i]), E = deg(corners[i + 1]);
        const double k = (E.y - S.y) * (Q.x - P.x) - (E.x - S.x) * (Q.y - P.y);
        if (-0.00005 <= k && k <= 0.000005) continue;
        // u is the fraction along p-q and v the one along the edge. For (0,1)-(4,1) and the edge
        // (2,0)-(2,2), k is 8 and both are 0.5, which gives (2,1).
        const double u = ((E.x - S.x) * (P.y - S.y) - (E.y - S.y) * (P.x - S.x)) / k;
        const double v = ((Q.x - P.x) * (P.y - S.y) - (Q.y - P.y) * (P.x - S.x)) / k;
        // u is not limited, so the line counts beyond p and q as well. Snapping applies to any u
        // below 1, including points before p.
        if (!(0 < v && v < 1)) continue;
        *outs[hits++] = (snapToEnd && u < 1)
                            ? q
                            : ce::GeoPoint{geo::deg2nrm(P.x + u * (Q.x - P.x)), geo::deg2nrm(P.y + u * (Q.y - P.y))};
    }
    return hits;
}

// The walk's state is held in the piece itself. A 50 NM leg with 20 NM steps gives 0-20 with 50
// remaining, 20-40 with 30 remaining, and then 40-50 with 0 and false. The bearing is computed
// anew from the current point, so rounded positions do not lead the walk away from the end.
bool StepAlongRhumbLine(const ce::GeoPoint& start, const ce::GeoPoint& end, ce::GeoPoint& pieceStart,
                        ce::GeoPoint& pieceEnd, double& bearingRad, double stepNm, double& remainingNm) {
    if (pieceEnd == end) {
        remainingNm = RlDistance(pieceStart, end);
        if (pieceStart != end) geo::RL_InvPosComputation(pieceStart, end, nullptr, &bearingRad);
        // A piece that ends at the leg's end without starting at its start is the last one, so the
        // walk is over. When both match, this is the first call.
        if (pieceStart != start) return false;
        if (remainingNm < stepNm) {
            remainingNm = 0;
            return false;
        }
    } else {
        remainingNm = RlDistance(pieceEnd, end);
        if (pieceEnd != end) geo::RL_InvPosComputation(pieceEnd, end, nullptr, &bearingRad);
        pieceStart = pieceEnd;
        if (remainingNm < stepNm) {
            pieceEnd = end;
            remainingNm = 0;
            return false;
        }
    }
    // A position computation that fails also ends the walk.
    return geo::RL_DirPosComputation(pieceStart, pieceEnd, bearingRad, stepNm) == 0;
}

namespace {

double PieceSum(const ce::GeoPoint& a, const ce::GeoPoint& b, const ce::GeoPoint& r) {
    return RlDistance(a, r) + RlDistance(b, r);
}

// Writes the result and the cached piece together so that they agree. The cached leg ends are set
// by NearestLegPiece before the walk.
void Answer(ce::GeoPoint& outA, ce::GeoPoint& outB, const ce::GeoPoint& a, const ce::GeoPoint& b,
            LegPieceCache* cache) {
    outA = a;
    outB = b;
    if (cache) {
        cache->pieceStart = a;
        cache->pieceEnd = b;
    }
}

// The cached piece, when it is still the answer.
bool CachedPieceHolds(const LegPieceCache& cache, const ce::GeoPoint& end, const ce::GeoPoint& reference) {
    const double dRE = RlDistance(reference, end);
    // No piece follows the last one, so it holds while the reference is within one piece length of
    // the leg's end.
    if (cache.pieceEnd == end) return dRE <= kLegPieceNm;
    // A reference farther from the end than the piece's start has fallen behind the piece, so the
    // walk must run again.
    if (dRE > RlDistance(cache.pieceStart, end)) return false;
    double bearing = 0;
    if (cache.pieceEnd != end) geo::RL_InvPosComputation(cache.pieceEnd, end, nullptr, &bearing);
    ce::GeoPoint nextEnd = cache.pieceEnd;
    if (geo::RL_DirPosComputation(cache.pieceEnd, nextEnd, bearing, kLegPieceNm) != 0) return false;
    // Builds the piece after the cached one and keeps the cached one while its sum is smaller.
    return PieceSum(cache.pieceEnd, nextEnd, reference) > PieceSum(cache.pieceStart, cache.pieceEnd, reference);
}

}  // namespace

void NearestLegPiece(const ce::GeoPoint& start, const ce::GeoPoint& end, ce::GeoPoint& pieceStart,
                     ce::GeoPoint& pieceEnd, const ce::GeoPoint& reference, LegPieceCache* cache) {
    const double legNm = RlDistance(start, end);
    if (start == end || legNm < kLegPieceNm) {
        pieceStart = start;
        pieceEnd = end;
        if (cache) *cache = {start, end, start, end};
        return;
    }
    // The piece counts only for the same leg. A zeroed record matches no leg here, because a leg
    // with equal ends has already returned.
    if (cache && cache->legStart == start && cache->legEnd == end && CachedPieceHolds(*cache, end, reference)) {
        pieceStart = cache->pieceStart;
        pieceEnd = cache->pieceEnd;
        return;
    }
    if (cache) {
        cache->legStart = start;
        cache->legEnd = end;
    }
    double best = 99999999.0;
    ce::GeoPoint bestA = start, bestB = end;
    ce::GeoPoint a = start, b = end;
    double bearing = 0, remaining = 0;
    while (StepAlongRhumbLine(start, end, a, b, bearing, kLegPieceNm, remaining)) {
        const double sum = PieceSum(a, b, reference);
        // The sums fall towards the reference and rise past it, so the first rise means that the
        // piece before was nearest.
        if (sum > best) {
            Answer(pieceStart, pieceEnd, bestA, bestB, cache);
            return;
        }
        // A full piece that reaches the leg's end is not recorded as best; the choice after the
        // loop deals with it.
        if (b != end) {
            best = sum;
            bestA = a;
            bestB = b;
        }
    }
    double toReference = 0;
    if (bestB != reference) geo::RL_InvPosComputation(bestB, reference, nullptr, &toReference);
    // Chooses between the last piece and the best one before it. A reference within 90 degrees of
    // the leg's bearing, seen from bestB, lies ahead and gets the last piece; with bearing 90, a
    // reference at 60 does and one at 200 does not.
    if (std::cos(bearing - toReference) >= 0) Answer(pieceStart, pieceEnd, a, end, cache);
    else Answer(pieceStart, pieceEnd, bestA, bestB, cache);
}

}  // namespace korvan::core
