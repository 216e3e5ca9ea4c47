#include "outside/chartengine/draw/glyphs/GlyphThread.h"

#include <QCoreApplication>
#include <memory>

namespace ce {

GlyphThread& GlyphThread::figures()
{
    static GlyphThread thread([] { figures().stop(); });
    return thread;
}

GlyphThread& GlyphThread::texts()
{
    static GlyphThread thread([] { texts().stop(); });
    return thread;
}

GlyphThread::~GlyphThread() { stop(); }

bool GlyphThread::post(std::function<void()> job, bool urgent)
{
    std::lock_guard lock(mutex_);
    if (stopped_) return false;
    if (!thread_.joinable()) {
        if (!QCoreApplication::instance()) return false;
        // Ended while the application object is there: the thread's font engines go before Qt's
        // font database does.
        qAddPostRoutine(stopAtExit_);
        thread_ = std::thread([this] { serve(); });
    }
    if (urgent)
        jobs_.push_front(std::move(job));
    else
        jobs_.push_back(std::move(job));
    wake_.notify_one();
    return true;
}

namespace {

// A job a caller waits for: done once it has run or was dropped.
class Waited {
public:
    void wait()
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_; });
    }
    void finish()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
};

// Finishes the waited job when the last copy of the job holding it goes: after it ran, or
// unrun when the thread dropped it.
class Finisher {
public:
    explicit Finisher(std::shared_ptr<Waited> waited) : waited_(std::move(waited)) {}
    Finisher(const Finisher&) = delete;
    Finisher& operator=(const Finisher&) = delete;
    ~Finisher() { waited_->finish(); }

private:
    std::shared_ptr<Waited> waited_;
};

}  // namespace

bool GlyphThread::runAndWait(const std::function<void()>& job)
{
    auto waited = std::make_shared<Waited>();
    bool ran = false;
    // The queued job's copies alone hold the finisher: the wait ends when the last goes.
    std::function<void()> run = [&job, &ran, finisher = std::make_shared<Finisher>(waited)] {
        job();
        ran = true;
    };
    if (!post(std::move(run), true)) return false;
    waited->wait();
    return ran;
}

void GlyphThread::serve()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
        if (stopped_) return;
        {
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
        }  // gone before the lock is taken again: its waiter is told
        lock.lock();
    }
}

void GlyphThread::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        jobs_.clear();  // their waiters are told by the jobs' own ends
        wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
}

}  // namespace ce
