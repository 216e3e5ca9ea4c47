#pragma once
// The chart engine database job (CM93 v3 and Jeppesen databases): the database of the medium
// that the set-up has read is installed, or the installed one updated to the medium's edition,
// in the background while the chart loading window shows the processing page.
//
// Steps: the medium copied into the chart copy folder first when one is set, exists and does
// not hold the medium already (the engine then installs from the copy; a failed copy leaves
// the medium as it was detected); the signature checked (a check that cannot be performed asks
// the operator "Continue?"); then the install or update. Each step goes to the window's
// processing list through the progress record's queue and to the day's import log.
//
// Threads: the job runs on a thread of its own at the lowest priority; the window's start and
// end steps and the operator's question run on the main thread through MainThreadForJobs. The owner's
// destruction asks the job to stop and joins it; a stopped job skips its end steps.

#include <atomic>
#include <cstdint>
#include <stop_token>
#include <string>
#include <thread>

namespace korvan::chartimport {
class MainThreadForJobs;
class S63_ProgressData;
}  // namespace korvan::chartimport

namespace korvan::chartloading {

class SetupManager;

// The chart loading window's steps of the job, on the main thread.
class DatabaseJobWindow {
public:
    virtual ~DatabaseJobWindow() = default;
    // The processing page shown for the step named by the set-up's progress text.
    virtual void ShowDatabaseJobStart() = 0;
    // The page's end, the detached database attached again and the loader lock given back.
    virtual void ShowDatabaseJobEnd() = 0;
    // The operator's answer to a signature check that could not be performed: load anyway? (The
    // window asks once, naming the missing key, and keeps the answer for the media after it.)
    virtual bool AskToLoadUnchecked(bool install) = 0;
};

// What the job works with; none is owned, all outlive the job.
struct DatabaseJobContext {
    SetupManager* setup = nullptr;  // none: the job only ends
    chartimport::S63_ProgressData* progress = nullptr;
    chartimport::MainThreadForJobs* mainThread = nullptr;
    DatabaseJobWindow* window = nullptr;
};

enum class DatabaseJobMode : int32_t { Install = 0, Update = 1 };

class CM93LoadThread {
public:
    CM93LoadThread(const DatabaseJobContext& context, std::string logPath, std::string copyPath, DatabaseJobMode mode);
    // Asks the running job to stop and waits for it.
    ~CM93LoadThread();
    CM93LoadThread(const CM93LoadThread&) = delete;
    CM93LoadThread& operator=(const CM93LoadThread&) = delete;

    // Runs Execute on the job's own thread, once.
    void Start();
    bool Running() const { return running_; }
    void Join();

    // The job's body on the calling thread.
    void Execute(std::stop_token stop);

    // A line for the processing list: `stamped` with the time, `status` for the explanatory
    // sentences that stay.
    void AddMessage(const std::string& text, bool stamped, bool status) const;
    // A line of the import log: "dd.mm.yy hh:nn text" when stamped, blanks of the stamp's
    // width and the text when indented; lost when the log cannot be opened.
    void WriteLog(const std::string& text, bool stamped, bool indented) const;
    // Empties (or makes) the copy folder and copies the medium into it; false after a reported
    // failure.
    bool CopyCharts(const std::string& mediumPath, const std::string& copyPath) const;

private:
    void Report(const std::string& text) const;
    void Announce(const std::string& text) const;
    void ReportStatus(const std::string& text) const;
    void OnMainThread(void (DatabaseJobWindow::*step)()) const;
    // On the main thread: the window shows the job's start (again for each step), its end.
    void ShowStart() const;
    void ShowEnd() const;
    // The operator's answer to a check that could not be performed; no without a window.
    bool AskToLoadUnchecked() const;
    void CopyWhenAsked(SetupManager& setup) const;
    int32_t CheckSignature(SetupManager& setup) const;
    void InstallOrUpdate(SetupManager& setup) const;

    DatabaseJobContext context_;
    std::string logPath_;
    std::string copyPath_;
    DatabaseJobMode mode_;
    std::atomic<bool> running_{false};
    std::jthread thread_;
};

}  // namespace korvan::chartloading
