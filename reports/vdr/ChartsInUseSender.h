#pragma once
// The thread that hands charts-in-use messages to the screen sender, so that the chart display
// never waits for the screen sender: each message goes as one synchronous WM_COPYDATA send on
// this thread, one after the other in the order handed. A message handed while the one before
// is still on its way waits; a newer one takes its place, as each message carries the whole
// state (the cells in view and the activity) and the screen sender keeps only the latest.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/win/Bus.h"

namespace korvan::reports {

class ChartsInUseSender {
public:
    // `timeout`: the longest one send waits for the screen sender's reply.
    explicit ChartsInUseSender(std::chrono::milliseconds timeout);
    // Waits for the send on its way, at most the time-out, and drops the one waiting.
    ~ChartsInUseSender();
    ChartsInUseSender(const ChartsInUseSender&) = delete;
    ChartsInUseSender& operator=(const ChartsInUseSender&) = delete;

    // Queues the block for `to` with `from` as the sender window (wParam); returns at once.
    void Hand(win::HWND to, win::HWND from, std::string block);

    struct Counts {
        std::uint64_t handed = 0;     // blocks queued
        std::uint64_t replaced = 0;   // queued blocks a newer one took the place of, never sent
        std::uint64_t finished = 0;   // sends that ended, handled or not
        std::uint64_t delivered = 0;  // sends the screen sender's window handled
    };
    Counts Totals() const;

private:
    struct Pending {
        win::HWND to = 0;
        win::HWND from = 0;
        std::string block;
    };
    void Run(std::stop_token stop);

    const std::chrono::milliseconds timeout_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Pending> next_;
    Counts counts_;
    std::jthread thread_;  // last: started after the members it uses
};

}  // namespace korvan::reports
