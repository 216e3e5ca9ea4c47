// s57import: imports the S-57 cells below a folder (each base cell with its updates) into a
// chart database of the program folder (KORVAN_HOME, made when missing) and finalizes it, as the
// chart loading does; prints how many data sets the database then holds. Exit code 1 when the
// import fails or skips a cell. With --importer the cells go through the chart loading's S-57
// importer (its events, logs and the marker of an unfinalized database); with --load as a whole
// chart load (the folder analysed, the cells prepared one by one in the work folder, imported,
// the database finalized and its state read, the summary in Log/S63Import load.log); else
// straight to the chart engine's catalogue manager; with --job-priority straight to it as well,
// on a thread at the priority of a chart load's job thread (where the load runs the engine's
// imports). --install only installs the chart engine in the program folder, as a program's
// first start does.
//
//   s57import [--importer | --load | --job-priority] <database name> <cell folder>
//   s57import --install

#include <cstdio>
#include <cstring>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "chartimport/ChartImportStartup.h"
#include "chartimport/S63Manager.h"
#include "chartimport/importer/ProgressData.h"
#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/ChartJobRunner.h"
#include "chartimport/loading/ChartJobWindow.h"
#include "platform/win/Paths.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/EngineInstall.h"

namespace {

using korvan::win::HRESULT;
using korvan::win::S_OK;

// Through the S-57 importer, deciding on reports without asking; the database's data sets.
bool ImportThroughImporter(const std::string& database, const std::string& folder, std::shared_ptr<ce::Database>& out)
{
    if (ce::EngineInstall::ensureInstalled() < 0) return false;
    korvan::chartimport::S57Importer importer;
    if (importer.Initialize() != S_OK || importer.PrepareLoading() != S_OK) return false;
    importer.AutoDecide = true;
    const std::string databaseFolder = (ce::EngineInstall::databasesFolder() / database / "").string();
    const std::string cell = std::filesystem::path(folder).filename().string();
    if (!importer.Import((std::filesystem::path(folder) / "").string(), database, cell, databaseFolder, 0)) return false;
    if (importer.FinalizeDatabase(database, databaseFolder, false) != S_OK) return false;
    return ce::EngineInstall().open(database, out) == S_OK;
}

// The chart loading window of a program without one: its steps run on the job's thread, its
// questions are answered No.
struct NoWindow final : korvan::chartimport::ChartJobWindow, korvan::chartimport::MainThreadForJobs {
    bool RunAndWait(const std::function<void()>& step) override
    {
        step();
        return true;
    }
    void ShowJobStarted() override {}
    void ShowFinalizing(int32_t) override {}
    void ShowFinalizingImport(int32_t, bool) override {}
    void ShowUpdatingState() override {}
    void ReleaseLoaderLock() override {}
    void ShowLoadFinished(bool) override {}
    void ShowFinalizeFinished() override {}
    void ShowDeleteFinished() override {}
    korvan::chartimport::ErrorReportAnswer ShowErrorReport(const std::string&, const std::string&) override
    {
        return korvan::chartimport::kReportSkip;
    }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowLoadError(const std::string& text) override { std::fprintf(stderr, "s57import: %s\n", text.c_str()); }
    void ShowImportError(const std::string& text) override { ShowLoadError(text); }
    std::string UnfinalizedDatabaseName() override { return {}; }
    void ClearUnfinalizedDatabase() override {}
};

bool LoadAsAChartLoad(const std::string& database, const std::string& folder, std::shared_ptr<ce::Database>& out)
{
    using namespace korvan::chartimport;
    if (ce::EngineInstall::ensureInstalled() < 0) return false;
    std::filesystem::create_directories(korvan::win::ProgramFolder() / "S63SYS");
    S63Manager manager(korvan::win::ProgramFolder());
    S57Importer importer;
    S63_ProgressData progress;
    // Reached as the program reaches them (the importer's cell results read the manager).
    struct Program {
        Program(S63Manager* m, S57Importer* i, S63_ProgressData* p) { TheS63Manager = m, TheS57Importer = i, ChartLoadProgress = p; }
        ~Program() { TheS63Manager = nullptr, TheS57Importer = nullptr, ChartLoadProgress = nullptr; }
    } program(&manager, &importer, &progress);
    if (StartChartImport(manager, importer).failed) return false;
    if (manager.currentSet.Read(folder, true, false, false) != 0) return false;
    manager.targetDatabase = database;
    NoWindow window;
    ChartJobRunner runner(ChartJobContext{&manager, &importer, &progress, &window, &window});
    if (!runner.StartLoad((korvan::win::ProgramFolder() / "Log" / "S63Import load.log").string(), "")) return false;
    runner.Join();
    return ce::EngineInstall().open(database, out) == S_OK;
}

bool ImportThroughEngine(const std::string& database, const std::string& folder, std::shared_ptr<ce::Database>& out)
{
    ce::import::CatalogueManager manager;
    const HRESULT selected = manager.selectDatabase(database);
    const HRESULT imported = selected == S_OK ? manager.importFolder(folder) : selected;
    if ((imported == S_OK ? manager.finalize({}) : imported) != S_OK) return false;
    out = manager.database();
    return true;
}

// The engine's import on a thread of its own at the job threads' priority.
bool ImportThroughEngineAtJobPriority(const std::string& database, const std::string& folder,
                                      std::shared_ptr<ce::Database>& out)
{
    bool done = false;
    std::thread([&] {
        korvan::chartimport::LowerThisThreadsPriority();
        done = ImportThroughEngine(database, folder, out);
    }).join();
    return done;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--install") == 0) return ce::EngineInstall::ensureInstalled() < 0 ? 1 : 0;
    const bool throughImporter = argc == 4 && std::strcmp(argv[1], "--importer") == 0;
    const bool asLoad = argc == 4 && std::strcmp(argv[1], "--load") == 0;
    const bool atJobPriority = argc == 4 && std::strcmp(argv[1], "--job-priority") == 0;
    if (argc != 3 && !throughImporter && !asLoad && !atJobPriority) {
        std::fprintf(stderr, "usage: s57import [--importer | --load | --job-priority] <database name> <cell folder> | --install\n");
        return 2;
    }
    const std::string database = argv[argc - 2], folder = argv[argc - 1];
    std::shared_ptr<ce::Database> db;
    const bool done = asLoad            ? LoadAsAChartLoad(database, folder, db)
                      : throughImporter ? ImportThroughImporter(database, folder, db)
                      : atJobPriority   ? ImportThroughEngineAtJobPriority(database, folder, db)
                                        : ImportThroughEngine(database, folder, db);
    if (!done) {
        std::fprintf(stderr, "s57import: the import of %s into %s failed\n", folder.c_str(), database.c_str());
        return 1;
    }
    std::shared_ptr<ce::DataSetIterator> it;
    uint32_t count = 0;
    if (db->dataSets(it) == S_OK) {
        std::shared_ptr<ce::DataSet> set;
        for (uint32_t got = 0; it->next(1, &set, &got) == S_OK && got == 1;) ++count;
    }
    std::printf("%u data sets in %s\n", count, database.c_str());
    return 0;
}
