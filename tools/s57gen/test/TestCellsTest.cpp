/*
 * Generates small S-57 cells in a temporary folder, reads them back through the chart engine and
 * compares objects, attributes and geometry with what the generator was told to write. The
 * fixture's files are written anew before each of its tests, so a test may move them about. The
 * helpers at the top reduce a cell's object list to counts per class or to one object's attribute,
 * which the expectations then compare. A further test sends the same folder through the catalogue
 * manager into a database, and the last one covers the grid generator without the fixture.
 */
#include <gtest/gtest.h>

#include <map>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::s57gen {
namespace {

using namespace ce;
using korvan::win::Variant;
using korvan::win::S_OK;

// A class without objects gets no key rather than a zero, so whole maps can be compared to prove
// that no unexpected class is present.
std::map<int32_t, int> classCounts(const std::vector<ObjectRecord>& objects)
{
    std::map<int32_t, int> counts;
    for (const ObjectRecord& o : objects) ++counts[o.classCode];
    return counts;
}

// Returns the first match without checking that it is the sole one; the tests check the counts
// separately. The reference points into `objects`, so the cell's content must outlive it.
const ObjectRecord& only(const std::vector<ObjectRecord>& objects, int32_t classCode)
{
    for (const ObjectRecord& o : objects)
        if (o.classCode == classCode) return o;
    throw std::runtime_error("no object of class " + std::to_string(classCode));
}

// A missing attribute yields an empty Variant, so a comparison with a set value fails as an
// expectation instead of throwing.
Variant attribute(const ObjectRecord& o, int32_t code)
{
    for (const AttributeValue& a : o.attributes)
        if (a.code == code) return a.value;
    return {};
}

class GeneratedCells : public testing::Test {
protected:
    void SetUp() override { files = writeTestCells(home / "cells"); }
    import::CellContent read(const char* cell)
    {
        // The base cell is named here, but an update lying beside it in the folder takes effect
        // too, which the first test relies on.
        return import::readS57Cell(home / "cells" / (std::string(cell) + ".000"), *Dictionary::standard());
    }

    korvan::test::TempProgramFolder home;
    std::vector<std::filesystem::path> files;
};

TEST_F(GeneratedCells, UpdateChangesTheLightAndDeletesTheObstruction)
{
    ASSERT_EQ(files.size(), 3u);
    // The order matters: the first pass moves the update out of the cell folder, and the second
    // moves the same file back in.
    for (bool withUpdate : {false, true}) {
        SCOPED_TRACE(withUpdate ? "with update" : "base only");
        if (!withUpdate) std::filesystem::rename(home / "cells/KV500001.001", home / "KV500001.001");
        else std::filesystem::rename(home / "KV500001.001", home / "cells/KV500001.001");
        const import::CellContent cell = read(kHarbourCell);
        // The message is evaluated when the expectation fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(cell.errors.empty()) << cell.errors.front();
        EXPECT_EQ(cell.dataSet.cellName, kHarbourCell);
        EXPECT_EQ(cell.dataSet.info.compilationScale, 22000);
        const std::map<int32_t, int> expected{{17, 1}, {42, 3}, {43, 1}, {75, 1}, {86, withUpdate ? 0 : 1}, {112, 1},
                                              {129, 1}, {159, 1}, {301, 1}, {302, 1}};
        auto counts = classCounts(cell.objects);
        std::erase_if(counts, [](const auto& kv) { return kv.second == 0; });
        std::map<int32_t, int> want = expected;
        // With the update the expected map holds {86, 0}, while classCounts has no key 86 at all;
        // dropping zero entries makes the two comparable.
        std::erase_if(want, [](const auto& kv) { return kv.second == 0; });
        EXPECT_EQ(counts, want);
        EXPECT_EQ(attribute(only(cell.objects, 75), 178), Variant(withUpdate ? 12.0 : 10.0));
    }
}

TEST_F(GeneratedCells, AttributesAndGeometryArriveAsWritten)
{
    const import::CellContent harbour = read(kHarbourCell);
    const ObjectRecord& wreck = only(harbour.objects, 159);
    EXPECT_EQ(wreck.primitive, 1);
    EXPECT_EQ(attribute(wreck, 179), Variant(3.5));
    // Exact equality holds because both sides come from the same degrees through the same
    // conversion.
    EXPECT_EQ(wreck.bounds.west, geo::deg2nrm(kWreck.lonDeg));
    EXPECT_EQ(attribute(only(harbour.objects, 112), 131), Variant(std::vector<int32_t>{14}));
    const ObjectRecord& soundings = only(harbour.objects, 129);
    EXPECT_EQ(soundings.primitive, 6);
    std::vector<GeoPoint3D> points;
    for (const Sounding& p : kSoundings) points.push_back({geo::deg2nrm(p.lonDeg), geo::deg2nrm(p.latDeg), p.depthMetres});
    // The expected metrics use the engine's own packer, so this checks the points handed to it and
    // not the packed format itself.
    EXPECT_EQ(soundings.metrics, packPoints3DMetrics(points));
    int depthAreas = 0;
    for (const ObjectRecord& o : harbour.objects) {
        if (o.classCode != 42) continue;
        ++depthAreas;
        EXPECT_EQ(o.primitive, 3);
        EXPECT_EQ(o.bounds.south, geo::deg2nrm(54.0));
        EXPECT_EQ(o.bounds.north, geo::deg2nrm(54.1));
    }
    EXPECT_EQ(depthAreas, 3);

    const import::CellContent island = read(kIslandCell);
    EXPECT_EQ(classCounts(island.objects), (std::map<int32_t, int>{{21, 1}, {42, 1}, {71, 1}, {302, 1}}));
    EXPECT_EQ(attribute(only(island.objects, 21), 181), Variant(25.0));
    // The depth area has the island as a hole: its metrics carry two rings.
    EXPECT_GT(only(island.objects, 42).metrics.size(), only(island.objects, 71).metrics.size());
}

TEST_F(GeneratedCells, ImportIntoTheStore)
{
    import::CatalogueManager manager;
    ASSERT_EQ(manager.selectDatabase("(S57-KV)"), S_OK);
    std::vector<int32_t> results;
    manager.setEvents({{}, {}, [&](const std::string&, const std::string&, int32_t, int32_t flags) { results.push_back(flags); }});
    ASSERT_EQ(manager.importFolder((home / "cells").string()), S_OK);
    // Three files lie in the folder but two results are expected: the update is taken in with its
    // base cell and not reported separately.
    EXPECT_EQ(results, (std::vector<int32_t>{import::kCellLoaded, import::kCellLoaded}));
    std::shared_ptr<DataSet> harbour;
    ASSERT_EQ(manager.database()->dataSet(makeDataSetId(1, kHarbourCell), harbour), S_OK);
    std::shared_ptr<ObjectIterator> it;
    ASSERT_EQ(harbour->objects(it), S_OK);
    int count = 0;
    for (std::shared_ptr<ChartObject> o; it->next(o) == S_OK;) ++count;
    // The base cell has 12 objects in the first test's table; the update deletes one.
    EXPECT_EQ(count, 11);  // the obstruction is gone
}

TEST(GridCells, WritesTheRequestedGrid)
{
    korvan::test::TempProgramFolder home;
    const auto files = writeGridCells(home / "grid", {2, 3, {10.0, 54.0}, 0.1, 25});
    // 2 by 3 cells, one file each.
    ASSERT_EQ(files.size(), 6u);
    const import::CellContent cell = import::readS57Cell(files.back(), *Dictionary::standard());
    EXPECT_TRUE(cell.errors.empty());
    // operator[] gives 0 for an absent class, so a missing object shows as a failed count.
    EXPECT_EQ(classCounts(cell.objects)[159], 5);
    EXPECT_EQ(classCounts(cell.objects)[129], 1);
}

}  // namespace
}  // namespace korvan::s57gen
