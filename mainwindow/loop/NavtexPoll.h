#pragma once
// The NAVTEX receiver's mask request: while a receiver port is configured the countdown (10 s
// after start, 3600 s after each mask report) runs down once a second; at 0 the request goes
// out and the countdown restarts with 3600 s when the receiver has answered before, else 60 s.

#include <cstdint>

namespace korvan::mainwindow::loop {

inline constexpr int32_t kNavtexPollAnsweredSeconds = 3600;
inline constexpr int32_t kNavtexPollUnansweredSeconds = 60;

// One second; true when the request is due now.
bool StepNavtexPoll(int32_t& countdownSeconds, bool portConfigured, bool receiverAnswered);

}  // namespace korvan::mainwindow::loop
