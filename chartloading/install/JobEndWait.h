#pragma once
// The bounded wait of an owner for the end of a job that it has asked to stop, before it frees
// what the job reports into. Past the limit the owner cannot go on safely: the fatal error is
// logged and the program ends, rather than freeing what the job may still use.

#include <chrono>
#include <functional>
#include <string_view>

namespace korvan::chartloading {

// Returns once `ended` holds (looked at every 10 ms); ends the program when it does not within
// `limit`. `who` names the owner in the log line.
void WaitForJobEnd(const std::function<bool()>& ended, std::chrono::milliseconds limit, std::string_view who);

}  // namespace korvan::chartloading
