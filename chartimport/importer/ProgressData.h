#pragma once
// The record through which a running import reports to the chart loading window: a queue of
// lines for its processing list, the done and total counts, the status text (the processing
// label) and the detail text below it, and a changed flag that the window's progress timer polls
// and clears. Every access is under the record's lock.

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace korvan::chartimport {

// A line for the processing list: appended to the last line, or a line of its own.
struct S63_LogMessage {
    std::string text;
    bool timeStamped = false;
    bool keep = false;
    bool appendToLast = false;
};

class S63_ProgressData {
public:
    struct Snapshot {
        int32_t done = 0;
        int32_t total = 0;
        std::string status;
        std::string detail;
        bool changed = false;
    };

    void Update(int32_t done, int32_t total, const std::string& status, const std::string& detail);
    void PushMessage(S63_LogMessage message);
    // The counts and texts as they were; the changed flag is cleared.
    Snapshot TakeProgress();
    // The oldest queued line into `out`, taken off the queue; false when the queue is empty.
    bool PopLogMessage(S63_LogMessage& out);

private:
    std::mutex lock_;
    std::deque<S63_LogMessage> messages_;
    Snapshot state_;
};

// The progress record of the chart loading window while one exists; null otherwise.
extern S63_ProgressData* ChartLoadProgress;

}  // namespace korvan::chartimport
