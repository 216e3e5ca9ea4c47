// The video window link: the notices to the owner window for each state change the video
// program reports, the keep-alive count, the requests to the video window, and the brightness
// of each palette; against two windows of this test on the bus.
#include "reports/pip/VidorraManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <utility>
#include <vector>

#include "reports/pip/VideoBrightness.h"

namespace korvan::reports::pip {
namespace {

using Posted = std::pair<std::uint32_t, std::pair<win::WPARAM, win::LPARAM>>;

// A window of this test that keeps what is posted to it.
struct Recorder {
    // Declared before the window because the window's handler writes into it; the window is then
    // destroyed first. The handler holds `this`, so a Recorder must stay where it was made.
    std::vector<Posted> messages;
    win::BusWindow window{"TestRecorder", "recorder", [this](const win::WindowMessage& m) -> win::LRESULT {
                              messages.push_back({m.msg, {m.wParam, m.lParam}});
                              return 0;
                          }};
    // What came since the last call (posts in this process arrive through the event loop).
    std::vector<Posted> Take()
    {
        // Posts wait in the event loop until it runs. Without this call the list would still be
        // empty and a check for silence would pass for the wrong reason.
        QCoreApplication::processEvents();
        return std::exchange(messages, {});
    }
    // Empties the whole list and keeps only the codes of status notices. Other messages of the
    // same batch are dropped, so Take and Notices cannot both be used on one batch.
    std::vector<win::WPARAM> Notices()
    {
        std::vector<win::WPARAM> codes;
        for (const Posted& p : Take())
            if (p.first == win::WM_PIP_STATUS_CHANGED) codes.push_back(p.second.first);
        return codes;
    }
};

Posted P(std::uint32_t msg, win::WPARAM w = 0, win::LPARAM l = 0) { return {msg, {w, l}}; }

class VidorraManagerTest : public ::testing::Test {
protected:
    // The owner is set before a test reports anything, since the first heartbeat already posts a
    // notice to it.
    VidorraManagerTest() { link.SetOwnerWindow(owner.window.Handle()); }
    // Both windows are declared before the link, so they still exist while the link is destroyed.
    Recorder owner, video;
    VidorraManager link;
};

TEST_F(VidorraManagerTest, EachReportedChangeGivesOneNotice)
{
    const win::HWND other = 0x7fff01;  // a second video window (only its handle is used)
    // One report and the notice codes it must cause; an empty list means the owner hears nothing.
    struct Step {
        const char* what;
        std::function<void(VidorraManager&)> message;
        std::vector<win::WPARAM> notices;
    };
    const win::HWND v = video.window.Handle();
    // The steps share one link, so each starts from the state the last one left and their order
    // cannot be changed. Source 0 gives notice 9, for instance, and source 5 right after it gives
    // none, because both count as the third source. A rectangle is judged only when its bottom
    // right corner arrives: 0,0 to 0,0 equals the starting one and is silent, while 0,0 to 0,1
    // gives notice 10.
    const Step steps[] = {
        {"first heartbeat connects", [v](auto& m) { m.OnHeartbeat(v); }, {1}},
        {"the same window again", [v](auto& m) { m.OnHeartbeat(v); }, {}},
        {"another window replaces it", [other](auto& m) { m.OnHeartbeat(other); }, {1}},
        {"visible", [](auto& m) { m.OnVisibleState(1); }, {3}},
        {"visible again", [](auto& m) { m.OnVisibleState(1); }, {}},
        {"any other value is hidden", [](auto& m) { m.OnVisibleState(7); }, {4}},
        {"full screen", [](auto& m) { m.OnFullscreenState(1); }, {5}},
        {"not full screen", [](auto& m) { m.OnFullscreenState(0); }, {6}},
        {"source 1", [](auto& m) { m.OnSourceState(1); }, {7}},
        {"source 2", [](auto& m) { m.OnSourceState(2); }, {8}},
        {"source 0 counts as 3", [](auto& m) { m.OnSourceState(0); }, {9}},
        {"source 5 is still 3", [](auto& m) { m.OnSourceState(5); }, {}},
        {"the confirmed rectangle again", [](auto& m) { m.OnWindowTopLeft(0, 0), m.OnWindowBottomRight(0, 0); }, {}},
        {"one value differs", [](auto& m) { m.OnWindowTopLeft(0, 0), m.OnWindowBottomRight(0, 1); }, {10}},
        {"a corner alone confirms nothing", [](auto& m) { m.OnWindowTopLeft(50, 60); }, {}},
        {"the pair completes it", [](auto& m) { m.OnWindowBottomRight(370, 240); }, {10}},
        {"a turned-over rectangle is not taken", [](auto& m) { m.OnWindowTopLeft(400, 60), m.OnWindowBottomRight(370, 240); }, {}},
        {"coordinates beyond the screen's range are clamped",
         [](auto& m) { m.OnWindowTopLeft(-2000000000, 0), m.OnWindowBottomRight(2000000000, 70000); }, {10}},
    };
    for (const Step& s : steps) {
        s.message(link);
        EXPECT_EQ(owner.Notices(), s.notices) << s.what;
    }
    EXPECT_EQ(link.VideoWindow(), other);
    // From the last step: -2000000000 is raised to the minimum, 2000000000 and 70000 are lowered
    // to the maximum, and the top of 0 is in range and stays.
    EXPECT_EQ(link.GetVideoRect(), (VideoRect{kMinScreenCoordinate, 0, kMaxScreenCoordinate, kMaxScreenCoordinate}));
    EXPECT_FALSE(link.IsVisible());
    EXPECT_EQ(link.Source(), kSourceOther);
}

TEST_F(VidorraManagerTest, NineKeepAlivesAfterTheLastHeartbeatThenTheLinkIsGivenUp)
{
    link.Tick();  // not connected: nothing
    EXPECT_TRUE(video.Take().empty());
    link.OnHeartbeat(video.window.Handle());
    EXPECT_EQ(owner.Notices(), std::vector<win::WPARAM>{1});
    // A heartbeat sets the count to 10. Nine ticks post one keep-alive each without a notice to
    // the owner, and the tenth posts none and reports notice 2 instead.
    for (int tick = 1; tick <= 9; ++tick) {
        link.Tick();
        EXPECT_EQ(video.Take(), std::vector<Posted>{P(win::WM_PIP_KEEP_ALIVE)}) << "tick " << tick;
        EXPECT_TRUE(owner.Notices().empty());
    }
    link.Tick();
    EXPECT_TRUE(video.Take().empty()) << "no keep-alive at the tick that gives the link up";
    EXPECT_EQ(owner.Notices(), std::vector<win::WPARAM>{2});
    EXPECT_FALSE(link.IsConnected());
    link.Tick();
    link.SendVisible(true);
    EXPECT_TRUE(video.Take().empty()) << "nothing goes to a window that is not known";
    EXPECT_TRUE(owner.Notices().empty());

    // A heartbeat in between restarts the count at 10.
    link.OnHeartbeat(video.window.Handle());
    // Five ticks bring the count below its start value. Without them the check after the next
    // heartbeat would pass even if a heartbeat did not reload it.
    for (int tick = 0; tick < 5; ++tick) link.Tick();
    link.OnHeartbeat(video.window.Handle());
    EXPECT_EQ(link.KeepAliveCount(), kKeepAliveReload);
    // A lost window ends the link at once, once.
    link.LinkLost();
    link.LinkLost();
    // Two heartbeats and two losses give one notice each: the second heartbeat came from the
    // window already connected, and the second loss found no connection to end.
    EXPECT_EQ(owner.Notices(), (std::vector<win::WPARAM>{1, 2}));
    // A window that is gone is given up at the next tick.
    {
        // The inner block destroys this window while the link still holds its handle. The next
        // tick must notice that and give up at once, not after the full count.
        Recorder gone;
        link.OnHeartbeat(gone.window.Handle());
    }
    link.Tick();
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(owner.Notices(), (std::vector<win::WPARAM>{1, 2}));
}

TEST_F(VidorraManagerTest, RequestsReachTheKnownVideoWindowAsPosted)
{
    link.OnHeartbeat(video.window.Handle());
    link.SendVisible(true);
    link.SendVisible(false);
    // An area takes two posts, top left and then bottom right, because one message carries only
    // two numbers.
    link.SendAllowedArea({64, 40, 1095, 1024});
    // A negative coordinate must arrive as 32 bits: -10 becomes 4294967286, which is 0xFFFFFFF6.
    // Widened with its sign to a 64-bit WPARAM, it would no longer equal the expected value.
    link.SendAllowedArea({-10, 0, 1280, 1024});
    link.SendBrightness(40);
    // Brightness is held to 0..100 before it is posted, so 250 arrives as 100 and -3 as 0.
    link.SendBrightness(250);
    link.SendBrightness(-3);
    link.SendAlertOccurred();
    const std::vector<Posted> expected{
        P(win::WM_PIP_VISIBLE, 1),
        P(win::WM_PIP_VISIBLE, 0),
        P(win::WM_PIP_ALLOWED_AREA_TOP_LEFT, 64, 40),
        P(win::WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT, 1095, 1024),
        P(win::WM_PIP_ALLOWED_AREA_TOP_LEFT, 0xFFFFFFF6u, 0),  // -10 as the video program's 32-bit word
        P(win::WM_PIP_ALLOWED_AREA_BOTTOM_RIGHT, 1280, 1024),
        P(win::WM_PIP_BRIGHTNESS, 40),
        P(win::WM_PIP_BRIGHTNESS, 100),
        P(win::WM_PIP_BRIGHTNESS, 0),
        P(win::WM_PIP_ALERT_OCCURRED),
    };
    EXPECT_EQ(video.Take(), expected);
    // The state stays across a disconnection.
    link.OnVisibleState(1);
    link.LinkLost();
    EXPECT_TRUE(link.IsVisible());
}

TEST(VideoBrightness, FullByDayElseTheSettingOrTheChartWhite)
{
    // The two settings are the dusk and the night percentage. A setting of 0 means none is set,
    // and the chart's white decides instead.
    struct Case {
        const char* what;
        std::int32_t palette;
        VideoBrightnessSettings settings;
        ChartWhite white;
        std::int32_t percent;
    };
    // The day row gives 100 although both a setting and a dark white are present. Without a
    // setting the values fit the mean of the three colours over 255, rounded up: a grey of 100 is
    // 39.2 and gives 40, and a red of 76 alone has a mean of 25.3, which is 9.9 and gives 10.
    const Case cases[] = {
        {"day", 0, {30, 20}, {10, 10, 10}, 100},
        {"dusk set", 1, {30, 20}, {255, 255, 255}, 30},
        {"night set", 2, {30, 20}, {255, 255, 255}, 20},
        {"dusk from a pure white", 1, {0, 20}, {255, 255, 255}, 100},
        {"dusk from a grey of 100", 1, {0, 20}, {100, 100, 100}, 40},
        {"night from a dim red, rounded up", 2, {30, 0}, {76, 0, 0}, 10},
        {"night from black", 2, {30, 0}, {0, 0, 0}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VideoBrightnessPercent(c.palette, c.settings, c.white), c.percent) << c.what;
}

}  // namespace
}  // namespace korvan::reports::pip
