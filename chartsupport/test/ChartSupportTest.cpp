/*
 * Covers identifier texts, the date values that carry flags in their milliseconds, the
 * point-in-ring tests and the data set queries. The first three groups work on literal values,
 * with expected results that can be worked out by hand. The data set tests use a fixture that
 * opens a new database in a temporary folder, and each test fills it with the records it needs
 * before querying.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chartsupport/ChartDates.h"
#include "chartsupport/DataSetInfo.h"
#include "chartsupport/PlaneRings.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "platform/win/Com.h"
#include "tests/TestSupport.h"

using namespace korvan::chartsupport;
using korvan::win::E_INVALIDARG;
using korvan::win::S_OK;

namespace {

// The result of the encoding is dereferenced unchecked, so pass only dates the calendar can
// express.
double ole(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return *korvan::win::EncodeOleDate({y, mo, d, h, mi, s, ms});
}

korvan::win::DateTimeParts parts(double v) { return *korvan::win::DecodeOleDate(v); }

// The array type admits only literals of eight characters plus the closing NUL, so a shorter name
// must be padded, as "ABC.DEF\0" is. The name goes into the identifier from byte 8, and length
// must not exceed 8.
ce::GeoId idWithName(const char (&name)[9], size_t length)
{
    ce::GeoId id;
    for (size_t i = 0; i < length; ++i) id.bytes[8 + i] = uint8_t(name[i]);
    return id;
}

}  // namespace

TEST(IdentifierTexts, RegistryFormAndCellNamesOfEightCharactersFullStopsAndEmptyFields)
{
    // The identifier as text, in registry form, its cell name in the last group.
    EXPECT_EQ(GuidToText(idWithName("US5NYCAA", 8)), "{00000000-0000-0000-5553-354E59434141}");
    // The eight name bytes fill the identifier to its end, so the reader must stop by count and
    // not look for a terminator.
    EXPECT_EQ(CellNameText(idWithName("US5NYCAA", 8)), "US5NYCAA");  // no NUL after the 8th byte
    EXPECT_EQ(CellNameText(idWithName("ABC.DEF\0", 7)), "ABC");
    EXPECT_EQ(CellNameText(ce::GeoId{}), "");
    // The number 3 given to the identifier does not show up in the cell name.
    EXPECT_EQ(CellNameText(ce::makeDataSetId(3, "XX5CELL")), "XX5CELL");
}

TEST(ChartDates, MillisecondsAreDroppedAndFlagsTravelInThem)
{
    // 12:00:00.750 loses its milliseconds.
    EXPECT_EQ(parts(DateTimeToVariantDate(ole(2024, 5, 1, 12, 0, 0, 750))), (korvan::win::DateTimeParts{2024, 5, 1, 12}));
    // A value the calendar cannot express passes through.
    EXPECT_EQ(DateTimeToVariantDate(1e9), 1e9);

    const double day = ole(2024, 5, 1);
    const double all = MakeAttributeDate(day + 0.5 + 0.3 / 86400, 1, 1, 1, 1, 1);
    // All five flags set add up to 2 + 4 + 8 + 16 + 32 = 62; the 0.3 s of the input are dropped
    // first, or they would mix with the flags.
    EXPECT_EQ(parts(all).millisecond, 62);
    EXPECT_EQ(parts(all).hour, 12);
    const double plain = MakeAttributeDate(day, 0, 0, 0, 1, 1);
    // The last two arguments alone give 4 + 2 = 6, and neither of those bits reaches the two flags
    // split out below.
    EXPECT_EQ(parts(plain).millisecond, 6);

    // Starting at 9, which is no flag value, shows that the split writes 0 as well as 1.
    uint8_t month = 9, dayFlag = 9;
    // The split removes the time of day along with the flags: the input was at 12:00, the result
    // is midnight.
    EXPECT_EQ(SplitVariantDateTime(all, month, dayFlag), day);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(dayFlag, 1);
    EXPECT_EQ(SplitVariantDateTime(plain, month, dayFlag), day);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(dayFlag, 0);
    // Only month ignored (16 + 4 + 2), as the attribute editor writes it.
    SplitVariantDateTime(MakeAttributeDate(day, 0, 1, 0, 1, 1), month, dayFlag);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(dayFlag, 0);
    // A time of day that rounds up to the next whole second carries no flags.
    SplitVariantDateTime(day + (3600 - 0.0004) / 86400, month, dayFlag);
    // The input is 00:59:59.9996, which rounds to 01:00:00.000. Taking 999 or 1000 ms as flag bits
    // would be wrong here, and the 1 left in month by the call before must be cleared.
    EXPECT_EQ(month, 0);
    EXPECT_EQ(dayFlag, 0);
    // Dates before 1899-12-30 keep their calendar day.
    EXPECT_EQ(VariantDateToDate(ole(1850, 3, 4, 18)), ole(1850, 3, 4));
    // NaN and the infinities have no calendar fields: 0, and the flags are left alone.
    for (const double none : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        EXPECT_EQ(DateTimeToVariantDate(none), 0.0);
        EXPECT_EQ(MakeAttributeDate(none, 1, 1, 1, 1, 1), 0.0);
        EXPECT_EQ(VariantDateToDate(none), 0.0);
        month = 7, dayFlag = 7;
        EXPECT_EQ(SplitVariantDateTime(none, month, dayFlag), 0.0);
        EXPECT_EQ(month, 7);
        EXPECT_EQ(dayFlag, 7);
    }
}

TEST(PlaneRings, WindingTestCountsTheBoundaryAndATwoPointRingIsItsSegment)
{
    // Left open, without repeating the first point: the winding test closes the ring itself,
    // unlike the crossing count in the next test.
    const std::vector<PlanePoint> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        int32_t x, y;
        bool inside;
    } cases[] = {{5, 5, true}, {0, 0, true}, {5, 0, true}, {10, 5, true}, {11, 5, false}, {-1, -1, false}};
    for (const Case& c : cases) EXPECT_EQ(PointInRing(c.x, c.y, square), c.inside) << c.x << "," << c.y;

    // With no area to wind around, only the boundary check can accept a point, and it must respect
    // the segment's ends.
    const std::vector<PlanePoint> segment{{0, 0}, {10, 0}};
    EXPECT_TRUE(PointInRing(0, 0, segment));
    EXPECT_TRUE(PointInRing(10, 0, segment));
    EXPECT_TRUE(PointInRing(4, 0, segment));
    EXPECT_FALSE(PointInRing(20, 0, segment));  // on its line, beyond the end
    EXPECT_FALSE(PointInRing(4, 1, segment));
}

TEST(PlaneRings, RayCrossingsNeedTheClosingPointAndHolesMakeParityEven)
{
    const std::vector<PlanePoint> closed{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    EXPECT_EQ(CountRingCrossings(closed, 5, 5), 1);
    // The ray runs towards greater y: from (5, -5) it meets the edges at y = 0 and y = 10, from
    // (5, 5) only the latter.
    EXPECT_EQ(CountRingCrossings(closed, 5, -5), 2);
    EXPECT_EQ(CountRingCrossings(closed, 15, 5), 0);
    // Without the repeated first point the closing edge is missed.
    const std::vector<PlanePoint> open{{0, 10}, {0, 0}, {10, 0}, {10, 10}};
    // The missing edge is the one from (10, 10) to (0, 10), the very edge the ray from (5, 5)
    // would cross.
    EXPECT_EQ(CountRingCrossings(open, 5, 5), 0);
    EXPECT_EQ(CountRingCrossings({}, 5, 5), 0);

    // An outline with a hole, ring after ring.
    std::vector<PlanePoint> rings = closed;
    const std::vector<PlanePoint> hole{{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}};
    rings.insert(rings.end(), hole.begin(), hole.end());
    // Points per ring, closing point included; they cut the flat point list back into rings.
    const std::vector<int32_t> counts{5, 5};
    EXPECT_TRUE(PolygonParityTest(counts, rings, 2, 2));
    // One crossing of the outline at y = 10 and one of the hole at y = 6 make 2, which is even and
    // so outside. At (2, 2) the ray misses the hole and the count stays 1.
    EXPECT_FALSE(PolygonParityTest(counts, rings, 5, 5));
    EXPECT_FALSE(PolygonParityTest(counts, rings, 20, 2));
}

class DataSets : public testing::Test {
protected:
    // Declared before db, whose initialiser uses the folder's path; members are destroyed in
    // reverse, so the fixture lets go of the database before the folder ends.
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db = ce::Database::open(home / "charts" / "Test", true, "Test");

    // Each record covers the same square from 0 to 1 degree, so tests vary only kind, marker, data
    // type and scale. The data type is stored in the agency field.
    ce::GeoId add(const char* cell, int32_t kind, int32_t marker, int32_t dataType, int32_t scale = 22000)
    {
        ce::DataSetRecord r;
        r.cellName = cell;
        r.id = ce::makeDataSetId(0, cell);
        r.info.bounds = {ce::geo::deg2nrm(0), ce::geo::deg2nrm(0), ce::geo::deg2nrm(1), ce::geo::deg2nrm(1)};
        r.info.compilationScale = scale;
        r.info.level = 5;
        r.info.kind = kind;
        r.info.marker = marker;
        r.info.agency = dataType;
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(db->addDataSet(r), S_OK);
        return r.id;
    }
};

TEST_F(DataSets, InformationWordsAndTheOfficialDataTests)
{
    const ce::GeoId cell = add("XX5ONE", 0, 0, 550, 12000);
    // The marker starts at -5 because the expected answer is 0, which an unwritten variable could
    // otherwise imitate.
    int32_t scale = 0, level = 0, marker = -5, type = 0;
    ASSERT_EQ(GetDatasetInfoEx(db.get(), cell, &scale, &level, &marker, &type), S_OK);
    EXPECT_EQ(scale, 12000);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(marker, 0);
    EXPECT_EQ(type, 550);
    EXPECT_EQ(GetDatasetInfo(db.get(), cell, nullptr, nullptr, nullptr), S_OK);  // no outs: still read
    int32_t untouched = 77;
    EXPECT_EQ(GetDatasetInfo(db.get(), ce::makeDataSetId(0, "NONE"), &untouched, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(untouched, 77);
    EXPECT_EQ(GetDatasetInfo(nullptr, cell, &untouched, nullptr, nullptr), E_INVALIDARG);
    EXPECT_TRUE(HasDatasets(db.get()));

    std::shared_ptr<ce::DataSet> set;
    ASSERT_EQ(db->dataSet(cell, set), S_OK);
    // Cleared so that the 12000 below must come from this call and not from the earlier one.
    scale = 0;
    EXPECT_EQ(GetObjectDatasetInfo(set.get(), &scale, nullptr, nullptr), S_OK);
    EXPECT_EQ(scale, 12000);

    EXPECT_TRUE(IsDatasetUsable(db.get(), cell));
    // The types 0xFFFF and -1 are both refused; further down, a marker of 1 refuses a set even
    // though its type, 550, is accepted above.
    EXPECT_FALSE(IsDatasetUsable(db.get(), add("XX5FFFF", 0, 0, 0xFFFF)));
    EXPECT_FALSE(IsDatasetUsable(db.get(), add("XX5MINUS", 0, 0, -1)));
    EXPECT_FALSE(IsDatasetUsable(db.get(), add("XX5MARK", 0, 1, 550)));
    // The unusable sets added above cover this rectangle too, and do not take the official flag
    // away from it.
    EXPECT_EQ(GetRectCoverageFlag(db.get(), {0, 0, ce::geo::deg2nrm(0.5), ce::geo::deg2nrm(0.5)}), kCoverageOfficial);
    EXPECT_EQ(GetRectCoverageFlag(db.get(), {ce::geo::deg2nrm(5), ce::geo::deg2nrm(5), ce::geo::deg2nrm(6),
                                             ce::geo::deg2nrm(6)}),
              0);
}

TEST_F(DataSets, FirstChartDataSetDecidesWhetherADatabaseHoldsChartData)
{
    EXPECT_FALSE(HasDatasets(db.get()));  // empty
    add("AA1OTHER", 1, 0, 550);           // not a chart data set: skipped
    add("AA2OVER", 0, 0, 3005);           // overview data decides: no
    add("AA3CHART", 0, 0, 550);
    // AA3CHART has the type that made HasDatasets true in the test above, but the search has
    // already ended at AA2OVER, the first set of kind 0.
    EXPECT_FALSE(HasDatasets(db.get()));
    EXPECT_FALSE(HasDatasets(nullptr));
}
