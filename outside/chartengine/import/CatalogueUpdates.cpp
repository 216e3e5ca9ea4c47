// The catalogue manager's update run: S-57 update files applied to the cells of a database.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/import/CellHistory.h"
#include "outside/chartengine/import/CellSources.h"
#include "outside/chartengine/import/UpdateFile.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Guarded.h"
#include "outside/chartengine/store/InfoRecord.h"

namespace ce::import {

using namespace korvan::win;
namespace fs = std::filesystem;

namespace {

// The data set of the cell in the database, if it holds one.
std::optional<GeoId> dataSetOf(Database& db, const std::string& cellName)
{
    std::shared_ptr<DataSetIterator> it;
    if (FAILED(db.dataSets(it)) || !it) return std::nullopt;
    GeoId id;
    uint32_t got = 0;
    while (it->nextIds(1, &id, &got) == S_OK)
        if (cellNameOf(id) == cellName) return id;
    return std::nullopt;
}

// The producing agency of the cell's data set; 0 when it cannot be read.
int32_t agencyOf(Database& db, const std::string& cellName)
{
    const std::optional<GeoId> id = dataSetOf(db, cellName);
    std::vector<uint8_t> info;
    if (!id || FAILED(db.datasetInfo(*id, info)) || info.size() < sizeof(DatasetInfoRecord)) return 0;
    int32_t agency = 0;
    std::memcpy(&agency, info.data() + offsetof(DatasetInfoRecord, agency), sizeof agency);
    return std::max(agency, 0);
}

// A new update file as read: the update number its record carries, or why it cannot be read.
struct NewUpdate {
    fs::path file;
    std::optional<uint32_t> number;
    std::string fault;
};

// The files read, in the order of the update numbers their records carry: a file's name may
// disagree with its record, and the record holds. Files of the same number keep the order of
// their names; unreadable files come first, so that they are asked about before any is taken.
std::vector<NewUpdate> inUpdateOrder(const std::vector<fs::path>& files)
{
    std::vector<NewUpdate> read;
    for (const fs::path& file : files) {
        try {
            read.push_back({file, readUpdateFile(file).updateNumber, {}});
        } catch (const std::exception& e) {
            read.push_back({file, std::nullopt, e.what()});
        }
    }
    std::stable_sort(read.begin(), read.end(), [](const NewUpdate& a, const NewUpdate& b) {
        return a.number.value_or(0) < b.number.value_or(0);
    });
    return read;
}

}  // namespace

CatalogueManager::UpdateOutcome CatalogueManager::applyCellUpdates(const std::string& cellName,
                                                                   const std::vector<fs::path>& files, int32_t& owner)
{
    const fs::path keptBase = keptBaseFile(db_->folder(), cellName);
    const std::string first = files.front().filename().string();
    ask(kMsgCellStart, first, "", kAnswerContinue);
    if (!dataSetOf(*db_, cellName) || keptBase.empty()) {
        const int32_t answer = ask(kMsgErrors, first,
                                   "Critical Errors:\n" + first + ": the base cell " + cellName + " is not in the database " +
                                       db_->name(),
                                   kAnswerSkip);
        return answer == kAnswerStop ? UpdateOutcome::Stopped : UpdateOutcome::LeftOut;
    }

    // Where the cell stands: its kept updates, then the new ones that follow them in sequence.
    int count = countUpdateFiles(keptBase);
    uint32_t current = 0;  // the update number the cell stands at
    for (int n = 1; n <= count; ++n) current = std::max(current, readUpdateFile(updateFile(keptBase, n)).updateNumber);
    // A finding about one file: continue leaves the file out and goes on with the cell's next
    // one, skip leaves the whole cell as it stands, stop ends the run.
    bool leftOut = false;
    std::optional<UpdateOutcome> ended;
    const auto found = [&](int32_t kind, const std::string& name, const std::string& report) {
        const int32_t answer = ask(kind, name, report, kAnswerSkip);
        leftOut = true;
        if (answer == kAnswerStop) ended = UpdateOutcome::Stopped;
        else if (answer != kAnswerContinue) ended = UpdateOutcome::LeftOut;
    };
    std::vector<StagedUpdate> applied;
    for (const NewUpdate& update : inUpdateOrder(files)) {
        const std::string name = update.file.filename().string();
        if (!update.number) {
            found(kMsgErrors, name, "Critical Errors:\n" + name + ": " + update.fault);
            if (ended) return *ended;
            continue;
        }
        const uint32_t number = *update.number;
        if (number != current + 1) {
            const std::string what = number >= 1 && number <= current ? " is already applied" : " is out of sequence";
            found(kMsgWarnings, name,
                  "Non critical errors:\n" + name + ": update " + std::to_string(number) + " of " + cellName + what +
                      " (the cell stands at update " + std::to_string(current) + ")");
            if (ended) return *ended;
            continue;
        }
        applied.push_back({update.file, ++count});
        current = number;
    }
    if (applied.empty()) return leftOut ? UpdateOutcome::LeftOut : UpdateOutcome::Applied;

    const StagedCell staged = stageUpdates(db_->folder(), cellName, applied);
    if (staged.baseFile.empty()) {
        dropStaging(db_->folder(), cellName);
        throw std::runtime_error("cannot stage the updates of " + cellName + ": " + staged.refusal);
    }
    switch (importStaged(cellName, staged.baseFile)) {
    case CellOutcome::Loaded: break;
    case CellOutcome::Skipped: return UpdateOutcome::LeftOut;
    case CellOutcome::Stopped: return UpdateOutcome::Stopped;
    case CellOutcome::Cancelled: return UpdateOutcome::Cancelled;
    }
    owner = agencyOf(*db_, cellName);
    return leftOut ? UpdateOutcome::LeftOut : UpdateOutcome::Applied;
}

HRESULT CatalogueManager::applyUpdates(const std::string& folder, int32_t& owner)
{
    owner = -1;
    if (!db_) return E_UNEXPECTED;
    return store::guarded("CatalogueManager::applyUpdates", [&] {
        if (!fs::is_directory(folder)) return kFolderNotFound;
        const auto cells = updateFilesByCell(folder);
        if (cells.empty()) return kNoUpdateFiles;
        HRESULT result = S_OK;
        for (const auto& [cell, files] : cells) {
            if (abort_) return kImportCancelled;
            switch (applyCellUpdates(cell, files, owner)) {
            case UpdateOutcome::Applied: break;
            case UpdateOutcome::LeftOut: result = E_INVALIDARG; break;
            case UpdateOutcome::Stopped: return E_INVALIDARG;
            case UpdateOutcome::Cancelled: return kImportCancelled;
            }
        }
        return result;
    });
}

}  // namespace ce::import
