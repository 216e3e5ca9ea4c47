// The cell reader gives what GDAL's S-57 driver gave the import before it: the same data set
// record and, object by object in the same order, the same class, identity, record version,
// long name, pointers, packed geometry, rectangle and attributes, and the same warnings. The
// NOAA cell with its updates, the shared test cells and the generated ones are read both ways,
// with their updates and without them.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "outside/chartengine/import/S57CellReader.h"
#include "outside/chartengine/import/test/GdalReference.h"
#include "outside/chartengine/store/Attributes.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace ce::import {
namespace {

const Dictionary& dictionary()
{
    static const auto d = Dictionary::standard();
    return *d;
}

void expectSameDataSet(const DataSetRecord& ours, const DataSetRecord& gdal)
{
    EXPECT_EQ(ours.id, gdal.id);
    EXPECT_EQ(ours.cellName, gdal.cellName);
    const DatasetInfoRecord &a = ours.info, &b = gdal.info;
    EXPECT_EQ(std::memcmp(&a.bounds, &b.bounds, sizeof a.bounds), 0) << "rectangle";
    EXPECT_EQ(int32_t(a.compilationScale), int32_t(b.compilationScale));
    EXPECT_EQ(int32_t(a.level), int32_t(b.level));
    EXPECT_EQ(int(a.edition), int(b.edition));
    EXPECT_EQ(int(a.updateNumber), int(b.updateNumber));
    // Read out of the packed record: a reference to its members would be misaligned.
    const uint64_t updates[] = {a.updateDate, b.updateDate}, issues[] = {a.issueDate, b.issueDate};
    EXPECT_EQ(updates[0], updates[1]);
    EXPECT_EQ(issues[0], issues[1]);
    EXPECT_EQ(int32_t(a.agency), int32_t(b.agency));
    EXPECT_EQ(int32_t(a.kind), int32_t(b.kind));
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "information record";
    EXPECT_EQ(ours.intendedUsage, gdal.intendedUsage);
    EXPECT_EQ(ours.coverage, gdal.coverage);
    EXPECT_EQ(ours.parameters, gdal.parameters);
    EXPECT_EQ(ours.updatedObjects, gdal.updatedObjects);
}

void expectSameCell(const CellContent& ours, const CellContent& gdal)
{
    expectSameDataSet(ours.dataSet, gdal.dataSet);
    ASSERT_EQ(ours.objects.size(), gdal.objects.size());
    for (size_t i = 0; i < ours.objects.size(); ++i) {
        const ObjectRecord& a = ours.objects[i];
        const ObjectRecord& b = gdal.objects[i];
        const bool same = a.recordId == b.recordId && a.id == b.id && a.dataSet == b.dataSet &&
                          a.classCode == b.classCode && a.primitive == b.primitive &&
                          std::memcmp(&a.bounds, &b.bounds, sizeof a.bounds) == 0 && a.metrics == b.metrics &&
                          packAttributes(a.attributes) == packAttributes(b.attributes) && a.flags == b.flags &&
                          a.key == b.key && a.recordVersion == b.recordVersion && a.related == b.related;
        if (same) continue;
        // The first object that differs tells enough.
        SCOPED_TRACE("object " + std::to_string(i) + ", record " + std::to_string(b.recordId) + ", class " +
                     std::to_string(b.classCode));
        EXPECT_EQ(a.recordId, b.recordId);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.dataSet, b.dataSet);
        EXPECT_EQ(a.classCode, b.classCode);
        EXPECT_EQ(a.primitive, b.primitive);
        EXPECT_EQ(std::memcmp(&a.bounds, &b.bounds, sizeof a.bounds), 0) << "rectangle";
        EXPECT_EQ(a.metrics, b.metrics);
        EXPECT_EQ(packAttributes(a.attributes), packAttributes(b.attributes));
        EXPECT_EQ(a.flags, b.flags);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.recordVersion, b.recordVersion);
        EXPECT_EQ(a.related, b.related);
        return;
    }
    EXPECT_EQ(ours.warnings, gdal.warnings);
    EXPECT_EQ(ours.errors, gdal.errors);
}

// The cell read both ways, with its updates and as its base edition alone.
void expectAgreement(const std::filesystem::path& file)
{
    SCOPED_TRACE(file.string());
    {
        SCOPED_TRACE("with its updates");
        expectSameCell(readS57Cell(file, dictionary()), readThroughGdal(file, dictionary()));
    }
    SCOPED_TRACE("the base edition alone");
    expectSameCell(S57CellReading(file, dictionary()).content(), readThroughGdal(file, dictionary(), false));
}

TEST(S57ReaderAgreement, TheNoaaCellWithItsUpdates)
{
    KORVAN_SHARED_DATA_OR_SKIP(file, "enc-noaa/US4MD81M/US4MD81M.000");
    expectAgreement(file);
}

TEST(S57ReaderAgreement, TheSharedTestCells)
{
    KORVAN_SHARED_DATA_OR_SKIP(root, "s57");
    for (const char* cell : {"AA3MSPAN", "AA400001", "AA500003", "AA500006"})
        expectAgreement(root / cell / "ENC_ROOT" / (std::string(cell) + ".000"));
}

TEST(S57ReaderAgreement, TheGeneratedCells)
{
    korvan::test::TempProgramFolder home;
    korvan::s57gen::writeTestCells(home.path());
    korvan::s57gen::writeTideCell(home.path(), {10.1, 54.05});
    korvan::s57gen::GridOptions grid;
    grid.columns = grid.rows = 2;
    grid.soundings = 50;
    korvan::s57gen::writeGridCells(home.path() / "grid", grid);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
        if (entry.path().extension() == ".000") expectAgreement(entry.path());
}

}  // namespace
}  // namespace ce::import
