/*
 * Finds the pieces of a route that come within a buffer distance of an area. The constructor cuts
 * the legs into short pieces and stores a grown rectangle for each leg and piece; PiecesReached
 * uses these to discard distant areas cheaply before Reaches measures in a local plane. Areas come
 * from AreaFromCoverage or AreaFromRect, and their holes must follow directly after their outer
 * ring, because Reaches depends on that order.
 */
#include "outside/chartreport/RouteBuffer.h"

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/GeoPolygon.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::chartreport {
namespace {

using ce::GeoPoint;
using ce::GeoRect;

constexpr double kMinutesPerDegree = 60.0;  // a nautical mile is a minute of latitude

struct Xy {
    double x, y;  // nautical miles east and north
};

// The position in the plane tangent at `origin`.
Xy Local(const GeoPoint& p, const GeoPoint& origin, double cosLat)
{
    // Unsigned subtraction wraps at the full turn: from 179 degrees to -179 degrees the result is
    // +2 degrees, not -358.
    const int32_t dLon = int32_t(uint32_t(p.lon) - uint32_t(origin.lon));  // the short way round
    return {ce::geo::nrm2deg(dLon) * kMinutesPerDegree * cosLat, ce::geo::nrm2deg(p.lat - origin.lat) * kMinutesPerDegree};
}

// Positive when b lies to the left of the line from o to a, negative to the right, zero when the
// three are in line.
double Cross(Xy o, Xy a, Xy b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool SegmentsCross(Xy a, Xy b, Xy c, Xy d)
{
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return false;  // touching counts through the distance test
}

// Projects p onto the segment and clamps the foot to its ends. For p (3,4), a (0,0), b (10,0), t
// is 0.3 and the distance 4. With a equal to b, as on a one-point route, t is 0 and the distance
// to that point results.
double PointSegmentDistance(Xy p, Xy a, Xy b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Two segments that do not cross are closest at an end point of one of them, so four point
// distances are enough.
double SegmentDistance(Xy a, Xy b, Xy c, Xy d)
{
    if (SegmentsCross(a, b, c, d)) return 0.0;
    return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                     PointSegmentDistance(d, a, b)});
}

// Even-odd test of a point against one ring.
bool InRing(Xy p, const std::vector<Xy>& ring)
{
    bool inside = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Xy& a = ring[i];
        const Xy& b = ring[j];
        // An edge counts when exactly one of its ends lies above p. Horizontal edges therefore
        // drop out, which also avoids a division by zero, and a vertex shared by two edges is not
        // counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// The rectangle of two positions grown by a distance.
GeoRect Grown(const GeoPoint& a, const GeoPoint& b, double nm)
{
    const GeoPoint pair[] = {a, b};
    GeoRect r{};
    ce::geo::chainBounds(pair, 2, r);
    const double maxLat = std::max(std::abs(ce::geo::nrm2deg(r.south)), std::abs(ce::geo::nrm2deg(r.north)));
    const double latGrowth = nm / kMinutesPerDegree;
    // Uses the highest latitude the grown rectangle reaches, where a degree of longitude is
    // shortest. With 60 nm at 59 degrees, latitude grows by 1 degree, the cosine of 60 is 0.5 and
    // longitude grows by 2 degrees. The limit of 89 keeps the divisor away from zero.
    const double cosLat = std::cos(std::min(89.0, maxLat + latGrowth) * std::numbers::pi / 180.0);
    const double lonGrowth = std::min(180.0, nm / kMinutesPerDegree / cosLat);
    r.south = ce::geo::latDeg2nrm(ce::geo::nrm2deg(r.south) - latGrowth);
    r.north = ce::geo::latDeg2nrm(ce::geo::nrm2deg(r.north) + latGrowth);
    // Once growth on both sides would close the full turn, west and east would meet or pass each
    // other, so the world's longitudes are taken instead.
    if (ce::geo::lonSpan(r.west, r.east) + 2 * lonGrowth * ce::geo::kUnitsPerDegree >= ce::geo::kUnitsPerTurn - 2) {
        r.west = ce::kWorldRect.west;
        r.east = ce::kWorldRect.east;
    } else {
        r.west = ce::geo::deg2nrm(ce::geo::nrm2deg(r.west) - lonGrowth);
        r.east = ce::geo::deg2nrm(ce::geo::nrm2deg(r.east) + lonGrowth);
    }
    return r;
}

GeoRect Union(const GeoRect& a, const GeoRect& b)
{
    // Handled apart, because the corner positions used below cannot express that a rectangle spans
    // the full turn.
    if (ce::geo::coversAllLongitudes(a) || ce::geo::coversAllLongitudes(b))
        return {ce::kWorldRect.west, std::min(a.south, b.south), ce::kWorldRect.east, std::max(a.north, b.north)};
    const GeoPoint corners[] = {{a.west, a.south}, {a.east, a.north}, {b.west, b.south}, {b.east, b.north}};
    GeoRect r{};
    ce::geo::chainBounds(corners, 4, r);
    return r;
}

}  // namespace

Area AreaFromRect(const GeoRect& bounds)
{
    Area area;
    area.bounds = bounds;
    // The first corner is not repeated; the code that walks a ring joins the last point to the
    // first.
    area.rings.push_back({{{bounds.west, bounds.south}, {bounds.east, bounds.south}, {bounds.east, bounds.north}, {bounds.west, bounds.north}}, false});
    return area;
}

Area AreaFromCoverage(const std::vector<int32_t>& coverage, const GeoRect& bounds)
{
    Area area;
    area.bounds = bounds;
    // Index 0 is skipped and index 1 holds the polygon count. For {0, 1, 0, 3, six numbers}: one
    // polygon, no holes, 3 points, and (10 - 4) / 2 = 3 pairs remain, so the ring is accepted.
    size_t at = 1;
    const auto take = [&](bool hole) -> bool {
        if (at >= coverage.size()) return false;
        const int32_t count = coverage[at++];
        // Compares against the pairs that remain instead of doubling the count, so a huge count
        // cannot overflow or cause a read past the end.
        if (count < 0 || size_t(count) > (coverage.size() - at) / 2) return false;
        AreaRing ring{{}, hole};
        ring.points.reserve(size_t(count));
        for (int32_t k = 0; k < count; ++k, at += 2) ring.points.push_back({coverage[at], coverage[at + 1]});
        // A ring of fewer than three points encloses nothing and is not stored, but its numbers
        // have been consumed, so reading continues at the right place.
        if (ring.points.size() >= 3) area.rings.push_back(std::move(ring));
        return true;
    };
    const int32_t polygons = coverage.size() > 1 ? coverage[at++] : 0;
    for (int32_t p = 0; p < polygons && at < coverage.size(); ++p) {
        const int32_t holes = coverage[at++];
        if (holes < 0 || !take(false)) break;
        for (int32_t h = 0; h < holes; ++h)
            if (!take(true)) break;
    }
    if (area.rings.empty()) return AreaFromRect(bounds);
    return area;
}

RouteBuffer::RouteBuffer(const std::vector<GeoPoint>& points, double bufferNm) : bufferNm_(std::max(0.0, bufferNm))
{
    const auto addPiece = [&](const GeoPoint& from, const GeoPoint& to) {
        // Half of the wrapped difference is added to the start, so a piece from 179 to -179
        // degrees has its middle at 180 and not at 0. The latitudes are summed in 64 bits to avoid
        // overflow.
        const GeoPoint middle{int32_t(uint32_t(from.lon) + uint32_t(int32_t(uint32_t(to.lon) - uint32_t(from.lon)) / 2)),
                              int32_t((int64_t(from.lat) + to.lat) / 2)};
        // The lower bound keeps the east-west scale above zero near the poles.
        const double cosLat = std::max(0.01, std::cos(ce::geo::nrm2rad(middle.lat)));
        pieces_.push_back({from, to, middle, cosLat, Grown(from, to, bufferNm_)});
    };
    // The loop below needs two points, so a single point becomes one leg with one piece of zero
    // length.
    if (points.size() == 1) {
        legs_.push_back({Grown(points[0], points[0], bufferNm_), 0, 1});
        addPiece(points[0], points[0]);
        return;
    }
    for (size_t k = 1; k < points.size(); ++k) {
        ce::geo::TGeoPolygone track;
        // If the geodesic cannot be cut, the leg's two ends form a single piece, so the leg is
        // still covered.
        if (ce::geo::getOrtodromia(points[k - 1], points[k], kPieceNm, track) != 0 || track.count() < 2) {
            track.clear();
            track.add(points[k - 1]);
            track.add(points[k]);
        }
        // The piece count at this moment is the index of the leg's first piece, so the leg must be
        // built before its pieces are added.
        Leg leg{Grown(track[0], track[0], bufferNm_), pieces_.size(), 0};
        for (size_t i = 1; i < track.count(); ++i) {
            addPiece(track[i - 1], track[i]);
            leg.reach = Union(leg.reach, pieces_.back().reach);
            ++leg.count;
        }
        legs_.push_back(leg);
    }
}

bool RouteBuffer::Reaches(const Piece& piece, const Area& area) const
{
    const Xy a = Local(piece.from, piece.middle, piece.cosLat), b = Local(piece.to, piece.middle, piece.cosLat);
    // A piece that comes near no outline lies wholly inside a polygon or wholly outside all:
    // its start tells which (inside a polygon's outer ring and none of its holes).
    bool inside = false, inOuter = false, inHole = false;
    std::vector<Xy> local;
    for (const AreaRing& ring : area.rings) {
        // An outer ring starts a new polygon: the result for the previous one is merged into
        // inside and the flags are cleared. The last polygon is merged by the return statement.
        if (!ring.hole) {
            inside = inside || (inOuter && !inHole);
            inOuter = inHole = false;
        }
        local.clear();
        for (const GeoPoint& p : ring.points) local.push_back(Local(p, piece.middle, piece.cosLat));
        // Starting j at the last point closes the ring. The comparison includes equality, so with
        // a buffer of 0 a piece that touches the outline still counts.
        for (size_t i = 0, j = local.size() - 1; i < local.size(); j = i++)
            if (SegmentDistance(a, b, local[j], local[i]) <= bufferNm_) return true;
        if (InRing(a, local)) (ring.hole ? inHole : inOuter) = true;
    }
    return inside || (inOuter && !inHole);
}

std::vector<size_t> RouteBuffer::PiecesReached(const Area& area) const
{
    std::vector<size_t> reached;
    for (const Leg& leg : legs_) {
        // The leg's rectangle encloses those of its pieces, so one failed test skips them all.
        if (!ce::geo::cross(leg.reach, area.bounds)) continue;
        for (size_t i = leg.first; i < leg.first + leg.count; ++i)
            if (ce::geo::cross(pieces_[i].reach, area.bounds) && Reaches(pieces_[i], area)) reached.push_back(i);
    }
    return reached;
}

}  // namespace korvan::chartreport
