#include "weather/window/DownloadArea.h"

#include <limits>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/Units.h"
#include "weatherdownload/WeatherSub.h"

namespace korvan::weather {

namespace {

constexpr double kHalfCircleDeg = 180.0;

}  // namespace

ce::GeoRect CoverageRect(double northDeg, double southDeg, double westDeg, double eastDeg)
{
    ce::GeoRect r{ce::geo::deg2nrm(westDeg), ce::geo::deg2nrm(southDeg), ce::geo::deg2nrm(eastDeg), ce::geo::deg2nrm(northDeg)};
    if (eastDeg == kHalfCircleDeg) r.east = std::numeric_limits<int32_t>::max();
    if (westDeg == -kHalfCircleDeg) r.west = std::numeric_limits<int32_t>::min() + 1;
    return r;
}

double GeoRectAreaSqDeg(const ce::GeoRect& area)
{
    double width = ce::geo::nrm2deg(area.east) - ce::geo::nrm2deg(area.west);
    if (width < 0) width += 2 * kHalfCircleDeg;
    return width * (ce::geo::nrm2deg(area.north) - ce::geo::nrm2deg(area.south));
}

std::optional<ce::GeoRect> AreaWithinCoverage(const ce::GeoRect& chart, const ce::GeoRect& coverage)
{
    ce::geo::GeoCover cover(chart);
    cover.mul(coverage);
    if (cover.empty()) return std::nullopt;
    ce::GeoRect out{};
    const uint32_t flags = cover.calc(out);
    if (!(flags & ce::geo::kCoverHasRect)) return std::nullopt;
    return out;
}

double EstimatedSizeKb(const weatherdownload::WeatherSub_Product& product, int32_t periodDays, int32_t timeStepHours,
                       const std::vector<int32_t>& parameterIds, double areaSqDeg, bool withCyclones)
{
    const double steps = timeStepHours > 0 ? periodDays * (24.0 / timeStepHours) : 0.0;
    double bytes = 0;
    for (const int32_t id : parameterIds)
        if (const auto it = product.Objects.find(id); it != product.Objects.end())
            bytes += areaSqDeg * it->second.Weight * steps + it->second.HeaderWeight;
    return bytes / 1024.0 + (withCyclones ? kCycloneExtraKb : 0.0);
}

}  // namespace korvan::weather
