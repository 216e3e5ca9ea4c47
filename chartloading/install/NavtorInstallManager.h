#pragma once
// The SENC install manager: queues the chart loading window's SENC installs and validations on
// the program's SENC worker, keeps the job's listener, and on each poll of the window's 500 ms
// timer turns the listener's progress and messages into the progress bar, the stage text,
// processing memo lines and import log lines; at the job's end it shows the result, lists the
// errors and warnings, and records an S-63 exchange set built into a SENC database as
// installed. A worker that an exception ended ends its job as "Aborted due to errors", and no
// job starts on it any more (kNotInitialised).
//
// Validations are followed to their end as installs are (the timer runs for them too). The
// window also watches for the job's end (JobEnded) between its polls.
// Listener texts are cut to kMaxMessageChars and their control characters shown as blanks.
// Main thread only; the worker fills the listeners under their own locks. The destructor
// cancels a running job, waits for the worker to finish it (at most kStopWait; a job that has
// not stopped by then is abandoned to the worker, which holds its own references to the
// listeners, and logged), and drains and releases the listeners before the manager goes; the
// worker itself belongs to the program.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "chartimport/senc/ProcessSENCThread.h"
#include "chartimport/senc/SENCListeners.h"

namespace korvan::chartimport {
class S63Manager;
}

namespace korvan::chartloading {

class InstallWindow;

// The program the manager runs in: at a job's end the main program reloads the database that the
// window detached from its chart views ("Reloading database"); the chart loader program has no
// chart views and no such step.
enum class InstallProgram { MainProgram, ChartLoader };

class NavtorInstallManager {
public:
    static constexpr uint32_t kNotInitialised = 0x80000007u;
    static constexpr uint32_t kCannotBePerformed = 0x80000010u;
    static constexpr size_t kMaxMessageChars = 1024;
    static constexpr std::chrono::milliseconds kStopWait{30000};

    // `worker`: the program's SENC worker (none: nothing can be started); `imports`: the import
    // manager whose analysed exchange set a successful build records as installed.
    // `stopWait`: how long the destructor waits for a cancelled job to end.
    NavtorInstallManager(sorna::TProcessSENCThread* worker, chartimport::S63Manager* imports, InstallWindow* window,
                         InstallProgram program = InstallProgram::MainProgram, std::chrono::milliseconds stopWait = kStopWait);
    ~NavtorInstallManager();
    NavtorInstallManager(const NavtorInstallManager&) = delete;
    NavtorInstallManager& operator=(const NavtorInstallManager&) = delete;

    void SetSourceKind(bool isAio, bool isNavStick, bool isSenc);
    // Mode 0 ENC exchange set, 1 NavStick medium, 2 and 3 the builder's other builds, 4 install
    // of a ready SENC medium or database. 0 when queued; kNotInitialised without a worker (or
    // with one that an exception ended);
    // kCannotBePerformed for another mode (the page and the start lines are shown already).
    uint32_t StartInstall(int32_t mode, const std::vector<std::string>& sources, const std::string& target, const std::string& text,
                          const std::vector<std::string>& startLines, const std::string& logPath,
                          const std::vector<std::string>& importNames);
    // The worker's result code right after queueing; kNotInitialised without a worker.
    uint32_t StartValidation(const std::string& target, bool installed, const std::vector<std::string>& startLines,
                             const std::string& logPath);
    void Poll();
    void Abort();
    void WriteLog(const std::string& text, bool stamped, bool indented) const;

    bool Finished() const { return finished_; }
    // The worker has ended the job and Poll has not handled that yet: the window polls at once
    // rather than at its next 500 ms tick, so that a job's end is shown without delay.
    bool JobEnded() const;
    bool Running() const { return !finished_ && (build_ || validation_); }
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void Line(const std::string& text, bool stamped);  // the memo and the log
    void Announce(uint32_t item);
    void TakeMessages(sorna::SencJobRecord& listener);
    void Complete();
    void RegisterMedium(uint32_t code);
    bool WorkerDone() const;  // the job has finished, or an exception ended the worker

    std::string logPath_;
    sorna::TProcessSENCThread* worker_;
    chartimport::S63Manager* imports_;
    InstallWindow* window_;
    InstallProgram program_;
    std::chrono::milliseconds stopWait_;
    sdk::SDKRefPtr<sorna::SENCBuilderEventsListener> build_;
    sdk::SDKRefPtr<sorna::SENCValidationEventsListener> validation_;
    int32_t pollCount_ = 0;
    int32_t stage_ = -1;
    bool finished_ = false;
    bool validationMode_ = false;
    std::vector<std::string> importNames_;
    std::vector<std::string> problems_;
    uint32_t announcedItem_ = 0;
    bool sourceIsAio_ = false;
    bool sourceIsNavStick_ = false;
    bool sourceIsSenc_ = false;
    bool abortRequested_ = false;
};

// A listener text as a line: narrowed, control characters as blanks, at most `limit`
// characters ("..." marks a cut).
std::string ListenerText(const sorna::WideString& text, size_t limit = NavtorInstallManager::kMaxMessageChars);

}  // namespace korvan::chartloading
