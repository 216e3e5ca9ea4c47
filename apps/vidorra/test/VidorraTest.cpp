// The video window in one process: its settings file, the link with the chart program, the
// capture card (none, and the test card), the window states and the mouse, and the windows
// as pictures.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "apps/vidorra/CVidorraDlg.h"
#include "apps/vidorra/CVidorraLogDlg.h"
#include "apps/vidorra/ConfigManager.h"
#include "apps/vidorra/Foreground.h"
#include "apps/vidorra/VidorraLog.h"
#include "tests/TestSupport.h"

namespace korvan::vidorra {
namespace {

// Gives each test its own program folder with a running log in it. The destructor stops the log
// before the folder member is destroyed, and members of a derived fixture go earlier still, so a
// dialog can log until its end. Settings and Link are this same fixture under other suite names.
struct Logged : ::testing::Test {
    korvan::test::TempProgramFolder folder;
    Logged() { VidorraLog::Start((folder / "Vidorra.log").string()); }
    ~Logged() override { VidorraLog::Stop(); }
    std::string Log() {
        VidorraLog::Flush();
        return korvan::test::readFile(folder / "Vidorra.log");
    }
    // The ASSERT leaves only Save when it fails; the calling test goes on. With KORVAN_GRAB_FOLDER
    // set, a second copy is written there, and that save is not checked.
    void Save(QWidget& w, const char* name) {
        const QImage picture = w.grab().toImage();
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
        if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
            picture.save(QString::fromStdString(std::string(keep) + "/" + name));
    }
};

using Settings = Logged;

TEST_F(Settings, AMissingFileIsWrittenFromTheDefaults) {
    application::ConfigManager c;
    c.load_config();
    std::string file = korvan::test::readFile(folder / "Vidorra.ini");
    // Carriage returns are taken out so that the comparison below covers keys, order and values
    // but not the line ends.
    file.erase(std::remove(file.begin(), file.end(), '\r'), file.end());
    EXPECT_EQ(file, "[Vidorra]\nfull_logging=0\nhdmi_connected=0\nhdmi_name=HDMI\nheight=108\nstart_fullscreen=0\n"
                    "stop_timeout=60\ntop_left_x=100\ntop_left_y=100\nvga_connected=0\nvga_name=VGA\nwidth=198\n");
    EXPECT_NE(Log().find("Configuration file does not exist, creating with default values"), std::string::npos);
}

// The section name is found despite its spaces and lower case, "250px" is read as 250, and "abc"
// falls back to 100, which is also written back to the file. The foreign section and the unknown
// key foo must survive that rewriting.
TEST_F(Settings, ABadKeyTakesItsDefaultAndTheRestIsKept) {
    folder.write("Vidorra.ini", "[Other]\r\nmine=1\r\n[ vidorra ]\r\nhdmi_connected=1\r\nvga_name=Radar\r\n"
                                "width = 250px\r\ntop_left_x=abc\r\nfull_logging= 1\r\nfoo=bar\r\n");
    application::ConfigManager c;
    c.load_config();
    EXPECT_TRUE(c.hdmi_connected);
    EXPECT_EQ(c.vga_name, "Radar");
    EXPECT_EQ(c.width, 250);
    EXPECT_EQ(c.top_left_x, 100);
    const std::string file = korvan::test::readFile(folder / "Vidorra.ini");
    EXPECT_NE(file.find("top_left_x=100"), std::string::npos);
    EXPECT_NE(file.find("mine=1"), std::string::npos);
    EXPECT_NE(file.find("foo=bar"), std::string::npos);
    EXPECT_NE(Log().find("Configuration file 'stop_timeout' value missing, adding with default value"),
              std::string::npos);
}

TEST(ReadLastLines, KeepsTheLastLinesWithoutCarriageReturns) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "line " + std::to_string(i) + "\r\n";
    std::istringstream many(text);
    const std::string last = ReadLastLines(many, 100);
    EXPECT_EQ(std::count(last.begin(), last.end(), '\n'), 100);
    EXPECT_EQ(last.rfind("line 400\n", 0), 0u);
    std::istringstream few("a\r\nb\r\n");
    EXPECT_EQ(ReadLastLines(few, 100), "a\nb\n");
    std::istringstream none("");
    EXPECT_EQ(ReadLastLines(none, 100), "");
}

// Reports no foreground window and ignores requests to set one, so the link tests do not depend on
// what else is on the desktop.
struct NoForeground : application::ForegroundForLink {
    win::HWND GetForegroundWindow() override { return 0; }
    void SetForegroundWindow(win::HWND) override {}
};

using Link = Logged;

TEST_F(Link, FindsTheChartProgramAndKeepsItWhileKeepAlivesCome) {
    // Start leaves the limit at Info; raising it lets the link's finer records reach the file that
    // the checks below read.
    VidorraLog::SetMaxSeverity(Severity::Verbose);
    std::vector<std::pair<std::uint32_t, win::WPARAM>> received;
    win::BusWindow chart("TForm1", "Brisline KORVAN", [&](const win::WindowMessage& m) -> win::LRESULT {
        received.emplace_back(m.msg, m.wParam);
        return 0;
    });
    // Has the same class and title as chart and differs in the last argument, so the check on
    // chart's handle also shows that this one is passed over.
    win::BusWindow hidden("TForm1", "Brisline KORVAN", [](const win::WindowMessage&) -> win::LRESULT { return 0; },
                          false);
    NoForeground foreground;
    application::ClientCommunicator link(77, foreground);
    // One tick is not enough to find the chart program; the second one does it.
    link.OnSecondTimer();
    EXPECT_EQ(link.m_clientWnd, 0u);
    link.OnSecondTimer();
    EXPECT_EQ(link.m_clientWnd, chart.Handle());
    // The messages arrive through the event loop, so it is turned until six are in, with a limit
    // of 50 rounds in case some never come.
    for (int i = 0; i < 50 && received.size() < 6; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const std::vector<std::uint32_t> burst = {win::WM_PIP_WINDOW_TOP_LEFT, win::WM_PIP_WINDOW_BOTTOM_RIGHT,
                                              win::WM_PIP_FULLSCREEN_STATE, win::WM_PIP_VISIBLE_STATE,
                                              win::WM_PIP_SOURCE_STATE, win::WM_PIP_HEARTBEAT};
    // Has to stop the test on a wrong count, since the loop and the index 4 below rely on six
    // entries.
    ASSERT_EQ(received.size(), burst.size());
    for (std::size_t i = 0; i < burst.size(); ++i) EXPECT_EQ(received[i].first, burst[i]);
    EXPECT_EQ(received[4].second, 0u);  // automatic detection in the burst
    // No keep-alive is sent here: nine more ticks leave the client in place and the tenth drops
    // it.
    for (int i = 0; i < 9; ++i) link.OnSecondTimer();
    EXPECT_EQ(link.m_clientWnd, chart.Handle());
    link.OnSecondTimer();
    EXPECT_EQ(link.m_clientWnd, 0u);
    EXPECT_NE(Log().find("Client disconnected"), std::string::npos);
    // By now the client is gone, so the effect of a change can be seen only in the log and in the
    // link's own fields. The first call repeats the current state; the second changes one flag and
    // leaves a record of the unsent message.
    link.OnSourceChange(false, false);  // unchanged: nothing
    link.OnSourceChange(false, true);
    EXPECT_TRUE(link.m_vgaConfigured);
    EXPECT_NE(Log().find("Message not sent to client, id: 1436, wparam: 2"), std::string::npos);
}

// Hands window descriptions straight to EnumWindowProc, so no real window is needed. Both have the
// same title; only the class decides that handle 5 is refused and 6 is taken.
TEST_F(Link, ATesterWindowIsAcceptedOnlyWithItsClass) {
    NoForeground foreground;
    application::ClientCommunicator link(77, foreground);
    link.EnumWindowProc({5, 1, "TForm2", "Sorna PIP Tester", true});
    EXPECT_EQ(link.m_clientWnd, 0u);
    link.EnumWindowProc({6, 1, "TMainWin", "Sorna PIP Tester", true});
    EXPECT_EQ(link.m_clientWnd, 6u);
}

// The dialog is built with the fixture, before any settings file exists, and reads its settings
// later, in OnInitDialog. The foreground object refers to the dialog and is declared after it, so
// it is destroyed first.
struct Dialog : Logged {
    std::unique_ptr<CVidorraDlg> dialog = std::make_unique<CVidorraDlg>();
    std::unique_ptr<DialogForeground> foreground;
    // Both files have to be in the folder before OnInitDialog runs. An empty ini writes nothing,
    // which leaves a file the test has written itself untouched.
    void Start(const std::string& ini, bool testCard) {
        if (!ini.empty()) folder.write("Vidorra.ini", ini);
        if (testCard) folder.write("Platform.ini", "[Outside]\r\nqcap=test\r\n");
        foreground = std::make_unique<DialogForeground>(*dialog, dialog->Handle());
        dialog->OnInitDialog(*foreground);
    }
    // Runs the event loop for the whole time without an early end, for tests that need timers and
    // frames to go on.
    void Pump(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Builds the menu anew at each call, so the line shows the dialog's state at that moment.
    std::string MenuFirstLine() { return dialog->BuildContextMenu()->actions().front()->text().toStdString(); }
};

// A missing card is not fatal: the dialog starts, logs the failed call, and falls back to 16:9. A
// later brightness command still goes to the card's interface and logs its own failure.
TEST_F(Dialog, WithoutACardTheWindowIsBlackAndKeeps16By9) {
    Start("", false);
    EXPECT_FALSE(dialog->m_grabberConnected);
    EXPECT_NE(Log().find("QCAP_CREATE failed (returned QCAP_RS_ERROR_INVALID_DEVICE)"), std::string::npos);
    EXPECT_NE(Log().find("No framegrabber connected"), std::string::npos);
    EXPECT_DOUBLE_EQ(dialog->AspectRatio(), 16.0 / 9);
    EXPECT_EQ(MenuFirstLine(), "No framegrabber");
    dialog->OnBrightnessCommand(50);
    EXPECT_NE(Log().find("QCAP_SET_VIDEO_BRIGHTNESS failed (returned QCAP_RS_ERROR_INVALID_DEVICE)"), std::string::npos);
    dialog->OnVisibleCommand(true);
    EXPECT_TRUE(dialog->isVisible());
    // The default settings give this rectangle: 100 + 198 = 298 and 100 + 108 = 208.
    EXPECT_EQ(dialog->WindowRect(), (Rect{100, 100, 298, 208}));
    const QImage picture = dialog->grab().toImage();
    // The mask removes the alpha byte, so only the colour is compared with black.
    EXPECT_EQ(picture.pixel(100, 50) & 0xFFFFFF, 0u);
}

TEST_F(Dialog, TheTestCardShowsItsPictureAndSwitchesInputs) {
    Start("[Vidorra]\r\nhdmi_connected=1\r\nvga_connected=1\r\nhdmi_name=Radar\r\nfull_logging=1\r\n", true);
    ASSERT_TRUE(dialog->m_grabberConnected);
    EXPECT_TRUE(dialog->m_sourceIsHdmi);
    EXPECT_EQ(dialog->m_communicator->m_sourceIsHdmi, true);
    dialog->OnVisibleCommand(true);
    EXPECT_FALSE(dialog->m_captureStopped);
    // At the card's 25 frames a second, 600 ms leaves time for about 15 frames before the last one
    // is looked at.
    Pump(600);
    EXPECT_FALSE(dialog->m_video->LastFrame().isNull());
    // The name comes from hdmi_name in the settings and not from the input's type.
    EXPECT_EQ(MenuFirstLine(), "Radar: 1920 x 1080 P @25 FPS");
    Save(*dialog, "vidorra-hdmi.png");
    dialog->OnSourceCommand(false);
    EXPECT_FALSE(dialog->m_sourceIsHdmi);
    EXPECT_TRUE(dialog->m_communicator->m_vgaConfigured);
    Pump(600);
    Save(*dialog, "vidorra-vga.png");
    EXPECT_NE(Log().find("Switching to VGA"), std::string::npos);
    // The command's value is scaled before it is set: 99 is logged as 127, and 1 further down as
    // 2.
    dialog->OnBrightnessCommand(99);
    EXPECT_NE(Log().find("OnBrightnessCommand succeeded (127)"), std::string::npos);
    // Hidden: capture stops after stop_timeout ticks.
    dialog->m_config->stop_timeout = 2;
    // With the timeout at 2, the first tick after hiding leaves capture running and the second
    // stops it. The ticks are called directly, so the test does not wait for real seconds.
    dialog->OnVisibleCommand(false);
    EXPECT_FALSE(dialog->isVisible());
    dialog->OnTimer();
    EXPECT_FALSE(dialog->m_captureStopped);
    dialog->OnTimer();
    EXPECT_TRUE(dialog->m_captureStopped);
    dialog->OnShowLog();
    ASSERT_NE(dialog->m_logDlg, nullptr);
    // This record was written before the log window was opened, so the window must fetch earlier
    // records as well as follow new ones.
    EXPECT_TRUE(dialog->m_logDlg->m_edit->toPlainText().contains("Framegrabber connected"));
    {  // a sizeable window with the close box only, in the middle of the screen
        const QWidget& log = *dialog->m_logDlg;
        EXPECT_FALSE(log.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(log.windowFlags() & Qt::WindowCloseButtonHint);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(std::abs(log.geometry().center().x() - area.center().x()), 40) << log.geometry().x();
        EXPECT_LE(std::abs(log.geometry().center().y() - area.center().y()), 40) << log.geometry().y();
    }
    dialog->OnBrightnessCommand(1);  // new records reach the open window
    Pump(100);
    // The view's lines end in LF, yet the text must end with the record itself, so the window may
    // not leave an empty last line.
    EXPECT_TRUE(dialog->m_logDlg->m_edit->toPlainText().endsWith("OnBrightnessCommand succeeded (2)"));
    Save(*dialog->m_logDlg, "vidorra-log.png");
}

TEST_F(Dialog, FullScreenAlarmAlertAndClicks) {
    Start("", false);
    // The area is smaller than the 1280 x 1024 screen, so that full screen and the shrunken state
    // can be told apart by the right edge, 1280 against 1000.
    dialog->OnAllowedAreaCommand(0, 0, 1000, 800);
    dialog->OnVisibleCommand(true);
    dialog->OnFullscreenCommand(true);
    EXPECT_TRUE(dialog->m_fullscreen);
    EXPECT_EQ(dialog->WindowRect(), (Rect{0, 0, 1280, 1024}));
    // An alert only shrinks the window into the allowed area; m_fullscreen stays set, and that is
    // why the next click brings back the whole screen. The alarm further down ends full screen
    // altogether and restores the normal rectangle.
    dialog->OnAlertOccurred();
    EXPECT_TRUE(dialog->m_alertShrunk);
    EXPECT_TRUE(dialog->m_fullscreen);
    EXPECT_EQ(dialog->WindowRect().right, 1000);
    dialog->OnLButtonDown({10, 10});
    dialog->OnLButtonUp({10, 10});
    EXPECT_EQ(dialog->WindowRect(), (Rect{0, 0, 1280, 1024}));  // back to full screen
    dialog->OnAlarmStateCommand(true);
    EXPECT_FALSE(dialog->m_fullscreen);
    EXPECT_EQ(dialog->WindowRect(), (Rect{100, 100, 298, 208}));
    dialog->OnFullscreenCommand(true);
    EXPECT_FALSE(dialog->m_fullscreen);  // not while the alarm lasts
    dialog->OnAlarmStateCommand(false);
    // A click in the lower right zone sends the window to the area's corner; 4 pixels is a click.
    dialog->OnLButtonDown({170, 86});
    dialog->OnLButtonUp({174, 90});
    // The corner follows from the area and the unchanged size: 1000 - 198 = 802 and 800 - 108 =
    // 692. The new place is saved at once, without a tick.
    EXPECT_EQ(dialog->WindowRect(), (Rect{802, 692, 1000, 800}));
    EXPECT_EQ(dialog->m_config->top_left_x, 802);
    // A click in the centre enters full screen.
    dialog->OnLButtonDown({99, 54});
    dialog->OnLButtonUp({99, 54});
    EXPECT_TRUE(dialog->m_fullscreen);
}

TEST_F(Dialog, TheAllowedAreaMovesTheWindowAndTheBordersSizeIt) {
    // Places the window with its right edge on that of the area set below: 1722 + 198 = 1920. The
    // moves that follow depend on this contact.
    folder.write("Vidorra.ini", "[Vidorra]\r\ntop_left_x=1722\r\ntop_left_y=100\r\nwidth=198\r\nheight=108\r\n");
    Start("", false);
    EXPECT_EQ(dialog->m_communicator->m_rect, (Rect{0, 0, 0, 0})) << "nothing reported before the window is shown";
    dialog->OnAllowedAreaCommand(0, 0, 1920, 1080);
    dialog->OnVisibleCommand(true);
    EXPECT_EQ(dialog->WindowRect(), (Rect{1722, 100, 1920, 208}));
    // The area shrinks: nothing moves at the command, the next tick moves, saves and reports.
    dialog->OnAllowedAreaCommand(0, 0, 1500, 1080);
    EXPECT_EQ(dialog->WindowRect().left, 1722);
    dialog->OnTimer();
    // The size is kept and the window shifted: 1500 - 198 = 1302.
    EXPECT_EQ(dialog->WindowRect(), (Rect{1302, 100, 1500, 208}));
    EXPECT_EQ(dialog->m_config->top_left_x, 1302);
    EXPECT_EQ(dialog->m_communicator->m_rect, (Rect{1302, 100, 1500, 208}));
    // It grows back: the right edge lay on the old right edge, so the window follows at once.
    dialog->m_normalRect = Rect{0, 0, 10, 10};
    // The normal rectangle was overwritten with a dummy just before, so the return to 1920 - 198 =
    // 1722 cannot come from a remembered position; it has to come from the edges touching. No tick
    // lies between the command and the check.
    dialog->OnAllowedAreaCommand(0, 0, 1920, 1080);
    EXPECT_EQ(dialog->WindowRect(), (Rect{1722, 100, 1920, 208}));
    // Dragging the left border keeps 16:9; the tick after the size loop saves.
    dialog->OnLButtonDown({2, 50});
    EXPECT_TRUE(dialog->m_communicator->m_sizeMoveActive);
    // The pointer goes from x = 2 to -120, which is 122 to the left, so the left edge goes from
    // 1722 to 1600. The width becomes 320, and 16:9 makes that 180 high, from 100 to 280.
    dialog->OnMouseMove({-120, 50});
    dialog->OnLButtonUp({-120, 50});
    EXPECT_EQ(dialog->WindowRect(), (Rect{1600, 100, 1920, 280}));
    dialog->OnTimer();
    EXPECT_EQ(dialog->m_config->width, 320);
    EXPECT_EQ(dialog->m_config->height, 180);
    // A drag moves the window; its end saves where it was left.
    dialog->OnLButtonDown({100, 90});
    // From (100, 90) to (60, 110) is 40 left and 20 down: 1600 - 40 = 1560 and 100 + 20 = 120.
    // Releasing at the same point adds no further shift, and unlike sizing, the place is saved
    // without a tick.
    dialog->OnMouseMove({60, 110});
    dialog->OnLButtonUp({60, 110});
    EXPECT_EQ(dialog->m_config->top_left_x, 1560);
    EXPECT_EQ(dialog->m_config->top_left_y, 120);
}

}  // namespace
}  // namespace korvan::vidorra
