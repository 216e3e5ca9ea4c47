/*
 * Checks the short texts of the chart legend and the legend record that a view fills for the cell
 * at its centre. The text functions are called directly with plain, zero and huge values. The
 * record test runs a real view on a NOAA cell through the harness and must wait for a scene,
 * because GetLegendData returns false before there is one. It is skipped when the shared chart
 * data is missing.
 */
#include <gtest/gtest.h>

#include "chartview/Legend.h"
#include "chartview/test/ViewFixture.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

TEST(LegendTexts, MagneticVariationAndAccuracy)
{
    EXPECT_EQ(MagneticVariationText(0, 2019, 0), "0.00° 2019 (0')");
    EXPECT_EQ(MagneticVariationText(-11.25, 2005, 8), "11.25°W 2005 (8'E)");
    // A value such as 2e8, or the year 0, leaves its own part empty while the separating spaces
    // stay; only when all three parts are missing is the whole text empty.
    EXPECT_EQ(MagneticVariationText(3.5, 0, 2e8), "3.50°E  ");
    EXPECT_EQ(MagneticVariationText(2e8, 100000001, 2e8), "");
    EXPECT_EQ(PositionAccuracyText(0), "");
    EXPECT_EQ(PositionAccuracyText(1e8), "");
    EXPECT_EQ(PositionAccuracyText(5), "± 5.0m");
}

TEST(LegendData, TheCellUnderTheCentreWithItsDatumsAndUnits)
{
    auto db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    ViewHarness h;
    std::vector<TMapLegendData> legend;
    EXPECT_FALSE(h.view.GetLegendData(&legend, nullptr, true, false));  // no scene yet
    h.start(db, firstCellCentre(*db), 30000);
    ASSERT_TRUE(h.waitForScene());
    ASSERT_TRUE(h.view.GetLegendData(&legend, nullptr, true, false));
    ASSERT_EQ(legend.size(), 1u);
    const TMapLegendData& d = legend[0];
    EXPECT_TRUE(d.atPosition);
    EXPECT_EQ(d.cellName, "US4MD81M");
    EXPECT_EQ(d.databaseName, "(S57-noaa)");
    EXPECT_EQ(d.compilationScale, 80000);
    EXPECT_EQ(d.displayedScale, 30000);
    EXPECT_EQ(d.depthUnits, "metres");
    EXPECT_EQ(d.horizontalDatum, "WGS 84");
    EXPECT_FALSE(d.soundingDatum.empty());
    EXPECT_EQ(d.positionText, "at centre");
    EXPECT_DOUBLE_EQ(d.safetyContour, 10.0);
    EXPECT_GT(d.updateNumber, 0);
    EXPECT_TRUE(d.coverageGuid.isZero());  // a single drawn cell: no coverage object looked up
    EXPECT_EQ(d.coverageRect, GeoRect{});
    ASSERT_TRUE(h.view.GetLegendData(&legend, nullptr, false, true));
    // The vector still held the entry of the first call, so a size of 1 shows that a call replaces
    // the contents and does not append.
    ASSERT_EQ(legend.size(), 1u);
    EXPECT_TRUE(legend[0].positionText.empty());
    EXPECT_EQ(legend[0].depthUnits, "");  // the light fill reads the info record only
}

}  // namespace
}  // namespace korvan::chartview::test
