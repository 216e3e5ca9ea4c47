#pragma once
// The one thread of the process that lays out and rasterises the texts of the shared glyph
// texts (AliasedTexts): Qt gives each thread font engines of its own, loaded behind its font
// database's lock and hinting every glyph again, so texts made here once serve every drawing
// thread without one of its own. Jobs run one at a time in the order given, an urgent one (a
// drawing waits for it) before those queued ahead. The thread starts with the first job and ends
// when the application object goes (its fonts with it); jobs given after that are not run.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ce {

class GlyphThread {
public:
    static GlyphThread& instance();
    ~GlyphThread();

    // Queues the job; false (the job dropped) once the thread has ended or there is no
    // application object to end it with. A job throws nothing.
    bool post(std::function<void()> job, bool urgent);
    // Runs the job ahead of the queued ones and waits for it; false when it did not run (the
    // thread ended first, or there is none).
    bool runAndWait(const std::function<void()>& job);

private:
    GlyphThread() = default;
    void serve();
    void stop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace ce
