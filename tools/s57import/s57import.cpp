// s57import: imports the S-57 cells below a folder (each base cell with its updates) into a
// chart database of the program folder (KORVAN_HOME, made when missing) and finalizes it, as the
// chart loading does; prints how many data sets the database then holds. Exit code 1 when the
// import fails or skips a cell. With --importer the cells go through the chart loading's S-57
// importer (its events, logs and the marker of an unfinalized database), else straight to the
// chart engine's catalogue manager.
//
//   s57import [--importer] <database name> <cell folder>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "chartimport/importer/S57Importer.h"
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

bool ImportThroughEngine(const std::string& database, const std::string& folder, std::shared_ptr<ce::Database>& out)
{
    ce::import::CatalogueManager manager;
    const HRESULT selected = manager.selectDatabase(database);
    const HRESULT imported = selected == S_OK ? manager.importFolder(folder) : selected;
    if ((imported == S_OK ? manager.finalize({}) : imported) != S_OK) return false;
    out = manager.database();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool throughImporter = argc == 4 && std::strcmp(argv[1], "--importer") == 0;
    if (argc != 3 && !throughImporter) {
        std::fprintf(stderr, "usage: s57import [--importer] <database name> <cell folder>\n");
        return 2;
    }
    const std::string database = argv[argc - 2], folder = argv[argc - 1];
    std::shared_ptr<ce::Database> db;
    if (!(throughImporter ? ImportThroughImporter(database, folder, db) : ImportThroughEngine(database, folder, db))) {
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
