#include "chartloading/install/JobEndWait.h"

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/win/Trace.h"

namespace korvan::chartloading {

void WaitForJobEnd(const std::function<bool()>& ended, std::chrono::milliseconds limit, std::string_view who)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ended()) {
        if (std::chrono::steady_clock::now() >= until) {
            win::LogError(who, "the stopped job did not end within " + std::to_string(limit.count()) +
                                   " ms: the program ends here rather than free what the job uses");
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace korvan::chartloading
