#include "outside/chartengine/store/DetailLevels.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce::store {

namespace {

using geo::kUnitsPerRadian;
constexpr double kEarthRadiusMetres = 6378137.0;                             // the projection's WGS 84 sphere
constexpr double kMostLatitudeRadians = 85.0511287798066 * std::numbers::pi / 180;  // the Mercator limit
// A level is kept where it holds at most this share of the full geometry's points.
constexpr size_t kKeptShareTenths = 9;

struct PlanePoint {
    double x, y;
};

// The chain on the thinning plane, longitudes taken from its first point round the circle.
void toPlane(const GeoChain& chain, std::vector<PlanePoint>& out)
{
    out.resize(chain.size());
    if (chain.empty()) return;
    const uint32_t lon0 = uint32_t(chain.front().lon);
    for (size_t i = 0; i < chain.size(); ++i) {
        const double phi = std::clamp(double(chain[i].lat) / kUnitsPerRadian, -kMostLatitudeRadians, kMostLatitudeRadians);
        out[i] = {double(int32_t(uint32_t(chain[i].lon) - lon0)),
                  std::log(std::tan(std::numbers::pi / 4 + phi / 2)) * kUnitsPerRadian};
    }
}

// The squared distance of p from the segment a-b.
double squaredDistance(const PlanePoint& p, const PlanePoint& a, const PlanePoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = dx * dx + dy * dy;
    double t = length > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

// Douglas-Peucker: the chain without the points that lie within `tolerance` of the segment
// between the points kept on either side of them; the first and last points stay.
GeoChain thinned(const GeoChain& chain, double tolerance, std::vector<PlanePoint>& plane,
                 std::vector<char>& keep, std::vector<std::pair<size_t, size_t>>& spans)
{
    if (chain.size() < 3) return chain;
    toPlane(chain, plane);
    keep.assign(chain.size(), 0);
    keep.front() = keep.back() = 1;
    const double limit = tolerance * tolerance;
    spans.assign(1, {0, chain.size() - 1});
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        double farthest = -1;
        size_t at = first;
        for (size_t i = first + 1; i < last; ++i) {
            const double d = squaredDistance(plane[i], plane[first], plane[last]);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest <= limit) continue;
        keep[at] = 1;
        if (at - first > 1) spans.push_back({first, at});
        if (last - at > 1) spans.push_back({at, last});
    }
    GeoChain out;
    out.reserve(size_t(std::count(keep.begin(), keep.end(), 1)));
    for (size_t i = 0; i < chain.size(); ++i)
        if (keep[i]) out.push_back(chain[i]);
    return out;
}

}  // namespace

uint32_t detailLevelFor(uint32_t displayScale)
{
    uint32_t level = 0;
    for (const DetailLevel& l : kDetailLevels)
        if (displayScale >= l.fromScale) level = l.level;
    return level;
}

double levelToleranceUnits(uint32_t fromScale)
{
    const double halfPixelMetres = 0.5 * double(fromScale) / kLevelPixelsPerMetre;
    return halfPixelMetres / kEarthRadiusMetres * kUnitsPerRadian;
}

std::vector<ThinnedLevel> thinnedLevels(int32_t primitive, std::span<const uint8_t> metrics)
{
    std::vector<ThinnedLevel> out;
    if (primitive != kGeomLine && primitive != kGeomArea) return out;
    ObjectGeometry full;
    if (!readGeometry(metrics, full) || (full.kind != kGeomLine && full.kind != kGeomArea)) return out;
    size_t fullPoints = 0;
    for (const GeoChain& e : full.edges) fullPoints += e.size();
    for (const GeoFace& f : full.faces)
        for (const GeoChain& r : f) fullPoints += r.size();
    std::vector<PlanePoint> plane;
    std::vector<char> keep;
    std::vector<std::pair<size_t, size_t>> spans;
    for (const DetailLevel& level : kDetailLevels) {
        const double tolerance = levelToleranceUnits(level.fromScale);
        size_t points = 0;
        ThinnedLevel thin{level.level, {}};
        if (full.kind == kGeomLine) {
            std::vector<GeoChain> edges;
            edges.reserve(full.edges.size());
            for (const GeoChain& e : full.edges) {
                edges.push_back(thinned(e, tolerance, plane, keep, spans));
                points += edges.back().size();
            }
            if (points * 10 > fullPoints * kKeptShareTenths) continue;
            thin.metrics = packLineMetrics(edges);
        } else {
            std::vector<GeoFace> faces;
            faces.reserve(full.faces.size());
            for (const GeoFace& f : full.faces) {
                GeoFace& face = faces.emplace_back();
                for (const GeoChain& r : f) {
                    face.push_back(thinned(r, tolerance, plane, keep, spans));
                    points += face.back().size();
                }
            }
            if (points * 10 > fullPoints * kKeptShareTenths) continue;
            thin.metrics = packAreaMetrics(faces);
        }
        out.push_back(std::move(thin));
    }
    return out;
}

}  // namespace ce::store
