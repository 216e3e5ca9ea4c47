// The keypad relay as the main program starts it, under Xvfb: a stand-in window with the
// navigation program's title and class, the window in front set on the root window as a window
// manager sets it, and key presses made with XTest. While the stand-in is in front the main
// program receives the commands and the kept keys do not reach the stand-in; while another
// window is in front nothing is relayed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"
#include "tests/XvfbServer.h"

namespace korvan::kavrun {
namespace {


Window MakeWindow(Display* d, const char* title, const char* cls) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0);
    XStoreName(d, w, title);
    XClassHint hint;
    hint.res_name = const_cast<char*>("stand-in");
    hint.res_class = const_cast<char*>(cls);
    XSetClassHint(d, w, &hint);
    XSelectInput(d, w, KeyPressMask);
    XMapWindow(d, w);
    return w;
}

void SetActive(Display* d, Window w) {
    XChangeProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&w), 1);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XFlush(d);
}

void Press(Display* d, KeySym sym, bool shift = false) {
    const KeyCode shiftCode = XKeysymToKeycode(d, XK_Shift_L);
    if (shift) XTestFakeKeyEvent(d, shiftCode, True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
    if (shift) XTestFakeKeyEvent(d, shiftCode, False, 0);
    XFlush(d);
}

TEST(KavrunProgram, RelaysKeysWhileTheNavigationProgramIsInFront) {
    korvan::test::XvfbServer x;
    if (!x.Start(400)) GTEST_SKIP() << "Xvfb cannot start here";
    korvan::test::TempProgramFolder folder;
    Display* d = XOpenDisplay(x.Display().c_str());
    ASSERT_NE(d, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor)) GTEST_SKIP() << "no XTest on this server";
    const Window timeZero = MakeWindow(d, "TimeZero Professional", "WindowsForms10.Window.8.app.0.141b42a_r6_ad1");
    const Window other = MakeWindow(d, "Chart", "other");
    SetActive(d, other);

    std::vector<win::WPARAM> commands;
    win::BusWindow chart("TForm1", "Brisline KORVAN", [&](const win::WindowMessage& m) -> win::LRESULT {
        if (m.msg == win::WM_KEYPAD_COMMAND) commands.push_back(m.wParam);
        return 0;
    });
    const QProcessEnvironment env = x.ProgramEnvironment(folder.path(), "offscreen");
    QProcess kavrun;
    kavrun.setProcessEnvironment(env);
    kavrun.setProcessChannelMode(QProcess::ForwardedChannels);
    kavrun.start(KAVRUN_PROGRAM, {});
    ASSERT_TRUE(kavrun.waitForStarted(10000));
    auto pump = [&](int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    std::map<KeyCode, int> reachedTimeZero;
    auto drain = [&] {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == KeyPress && e.xkey.window == timeZero) ++reachedTimeZero[static_cast<KeyCode>(e.xkey.keycode)];
        }
    };
    pump(1500);  // the relay's first look for the windows
    Press(d, XK_1);  // another window in front: nothing
    pump(300);
    EXPECT_TRUE(commands.empty());

    // Another program holds one of the keys the relay keeps: the relay goes on without it.
    XGrabKey(d, XKeysymToKeycode(d, XK_7), AnyModifier, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync);
    XSync(d, False);
    // The relay looks for both windows once a second and follows the window in front from the
    // next change after it has found them: the change is made again, twice a second, until a
    // key is relayed.
    QElapsedTimer activating;
    activating.start();
    while (commands.empty() && activating.elapsed() < 20000) {
        SetActive(d, timeZero);
        Press(d, XK_1);
        pump(500);
    }
    ASSERT_FALSE(commands.empty()) << "the relay never followed the navigation program in front";
    EXPECT_EQ(kavrun.state(), QProcess::Running);
    pump(300);
    drain();
    reachedTimeZero.clear();
    commands.clear();
    Press(d, XK_1);
    Press(d, XK_a);
    Press(d, XK_F1, true);
    Press(d, XK_F10);
    pump(800);
    drain();
    EXPECT_EQ(commands, (std::vector<win::WPARAM>{3, 0xFFFFFFFFu, 0xFFFFFFFFu, 1, 2}));  // 1, A, Shift, Shift+F1, F10
    EXPECT_EQ(reachedTimeZero[XKeysymToKeycode(d, XK_1)], 0);
    EXPECT_EQ(reachedTimeZero[XKeysymToKeycode(d, XK_F10)], 0);
    EXPECT_EQ(reachedTimeZero[XKeysymToKeycode(d, XK_a)], 1);

    SetActive(d, other);
    pump(500);
    commands.clear();
    Press(d, XK_1);
    pump(500);
    EXPECT_TRUE(commands.empty());
    kavrun.kill();
    kavrun.waitForFinished(5000);
    XCloseDisplay(d);
}


// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, KavrunPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(KAVRUN_PROGRAM, "Kavrun"); }

}  // namespace
}  // namespace korvan::kavrun
