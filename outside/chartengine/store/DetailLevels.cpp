#include "outside/chartengine/store/DetailLevels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/store/ObjectNumbers.h"

namespace ce::store {

namespace {

using geo::kUnitsPerRadian;
constexpr double kEarthRadiusMetres = 6378137.0;                             // the projection's WGS 84 sphere
constexpr double kMostLatitudeRadians = 85.0511287798066 * std::numbers::pi / 180;  // the Mercator limit
// A level is kept where it holds at most this share of the full geometry's points.
constexpr size_t kKeptShareTenths = 5;

struct PlanePoint {
    double x, y;
};

// The chain on the thinning plane, longitudes taken from its first point round the circle and
// latitudes from it at the Mercator plane's scale at the chain's latitude farthest from the
// equator: everywhere else along the chain the plane's scale is smaller, so each distance on
// the true plane is at most the one measured here, and what lies within a tolerance here lies
// within it there (and no logarithm is taken for each point).
void toPlane(const GeoChain& chain, std::vector<PlanePoint>& out)
{
    out.resize(chain.size());
    if (chain.empty()) return;
    const uint32_t lon0 = uint32_t(chain.front().lon);
    const int32_t lat0 = chain.front().lat;
    int64_t farthest = 0;
    for (const GeoPoint& p : chain) farthest = std::max<int64_t>(farthest, std::abs(int64_t(p.lat)));
    const double phi = std::min(double(farthest) / kUnitsPerRadian, kMostLatitudeRadians);
    const double northScale = 1 / std::cos(phi);
    for (size_t i = 0; i < chain.size(); ++i)
        out[i] = {double(int32_t(uint32_t(chain[i].lon) - lon0)), double(int64_t(chain[i].lat) - lat0) * northScale};
}

// The squared distance of p from the line through a and b, `inverse` the inverse of their squared
// distance, or from a where a and b are one point (inverse 0): the measure the screen's thinning
// takes (draw/ViewClip.h), so that the screen, thinning a level at its coarser
// tolerance, keeps the points it keeps of the full geometry.
double squaredDistance(const PlanePoint& p, const PlanePoint& a, const PlanePoint& b, double inverse)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (inverse == 0) return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
    const double cross = (p.x - a.x) * dy - (p.y - a.y) * dx;
    return cross * cross * inverse;
}

// Douglas-Peucker once for every level: each point gets the squared distance at which it is kept
// (infinite for the ends, 0 for a point within `finest` of its span's segment). A span's farthest
// point is kept at any tolerance below its distance, but never at one its enclosing span's point
// is dropped at: so its value is the smaller of the two, and the points a tolerance t keeps (those
// above t squared) are the ones Douglas-Peucker keeps at t.
void keptBelow(const std::vector<PlanePoint>& plane, double finest, std::vector<double>& kept,
               std::vector<std::array<size_t, 2>>& spans, std::vector<double>& spanLimits)
{
    const size_t n = plane.size();
    kept.assign(n, 0.0);
    if (n == 0) return;
    kept.front() = kept.back() = HUGE_VAL;
    if (n < 3) return;
    const double least = finest * finest;
    spans.assign(1, {0, n - 1});
    spanLimits.assign(1, HUGE_VAL);
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        const double limit = spanLimits.back();
        spans.pop_back();
        spanLimits.pop_back();
        double farthest = -1;
        size_t at = first;
        const PlanePoint a = plane[first], b = plane[last];
        const double length = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        const double inverse = length > 0 ? 1 / length : 0;
        for (size_t i = first + 1; i < last; ++i) {
            const double d = squaredDistance(plane[i], a, b, inverse);
            if (d > farthest) {
                farthest = d;
                at = i;
            }
        }
        if (farthest <= least) continue;
        const double value = std::min(farthest, limit);
        kept[at] = value;
        if (at - first > 1) {
            spans.push_back({first, at});
            spanLimits.push_back(value);
        }
        if (last - at > 1) {
            spans.push_back({at, last});
            spanLimits.push_back(value);
        }
    }
}

// A chain and, for each of its points, the last level that keeps it (0: none).
struct RankedChain {
    const GeoChain* points;
    std::vector<uint8_t> lastLevel;
};

// The chain's points that level `level` keeps.
GeoChain keptAt(const RankedChain& chain, uint32_t level)
{
    GeoChain out;
    for (size_t i = 0; i < chain.points->size(); ++i)
        if (chain.lastLevel[i] >= level) out.push_back((*chain.points)[i]);
    return out;
}

// The classes the chart draws as nothing but a plain fill or a plain line (no symbol, pattern,
// text or depth of their own), whose lines and areas a level may leave out.
bool drawnPlain(int32_t classCode)
{
    static const std::array<int32_t, 11> plain = [] {
        std::array<int32_t, 11> codes{};
        size_t i = 0;
        for (const char* acronym :
             {"LNDARE", "COALNE", "SLCONS", "PONTON", "HULKES", "BUAARE", "DOCARE", "LOKBSN", "CANALS", "RIVERS", "LAKARE"})
            codes[i++] = classCodeOf(acronym);
        return codes;
    }();
    return classCode >= 0 && std::find(plain.begin(), plain.end(), classCode) != plain.end();
}

// The rectangle of an object a level or a frame may leave out on the thinning plane: its width in
// longitude units (eastwards from its west side, over 180 degrees too), its height as a northing
// at the plane's scale of its latitude farthest from the equator, which makes no height smaller
// than it is; false for an object that is never left out.
bool leavableExtent(const LevelledObject& object, double& width, double& height)
{
    if (object.primitive != kGeomLine && object.primitive != kGeomArea) return false;
    if (object.named || !drawnPlain(object.classCode)) return false;
    const GeoRect& b = object.bounds;
    if (b.north < b.south) return false;
    width = double(uint32_t(b.east) - uint32_t(b.west));
    const int64_t farthest = std::max(std::abs(int64_t(b.south)), std::abs(int64_t(b.north)));
    const double phi = std::min(double(farthest) / kUnitsPerRadian, kMostLatitudeRadians);
    height = double(int64_t(b.north) - b.south) / std::cos(phi);
    return true;
}

}  // namespace

uint32_t firstLevelLeavingOut(const LevelledObject& object)
{
    double width = 0, height = 0;
    if (!leavableExtent(object, width, height)) return 0;
    for (const DetailLevel& l : kDetailLevels) {
        const double pixel = 2 * levelToleranceUnits(l.fromScale);
        if (width < pixel && height < pixel) return l.level;
    }
    return 0;
}

bool leftOutWithin(const LevelledObject& object, double spanUnits)
{
    double width = 0, height = 0;
    return leavableExtent(object, width, height) && width < spanUnits && height < spanUnits;
}

bool carriesName(std::span<const AttributeValue> attributes)
{
    constexpr int32_t kObjectName = 116;  // OBJNAM
    return std::any_of(attributes.begin(), attributes.end(), [](const AttributeValue& a) { return a.code == kObjectName; });
}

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
    constexpr size_t kLevels = kDetailLevels.size();
    static_assert(kDetailLevels.back().level == kLevels, "the levels are numbered 1, 2, ... in turn");
    std::array<double, kLevels> squared{};
    for (size_t l = 0; l < kLevels; ++l) squared[l] = std::pow(levelToleranceUnits(kDetailLevels[l].fromScale), 2);
    // Every chain ranked once: each point gets the last level that keeps it, and each level's
    // count of points is summed.
    std::vector<RankedChain> ranked;
    std::vector<PlanePoint> plane;
    std::vector<double> kept;
    std::vector<std::array<size_t, 2>> spans;
    std::vector<double> spanLimits;
    std::array<size_t, kLevels + 1> lastAt{};  // points whose last level is the index
    size_t fullPoints = 0;
    const auto rank = [&](const GeoChain& chain) {
        toPlane(chain, plane);
        keptBelow(plane, std::sqrt(squared.front()), kept, spans, spanLimits);
        RankedChain r{&chain, std::vector<uint8_t>(chain.size())};
        for (size_t i = 0; i < chain.size(); ++i) {
            uint8_t last = 0;
            while (last < kLevels && kept[i] > squared[last]) ++last;
            r.lastLevel[i] = last;
            ++lastAt[last];
        }
        ranked.push_back(std::move(r));
        fullPoints += chain.size();
    };
    for (const GeoChain& e : full.edges) rank(e);
    for (const GeoFace& f : full.faces)
        for (const GeoChain& r : f) rank(r);
    size_t points = fullPoints;  // those the level at hand keeps
    size_t before = fullPoints;  // those the last level given keeps
    for (size_t l = 0; l < kLevels; ++l) {
        points -= lastAt[l];
        // Each level keeps some of the points of the one before: as many are the same points.
        if (points * 10 > fullPoints * kKeptShareTenths || points == before) continue;
        before = points;
        const uint32_t level = kDetailLevels[l].level;  // l + 1: the levels are numbered in turn
        ThinnedLevel thin{level, {}};
        size_t next = 0;
        if (full.kind == kGeomLine) {
            std::vector<GeoChain> edges;
            edges.reserve(full.edges.size());
            for (size_t i = 0; i < full.edges.size(); ++i, ++next) edges.push_back(keptAt(ranked[next], level));
            thin.metrics = packLineMetrics(edges);
        } else {
            std::vector<GeoFace> faces;
            faces.reserve(full.faces.size());
            for (const GeoFace& f : full.faces) {
                GeoFace& face = faces.emplace_back();
                for (size_t i = 0; i < f.size(); ++i, ++next) face.push_back(keptAt(ranked[next], level));
            }
            thin.metrics = packAreaMetrics(faces);
        }
        out.push_back(std::move(thin));
    }
    return out;
}

}  // namespace ce::store
