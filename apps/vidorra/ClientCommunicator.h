#pragma once
// The video window's link with the chart program: the search for the chart program's main
// window on the message bus, the keep-alive in both directions, and the state reports (window
// rectangle, full screen, visible, source), each sent only when it changes and in one burst
// when a client is found.

#include <cstdint>

#include "apps/vidorra/Placement.h"
#include "platform/win/Bus.h"

namespace korvan::vidorra::application {

// The foreground window, as the link hands the keyboard back to the chart program.
class ForegroundForLink {
public:
    virtual ~ForegroundForLink() = default;
    virtual win::HWND GetForegroundWindow() = 0;
    virtual void SetForegroundWindow(win::HWND window) = 0;
};

class ClientCommunicator {
public:
    ClientCommunicator(win::HWND dialogWnd, ForegroundForLink& foreground);
    virtual ~ClientCommunicator() = default;

    void OnSecondTimer();
    void OnWindowSizeChange(int left, int top, int right, int bottom);
    void OnFullscreenChange(bool fullscreen);
    void OnVisibleChange(bool visible);
    void OnSourceChange(bool sourceIsHdmi, bool vgaConfigured);
    // The test applied to each window of a search.
    void EnumWindowProc(const win::WindowInfo& window);
    void SendClientMessage(std::uint32_t message, win::WPARAM wParam, win::LPARAM lParam);

    win::HWND m_clientWnd = 0;
    win::HWND m_dialogWnd;
    Rect m_rect;
    bool m_fullscreen = false;
    bool m_visible = false;
    bool m_sourceIsHdmi = false;
    bool m_vgaConfigured = false;
    bool m_sizeMoveActive = false;
    int m_pendingAreaLeft = 0;
    int m_pendingAreaTop = 0;
    int m_keepAliveTicks = 10;
    int m_keepAliveCount = -1;
    int m_searchTicks = 5;
    int m_searchCount = 2;

private:
    void FindClientHwnd();
    std::uint32_t SourceCode(bool onConnection) const;
    ForegroundForLink& foreground_;
};

}  // namespace korvan::vidorra::application
