#pragma once
// One outgoing sentence queue of a port: finished sentences under the queue's own lock. The
// main thread appends; the port's output thread takes the whole queue and gives back what it
// could not send, which goes back to the front so that the port keeps the order in which the
// sentences were queued.

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace korvan::alerts {

class SentenceQueue {
public:
    void Queue(std::string sentence);
    void Queue(const std::vector<std::string>& sentences);
    // Empties `out`, then moves every queued sentence into it in queue order.
    void Take(std::vector<std::string>& out);
    // Puts unsent sentences back in front of everything queued since the take, in their order.
    void Return(std::vector<std::string> unsent);
    void Clear();
    bool Empty() const;
    std::vector<std::string> Contents() const;  // a copy, queue order

private:
    mutable std::mutex lock_;
    std::deque<std::string> sentences_;
};

// Writes bytes to a port; returns how many were written (less on a short write, negative on
// a failed one).
using PortWriter = std::function<long(const char* data, std::size_t size)>;

// One pass of a port's output thread: takes the queue, writes whole sentences while the
// character budget lasts, and gives the rest back. A short or failed write gives back the
// unwritten part of the sentence in hand before the others. Returns the characters written.
std::size_t RunOutputPass(SentenceQueue& queue, const PortWriter& write, std::size_t budget = 4800);

}  // namespace korvan::alerts
