#pragma once
// The thread that renders the echoes once per antenna revolution and after each chart redraw,
// at low priority, and tells the view's owner after every attempt. Its helpers, made and ended
// with it at the same priority, share the drawing of each render's strips.

#include <atomic>
#include <thread>

#include "platform/win/Sync.h"
#include "platform/threads/PartPool.h"

namespace korvan::targets {

class RadarManager3;

class RadarDrawThread {
public:
    explicit RadarDrawThread(RadarManager3& manager);
    ~RadarDrawThread();  // asks the thread to end and waits for it

    void Wake() { wake_.Set(); }
    void RequestTerminate();

    // The helpers a draw thread takes on this machine: up to three, so that beside them and the
    // draw thread a core stays free (none on two cores or fewer).
    static size_t HelpersForThisMachine();

private:
    void Execute(std::stop_token stop);

    RadarManager3& manager_;
    win::Event wake_{"radar draw", true, false};
    std::atomic<bool> terminate_{false};
    threads::PartPool helpers_;  // before the thread, which uses them
    std::jthread thread_;
};

}  // namespace korvan::targets
