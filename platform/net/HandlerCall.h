#pragma once
// Runs an event handler of a socket component on the event loop. An exception must never
// leave into the event loop: it is caught here and handed back as its message, for the
// component's background-exception event.

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/win/Trace.h"

namespace korvan::net {

template <typename Fn>
std::optional<std::string> CallHandler(Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
    } catch (const std::exception& e) {
        return std::string(e.what());
    } catch (...) {
        return std::string("unknown exception");
    }
    return std::nullopt;
}

// A handler of `sender` threw `message`: logs it under `where` and asks the component's
// background-exception event (which may be empty) whether the component may close. True, the
// default, when it may.
template <typename Sender, typename Event>
bool BackgroundExceptionAllowsClose(Sender& sender, const Event& event, const std::string& where,
                                    const std::string& message) {
    win::LogError(where, "exception in a handler: " + message);
    bool canClose = true;
    if (event) {
        if (auto failure = CallHandler([&] { event(sender, message, canClose); })) {
            win::LogError(where, "exception in the background-exception handler: " + *failure);
        }
    }
    return canClose;
}

}  // namespace korvan::net
