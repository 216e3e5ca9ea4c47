#pragma once
// The catalogue manager: imports the S-57 cells of a folder into a chart database and finalizes
// the database, reporting what it does through events raised on the calling thread; removes
// cells from a database's catalogue.
//
// Verification of each cell as it is read: the standard verifier reports the cell's errors and
// its warnings (a cell with warnings only is asked about too); the simple verifier reports only
// the errors that keep a cell from being read, for when the import checks the sequence of
// editions and updates itself. Each cell's findings also go to the verifier's log
// "s573ver.log" and what was stored to the compiler's log "cm933cmp.log", in the folders named
// by the registry values Verifier and Converter (EngineInstall); a loading run starts both anew.
//
// Events (the importer's sink turns them into logs, questions and cell states):
//   phase       "S57 verification" while a cell is read and checked, "compilation" while it is
//               stored
//   message     kind 1 when a cell starts (file = the cell file, no report);
//               kind 2 with the report of a cell that has errors, kind 8 with that of a cell
//               with warnings only: the report's first line says "Critical Errors" or
//               "Non critical errors", the answer holds a proposal (0 continue, 1 skip,
//               2 stop) that the handler replaces;
//               kind 64 during finalization, the report being the percentage done
//               an update run (applyUpdates) asks with kind 2 about an update file it cannot
//               apply (unreadable, or no base cell in the database) and with kind 8 about one
//               that is out of sequence or already applied: continue leaves the file out
//               and goes on with the cell's next one, skip leaves the cell as it stands, stop
//               ends the run
//   cellResult  (cell name, cell name, 0, flags): the second argument names the cell's files in
//               the database folder without their extension; flags 0x20000000 loaded,
//               0x40000000 loaded with warnings, negative (0x80000000) loaded with errors,
//               0x10000000 not loaded

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "outside/chartengine/store/Database.h"

namespace ce::import {

enum MessageKind : int32_t { kMsgCellStart = 1, kMsgErrors = 2, kMsgWarnings = 8, kMsgProgress = 32, kMsgFinalizeProgress = 64 };
enum MessageAnswer : int32_t { kAnswerContinue = 0, kAnswerSkip = 1, kAnswerStop = 2 };
inline constexpr int32_t kCellNotLoaded = 0x10000000;
inline constexpr int32_t kCellLoaded = 0x20000000;
inline constexpr int32_t kCellWarnings = 0x40000000;
inline constexpr int32_t kCellErrors = int32_t(0x80000000u);

// The results of an update run that found no update file, or no folder (the Windows errors 2
// and 3 as HRESULTs).
inline constexpr HRESULT kNoUpdateFiles = korvan::win::MakeHResult(0x80070002);
inline constexpr HRESULT kFolderNotFound = korvan::win::MakeHResult(0x80070003);

// The result of an import the operator cancelled (the Windows error 1223 as an HRESULT).
inline constexpr HRESULT kImportCancelled = korvan::win::MakeHResult(0x800704C7);

struct CatalogueEvents {
    std::function<void(const std::string& phase)> phase;
    std::function<void(int32_t kind, const std::string& file, const std::string& report, int32_t& answer)> message;
    std::function<void(const std::string& text, const std::string& file, int32_t value, int32_t flags)> cellResult;
};

// The base cells (*.000) below a folder and its subfolders, in name order, as importFolder takes
// them. Throws std::filesystem::filesystem_error when the folder cannot be read.
std::vector<std::filesystem::path> baseCells(const std::filesystem::path& folder);

// The kind of a catalogue entry that stands for a cell (removeEntry).
inline constexpr int32_t kCatalogueCellEntry = 5;

class CatalogueManager {
public:
    // Makes a catalogue manager: REGDB_E_CLASSNOTREG when the chart engine is not installed
    // (EngineInstall::isRegistered), E_FAIL when the S-57 object catalogue cannot be read.
    static HRESULT create(std::unique_ptr<CatalogueManager>& out);

    void setEvents(CatalogueEvents events) { events_ = std::move(events); }
    // The simple verifier in place of the standard one (see above); standard until set.
    void setSimpleVerification(bool simple) { simpleVerification_ = simple; }

    // The database to import into or finalize, by its installed name; made when missing. Within
    // a loading run (after beginRun) the database selected before is kept when it is the same.
    HRESULT selectDatabase(const std::string& name);
    // A database in a folder of its own outside the installed list (a chart toolkit's SENC
    // store), made there under the name when missing; E_FAIL when it cannot be opened.
    HRESULT selectDatabaseAt(const std::filesystem::path& folder, const std::string& name);
    HRESULT setDate(double oleDate);
    HRESULT setText(const std::string& text);
    // Options by number, kept for the run (the import reads none of them yet).
    HRESULT setOption(int32_t option, const Variant& value);
    // Starts a loading run: clears a pending abort and starts the verifier's and the compiler's
    // logs anew.
    HRESULT beginRun();

    // Imports every base cell (*.000, with its updates beside it) found in the folder and its
    // subfolders, in name order, into the selected database, keeping each cell's files; then
    // the updates without their base, applied to the kept files of their cell (refused as a
    // cell with errors when none are kept or an update is missing in the sequence). S_OK when all were loaded or
    // loaded with warnings or errors; E_INVALIDARG when a cell was skipped or the import stopped
    // by an answer; kImportCancelled after abort(); E_UNEXPECTED without a database; E_FAIL
    // when the folder does not exist.
    HRESULT importFolder(const std::string& folder);
    // Applies the S-57 update files (.001 .. .999) found in the folder and its subfolders to the
    // cells of the selected database, each cell's in the order of the update numbers their
    // records carry (whatever the files are named): the cell is read again from its kept base
    // file with its kept updates and the new ones (see CellSources.h), and the new ones are
    // kept with them once it is stored. `owner` is the producing agency of the last cell
    // updated, -1 when none was. S_OK when every update
    // was applied; E_INVALIDARG when one was left out or the run stopped by an answer;
    // kNoUpdateFiles, kFolderNotFound; E_UNEXPECTED without a database.
    HRESULT applyUpdates(const std::string& folder, int32_t& owner);
    // Asks a running import or finalization to stop at the next cell or object (any thread).
    HRESULT abort();
    // Finalizes the named database (or the selected one for an empty name), reporting progress.
    // A stop asked before it began (of the imports of the run) does not cancel it.
    HRESULT finalize(const std::string& name);
    HRESULT finalizeRun(int32_t reserved, int32_t full);

    // The catalogue of an installed database, by its file (the database's chart.sqlite):
    // E_INVALIDARG when it is no installed database's. Its entries are removed by removeEntry
    // and the removals kept only when saveCatalogue follows.
    HRESULT openCatalogue(const std::filesystem::path& file);
    // Removes the entry "<cell>.C00" of kind kCatalogueCellEntry: every data set of the cell
    // with its update history. S_FALSE when the catalogue has no such cell; E_INVALIDARG for
    // another entry; E_UNEXPECTED without an open catalogue.
    HRESULT removeEntry(const std::string& entry, int32_t kind);
    HRESULT saveCatalogue();

    std::shared_ptr<Database> database() const { return db_; }

private:
    enum class CellOutcome { Loaded, Skipped, Stopped, Cancelled };
    CellOutcome importCell(const std::filesystem::path& file);
    // After a cell was written: its manual updates over the new official data (reported when
    // some concern objects it no longer holds).
    void keepManualUpdates(const std::string& cellName, const std::string& fileName);
    // Updates of a cell whose base is not in the folder, applied to the cell's kept files.
    CellOutcome importUpdates(const std::string& cellName, const std::vector<std::filesystem::path>& updates);
    // Reads the cell from its staged files and keeps them as its sources once it is stored;
    // the staging goes in any case.
    CellOutcome importStaged(const std::string& cellName, const std::filesystem::path& stagedBase);
    enum class UpdateOutcome { Applied, LeftOut, Stopped, Cancelled };
    UpdateOutcome applyCellUpdates(const std::string& cellName, const std::vector<std::filesystem::path>& files,
                                   int32_t& owner);
    int32_t ask(int32_t kind, const std::string& file, const std::string& report, int32_t proposal);

    CatalogueEvents events_;
    bool simpleVerification_ = false;
    std::shared_ptr<Database> db_;
    std::unique_ptr<Database::Batch> catalogueChanges_;  // the removals since openCatalogue
    std::map<int32_t, Variant> options_;
    double date_ = 0;
    std::string text_;
    std::atomic<bool> abort_{false};
    bool inRun_ = false;         // beginRun was called
    bool keepSelected_ = false;  // db_ was selected by name within the run
};

}  // namespace ce::import
