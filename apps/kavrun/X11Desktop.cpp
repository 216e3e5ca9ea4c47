#include "apps/kavrun/X11Desktop.h"

#include <QSocketNotifier>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <cstring>

#include "apps/kavrun/KeypadKeys.h"
#include "platform/win/Bus.h"
#include "platform/win/Trace.h"

namespace korvan::kavrun {
namespace {

int g_xError = 0;
int TrapError(Display*, XErrorEvent* e) {
    g_xError = e->error_code;
    return 0;
}

// Runs `f` with X errors trapped; true when none occurred.
template <class F>
bool Trapped(Display* d, F f) {
    XSync(d, False);
    g_xError = 0;
    auto* old = XSetErrorHandler(TrapError);
    f();
    XSync(d, False);
    XSetErrorHandler(old);
    return g_xError == 0;
}

std::string TextProperty(Display* d, Window w, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1024, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        text.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    return text;
}

}  // namespace

int VirtualKeyOfKeysym(unsigned long s) {
    if (s == XK_space) return VK_SPACE;
    if (s == XK_Prior) return VK_PRIOR;
    if (s == XK_Next) return VK_NEXT;
    if (s == XK_Home) return VK_HOME;
    if (s >= XK_F1 && s <= XK_F24) return VK_F1 + static_cast<int>(s - XK_F1);
    if (s >= XK_0 && s <= XK_9) return static_cast<int>(s);
    if (s >= XK_a && s <= XK_z) return static_cast<int>(s - XK_a) + 'A';
    if (s >= XK_A && s <= XK_Z) return static_cast<int>(s);
    if (s == XK_Shift_L) return 0xA0;
    if (s == XK_Shift_R) return 0xA1;
    if (s == XK_Return) return 0x0D;
    if (s == XK_Escape) return 0x1B;
    return 0;
}

X11Desktop::X11Desktop() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) {
        win::LogError("X11Desktop", "No X display: keys and the window in front cannot be followed");
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(ConnectionNumber(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { ProcessEvents(); });
}

X11Desktop::~X11Desktop() {
    notifier_.reset();
    if (display_ != nullptr) XCloseDisplay(display_);
}

void X11Desktop::SelectRawKeys(bool on) {
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    if (on) {
        XISetMask(mask, XI_RawKeyPress);
        XISetMask(mask, XI_RawKeyRelease);
    }
    XIEventMask m;
    m.deviceid = XIAllMasterDevices;
    m.mask_len = sizeof mask;
    m.mask = mask;
    XISelectEvents(display_, DefaultRootWindow(display_), &m, 1);
    XFlush(display_);
}

bool X11Desktop::InstallKeyboardHook(std::function<void(int, bool)> onKeyDown) {
    if (display_ == nullptr) return false;
    int event = 0, error = 0;
    if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &event, &error)) return false;
    int major = 2, minor = 1;
    if (XIQueryVersion(display_, &major, &minor) != Success || (major == 2 && minor < 1)) return false;
    onKeyDown_ = std::move(onKeyDown);
    SelectRawKeys(true);
    return true;
}

void X11Desktop::RemoveKeyboardHook() {
    if (display_ != nullptr && onKeyDown_) SelectRawKeys(false);
    onKeyDown_ = nullptr;
}

bool X11Desktop::InstallForegroundHook(std::function<void(WindowId)> onForeground) {
    if (display_ == nullptr) return false;
    onForeground_ = std::move(onForeground);
    XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
    XFlush(display_);
    return true;
}

void X11Desktop::RemoveForegroundHook() {
    if (display_ != nullptr && onForeground_) XSelectInput(display_, DefaultRootWindow(display_), NoEventMask);
    onForeground_ = nullptr;
}

std::vector<TopWindow> X11Desktop::EnumWindows() {
    std::vector<TopWindow> list;
    for (const win::WindowInfo& w : win::EnumWindows())
        list.push_back({{WindowId::Kind::Bus, w.hwnd}, w.title, w.className});
    if (display_ == nullptr) return list;
    std::vector<Window> windows;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Window root = DefaultRootWindow(display_);
    if (XGetWindowProperty(display_, root, XInternAtom(display_, "_NET_CLIENT_LIST", False), 0, 4096, False,
                           XA_WINDOW, &actual, &format, &count, &after, &data) == Success &&
        data != nullptr && count > 0) {
        windows.assign(reinterpret_cast<Window*>(data), reinterpret_cast<Window*>(data) + count);
    } else {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        if (XQueryTree(display_, root, &rootReturn, &parent, &children, &n)) {
            for (unsigned int i = 0; i < n; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(display_, children[i], &a) && a.map_state == IsViewable)
                    windows.push_back(children[i]);
            }
            if (children != nullptr) XFree(children);
        }
    }
    if (data != nullptr) XFree(data);
    // A window may close while the list is read: it is left out, and the error it raises does
    // not end the relay.
    for (Window w : windows) {
        std::string title, cls;
        const bool read = Trapped(display_, [&] {
            title = TextProperty(display_, w, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
            if (title.empty()) title = TextProperty(display_, w, "WM_NAME", XA_STRING);
            XClassHint hint{};
            if (XGetClassHint(display_, w, &hint)) {
                if (hint.res_class != nullptr) cls = hint.res_class;
                XFree(hint.res_name);
                XFree(hint.res_class);
            }
        });
        if (read) list.push_back({{WindowId::Kind::Native, w}, title, cls});
    }
    return list;
}

bool X11Desktop::IsWindow(WindowId window) {
    if (window.kind == WindowId::Kind::Bus) return win::IsWindow(static_cast<win::HWND>(window.id));
    if (window.kind != WindowId::Kind::Native || display_ == nullptr) return false;
    XWindowAttributes a;
    return Trapped(display_, [&] { XGetWindowAttributes(display_, static_cast<Window>(window.id), &a); });
}

WindowId X11Desktop::GetForegroundWindow() {
    if (display_ == nullptr) return {};
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    WindowId active;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), XInternAtom(display_, "_NET_ACTIVE_WINDOW", False), 0,
                           1, False, XA_WINDOW, &actual, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        if (count == 1 && *reinterpret_cast<Window*>(data) != 0)
            active = {WindowId::Kind::Native, *reinterpret_cast<Window*>(data)};
        XFree(data);
    }
    return active;
}

void X11Desktop::KeepKeys(bool on) {
    if (display_ == nullptr || on == keysKept_) return;
    keysKept_ = on;
    const Window root = DefaultRootWindow(display_);
    static constexpr KeySym kSyms[] = {XK_F10, XK_1, XK_3, XK_5, XK_7};
    // Another program may hold one of these keys: the X server refuses the grab, the key also
    // reaches the window in front, and the relay goes on.
    const bool kept = Trapped(display_, [&] {
        for (KeySym s : kSyms) {
            const KeyCode code = XKeysymToKeycode(display_, s);
            if (code == 0) continue;
            if (on)
                XGrabKey(display_, code, AnyModifier, root, False, GrabModeAsync, GrabModeAsync);
            else
                XUngrabKey(display_, code, AnyModifier, root);
        }
    });
    if (!kept && on)
        win::LogError("X11Desktop", "Another program holds a keypad key: it also reaches the navigation program");
}

void X11Desktop::PostKeypadCommand(WindowId window, std::uint32_t command) {
    if (window.kind == WindowId::Kind::Bus)
        win::PostMessage(static_cast<win::HWND>(window.id), win::WM_KEYPAD_COMMAND, command, 0);
}

void X11Desktop::ProcessEvents() {
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    while (XPending(display_) > 0) {
        XEvent e;
        XNextEvent(display_, &e);
        if (e.type == PropertyNotify && e.xproperty.atom == active) {
            if (onForeground_) onForeground_(GetForegroundWindow());
            continue;
        }
        if (e.type != GenericEvent || e.xcookie.extension != xiOpcode_ || !XGetEventData(display_, &e.xcookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(e.xcookie.data);
        const bool press = e.xcookie.evtype == XI_RawKeyPress;
        const KeySym sym = XkbKeycodeToKeysym(display_, static_cast<KeyCode>(raw->detail), 0, 0);
        XFreeEventData(display_, &e.xcookie);
        if (sym == XK_Shift_L) shiftLeft_ = press;
        if (sym == XK_Shift_R) shiftRight_ = press;
        if (sym == XK_Alt_L || sym == XK_Alt_R || sym == XK_Meta_L || sym == XK_Meta_R) alt_ = press;
        if (press && !alt_ && onKeyDown_) onKeyDown_(VirtualKeyOfKeysym(sym), shiftLeft_ || shiftRight_);
    }
}

}  // namespace korvan::kavrun
