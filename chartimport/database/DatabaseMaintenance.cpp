// The chart engine's installed databases as the import manager keeps them: the one whose last
// import was not finalized, the S-57 databases, and cells deleted with their updates.
#include <algorithm>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "chartimport/ImportResults.h"
#include "chartimport/S63Manager.h"
#include "chartimport/text/TextFields.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/GeoId.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "platform/win/Paths.h"
#include "platform/win/Trace.h"

namespace korvan::chartimport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUpdatingMarker = "sorna-updating.dat";
constexpr std::string_view kS57Prefix = "(S57";

// The first line of the marker, without its line end.
std::string MarkerName(const fs::path& marker)
{
    std::ifstream in(marker, std::ios::binary);
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A cell name names files of the database folder only.
bool IsCellFileName(const std::string& cell)
{
    return ce::EngineInstall::isValidDatabaseName(cell);
}

// Deletes the file when it is there; false when it is there and cannot be deleted.
bool RemoveIfPresent(const fs::path& file)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) return true;
    if (fs::remove(file, ec) && !ec) return true;
    win::LogError("S63Manager::DeleteCellFiles", "cannot delete " + file.string() + ": " + ec.message());
    return false;
}

struct InstalledDatabase {
    std::string name;
    fs::path folder;  // empty when the engine names none
};

// The engine's installed databases: kEngineInitError when it is not installed,
// kUnspecifiedError when it lists none.
int32_t InstalledDatabases(std::vector<InstalledDatabase>& out)
{
    out.clear();
    if (!ce::EngineInstall::isRegistered()) return kEngineInitError;
    const ce::EngineInstall install;
    int32_t count = 0;
    if (win::FAILED(install.count(count)) || count <= 0) return kUnspecifiedError;
    for (int32_t i = 0; i < count; ++i) {
        InstalledDatabase db;
        if (install.nameAt(i, db.name) != win::S_OK) db.name.clear();
        if (install.folderAt(i, db.folder) != win::S_OK) db.folder.clear();
        out.push_back(std::move(db));
    }
    return kSuccess;
}

// Rejects every manual update of the cells (by their data set keys) through the database's
// manual-update layer. kSuccess, or kCriticalError when the layer cannot be attached or a
// rejection fails (the others are still made).
int32_t RejectManualUpdates(const std::shared_ptr<ce::Database>& db, const std::vector<std::string>& cells)
{
    const std::shared_ptr<ce::IManualUpdate> updates = ce::makeManualUpdateLayer();
    if (!updates || win::FAILED(updates->setOptions(updates->options() | ce::kManualUpdateOverlay)) ||
        win::FAILED(updates->attach(db))) {
        win::LogError("S63Manager::DeleteCellFiles", "cannot reach the manual updates of " + db->name());
        return kCriticalError;
    }
    int32_t result = kSuccess;
    for (const std::string& cell : cells) {
        if (cell.empty()) continue;
        if (win::FAILED(updates->reject(ce::RejectMode::AllOfDataSet, ce::makeDatasetKey(cell), nullptr))) {
            win::LogError("S63Manager::DeleteCellFiles", "cannot reject the manual updates of " + Printable(cell));
            result = kCriticalError;
        }
    }
    return result;
}

}  // namespace

int32_t S63Manager::FindUnfinalizedDatabase(bool& found, std::string& database, std::string& folder) const
{
    found = false;
    database.clear();
    folder.clear();
    try {
        std::vector<InstalledDatabase> databases;
        if (const int32_t listed = InstalledDatabases(databases); listed != kSuccess) return listed;
        for (const InstalledDatabase& db : databases) {
            std::error_code ec;
            if (db.name.empty() || db.folder.empty() || !fs::is_directory(db.folder, ec)) continue;
            const fs::path marker = db.folder / kUpdatingMarker;
            if (!fs::is_regular_file(marker, ec) || MarkerName(marker) != db.name) continue;
            found = true;
            database = db.name;
            folder = (db.folder / "").string();
            return kSuccess;
        }
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::FindUnfinalizedDatabase", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::ListS57Databases(std::vector<std::string>& names) const
{
    try {
        names.clear();
        std::vector<InstalledDatabase> databases;
        if (const int32_t listed = InstalledDatabases(databases); listed != kSuccess) return listed;
        for (const InstalledDatabase& db : databases)
            if (db.name.size() >= 7 && db.name.starts_with(kS57Prefix)) names.push_back(db.name.substr(5, db.name.size() - 6));
        return kSuccess;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::ListS57Databases", e.what());
        return kExceptionOccurred;
    }
}

int32_t S63Manager::DeleteCellFiles(const std::string& database, const std::vector<std::string>& cells, bool finalize) const
{
    try {
        if (database.empty() || cells.empty() || !ce::EngineInstall::isValidDatabaseName(database)) return kInvalidArgument;
        for (const std::string& cell : cells)
            if (!cell.empty() && !IsCellFileName(cell)) {
                win::LogError("S63Manager::DeleteCellFiles", "refused the cell name " + Printable(cell));
                return kInvalidArgument;
            }
        const fs::path folder = ce::EngineInstall::databasesFolder() / database;
        const fs::path catalogue = folder / ce::Database::kFileName;
        std::error_code ec;
        if (!fs::is_regular_file(catalogue, ec)) return kSuccess;  // nothing installed there
        std::shared_ptr<ce::Database> db;
        if (ce::EngineInstall().open(database, db) != win::S_OK) return kGeoDatabaseInitError;
        // The manual updates of the cells go with them: a cell loaded again later starts
        // without the updates made to the one deleted.
        int32_t result = RejectManualUpdates(db, cells);
        db.reset();
        std::unique_ptr<ce::import::CatalogueManager> manager;
        if (win::FAILED(ce::import::CatalogueManager::create(manager))) return kEngineInitError;
        if (win::FAILED(manager->openCatalogue(catalogue))) {
            win::LogError("S63Manager::DeleteCellFiles", "cannot open the catalogue of " + database);
            return kCriticalError;
        }
        for (const std::string& cell : cells) {
            if (cell.empty()) continue;
            if (win::FAILED(manager->removeEntry(cell + ".C00", ce::import::kCatalogueCellEntry))) result = kCriticalError;
            if (!RemoveIfPresent(folder / (cell + ".C00")) || !RemoveIfPresent(folder / (cell + ".LLL")))
                result = kFilesystemError;
            const fs::path registered = folder / "Updates" / "Registered";
            const std::string prefix = UpperAscii(cell + ".");
            std::vector<fs::path> updates;
            for (fs::directory_iterator it(registered, ec), end; !ec && it != end; it.increment(ec))
                if (UpperAscii(it->path().filename().string()).starts_with(prefix)) updates.push_back(it->path());
            for (const fs::path& update : updates)
                if (!RemoveIfPresent(update)) result = kFilesystemError;
        }
        if (win::FAILED(manager->saveCatalogue())) {
            win::LogError("S63Manager::DeleteCellFiles", "cannot save the catalogue of " + database);
            return kCriticalError;
        }
        if (finalize && win::FAILED(manager->finalize(database))) {
            win::LogError("S63Manager::DeleteCellFiles", "cannot finalize " + database);
            return kCriticalError;
        }
        return result;
    } catch (const std::exception& e) {
        win::LogError("S63Manager::DeleteCellFiles", e.what());
        return kExceptionOccurred;
    }
}

}  // namespace korvan::chartimport
