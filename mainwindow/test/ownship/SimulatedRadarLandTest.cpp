// The land the simulated radar sees round own ship: taken from the chart there, also when a base
// without land (a piracy layer's) also has a data set at own ship and comes first, as in the demo.

#include <gtest/gtest.h>

#include "chartview/test/ViewFixture.h"
#include "mainwindow/links/targets/ForRadarOverlay.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "tests/TestSupport.h"
#include "tools/piracydata/PiracyDataSet.h"
#include "tools/radarsim/LandGrid.h"

namespace korvan::mainwindow {
namespace {

bool AnyLandWithin(const radarsim::LandGrid& land, double lonDeg, double latDeg, double reachDeg)
{
    constexpr int kSteps = 40;
    for (int i = -kSteps; i <= kSteps; ++i)
        for (int j = -kSteps; j <= kSteps; ++j)
            if (land.IsLand(lonDeg + reachDeg * i / kSteps, latDeg + reachDeg * j / kSteps)) return true;
    return false;
}

TEST(SimulatedRadarLand, ComesFromTheChartAndNotFromABaseWithoutLandAtOwnShip)
{
    const auto chart = chartview::test::noaaDatabase();
    if (!chart) GTEST_SKIP() << "KORVAN_SHARED_DATA has no NOAA chart";
    const ce::GeoPoint ownShip = chartview::test::firstCellCentre(*chart);
    const double lon = ce::geo::nrm2deg(ownShip.lon), lat = ce::geo::nrm2deg(ownShip.lat);

    test::TempProgramFolder home;
    const auto piracy = ce::Database::open(home / "charts" / "Piracy", true, "Demo piracy");
    ASSERT_TRUE(piracy);
    piracydata::PiracyData data;
    data.incidents = {{.latDeg = lat - 0.02, .lonDeg = lon - 0.02, .type = 1},
                      {.latDeg = lat + 0.02, .lonDeg = lon + 0.02, .type = 2}};
    std::string error;
    ASSERT_TRUE(piracydata::WritePiracyDataSet(*piracy, data, error)) << error;

    const auto land = LandAroundOwnShip({piracy, nullptr, chart}, ownShip);
    ASSERT_TRUE(land) << "the chart's land is found past the base without land";
    EXPECT_TRUE(AnyLandWithin(*land, lon, lat, 0.1)) << "land within six miles of own ship";
    EXPECT_FALSE(LandAroundOwnShip({piracy}, ownShip)) << "a base without land gives no land";

    const ce::GeoPoint farAway{ce::geo::deg2nrm(lon + 60), ownShip.lat};
    EXPECT_FALSE(LandAroundOwnShip({chart}, farAway)) << "a chart that does not cover own ship gives none";
}

}  // namespace
}  // namespace korvan::mainwindow
