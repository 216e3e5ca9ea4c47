// The NAVTEX receiver's mask request countdown.

#include <gtest/gtest.h>

#include "mainwindow/loop/NavtexPoll.h"

namespace korvan::mainwindow::loop {
namespace {

// StepNavtexPoll changes the countdown through its reference and returns whether to send the
// request. From 1 with a port it reloads 60 or 3600, while without a port it stays at 1.
TEST(NavtexPoll, TheRequestComesWhenTheCountdownRunsOutAndItRestartsByTheReceiversAnswer)
{
    const struct {
        const char* name;
        int32_t countdown;
        bool port, answered;
        bool request;
        int32_t after;
    } cases[] = {
        {"counting", 10, true, false, false, 9},
        {"due, no answer yet: again in a minute", 1, true, false, true, 60},
        {"due, answered before: again in an hour", 1, true, true, true, 3600},
        {"no receiver port: stands", 1, false, false, false, 1},
        {"idle at 0", 0, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step writes to its argument and the table is const, so each case runs on its own
        // copy.
        int32_t countdown = c.countdown;
        EXPECT_EQ(StepNavtexPoll(countdown, c.port, c.answered), c.request);
        EXPECT_EQ(countdown, c.after);
    }
}

}  // namespace
}  // namespace korvan::mainwindow::loop
