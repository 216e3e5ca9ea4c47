/*
 * Polls a condition on the calling thread until it holds or the time limit has passed.
 */
#include "chartloading/install/JobEndWait.h"

#include <string>
#include <thread>

#include "platform/win/Trace.h"

namespace korvan::chartloading {

bool WaitForJobEnd(const std::function<bool()>& ended, std::chrono::milliseconds limit, std::string_view who)
{
    // The steady clock does not follow changes of the system time. The condition is looked at
    // before the time, so even a limit of 0 gives true for a job that has already ended.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ended()) {
        if (std::chrono::steady_clock::now() >= until) {
            win::LogError(who, "the stopped job did not end within " + std::to_string(limit.count()) +
                                   " ms: it is abandoned and ends on its own; the program goes on");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace korvan::chartloading
