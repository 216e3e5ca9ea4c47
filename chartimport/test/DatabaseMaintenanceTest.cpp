// The chart engine's databases as the import manager keeps them: the S-57 database list, the
// database left unfinalized, and cells deleted with their files and updates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/test/GeneratedCellsInEngine.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

// Makes real chart databases in the engine's databases folder, lets the manager list, search or
// clean them, and then looks at the result both through the manager and on disk. The constructor
// makes sure the engine is installed before a test body runs, since the helpers open and create
// databases through it. Marker files, cell files and manual updates are planted directly, without
// the manager, so that what the manager finds or removes is known beforehand.
class DatabaseMaintenance : public ::testing::Test {
protected:
    DatabaseMaintenance() : manager(home.path()) { EXPECT_GE(ce::EngineInstall::ensureInstalled(), 0); }
    // An ASSERT in a helper returns from the helper alone: the test is marked as failed, but its
    // body runs on unless the call is wrapped in ASSERT_NO_FATAL_FAILURE.
    void Create(const std::string& name)
    {
        std::shared_ptr<ce::Database> db;
        ASSERT_GE(ce::EngineInstall().create(name, db), 0);
    }
    fs::path FolderOf(const std::string& name) const { return ce::EngineInstall::databasesFolder() / name; }
    // A point object added by a manual update to each of the cells.
    static void AddManualUpdates(const std::string& database, const std::vector<std::string>& cells)
    {
        std::shared_ptr<ce::Database> db;
        ASSERT_EQ(ce::EngineInstall().open(database, db), win::S_OK);
        const std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
        ASSERT_EQ(layer->attach(db), win::S_OK);
        const std::vector<uint8_t> point = ce::packPointMetrics(ce::GeoPoint{500000, 500500000});
        for (const std::string& cell : cells) {
            // The updates are filed under a key made from the cell name; ManualUpdatesOf builds
            // the same key to find them again.
            const ce::GeoId key = ce::makeDatasetKey(cell);
            ASSERT_EQ(layer->apply(&key, ce::GeoId{}, ce::UpdateOperation::Add, 86, nullptr, ce::kGeomPoint, point, nullptr),
                      win::S_OK);
            ASSERT_EQ(layer->finish(key), win::S_OK);
        }
    }
    static int ManualUpdatesOf(const std::string& database, const std::string& cell)
    {
        std::shared_ptr<ce::Database> db;
        // A database that does not open gives -1, so a count of 0 expected by a test cannot come
        // from a wrong database name.
        if (ce::EngineInstall().open(database, db) != win::S_OK) return -1;
        const std::shared_ptr<ce::IManualUpdate> layer = ce::makeManualUpdateLayer();
        std::shared_ptr<ce::UpdateObjectIterator> updates;
        if (layer->attach(db) != win::S_OK || layer->updateObjects(ce::makeDatasetKey(cell), updates) != win::S_OK) return 0;
        int count = 0;
        for (std::shared_ptr<ce::ChartObject> u; updates->next(u) == win::S_OK;) ++count;
        return count;
    }
    // Must stay declared before manager: members are built in this order, and the constructor
    // hands home.path() to the manager.
    korvan::test::TempProgramFolder home;
    S63Manager manager;
};

TEST_F(DatabaseMaintenance, TheS57DatabasesByTheirUserPart)
{
    for (const char* name : {"(S57-BALTIC)", "(S57)", "(S63-GB)", "(S57-x)"}) Create(name);
    // Filled beforehand to show that the list is replaced, not added to. "(S57)" has no user part
    // and "(S63-GB)" has another prefix, so two of the four names remain.
    std::vector<std::string> names{"stale"};
    ASSERT_EQ(manager.ListS57Databases(names), kSuccess);
    EXPECT_EQ(names, (std::vector<std::string>{"BALTIC", "x"}));
}

TEST_F(DatabaseMaintenance, TheMarkerMustNameItsOwnDatabase)
{
    Create("(S57-a)");
    Create("(S57-b)");
    home.write(FolderOf("(S57-a)") / "sorna-updating.dat", "(S57-b)\r\n");
    // The three results start with values opposite to the expected ones, so the checks below show
    // that a search without a find clears them.
    bool found = true;
    std::string database = "x", folder = "y";
    ASSERT_EQ(manager.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_FALSE(found);
    EXPECT_EQ(database, "");
    EXPECT_EQ(folder, "");
    // The wrong marker in the first database is still there and must not end the search before the
    // second one is reached.
    home.write(FolderOf("(S57-b)") / "sorna-updating.dat", "(S57-b)\r\n");
    ASSERT_EQ(manager.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_TRUE(found);
    EXPECT_EQ(database, "(S57-b)");
    // Dividing by an empty path adds a trailing separator, and path comparison takes it into
    // account: the folder must be given back with its separator at the end.
    EXPECT_EQ(fs::path(folder), FolderOf("(S57-b)") / "");
}

TEST_F(DatabaseMaintenance, CellsAreDeletedWithTheirFilesAndUpdates)
{
    const std::string database = "(S57-test)";
    ASSERT_NO_FATAL_FAILURE(test::ImportGeneratedCells(home / "cells", database));
    const fs::path folder = FolderOf(database);
    // One update is written in lower case, so on a case-sensitive file system the deletion has to
    // match names without regard to case. The file of KV500002 is there to show that other cells
    // keep theirs.
    for (const char* file : {"KV500001.C00", "KV500001.LLL", "Updates/Registered/KV500001.001",
                             "Updates/Registered/kv500001.002", "KV500002.LLL"})
        home.write(folder / file, "x");
    ASSERT_NO_FATAL_FAILURE(AddManualUpdates(database, {"KV500001", "KV500002"}));
    ASSERT_EQ(ManualUpdatesOf(database, "KV500001"), 1);

    // The empty name in the list is passed over and does not make the call fail.
    EXPECT_EQ(manager.DeleteCellFiles(database, {"KV500001", ""}, true), kSuccess);
    EXPECT_EQ(ManualUpdatesOf(database, "KV500001"), 0) << "a cell loaded again starts without them";
    EXPECT_EQ(ManualUpdatesOf(database, "KV500002"), 1);
    DatabaseStateMap cells;
    ASSERT_EQ(manager.ReadDatabaseCells(database, cells), kSuccess);
    EXPECT_EQ(cells.size(), 1u);
    EXPECT_TRUE(cells.contains("KV500002"));
    for (const char* gone : {"KV500001.C00", "KV500001.LLL", "Updates/Registered/KV500001.001",
                             "Updates/Registered/kv500001.002"})
        EXPECT_FALSE(fs::exists(folder / gone)) << gone;
    EXPECT_TRUE(fs::exists(folder / "KV500002.LLL"));

    EXPECT_EQ(manager.DeleteCellFiles(database, {}, false), kInvalidArgument);
    EXPECT_EQ(manager.DeleteCellFiles("", {"KV500002"}, false), kInvalidArgument);
    EXPECT_EQ(manager.DeleteCellFiles(database, {"../../KV500002"}, false), kInvalidArgument) << "names files only";
    EXPECT_EQ(manager.DeleteCellFiles("(S57-none)", {"KV500002"}, false), kSuccess) << "no such database";
    // KV500002 was named in three of the four calls above, so finding it still listed shows that
    // none of them deleted it.
    ASSERT_EQ(manager.ReadDatabaseCells(database, cells), kSuccess);
    EXPECT_TRUE(cells.contains("KV500002"));
}

}  // namespace
}  // namespace korvan::chartimport
