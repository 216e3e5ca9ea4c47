/*
 * Works out what a weather request covers and roughly how large it will be. Longitudes are 32-bit
 * chart units that wrap at the 180th meridian, so widths are taken as unsigned eastward
 * differences and a rectangle may have its west edge numerically above its east. Latitudes do not
 * wrap and are compared directly.
 */
#include "weather/window/DownloadArea.h"

#include <algorithm>
#include <limits>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/Units.h"
#include "weatherdownload/WeatherSub.h"

namespace korvan::weather {

namespace {

constexpr double kHalfCircleDeg = 180.0;

// Eastward distance from `from` to `to` in chart units, taken round the circle.
uint32_t EastwardUnits(int32_t from, int32_t to) { return uint32_t(to) - uint32_t(from); }

}  // namespace

ce::GeoRect CoverageRect(double northDeg, double southDeg, double westDeg, double eastDeg)
{
    ce::GeoRect r{ce::geo::deg2nrm(westDeg), ce::geo::deg2nrm(southDeg), ce::geo::deg2nrm(eastDeg), ce::geo::deg2nrm(northDeg)};
    // The two edges set here lie 2^32 - 2 units apart; taken as the same meridian they would give
    // a width of 0.
    if (eastDeg == kHalfCircleDeg) r.east = std::numeric_limits<int32_t>::max();
    if (westDeg == -kHalfCircleDeg) r.west = std::numeric_limits<int32_t>::min() + 1;
    return r;
}

double GeoRectAreaSqDeg(const ce::GeoRect& area)
{
    double width = ce::geo::nrm2deg(area.east) - ce::geo::nrm2deg(area.west);
    // From 170° to -170° the difference is -340, and adding 360 gives the true 20.
    if (width < 0) width += 2 * kHalfCircleDeg;
    return width * (ce::geo::nrm2deg(area.north) - ce::geo::nrm2deg(area.south));
}

// West may exceed east across 180°, so longitudes are only tested for being different.
bool HasSize(const ce::GeoRect& area) { return area.west != area.east && area.south < area.north; }

std::optional<ce::GeoRect> AreaWithinCoverage(const ce::GeoRect& chart, const ce::GeoRect& coverage)
{
    ce::geo::GeoCover cover(chart);
    cover.mul(coverage);
    if (cover.empty()) return std::nullopt;
    ce::GeoRect out{};
    const uint32_t flags = cover.calc(out);
    // Rectangles that merely touch along an edge may leave a result without width or height, which
    // counts as no area.
    if (!(flags & ce::geo::kCoverHasRect) || !HasSize(out)) return std::nullopt;
    return out;
}

ce::GeoRect AreaOfCorners(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    // Corners at 170° and -170° are 20° apart eastward from a, so a becomes the west edge. Corners
    // exactly opposite also take a as west.
    const bool bEastOfA = EastwardUnits(a.lon, b.lon) <= EastwardUnits(b.lon, a.lon);
    return {bEastOfA ? a.lon : b.lon, std::min(a.lat, b.lat), bEastOfA ? b.lon : a.lon, std::max(a.lat, b.lat)};
}

ce::GeoPoint PointWithinCoverage(const ce::GeoPoint& point, const ce::GeoRect& coverage)
{
    ce::GeoPoint p{point.lon, std::clamp(point.lat, coverage.south, coverage.north)};
    const uint32_t width = EastwardUnits(coverage.west, coverage.east);
    // A point west of the west edge wraps to a huge eastward distance, so one comparison catches
    // both sides.
    if (EastwardUnits(coverage.west, p.lon) > width)  // outside: onto the nearer of the two edges
        p.lon = EastwardUnits(p.lon, coverage.west) < EastwardUnits(coverage.east, p.lon) ? coverage.west : coverage.east;
    return p;
}

double EstimatedSizeKb(const weatherdownload::WeatherSub_Product& product, int32_t periodDays, int32_t timeStepHours,
                       const std::vector<int32_t>& parameterIds, double areaSqDeg, bool withCyclones)
{
    // A time step of 0 or less gives no steps, leaving the header weights alone; 3 days at 6 hours
    // give 12.
    const double steps = timeStepHours > 0 ? periodDays * (24.0 / timeStepHours) : 0.0;
    double bytes = 0;
    for (const int32_t id : parameterIds)
        if (const auto it = product.Objects.find(id); it != product.Objects.end())
            bytes += areaSqDeg * it->second.Weight * steps + it->second.HeaderWeight;
    return bytes / 1024.0 + (withCyclones ? kCycloneExtraKb : 0.0);
}

}  // namespace korvan::weather
