#include <gtest/gtest.h>

#include <initializer_list>

#include "chartview/DataSetCoverage.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Records.h"

using korvan::chartview::IsInDatasetCoverage;

namespace {

// A chart data set whose coverage is one polygon (degrees, closed rings): an outline and holes.
ce::DataSetRecord Covering(std::initializer_list<std::initializer_list<std::pair<double, double>>> rings)
{
    ce::DataSetRecord r;
    r.kind258 = 0;
    r.coverage = {0, 1, int32_t(rings.size()) - 1};
    for (const auto& ring : rings) {
        r.coverage.push_back(int32_t(ring.size()));
        for (const auto& [lon, lat] : ring) {
            const ce::GeoPoint p = ce::geo::toGeoPoint(lon, lat);
            r.coverage.push_back(p.lon);
            r.coverage.push_back(p.lat);
        }
    }
    return r;
}

}  // namespace

// A position on the coverage's boundary is covered, on every edge alike; a hole's inside is not,
// its edge is (as a ring's boundary belongs to the ring).
TEST(DataSetCoverage, TheBoundaryBelongsToTheCoverage)
{
    const ce::DataSetRecord r = Covering({{{10, 54}, {11, 54}, {11, 55}, {10, 55}, {10, 54}},
                                          {{10.4, 54.4}, {10.6, 54.4}, {10.6, 54.6}, {10.4, 54.6}, {10.4, 54.4}}});
    const struct {
        double lon, lat;
        bool covered;
    } cases[] = {
        {10.2, 54.5, true},   {10.5, 54.5, false},  {10.5, 54.1, true},  {11.5, 54.5, false},
        {10.0, 54.5, true},   {11.0, 54.5, true},   {10.5, 54.0, true},  {10.5, 55.0, true},  // the four edges
        {11.0, 55.0, true},   {10.0, 54.0, true},                                              // corners
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInDatasetCoverage(r, ce::geo::toGeoPoint(c.lon, c.lat)), c.covered) << c.lon << " " << c.lat;
}
