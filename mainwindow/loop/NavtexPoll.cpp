/*
 * Counts down one second per call and reports the call that reaches 0.
 */
#include "mainwindow/loop/NavtexPoll.h"

namespace korvan::mainwindow::loop {

bool StepNavtexPoll(int32_t& countdownSeconds, bool portConfigured, bool receiverAnswered)
{
    if (!portConfigured || countdownSeconds <= 0) return false;
    // From 60, 59 calls return false and the 60th returns true.
    if (--countdownSeconds > 0) return false;
    countdownSeconds = receiverAnswered ? kNavtexPollAnsweredSeconds : kNavtexPollUnansweredSeconds;
    return true;
}

}  // namespace korvan::mainwindow::loop
