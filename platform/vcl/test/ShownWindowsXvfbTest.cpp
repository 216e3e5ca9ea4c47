// Shown windows under a real window manager (openbox on an X server of the test's own), where a
// window is framed only after it maps: a window the program places before its first showing
// lands with its frame where it was put, stays there when placed there again, and so does a
// window shown again, and one placed anew right after its showing, before it is framed; a
// window put at the screen's bottom keeps its frame on the screen; a modal
// dialog opened from a window kept in front is stacked above that window. The
// test's offscreen platform frames a window at once, so only a window manager shows this.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/XvfbServer.h"

namespace korvan::vcl {
namespace {

struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    int qtX = 0, qtY = 0;  // for "bottom": the available area's bottom, then unused
};

std::map<std::string, Frame> ReadSteps(const QByteArray& output)
{
    std::map<std::string, Frame> steps;
    std::istringstream lines(output.toStdString());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string step;
        Frame f;
        if (words >> step >> f.x >> f.y >> f.width >> f.height >> f.qtX) {
            words >> f.qtY;
            steps[step] = f;
        }
    }
    return steps;
}

TEST(ShownWindowsUnderAWindowManager, WindowsLandWithTheirFrameWhereTheProgramPutThem)
{
    const QString openbox = QStandardPaths::findExecutable("openbox");
    if (openbox.isEmpty()) GTEST_SKIP() << "openbox is not installed (tools/install-deps.sh installs it)";
    test::XvfbServer x;
    if (!x.Start(61)) GTEST_SKIP() << "Xvfb cannot start here";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = x.ProgramEnvironment(home.path().toStdString(), "xcb");
    // The window manager's own settings only: none of the machine's user's.
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    QProcess manager;
    manager.setProcessEnvironment(env);
    manager.start(openbox, {"--sm-disable"});
    ASSERT_TRUE(manager.waitForStarted(5000));

    QProcess peer;
    peer.setProcessEnvironment(env);
    peer.start(KORVAN_PLACED_WINDOWS_PEER, QStringList{});
    ASSERT_TRUE(peer.waitForFinished(60000));
    const QByteArray output = peer.readAllStandardOutput();
    manager.terminate();
    manager.waitForFinished(3000);
    ASSERT_EQ(peer.exitCode(), 0) << output.toStdString() << peer.readAllStandardError().toStdString();

    const std::map<std::string, Frame> steps = ReadSteps(output);
    const struct {
        const char* step;
        int x, y;
    } placed[] = {{"first", 200, 150}, {"again", 200, 150}, {"reshown", 640, 300}, {"created", 300, 400},
                                  {"moved", 500, 250}};
    for (const auto& p : placed) {
        SCOPED_TRACE(p.step);
        ASSERT_TRUE(steps.count(p.step)) << output.toStdString();
        const Frame& f = steps.at(p.step);
        EXPECT_EQ(f.x, p.x);
        EXPECT_EQ(f.y, p.y);
        EXPECT_GT(f.height, 300) << "framed with a title bar";
        EXPECT_EQ(f.qtX, f.x) << "Qt knows where the frame is";
        EXPECT_EQ(f.qtY, f.y);
    }
    ASSERT_TRUE(steps.count("bottom")) << output.toStdString();
    const Frame& bottom = steps.at("bottom");
    EXPECT_GT(bottom.height, 200) << "framed";
    EXPECT_EQ(bottom.y + bottom.height - 1, bottom.qtX) << "its frame's bottom on the available area's";

    // A modal dialog opened from a window kept in front is stacked above it, where the operator
    // sees it (the manual-update form's questions were hidden under the form).
    int dialogPlace = -1, openerPlace = -1;
    const std::string text = output.toStdString();
    const size_t modal = text.find("modal ");
    ASSERT_NE(modal, std::string::npos) << text;
    std::istringstream(text.substr(modal + 6)) >> dialogPlace >> openerPlace;
    EXPECT_GE(openerPlace, 0) << text;
    EXPECT_GT(dialogPlace, openerPlace) << text;
}

}  // namespace
}  // namespace korvan::vcl
