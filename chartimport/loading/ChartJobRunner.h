#pragma once
// The owner of the chart jobs: one job at a time on a thread of its own at the lowest
// priority. The chart loading window starts jobs through it and asks it to stop one (ABORT);
// the program's end stops the running job and joins its thread before the engines it uses go.

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "chartimport/loading/ChartLoadThread.h"

namespace korvan::chartimport {

// Puts the calling thread at the priority of a chart job's thread (the lowest: nice 19), below
// the program's other work; threads it starts then inherit it.
void LowerThisThreadsPriority();

class ChartJobRunner {
public:
    // `context`'s window and main thread may be connected later (SetWindow).
    explicit ChartJobRunner(const ChartJobContext& context);
    // Stops and joins a running job.
    ~ChartJobRunner();
    ChartJobRunner(const ChartJobRunner&) = delete;
    ChartJobRunner& operator=(const ChartJobRunner&) = delete;

    // The chart loading window and the main thread that runs its steps.
    void SetWindow(ChartJobWindow* window, MainThreadForJobs* mainThread);
    const ChartJobContext& Context() const { return context_; }

    // The jobs of the window's buttons, started at once. False (nothing started) while a job
    // runs or without a window.
    bool StartLoad(const std::string& logPath, const std::string& copyFolder);
    bool StartFinalize(const std::string& logPath, const std::string& databaseFolder, const std::string& databaseName);
    bool StartDelete(const std::string& logPath, const std::string& cell, const std::string& databaseName);
    // Starts a job made by the caller (false as above).
    bool Start(std::unique_ptr<ChartLoadThread> job);

    // ABORT: the job stops at its next check; the importer stops the cell it imports.
    void RequestStop();
    // A job is running.
    bool Running() const { return running_; }
    // Waits for the running job to end (none: at once).
    void Join();
    // At program end: the job asked to stop and joined.
    void StopAndJoin();

private:
    ChartJobContext context_;
    std::atomic<bool> running_{false};
    std::unique_ptr<ChartLoadThread> job_;
    std::jthread thread_;
};

}  // namespace korvan::chartimport
