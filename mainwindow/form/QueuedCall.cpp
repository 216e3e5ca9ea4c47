/*
 * Gathers requests into one call through a zero-interval single-shot timer, whose running state is
 * the pending flag.
 */
#include "mainwindow/form/QueuedCall.h"

namespace korvan::mainwindow::form {

QueuedCall::QueuedCall(std::function<void()> call) : call_(std::move(call))
{
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { call_(); });
}

void QueuedCall::Request()
{
    if (!timer_.isActive()) timer_.start();
}

void QueuedCall::Flush()
{
    if (!timer_.isActive()) return;
    // Stopped first, so a Request made inside the call starts the timer afresh.
    timer_.stop();
    call_();
}

}  // namespace korvan::mainwindow::form
