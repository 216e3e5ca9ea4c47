// The video window link through the real start-up, with a stand-in video window of this test on
// the bus: the right button on "Overlay" asks it for the other state than it reported, the
// buttons themselves stay the radar overlay's; the one-second tick keeps it alive, the panel
// layout gives it its area, an alert and a palette change reach it; reports from other
// programs are refused, and the link ends when the window goes away.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QProcess>
#include <QToolButton>

#include <memory>
#include <utility>
#include <vector>

#include "alerts/AlarmManager.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/form/ToolBarStrip.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Bus.h"
#include "reports/pip/VidorraManager.h"

namespace korvan::mainwindow {
namespace {

using Posted = std::pair<std::uint32_t, std::pair<win::WPARAM, win::LPARAM>>;

// The video program's window as the main window sees it: what it is sent, and its reports.
struct StandInVideoWindow {
    std::vector<Posted> received;
    win::BusWindow window{"CVidorraDlg", "Sorna PIP", [this](const win::WindowMessage& m) -> win::LRESULT {
                              received.push_back({m.msg, {m.wParam, m.lParam}});
                              return 0;
                          }};
    // The messages of one number that came since the last look at that number.
    std::vector<Posted> Take(std::uint32_t msg)
    {
        QCoreApplication::processEvents();
        std::vector<Posted> taken, others;
        for (const Posted& p : std::exchange(received, {})) (p.first == msg ? taken : others).push_back(p);
        received = std::move(others);
        return taken;
    }
};

Posted P(std::uint32_t msg, win::WPARAM w = 0, win::LPARAM l = 0) { return {msg, {w, l}}; }

class VideoWindowLinkTest : public test::StartedWindowTest {
protected:
    VideoWindowLinkTest()
    {
        WriteMainIni("[Options]\nvidorra_enabled=1\nvidorra_brt_night=35\n[Setup]\nalarm_legacy_mode=0\n");
    }
    ~VideoWindowLinkTest() override { core::IniGlobals.vidorra_enabled = false; }

    void Report(TForm1& form, std::uint32_t msg, win::WPARAM w, win::LPARAM l = 0)
    {
        win::PostMessage(form.WindowHandle(), msg, w, l);
        QCoreApplication::processEvents();  // the report
        QCoreApplication::processEvents();  // the link's notice
    }
    static int PostFromAnotherProgram(std::uint32_t msg, win::WPARAM w, win::LPARAM l)
    {
        return QProcess::execute(KORVAN_BUS_PEER, {"--post", "TForm1", "Brisline KORVAN", QString::number(msg),
                                                   QString::number(w), QString::number(l)});
    }
};

TEST_F(VideoWindowLinkTest, TheOverlayButtonsShowAndHideTheVideoWindowAndFollowItsReports)
{
    TForm1 form;
    StartShown(form, true);
    form.iTimers1->SetEnabled(3, false);  // the test runs the seconds: the keep-alive count is its own
    reports::pip::VidorraManager& link = *CompositionRoot::VideoLinkOf(form);
    auto video = std::make_unique<StandInVideoWindow>();
    const win::HWND handle = video->window.Handle();

    // The video program's first burst: its rectangle and state, then the heartbeat.
    Report(form, win::WM_PIP_WINDOW_TOP_LEFT, 200, 150);
    Report(form, win::WM_PIP_WINDOW_BOTTOM_RIGHT, 520, 330);
    Report(form, win::WM_PIP_FULLSCREEN_STATE, 0);
    Report(form, win::WM_PIP_VISIBLE_STATE, 0);
    Report(form, win::WM_PIP_SOURCE_STATE, 1);
    Report(form, win::WM_PIP_HEARTBEAT, 0, handle);
    ASSERT_TRUE(link.IsConnected());
    EXPECT_EQ(link.GetVideoRect(), (reports::pip::VideoRect{200, 150, 520, 330}));
    const bool overlayDown = form.RadarBtn->isChecked();

    // The right button asks for the other state than the video window reported.
    const auto rightPress = [&] {
        QTest::mousePress(form.RadarBtn, Qt::RightButton);
        QTest::mouseRelease(form.RadarBtn, Qt::RightButton);
    };
    rightPress();
    EXPECT_EQ(video->Take(win::WM_PIP_VISIBLE), std::vector<Posted>{P(win::WM_PIP_VISIBLE, 1)});
    rightPress();
    EXPECT_EQ(video->Take(win::WM_PIP_VISIBLE), std::vector<Posted>{P(win::WM_PIP_VISIBLE, 1)}) << "not shown yet";
    Report(form, win::WM_PIP_VISIBLE_STATE, 1);
    EXPECT_TRUE(link.IsVisible());
    rightPress();
    EXPECT_EQ(video->Take(win::WM_PIP_VISIBLE), std::vector<Posted>{P(win::WM_PIP_VISIBLE, 0)});
    Report(form, win::WM_PIP_VISIBLE_STATE, 0);
    // The keypad's Shift+F2 with "Toggle Display Video" as the F2 command does the same.
    core::IniGlobals.enable_keypad = 1;
    core::SettingsBlock.F2_sel = 17;
    QTest::keyClick(&form, Qt::Key_F2, Qt::ShiftModifier);
    core::IniGlobals.enable_keypad = 0;
    EXPECT_EQ(video->Take(win::WM_PIP_VISIBLE), std::vector<Posted>{P(win::WM_PIP_VISIBLE, 1)});
    // The buttons are the radar overlay's: the video window's notices leave them.
    EXPECT_EQ(form.RadarBtn->isChecked(), overlayDown);
    EXPECT_TRUE(form.RadarBtn->isEnabled());

    // The one-second tick keeps it alive; the layout gives it the chart's part of the screen.
    form.iTimers1Timer3(nullptr);
    EXPECT_EQ(video->Take(win::WM_PIP_KEEP_ALIVE).size(), 1u);
    form.LayoutPanels();
    const int top = form.ToolBar1->isVisible() ? form.ToolBar1->height() : 0;
    const int right = form.MainPanel->isVisible() ? form.MainPanel->x() : 1280;
    const std::vector<Posted> topLeft = video->Take(win::WM_PIP_ALLOWED_AREA_TOP_LEFT);
    const std::vector<Posted> bottomRight = video->Take(win::WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT);
    ASSERT_FALSE(topLeft.empty());
    ASSERT_EQ(topLeft.size(), bottomRight.size()) << "each corner pair complete";
    EXPECT_EQ(topLeft.back(), P(win::WM_PIP_ALLOWED_AREA_TOP_LEFT, 0, top));
    EXPECT_EQ(bottomRight.back(), P(win::WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT, win::WPARAM(right), 1024));

    // An alert, and the night palette at the set brightness.
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    alerts::TheAlarmManager->RaiseAlert(2037, tagALARM_TYPES::AT_LOST_VDR_SCREENSHOT_LINK, "");
    EXPECT_FALSE(video->Take(win::WM_PIP_ALERT_OCCURRED).empty());
    form.Daylight->setCurrentIndex(2);
    emit form.Daylight->activated(2);
    EXPECT_TRUE(WaitFor([&] {
        form.iTimers1Timer1(nullptr);
        return !form.AppearanceChanged;
    }));
    const std::vector<Posted> brightness = video->Take(win::WM_PIP_BRIGHTNESS);
    ASSERT_FALSE(brightness.empty());
    EXPECT_EQ(brightness.back(), P(win::WM_PIP_BRIGHTNESS, 35));

    // Another program may neither report the video's state nor claim the video window.
    ASSERT_EQ(PostFromAnotherProgram(win::WM_PIP_VISIBLE_STATE, 1, 0), 0);
    ASSERT_EQ(PostFromAnotherProgram(win::WM_PIP_HEARTBEAT, 0, handle), 0);
    ASSERT_EQ(PostFromAnotherProgram(win::WM_PIP_STATUS_CHANGED, 1, 0), 0);
    WaitFor([] { return false; }, 300);
    EXPECT_FALSE(link.IsVisible());
    EXPECT_EQ(link.VideoWindow(), handle);

    // The video window goes: the next tick ends the link.
    video.reset();
    form.iTimers1Timer3(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(link.IsConnected());
}

TEST_F(VideoWindowLinkTest, WithTheLinkOffAHeartbeatRegistersNothing)
{
    WriteMainIni("[Options]\nvidorra_enabled=0\n");
    TForm1 form;
    StartShown(form, true);
    StandInVideoWindow video;
    Report(form, win::WM_PIP_HEARTBEAT, 0, video.window.Handle());
    EXPECT_FALSE(CompositionRoot::VideoLinkOf(form)->IsConnected());
}

}  // namespace
}  // namespace korvan::mainwindow
