/*
 * Puts up one window in two places: on the message bus, and on the X server when DISPLAY is set
 * and the connection succeeds. The constructor does all the setting up, so the object's life is
 * the window's life. Without X the connection stays null and the window number 0.
 */
#include "tools/fake-navprogram/NavWindow.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace korvan::fakenav {

namespace {

xcb_atom_t Atom(xcb_connection_t* c, std::string_view name)
{
    // The caller owns the reply's memory; a failed request gives null, which ends as
    // XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace

NavWindow::NavWindow() : bus_(std::make_unique<win::BusWindow>(kNavClass, kNavTitle, nullptr))
{
    if (std::getenv("DISPLAY") == nullptr) return;
    int screenNumber = 0;
    x_ = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even when it fails, and that too must be disconnected.
    if (xcb_connection_has_error(x_) != 0) {
        xcb_disconnect(x_);
        x_ = nullptr;
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x_));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    const xcb_screen_t* screen = screens.data;
    xWindow_ = xcb_generate_id(x_);
    const uint32_t values[] = {screen->white_pixel};
    xcb_create_window(x_, XCB_COPY_FROM_PARENT, xWindow_, screen->root, 100, 100, 400, 300, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    const std::string_view title = kNavTitle;
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, xWindow_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, uint32_t(title.size()),
                        title.data());
    // WM_CLASS: the instance name, then the class, each ended by a NUL.
    static constexpr char kWmClass[] = "timezero\0WindowsForms10.Window.8.app.0.141b42a_r6_ad1";
    // Offset 9 skips the eight letters of "timezero" and their NUL.
    static_assert(std::string_view(kWmClass + 9) == kNavClass);
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, xWindow_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kWmClass,
                        kWmClass);
    const uint32_t pid = uint32_t(::getpid());
    xcb_change_property(x_, XCB_PROP_MODE_REPLACE, xWindow_, Atom(x_, "_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    // Mapped last, so that a window manager finds title, class and process number already set.
    xcb_map_window(x_, xWindow_);
    // Waiting for this reply sends the queued requests and lets the server handle them before the
    // constructor returns.
    std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
}

NavWindow::~NavWindow()
{
    if (x_ != nullptr) xcb_disconnect(x_);
}

}  // namespace korvan::fakenav
