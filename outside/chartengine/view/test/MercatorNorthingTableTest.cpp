#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/MercatorNorthingTable.h"
#include "outside/chartengine/view/Projection.h"

namespace ce {
namespace {

TEST(MercatorNorthingTableTest, InterpolatedNorthingsStayWithinTheFormulasRounding)
{
    struct Band {
        double southDeg, northDeg;
    };
    // A harbour, a bay, a wide band, the equator and bands reaching the Mercator limit.
    for (const Band b : {Band{53.49, 53.51}, Band{38.7, 39.1}, Band{-30.0, 10.0}, Band{-0.2, 0.2}, Band{84.0, 86.0}, Band{-85.06, -84.5}}) {
        const double south = b.southDeg * std::numbers::pi / 180, north = b.northDeg * std::numbers::pi / 180;
        const double origin = ce::mercatorNorthing((south + north) / 2);
        MercatorNorthingTable table;
        table.build(south, north, origin);
        const double limit = ce::kMercatorLimitDeg * std::numbers::pi / 180;
        for (int i = 0; i <= 20000; ++i) {
            const double lat = std::clamp(south + (north - south) * (i / 20000.0) * 1.01 - (north - south) * 0.005, -limit, limit);
            // Near the limit the formula's own rounding reaches a few 1e-8 m: a millionth of a
            // pixel at the largest scales.
            ASSERT_NEAR(table.relativeNorthingM(lat), ce::mercatorNorthing(lat) - origin, 5e-8) << b.southDeg << ".." << b.northDeg << " at " << lat;
        }
    }
    // A band too wide for a table gives the formula's values.
    MercatorNorthingTable world;
    world.build(-1.4, 1.4, 0);
    EXPECT_TRUE(world.empty());
    EXPECT_DOUBLE_EQ(world.relativeNorthingM(0.5), ce::mercatorNorthing(0.5));
}

TEST(MercatorNorthingTableTest, APlanePositionFromTheTableMatchesTheProjection)
{
    ProjectionInit init;
    init.center = geo::toGeoPoint(-76.4, 38.9);
    init.scale = 60000;
    init.pixelsPerMetreX = init.pixelsPerMetreY = 3953;
    Projection projection;
    projection.setScreenSize(QSize(1280, 1024));
    projection.put(init);
    const MercatorNorthingTable northings = projection.northingsBetween(geo::latDeg2nrm(38.6), geo::latDeg2nrm(39.2));
    ASSERT_FALSE(northings.empty());
    for (double lat = 38.5; lat <= 39.3; lat += 0.0013)
        for (double lon = -76.8; lon <= -76.0; lon += 0.11) {
            const GeoPoint p = geo::toGeoPoint(lon, lat);
            const QPointF exact = projection.toPlaneF(p), tabled = projection.toPlaneF(p, northings);
            ASSERT_EQ(tabled.x(), exact.x());
            ASSERT_NEAR(tabled.y(), exact.y(), 1e-6) << lat;
        }
    // Beyond the Mercator limit the latitude is clamped, as the projection clamps it.
    EXPECT_NEAR(projection.toPlaneF(GeoPoint{0, 0x40000000}, northings).y(), projection.toPlaneF(GeoPoint{0, 0x40000000}).y(), 1e-6);
}

// Every reader of a frame asks for the table of the same band: it is made once and shared, the
// same values as a table of its own; another band or origin gets a table of its own.
TEST(MercatorNorthingTableTest, TheTableOfABandIsMadeOnceForAllWhoAskForIt)
{
    const double south = 38.6 * std::numbers::pi / 180, north = 39.2 * std::numbers::pi / 180;
    const double origin = ce::mercatorNorthing(38.9 * std::numbers::pi / 180);
    const auto first = MercatorNorthingTable::shared(south, north, origin);
    EXPECT_EQ(MercatorNorthingTable::shared(south, north, origin), first);
    MercatorNorthingTable own;
    own.build(south, north, origin);
    for (double lat = south; lat <= north; lat += 0.0001) ASSERT_EQ(first->relativeNorthingM(lat), own.relativeNorthingM(lat));
    const auto other = MercatorNorthingTable::shared(south, north, origin + 1);
    EXPECT_NE(other, first);
    EXPECT_NEAR(other->relativeNorthingM(south), own.relativeNorthingM(south) - 1, 1e-6);
    // Bands asked for since go first once more are kept than the shared ones.
    for (size_t i = 0; i < MercatorNorthingTable::kSharedTables; ++i) MercatorNorthingTable::shared(south, north, origin + 2 + double(i));
    EXPECT_NE(MercatorNorthingTable::shared(south, north, origin), first);
}

}  // namespace
}  // namespace ce
