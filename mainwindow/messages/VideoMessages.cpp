/*
 * Checks who sent a video message before the video window link gets it. PassVideoMessage first
 * gives up a link whose window is gone, then lets a heartbeat name the video window, and passes
 * the state messages on by kind. The other two functions log notices from other processes and ask
 * the video window to show or hide itself.
 */
#include "mainwindow/messages/VideoMessages.h"

#include <unistd.h>

#include "core/settings/IniGlobals.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/root/CompositionRoot.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

namespace {

constexpr const char* kWhere = "TForm1::Dispatch";
using M = MainWindowMessage;

void Refuse(const MessageEntry& entry, const win::WindowMessage& m, const char* why)
{
    win::LogError(kWhere, std::string(entry.name) + " from process " + std::to_string(m.senderPid) + " refused: " + why);
}

// Cutting to 32 bits before the sign is applied keeps negative values: 0xFFFFFFF6 arrives as -10.
std::int32_t Word(win::WPARAM w) { return std::int32_t(std::uint32_t(w)); }  // the sender's 32-bit signed word

}  // namespace

void PassVideoMessage(reports::pip::VidorraManager& link, const MessageEntry& entry, const win::WindowMessage& m)
{
    if (!core::IniGlobals.vidorra_enabled) return;
    // This comes before the sender check, which would otherwise compare the sender with the
    // process of a window that no longer exists.
    if (link.IsConnected() && !win::IsWindow(link.VideoWindow())) link.LinkLost();
    if (entry.message == M::PipHeartbeat) {
        const auto video = win::HWND(m.lParam);
        const std::optional<win::WindowInfo> window = win::GetWindowInfo(video);
        // The heartbeat has its own check because it is the message that makes a window known; the
        // check further down needs one already connected.
        if (!window || window->pid != m.senderPid) return Refuse(entry, m, "not a window of the sending program");
        link.OnHeartbeat(video);
        return;
    }
    // While a video window is known, its program alone reports the video's state.
    if (link.IsConnected() && pid_t(link.VideoWindow() >> 8) != m.senderPid)
        return Refuse(entry, m, "not the video window's program");
    const std::int32_t w = Word(m.wParam);
    const auto l = std::int32_t(m.lParam);
    switch (entry.message) {
    case M::PipWindowTopLeft: link.OnWindowTopLeft(w, l); break;
    case M::PipWindowBottomRight: link.OnWindowBottomRight(w, l); break;
    case M::PipFullscreenState: link.OnFullscreenState(w); break;
    case M::PipVisibleState: link.OnVisibleState(w); break;
    case M::PipSourceState: link.OnSourceState(w); break;
    default: break;
    }
}

void FollowVideoNotice(const win::WindowMessage& m)
{
    if (m.senderPid == ::getpid()) return;
    win::LogError(kWhere, "WM_PIP_STATUS_CHANGED from process " + std::to_string(m.senderPid) +
                              " refused: the video link's notices come from this program");
}

void ToggleVideoWindow(TForm1& form)
{
    // Without a link for this window the toggle does nothing.
    if (reports::pip::VidorraManager* link = CompositionRoot::VideoLinkOf(form)) link->SendVisible(!link->IsVisible());
}

}  // namespace korvan::mainwindow
