#pragma once
// Every thread of this process at another scheduling niceness while a RaisedThreads lives (the
// frame threads, the glyph threads and the caller alike), back at the niceness each had after.
// Processes forked before it keep their own. A niceness below the one a thread has needs the
// right to raise priorities (CAP_SYS_NICE, or a nice limit that allows it); without it no
// thread is changed and raised() is false.
#include <sys/resource.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace korvan::bench {

class RaisedThreads {
public:
    // `niceness`: -20 .. 19.
    explicit RaisedThreads(int niceness)
    {
        // Listed with error codes throughout: a listing cut short leaves none raised, never one
        // raised by a constructor that throws.
        std::error_code error;
        const std::filesystem::directory_iterator end;
        for (std::filesystem::directory_iterator it("/proc/self/task", error); !error && it != end; it.increment(error)) {
            const id_t thread = id_t(std::strtoul(it->path().filename().c_str(), nullptr, 10));
            errno = 0;
            const int before = getpriority(PRIO_PROCESS, thread);
            if (errno != 0) continue;  // the thread has ended
            if (setpriority(PRIO_PROCESS, thread, niceness) != 0) {
                if (errno == ESRCH) continue;
                restore();
                return;
            }
            changed_.emplace_back(thread, before);
        }
        if (error) restore();  // the threads not all seen: none left raised
        raised_ = !changed_.empty();
    }
    ~RaisedThreads() { restore(); }
    RaisedThreads(const RaisedThreads&) = delete;
    RaisedThreads& operator=(const RaisedThreads&) = delete;

    bool raised() const { return raised_; }

private:
    void restore()
    {
        for (const auto& [thread, niceness] : changed_) setpriority(PRIO_PROCESS, thread, niceness);
        changed_.clear();
        raised_ = false;
    }

    std::vector<std::pair<id_t, int>> changed_;
    bool raised_ = false;
};

}  // namespace korvan::bench
