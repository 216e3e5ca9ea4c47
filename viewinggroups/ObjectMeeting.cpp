#include "viewinggroups/ObjectMeeting.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "core/helpers/Geometry.h"
#include "core/helpers/GeoSegments.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "viewinggroups/ObjectMetrics.h"
#include "viewinggroups/RingHelpers.h"

namespace korvan::viewinggroups {

namespace {

constexpr int32_t kPropertyFlags = 257;
constexpr int32_t kPropertyOutdated = 261;
constexpr int32_t kFlagSuperseded = 2;
constexpr int32_t kNotOutdated = -1;

int32_t relativeLon(int32_t lon, int32_t origin) { return int32_t(uint32_t(lon) - uint32_t(origin)); }

// The side of the test point (0, y) against the edge a-b: its sign decides a half turn.
int64_t side(int32_t y, int32_t ax, int32_t ay, int32_t bx, int32_t by)
{
    const int64_t px = -int64_t(ax), py = int64_t(y) - ay;
    return px * (int64_t(by) - ay) - (int64_t(bx) - ax) * py;
}

using Polyline = GeoPolyline;
using Part = AreaPart;

// The object's geometry record when it is of `kind`, read into `g`: false when the record
// cannot be had, is of another format or kind, or gives no records.
bool geometryOf(const ce::ChartObject* object, int32_t kind, geo_metrics_t& g)
{
    std::vector<uint8_t> metrics;
    if (!object || object->metrics(metrics) != korvan::win::S_OK || metrics.size() < kMetricsBodyOffset) return false;
    uint32_t format = 0, recordKind = 0;
    std::memcpy(&format, metrics.data(), sizeof format);
    std::memcpy(&recordKind, metrics.data() + sizeof format, sizeof recordKind);
    if ((format != kMetricsFormatEdges && format != kMetricsFormatNodes) || int32_t(recordKind) != kind) return false;
    g.Assign(std::span<const uint8_t>(metrics).subspan(kMetricsBodyOffset), kind, format);
    return g.count != 0;
}

constexpr uint32_t kEdgeReversed = 1;  // edge flag bit 0: walked from its end to its start

// Appends the edge's points in its direction of use but the last one; `last` adds that too.
void appendEdge(const geo_metrics_t::edge_t& edge, bool last, Polyline& out)
{
    const bool reversed = (edge.flags & kEdgeReversed) != 0;
    const std::vector<ce::GeoPoint>& p = edge.points;
    if (p.empty()) {
        out.push_back(reversed ? edge.end.position : edge.start.position);
        if (last) out.push_back(reversed ? edge.start.position : edge.end.position);
        return;
    }
    if (reversed) {
        out.insert(out.end(), p.rbegin(), p.rend() - 1);
        if (last) out.push_back(p.front());
    } else {
        out.insert(out.end(), p.begin(), p.end() - 1);
        if (last) out.push_back(p.back());
    }
}

// A line's edges joined into one polyline: each edge adds its points but its last, the final
// edge its last too.
Polyline polylineOf(const geo_metrics_t::ring_t& line)
{
    Polyline out;
    for (size_t e = 0; e < line.edges.size(); ++e) appendEdge(line.edges[e], e + 1 == line.edges.size(), out);
    return out;
}

// Area faces as parts of closed rings; rings of fewer than 3 points are dropped.
AreaRings partsOf(const std::vector<geo_metrics_t::face_t>& faces)
{
    AreaRings out;
    for (const geo_metrics_t::face_t& face : faces) {
        Part part;
        for (const geo_metrics_t::ring_t& ring : face.rings) {
            Polyline r;
            for (const geo_metrics_t::edge_t& edge : ring.edges) appendEdge(edge, false, r);
            if (r.size() < 3) continue;
            r.push_back(r.front());
            part.push_back(std::move(r));
        }
        if (!part.empty()) out.push_back(std::move(part));
    }
    return out;
}

// Every crossing of a segment of `a` with a segment of `b` (a's segment given first).
void appendCrossings(std::span<const ce::GeoPoint> a, std::span<const ce::GeoPoint> b, Polyline& hits)
{
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            ce::GeoPoint at{};
            if (core::IntersectGeoSegments(a[i], a[i + 1], b[j], b[j + 1], &at) == core::kSegmentsCross) hits.push_back(at);
        }
}

// The rectangle of positions as their numbers stand (a run over the 180th meridian makes it
// span the whole world, which only lets more through).
struct Extent {
    int32_t west = INT32_MAX, south = INT32_MAX, east = INT32_MIN, north = INT32_MIN;
    void add(const ce::GeoPoint& p)
    {
        west = std::min(west, p.lon), east = std::max(east, p.lon);
        south = std::min(south, p.lat), north = std::max(north, p.lat);
    }
    bool holds(const ce::GeoPoint& p) const { return p.lon >= west && p.lon <= east && p.lat >= south && p.lat <= north; }
    // Whether the segment's own rectangle misses this one.
    bool clearOf(const ce::GeoPoint& a, const ce::GeoPoint& b) const
    {
        return std::max(a.lon, b.lon) < west || std::min(a.lon, b.lon) > east || std::max(a.lat, b.lat) < south ||
               std::min(a.lat, b.lat) > north;
    }
};

// Whether a segment of a ring of the part crosses a segment of the outline. A ring segment whose
// rectangle misses the outline's crosses none of its segments.
bool crossesAny(const Part& part, std::span<const ce::GeoPoint> outline)
{
    Extent around;
    for (const ce::GeoPoint& p : outline) around.add(p);
    for (const Polyline& ring : part)
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            if (around.clearOf(ring[i], ring[i + 1])) continue;
            for (size_t j = 0; j + 1 < outline.size(); ++j)
                if (core::GeoSegmentsCross(ring[i], ring[i + 1], outline[j], outline[j + 1])) return true;
        }
    return false;
}

void appendInside(std::span<const ce::GeoPoint> points, std::span<const ce::GeoPoint> ring, Polyline& hits)
{
    for (const ce::GeoPoint& p : points)
        if (PointInGeoRing(p, ring)) hits.push_back(p);
}

void areaHits(const AreaRings& parts, std::span<const ce::GeoPoint> outline, Polyline& hits)
{
    for (const Part& part : parts) {
        size_t ringPoints = 0;
        for (const Polyline& ring : part) {
            ringPoints += ring.size();
            appendInside(ring, outline, hits);
        }
        if (hits.size() < ringPoints) {
            const size_t before = hits.size();
            for (const Polyline& ring : part) appendInside(outline, ring, hits);
            if (hits.size() - before < outline.size())
                for (const Polyline& ring : part) appendCrossings(ring, outline, hits);
        }
        if (!hits.empty()) return;
    }
}

ce::GeoPoint meanOf(const Polyline& hits)
{
    const double n = double(hits.size());
    double lon = 0, lat = 0;
    for (const ce::GeoPoint& h : hits) {
        lon += ce::geo::nrm2rad(h.lon) / n;
        lat += ce::geo::nrm2rad(h.lat) / n;
    }
    return ce::GeoPoint{ce::geo::rad2nrm(lon), ce::geo::rad2nrm(lat)};
}

bool integerProperty(const ce::DataSet& set, int32_t property, int32_t& out)
{
    korvan::win::Variant v;
    if (set.property(property, v) != korvan::win::S_OK) return false;
    const int32_t* value = v.Get<int32_t>();
    if (!value) return false;
    out = *value;
    return true;
}

// A list conversion of the object's geometry of `kind`: false, with `out` empty, when there is
// nothing to give.
template <class Out, class Convert>
bool convertGeometry(const ce::ChartObject* object, int32_t kind, Out& out, Convert&& convert)
{
    out.clear();
    try {
        geo_metrics_t g;
        if (geometryOf(object, kind, g)) out = convert(g);
    } catch (const std::exception&) {
        out.clear();
    }
    return !out.empty();
}

}  // namespace

bool GetObjectPosition(const ce::ChartObject* object, ce::GeoPoint& out)
{
    try {
        geo_metrics_t g;
        if (!geometryOf(object, ce::kGeomPoint, g)) return false;
        out = g.nodes.front().position;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool GetObjectSoundings(const ce::ChartObject* object, std::vector<ce::GeoPoint3D>& out)
{
    return convertGeometry(object, ce::kGeomPoints3D, out, [](geo_metrics_t& g) { return std::move(g.sets.front().points); });
}

bool GetObjectPolyline(const ce::ChartObject* object, GeoPolyline& out)
{
    return convertGeometry(object, ce::kGeomLine, out, [](geo_metrics_t& g) { return polylineOf(g.rings.front()); });
}

bool GetObjectAreaRings(const ce::ChartObject* object, AreaRings& out)
{
    return convertGeometry(object, ce::kGeomArea, out, [](geo_metrics_t& g) { return partsOf(g.faces); });
}

int32_t RingWindingTest(const ce::GeoPoint& p, std::span<const ce::GeoPoint> ring)
{
    if (ring.empty()) return kRingOutside;
    const int32_t y = p.lat;
    // The source yields the ring closed, its longitudes relative to the position.
    RingVertexState source{p.lon, p.lat, ring.data(), int32_t(ring.size()), 0};
    int32_t x0 = 0, y0 = 0;
    if (!RingVertexSource(x0, y0, source)) return kRingOutside;
    const int32_t q0 = QuadrantOf(x0, y0 - y);
    if (q0 < 0) return kRingOnVertex;
    int32_t sum = 0, ax = x0, ay = y0, qa = q0;
    int32_t bx = 0, by = 0;
    while (RingVertexSource(bx, by, source)) {
        const int32_t qb = QuadrantOf(bx, by - y);
        if (qb < 0) return kRingOnVertex;
        int32_t d = qb - qa;
        if (d < -2) d += 4;
        else if (d > 2) d -= 4;
        else if (d == -2 || d == 2) {
            const int64_t c = side(y, ax, ay, bx, by);
            if (c == 0) return kRingOnEdge;
            d = c < 0 ? -2 : 2;
        }
        sum += d;
        ax = bx, ay = by, qa = qb;
    }
    return 2 * sum;
}

bool PointInGeoRing(const ce::GeoPoint& p, std::span<const ce::GeoPoint> ring)
{
    // The winding number as the signed crossings of the ray east of the position (an edge going
    // north counts from its start, one going south up to its end), in the same longitudes
    // relative to the position as RingWindingTest and with the same exact sides: the same
    // answer, but an edge wholly north or south of the position is passed over at once. A
    // position on an edge or a vertex is inside.
    if (ring.size() < 3) return false;
    const int32_t y = p.lat;
    const bool closed = ring.front() == ring.back();
    const size_t edges = closed ? ring.size() - 1 : ring.size();
    int32_t winding = 0;
    for (size_t i = 0; i < edges; ++i) {
        const ce::GeoPoint& a = ring[i];
        const ce::GeoPoint& b = ring[(i + 1) % ring.size()];
        if ((a.lat > y && b.lat > y) || (a.lat < y && b.lat < y)) continue;
        const int32_t ax = relativeLon(a.lon, p.lon), bx = relativeLon(b.lon, p.lon);
        const int64_t c = side(y, ax, a.lat, bx, b.lat);  // negative: the position is left of a-b
        if (c == 0 && std::min(ax, bx) <= 0 && std::max(ax, bx) >= 0) return true;
        if (a.lat <= y) {
            if (b.lat > y && c < 0) ++winding;
        } else if (b.lat <= y && c > 0) {
            --winding;
        }
    }
    return winding != 0;
}

bool ObjectMeetsZone(std::span<const ce::GeoPoint> outline, const ce::ChartObject* object)
{
    if (!object || outline.size() < 2) return true;
    try {
        // An outline point outside the area's rectangle lies in none of its rings: with all of
        // them outside, the area holds none of the outline, and its geometry need not be read.
        ce::GeoRect r{};
        if (object->bounds(r) == korvan::win::S_OK && r.west <= r.east) {
            const Extent bounds{r.west, r.south, r.east, r.north};
            if (std::ranges::none_of(outline, [&](const ce::GeoPoint& p) { return bounds.holds(p); })) return true;
        }
        AreaRings parts;
        if (!GetObjectAreaRings(object, parts)) return true;
        for (const Part& part : parts) {
            const bool holdsOutlinePoint = std::ranges::any_of(part, [&](const Polyline& ring) {
                return std::ranges::any_of(outline, [&](const ce::GeoPoint& p) { return PointInGeoRing(p, ring); });
            });
            if (!holdsOutlinePoint || crossesAny(part, outline)) return true;
        }
        return false;
    } catch (const std::exception&) {
        return true;
    }
}

bool IntersectRouteLegWithObject(std::span<const ce::GeoPoint> outline, const ce::ChartObject* object,
                                 double depthLimit, ce::GeoPoint& out)
{
    if (!object || outline.size() < 2) return false;
    try {
        const int32_t kind = object->primitive();
        if (kind == int32_t(ce::kGeomPoint)) return GetObjectPosition(object, out);
        Polyline hits;
        switch (kind) {
        case int32_t(ce::kGeomLine): {
            Polyline line;
            if (!GetObjectPolyline(object, line)) break;
            appendInside(line, outline, hits);
            if (hits.size() < line.size() && line.size() >= 2) appendCrossings(line, outline, hits);
            break;
        }
        case int32_t(ce::kGeomPoints3D): {
            std::vector<ce::GeoPoint3D> soundings;
            GetObjectSoundings(object, soundings);
            for (const ce::GeoPoint3D& s : soundings) {
                const ce::GeoPoint at{s.lon, s.lat};
                if (!(s.value > depthLimit) && PointInGeoRing(at, outline)) hits.push_back(at);
            }
            break;
        }
        case int32_t(ce::kGeomArea): {
            AreaRings parts;
            if (GetObjectAreaRings(object, parts)) areaHits(parts, outline, hits);
            break;
        }
        default: break;
        }
        if (hits.empty()) return false;
        out = hits.size() == 1 ? hits.front() : meanOf(hits);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IsObjectFlagged(const ce::DataSet* set)
{
    if (!set) return false;
    int32_t value = 0;
    if (integerProperty(*set, kPropertyFlags, value) && (value & kFlagSuperseded) != 0) return true;
    return integerProperty(*set, kPropertyOutdated, value) && value != kNotOutdated;
}

}  // namespace korvan::viewinggroups
