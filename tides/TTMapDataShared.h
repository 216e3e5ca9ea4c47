#pragma once
// What the tide manager and its chart data worker share: the request the worker takes, the
// results it hands back, its failure flag and the manager's last error text, all under Lock.
// Texts cross between the threads by exchanging contents, never by sharing.

#include <string>

#include "platform/win/Sync.h"

namespace korvan::tides {

struct TTMapDataShared {
    win::CriticalSection Lock;
    double RequestTime = 0.0;     // UTC date-time of the request
    std::string TideRequest;      // station lists to predict, taken by the worker
    std::string StreamRequest;
    std::string TideResult;       // prediction texts, taken by the main thread
    std::string StreamResult;
    bool WorkerFailed = false;
    std::string LastError;        // the manager's last error text
};

}  // namespace korvan::tides
