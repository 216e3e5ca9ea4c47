// The companion links end to end under an X server of the test's own, through the real
// start-up: the video window (Vidorra on the test capture card) shows, dims and hides on the
// main program's messages; the stand-in navigation program is found, "MFD" brings its window in
// front through the window manager (the test answers the EWMH activation request as a window
// manager does), and the keypad relay (Kavrun) passes the keypad's keys to the main program,
// which sends them on to the navigation program's command service.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "mainwindow/form/PaintBox.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/MultiTimer.h"
#include "reports/navprogram/TZManager.h"
#include "targets/radar/window/TRadarDlg.h"
#include "reports/pip/VidorraManager.h"
#include "tests/TestSupport.h"
#include "tests/XvfbServer.h"
#include "tools/fake-navprogram/FakeNavProgramProcess.h"

// Last: the X11 headers define macros (None, Bool, Status) that Qt's headers use as names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace korvan::mainwindow {
namespace {

// DISPLAY names the test's X server while the object lives.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const std::string& display)
    {
        if (const char* old = std::getenv("DISPLAY")) old_ = old;
        ::setenv("DISPLAY", display.c_str(), 1);
    }
    ~ScopedDisplay()
    {
        if (old_) ::setenv("DISPLAY", old_->c_str(), 1);
        else ::unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> old_;
};

// The window manager's share the test needs: a pager's request to activate a window
// (_NET_ACTIVE_WINDOW sent to the root window) makes it the active window, raised and focused.
class ActivationKeeper {
public:
    explicit ActivationKeeper(const std::string& display) : d(XOpenDisplay(display.c_str()))
    {
        if (d == nullptr) return;
        active_ = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
        XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
        XFlush(d);
    }
    ~ActivationKeeper()
    {
        if (d != nullptr) XCloseDisplay(d);
    }
    void Serve()
    {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type != ClientMessage || e.xclient.message_type != active_) continue;
            Window w = e.xclient.window;
            XChangeProperty(d, DefaultRootWindow(d), active_, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&w), 1);
            XRaiseWindow(d, w);
            XSetInputFocus(d, w, RevertToParent, CurrentTime);
            XFlush(d);
        }
    }
    unsigned long Active()
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        unsigned long window = 0;
        if (XGetWindowProperty(d, DefaultRootWindow(d), active_, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                               &data) == Success && data != nullptr) {
            if (count == 1) window = *reinterpret_cast<unsigned long*>(data);
            XFree(data);
        }
        return window;
    }
    // The request again for the window already active: a property change that tells every
    // client following the active window which window is in front.
    void Reactivate(Window w)
    {
        XChangeProperty(d, DefaultRootWindow(d), active_, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&w), 1);
        XFlush(d);
    }
    void Press(KeySym sym)
    {
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), True, 0);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, sym), False, 0);
        XFlush(d);
    }
    Display* d;

private:
    Atom active_ = None;
};

// Saturated pixels (the test card's colour bars) along the middle line of the rectangle, out of 30.
int ColouredAcross(const QImage& screen, const reports::pip::VideoRect& r)
{
    int coloured = 0;
    for (int i = 0; i < 30; ++i) {
        const QColor c = screen.pixelColor(r.left + 5 + i * (r.right - r.left - 10) / 30, (r.top + r.bottom) / 2);
        coloured += c.saturation() > 100;
    }
    return coloured;
}

// The presses that reach a widget.
struct PressCounter : QObject {
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        presses += event->type() == QEvent::MouseButtonPress;
        return false;
    }
};

class CompanionLinksXvfbTest : public test::StartedWindowTest {
protected:
    void Keep(const QImage& screen, const char* name)
    {
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        screen.save(QString::fromStdString((review / name).string()));
        if (const char* keep = std::getenv("KORVAN_KEEP_PNG")) screen.save(QString(keep) + "/" + name);
    }
};

TEST_F(CompanionLinksXvfbTest, VideoWindowAndNavigationProgramFollowTheChartProgram)
{
    QTemporaryDir folders;
    ASSERT_TRUE(folders.isValid());
    const std::filesystem::path base = folders.path().toStdString();
    std::filesystem::create_directories(base / "x");
    korvan::test::XvfbServer x;
    if (!x.Start(53, base / "x")) GTEST_SKIP() << "Xvfb cannot start here";
    ScopedDisplay display(x.Display());
    ActivationKeeper wm(x.Display());
    ASSERT_NE(wm.d, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(wm.d, &event, &error, &major, &minor)) GTEST_SKIP() << "no XTest on this server";

    // The stand-in navigation program, and the main program's settings for both links.
    fakenav::FakeNavProgramProcess nav;
    ASSERT_TRUE(nav.Start({"--palette", "day"}, x.ProgramEnvironment(base, "offscreen")));
    ASSERT_NE(nav.xWindow, 0u);
    WriteMainIni("[Options]\nvidorra_enabled=1\nvidorra_brt_night=35\ntimezero_enabled=1\ntimezero_url=" +
                                     nav.Address() + "\n");
    // The video window in a folder of its own, on the test capture card.
    std::filesystem::create_directories(base / "vidorra");
    std::ofstream(base / "vidorra" / "Platform.ini") << "[Outside]\r\nqcap=test\r\n";
    std::ofstream(base / "vidorra" / "Vidorra.ini")
        << "[Vidorra]\r\nhdmi_connected=1\r\nvga_connected=1\r\ntop_left_x=200\r\ntop_left_y=150\r\nwidth=320\r\n"
           "height=180\r\nfull_logging=1\r\n";
    // Started, as the main program starts it, once the settings are loaded.
    TForm1 form;
    StartShown(form, true);
    QProcess vidorra;
    vidorra.setProcessEnvironment(x.ProgramEnvironment(base / "vidorra", "xcb"));
    vidorra.start(KORVAN_PROGRAMS_DIR "/Vidorra", {});
    ASSERT_TRUE(vidorra.waitForStarted(10000));
    reports::pip::VidorraManager& video = *CompositionRoot::VideoLinkOf(form);
    reports::navprogram::TZManager& timeZero = *CompositionRoot::TimeZeroOf(form);
    const auto vidorraLog = [&] { return korvan::test::readFile(base / "vidorra" / "Vidorra.log"); };
    ASSERT_TRUE(WaitFor([&] { return video.IsConnected(); }, 20000)) << vidorraLog();
    const std::filesystem::path frameBuffer = base / "x" / "Xvfb_screen0";

    // Shown on the right button of "Overlay", where it stands in the chart's area.
    QTest::mousePress(form.RadarBtn, Qt::RightButton);
    QTest::mouseRelease(form.RadarBtn, Qt::RightButton);
    ASSERT_TRUE(WaitFor([&] { return video.IsVisible(); })) << vidorraLog();
    WaitFor([] { return false; }, 1500);  // the card's frames
    // It stands at its settings rectangle; placing it there when it becomes visible reports no
    // rectangle, so the link still holds the empty one of the first report.
    const reports::pip::VideoRect shownAt{200, 150, 520, 330};
    EXPECT_EQ(video.GetVideoRect(), (reports::pip::VideoRect{0, 0, 0, 0})) << vidorraLog();
    const QImage shown = korvan::test::ReadXvfbScreen(frameBuffer);
    ASSERT_FALSE(shown.isNull());
    EXPECT_GT(ColouredAcross(shown, shownAt), 15) << shownAt.left << "," << shownAt.top;
    Keep(shown, "companions-video-day.png");

    // Dimmed in the night palette to the set brightness.
    form.Daylight->setCurrentIndex(2);
    emit form.Daylight->activated(2);
    ASSERT_TRUE(WaitFor([&] { return vidorraLog().find("OnBrightnessCommand (35)") != std::string::npos; }))
        << vidorraLog();
    WaitFor([] { return false; }, 800);
    Keep(korvan::test::ReadXvfbScreen(frameBuffer), "companions-video-night.png");

    // Hidden on the right button again.
    QTest::mousePress(form.RadarBtn, Qt::RightButton);
    QTest::mouseRelease(form.RadarBtn, Qt::RightButton);
    ASSERT_TRUE(WaitFor([&] { return !video.IsVisible(); }));
    WaitFor([] { return false; }, 800);
    EXPECT_LT(ColouredAcross(korvan::test::ReadXvfbScreen(frameBuffer), shownAt), 5);

    // The keypad relay, then the navigation program found by the link's second.
    QProcess kavrun;
    kavrun.setProcessEnvironment(x.ProgramEnvironment(base, "offscreen"));
    kavrun.start(KORVAN_PROGRAMS_DIR "/Kavrun", {});
    ASSERT_TRUE(kavrun.waitForStarted(10000));
    ASSERT_TRUE(WaitFor([&] { return timeZero.Found() && form.btnTzRadar->isEnabled(); }));
    EXPECT_TRUE(nav.WaitForLine("request /RemoteCommandService/Get;;DayDuskNightDay"));
    // The main window with its TimeZero switch ("Chart", "MFD") over the alert indicator.
    test::KeepDayAndNight(form, "companions-main-window");

    // "MFD": the secondary windows close and the navigation program's window comes in front.
    ASSERT_NE(form.RadarDlg, nullptr);
    form.RadarDlg->show();
    PressShown(form.btnTzRadar);
    EXPECT_TRUE(timeZero.FrontMode());
    EXPECT_FALSE(form.RadarDlg->isVisible());
    ASSERT_TRUE(WaitFor([&] {
        wm.Serve();
        return wm.Active() == nav.xWindow;
    }));
    Keep(korvan::test::ReadXvfbScreen(frameBuffer), "companions-mfd-in-front.png");
    // The relay looks for both programs once a second and follows the window in front from the
    // next change of it after it has found them: until a key reaches the navigation program, the
    // request for its window is repeated and the key pressed again, twice a second, as a pager
    // and the officer at the keypad would.
    const auto pressUntilSent = [&](KeySym key, const std::string& line) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 20000) {
            wm.Reactivate(nav.xWindow);
            wm.Press(key);
            if (nav.WaitForLine(line, nullptr, 500)) return true;
        }
        return false;
    };
    // The keypad's Page Down and Home: range in and centre on, through the relay and the link.
    EXPECT_TRUE(pressUntilSent(XK_Next, "command RadarRangeIn;RadarRangeIn"))
        << kavrun.readAllStandardError().toStdString();
    EXPECT_TRUE(pressUntilSent(XK_Home, "command SELECT_CENTER_ON;CenterOn"));

    // In front mode a click on the chart goes no further (it brings the navigation program up
    // again); "Chart" is a pass-through control: its click gives the chart program's view back,
    // and the chart takes clicks again.
    PressCounter chartPresses;
    form.MapBox->installEventFilter(&chartPresses);
    QTest::mouseClick(form.MapBox, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(chartPresses.presses, 0);
    PressShown(form.btnTzChart);
    EXPECT_FALSE(timeZero.FrontMode());
    QTest::mouseClick(form.MapBox, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(chartPresses.presses, 1);
    form.MapBox->removeEventFilter(&chartPresses);

    kavrun.kill();
    kavrun.waitForFinished(5000);
    vidorra.terminate();
    vidorra.waitForFinished(5000);
}

}  // namespace
}  // namespace korvan::mainwindow
