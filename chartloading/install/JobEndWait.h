#pragma once
// The bounded wait of an owner for the end of a job that it has asked to stop, before it lets
// go of what the job reports into. A chart job never ends the program: past the limit the
// owner abandons the job (the worker keeps its own references to what the job uses, and the
// job ends at its next look at the stop request), and the log says so.

#include <chrono>
#include <functional>
#include <string_view>

namespace korvan::chartloading {

// True once `ended` holds (looked at every 10 ms); false, with an error line naming `who` in
// the log, when it does not within `limit`.
bool WaitForJobEnd(const std::function<bool()>& ended, std::chrono::milliseconds limit, std::string_view who);

}  // namespace korvan::chartloading
