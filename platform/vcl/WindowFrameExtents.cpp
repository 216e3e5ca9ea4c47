/*
 * Asks the X server how wide a frame the window manager puts around a window. ActualFrameGeometry
 * reads the extents a window already has, while FrameExtentsBeforeShowing requests them and polls
 * for the answer. Both talk over Qt's own connection with blocking round trips, and both return
 * nullopt when not running on X11 or when a needed reply is missing.
 */
#include "platform/vcl/WindowFrameExtents.h"

#include <QGuiApplication>
#include <QMargins>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>

namespace korvan::vcl {

namespace {

// xcb hands out replies allocated with malloc and owned by the caller, so they are released with
// free, not delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The 0 (only_if_exists) makes the server create an unknown atom, so XCB_ATOM_NONE comes back only
// when the request itself failed. Each call costs a round trip.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
std::optional<QMargins> ReadExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // A property that is not set arrives as a valid reply with format 0, so a non-null reply alone
    // is not enough. Four 32-bit values make 16 bytes.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    uint32_t v[4];
    std::memcpy(v, xcb_get_property_value(reply.get()), sizeof v);
    // QMargins takes left, top, right, bottom, hence the swapped middle indexes: 1, 2, 30, 4 in
    // the property becomes left 1, top 30, right 2, bottom 4.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// A window named by a property of `window` (format 32, type WINDOW).
std::optional<xcb_window_t> ReadWindow(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property)
{
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 4) return std::nullopt;
    xcb_window_t named;
    std::memcpy(&named, xcb_get_property_value(reply.get()), sizeof named);
    return named;
}

// A window manager runs and takes `request`: the root window names its check window, the check
// window names itself (so the manager has not ended), and `request` is among what it supports.
bool WindowManagerTakes(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request)
{
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::optional<xcb_window_t> named = ReadWindow(connection, root, check);
    // If the check window is gone, its read fails and yields nullopt, which also differs from
    // named.
    if (!named || ReadWindow(connection, *named, check) != named) return false;
    // The length is counted in 32-bit units, so this is a number of atoms; a request listed beyond
    // it would count as unsupported.
    constexpr uint32_t kMostAtoms = 4096;
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, kMostAtoms),
        nullptr));
    if (!reply || reply->format != 32) return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 40 bytes are 10 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// Null before the application object exists and on platforms other than X11. The connection
// belongs to Qt and must not be closed here.
xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

bool FramedAfterMapping() { return X11Connection() != nullptr; }

// Translates the window's own origin to root coordinates and grows the client rectangle by the
// extents. A client of 800 x 600 at (101, 130) with margins left 1, top 30, right 1, bottom 1
// gives 802 x 631 at (100, 100).
std::optional<QRect> ActualFrameGeometry(QWindow& window)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const std::optional<QMargins> frame = ReadExtents(connection, id, Atom(connection, "_NET_FRAME_EXTENTS"));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!frame || screen == nullptr) return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, FreeReply> at(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr));
    if (!at) return std::nullopt;
    const QRect client(at->dst_x, at->dst_y, window.width(), window.height());
    return client.marginsAdded(*frame);
}

// Blocks the calling thread until the extents appear or answerWithin has passed.
std::optional<QMargins> FrameExtentsBeforeShowing(QWindow& window, std::chrono::milliseconds answerWithin)
{
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (screen == nullptr) return std::nullopt;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Without a manager that takes the request nothing would answer, and the whole waiting time
    // would be spent for nothing.
    if (!WindowManagerTakes(connection, screen->root, request)) return std::nullopt;
    // winId creates the native window if there is none yet, so the property has a window to sit on
    // before the first showing.
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    // A frame left on the window by an earlier showing need not be the one it gets now: the
    // answer is waited for on an emptied property.
    xcb_delete_property(connection, id, extents);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    // Sent to the root window, where the window manager listens with these event masks;
    // message.window tells it which window is meant.
    xcb_send_event(connection, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property; Qt's own event reader takes the
    // connection's events, so the property is read until it is there.
    const auto until = std::chrono::steady_clock::now() + answerWithin;
    // The property is read before the clock is checked, so even a zero answerWithin gets one
    // attempt.
    for (;;) {
        if (std::optional<QMargins> frame = ReadExtents(connection, id, extents)) return frame;
        if (std::chrono::steady_clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace korvan::vcl
