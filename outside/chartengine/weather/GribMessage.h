#pragma once
// One GRIB message as the decoding process hands it over: the numbers of its header that the
// weather layer uses (a missing number is kMissing, a missing real NaN), the point counts of a
// reduced grid's rows, and its values as floats (NaN where the message has none).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "outside/chartengine/weather/GribParameters.h"

namespace ce::weather {

enum class GridKind : int32_t { Other, RegularLatLon, RegularGaussian, ReducedGaussian, PolarStereographic, Lambert };

struct MessageHeader {
    static constexpr long kMissing = std::numeric_limits<long>::min();
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

    long points = kMissing;  // numberOfDataPoints
    ParameterCode code;
    long level = kMissing;
    long validityDate = kMissing, validityTime = kMissing;
    GridKind grid = GridKind::Other;
    char gridName[32] = {};
    long ni = kMissing, nj = kMissing, nx = kMissing, ny = kMissing, n = kMissing;
    long iScansNegatively = kMissing, jScansPositively = kMissing, jPointsAreConsecutive = kMissing;
    long alternativeRowScanning = kMissing, global = kMissing, projectionCentre = kMissing;
    long earthIsOblate = kMissing, componentFlags = kMissing;
    double lat1 = kNone, lon1 = kNone, lat2 = kNone, lon2 = kNone, iIncrement = kNone;
    double dx = kNone, dy = kNone, laD = kNone, orientation = kNone, loV = kNone, latin1 = kNone, latin2 = kNone;
    double radius = kNone, majorAxis = kNone, minorAxis = kNone;

    long value(long v, long fallback) const { return v == kMissing ? fallback : v; }
    static double value(double v, double fallback) { return std::isnan(v) ? fallback : v; }
};
static_assert(std::is_trivially_copyable_v<MessageHeader>);

struct RawMessage {
    MessageHeader header;
    std::vector<long> rowPoints;  // reduced grids
    std::vector<float> values;    // in storage order; empty for a message the layer does not use
};

}  // namespace ce::weather
