/*
 * Remembers each user and need pair in a set shared by all threads and logs only its first report.
 */
#include "core/MissingNeed.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::core {

void LogMissingNeed(std::string_view user, std::string_view need, std::string_view layer)
{
    static std::mutex lock;
    static std::set<std::string, std::less<>> logged;
    std::string key = std::string(user) + "/" + std::string(need);
    {
        std::lock_guard guard(lock);
        if (!logged.insert(std::move(key)).second) return;
    }
    // Outside the lock, so other callers need not wait for the log.
    win::LogError(user, std::string(need) + " is not connected to " + std::string(layer));
}

}  // namespace korvan::core
