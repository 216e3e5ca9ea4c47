#include "platform/vcl/WindowFrameExtents.h"

#include <QGuiApplication>
#include <QMargins>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace korvan::vcl {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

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
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) return std::nullopt;
    uint32_t v[4];
    std::memcpy(v, xcb_get_property_value(reply.get()), sizeof v);
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

xcb_connection_t* X11Connection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

}  // namespace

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

}  // namespace korvan::vcl
