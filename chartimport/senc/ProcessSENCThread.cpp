/*
 * Runs SENC jobs one at a time on a worker thread fed from a single slot. A submitter fills the
 * slot and sets m_hPoke; Execute wakes, copies the slot into a local Job, and Run passes it to the
 * builder manager. m_csLock covers the slot, the result and the listeners of the running job, but
 * is not held while the job runs, so other threads can poll or cancel meanwhile. exitMutex_ guards
 * only hasExited_, which the destructor waits for.
 */
#include "chartimport/senc/ProcessSENCThread.h"

#include <chrono>
#include <cstdlib>
#include <exception>
#include <pthread.h>
#include <utility>

#include "chartimport/senc/NavtorS63Manager.h"
#include "platform/win/Trace.h"

namespace sorna {

namespace {
constexpr auto kIdleWait = std::chrono::milliseconds(1000);
// How long the destructor waits for a cancelled job to reach the toolkit's next call.
constexpr auto kStopWait = std::chrono::minutes(2);
}  // namespace

// A copy of the slot for one run. Its own listener references keep the listeners alive even if the
// slot is overwritten while the job is running.
struct TProcessSENCThread::Job {
    int32_t type = kSencJobNone;
    sdk::SDKRefPtr<SENCBuilderEventsListener> buildListener;
    bool navStick = false;
    std::vector<std::string> sources;
    std::string databaseName;
    std::string sourcePath;
    sdk::SDKRefPtr<SENCValidationEventsListener> validationListener;
    bool validateInstalled = false;
    std::string validationPath;
};

TProcessSENCThread::TProcessSENCThread(std::function<void()> onTerminated)
    : onTerminated_(std::move(onTerminated)), thread_([this](std::stop_token stop) { Execute(stop); })
{
}

TProcessSENCThread::~TProcessSENCThread()
{
    // The stop is requested before the lock is taken. Execute tests it under the same lock just
    // before it publishes the running listeners, so either it sees the stop and starts no job, or
    // the listeners are already set here and get cancelled.
    thread_.request_stop();
    {
        std::lock_guard lock(m_csLock);
        if (runningBuild_) runningBuild_->Cancel();
        if (runningValidation_) runningValidation_->Cancel();
    }
    // Ends the idle wait at once; otherwise the thread would notice the stop only when kIdleWait
    // runs out.
    m_hPoke.Set();
    std::unique_lock lock(exitMutex_);
    if (!exited_.wait_for(lock, kStopWait, [this] { return hasExited_; })) {
        korvan::win::LogError("TProcessSENCThread", "the SENC job did not stop after its cancel: the program ends here");
        std::abort();
    }
    lock.unlock();
    thread_.join();
}

void TProcessSENCThread::QueueBuild(int32_t jobType, sdk::SDKRefPtr<SENCBuilderEventsListener> listener, bool navStick,
                                    std::vector<std::string> sources, std::string databaseName, std::string sourcePath)
{
    std::lock_guard lock(m_csLock);
    m_bValidateInstalled = false;
    m_sValidationPath.clear();
    m_bValidationJob = false;
    m_nJobType = jobType;
    m_spBuildListener = std::move(listener);
    m_bNavStick = navStick;
    m_vSources = std::move(sources);
    m_sDatabaseName = std::move(databaseName);
    m_sSourcePath = std::move(sourcePath);
    // Cleared here as well as in Execute, so that a caller polling before the thread has woken
    // does not take the previous job's finish for its own.
    m_bJobFinished = false;
}

void TProcessSENCThread::QueueValidation(sdk::SDKRefPtr<SENCValidationEventsListener> listener, bool validateInstalled,
                                         std::string validationPath)
{
    std::lock_guard lock(m_csLock);
    m_bValidationJob = true;
    m_nJobType = kSencJobValidate;
    m_spValidationListener = std::move(listener);
    m_bValidateInstalled = validateInstalled;
    m_sValidationPath = std::move(validationPath);
    m_bNavStick = false;
    m_vSources.clear();
    m_sDatabaseName.clear();
    m_sSourcePath.clear();
    m_bJobFinished = false;
}

bool TProcessSENCThread::IsJobFinished() const
{
    std::lock_guard lock(m_csLock);
    return m_bJobFinished;
}

bool TProcessSENCThread::HasTerminated() const
{
    std::lock_guard lock(m_csLock);
    return terminated_;
}

void TProcessSENCThread::GetStatus(WideString& resultPath, int32_t& resultCode) const
{
    std::lock_guard lock(m_csLock);
    resultPath = m_wsResultPath;
    resultCode = m_nResultCode;
}

// Only job 1 fills resultPath; for the other types it stays empty and the code alone tells the
// outcome.
void TProcessSENCThread::Run(const Job& job, WideString& resultPath, int32_t& resultCode)
{
    const ISENCBuilderManagerSP builder = TakeFacadeBuilder();
    if (!builder) {
        resultCode = sdk::SDK_E_POINTER;
        return;
    }
    switch (job.type) {
    case kSencJobBuildFromSources:
        resultCode = builder->BuildFromSources(job.navStick, job.sources, job.databaseName, job.buildListener.get(), resultPath);
        break;
    case kSencJobBuildFromSource: resultCode = builder->BuildFromSource(job.databaseName, job.sourcePath, job.buildListener.get()); break;
    case kSencJobRebuild: resultCode = builder->RebuildDatabase(job.databaseName, job.sourcePath, job.buildListener.get()); break;
    case kSencJobInstall:
        resultCode = job.sources.empty() ? sdk::SDK_E_ARGUMENT
                                         : builder->InstallSencDatabase(job.sources.front(), job.databaseName, job.buildListener.get());
        break;
    case kSencJobValidate:
        resultCode = job.validationPath.empty()
                         ? sdk::SDK_E_ARGUMENT
                         : builder->ValidateDatabase(job.validationPath, job.validateInstalled, job.validationListener.get());
        break;
    // kSencJobNone or an unknown type does no work and counts as success.
    default: resultCode = sdk::SDK_OK; break;
    }
}

// Execute cleared m_bJobFinished when it took the job, and a throw skips the line that sets it
// again. A poller therefore has to look at HasTerminated too, or it would wait for ever.
void TProcessSENCThread::Terminated(const std::string& what)
{
    korvan::win::LogError("TProcessSENCThread", std::string(kSencThreadFailedText) + " " + what);
    {
        std::lock_guard lock(m_csLock);
        terminated_ = true;
        runningBuild_.reset();
        runningValidation_.reset();
    }
    // Called without m_csLock, so the owner may use HasTerminated or GetStatus from it. It must
    // not destroy this object there: the destructor waits for hasExited_, which is set only after
    // the callback returns.
    if (onTerminated_) onTerminated_();
}

void TProcessSENCThread::Execute(std::stop_token stop)
{
    sched_param lowest{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &lowest);
    try {
        while (!stop.stop_requested()) {
            if (m_hPoke.Wait(kIdleWait) == korvan::win::WaitResult::Timeout) continue;
            // Reset before the slot is read: a poke that arrives during the job stays set and
            // starts another round, whereas a reset after the job would lose it.
            m_hPoke.Reset();
            if (stop.stop_requested()) break;
            Job job;
            {
                std::lock_guard lock(m_csLock);
                m_bJobFinished = false;
                job.type = m_nJobType;
                if (!m_bValidationJob) {
                    job.buildListener = m_spBuildListener;
                    job.navStick = m_bNavStick;
                    job.sources = m_vSources;
                    job.databaseName = m_sDatabaseName;
                    job.sourcePath = m_sSourcePath;
                } else if (job.type == kSencJobValidate) {
                    job.validationListener = m_spValidationListener;
                    job.validateInstalled = m_bValidateInstalled;
                    job.validationPath = m_sValidationPath;
                }
                // A stop asked for meanwhile: the destructor cancels only what it sees running.
                if (stop.stop_requested()) break;
                runningBuild_ = job.buildListener;
                runningValidation_ = job.validationListener;
            }
            WideString resultPath;
            int32_t resultCode = sdk::SDK_OK;
            Run(job, resultPath, resultCode);
            // Result and finished flag change under one lock, so a poller that sees true reads the
            // matching path and code.
            std::lock_guard lock(m_csLock);
            m_wsResultPath = resultPath;
            m_nResultCode = resultCode;
            m_bJobFinished = true;
            runningBuild_.reset();
            runningValidation_.reset();
        }
    } catch (const std::exception& e) {
        Terminated(e.what());
    } catch (...) {
        Terminated("not a standard exception");
    }
    // Reached after an exception too, so the destructor does not sit out kStopWait for a thread
    // that has already failed.
    std::lock_guard lock(exitMutex_);
    hasExited_ = true;
    exited_.notify_all();
}

}  // namespace sorna
