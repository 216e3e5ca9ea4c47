#include "outside/chartengine/import/CatalogueManager.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "outside/chartengine/import/CellHistory.h"
#include "outside/chartengine/import/CellSources.h"
#include "outside/chartengine/import/CellWriter.h"
#include "outside/chartengine/store/ContourIndex.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/Guarded.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/chartengine/store/manual/ManualUpdateTables.h"
#include "platform/win/Trace.h"

namespace ce::import {

using namespace korvan::win;
using store::guarded;

std::vector<std::filesystem::path> baseCells(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> cells;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".000") cells.push_back(entry.path());
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

namespace {

std::string reportOf(const char* heading, const std::vector<std::string>& lines)
{
    std::string report = heading;
    for (const std::string& line : lines) report += "\n" + line;
    return report;
}

// Appends lines to one of the import's logs (the verifier's or the compiler's); a log that
// cannot be written is passed over, as a log must not stop an import.
void appendLog(const std::filesystem::path& file, const std::vector<std::string>& lines)
{
    if (file.empty()) return;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    for (const std::string& line : lines) out << line << "\r\n";
}

// Removes every stored edition or update of the cell, so that the new one replaces it.
void removeCell(Database& db, const std::string& cellName)
{
    std::shared_ptr<DataSetIterator> it;
    db.dataSets(it);
    std::vector<GeoId> old;
    GeoId id;
    uint32_t got = 0;
    while (it->nextIds(1, &id, &got) == S_OK)
        if (cellNameOf(id) == cellName) old.push_back(id);
    for (const GeoId& o : old)
        if (FAILED(db.removeDataSet(o))) throw std::runtime_error("cannot remove the old " + cellName);
}

}  // namespace

HRESULT CatalogueManager::create(std::unique_ptr<CatalogueManager>& out)
{
    out.reset();
    if (!EngineInstall::isRegistered()) return REGDB_E_CLASSNOTREG;
    if (!Dictionary::standard()) return E_FAIL;
    out = std::make_unique<CatalogueManager>();
    return S_OK;
}

HRESULT CatalogueManager::selectDatabase(const std::string& name)
{
    // Within a loading run the database selected for the previous cell is kept open for the next
    // while its store is there (removing an installed database removes its folder).
    std::error_code ec;
    if (keepSelected_ && db_ && db_->name() == name && std::filesystem::is_regular_file(db_->folder() / Database::kFileName, ec))
        return S_OK;
    EngineInstall install;
    std::shared_ptr<Database> db;
    const HRESULT hr = install.create(name, db);
    if (FAILED(hr)) return hr;
    db_ = std::move(db);
    keepSelected_ = inRun_;
    return S_OK;
}

HRESULT CatalogueManager::selectDatabaseAt(const std::filesystem::path& folder, const std::string& name)
{
    return guarded("CatalogueManager::selectDatabaseAt", [&] {
        keepSelected_ = false;
        db_ = Database::open(folder, true, name);
        return S_OK;
    });
}

HRESULT CatalogueManager::setDate(double oleDate)
{
    date_ = oleDate;
    return S_OK;
}

HRESULT CatalogueManager::setText(const std::string& text)
{
    text_ = text;
    return S_OK;
}

HRESULT CatalogueManager::setOption(int32_t option, const Variant& value)
{
    options_[option] = value;
    return S_OK;
}

HRESULT CatalogueManager::beginRun()
{
    abort_ = false;
    inRun_ = true;
    keepSelected_ = false;  // opened anew for the run: it may have been removed or made again since
    for (const std::filesystem::path& log : {EngineInstall::compilerLogFile(), EngineInstall::verifierLogFile()}) {
        std::error_code ec;
        if (!log.empty()) std::filesystem::remove(log, ec);
    }
    return S_OK;
}

HRESULT CatalogueManager::abort()
{
    abort_ = true;
    return S_OK;
}

int32_t CatalogueManager::ask(int32_t kind, const std::string& file, const std::string& report, int32_t proposal)
{
    int32_t answer = proposal;
    if (events_.message) events_.message(kind, file, report, answer);
    return answer;
}

CatalogueManager::CellOutcome CatalogueManager::importCell(const std::filesystem::path& file)
{
    const std::string fileName = file.filename().string();
    const std::string cellName = file.stem().string();
    ask(kMsgCellStart, fileName, "", kAnswerContinue);
    if (events_.phase) events_.phase("S57 verification");

    // The cell is written into the store while it is read, inside a batch that a refusal or a
    // cancel undoes; its earlier states are read meanwhile, and its history comes last.
    Database::Batch batch(*db_);
    Database::PackedPlaces places(*db_);  // a new store's first cell: its R-tree is written packed
    auto prepare = [this](const DataSetRecord& dataSet) {
        // Readers that cache what they read of the database (the update list) let go of it.
        Notifier::instance().notify(updatingNotificationName(db_->identity()), 0);
        removeCell(*db_, dataSet.cellName);
    };
    std::unique_ptr<CellHistoryReading> reading;
    CellContent failed;
    std::string writeError;
    const auto dictionary = db_->dictionary();
    {
        CellWriter writer(*db_, prepare, [this] { return bool(abort_); });
        try {
            if (!dictionary) throw std::runtime_error("the S-57 object catalogue (GDAL's s57*.csv) is missing");
            reading = std::make_unique<CellHistoryReading>(
                file, *dictionary,
                ObjectSink{[&writer](const DataSetRecord& dataSet, std::span<const ObjectRecord> chunk) { writer.add(dataSet, chunk); },
                           [&writer, &writeError] { writer.finish(writeError); }});
        } catch (const std::exception& e) {
            failed.errors.push_back(e.what());
        }
        writer.finish(writeError);
    }
    if (abort_) return CellOutcome::Cancelled;  // the batch undoes this cell
    if (reading && !writeError.empty()) throw std::runtime_error(writeError);
    const bool readable = reading != nullptr;
    CellContent& cell = readable ? reading->cell() : failed;
    if (simpleVerification_) cell.warnings.clear();
    std::vector<std::string> verified = {"Chart: " + fileName};
    verified.insert(verified.end(), cell.errors.begin(), cell.errors.end());
    verified.insert(verified.end(), cell.warnings.begin(), cell.warnings.end());
    if (verified.size() == 1) verified.push_back("No errors found");
    appendLog(EngineInstall::verifierLogFile(), verified);
    const auto compiled = [&](const char* outcome) {
        appendLog(EngineInstall::compilerLogFile(), {"Loading chart " + fileName, outcome});
    };
    int32_t flags = kCellLoaded;
    if (!cell.errors.empty() || !cell.warnings.empty()) {
        const bool critical = !cell.errors.empty();
        std::vector<std::string> lines = cell.errors;
        lines.insert(lines.end(), cell.warnings.begin(), cell.warnings.end());
        const int32_t answer = ask(critical ? kMsgErrors : kMsgWarnings, fileName,
                                   reportOf(critical ? "Critical Errors:" : "Non critical errors:", lines),
                                   critical ? kAnswerSkip : kAnswerContinue);
        if (answer != kAnswerContinue || !readable) {
            compiled("Not loaded");
            if (events_.cellResult) events_.cellResult(cellName, cellName, 0, kCellNotLoaded);
            return answer == kAnswerStop ? CellOutcome::Stopped : CellOutcome::Skipped;
        }
        flags = critical ? kCellErrors : kCellWarnings;
    }

    if (events_.phase) events_.phase("compilation");
    if (abort_) return CellOutcome::Cancelled;  // the batch undoes this cell
    if (cell.objects.empty()) prepare(cell.dataSet);  // the writer had nothing to write
    std::vector<UpdateStep> updates;
    try {
        updates = reading->history();  // also names the objects the updates changed, in the data set
    } catch (const std::exception& e) {
        ask(kMsgErrors, fileName, reportOf("Critical Errors:", {e.what()}), kAnswerSkip);
        compiled("Not loaded");
        if (events_.cellResult) events_.cellResult(cellName, cellName, 0, kCellNotLoaded);
        return CellOutcome::Skipped;  // the batch undoes this cell
    }
    if (FAILED(db_->addDataSet(cell.dataSet))) throw std::runtime_error("cannot store the data set " + cellName);
    if (FAILED(db_->setHistory(cell.dataSet.cellName, updates)))
        throw std::runtime_error("cannot store the updates of " + cellName);
    keepManualUpdates(cell.dataSet.cellName, fileName);
    if (FAILED(places.commit()) || FAILED(batch.commit())) throw std::runtime_error("cannot store " + cellName);
    compiled("Loaded");
    if (events_.cellResult) events_.cellResult(cellName, cellName, 0, flags);
    return CellOutcome::Loaded;
}

void CatalogueManager::keepManualUpdates(const std::string& cellName, const std::string& fileName)
{
    // The manual updates of the cell's objects are written again over the new official data, in
    // the cell's batch; those of objects the official data no longer holds are kept (not shown)
    // and reported in the compiler's log.
    store::ManualUpdateTables tables(*db_);
    tables.ensure();
    std::vector<GeoId> orphaned;
    if (tables.reapply(cellName, orphaned) == 0 || orphaned.empty()) return;
    std::vector<std::string> lines{"Manual updates of " + fileName + " kept for objects the official data no longer holds:"};
    for (const GeoId& object : orphaned) lines.push_back("  " + GuidToString(toGuid(object)));
    appendLog(EngineInstall::compilerLogFile(), lines);
    for (const std::string& line : lines) Trace("CatalogueManager::importCell", line);
}

CatalogueManager::CellOutcome CatalogueManager::importUpdates(const std::string& cellName,
                                                             const std::vector<std::filesystem::path>& updates)
{
    const std::string fileName = updates.back().filename().string();
    const StagedCell staged = stageUpdates(db_->folder(), cellName, updates);
    if (staged.baseFile.empty()) {
        ask(kMsgCellStart, fileName, "", kAnswerContinue);
        const int32_t answer = ask(kMsgErrors, fileName, reportOf("Critical Errors:", {fileName + ": " + staged.refusal}), kAnswerSkip);
        appendLog(EngineInstall::compilerLogFile(), {"Loading chart " + fileName, "Not loaded"});
        if (events_.cellResult) events_.cellResult(cellName, cellName, 0, kCellNotLoaded);
        dropStaging(db_->folder(), cellName);
        return answer == kAnswerStop ? CellOutcome::Stopped : CellOutcome::Skipped;
    }
    return importStaged(cellName, staged.baseFile);
}

CatalogueManager::CellOutcome CatalogueManager::importStaged(const std::string& cellName,
                                                             const std::filesystem::path& stagedBase)
{
    struct DropStaging {
        std::filesystem::path folder;
        std::string cellName;
        ~DropStaging() { dropStaging(folder, cellName); }
    } drop{db_->folder(), cellName};
    const CellOutcome outcome = importCell(stagedBase);
    if (outcome == CellOutcome::Loaded && !keepCellSources(db_->folder(), stagedBase))
        throw std::runtime_error("cannot keep the source files of " + cellName);
    return outcome;
}

HRESULT CatalogueManager::importFolder(const std::string& folder)
{
    if (!db_) return E_UNEXPECTED;
    return guarded("CatalogueManager::importFolder", [&] {
        if (!std::filesystem::is_directory(folder)) return E_FAIL;
        HRESULT result = S_OK;
        for (const auto& file : baseCells(folder)) {
            if (abort_) return kImportCancelled;
            const CellOutcome outcome = importCell(file);
            if (outcome == CellOutcome::Loaded && !keepCellSources(db_->folder(), file))
                throw std::runtime_error("cannot keep the source files of " + file.filename().string());
            switch (outcome) {
            case CellOutcome::Loaded: break;
            case CellOutcome::Skipped: result = E_INVALIDARG; break;
            case CellOutcome::Stopped: return E_INVALIDARG;
            case CellOutcome::Cancelled: return kImportCancelled;
            }
        }
        // Updates of cells installed before: applied to the cell's kept files.
        for (const auto& [cellName, updates] : updatesWithoutBase(folder)) {
            if (abort_) return kImportCancelled;
            switch (importUpdates(cellName, updates)) {
            case CellOutcome::Loaded: break;
            case CellOutcome::Skipped: result = E_INVALIDARG; break;
            case CellOutcome::Stopped: return E_INVALIDARG;
            case CellOutcome::Cancelled: return kImportCancelled;
            }
        }
        return result;
    });
}

HRESULT CatalogueManager::finalize(const std::string& name)
{
    abort_ = false;  // a stop asked of the imports before does not cancel their finalization
    if (!name.empty() && (!db_ || db_->name() != name)) {
        const HRESULT hr = EngineInstall().open(name, db_);
        if (FAILED(hr)) return hr;
    }
    if (!db_) return E_UNEXPECTED;
    int32_t answer = 0;
    if (events_.message) events_.message(kMsgFinalizeProgress, "", "0", answer);
    if (abort_) return kImportCancelled;
    // The safety contours of the data sets loaded are kept with them, so that the first frame
    // after the load or after the next opening loads them; one that cannot be kept is read from
    // its areas when drawn (the failure is logged).
    keepContourIndexes(*db_);
    const HRESULT hr = db_->finalize();
    // Readers that build ahead from the database's contents (the safety contours) build again.
    if (!catalogueChanges_) Notifier::instance().notify(updatingNotificationName(db_->identity()), kNotifyLoaded);
    if (events_.message) events_.message(kMsgFinalizeProgress, "", "100", answer);
    return hr;
}

HRESULT CatalogueManager::finalizeRun(int32_t, int32_t) { return finalize({}); }

HRESULT CatalogueManager::openCatalogue(const std::filesystem::path& file)
{
    return guarded("CatalogueManager::openCatalogue", [&] {
        catalogueChanges_.reset();
        if (file.filename() != Database::kFileName) return E_INVALIDARG;
        const std::string name = file.parent_path().filename().string();
        std::shared_ptr<Database> db;
        if (EngineInstall().open(name, db) != S_OK || db->folder() != file.parent_path()) return E_INVALIDARG;
        keepSelected_ = false;
        db_ = std::move(db);
        catalogueChanges_ = std::make_unique<Database::Batch>(*db_);
        return S_OK;
    });
}

HRESULT CatalogueManager::removeEntry(const std::string& entry, int32_t kind)
{
    if (!catalogueChanges_) return E_UNEXPECTED;
    const std::string suffix = ".C00";
    if (kind != kCatalogueCellEntry || entry.size() <= suffix.size() || !entry.ends_with(suffix)) return E_INVALIDARG;
    const std::string cellName = entry.substr(0, entry.size() - suffix.size());
    return guarded("CatalogueManager::removeEntry", [&] {
        std::shared_ptr<DataSetIterator> it;
        db_->dataSets(it);
        GeoId id;
        uint32_t got = 0;
        bool found = false;
        while (!found && it->nextIds(1, &id, &got) == S_OK) found = cellNameOf(id) == cellName;
        if (!found) return S_FALSE;
        Notifier::instance().notify(updatingNotificationName(db_->identity()), 0);
        removeCell(*db_, cellName);
        dropCellSources(db_->folder(), cellName);
        return S_OK;
    });
}

HRESULT CatalogueManager::saveCatalogue()
{
    if (!catalogueChanges_) return E_UNEXPECTED;
    const HRESULT hr = catalogueChanges_->commit();
    catalogueChanges_.reset();
    if (SUCCEEDED(hr)) Notifier::instance().notify(updatingNotificationName(db_->identity()), kNotifyLoaded);
    return hr;
}

}  // namespace ce::import
