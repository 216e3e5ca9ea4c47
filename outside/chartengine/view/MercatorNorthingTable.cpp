/*
 * Builds the cubic pieces that stand in for the exact Mercator northing over a latitude band, and
 * keeps recently used tables for sharing. A table left without pieces still answers, because
 * lookups then fall back to the exact formula with the stored origin. The shared tables are handed
 * out as const, so readers can use one together once it is built.
 */
#include "outside/chartengine/view/MercatorNorthingTable.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <numbers>

#include "outside/chartengine/view/Projection.h"

namespace ce {

namespace {

constexpr double kLimitRad = ce::kMercatorLimitDeg * (std::numbers::pi / 180.0);
// Largest interpolation error allowed, in metres.
constexpr double kMaxErrorM = 1e-10;

double northing(double latRad) { return ce::kEarthRadiusMetres * std::log(std::tan(std::numbers::pi / 4 + latRad / 2)); }

}  // namespace

double MercatorNorthingTable::exactRelativeNorthingM(double latRad) const { return northing(latRad) - originNorthingM_; }

std::shared_ptr<const MercatorNorthingTable> MercatorNorthingTable::shared(double southRad, double northRad, double originNorthingM)
{
    struct Made {
        double south, north, origin;
        std::shared_ptr<const MercatorNorthingTable> table;
    };
    static std::mutex lock;
    static std::deque<Made> made;  // the one asked for last at the back
    // Made under the lock: the others who ask for it meanwhile wait for it rather than make it too.
    std::lock_guard g(lock);
    const auto same = std::find_if(made.begin(), made.end(), [&](const Made& m) {
        return m.south == southRad && m.north == northRad && m.origin == originNorthingM;
    });
    if (same != made.end()) {
        // Copied before the erase, which invalidates the iterator. Moving the entry to the back
        // leaves the one unused for longest at the front, where the next eviction takes it;
        // holders of an evicted table keep it alive through their pointer.
        Made found = *same;
        made.erase(same);
        made.push_back(found);
        return found.table;
    }
    auto table = std::make_shared<MercatorNorthingTable>();
    table->build(southRad, northRad, originNorthingM);
    if (made.size() == kSharedTables) made.pop_front();
    made.push_back({southRad, northRad, originNorthingM, table});
    return table;
}

void MercatorNorthingTable::build(double southRad, double northRad, double originNorthingM)
{
    pieces_.clear();
    originNorthingM_ = originNorthingM;
    southRad = std::max(southRad, -kLimitRad);
    northRad = std::min(northRad, kLimitRad);
    // Written as a negation so that a NaN bound also ends here, with the table empty.
    if (!(northRad > southRad)) return;
    // The cubic Hermite error is at most h^4/384 * max|f''''|, and f'''' = R sec''' <= 6 R sec^5
    // over the band.
    const double sec = 1.0 / std::cos(std::max(std::fabs(southRad), std::fabs(northRad)));
    // The error bound solved for h. At 60 degrees sec is 2, so the step is 2^(5/4), about 2.4
    // times, shorter than at the equator.
    const double step = std::pow(384.0 * kMaxErrorM / (6.0 * ce::kEarthRadiusMetres * std::pow(sec, 5)), 0.25);
    const double count = std::ceil((northRad - southRad) / step);
    // Compared as a double, before the conversion to an integer that a huge count would not fit.
    if (count > double(kMaxPieces)) return;
    const auto n = std::max<std::size_t>(1, std::size_t(count));
    const double h = (northRad - southRad) / double(n);
    southRad_ = southRad;
    knotsPerRadian_ = 1.0 / h;
    pieces_.resize(n);
    // Slopes are multiplied by h because a piece runs over t from 0 to 1, not over radians.
    double f0 = northing(southRad) - originNorthingM, d0 = ce::kEarthRadiusMetres / std::cos(southRad) * h;
    for (std::size_t k = 0; k < n; ++k) {
        const double lat1 = k + 1 == n ? northRad : southRad + double(k + 1) * h;
        const double f1 = northing(lat1) - originNorthingM, d1 = ce::kEarthRadiusMetres / std::cos(lat1) * h;
        // At t = 1 the coefficients add up to f1 and the slope to d1, so neighbouring pieces join
        // without a step or a kink.
        pieces_[k] = Piece{f0, d0, 3 * (f1 - f0) - 2 * d0 - d1, 2 * (f0 - f1) + d0 + d1};
        f0 = f1;
        d0 = d1;
    }
}

}  // namespace ce
