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
#include "tests/TestSupport.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;

class DatabaseMaintenance : public ::testing::Test {
protected:
    DatabaseMaintenance() : manager(home.path()) { EXPECT_GE(ce::EngineInstall::ensureInstalled(), 0); }
    void Create(const std::string& name)
    {
        std::shared_ptr<ce::Database> db;
        ASSERT_GE(ce::EngineInstall().create(name, db), 0);
    }
    fs::path FolderOf(const std::string& name) const { return ce::EngineInstall::databasesFolder() / name; }
    korvan::test::TempProgramFolder home;
    S63Manager manager;
};

TEST_F(DatabaseMaintenance, TheS57DatabasesByTheirUserPart)
{
    for (const char* name : {"(S57-BALTIC)", "(S57)", "(S63-GB)", "(S57-x)"}) Create(name);
    std::vector<std::string> names{"stale"};
    ASSERT_EQ(manager.ListS57Databases(names), kSuccess);
    EXPECT_EQ(names, (std::vector<std::string>{"BALTIC", "x"}));
}

TEST_F(DatabaseMaintenance, TheMarkerMustNameItsOwnDatabase)
{
    Create("(S57-a)");
    Create("(S57-b)");
    home.write(FolderOf("(S57-a)") / "sorna-updating.dat", "(S57-b)\r\n");
    bool found = true;
    std::string database = "x", folder = "y";
    ASSERT_EQ(manager.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_FALSE(found);
    EXPECT_EQ(database, "");
    EXPECT_EQ(folder, "");
    home.write(FolderOf("(S57-b)") / "sorna-updating.dat", "(S57-b)\r\n");
    ASSERT_EQ(manager.FindUnfinalizedDatabase(found, database, folder), kSuccess);
    EXPECT_TRUE(found);
    EXPECT_EQ(database, "(S57-b)");
    EXPECT_EQ(fs::path(folder), FolderOf("(S57-b)") / "");
}

TEST_F(DatabaseMaintenance, CellsAreDeletedWithTheirFilesAndUpdates)
{
    const std::string database = "(S57-test)";
    ASSERT_NO_FATAL_FAILURE(test::ImportGeneratedCells(home / "cells", database));
    const fs::path folder = FolderOf(database);
    for (const char* file : {"KV500001.C00", "KV500001.LLL", "Updates/Registered/KV500001.001",
                             "Updates/Registered/kv500001.002", "KV500002.LLL"})
        home.write(folder / file, "x");

    EXPECT_EQ(manager.DeleteCellFiles(database, {"KV500001", ""}, true), kSuccess);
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
    ASSERT_EQ(manager.ReadDatabaseCells(database, cells), kSuccess);
    EXPECT_TRUE(cells.contains("KV500002"));
}

}  // namespace
}  // namespace korvan::chartimport
