/*
 * Tells whether the dialog is the active window and passes activation to another program's window
 * over a separate X connection. A bus window handle is first turned into a process and title, then
 * compared with each window the window manager lists, and the first match is named in a request
 * sent to the root window. The connection is opened once in the constructor and closed in the
 * destructor; while it is null, requests are dropped but the active-window query still works.
 */
#include "apps/vidorra/Foreground.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace korvan::vidorra {
namespace {

// A window property as 32-bit items (longs, as Xlib hands them out).
std::vector<unsigned long> Longs(Display* d, Window w, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // The length counts 32-bit units, so at most 4096 items are read. A missing property gives an
    // empty list.
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        // For format 32 Xlib stores each item in a C long, even where that is 64 bits wide, so the
        // data must not be read as 32-bit integers.
        if (format == 32) items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        XFree(data);
    }
    return items;
}

std::string Title(Display* d, Window w) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The 1024 units allow 4096 bytes of title; for this 8-bit text, count is in bytes.
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(d, "UTF8_STRING", False), &actual, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return title;
}

}  // namespace

DialogForeground::DialogForeground(QWidget& dialog, win::HWND dialogHandle) : dialog_(dialog), handle_(dialogHandle) {
    if (std::getenv("DISPLAY") != nullptr) display_ = XOpenDisplay(nullptr);
}

DialogForeground::~DialogForeground() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

win::HWND DialogForeground::GetForegroundWindow() { return dialog_.isActiveWindow() ? handle_ : 0; }

void DialogForeground::SetForegroundWindow(win::HWND window) {
    const std::optional<win::WindowInfo> client = win::GetWindowInfo(window);
    if (display_ == nullptr || !client) return;
    const Window root = DefaultRootWindow(display_);
    for (unsigned long w : Longs(display_, root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const std::vector<unsigned long> pid = Longs(display_, w, "_NET_WM_PID", XA_CARDINAL);
        // Both must match, because one process can own several windows.
        if (pid.empty() || static_cast<pid_t>(pid.front()) != client->pid || Title(display_, w) != client->title) continue;
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // from a pager-like tool: the manager honours it
        e.xclient.data.l[1] = CurrentTime;
        // The window manager listens on the root window with these masks, so the request goes
        // there and not to the target.
        XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        // Xlib buffers requests; without the flush the event could wait until the next use of this
        // connection.
        XFlush(display_);
        return;
    }
}

}  // namespace korvan::vidorra
