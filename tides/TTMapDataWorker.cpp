/*
 * Runs the background loop that turns queued station lists into prediction texts. Each round waits
 * for the event, takes the request under the shared lock, asks the server with the lock released,
 * stores the results under the lock again and posts to the window. Stop requests are checked
 * between these steps, so ending the thread waits for at most the server calls in progress.
 */
#include "tides/TTMapDataWorker.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include "chartsupport/ChartDates.h"
#include "platform/win/Trace.h"

namespace korvan::tides {

using namespace korvan::win;

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(100);
// The day-long span gives the next high or low water room to appear, while the equally long
// interval keeps the height samples few; the map record reads just the first.
constexpr double kTideSpanDays = 1.0;
constexpr int32_t kTideIntervalMinutes = 1440;
constexpr double kStreamSpanDays = 1.0 / 1440.0;
constexpr int32_t kStreamIntervalMinutes = 1;

// Linux applies the nice value to the single thread whose id is given, so this must run on the
// worker itself; 19 is the weakest priority.
void LowestPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19); }

}  // namespace

// The thread starts inside the initialiser list, so thread_ must stay the last member: Event and
// the references are then ready before Execute uses them.
TTMapDataWorker::TTMapDataWorker(tideserver::TideServerInstall& install, TTMapDataShared& shared,
                                 MainWindowForTides& window)
    : install_(install), shared_(shared), window_(window), thread_([this](std::stop_token stop) { Execute(stop); })
{
}

TTMapDataWorker::~TTMapDataWorker()
{
    thread_.request_stop();
    // Wakes a waiting thread at once instead of after the rest of its 100 ms step.
    Event.Set();
    thread_.join();
}

bool TTMapDataWorker::QueryPredictions(tideserver::TideServer* server, const std::string& list, double start,
                                       double end, int32_t intervalMinutes, std::string& result)
{
    if (!server || end < start || intervalMinutes <= 0) return false;
    const double from = chartsupport::DateTimeToVariantDate(start);
    double to = chartsupport::DateTimeToVariantDate(end);
    // Equal converted times would give an empty span, so the end moves one interval on: with 1
    // minute, by 1/1440 of a day.
    if (to == from) to = from + intervalMinutes / 1440.0;
    std::string text;
    // An empty text counts as failure, and the caller's result is written only on success.
    if (FAILED(server->GetPredictions(list, from, to, intervalMinutes, text)) || text.empty()) return false;
    result = std::move(text);
    return true;
}

void TTMapDataWorker::Execute(std::stop_token stop)
{
    LowestPriority();
    std::unique_ptr<tideserver::TideServer> server;
    // Without a server of its own the loop still runs, and every request fails.
    if (FAILED(install_.CreateServer(server))) server.reset();
    while (!stop.stop_requested()) {
        while (Event.Wait(kWaitStep) == WaitResult::Timeout)
            if (stop.stop_requested()) return;
        // The reset comes before the request is taken. A request queued after the swap sets the
        // event again and gets its own round; resetting later could erase that signal.
        Event.Reset();
        if (stop.stop_requested()) return;
        std::string tideRequest, streamRequest;
        double requestTime = 0.0;
        {
            const CriticalSectionLock lock(shared_.Lock);
            tideRequest.swap(shared_.TideRequest);
            streamRequest.swap(shared_.StreamRequest);
            requestTime = shared_.RequestTime;
        }
        if (stop.stop_requested()) return;
        bool failed = false;
        std::string message, tideResult, streamResult;
        if (!tideRequest.empty() &&
            !QueryPredictions(server.get(), tideRequest, requestTime, requestTime + kTideSpanDays, kTideIntervalMinutes,
                              tideResult)) {
            failed = true;
            message = "Failed to get tide prediction data from TotalTide";
        }
        if (!streamRequest.empty() &&
            !QueryPredictions(server.get(), streamRequest, requestTime, requestTime + kStreamSpanDays,
                              kStreamIntervalMinutes, streamResult)) {
            // One failed kind marks the whole round as failed, and if both fail the stream message
            // is the one kept.
            failed = true;
            message = "Failed to get stream prediction data from TotalTide";
        }
        if (stop.stop_requested()) return;
        {
            const CriticalSectionLock lock(shared_.Lock);
            // The swap also replaces results not yet taken, even with an empty text for a kind
            // that was not requested.
            tideResult.swap(shared_.TideResult);
            streamResult.swap(shared_.StreamResult);
            shared_.WorkerFailed = failed;
            if (!message.empty()) shared_.LastError = message;
        }
        if (stop.stop_requested()) return;
        window_.PostTideMapDataReady();
    }
}

}  // namespace korvan::tides
