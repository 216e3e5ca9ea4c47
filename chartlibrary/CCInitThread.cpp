#include "chartlibrary/CCInitThread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <exception>

#include "outside/chartengine/store/Database.h"
#include "platform/win/Trace.h"

namespace korvan::chartlibrary {

namespace {

constexpr int kLowerPriority = 5;  // a nice value: below the window, above the chart jobs

void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), kLowerPriority); }

}  // namespace

CCInitThread::~CCInitThread() { StopAndJoin(); }

bool CCInitThread::Start(std::shared_ptr<ce::Database> database, AgencyNames names, ListProgress progress,
                         Finished finished)
{
    if (!database || running_.exchange(true)) return false;
    if (thread_.joinable()) thread_.join();  // the last load has ended
    thread_ = std::jthread([this, database = std::move(database), names = std::move(names),
                            progress = std::move(progress), finished = std::move(finished)](std::stop_token stop) {
        LowerThisThreadsPriority();
        DatasetList list;
        try {
            list = ReadDatasetList(*database, names, progress, stop);
        } catch (const std::exception& e) {
            win::LogError("CCInitThread::Execute", e.what());
        }
        if (!stop.stop_requested()) finished(std::move(list));
        running_ = false;
    });
    return true;
}

void CCInitThread::StopAndJoin()
{
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
    running_ = false;
}

}  // namespace korvan::chartlibrary
