#pragma once
// A call asked for any number of times while the main thread is busy and made once, when the
// event loop next runs: a handler that wants a repaint asks for it and returns at once, and the
// requests of one event (a press that changes a route several times) make a single repaint.
// Main thread only. The call is never made after its owner is gone.

#include <QTimer>

#include <functional>

namespace korvan::mainwindow::form {

class QueuedCall {
public:
    explicit QueuedCall(std::function<void()> call);
    QueuedCall(const QueuedCall&) = delete;
    QueuedCall& operator=(const QueuedCall&) = delete;

    // The call is made once when the event loop next runs; asking again before that adds nothing.
    void Request();
    bool Pending() const { return timer_.isActive(); }
    // A pending call made now (for a caller that needs its result at once).
    void Flush();

private:
    QTimer timer_;
    std::function<void()> call_;
};

}  // namespace korvan::mainwindow::form
