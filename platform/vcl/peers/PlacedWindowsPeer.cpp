// The program of the shown windows' test on a real X server with a window manager: it places
// windows as the programs place theirs, by their frame's top-left corner, shows them, and
// prints where the window system has put each frame once the window manager has framed it,
// with where Qt believes the frame is, a line a step:
//
//   <step> <frame x> <frame y> <frame width> <frame height> <Qt's frame x> <Qt's frame y>
//
// first     a dialog placed at (200, 150) while hidden and never shown, then shown
// again     the same dialog placed at (200, 150) once more, as a window's layout does at its
//           next change (a tab chosen)
// reshown   the dialog hidden, placed at (640, 300) and shown again
// created   a dialog whose window exists before it is placed at (300, 400) and shown
// moved     a dialog placed at (100, 120) and shown, then placed at (500, 250) at once, before
//           the window manager has framed it, as a layout run right after a showing does
// bottom    a tool window placed by its client area at the screen's bottom, then shown: its
//           frame's bottom is the available area's (printed as a fifth number on its line)
// modal     that tool window (kept in front) active, a dialog without a parent run modally over
//           it through the modal-run service; printed while the dialog runs: "modal <dialog's
//           place> <tool window's place>" in the window manager's stacking order (bottom first)
//
// Exit code 0 when every step was framed, 3 without a window manager that tells frames, 4
// when a window was not framed in time.
//
//   placed_windows_peer      (on the display in DISPLAY, QT_QPA_PLATFORM=xcb)

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "platform/vcl/ModalRunner.h"
#include "platform/vcl/ShownWindows.h"
#include "platform/vcl/WindowFrameExtents.h"

using namespace korvan::vcl;

namespace {

constexpr qint64 kWaitMs = 10000;

bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kWaitMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

// A window that is never shown, asked for its frame: the window manager has then taken every
// request sent before (it handles them in order).
QWidget* g_roundTrip = nullptr;

bool WindowManagerDone() { return FrameExtentsBeforeShowing(*g_roundTrip->windowHandle(), std::chrono::seconds(5)).has_value(); }

// The window framed and exposed, every request of the program taken by the window manager, and
// Qt told where the window is.
std::optional<QRect> Framed(QWidget& window)
{
    if (!WaitFor([&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); })) return {};
    std::optional<QRect> actual;
    const bool settled = WaitFor([&] {
        if (!WindowManagerDone()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        actual = ActualFrameGeometry(*window.windowHandle());
        return actual && window.frameGeometry() == *actual;
    });
    if (!settled && !actual) return {};
    return actual;
}

bool Print(const char* step, QWidget& window)
{
    const std::optional<QRect> frame = Framed(window);
    if (!frame) {
        std::printf("%s not framed\n", step);
        return false;
    }
    const QRect qt = window.frameGeometry();
    std::printf("%s %d %d %d %d %d %d\n", step, frame->x(), frame->y(), frame->width(), frame->height(), qt.x(), qt.y());
    std::fflush(stdout);
    return true;
}

// The managed windows from bottom to top, as the window manager stacks them.
std::vector<uint32_t> StackingOrder()
{
    struct FreeReply {
        void operator()(void* reply) const { std::free(reply); }
    };
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    std::vector<uint32_t> order;
    if (xcb_connection_has_error(c) == 0) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
        constexpr std::string_view name = "_NET_CLIENT_LIST_STACKING";
        const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.data()), nullptr));
        if (atom && screens.rem > 0) {
            const std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(xcb_get_property_reply(
                c, xcb_get_property(c, 0, screens.data->root, atom->atom, XCB_ATOM_WINDOW, 0, 4096), nullptr));
            if (reply && reply->format == 32) {
                const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
                order.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
            }
        }
    }
    xcb_disconnect(c);
    return order;
}

int PlaceIn(const std::vector<uint32_t>& order, WId window)
{
    const auto at = std::find(order.begin(), order.end(), static_cast<uint32_t>(window));
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

// As the program's own dialogs are made: a title and no other buttons, kept in front.
class Dialog : public QDialog {
public:
    Dialog() : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    {
        resize(400, 300);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallShownWindows();
    QWidget roundTrip(nullptr, Qt::Tool);
    roundTrip.winId();
    g_roundTrip = &roundTrip;
    if (!WaitFor(WindowManagerDone)) {
        std::printf("no window manager tells frames\n");
        return 3;
    }

    Dialog dialog;
    dialog.setWindowTitle("first");
    dialog.move(200, 150);
    dialog.show();
    if (!Print("first", dialog)) return 4;
    dialog.move(200, 150);
    if (!Print("again", dialog)) return 4;
    dialog.hide();
    if (!WaitFor([&] { return !dialog.windowHandle()->isExposed(); }) || !WindowManagerDone()) return 4;
    dialog.move(640, 300);
    dialog.show();
    if (!Print("reshown", dialog)) return 4;

    Dialog created;
    created.setWindowTitle("created");
    created.winId();
    created.move(300, 400);
    created.show();
    if (!Print("created", created)) return 4;

    Dialog moved;
    moved.setWindowTitle("moved");
    moved.move(100, 120);
    moved.show();
    PlaceFrameAt(moved, {500, 250});
    if (!Print("moved", moved)) return 4;

    QWidget bottom(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    bottom.setWindowTitle("bottom");
    bottom.resize(300, 200);
    const QRect available = bottom.screen()->availableGeometry();
    bottom.move(120, available.bottom() + 1 - 200);
    bottom.show();
    const std::optional<QRect> frame = Framed(bottom);
    if (!frame) return 4;
    std::printf("bottom %d %d %d %d %d\n", frame->x(), frame->y(), frame->width(), frame->height(), available.bottom());
    std::fflush(stdout);

    bottom.activateWindow();
    if (!WaitFor([&] { return QApplication::activeWindow() == &bottom; })) {
        std::printf("modal opener not active\n");
        return 4;
    }
    // As the manual-update form's message panel is made: no parent, no frame.
    QDialog panel(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    panel.setGeometry(bottom.geometry().adjusted(20, 20, -20, -20));
    bool printed = false;
    QTimer::singleShot(0, &panel, [&] {
        if (Framed(panel)) {
            const std::vector<uint32_t> order = StackingOrder();
            std::printf("modal %d %d\n", PlaceIn(order, panel.winId()), PlaceIn(order, bottom.winId()));
            std::fflush(stdout);
            printed = true;
        }
        panel.done(0);
    });
    RunModal(panel);
    return printed ? 0 : 4;
}
