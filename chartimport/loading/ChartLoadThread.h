#pragma once
// The chart load job: the medium copied to the copy folder when asked, every selected exchange
// set prepared by the import manager and each cell of its loading queue prepared and imported by
// the S-57 importer, the database finalized, its contents file refreshed, a BASE medium recorded
// as installed, the outdated S-57 list kept, and the summary written to the day's import log and
// the processing list; damaged cells that the set's scan could not read are named among the
// files not loaded, and a database that the load made and no cell went into is removed. It runs
// on the job runner's thread (ChartJobRunner.h); the window hears of it through the progress
// record and its main-thread steps. It is also the base of the finalize
// and delete jobs, which reuse its log, messages and steps.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "chartimport/ChartImportNeeds.h"
#include "chartimport/S57Records.h"
#include "chartimport/loading/ImportLog.h"

namespace korvan::chartimport {

class S63Manager;
class S57Importer;
class S63_ProgressData;
struct S63_CD;

// Why a damaged cell file of a set was not loaded, in its log line.
inline constexpr const char* kDamagedCellText = "The cell file is damaged: its header cannot be read.";
class ChartJobWindow;
class MainThreadForJobs;

// What a job works with; none is owned. A missing manager or importer leaves the job to its
// end step; a missing progress record drops the progress.
struct ChartJobContext {
    S63Manager* manager = nullptr;
    S57Importer* importer = nullptr;
    S63_ProgressData* progress = nullptr;
    ChartJobWindow* window = nullptr;
    MainThreadForJobs* mainThread = nullptr;
};

class ChartLoadThread : public LoadThreadForImport {
public:
    // `logPath`: the day's import log; `copyFolder`: where the medium is copied first (empty:
    // no copy).
    ChartLoadThread(const ChartJobContext& context, std::string logPath, std::string copyFolder);
    ~ChartLoadThread() override;
    ChartLoadThread(const ChartLoadThread&) = delete;
    ChartLoadThread& operator=(const ChartLoadThread&) = delete;

    // The job, on the job's thread. Never throws.
    virtual void Execute();

    // One line of the import log: stamped "dd.mm.yy hh:nn " or indented by as many blanks, CR LF
    // ended; failures ignored.
    void WriteLog(const std::string& text, bool stamp, bool indent) const;
    // A line for the processing list, and text appended to its last line.
    void AddMessage(const std::string& text, bool stamp, bool keep) const;
    void AppendMessage(const std::string& text) const;
    // Progress before each cell.
    void ReportCellProgress() const;
    // The medium copied into the copy folder (emptied first); failures reported, never fatal.
    void CopyMedium(const std::string& source, const std::string& copyFolder) const;

    // The summary of a load from the database's cells after it and the two file lists.
    static void BuildSummary(const std::map<std::string, S57_VerifyData>& databaseCells,
                             const std::vector<std::string>& loadedFiles,
                             const std::vector<std::string>& notLoadedFiles, std::vector<std::string>& lines,
                             const std::function<std::string(uint32_t agency)>& agencyName);
    // The result block: completed or stopped, the summary and the count lines.
    void WriteResultLines() const;

    // ---- LoadThreadForImport ----
    void AddCellNotLoaded(const std::string& cell) override;
    void AddCellLoaded(const std::string& cell) override;
    ErrorReportAnswer ShowErrorReport(const std::string& report, const std::string& cell) override;
    void SetVerificationCode(int32_t code) override { verificationCode_ = code; }
    void ReportStateProgress(int32_t done, int32_t total) override;
    bool AskYesNo(const std::string& question) override;

    const std::vector<std::string>& NotLoadedFiles() const { return notLoadedFiles_; }
    const std::vector<std::string>& LoadedFiles() const { return loadedFiles_; }
    const std::vector<std::string>& SummaryLines() const { return summaryLines_; }
    int32_t LoadedCount() const { return loadedCount_; }

protected:
    // To the window (no stamp, no keep) and to the log (stamped).
    void Report(const std::string& text) const;
    // Empty log lines.
    void WriteEmptyLogLines(int count) const;
    // Runs a job's steps: an exception escaping them is traced, `critical` goes to the window
    // (keep) and the log, and `emptyLines` empty log lines follow.
    void RunSteps(const char* where, const std::function<void()>& steps, const std::string& critical, int emptyLines) const;
    // A window step on the main thread, waited for; skipped while the program closes.
    void OnMainThread(const std::function<void(ChartJobWindow&)>& step) const;
    void UpdateProgress(int32_t done, int32_t total, const std::string& status, const std::string& detail) const;
    // The job registered with, or taken from, the manager and the importer.
    void RegisterWith(S63Manager* manager, S57Importer* importer);
    void Unregister();
    // The end of every job: the busy flag cleared, the importer stopped, the stop flag set.
    void EndJobFlags() const;
    // On the main thread: the loader lock the synchronisation service granted is given back.
    void ReleaseLoaderLockStep() const;

    ChartJobContext context_;

private:
    // On the main thread: the error report window asked with reportText_ and reportChart_; its
    // answer into reportAnswer_.
    void FillErrorReport(ChartJobWindow& window);
    void RunLoad();
    // The damaged cell files of the set, which the scan could not read: each logged and named
    // as not loaded.
    void ReportDamagedCells(const S63_CD& set);
    void CellLoop(int32_t& result);
    void Finalize(int32_t& result);
    // A load of which no cell went in leaves no empty database that it made itself.
    void RemoveDatabaseMadeInVain(const std::string& database) const;

    mutable ImportLogFile log_;
    std::string copyFolder_;
    std::vector<std::string> notLoadedFiles_;
    std::vector<std::string> loadedFiles_;
    std::vector<std::string> summaryLines_;
    int32_t loadedCount_ = 0;
    int32_t verificationCode_ = 0;
    std::string reportText_;   // the importer's question while it is asked
    std::string reportChart_;
    ErrorReportAnswer reportAnswer_ = kReportContinue;
    std::vector<std::string> databasesBefore_;  // the installed chart databases when the load began
};

}  // namespace korvan::chartimport
