/*
 * Runs chart jobs one at a time on a background thread. The three start methods only build their
 * job; Start claims running_, joins the thread that ended before and launches the new one, which
 * clears running_ when the job is done. Stopping is cooperative: a shared flag is raised and a
 * busy importer is told to abort, then the job ends by itself. The job object must outlive its
 * thread, so it is replaced or freed only after a join.
 */
#include "chartimport/loading/ChartJobRunner.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "chartimport/importer/S57Importer.h"
#include "chartimport/loading/DeleteDBCellThread.h"
#include "chartimport/loading/FinalizeDBThread.h"
#include "chartimport/loading/JobFlags.h"

namespace korvan::chartimport {

namespace {

constexpr int kLowestPriority = 19;

}  // namespace

void LowerThisThreadsPriority()
{
    // On Linux the nice value of a thread id is that thread's alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLowestPriority);
}

ChartJobRunner::ChartJobRunner(const ChartJobContext& context) : context_(context) {}

ChartJobRunner::~ChartJobRunner()
{
    StopAndJoin();
}

void ChartJobRunner::SetWindow(ChartJobWindow* window, MainThreadForJobs* mainThread)
{
    context_.window = window;
    context_.mainThread = mainThread;
}

bool ChartJobRunner::StartLoad(const std::string& logPath, const std::string& copyFolder)
{
    return Start(std::make_unique<ChartLoadThread>(context_, logPath, copyFolder));
}

bool ChartJobRunner::StartFinalize(const std::string& logPath, const std::string& databaseFolder, const std::string& databaseName)
{
    return Start(std::make_unique<FinalizeDBThread>(context_, logPath, databaseFolder, databaseName));
}

bool ChartJobRunner::StartDelete(const std::string& logPath, const std::string& cell, const std::string& databaseName)
{
    return Start(std::make_unique<DeleteDBCellThread>(context_, logPath, cell, databaseName));
}

bool ChartJobRunner::Start(std::unique_ptr<ChartLoadThread> job)
{
    // The exchange stands last, so a start refused for another reason leaves running_ clear. Being
    // atomic, it lets only one of two simultaneous callers through.
    if (!job || context_.window == nullptr || ChartLoadingBusy || running_.exchange(true)) return false;
    if (thread_.joinable()) thread_.join();  // the last job has ended: running_ was clear
    job_ = std::move(job);
    thread_ = std::jthread([this] {
        LowerThisThreadsPriority();
        job_->Execute();
        running_ = false;
    });
    return true;
}

void ChartJobRunner::RequestStop()
{
    if (!ChartLoadingBusy) return;
    ChartLoadingStopRequested = true;
    if (context_.importer != nullptr && context_.importer->Importing) context_.importer->Abort();
}

void ChartJobRunner::Join()
{
    if (thread_.joinable()) thread_.join();
}

void ChartJobRunner::StopAndJoin()
{
    // running_ is set before the thread is created, so this also covers a job that has only just
    // been started.
    if (running_) {
        ChartLoadingStopRequested = true;
        if (context_.importer != nullptr && context_.importer->Importing) context_.importer->Abort();
    }
    Join();
    job_.reset();
}

}  // namespace korvan::chartimport
