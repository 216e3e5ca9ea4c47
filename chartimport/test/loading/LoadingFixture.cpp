/*
 * Builds the surroundings a chart job runs in, inside a temporary program folder, and takes them
 * down again. The constructor points global pointers at this object's own members, so two setups
 * must not be alive together. A test calls Select, then Load, which waits for the job's end, and
 * then reads the log, the queued lines or the stored cells.
 */
#include "chartimport/test/loading/LoadingFixture.h"

#include <gtest/gtest.h>

#include "chartimport/ImportResults.h"
#include "chartimport/test/MediaFixture.h"
#include "outside/chartengine/store/EngineInstall.h"

namespace korvan::chartimport::test {

namespace fs = std::filesystem;

LoadingSetup::LoadingSetup()
    : manager(home.path()), runner(ChartJobContext{&manager, &importer, &progress, &window, &window})
{
    // The ini file and cache folder must exist before StartChartImport runs below.
    home.write("Platform.ini", "[Folders]\nInternetCache=cache\n");
    fs::create_directories(home / "cache" / "Content.IE5");
    EXPECT_GE(ce::EngineInstall::ensureInstalled(), 0);
    fs::create_directories(home / "S63SYS");
    TheS63Manager = &manager;
    TheS57Importer = &importer;
    ChartLoadProgress = &progress;
    startup = StartChartImport(manager, importer);
    EXPECT_FALSE(startup.failed) << startup.message;
    manager.certificates = {TrustedCertificate(TestAuthorities().iho.administratorCertificate, "IHO")};
}

LoadingSetup::~LoadingSetup()
{
    // The job's thread has to end first, as it may still use the globals cleared below.
    runner.StopAndJoin();
    ChartLoadProgress = nullptr;
    TheS57Importer = nullptr;
    TheS63Manager = nullptr;
}

void LoadingSetup::Select(const fs::path& folder, const std::string& targetDatabase)
{
    // A failed read returns from here only: the target stays unchanged and the calling test runs
    // on.
    ASSERT_EQ(manager.currentSet.Read(folder.string(), true, false, false), kSuccess) << folder;
    manager.targetDatabase = targetDatabase;
}

bool LoadingSetup::Load(const std::string& copyFolder)
{
    if (!runner.StartLoad(LogPath(), copyFolder)) return false;
    runner.Join();
    return true;
}

std::string LoadingSetup::Log() const
{
    return korvan::test::readFile(LogPath());
}

std::vector<std::string> LoadingSetup::TakeLines()
{
    std::vector<std::string> lines;
    // A message marked appendToLast joins the line before it: "KV500001.000 Preparing..." and
    // "done" become one entry. With no line yet, it starts one.
    for (S63_LogMessage m; progress.PopLogMessage(m);) {
        if (m.appendToLast && !lines.empty())
            lines.back() += m.text;
        else
            lines.push_back(std::move(m.text));
    }
    return lines;
}

DatabaseStateMap LoadingSetup::DatabaseCells(const std::string& database) const
{
    DatabaseStateMap cells;
    EXPECT_GE(manager.ReadDatabaseCells(database, cells), 0);
    return cells;
}

fs::path LoadingSetup::DatabaseFolder(const std::string& database) const
{
    return ce::EngineInstall::databasesFolder() / database;
}

}  // namespace korvan::chartimport::test
