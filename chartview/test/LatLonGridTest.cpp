// The graticule's spacing, ticks and labels.

#include "chartview/LatLonGrid.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvan::chartview {
namespace {

// The tests write positions in whole grid units; the 600 units for a 2-minute spacing below make a
// degree 18000 units.
constexpr int64_t kDeg = kGridUnitsPerDegree;
// A minute is 300 units and a second 5.
constexpr int64_t kMin = kDeg / 60;

TEST(LatLonGrid, SixMinutesOfLatitudeTakeTwoMinuteLinesWithWholeMinuteLabels)
{
    const GridValues g = LatLonGridValues(10.0, 59.0, 10.2, 59.1);
    ASSERT_TRUE(g.drawn);
    EXPECT_EQ(g.latitudes.spacingIndex, 9);  // 600 units, 2 minutes
    EXPECT_EQ(g.latitudes.formatIndex, 1);
    // An ASSERT, since the subscripts below would read past the end if an EXPECT let the test go
    // on.
    ASSERT_GE(g.latitudes.ticks.size(), 2u);
    EXPECT_EQ(g.latitudes.ticks[1].value - g.latitudes.ticks[0].value, 120);  // 24 seconds
    // 59 06' is 59 * 18000 + 6 * 300 = 1063800 units, a whole multiple of the 600-unit spacing, so
    // a major tick must stand exactly there.
    const auto at = std::find_if(g.latitudes.ticks.begin(), g.latitudes.ticks.end(),
                                 [](const GridTick& t) { return t.value == 59 * kDeg + 6 * kMin; });
    ASSERT_NE(at, g.latitudes.ticks.end());
    EXPECT_TRUE(at->major);
    EXPECT_EQ(FormatGridLabel(at->value, g.latitudes.formatIndex), "59 06'");
}

TEST(LatLonGrid, SpansAndLabelsAtTheirLimits)
{
    // 100 degrees of latitude: 30-degree lines with whole degrees, nothing at the pole.
    const GridValues wide = LatLonGridValues(-20.0, -10.0, 20.0, 90.0);
    EXPECT_GE(wide.latitudes.spacingIndex, 23);
    EXPECT_EQ(wide.latitudes.formatIndex, 2);
    // The upper edge of the view is 90 degrees itself, so the strict comparison is what keeps a
    // line off the pole.
    EXPECT_LT(wide.latitudes.ticks.back().value, 90 * kDeg);
    // An empty or half-world latitude span draws nothing.
    EXPECT_FALSE(LatLonGridValues(0, 10, 1, 10).drawn);
    EXPECT_FALSE(LatLonGridValues(0, -90, 1, 90).drawn);

    // Format 0 writes minutes with a tenth, 1 whole minutes and 2 whole degrees, while 3 gives an
    // empty text. In the fourth row 30 * 5 units are 30 seconds, hence 07.5'.
    const struct {
        int64_t value;
        int format;
        const char* text;
    } labels[] = {{82 * kDeg, 2, ""},  // the line is drawn, the label is not
                  {81 * kDeg, 2, "81"},
                  {-(33 * kDeg + 15 * kMin), 1, "33 15'"},  // no hemisphere letter
                  {12 * kDeg + 7 * kMin + 30 * 5, 0, "12 07.5'"},
                  {kDeg, 3, ""}};
    // Called without an axis the function applies the latitude limit, as the empty text for 82
    // degrees shows.
    for (const auto& l : labels) EXPECT_EQ(FormatGridLabel(l.value, l.format), l.text) << l.value;
    // Meridians beyond 81 degrees keep their labels: the Pacific and the Indian Ocean.
    EXPECT_EQ(FormatGridLabel(120 * kDeg, 2, GridAxisKind::Longitude), "120");
    EXPECT_EQ(FormatGridLabel(-(165 * kDeg + 30 * kMin), 1, GridAxisKind::Longitude), "165 30'");
    EXPECT_EQ(FormatGridLabel(82 * kDeg, 2, GridAxisKind::Latitude), "");
}

TEST(LatLonGrid, LongitudesRunOnThroughTheDateLine)
{
    // The west edge is the greater number here: the view runs 2 degrees eastwards from 179 to
    // -179.
    const GridValues g = LatLonGridValues(179.0, 10.0, -179.0, 11.0);
    ASSERT_TRUE(g.drawn);
    const std::vector<GridTick>& ticks = g.longitudes.ticks;
    ASSERT_GT(ticks.size(), 4u);
    EXPECT_LE(ticks.front().value, 179 * kDeg);
    bool wrapped = false;
    for (size_t i = 1; i < ticks.size(); ++i) {
        const int64_t step = ticks[i].value - ticks[i - 1].value;
        if (step < 0) {
            wrapped = true;
            // At the date line the value drops by a full circle less one step, so adding 360
            // degrees must give back the ordinary step between the first two ticks.
            EXPECT_EQ(step + 360 * kDeg, ticks[1].value - ticks[0].value);
        }
        EXPECT_GE(ticks[i].value, -180 * kDeg);
        // The range is half open: the date line itself may appear as -180 degrees but not as 180.
        EXPECT_LT(ticks[i].value, 180 * kDeg);
    }
    EXPECT_TRUE(wrapped);
    // Together with the check of the first tick this shows that the ticks reach both edges of the
    // view.
    EXPECT_GE(ticks.back().value, -179 * kDeg);
}

}  // namespace
}  // namespace korvan::chartview
