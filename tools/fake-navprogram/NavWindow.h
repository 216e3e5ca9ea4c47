#pragma once
// The stand-in's window: on the window-message bus with the navigation program's title and
// class, and, when an X display is there, a top-level X window of the same title and class
// (WM_CLASS) with this process in _NET_WM_PID, as the window manager and the keypad relay see
// the navigation program.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/Bus.h"

struct xcb_connection_t;

namespace korvan::fakenav {

inline constexpr const char* kNavTitle = "TimeZero Professional";
inline constexpr const char* kNavClass = "WindowsForms10.Window.8.app.0.141b42a_r6_ad1";

class NavWindow {
public:
    NavWindow();
    ~NavWindow();
    NavWindow(const NavWindow&) = delete;
    NavWindow& operator=(const NavWindow&) = delete;
    win::HWND BusHandle() const { return bus_ ? bus_->Handle() : 0; }
    std::uint32_t XWindow() const { return xWindow_; }  // 0 without a display

private:
    std::unique_ptr<win::BusWindow> bus_;
    xcb_connection_t* x_ = nullptr;
    std::uint32_t xWindow_ = 0;
};

}  // namespace korvan::fakenav
