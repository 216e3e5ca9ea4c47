#pragma once
// The link with the video window (the picture-in-picture program): the window's handle learnt
// from its heartbeat, the state and rectangle it reports, and the requests sent to it (keep
// alive, show or hide, the area it may stand in, brightness, an alert). Both programs only post
// messages, so neither waits for the other. The owner window (the main window) is told of every
// change with WM_PIP_STATUS_CHANGED. Main thread only.

#include <cstdint>

#include "platform/win/Bus.h"

namespace korvan::reports::pip {

// wParam of WM_PIP_STATUS_CHANGED.
enum class VideoNotice : std::uint32_t {
    Connected = 1,     // a video window became known, or a different one replaced it
    Disconnected = 2,  // the keep-alive count ran out, or the window went away
    Visible = 3,
    Hidden = 4,
    FullscreenOn = 5,
    FullscreenOff = 6,
    Source1 = 7,
    Source2 = 8,
    Source3 = 9,
    RectangleChanged = 10,
};

// A rectangle in screen pixels; right and bottom lie outside it.
struct VideoRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const VideoRect&) const = default;
};

// Coordinates the window system can place a window at; reported values beyond are clamped.
inline constexpr std::int32_t kMinScreenCoordinate = -32768;
inline constexpr std::int32_t kMaxScreenCoordinate = 32767;
// Ticks without a heartbeat before the video window is given up.
inline constexpr std::int32_t kKeepAliveReload = 10;
// The video sources the window reports; any other value counts as the third.
inline constexpr std::int32_t kSourceHdmi = 1, kSourceVga = 2, kSourceOther = 3;

class VidorraManager {
public:
    void SetOwnerWindow(win::HWND owner) { owner_ = owner; }

    bool IsConnected() const { return video_ != 0; }
    win::HWND VideoWindow() const { return video_; }
    bool IsVisible() const { return visible_; }
    bool IsFullscreen() const { return fullscreen_; }
    std::int32_t Source() const { return source_; }  // 1..3
    VideoRect GetVideoRect() const { return rect_; }
    std::int32_t KeepAliveCount() const { return keepAliveCount_; }

    // The video program's messages; each answers 1.
    int OnHeartbeat(win::HWND video);
    int OnVisibleState(std::int32_t state);     // 1 visible, else hidden
    int OnFullscreenState(std::int32_t state);  // 1 full screen, else not
    int OnSourceState(std::int32_t source);
    int OnWindowTopLeft(std::int32_t left, std::int32_t top);
    // Completes the rectangle; a changed one (with right >= left and bottom >= top) is taken.
    int OnWindowBottomRight(std::int32_t right, std::int32_t bottom);

    // The one-second keep-alive step: nine keep-alives after the last heartbeat, then the link
    // is given up at the tenth tick; at once when the window no longer exists.
    void Tick();
    // The video window is gone: the link is given up at once (notice 2). Nothing when none is known.
    void LinkLost();

    void SendKeepAlive();
    void SendVisible(bool visible);
    // The part of the screen the chart uses; posts the top-left corner, then the bottom-right.
    void SendAllowedArea(const VideoRect& area);
    void SendBrightness(std::int32_t percent);  // clamped to 0..100
    void SendAlertOccurred();
    void PostToVideo(std::uint32_t message, win::WPARAM wParam, win::LPARAM lParam) const;
    void NotifyOwner(VideoNotice notice) const;

private:
    win::HWND owner_ = 0;
    win::HWND video_ = 0;
    std::int32_t keepAliveReload_ = kKeepAliveReload;
    std::int32_t keepAliveCount_ = -1;
    bool visible_ = false;
    bool fullscreen_ = false;
    std::int32_t source_ = kSourceOther;
    VideoRect rect_;
    VideoRect incoming_;
};

}  // namespace korvan::reports::pip
