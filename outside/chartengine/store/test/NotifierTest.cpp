/*
 * Checks that the shared notifier calls a listener only for its own name and only until it
 * unsubscribes, also when it does so from inside its own call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "outside/chartengine/store/Notifier.h"

namespace ce {
namespace {

TEST(Notifier, CallsTheListenersOfTheNameUntilTheyLeave)
{
    Notifier& n = Notifier::instance();
    std::vector<std::string> heard;
    const int a = n.subscribe(updatingNotificationName("{A}"), [&](int32_t code) { heard.push_back("a" + std::to_string(code)); });
    const int b = n.subscribe(updatingNotificationName("{B}"), [&](int32_t code) { heard.push_back("b" + std::to_string(code)); });
    EXPECT_NE(a, 0);
    // The full name is spelled out to pin the text that updatingNotificationName builds.
    n.notify("CM93V3 UPDATING {A}", 2);
    n.unsubscribe(a);
    n.notify("CM93V3 UPDATING {A}", 0);
    n.notify("CM93V3 UPDATING {B}", 0);
    n.unsubscribe(b);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b0"}));
}

TEST(Notifier, ListenerMayUnsubscribeWhileCalled)
{
    Notifier& n = Notifier::instance();
    int token = 0, calls = 0;
    // The token is captured by reference, since its value is known only after subscribe returns.
    token = n.subscribe("x", [&](int32_t) {
        ++calls;
        n.unsubscribe(token);
    });
    n.notify("x", 0);
    n.notify("x", 0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ce
