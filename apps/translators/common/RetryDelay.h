#pragma once
// The translators' one retry rule for inputs and outputs that fail to open: 10 s, and after
// 10, 20 and 30 failed attempts 60 s, one hour and one day. A countdown below zero is re-armed
// from the rule; one at or above zero runs down one per second, and the attempt is made in the
// tick in which it reaches zero.

namespace korvan::translators {

constexpr int RetryDelaySeconds(int failedAttempts) {
    if (failedAttempts < 10) return 10;
    if (failedAttempts < 20) return 60;
    if (failedAttempts < 30) return 3600;
    return 86400;
}

// One tick of such a countdown: re-arms it when negative, then counts it down; true in the
// tick in which it reaches zero.
inline bool CountdownTick(int& countdown, int failedAttempts) {
    if (countdown < 0) countdown = RetryDelaySeconds(failedAttempts);
    if (countdown >= 0) --countdown;
    return countdown == 0;
}

}  // namespace korvan::translators
