// The video window hands the keyboard back to the chart program: under Xvfb, with the test as
// a minimal window manager, a click into the visible video window makes it active, and the
// next message to the chart program asks the manager to activate the chart program's window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "tests/XvfbServer.h"

namespace korvan::vidorra {
namespace {

void SetLongs(Display* d, Window w, const char* name, Atom type, const std::vector<unsigned long>& items) {
    XChangeProperty(d, w, XInternAtom(d, name, False), type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}

TEST(VidorraFocus, TheKeyboardGoesBackToTheChartProgram) {
    korvan::test::TempProgramFolder folder;
    korvan::test::XvfbServer x;
    if (!x.Start(200)) GTEST_SKIP() << "Xvfb cannot start here";
    Display* d = XOpenDisplay(x.Display().c_str());
    ASSERT_NE(d, nullptr);
    const Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureRedirectMask | SubstructureNotifyMask);  // the test is the manager
    // The chart program: its bus window, and its X11 window with the same title and process.
    win::BusWindow chart("TForm1", "Brisline KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; });
    const Window chartWindow = XCreateSimpleWindow(d, root, 0, 0, 800, 600, 0, 0, 0);
    const char title[] = "Brisline KORVAN";
    XChangeProperty(d, chartWindow, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(title), sizeof title - 1);
    SetLongs(d, chartWindow, "_NET_WM_PID", XA_CARDINAL, {static_cast<unsigned long>(::getpid())});
    XMapWindow(d, chartWindow);
    std::vector<unsigned long> clients{chartWindow};
    SetLongs(d, root, "_NET_CLIENT_LIST", XA_WINDOW, clients);
    XFlush(d);

    const QProcessEnvironment env = x.ProgramEnvironment(folder.path(), "xcb");
    QProcess vidorra;
    vidorra.setProcessEnvironment(env);
    vidorra.start(VIDORRA_PROGRAM, {});
    ASSERT_TRUE(vidorra.waitForStarted(10000));

    Window video = 0;
    bool handedBack = false;
    const Atom activate = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    auto manage = [&] {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == MapRequest) {
                video = e.xmaprequest.window;
                XMapWindow(d, video);
                clients.push_back(video);
                SetLongs(d, root, "_NET_CLIENT_LIST", XA_WINDOW, clients);
            } else if (e.type == ConfigureRequest) {
                XWindowChanges c{};
                c.x = e.xconfigurerequest.x;
                c.y = e.xconfigurerequest.y;
                c.width = e.xconfigurerequest.width;
                c.height = e.xconfigurerequest.height;
                XConfigureWindow(d, e.xconfigurerequest.window,
                                 static_cast<unsigned>(e.xconfigurerequest.value_mask) & (CWX | CWY | CWWidth | CWHeight), &c);
            } else if (e.type == ClientMessage && e.xclient.message_type == activate) {
                if (e.xclient.window == chartWindow) handedBack = true;
                if (e.xclient.window != chartWindow && e.xclient.window != 0)
                    XSetInputFocus(d, e.xclient.window, RevertToParent, CurrentTime);
            }
        }
        XFlush(d);
    };
    auto waitFor = [&](auto done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            manage();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return done();
    };
    win::HWND videoHandle = 0;
    ASSERT_TRUE(waitFor([&] { return (videoHandle = win::FindWindow("#32770", "")) != 0; }, 10000));
    waitFor([] { return false; }, 2500);  // the video window has found the chart program
    win::PostMessage(videoHandle, win::WM_PIP_KEEP_ALIVE, 0, 0);
    win::PostMessage(videoHandle, win::WM_PIP_VISIBLE, 1, 0);
    ASSERT_TRUE(waitFor([&] { return video != 0; }, 5000));
    waitFor([] { return false; }, 300);
    XSetInputFocus(d, video, RevertToParent, CurrentTime);  // the operator clicked into it
    SetLongs(d, root, "_NET_ACTIVE_WINDOW", XA_WINDOW, {video});
    EXPECT_TRUE(waitFor([&] { return handedBack; }, 4000));
    vidorra.kill();
    vidorra.waitForFinished(5000);
    XCloseDisplay(d);
}

}  // namespace
}  // namespace korvan::vidorra
