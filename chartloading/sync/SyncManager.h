#pragma once
// The main program's side of the chart synchronisation service: whether the service is there
// (its window, from its first hello), whether it granted the chart loader's lock, whether it
// holds the chart databases itself and whether it said that it may lock soon. Every change
// becomes a sync event posted to the notify window (the main window), which passes it on to
// the chart loading window. The link is posted messages only, both ways.
//
// Keep-alive: every hello loads 20 into the count; each tick while connected counts it down and
// posts a keep-alive to the service, and the tick that reaches 0 forgets the service (event 2)
// instead. The three flags outlive a disconnection: callers ask IsConnected first.
//
// Threads: the messages and the tick come on the main thread; the loading threads may read the
// flags and post requests from theirs.

#include <atomic>
#include <cstdint>
#include <functional>

#include "chartloading/window/ChartLoadingNeeds.h"
#include "platform/win/Bus.h"

namespace korvan::chartloading::sync {

// Posts one message to a window on the bus; the result is not looked at.
using MessagePoster = std::function<void(win::HWND window, uint32_t message, win::WPARAM wParam, win::LPARAM lParam)>;

class SyncManager final : public ChartSyncLink {
public:
    static constexpr int32_t kKeepAliveReload = 20;  // ticks without a hello before the service counts as gone

    // Posts through the bus unless given another poster.
    SyncManager();
    explicit SyncManager(MessagePoster post);

    // The window that receives the sync events (none: they are dropped).
    void SetNotifyWindow(win::HWND window) { notifyWindow_ = window; }
    win::HWND ServiceWindow() const { return serviceWindow_; }
    int32_t KeepAliveCount() const { return keepAliveCount_; }
    // Hellos taken since the start, for the link's diagnostics.
    uint32_t HelloCount() const { return hellos_; }

    bool IsConnected() override { return serviceWindow_ != 0; }
    bool IsLoaderLocked() override { return loaderLocked_; }
    bool IsServiceLocked() override { return serviceLocked_; }
    bool ServiceMayLock() override { return serviceMayLock_; }
    // Both are dropped while no service is connected.
    void RequestLoaderLock(bool lock) override;
    void SetLoaderIdle(bool idle) override;

    // The first hello registers the service; every one reloads the keep-alive count. A hello
    // naming no window is refused (logged).
    void OnHello(uint32_t serviceWindow) override;
    void OnLoaderLock(uint64_t wParam) override;
    void OnServiceLock(uint64_t wParam) override;
    void OnServiceMayLock(uint64_t wParam) override;
    void Tick() override;

private:
    void PostToService(uint32_t message, win::WPARAM wParam, win::LPARAM lParam);
    void PostEvent(SyncEvent event);
    // Stores the flag (true exactly for wParam 1) and posts `set` or `cleared` when it changed.
    void SetFlag(std::atomic<bool>& flag, uint64_t wParam, SyncEvent set, SyncEvent cleared);

    MessagePoster post_;
    std::atomic<win::HWND> notifyWindow_{0};
    std::atomic<win::HWND> serviceWindow_{0};
    std::atomic<bool> loaderLocked_{false};
    std::atomic<bool> serviceLocked_{false};
    std::atomic<bool> serviceMayLock_{true};  // true before any service said otherwise
    int32_t keepAliveCount_ = -1;             // negative before the first hello
    uint32_t hellos_ = 0;
};

}  // namespace korvan::chartloading::sync
