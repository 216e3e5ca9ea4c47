#pragma once
// The S-57 importer: loads S-57 cells (prepared and verified by the import manager) into a chart
// database through the chart engine's catalogue manager, and turns the manager's events into
// what the operator and the logs see: the phase and result of each cell, lines of the import
// log, a ".LLL" log per cell in the database folder, the Continue/Skip/Stop question on a cell
// with errors or warnings, and the progress of a finalization with the remaining time. It
// prepares a database before an import or finalization, finalizes it afterwards and keeps the
// marker "sorna-updating.dat" in the database folder from the first successful import of a run
// until the database is finalized. One instance, made by the program's chart loading set-up and
// reached through TheS57Importer.
//
// Results are HRESULTs (negative: failure); no operation throws.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chartimport/ChartImportNeeds.h"
#include "platform/win/Com.h"

namespace ce::import {
class CatalogueManager;
}

namespace korvan::chartimport {

class S57Importer;
extern S57Importer* TheS57Importer;

// The events of the catalogue manager, by dispatch identifier.
enum ImportEventId : int32_t {
    kEventText = 1,
    kEventFileText = 2,
    kEventInfo = 3,
    kEventPhase = 4,
    kEventMessage = 5,
    kEventFileProgress = 6,
    kEventCellResult = 17,
};
inline constexpr win::HRESULT DISP_E_MEMBERNOTFOUND = win::MakeHResult(0x80020003);
inline constexpr win::HRESULT DISP_E_PARAMNOTFOUND = win::MakeHResult(0x80020004);

// Import results of the catalogue manager that have a text of their own.
inline constexpr win::HRESULT kImportOperationAborted = win::MakeHResult(0x800703E3);  // Windows error 995
inline constexpr win::HRESULT kImportUserCancelled = win::MakeHResult(0x800704C7);     // Windows error 1223
inline constexpr win::HRESULT kImportRegistryUnreadable = win::MakeHResult(0x800703F4);  // Windows error 1012

// The verification result of a cell cancellation update (see S57Verification.h).
inline constexpr int32_t kVerifyCodeCancellation = 2;

// A cell file of an import and the import manager's verification result of it.
struct ImportedCellFile {
    std::string name;  // such as GB100001.001
    int32_t verifyCode = 0;
};

class S57Importer {
public:
    // Now as an OLE date in days; the estimate of the remaining time reads it.
    using Clock = std::function<double()>;

    explicit S57Importer(Clock clock = {});
    ~S57Importer();
    S57Importer(const S57Importer&) = delete;
    S57Importer& operator=(const S57Importer&) = delete;

    // S_OK when ready (at once when it already is); the catalogue manager's failure otherwise,
    // nothing of the attempt kept.
    win::HRESULT Initialize();
    // Safe when not initialised; aborts an import in progress.
    void Uninitialize();
    // At the start of a loading run: the marker is written after the next successful import, and
    // the engine verifies with the verifier the import manager chose (simpleVerifierInUse).
    win::HRESULT PrepareLoading();
    // Selects the database with the present date, the text "ID" and the five options:
    // E_INVALIDARG for an empty name; E_UNEXPECTED when not initialised or on an exception.
    win::HRESULT PrepareDatabase(const std::string& database);
    // Imports the cells of `sourceFolder` into the database (folder ending in "/"); `verifyCode`
    // is the import manager's verification result of the cell. False for an empty or missing
    // folder or an empty name (nothing logged), or when the import failed (its text logged and
    // posted); true when it succeeded or the operator's answer skipped the cell.
    bool Import(const std::string& sourceFolder, const std::string& database, const std::string& cell,
                const std::string& databaseFolder, int32_t verifyCode);
    // The same for the files of one cell in the folder (its base and updates, or updates), read
    // by the engine in one import: each file gets the lines, the result and the cell log entries
    // of its own import; the question on errors or warnings names the last file.
    bool Import(const std::string& sourceFolder, const std::string& database, const std::vector<ImportedCellFile>& files,
                const std::string& databaseFolder);
    // Asks the catalogue manager to stop the operation in progress (any thread). Always true.
    bool Abort();
    // The result of the finalization; on success the marker is deleted.
    win::HRESULT FinalizeDatabase(const std::string& database, const std::string& databaseFolder, bool full);
    // The producing agency's name; empty (and asked again next time) when unknown.
    std::string GetAgencyName(uint32_t code);
    // The folder (ending in "/") or its ENC_ROOT holds CATALOG.030 or CATALOG.031: `folder`
    // then names that one and SourceFolder takes it.
    bool FindCatalogFile(std::string& folder);
    // A failure the operator must see: through `showImportError`, else logged.
    void ShowImportError(const std::string& text) const;

    // The event routine of the catalogue manager's events, the arguments in declaration order
    // (the message event's answer, its fourth, is replaced in place): S_OK;
    // DISP_E_PARAMNOTFOUND without arguments; DISP_E_TYPEMISMATCH for an argument of the wrong
    // type; DISP_E_MEMBERNOTFOUND for an unknown event.
    win::HRESULT OnEvent(int32_t dispatchId, std::vector<win::Variant>* arguments);
    // Continue, Skip or Stop for the report of a cell: through the attached loading thread, else
    // the error report window, else Continue.
    ErrorReportAnswer AskErrorAction(const std::string& report, const std::string& cell);

    // ---- Fields, in their order ----
    bool Initialized = false;
    std::atomic<bool> Importing{false};  // inside the catalogue manager's import call (read by other threads)
    bool NewDatabase = false;   // the target database did not exist before the import
    std::string DatabaseName;
    std::string DatabaseFolder;  // ends in "/"
    std::string SourceFolder;
    std::string CellName;       // the file being imported (in turn each of CellFiles)
    bool AutoDecide = false;    // the error question is answered without asking
    bool CellSkipped = false;   // the current cell was skipped or the import stopped
    bool MarkerPending = false;
    double ProgressStartTime = -1.0;  // OLE date of the first progress report; -1 none
    int32_t ProgressStartPercent = -1;
    int32_t VerifyCode = 0;     // of CellName
    std::vector<ImportedCellFile> CellFiles;  // of the import in progress
    std::map<uint32_t, std::string> AgencyNames;
    LoadThreadForImport* LoadThread = nullptr;      // not owned
    ErrorReportForImport* ErrorReport = nullptr;    // the error report window, when it exists
    LogLineCallback OnLog;
    MessageCallback OnMessage;
    NoticeCallback OnCellStatus;
    std::function<void(const std::string& text)> showImportError;

private:
    void OnPhase(const std::string& phase);
    void OnMessageEvent(int32_t kind, const std::string& file, const std::string& report, int32_t& answer);
    void OnCellResult(const std::string& file, int32_t flags);
    void OnProgress(const std::string& report);
    int32_t DecideOnReport(const std::string& file, const std::string& report, int32_t proposal);
    void Log(const std::string& text, bool timeStamped, bool indented) const;
    void Message(const std::string& text) const;
    void CellStatus(const std::string& text) const;
    double Now() const;
    // Runs `step` with CellName and VerifyCode of each of CellFiles in turn; the last stays.
    void ForEachCellFile(const std::function<void()>& step);

    Clock clock_;
    std::unique_ptr<ce::import::CatalogueManager> CatManager;
};

}  // namespace korvan::chartimport
