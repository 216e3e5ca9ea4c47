#pragma once
// The chart import manager: the exchange set or medium being analysed, the media listing of the
// current medium, the installed media (bases.dat), the certificate store, the contents of the
// target chart database, the list of outdated S-57 cells and the state of the import in
// progress, with the operations on them. One instance, made with every member empty by the
// program's chart loading set-up and reached through TheS63Manager; the alerts, the chart
// legend, the chart loading window and its threads use it.
//
// Its files lie in the S63SYS folder of the program folder (found without regard to case):
//   bases.dat                  the installed BASE exchange sets and media
//   <db> contents.csv          the cells of the chart database "(<db>)" as the import sees them
//   S57 outdated.csv           S-57 cells of which a newer edition or update has been seen
//   CERT\<name>.CRT|.TXT|.LOADED|.TRUSTED   the certificate store
//   Products\<data server>\    the serial file and product list of the last medium
//   TEMP\                      unpacked ChartWorld archives
//   simple.dat                 chooses the simple S-57 verifier on a first start
// Every file it rewrites is replaced whole (an interrupted write leaves the old one). Lines of
// more than 4 KB in its lists are refused as malformed.
//
// Result codes are those of ImportResults.h; no operation throws.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "chartimport/ChartImportNeeds.h"
#include "chartimport/S57Records.h"
#include "chartimport/bases/S63BaseListing.h"
#include "chartimport/keys/S63PublicKey.h"
#include "chartimport/listings/S63MediaListing.h"
#include "chartimport/media/S63CD.h"

namespace korvan::chartimport {

class S63Manager;

// The program's import manager while the chart loading set-up holds one; null otherwise.
extern S63Manager* TheS63Manager;

// By database name followed by cell name.
using OutdatedCellMap = std::map<std::string, S57_OutdatedEntry>;
// By cell name.
using DatabaseStateMap = std::map<std::string, S57_VerifyData>;

// The newest edition and update of an S-63 cell the contents files know.
struct S63CellState {
    int32_t edition = 0;
    int32_t update = 0;
};

class S63Manager {
public:
    // `programFolder`: the folder whose S63SYS folder holds the files. `fonts` makes the folder
    // control's fonts; without one they are fonts of their descriptions alone, which the
    // control makes itself.
    explicit S63Manager(std::filesystem::path programFolder, const ListFontMaker* fonts = nullptr);
    // Fonts released; the import records go with the manager.
    ~S63Manager();
    S63Manager(const S63Manager&) = delete;
    S63Manager& operator=(const S63Manager&) = delete;

    // ---- Members, in their order ----
    DatabaseStateMap databaseContents;     // of the target database
    std::vector<S63_Cell*> loadQueue;      // cells of currentSet queued for import (not owned)
    std::array<std::shared_ptr<const ListFont>, 3> listFonts;  // for the folder control
    S63_CD currentSet;
    S63_MediaListing mediaListing;
    S57_VerifyData newCellInfo;            // header of the cell being imported
    S57_VerifyData presentCellInfo;        // the same cell as installed
    bool simpleVerifierInUse = false;      // for the current import
    std::string workFolder;
    std::string databaseName;              // copy of targetDatabase taken when an import starts
    std::string targetDatabase;
    std::string databaseFolder;
    std::string importTitle;               // what "Starting import of %s" names
    std::vector<S63_PublicKey> certificates;  // "IHO" first
    S63_BaseListing installedMedia;
    // s57Outdated: see S57Outdated() below.
    LoadThreadForImport* loadingThread = nullptr;  // not owned
    LogLineCallback onLogLine;
    MessageCallback onMessage;
    NoticeCallback onNotice;
    // The outdated list's entries of the cells prepared by the current import: installed
    // edition and update -1, seen the newest pair known.
    OutdatedCellMap pendingOutdated;

    // ---- The import in progress (read by the loading thread between its calls) ----
    size_t queueCursor = 0;            // next entry of loadQueue
    int32_t skippedCount = 0;          // cells already installed or deselected
    int32_t deselectedCount = 0;
    int32_t listedCellTotal = 0;       // cell files of the medium's selected sets
    int32_t plannedTotal = 0;          // cells to load
    int32_t currentPosition = 1;       // of the cell being prepared, 1 for the first
    int32_t timedCells = 0;
    double lastStepTime = 0;           // OLE date
    double averageStepTime = 0;        // days
    double remainingEstimate = 0;      // days; 0 when unknown
    double operatorWaitDays = 0;       // days the operator's dialogs were shown, summed (main thread)
    S63_Cell currentCell;              // copy of the queue entry being prepared
    std::vector<S63_SupportFile> supportCopies;  // support files copied with the cells
    // The cells accepted into the work folder and not yet imported: a base cell (or an update)
    // with the updates that follow it in the queue, so that the engine reads the cell and its
    // history once for all of them.
    std::vector<S63_Cell> workCells;
    bool importIssueDateTaken = false;
    bool importUpdateDateTaken = false;
    double importIssueDate = kDateNotSet;
    double importUpdateDate = kDateNotSet;
    // Now as an OLE date; the time estimate reads it. Empty: the system clock.
    std::function<double()> clock;

    // ---- Set-up ----
    // After construction: owners set, thread and callbacks cleared, fonts made (a font that
    // cannot be made leaves its slot empty), installed media loaded, the outdated list loaded,
    // and on a first start with S63SYS\simple.dat the simple verifier chosen. 0, the negative
    // result of the first step that failed (the steps after it do not run), or
    // kExceptionOccurred. `status` is told "Loading installed base media list..." and "Loading
    // S57 database records..." before the two lists are read (may be empty).
    int32_t Initialize(const std::function<void(const std::string& line)>& status = {});

    // ---- Certificate store (S63SYS\CERT) ----
    // Loads or reloads the certificate of that base name into `certificates` (its place kept;
    // "IHO" always first), with the flags it reached even when it fails: 0; the code of its
    // first failing test (expired, key file bad, not loaded, not verified, not trusted; the
    // scheme administrator's codes for "IHO"); kInvalidArgument for an empty name;
    // kExceptionOccurred.
    int32_t LoadCertificate(const std::string& name);
    // Every installed certificate (a .LOADED marker) but "IHO": each failure adds "%s: %s\n"
    // (name, result text) to `errors`. The last failure's code, or 0.
    int32_t LoadInstalledCertificates(std::string& errors);

    // ---- Installed media (S63SYS\bases.dat) ----
    // kSystemFilesNotFound without S63SYS; a missing bases.dat is made empty
    // (kInstalledBasesError when it cannot be); then the file's lines (kInvalidArgument or
    // kInstalledBasesError at the first bad one, the lines before it kept).
    int32_t LoadBaseListing();
    // kSystemFilesNotFound; kWriteFailed; 0.
    int32_t SaveBaseListing();
    // kUnspecifiedError for an invalid record; kSkipped when a valid installed record of its
    // key is newer; otherwise stored and saved (SaveBaseListing's result).
    int32_t AddBaseEntry(const S63_BaseEntry& entry);
    // Whether the bases an update set or medium requires are installed: the descriptions of the
    // missing ones whose type and number ("M1") are in `ids` go to `missing`.
    bool CheckRequiredBases(const S63_CD& set, std::vector<std::string>& missing, const std::set<std::string>& ids) const;
    bool CheckRequiredBasesOfMedia(const S63_MediaListing& listing, std::vector<std::string>& missing,
                                   const std::set<std::string>& ids) const;

    // ---- Database contents ("<db> contents.csv" of a database named "(<db>)") ----
    // kContentsListFormatError for a name not in parentheses, a missing file or the chart
    // engine unavailable, or the first malformed line (the cells before it kept); 0 with the
    // map unchanged when the engine cannot open the database; kInstalledBasesError for a file
    // that cannot be read or a wrong first line; kExceptionOccurred.
    int32_t LoadDatabaseContents(const std::string& database, DatabaseStateMap& contents) const;
    // kContentsListFormatError for a name not in parentheses; kWriteFailed; 0.
    int32_t SaveDatabaseContents(const std::string& database, const DatabaseStateMap& contents) const;
    // Removes one cell from an "(S63..." database's contents file: kUnspecifiedError for another
    // or an empty name; 0 without writing when the cell is not listed.
    int32_t DeleteCell(const std::string& database, const std::string& cell) const;
    // The S-63 cells the "(S63-xx)" contents files list, by data server code and cell name
    // ("GB" + "GB100001"): read anew from the files of the databases the engine holds.
    void LoadS63CellStates();
    std::shared_ptr<const std::map<std::string, S63CellState>> S63CellStates() const;

    // ---- Database cells, from the chart engine ----
    // Fills `cells` (emptied) from the data sets of the database; `progress` (done, total) every
    // 10 data sets. kGeoDatabaseInitError without the engine; 0 with the map unchanged when the
    // database cannot be opened; kExceptionOccurred (what was read stays).
    int32_t ReadDatabaseCells(const std::string& database, DatabaseStateMap& cells,
                              const std::function<void(int32_t done, int32_t total)>& progress = {}) const;

    // ---- Outdated S-57 cells (S63SYS\S57 outdated.csv) ----
    // kSkipped without the file (the list emptied); kOutdatedListFormatError for a file that
    // cannot be read, a wrong first line or a bad line (the entries before it kept).
    int32_t LoadS57OutdatedList();
    // kOutdatedListFormatError when the file cannot be written.
    int32_t SaveS57OutdatedList() const;
    // After an S-57 import into databaseName: the database's cells read from the engine, the
    // pending entries given their installed state, rows of cells no longer in the database
    // dropped, outdated pending entries listed and the others removed, the list saved and the
    // pending map emptied. kSkipped when the current set is not plain S-57; the negative result
    // of reading or saving (the list and the pending map then as they were).
    int32_t UpdateS57OutdatedList();
    // Both texts non-empty and the list holds their key. Safe from any thread.
    bool IsCellOutdated(const std::string& database, const std::string& cell) const;
    // The list as it stands; an update swaps in a new one.
    std::shared_ptr<const OutdatedCellMap> S57Outdated() const;

    // ---- Product list store (S63SYS\Products\<code>) ----
    // The serial file and INFO\PRODUCTS.TXT of the current medium or set: 0; kSkipped for
    // plain S-57 or an unanalysed set; kNoValidChartData without entries, files or data server;
    // kUnspecifiedError when a folder or copy cannot be made; kExceptionOccurred.
    int32_t SaveProductList() const;

    // ---- S-57 verification ----
    // The rules of base cells, re-issues and updates between the installed cell (none: null)
    // and the new one; see S57Verification.h for the codes.
    static int32_t VerifyCellSequence(const S57_VerifyData* present, const S57_VerifyData* next, bool skipDateOrder);
    // The operator's choice of the simple verifier: Brisline.ini [Options]
    // s57_simple_verification. The simple one has the chart engine report only the errors that
    // keep a cell from being read; the import then checks the sequence itself.
    bool IsSimpleVerifierActive() const;
    // S63SYS\simple.dat exists (it chooses the simple verifier on a first start).
    bool HasSimpleVerifierMarker() const;
    // Stores the choice (true: simple); false when the setting cannot be written.
    bool SetFullVerification(bool simple);

    // ---- Chart engine databases ----
    // A database whose folder holds "sorna-updating.dat" naming it (an import not finalized).
    // 0 searched (the outs always written); kUnspecifiedError when the engine lists no database;
    // kEngineInitError without the engine; kExceptionOccurred.
    int32_t FindUnfinalizedDatabase(bool& found, std::string& database, std::string& folder) const;
    // The user parts of the "(S57<part>)" databases ("(S57-BALTIC)" gives "-BALTIC" less its
    // first character: "BALTIC"). 0; kUnspecifiedError; kEngineInitError; kExceptionOccurred.
    int32_t ListS57Databases(std::vector<std::string>& names) const;
    // Deletes the cells with their updates from the database: their manual updates (rejected),
    // its catalogue entries (the data sets and their history), their .C00 and .LLL files and
    // registered updates, then saves
    // the catalogue and, with `finalize`, finalizes the database. 0 (also when the database has
    // no catalogue); kInvalidArgument for an empty name or list; kGeoDatabaseInitError when the
    // database cannot be opened; kEngineInitError when the engine's catalogue manager cannot be
    // made; kCriticalError when the manual updates cannot be rejected, the catalogue cannot be
    // opened, an entry removed, the catalogue saved or the database finalized; kFilesystemError when a file of a cell cannot be deleted
    // (the others still are); kExceptionOccurred.
    int32_t DeleteCellFiles(const std::string& database, const std::vector<std::string>& cells, bool finalize) const;

    // ---- Source detection (file tests only; an empty path answers false) ----
    static bool IsS63ExchangeSet(const std::string& folder);
    static bool IsAIOExchangeSet(const std::string& folder);
    static bool HasMediaListing(const std::string& folder);
    static bool IsNavtorNavStick(const std::string& folder);
    static bool IsNautiskExchangeSet(const std::string& folder);
    static bool IsChartCoExchangeSet(const std::string& folder);
    static bool IsVDriveExchangeSet(const std::string& folder);
    // At most 7 files, one of them named "*.s63.zip" (longer than 8 characters).
    static bool IsChartWorldArchive(const std::string& folder);
    static bool IsChartWorldExchangeSet(const std::string& folder);
    // Loose cell files among the first 51 files of the folder (its ENC_ROOT when it has one):
    // no signature file among them, and with `aio` an overlay cell seen, without it a cell and
    // no overlay cell (or a CATALOG.031 in the folder or its ENC_ROOT).
    static bool HasCellFiles(const std::string& folder, bool aio);
    // An exchange set's serial file (SERIAL.ENC or SERIAL.AIO, in the folder or its ENC_ROOT)
    // without its catalogue CATALOG.031: a set that cannot be read.
    static bool IsSetWithoutCatalogue(const std::string& folder);
    // The first archive of the folder unpacked into S63SYS\TEMP (emptied first): 0 with
    // `unpackFolder` set; kUnspecifiedError without a folder or an archive; the negative result
    // of emptying or unpacking; kExceptionOccurred.
    int32_t UnpackChartWorldArchives(const std::string& folder, std::string& unpackFolder) const;
    int32_t ClearChartWorldTemp(const std::string& folder) const;
    // Hands the three list fonts to the folder control, the third first: 1 when it took them,
    // 0 without a control or when it refused them.
    int32_t ConfigureDirectoryControl(DirectoryControlAppearance* control) const;

    // ---- Work catalogue ----
    // "CATALOG.031" of the work folder for `cells` and the support files to copy with them:
    // 0; kUnspecifiedError when it cannot be written; kExceptionOccurred.
    int32_t WriteWorkCatalogue(const std::vector<S63_Cell>& cells, const std::vector<S63_SupportFile>& supportFiles) const;

    // ---- Import of an exchange set, cell by cell (on the loading thread) ----
    // The three reporting callbacks; without one its text is dropped.
    void ReportMessage(const std::string& text, bool timeStamped, bool keep) const;
    void ReportLog(const std::string& text, bool timeStamped, bool indented) const;
    void ReportAppend(const std::string& text) const;
    // Prepares one exchange set (`set`: the current one when null) or volume `volume` of the
    // media listing: start lines, the missing base media question (through `thread`), the
    // product list, target database "(S63-xx)", folders, database state and loading queue.
    // 0; kNoValidChartData; kAbortedByUser; the product list's or the work folder's failure;
    // PreparePlainImport's result for plain S-57 data; kExceptionOccurred.
    int32_t ImportMedia(LoadThreadForImport* thread, S63_CD* set, int32_t volume, bool continuation);
    // The loading queue of currentSet as plain S-57 data into targetDatabase. 0 (the queue may be
    // empty); kNoValidChartData; kFilesystemError when the work folder cannot be made;
    // kExceptionOccurred.
    int32_t PreparePlainImport(LoadThreadForImport* thread);
    // Leaves the next cell of the queue, its support files and CATALOG.031 in the work folder,
    // beside the accepted workCells (the folder is emptied first when there are none).
    // 0 ready; kFinished; kCriticalError for an empty entry; kCellFileNotFound;
    // kFilesystemError; kCellCrcIncorrect; for S-63 data kSignatureInvalid and
    // kUnsupportedS63Version (an encrypted cell); the work catalogue's failure;
    // kExceptionOccurred. A failed cell goes to the thread's not-loaded files.
    int32_t PrepareNextCell();
    // The cell just prepared is to be imported: it joins workCells.
    void AcceptPreparedCell();
    // The next entry of the queue is the next update of the last accepted cell (the same cell,
    // the following file number), so that it can join it in the work folder.
    bool NextQueuedFollows() const;
    // The work folder as the import of workCells takes it: a cell prepared but not accepted is
    // taken out again and the catalogue names workCells. 0; the catalogue's failure.
    int32_t ReadyWorkCells();
    // The start lines of the current medium, appended.
    void GetImportStartTexts(std::vector<std::string>& lines) const;
    // The work folder removed, the database state and the queue emptied. 0 or kExceptionOccurred.
    int32_t CleanupAfterImport();
    // The file name (with extension) of the cell being prepared.
    const std::string& CurrentChartName() const { return currentCell.fileName; }
    // The cells of the loading queue.
    int32_t QueueSize() const { return static_cast<int32_t>(loadQueue.size()); }

    const std::filesystem::path& programFolder() const { return programFolder_; }
    // The S63SYS folder (its existing spelling), and a file in it.
    std::filesystem::path SystemPath(std::string_view relative = {}) const;

private:
    // The state of one import reset; the queue emptied.
    void ResetImportState();
    // The counters of the next-cell steps for `cellsToLoad` cells.
    void StartProgress(int32_t cellsToLoad);
    // "(%d cells have already been installed and have been skipped)", logged and shown.
    void ReportInstalledCells(int32_t count) const;
    // workFolder, databaseName and databaseFolder for targetDatabase. kFilesystemError (the
    // path logged) when the work folder cannot be made owner-only.
    int32_t SetImportFolders();
    // The S-63 checks of the copied cell: signature with the certificate that verified the set,
    // and a readable ISO 8211 file.
    int32_t CheckS63Cell(const std::string& copy);
    double Now() const;

    // The operator's choice of verifier is stored (it is not on a first start).
    bool VerifierChoiceStored() const;

    std::filesystem::path programFolder_;
    const ListFontMaker* fonts_;
    mutable std::mutex lists_;  // guards the two published lists below
    std::shared_ptr<const OutdatedCellMap> s57Outdated_;
    std::shared_ptr<const std::map<std::string, S63CellState>> s63CellStates_;
};

}  // namespace korvan::chartimport
