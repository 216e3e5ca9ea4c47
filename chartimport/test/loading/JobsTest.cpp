// The chart jobs around a load: ABORT in the middle of a load and a kill in the middle of one,
// each leaving a database that the finalize job finalizes; the delete job removing a cell with
// its updates (the contents file of an S-63 database following) and reporting a failure as one;
// one job at a time; a job still running at the end stopped and joined.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "chartimport/ImportResults.h"
#include "chartimport/loading/DeleteDBCellThread.h"
#include "chartimport/loading/JobFlags.h"
#include "chartimport/test/MediaFixture.h"
#include "chartimport/test/loading/LoadingFixture.h"
#include "outside/chartengine/store/Database.h"
#include "outside/sqlite/Statement.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartimport {
namespace {

namespace fs = std::filesystem;
using test::LoadingSetup;

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A load during which something happens as its `nth` cell is loaded.
class LoadWithEvent final : public ChartLoadThread {
public:
    LoadWithEvent(const ChartJobContext& context, const std::string& log, int nth, std::function<void()> event)
        : ChartLoadThread(context, log, {}), nth_(nth), event_(std::move(event))
    {
    }
    void AddCellLoaded(const std::string& cell) override
    {
        ChartLoadThread::AddCellLoaded(cell);
        if (LoadedCount() == nth_) event_();
    }

private:
    int nth_;
    std::function<void()> event_;
};

class Jobs : public ::testing::Test {
protected:
    Jobs()
    {
        s57gen::writeTestCells(cells);
        s.Select(cells, database);
    }
    bool Finalized() const { return !fs::exists(s.DatabaseFolder(database) / "sorna-updating.dat"); }
    void Finalize()
    {
        ASSERT_TRUE(s.runner.StartFinalize(s.LogPath(), (s.DatabaseFolder(database) / "").string(), database));
        s.runner.Join();
    }

    LoadingSetup s;
    fs::path cells = s.home / "cells";
    std::string database = "(S57-jobs)";
};

TEST_F(Jobs, AbortInTheMiddleStopsAtTheNextCellAndStillFinalizes)
{
    // The stop comes while the first cell is loaded with its update, in one import.
    ASSERT_TRUE(s.runner.Start(std::make_unique<LoadWithEvent>(s.runner.Context(), s.LogPath(), 1, [this] { s.runner.RequestStop(); })));
    s.runner.Join();
    const std::string log = s.Log();
    EXPECT_TRUE(Has(log, "Import stopped by user\r\n")) << log;
    EXPECT_TRUE(Has(log, "Cell files successfully loaded from this exchange set:     2\r\n")) << log;
    EXPECT_FALSE(Has(log, "KV500002.000 Preparation")) << log;
    EXPECT_NE(std::find(s.window.steps.begin(), s.window.steps.end(), "finalizing import (Aborted)"), s.window.steps.end());
    EXPECT_TRUE(Finalized());
    fs::remove(s.LogPath());
    Finalize();
    EXPECT_TRUE(Has(s.Log(), "Starting full finalization of database (S57-jobs)")) << s.Log();
    EXPECT_TRUE(Has(s.Log(), "Finalization completed")) << s.Log();
    EXPECT_FALSE(Has(s.Log(), "Finalize Error")) << s.Log();
    EXPECT_EQ(s.window.steps.back(), "finalize finished");
}

TEST_F(Jobs, AKilledLoadLeavesADatabaseTheFinalizeJobFinalizes)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The marker is written as the first cell's import (its base and update) ends: the kill
        // comes in the second cell's.
        LoadWithEvent load(s.runner.Context(), s.LogPath(), 3, [] { raise(SIGKILL); });
        load.Execute();
        _exit(2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    ASSERT_FALSE(Finalized());

    bool found = false;
    std::string unfinalized, folder;
    ASSERT_EQ(s.manager.FindUnfinalizedDatabase(found, unfinalized, folder), kSuccess);
    ASSERT_TRUE(found);
    EXPECT_EQ(unfinalized, database);
    s.window.unfinalized = unfinalized;
    ASSERT_TRUE(s.runner.StartFinalize(s.LogPath(), folder, unfinalized));
    s.runner.Join();
    EXPECT_TRUE(Finalized());
    EXPECT_TRUE(s.window.unfinalized.empty()) << "the pending finalization is cleared";
    ASSERT_EQ(s.manager.FindUnfinalizedDatabase(found, unfinalized, folder), kSuccess);
    EXPECT_FALSE(found);
}

// The cells of a store and how many objects each holds, read straight from the file, after
// checking that it is whole: SQLite's own check, and every object with a geometry findable by
// place. A store killed before its schema was in is opened by the engine (which makes it).
std::map<std::string, int64_t> StoredCells(const fs::path& store)
{
    bool schema = false;
    {
        korvan::sql::Connection db(store, {});
        korvan::sql::Statement check(db, "PRAGMA integrity_check");
        EXPECT_TRUE(check.Step() && check.Text(0) == "ok") << store;
        korvan::sql::Statement tables(db, "SELECT count(*) FROM sqlite_master");
        schema = tables.Step() && tables.Int(0) > 0;
    }
    if (!schema) {
        EXPECT_NO_THROW(ce::Database::open(store.parent_path(), true, store.parent_path().filename().string()));
        return {};
    }
    korvan::sql::Connection db(store, {});
    korvan::sql::Statement unplaced(
        db, "SELECT count(*) FROM object WHERE prim <> 0 AND row * 2 NOT IN (SELECT id FROM object_rtree)");
    EXPECT_TRUE(unplaced.Step() && unplaced.Int(0) == 0) << store;
    std::map<std::string, int64_t> cells;
    korvan::sql::Statement rows(db, "SELECT d.cell, (SELECT count(*) FROM object o WHERE o.dataset = d.id) FROM dataset d");
    while (rows.Step()) cells[rows.Text(0)] = rows.Int(1);
    return cells;
}

// Killed at any moment (the kills fall at several times into a load of eight cells, some of them
// inside a cell's writing), a load leaves a whole store: each cell in it with all its objects as
// a load to its end stores them; a database left unfinalized is finalized by the finalize job.
TEST(KilledLoad, AtAnyMomentLeavesAWholeStoreThatTheFinalizeJobFinalizes)
{
    const std::string database = "(S57-killed)";
    const auto writeCells = [](const fs::path& folder) {
        s57gen::writeTestCells(folder);
        s57gen::writeGridCells(folder, {3, 2, {11.0, 54.0}, 0.1, 3000});
    };
    std::map<std::string, int64_t> whole;
    {
        LoadingSetup s;
        writeCells(s.home / "cells");
        s.Select(s.home / "cells", database);
        ASSERT_TRUE(s.Load());
        whole = StoredCells(s.DatabaseFolder(database) / ce::Database::kFileName);
        ASSERT_EQ(whole.size(), 8u);
    }
    for (const int delayMs : {5, 40, 70, 100, 130, 160, 200, 400}) {
        SCOPED_TRACE(delayMs);
        LoadingSetup s;
        writeCells(s.home / "cells");
        s.Select(s.home / "cells", database);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            s.Load();
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const fs::path store = s.DatabaseFolder(database) / ce::Database::kFileName;
        if (!fs::exists(store)) continue;  // killed before the database was made
        for (const auto& [cell, objects] : StoredCells(store)) EXPECT_EQ(objects, whole.at(cell)) << cell;

        bool found = false;
        std::string unfinalized, folder;
        ASSERT_EQ(s.manager.FindUnfinalizedDatabase(found, unfinalized, folder), kSuccess);
        if (!found) continue;  // finished, or killed before its first cell was in
        EXPECT_EQ(unfinalized, database);
        s.window.unfinalized = unfinalized;
        ASSERT_TRUE(s.runner.StartFinalize(s.LogPath(), folder, unfinalized));
        s.runner.Join();
        EXPECT_TRUE(s.window.unfinalized.empty());
        ASSERT_EQ(s.manager.FindUnfinalizedDatabase(found, unfinalized, folder), kSuccess);
        EXPECT_FALSE(found);
        for (const auto& [cell, objects] : StoredCells(store)) EXPECT_EQ(objects, whole.at(cell)) << cell;
    }
}

TEST_F(Jobs, OneJobAtATimeAndARunningJobIsJoinedAtTheEnd)
{
    std::atomic<bool> loaded{false};
    // The job waits in its first cell until the program's end asks it to stop.
    ASSERT_TRUE(s.runner.Start(std::make_unique<LoadWithEvent>(s.runner.Context(), s.LogPath(), 1, [&] {
        loaded = true;
        while (!ChartLoadingStopRequested) std::this_thread::yield();
    })));
    while (!loaded) std::this_thread::yield();
    EXPECT_FALSE(s.runner.StartFinalize(s.LogPath(), "", database)) << "a job runs";
    s.runner.StopAndJoin();
    EXPECT_FALSE(s.runner.Running());
    EXPECT_FALSE(ChartLoadingBusy);
    EXPECT_TRUE(ChartLoadingStopRequested);
    EXPECT_TRUE(Has(s.Log(), "Import stopped by user")) << s.Log();
}

TEST_F(Jobs, DeletingACellTakesItsUpdatesAndAFailureIsReported)
{
    ASSERT_TRUE(s.Load());
    ASSERT_EQ(s.DatabaseCells(database).count("KV500001"), 1u);
    fs::remove(s.LogPath());
    ASSERT_TRUE(s.runner.StartDelete(s.LogPath(), "KV500001", database));
    s.runner.Join();
    EXPECT_TRUE(Has(s.Log(), "Deleting chart cell KV500001 from database (S57-jobs)")) << s.Log();
    EXPECT_TRUE(Has(s.Log(), "Cell deleted successfully")) << s.Log();
    const DatabaseStateMap left = s.DatabaseCells(database);
    EXPECT_EQ(left.count("KV500001"), 0u);
    EXPECT_EQ(left.count("KV500002"), 1u);
    EXPECT_EQ(s.window.steps.back(), "delete finished");

    fs::remove(s.LogPath());
    ASSERT_TRUE(s.runner.StartDelete(s.LogPath(), "../KV500002", database));
    s.runner.Join();
    EXPECT_TRUE(Has(s.Log(), "Cell delete error: ")) << s.Log();
    EXPECT_FALSE(Has(s.Log(), "Cell deleted successfully")) << s.Log();
}

TEST(S63Jobs, DeletingAnS63CellUpdatesTheContentsFile)
{
    LoadingSetup s;
    test::WriteSignedSet(s.home / "set");
    s.Select(s.home / "set");
    ASSERT_TRUE(s.Load());
    DatabaseStateMap contents;
    ASSERT_EQ(s.manager.LoadDatabaseContents("(S63-PM)", contents), kSuccess);
    ASSERT_EQ(contents.count("KV500001"), 1u);
    ASSERT_TRUE(s.runner.StartDelete(s.LogPath(), "KV500001", "(S63-PM)"));
    s.runner.Join();
    contents.clear();
    ASSERT_EQ(s.manager.LoadDatabaseContents("(S63-PM)", contents), kSuccess);
    EXPECT_EQ(contents.count("KV500001"), 0u);
    EXPECT_EQ(contents.count("KV500002"), 1u);
    EXPECT_EQ(s.DatabaseCells("(S63-PM)").count("KV500001"), 0u);
}

}  // namespace
}  // namespace korvan::chartimport
