// The video window as the chart program starts it, under Xvfb with the test capture card: it
// finds the chart program's window, reports itself, shows the card's picture where its
// settings place it when told to be visible, switches input on command, hides again, and a
// second copy ends at once. The X server's frame buffer is read back to see the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"
#include "tests/XvfbServer.h"

namespace korvan::vidorra {
namespace {

QRgb At(const QImage& screen, int x, int y) { return screen.pixel(x, y) & 0xFFFFFF; }

TEST(VidorraProgram, ShowsTheTestCardWhenTheChartProgramSaysSo) {
    korvan::test::TempProgramFolder folder;
    std::filesystem::create_directory(folder / "x");
    korvan::test::XvfbServer x;
    if (!x.Start(0, folder / "x")) GTEST_SKIP() << "Xvfb cannot start here";
    const std::filesystem::path frameBuffer = folder / "x" / "Xvfb_screen0";
    folder.write("Platform.ini", "[Outside]\r\nqcap=test\r\n");
    folder.write("Vidorra.ini", "[Vidorra]\r\nhdmi_connected=1\r\nvga_connected=1\r\ntop_left_x=200\r\n"
                                "top_left_y=150\r\nwidth=320\r\nheight=180\r\nfull_logging=1\r\n");

    std::vector<win::WindowMessage> received;
    win::BusWindow chart("TForm1", "Brisline KORVAN", [&](const win::WindowMessage& m) -> win::LRESULT {
        received.push_back(m);
        return 0;
    });
    const QProcessEnvironment env = x.ProgramEnvironment(folder.path(), "xcb");
    QProcess vidorra;
    vidorra.setProcessEnvironment(env);
    vidorra.start(VIDORRA_PROGRAM, {});
    ASSERT_TRUE(vidorra.waitForStarted(10000));

    auto waitFor = [&](auto done, int ms) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    };
    auto last = [&](std::uint32_t msg) -> const win::WindowMessage* {
        for (auto it = received.rbegin(); it != received.rend(); ++it)
            if (it->msg == msg) return &*it;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return last(win::WM_PIP_HEARTBEAT) != nullptr; }, 10000))
        << korvan::test::readFile(folder / "Vidorra.log");
    const win::HWND video = static_cast<win::HWND>(last(win::WM_PIP_HEARTBEAT)->lParam);
    ASSERT_TRUE(win::IsWindow(video));
    EXPECT_EQ(last(win::WM_PIP_SOURCE_STATE)->wParam, 1u);  // HDMI
    EXPECT_EQ(last(win::WM_PIP_VISIBLE_STATE)->wParam, 0u);

    // A second copy ends at once.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VIDORRA_PROGRAM, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);

    const QImage before = korvan::test::ReadXvfbScreen(frameBuffer);
    ASSERT_FALSE(before.isNull());
    win::PostMessage(video, win::WM_PIP_KEEP_ALIVE, 0, 0);
    win::PostMessage(video, win::WM_PIP_VISIBLE, 1, 0);
    ASSERT_TRUE(waitFor([&] { return last(win::WM_PIP_VISIBLE_STATE)->wParam == 1; }, 5000));
    waitFor([] { return false; }, 1500);
    const QImage shown = korvan::test::ReadXvfbScreen(frameBuffer);
    // Colour bars fill the upper two thirds of the window at its rectangle from the settings.
    int coloured = 0;
    for (int px = 205; px < 515; px += 10) {
        const QColor c = QColor::fromRgb(shown.pixel(px, 200));
        coloured += c.saturation() > 100 || c.value() > 200;
    }
    EXPECT_GT(coloured, 20);
    EXPECT_EQ(At(shown, 100, 100), At(before, 100, 100));  // outside the window nothing changed
    shown.save(QString::fromStdString((folder / "vidorra-xvfb.png").string()));
    if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
        shown.save(QString::fromStdString(std::string(keep) + "/vidorra-xvfb.png"));

    win::PostMessage(video, win::WM_PIP_SOURCE, 0, 0);
    ASSERT_TRUE(waitFor([&] { return last(win::WM_PIP_SOURCE_STATE)->wParam == 2; }, 5000));
    win::PostMessage(video, win::WM_PIP_VISIBLE, 0, 0);
    ASSERT_TRUE(waitFor([&] { return last(win::WM_PIP_VISIBLE_STATE)->wParam == 0; }, 5000));
    waitFor([] { return false; }, 800);
    const QImage hidden = korvan::test::ReadXvfbScreen(frameBuffer);
    EXPECT_EQ(At(hidden, 360, 200), At(before, 360, 200));

    vidorra.terminate();
    vidorra.waitForFinished(5000);
    const std::string log = korvan::test::readFile(folder / "Vidorra.log");
    EXPECT_NE(log.find("Sorna picture in picture startup"), std::string::npos);
    EXPECT_NE(log.find("Client connected"), std::string::npos);
    EXPECT_NE(log.find("Switching to VGA"), std::string::npos);
}


// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, VidorraPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(VIDORRA_PROGRAM, "Vidorra"); }

}  // namespace
}  // namespace korvan::vidorra
