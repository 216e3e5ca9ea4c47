#include "apps/vidorra/ClientCommunicator.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "apps/vidorra/VidorraLog.h"

namespace korvan::vidorra::application {
namespace {

constexpr const char* kWhere = "application::ClientCommunicator::";

std::string Where(const char* operation) { return std::string(kWhere) + operation; }
std::string Bit(bool b) { return b ? "1" : "0"; }

}  // namespace

ClientCommunicator::ClientCommunicator(win::HWND dialogWnd, ForegroundForLink& foreground)
    : m_dialogWnd(dialogWnd), foreground_(foreground) {}

std::uint32_t ClientCommunicator::SourceCode(bool onConnection) const {
    if (m_sourceIsHdmi) return 1;
    if (m_vgaConfigured) return 2;
    return onConnection ? 0 : 3;
}

void ClientCommunicator::OnSecondTimer() {
    if (m_keepAliveCount >= 0) {
        --m_keepAliveCount;
        if (m_keepAliveCount == 0) {
            m_clientWnd = 0;
            VidorraLog::Write(Severity::Info, Where("OnSecondTimer"), "Client disconnected");
        }
    }
    FindClientHwnd();
    if (m_clientWnd != 0) SendClientMessage(win::WM_PIP_HEARTBEAT, 0, static_cast<win::LPARAM>(m_dialogWnd));
}

void ClientCommunicator::FindClientHwnd() {
    if (m_clientWnd != 0) {
        m_searchCount = -1;
        return;
    }
    if (m_searchCount < 0) m_searchCount = m_searchTicks;
    if (m_searchCount < 0) return;
    if (--m_searchCount != 0) return;
    try {
        for (const win::WindowInfo& w : win::EnumWindows()) EnumWindowProc(w);
    } catch (const std::exception&) {
        VidorraLog::Write(Severity::Warning, Where("FindClientHwnd"), "EnumWindows failed");
    }
    if (m_clientWnd == 0) {
        VidorraLog::Write(Severity::Debug, Where("OnSecondTimer"), "No clients found");
        return;
    }
    VidorraLog::Write(Severity::Info, Where("OnSecondTimer"), "Client connected");
    m_keepAliveCount = m_keepAliveTicks;
    SendClientMessage(win::WM_PIP_WINDOW_TOP_LEFT, static_cast<win::WPARAM>(m_rect.left), m_rect.top);
    SendClientMessage(win::WM_PIP_WINDOW_BOTTOM_RIGHT, static_cast<win::WPARAM>(m_rect.right), m_rect.bottom);
    SendClientMessage(win::WM_PIP_FULLSCREEN_STATE, m_fullscreen ? 1 : 0, 0);
    SendClientMessage(win::WM_PIP_VISIBLE_STATE, m_visible ? 1 : 0, 0);
    SendClientMessage(win::WM_PIP_SOURCE_STATE, SourceCode(true), 0);
}

void ClientCommunicator::EnumWindowProc(const win::WindowInfo& w) {
    if (m_clientWnd != 0 || !w.visible) return;
    if (w.title.find("KORVAN") != std::string::npos && w.className.find("TForm1") != std::string::npos) {
        m_clientWnd = w.hwnd;
        VidorraLog::Write(Severity::Debug, Where("EnumWindowProc"), "Chart application found");
    } else if (w.title.find("Sorna PIP Tester") != std::string::npos &&
               w.className.find("TMainWin") != std::string::npos) {
        m_clientWnd = w.hwnd;
        VidorraLog::Write(Severity::Debug, Where("EnumWindowProc"), "Test application found");
    }
}

void ClientCommunicator::OnWindowSizeChange(int left, int top, int right, int bottom) {
    const Rect r{left, top, right, bottom};
    if (r == m_rect) return;
    m_rect = r;
    VidorraLog::Write(Severity::Debug, Where("OnWindowSizeChange"),
                      "OnWindowSizeChange (" + std::to_string(left) + ", " + std::to_string(top) + ", " +
                          std::to_string(right) + ", " + std::to_string(bottom) + ")");
    SendClientMessage(win::WM_PIP_WINDOW_TOP_LEFT, static_cast<win::WPARAM>(left), top);
    SendClientMessage(win::WM_PIP_WINDOW_BOTTOM_RIGHT, static_cast<win::WPARAM>(right), bottom);
}

void ClientCommunicator::OnFullscreenChange(bool fullscreen) {
    if (fullscreen == m_fullscreen) return;
    m_fullscreen = fullscreen;
    VidorraLog::Write(Severity::Debug, Where("OnFullscreenChange"), "OnFullscreenChange (" + Bit(fullscreen) + ")");
    SendClientMessage(win::WM_PIP_FULLSCREEN_STATE, fullscreen ? 1 : 0, 0);
}

void ClientCommunicator::OnVisibleChange(bool visible) {
    if (visible == m_visible) return;
    m_visible = visible;
    VidorraLog::Write(Severity::Debug, Where("OnVisibleChange"), "OnVisibleChange (" + Bit(visible) + ")");
    SendClientMessage(win::WM_PIP_VISIBLE_STATE, visible ? 1 : 0, 0);
}

void ClientCommunicator::OnSourceChange(bool sourceIsHdmi, bool vgaConfigured) {
    if (sourceIsHdmi == m_sourceIsHdmi && vgaConfigured == m_vgaConfigured) return;
    m_sourceIsHdmi = sourceIsHdmi;
    m_vgaConfigured = vgaConfigured;
    VidorraLog::Write(Severity::Debug, Where("OnSourceChange"),
                      "OnSourceChange (" + Bit(sourceIsHdmi) + ", " + Bit(vgaConfigured) + ")");
    SendClientMessage(win::WM_PIP_SOURCE_STATE, SourceCode(false), 0);
}

void ClientCommunicator::SendClientMessage(std::uint32_t message, win::WPARAM wParam, win::LPARAM lParam) {
    if (m_clientWnd == 0) {
        VidorraLog::Write(Severity::Verbose, Where("SendClientMessage"),
                          "Message not sent to client, id: " + std::to_string(message) +
                              ", wparam: " + std::to_string(static_cast<std::uint32_t>(wParam)) +
                              ", lparam: " + std::to_string(static_cast<std::int32_t>(lParam)));
        return;
    }
    if (!win::PostMessage(m_clientWnd, message, wParam, lParam)) {
        char code[32];
        std::snprintf(code, sizeof code, "%#08x", static_cast<unsigned>(errno));
        VidorraLog::Write(Severity::Error, Where("SendClientMessage"),
                          std::string("Error sending message to client, GetLastError return ") + code);
    }
    if (m_visible && m_clientWnd != 0 && foreground_.GetForegroundWindow() == m_dialogWnd && !m_sizeMoveActive)
        foreground_.SetForegroundWindow(m_clientWnd);
}

}  // namespace korvan::vidorra::application
