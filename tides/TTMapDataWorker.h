#pragma once
// The worker thread of the chart tide data: it sleeps on its event until the tide manager
// queues a request, asks its own server object for the predictions (tides over a day at a
// 1440-minute interval, streams over a minute at 1 minute), hands the texts back under the
// shared lock and posts WM_TIDE_MAPDATA_READY to the main window. It never holds more than one
// request: a request queued meanwhile replaces the one before, and a result not yet taken is
// replaced by the next.
//
// The owner destroys it before the shared state and the window: the destructor asks the thread
// to end, wakes it and joins it (it ends within 100 ms of waiting, or after its server call).

#include <memory>
#include <thread>

#include "outside/tideserver/TideServer.h"
#include "platform/win/Sync.h"
#include "tides/TTMapDataShared.h"
#include "tides/TidesNeeds.h"

namespace korvan::tides {

class TTMapDataWorker {
public:
    // Starts the thread at the lowest priority; `install`, `shared` and `window` outlive it.
    TTMapDataWorker(tideserver::TideServerInstall& install, TTMapDataShared& shared, MainWindowForTides& window);
    ~TTMapDataWorker();
    TTMapDataWorker(const TTMapDataWorker&) = delete;
    TTMapDataWorker& operator=(const TTMapDataWorker&) = delete;

    // Wakes the thread for the request now queued.
    void Signal() { Event.Set(); }

    // The twin of the manager's query with the worker's server: needs only that the server
    // exists, end >= start and interval > 0.
    static bool QueryPredictions(tideserver::TideServer* server, const std::string& list, double start, double end,
                                 int32_t intervalMinutes, std::string& result);

    win::ManualResetEvent Event{"TTMapDataWorker"};

private:
    void Execute(std::stop_token stop);

    tideserver::TideServerInstall& install_;
    TTMapDataShared& shared_;
    MainWindowForTides& window_;
    std::jthread thread_;
};

}  // namespace korvan::tides
