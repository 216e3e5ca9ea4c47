/*
 * Reports from the video window are compared with the stored state; a difference is stored first
 * and then posted to the owner, which can read the new value through the getters. A heartbeat
 * makes the window known and refills keepAliveCount_, which Tick counts down until LinkLost ends
 * the link. Requests to the video window go through PostToVideo, which drops them while no window
 * is known.
 */
#include "reports/pip/VidorraManager.h"

#include <algorithm>

namespace korvan::reports::pip {

namespace {

std::int32_t ScreenCoordinate(std::int32_t v) { return std::clamp(v, kMinScreenCoordinate, kMaxScreenCoordinate); }

}  // namespace

int VidorraManager::OnHeartbeat(win::HWND video)
{
    // Refilled by known and new windows alike; from -1 this also sets Tick counting again.
    keepAliveCount_ = keepAliveReload_;
    if (video_ == 0 || video != video_) {
        // A window that replaces another is reported as Connected alone, with no Disconnected
        // before it.
        video_ = video;
        NotifyOwner(VideoNotice::Connected);
    }
    return 1;
}

int VidorraManager::OnVisibleState(std::int32_t state)
{
    const bool visible = state == 1;
    if (visible != visible_) {
        visible_ = visible;
        NotifyOwner(visible ? VideoNotice::Visible : VideoNotice::Hidden);
    }
    return 1;
}

int VidorraManager::OnFullscreenState(std::int32_t state)
{
    const bool fullscreen = state == 1;
    if (fullscreen != fullscreen_) {
        fullscreen_ = fullscreen;
        NotifyOwner(fullscreen ? VideoNotice::FullscreenOn : VideoNotice::FullscreenOff);
    }
    return 1;
}

int VidorraManager::OnSourceState(std::int32_t source)
{
    // Reduced before the comparison, so a change from 5 to 7 is none: both count as 3.
    const std::int32_t reduced = source == kSourceHdmi || source == kSourceVga ? source : kSourceOther;
    if (reduced != source_) {
        source_ = reduced;
        NotifyOwner(reduced == kSourceHdmi ? VideoNotice::Source1
                    : reduced == kSourceVga ? VideoNotice::Source2
                                            : VideoNotice::Source3);
    }
    return 1;
}

int VidorraManager::OnWindowTopLeft(std::int32_t left, std::int32_t top)
{
    // Kept in incoming_ only: rect_ stays as it was until the bottom-right corner arrives.
    incoming_.left = ScreenCoordinate(left);
    incoming_.top = ScreenCoordinate(top);
    return 1;
}

int VidorraManager::OnWindowBottomRight(std::int32_t right, std::int32_t bottom)
{
    incoming_.right = ScreenCoordinate(right);
    incoming_.bottom = ScreenCoordinate(bottom);
    // A turned-over rectangle is no window's: the confirmed one stays.
    if (incoming_.right < incoming_.left || incoming_.bottom < incoming_.top) return 1;
    if (incoming_ != rect_) {
        rect_ = incoming_;
        NotifyOwner(VideoNotice::RectangleChanged);
    }
    return 1;
}

void VidorraManager::Tick()
{
    if (video_ == 0 || keepAliveCount_ < 0) return;
    if (!win::IsWindow(video_)) return LinkLost();  // its program has ended
    if (--keepAliveCount_ == 0) return LinkLost();
    SendKeepAlive();
}

void VidorraManager::LinkLost()
{
    if (video_ == 0) return;
    // Cleared before the notice, so a second call returns above and the owner is told once.
    // Visibility, full screen, source and rectangle keep their last reported values.
    video_ = 0;
    keepAliveCount_ = -1;
    NotifyOwner(VideoNotice::Disconnected);
}

void VidorraManager::SendKeepAlive() { PostToVideo(win::WM_PIP_KEEP_ALIVE, 0, 0); }

void VidorraManager::SendVisible(bool visible) { PostToVideo(win::WM_PIP_VISIBLE, visible ? 1 : 0, 0); }

void VidorraManager::SendAllowedArea(const VideoRect& area)
{
    // The words carry the coordinates as the video program reads them: 32-bit signed.
    const auto word = [](std::int32_t v) { return win::WPARAM(std::uint32_t(ScreenCoordinate(v))); };
    // The unsigned 32-bit step keeps a negative coordinate from being sign-extended in a wider
    // WPARAM: -1 goes out as 4294967295, which is -1 again when read as 32-bit signed.
    PostToVideo(win::WM_PIP_ALLOWED_AREA_TOP_LEFT, word(area.left), ScreenCoordinate(area.top));
    PostToVideo(win::WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT, word(area.right), ScreenCoordinate(area.bottom));
}

void VidorraManager::SendBrightness(std::int32_t percent)
{
    PostToVideo(win::WM_PIP_BRIGHTNESS, win::WPARAM(std::clamp(percent, 0, 100)), 0);
}

void VidorraManager::SendAlertOccurred() { PostToVideo(win::WM_PIP_ALERT_OCCURRED, 0, 0); }

void VidorraManager::PostToVideo(std::uint32_t message, win::WPARAM wParam, win::LPARAM lParam) const
{
    // A window that is gone takes nothing; the keep-alive count gives the link up.
    if (video_ != 0) win::PostMessage(video_, message, wParam, lParam);
}

void VidorraManager::NotifyOwner(VideoNotice notice) const
{
    // Without an owner the notice is dropped, not kept for one set later.
    if (owner_ != 0) win::PostMessage(owner_, win::WM_PIP_STATUS_CHANGED, win::WPARAM(notice), 0);
}

}  // namespace korvan::reports::pip
