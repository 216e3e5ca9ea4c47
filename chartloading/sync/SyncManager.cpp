/*
 * Keeps the last state the service reported and turns changes of it into posted events. Incoming
 * messages enter through the On handlers, which reach PostEvent by way of SetFlag or the window
 * check in OnHello. Requests and the keep-alives of Tick leave through PostToService, and both
 * directions end in the one replaceable poster.
 */
#include "chartloading/sync/SyncManager.h"

#include <string>
#include <utility>

#include "platform/win/Trace.h"

namespace korvan::chartloading::sync {

namespace {

constexpr win::WPARAM kSet = 1;

void PostOnBus(win::HWND window, uint32_t message, win::WPARAM wParam, win::LPARAM lParam)
{
    win::PostMessage(window, message, wParam, lParam);
}

}  // namespace

SyncManager::SyncManager() : SyncManager(PostOnBus) {}

SyncManager::SyncManager(MessagePoster post) : post_(std::move(post)) {}

void SyncManager::RequestLoaderLock(bool lock) { PostToService(win::WM_SYNC_LOCK_REQUEST, lock ? kSet : 0, 0); }

void SyncManager::SetLoaderIdle(bool idle) { PostToService(win::WM_SYNC_LOADER_IDLE, idle ? kSet : 0, 0); }

void SyncManager::OnHello(uint32_t serviceWindow)
{
    if (serviceWindow == 0) {
        win::LogError("sync::SyncManager::OnHello", "a hello that names no service window, refused");
        return;
    }
    ++hellos_;
    // Reloaded ahead of the early return, so that a repeated hello keeps a connected service
    // alive.
    keepAliveCount_ = kKeepAliveReload;
    if (serviceWindow_ != 0) return;  // connected: the registered window stays
    serviceWindow_ = serviceWindow;
    PostEvent(SyncEvent::Connected);
}

void SyncManager::OnLoaderLock(uint64_t wParam)
{
    SetFlag(loaderLocked_, wParam, SyncEvent::LoaderLockGranted, SyncEvent::LoaderLockReleased);
}

void SyncManager::OnServiceLock(uint64_t wParam)
{
    SetFlag(serviceLocked_, wParam, SyncEvent::ServiceLocked, SyncEvent::ServiceFreed);
}

void SyncManager::OnServiceMayLock(uint64_t wParam)
{
    SetFlag(serviceMayLock_, wParam, SyncEvent::ServiceMayLock, SyncEvent::ServiceMayNotLock);
}

void SyncManager::Tick()
{
    if (serviceWindow_ == 0 || keepAliveCount_ < 0) return;
    if (--keepAliveCount_ == 0) {
        win::Trace("sync::SyncManager::Tick", "no hello from the service window " + std::to_string(serviceWindow_) +
                                                  " for " + std::to_string(kKeepAliveReload) + " s: disconnected");
        // Cleared after the trace has named it and before the event goes out, so whoever receives
        // Disconnected already finds IsConnected false.
        serviceWindow_ = 0;
        PostEvent(SyncEvent::Disconnected);
        return;
    }
    PostToService(win::WM_SYNC_KEEP_ALIVE, 0, 0);
}

void SyncManager::PostToService(uint32_t message, win::WPARAM wParam, win::LPARAM lParam)
{
    // Read once into a local: a loading thread may post while Tick sets the window to 0, and the
    // check and the post must see the same value.
    if (const win::HWND service = serviceWindow_; service != 0) post_(service, message, wParam, lParam);
}

void SyncManager::PostEvent(SyncEvent event)
{
    if (const win::HWND window = notifyWindow_; window != 0) post_(window, win::WM_SYNC_EVENT, win::WPARAM(event), 0);
}

void SyncManager::SetFlag(std::atomic<bool>& flag, uint64_t wParam, SyncEvent set, SyncEvent cleared)
{
    const bool value = wParam == kSet;
    // The exchange stores the new value and returns the old one in a single step, so the flag is
    // already up to date when its event is posted.
    if (flag.exchange(value) != value) PostEvent(value ? set : cleared);
}

}  // namespace korvan::chartloading::sync
