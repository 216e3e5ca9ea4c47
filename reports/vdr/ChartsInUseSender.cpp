/*
 * Passes blocks from the caller to the sending thread through a single slot, next_. Hand fills the
 * slot and wakes the thread. Run empties it under the same mutex, sends with the lock released and
 * then books the outcome in the counts.
 */
#include "reports/vdr/ChartsInUseSender.h"

#include <exception>

#include "platform/win/Trace.h"

namespace korvan::reports {

ChartsInUseSender::ChartsInUseSender(std::chrono::milliseconds timeout)
    : timeout_(timeout), thread_([this](std::stop_token stop) { Run(stop); })
{
}

ChartsInUseSender::~ChartsInUseSender()
{
    thread_.request_stop();
    wake_.notify_all();
}

void ChartsInUseSender::Hand(win::HWND to, win::HWND from, std::string block)
{
    {
        std::lock_guard lock(mutex_);
        // A block still here was not taken by Run: after three calls with no take between them,
        // handed is 3 and replaced is 2.
        if (next_) ++counts_.replaced;
        next_ = Pending{to, from, std::move(block)};
        ++counts_.handed;
    }
    wake_.notify_one();
}

ChartsInUseSender::Counts ChartsInUseSender::Totals() const
{
    std::lock_guard lock(mutex_);
    return counts_;
}

void ChartsInUseSender::Run(std::stop_token stop)
{
    for (;;) {
        Pending message;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return next_.has_value(); })) return;
            message = std::move(*next_);
            next_.reset();
        }
        bool delivered = false;
        try {
            delivered = win::SendCopyData(message.to, message.from, win::COPYDATA_CHARTS_IN_USE, message.block, timeout_).delivered;
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the program; here the send counts
            // as finished but not as delivered.
            win::Trace("ChartsInUseSender", e.what());
        }
        std::lock_guard lock(mutex_);
        ++counts_.finished;
        if (delivered) ++counts_.delivered;
    }
}

}  // namespace korvan::reports
