/*
 * Asks the window manager, over an X connection opened for this one call, to activate a window of
 * a given process. ActivateProgramWindow finds the root of the default screen, goes through the
 * top-level windows, compares each one's _NET_WM_PID with the process id and sends the request for
 * the first match. The helpers wait for the server's reply and turn a failed one into an empty
 * result, so a query that fails reads like a property that is absent.
 */
#include "platform/vcl/ProgramWindowFront.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace korvan::vcl {

namespace {

// XCB hands out replies as malloc memory that the caller frees.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    // The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back when
    // the request itself fails.
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property's 32-bit values, empty when the window has none of that type.
std::vector<uint32_t> Values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    // The length limit counts 32-bit units: at most 4096 values (16384 bytes) are read, and a
    // longer list is cut there.
    const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values.
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

// The managed top-level windows, or the root's children where no window manager lists them.
std::vector<uint32_t> TopLevelWindows(xcb_connection_t* connection, xcb_window_t root)
{
    std::vector<uint32_t> windows = Values(connection, root, Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    if (!windows.empty()) return windows;
    const std::unique_ptr<xcb_query_tree_reply_t, FreeReply> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    return std::vector<uint32_t>(children, children + xcb_query_tree_children_length(tree.get()));
}

}  // namespace

bool ActivateProgramWindow(pid_t pid)
{
    if (std::getenv("DISPLAY") == nullptr || pid <= 0) return false;
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &screenNumber));
    // xcb_connect reports failure through an error state on the object it returns, and that object
    // still has to be disconnected.
    if (!connection || xcb_connection_has_error(connection.get()) != 0) return false;
    xcb_connection_t* c = connection.get();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return false;
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t wmPid = Atom(c, "_NET_WM_PID");
    for (const uint32_t window : TopLevelWindows(c, root)) {
        const std::vector<uint32_t> owner = Values(c, window, wmPid, XCB_ATOM_CARDINAL);
        // A window without the property gives an empty list and is passed over.
        if (owner.size() != 1 || owner[0] != uint32_t(pid)) continue;
        xcb_client_message_event_t request{};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = Atom(c, "_NET_ACTIVE_WINDOW");
        request.data.data32[0] = 2;  // source: a pager, as the operator's own choice
        request.data.data32[1] = XCB_CURRENT_TIME;
        // Sent to the root with the substructure masks, which is where a window manager listens
        // for such requests.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
        // A round trip: the request has reached the server before the connection closes.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        return true;
    }
    return false;
}

}  // namespace korvan::vcl
