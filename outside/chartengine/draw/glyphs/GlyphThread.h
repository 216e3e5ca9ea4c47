#pragma once
// The threads of the process that own its fonts: Qt gives each thread font engines of its own,
// loaded behind its font database's lock and hinting every glyph again, so texts made on one of
// these once serve every drawing thread without fonts of its own. There are two, each with the
// fonts of its own texts: the sounding figures' thread lays out and rasterises the shared glyph
// texts (AliasedTexts), the chart texts' thread lays out and draws the names and light
// descriptions (ChartTexts). The machine's font configuration is read by the first of them to
// load a font, the other waiting for it; after that each loads and uses its fonts beside the
// other. Jobs of a thread run one at a time in the order given, an urgent one (a drawing waits
// for it) before those queued ahead. A thread starts with its first job and ends when the
// application object goes (its fonts with it); jobs given after that are not run.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ce {

class GlyphThread {
public:
    static GlyphThread& figures();  // the sounding figures' (AliasedTexts)
    static GlyphThread& texts();    // the chart texts' (ChartTexts)
    ~GlyphThread();

    // Queues the job; false (the job dropped) once the thread has ended or there is no
    // application object to end it with. A job throws nothing.
    bool post(std::function<void()> job, bool urgent);
    // Runs the job ahead of the queued ones and waits for it; false when it did not run (the
    // thread ended first, or there is none).
    bool runAndWait(const std::function<void()>& job);

private:
    // `stopAtExit` stops this thread; it runs before the application object goes.
    explicit GlyphThread(void (*stopAtExit)()) : stopAtExit_(stopAtExit) {}
    void serve();
    void stop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    void (*const stopAtExit_)();
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace ce
