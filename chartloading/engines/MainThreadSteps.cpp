/*
 * Hands a step from a job's thread to the main thread's event loop and blocks until it has run or
 * Close has given it up. One lock in the shared state guards the flags of both sides, so a step is
 * either run to its end or never begun.
 */
#include "chartloading/engines/MainThreadSteps.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace korvan::chartloading {

MainThreadSteps::MainThreadSteps() : state_(std::make_shared<State>()) {}

bool MainThreadSteps::RunAndWait(const std::function<void()>& step)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return false;
    if (QThread::currentThread() == app->thread()) {
        // Queued, it would wait for the very event loop that this thread is blocking.
        step();
        return true;
    }
    struct Pending {
        const std::function<void()>* step = nullptr;
        bool running = false;
        bool done = false;
        bool abandoned = false;  // the job stopped waiting before the step started
    };
    auto pending = std::make_shared<Pending>();
    // Only a pointer to the caller's function is kept. It stays valid because the caller returns
    // only when the step is done or abandoned, and an abandoned step returns before using it.
    pending->step = &step;
    const std::shared_ptr<State> state = state_;
    {
        std::lock_guard guard(state->lock);
        if (state->closed) return false;
    }
    QMetaObject::invokeMethod(app, [state, pending] {
        {
            std::lock_guard guard(state->lock);
            // Checked and marked as running under one lock, so the waiting thread cannot give up
            // in between.
            if (pending->abandoned) return;
            pending->running = true;
        }
        (*pending->step)();
        std::lock_guard guard(state->lock);
        pending->done = true;
        state->changed.notify_all();
    }, Qt::QueuedConnection);
    std::unique_lock wait(state->lock);
    // After Close a step that is already running is still waited for, because it uses the caller's
    // data.
    state->changed.wait(wait, [&] { return pending->done || (state->closed && !pending->running); });
    if (!pending->done) pending->abandoned = true;
    return pending->done;
}

void MainThreadSteps::Close()
{
    std::lock_guard guard(state_->lock);
    state_->closed = true;
    state_->changed.notify_all();
}

}  // namespace korvan::chartloading
