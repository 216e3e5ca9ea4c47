/*
 * Drives numbered handlers from Qt timers: each expiry goes through Fire, which looks up the slot
 * and calls its handler. The interval and enabled setters change a slot and pass it to Restart,
 * which alone decides whether its timer runs.
 */
#include "platform/vcl/MultiTimer.h"

#include <QTimer>

namespace korvan::vcl {

MultiTimer::MultiTimer(QObject* parent) : QObject(parent) {
    for (int i = 0; i < kTimers; ++i) {
        slots_[i].timer = new QTimer(this);
        // i is captured by value, so each connection keeps its own number; slots count from 0,
        // timers from 1.
        connect(slots_[i].timer, &QTimer::timeout, this, [this, i] { Fire(i + 1); });
    }
}

MultiTimer::Slot* MultiTimer::At(int n) { return n >= 1 && n <= kTimers ? &slots_[n - 1] : nullptr; }
const MultiTimer::Slot* MultiTimer::At(int n) const {
    return n >= 1 && n <= kTimers ? &slots_[n - 1] : nullptr;
}

// Stopping first means a changed interval counts from now. A slot with interval 0 stays enabled
// but does not run.
void MultiTimer::Restart(Slot& slot) {
    slot.timer->stop();
    if (!slot.enabled || slot.intervalMs <= 0) return;
    slot.timer->setTimerType(slot.intervalMs <= 100 ? Qt::PreciseTimer : Qt::CoarseTimer);
    slot.timer->start(slot.intervalMs);
}

void MultiTimer::SetInterval(int n, int intervalMs) {
    if (Slot* s = At(n)) {
        s->intervalMs = intervalMs;
        Restart(*s);
    }
}

int MultiTimer::Interval(int n) const { return At(n) ? At(n)->intervalMs : 0; }

void MultiTimer::SetEnabled(int n, bool on) {
    // Enabling an already enabled timer leaves its current countdown alone.
    if (Slot* s = At(n); s && s->enabled != on) {
        s->enabled = on;
        Restart(*s);
    }
}

bool MultiTimer::Enabled(int n) const { return At(n) && At(n)->enabled; }
bool MultiTimer::Running(int n) const { return At(n) && At(n)->timer->isActive(); }

void MultiTimer::SetOnTimer(int n, std::function<void()> handler) {
    if (Slot* s = At(n)) s->handler = std::move(handler);
}

void MultiTimer::Fire(int n) {
    if (Slot* s = At(n); s && s->handler) s->handler();
}

}  // namespace korvan::vcl
