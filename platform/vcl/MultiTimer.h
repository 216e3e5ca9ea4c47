#pragma once
// The five-interval timer component: one object with five independent timers (1..5), each
// with its own interval (1000 ms until set), enabled flag (off until set) and handler, all run
// on the main thread. Intervals of
// 100 ms and below use precise timers. Tests call Fire(n) instead of waiting.

#include <QObject>

#include <array>
#include <functional>

class QTimer;

namespace korvan::vcl {

class MultiTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimers = 5;
    static constexpr int kDefaultIntervalMs = 1000;  // every timer's interval until set

    explicit MultiTimer(QObject* parent = nullptr);

    // n is 1..5; other numbers are ignored (reads give 0 / false).
    void SetInterval(int n, int intervalMs);
    int Interval(int n) const;
    // A timer runs while it is enabled and its interval is above 0.
    void SetEnabled(int n, bool on);
    bool Enabled(int n) const;
    bool Running(int n) const;

    // The handler of timer n (OnTimer1..5).
    void SetOnTimer(int n, std::function<void()> handler);

    // Runs the handler of timer n once, as an expiry would.
    void Fire(int n);

private:
    struct Slot {
        QTimer* timer = nullptr;
        int intervalMs = kDefaultIntervalMs;
        bool enabled = false;
        std::function<void()> handler;
    };
    Slot* At(int n);
    const Slot* At(int n) const;
    void Restart(Slot& slot);

    std::array<Slot, kTimers> slots_;
};

}  // namespace korvan::vcl
