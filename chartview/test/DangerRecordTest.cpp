/*
 * Builds small chart databases that each hold one wreck in one cell, and checks what
 * FillDangerObject writes into a TDangerObject from a reference to that wreck. The first test
 * varies the database name and compares the cell flag with the one ClassifyDangerItem sets; the
 * second varies the cell's own data to reach the overview exclusion. The database files live under
 * a temporary program folder owned by each test.
 */
#include <gtest/gtest.h>

#include "chartview/DangerRecords.h"
#include "chartview/DangerSet.h"
#include "outside/chartengine/safety/SafetyNavigation.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"

using namespace korvan::chartview;
using korvan::win::S_OK;

namespace {

// A wreck in the cell, added to the database with it; the reference to it.
goGUID wreckInCell(const std::shared_ptr<ce::Database>& db, const ce::DataSetRecord& cell)
{
    // EXPECT is used here because gtest's ASSERT macros only work in functions returning void.
    EXPECT_EQ(db->addDataSet(cell), S_OK);
    ce::ObjectRecord o;
    o.id = ce::makeObjectId(550, 1, 1, cell.cellName);
    o.dataSet = cell.id;
    o.classCode = 159;
    o.primitive = int32_t(ce::kGeomPoint);
    o.metrics = ce::packPointMetrics(ce::geo::toGeoPoint(1, 1));
    EXPECT_EQ(db->addObject(o), S_OK);
    // The reference carries the database pointer along, so the database stays open after the local
    // pointer in wreckIn is gone.
    return goGUID{db, o.id};
}

// A wreck in a superseded cell of a database of that name; the reference to it.
goGUID wreckIn(const korvan::test::TempProgramFolder& home, const std::string& name)
{
    // The name serves as path and as database name, so two calls with one name in the same folder
    // would meet in one database.
    auto db = ce::Database::open(home / "charts" / name, true, name);
    ce::DataSetRecord cell;
    cell.cellName = "XX5FLAG1";
    cell.id = ce::makeDataSetId(0, cell.cellName);
    cell.flags = 2;  // superseded
    cell.outdated = -1;
    return wreckInCell(db, cell);
}

}  // namespace

TEST(DangerRecord, DatabaseFlagsAndTheCellFlagOfAReference)
{
    korvan::test::TempProgramFolder home;
    // The stored cell is the same in every case, so differences come from the name alone: the S63
    // name expects no cell flag, while "(S5" matches neither family and still expects it.
    struct Case {
        const char* name;
        bool s57, s63, cellFlag;
    } cases[] = {{"(S57-Test)", true, false, true}, {"(S63-GB)", false, true, false}, {"(S5", false, false, true}};
    for (const Case& c : cases) {
        TDangerObject record;
        FillDangerObject(record, wreckIn(home, c.name), DangerNow());
        EXPECT_EQ(record.databaseName, c.name);
        EXPECT_EQ(record.isS57, c.s57) << c.name;
        EXPECT_EQ(record.isS63, c.s63) << c.name;
        EXPECT_EQ(record.dataSetFlagged, c.cellFlag) << c.name;
        EXPECT_EQ(record.classCode, 159);
        // The danger check's own record of the same wreck carries the same cell flag.
        const goGUID wreck = wreckIn(home, std::string(c.name) + "2");
        // The appended 2 gives this second wreck its own database; the check below is still told
        // the case's plain name.
        std::shared_ptr<ce::ChartObject> object;
        ASSERT_EQ(wreck.database->findObject(wreck.id, object), S_OK);
        ZoneDangerObjects set;
        TDangerObject checked;
        EXPECT_EQ(ClassifyDangerItem(ce::safety::SafetyResultItem(object, {}), DangerDatabase::Named(c.name), set, 10, DangerNow(),
                                     checked),
                  DangerListChoice::B);
        EXPECT_EQ(checked.dataSetFlagged, c.cellFlag) << c.name;
    }
    // An object the database does not hold: the name and the database flags only.
    goGUID missing = wreckIn(home, "(S57-Other)");
    // Same cell name but 99 in place of 1, so the lookup finds nothing although the superseded
    // cell exists.
    missing.id = ce::makeObjectId(550, 99, 1, "XX5FLAG1");
    TDangerObject record;
    FillDangerObject(record, missing, DangerNow());
    EXPECT_TRUE(record.isS57);
    EXPECT_EQ(record.classCode, -1);
    EXPECT_EQ(record.dataSetFlagged, 0);
}

TEST(DangerRecord, ObjectsOfTheExcludedOverviewDataSetsAreMarkedNotValid)
{
    korvan::test::TempProgramFolder home;
    // Rows two and four differ only in word572, 8 against 7, and only the 8 is excluded. Rows one
    // and five differ only in the database name.
    struct Case {
        const char* database;
        int32_t kind, scale, word572;
        DangerFill fill;
    } cases[] = {
        {"World", 189, 1000000, 0, DangerFill::OverviewDataSet},
        {"World", 0, 3000000, 8, DangerFill::OverviewDataSet},
        {"Professional+", 0, 20000000, 7, DangerFill::OverviewDataSet},
        {"World", 0, 3000000, 7, DangerFill::Filled},
        {"(S57-Charts)", 189, 1000000, 0, DangerFill::Filled},  // not an overview database
    };
    int n = 0;
    for (const Case& c : cases) {
        // "World" occurs in several rows, so the path takes a counter (ov0, ov1 and so on) and the
        // name is passed separately.
        auto db = ce::Database::open(home / "charts" / (std::string("ov") + std::to_string(n++)), true, c.database);
        ce::DataSetRecord cell;
        cell.cellName = "XX1OVER1";
        cell.id = ce::makeDataSetId(0, cell.cellName);
        cell.info.marker = 1;
        cell.info.field48 = 3000;
        cell.info.kind = c.kind;
        cell.info.compilationScale = c.scale;
        cell.info.word572 = c.word572;
        TDangerObject record;
        const DangerFill fill = FillDangerObject(record, wreckInCell(db, cell), DangerNow());
        const bool excluded = c.fill == DangerFill::OverviewDataSet;
        EXPECT_EQ(fill, c.fill) << c.database << " " << c.kind << " " << c.scale;
        EXPECT_EQ(record.expired, excluded ? 1 : 0) << c.database << " " << c.kind;
        EXPECT_EQ(record.classCode, excluded ? -1 : 159) << c.database << " " << c.kind;
        // The name is expected even for an excluded record, whose class code stays -1.
        EXPECT_EQ(record.databaseName, c.database);
    }
}
