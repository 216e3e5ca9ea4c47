// The weather download area dragged on the chart is kept within the product's largest area,
// with its aspect, from the first corner towards the dragged one, also across the date line.

#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "overlay/objects/LimitAreaCorner.h"

namespace korvan::overlay {
namespace {

using ce::geo::nrm2deg;
using ce::geo::toGeoPoint;

TEST(LimitAreaCorner, ALargerRectangleShrinksToTheLimitWithItsAspect)
{
    struct Case {
        const char* what;
        double firstLon, firstLat, secondLon, secondLat, area;
        double lon, lat;  // the corner expected
    };
    const double w = 4.0 * std::sqrt(0.5), h = 3.0 * std::sqrt(0.5);  // 2.83 x 2.12: 6 square degrees
    for (const Case c : {
             Case{"north-east", 10, 50, 14, 53, 6, 10 + w, 50 + h},
             Case{"south-west", 10, 50, 6, 47, 6, 10 - w, 50 - h},
             Case{"east across the date line", 178, -10, -178, -7, 6, 178 + w - 360, -10 + h},
             Case{"smaller than the limit", 10, 50, 12, 51, 6, 12, 51},
             Case{"no limit", 10, 50, 14, 53, 0, 14, 53},
             Case{"no height", 10, 50, 14, 50, 6, 14, 50},
         }) {
        const ce::GeoPoint corner = LimitAreaCorner(toGeoPoint(c.firstLon, c.firstLat), toGeoPoint(c.secondLon, c.secondLat), c.area);
        EXPECT_NEAR(nrm2deg(corner.lon), c.lon, 1e-6) << c.what;
        EXPECT_NEAR(nrm2deg(corner.lat), c.lat, 1e-6) << c.what;
    }
}

}  // namespace
}  // namespace korvan::overlay
