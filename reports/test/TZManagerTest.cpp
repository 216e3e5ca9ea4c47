// The navigation program link against the stand-in navigation program (its bus window and its
// HTTP command service on loopback): the requests for each palette state and pending command,
// the pause after a failed request, the time-out, a broken service, and the window going away.
#include "reports/navprogram/TZManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>

#include <string>
#include <vector>

#include "tools/fake-navprogram/FakeNavProgramProcess.h"

namespace korvan::reports::navprogram {
namespace {

const std::string kDay = "/Get;;DayDuskNightDay";
const std::string kDusk = "/Get;;DayDuskNightDusk";
const std::string kNight = "/Get;;DayDuskNightNight";
const std::string kCycle = "/CycleCommand;;Day/Dusk/Night;DayDuskNightDay;DayDuskNightDusk;DayDuskNightNight";
const std::string kCentre = "/SimpleCommand;SELECT_CENTER_ON;CenterOn";
const std::string kIn = "/SimpleCommand;RadarRangeIn;RadarRangeIn";
const std::string kOut = "/SimpleCommand;RadarRangeOut;RadarRangeOut";

// Takes the desktop's place so that no real window is raised. It keeps each window the link asks
// to raise, and overPassThrough is the answer the link gets when it asks about the cursor during
// FilterAppMessage.
struct NoDesktop final : DesktopForTZManager {
    void ForceForeground(win::HWND window) override { raised.push_back(window); }
    bool IsCursorOverPassThrough(int, int) const override { return overPassThrough; }
    std::vector<win::HWND> raised;
    bool overPassThrough = false;
};

class TZManagerTest : public ::testing::Test {
protected:
    // The stand-in at `palette`, found by the link's first tick.
    void Start(const char* palette = "day")
    {
        // Enabling and the address come before the tick, because a link that is not enabled finds
        // nothing. A failed ASSERT returns from Start alone, and the calling test then runs on.
        ASSERT_TRUE(nav.Start({"--palette", palette}));
        link.SetEnabled(true);
        link.SetServiceAddress(nav.Address());
        link.Tick();
        ASSERT_TRUE(link.Found());
    }
    // The current request's completion.
    bool Completed() { return nav.WaitUntil([this] { return link.RequestInFlight() == TZRequest::None; }); }
    // 100 ms steps until one sends nothing more; the paths served since `from`.
    std::vector<std::string> PollUntilQuiet(std::size_t from = 0)
    {
        // A poll sends at most one request, so each round waits for its completion before the next
        // poll. The limit of 30 rounds ends the loop when a link keeps cycling palettes without
        // reaching the wanted one.
        for (int step = 0; step < 30; ++step) {
            link.Poll();
            if (link.RequestInFlight() == TZRequest::None) break;
            EXPECT_TRUE(Completed());
        }
        std::vector<std::string> served = nav.Requests();
        return {served.begin() + std::ptrdiff_t(std::min(from, served.size())), served.end()};
    }

    // The order matters: the link works on `desktop`, so `desktop` is declared before it and
    // destroyed after it.
    fakenav::FakeNavProgramProcess nav;
    NoDesktop desktop;
    TZManager link{desktop};
};

TEST_F(TZManagerTest, FollowsTheChartPaletteWithProbesAndCycles)
{
    struct Case {
        const char* timeZero;
        std::int32_t wanted;
        std::vector<std::string> requests;
        std::int32_t known;
    };
    // Probing goes Day, Dusk, Night and stops at the first yes; a cycle makes the known palette
    // stale, so probing starts again. In the last row dusk is found at the second probe and is not
    // the wanted day, so a cycle gives night, found at the third probe, and a second cycle gives
    // day, found at the first.
    const Case cases[] = {
        // Until the chart palette is set the link probes but never cycles.
        {"day", kPaletteUndetermined, {kDay}, kPaletteDay},
        {"night", kPaletteUndetermined, {kDay, kDusk, kNight}, kPaletteNight},
        {"dusk", kPaletteDusk, {kDay, kDusk}, kPaletteDusk},
        // The chart's night is followed by TimeZero's dusk.
        {"day", kPaletteNight, {kDay, kCycle, kDay, kDusk}, kPaletteDusk},
        {"dusk", kPaletteDay, {kDay, kDusk, kCycle, kDay, kDusk, kNight, kCycle, kDay}, kPaletteDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.timeZero) + " wanted " + std::to_string(c.wanted));
        // Taken before the palette changes, so that the comparison covers this row's requests and
        // none of the earlier rows'.
        const std::size_t before = nav.Requests().size();
        if (!nav.port) Start(c.timeZero);
        else {
            ASSERT_TRUE(nav.Command(std::string("palette ") + c.timeZero));
            // The tick between off and on is what shows the link that the window is missing. If it
            // kept the palette of the row before, the probes this row expects would not be sent.
            nav.Command("window off");
            link.Tick();  // lost: the palette is undetermined again
            nav.Command("window on");
            link.Tick();
        }
        link.SetWantedPalette(c.wanted);
        EXPECT_EQ(PollUntilQuiet(before), c.requests);
        EXPECT_EQ(link.TimeZeroPalette(), c.known);
    }
    // The service saw the link's own headers.
    EXPECT_NE(std::find(nav.lines.begin(), nav.lines.end(), "agent Mozilla/4.0 (compatible; ICS)"), nav.lines.end());
}

TEST_F(TZManagerTest, SendsOneCommandACallCentreFirstAndAfterAProbeInFlight)
{
    Start("day");
    link.Poll();  // the Day probe is in flight
    ASSERT_EQ(link.RequestInFlight(), TZRequest::DayQuery);
    // Asked for in the reverse of the expected order, so the sequence centre, in, out below can
    // come only from the link's own priority and not from the order of the calls.
    link.RequestRangeOut();
    link.RequestRangeIn();
    link.RequestCenterOn();
    EXPECT_EQ(link.RequestInFlight(), TZRequest::DayQuery) << "the commands wait for the probe";
    ASSERT_TRUE(Completed());
    // Starting at 1 skips the Day probe. It was answered yes and no chart palette is wanted, so
    // neither a further probe nor a cycle mixes with the commands.
    EXPECT_EQ(PollUntilQuiet(1), (std::vector<std::string>{kCentre, kIn, kOut}));
    EXPECT_TRUE(nav.WaitForLine("command RadarRangeOut;RadarRangeOut"));
}

TEST_F(TZManagerTest, AFailedRequestPausesEverythingForTenTicks)
{
    Start("day");
    // The palette is settled first. Otherwise the probes would appear among the commands compared
    // in the loop.
    EXPECT_EQ(PollUntilQuiet(), std::vector<std::string>{kDay});
    // Five ways for a reply to be unusable. They must all end in the same pause and leave the
    // known palette alone.
    const struct {
        const char* mode;
    } failures[] = {{"mode error"}, {"mode garbage"}, {"mode huge"}, {"mode redirect"}, {"mode close"}};
    for (const auto& f : failures) {
        SCOPED_TRACE(f.mode);
        ASSERT_TRUE(nav.Command(f.mode));
        const std::size_t before = nav.Requests().size();
        // With nothing in flight and no pause running, the command goes out within this call,
        // without a poll.
        link.RequestCenterOn();
        ASSERT_EQ(link.RequestInFlight(), TZRequest::CenterOn);
        ASSERT_TRUE(Completed());
        EXPECT_EQ(link.Busy(), kPauseAfterFailureTicks);
        // The service answers again from here on, so the silence that follows is the link's pause
        // and not a second failure.
        ASSERT_TRUE(nav.Command("mode answer"));
        link.RequestRangeIn();  // waits out the pause
        // The loop stops one tick short of the pause, with a poll after each tick to show that
        // nothing is sent. The single tick after the loop ends the pause, and the waiting range
        // command then goes out.
        for (int tick = 1; tick < kPauseAfterFailureTicks; ++tick) {
            link.Tick();
            link.Poll();
            EXPECT_EQ(link.RequestInFlight(), TZRequest::None) << "tick " << tick;
        }
        link.Tick();
        // Qt's HTTP client may repeat a GET whose reply broke off; the link sent it once.
        std::vector<std::string> served = PollUntilQuiet(before);
        // Only neighbouring repeats are merged: centre, centre, in becomes centre, in. A command
        // sent again later, after another one, would still fail the comparison.
        served.erase(std::unique(served.begin(), served.end()), served.end());
        EXPECT_EQ(served, (std::vector<std::string>{kCentre, kIn}));
        EXPECT_EQ(link.TimeZeroPalette(), kPaletteDay);
    }
}

TEST_F(TZManagerTest, ARequestWithoutAnAnswerEndsAtTheTimeOut)
{
    Start("day");
    // The delay is in milliseconds and is meant to outlast the link's own time-out, so that the
    // request ends by the time-out and not by a late answer.
    ASSERT_TRUE(nav.Command("mode slow 60000"));
    link.Poll();
    // Waiting for the service's line proves that the request arrived. What fails afterwards is the
    // answer, not the connection.
    ASSERT_TRUE(nav.WaitForLine("request "));
    EXPECT_EQ(link.RequestInFlight(), TZRequest::DayQuery) << "the service has the request and does not answer";
    // The wait allows 10 seconds beyond the time-out, so a slow machine does not fail the test.
    ASSERT_TRUE(nav.WaitUntil([this] { return link.RequestInFlight() == TZRequest::None; },
                              int(kRequestTimeout.count()) + 10000));
    EXPECT_EQ(link.Busy(), kPauseAfterFailureTicks);
    // A probe that timed out is neither a yes nor a no, so the palette stays unknown.
    EXPECT_EQ(link.TimeZeroPalette(), kPaletteUndetermined);
}

TEST_F(TZManagerTest, TheWindowGoingAwayEndsFrontModeAndTheLinkStartsAfreshOnItsReturn)
{
    Start("dusk");
    link.EnterFrontMode();
    EXPECT_TRUE(link.FrontMode());
    EXPECT_EQ(desktop.raised, std::vector<win::HWND>{link.TimeZeroWindow()});
    // In front mode a click off the pass-through controls raises TimeZero and is taken.
    EXPECT_TRUE(link.FilterAppMessage(513, 10, 10));
    // The same message at the same place now passes through, which shows that the cursor test
    // decides and not the coordinates given here.
    desktop.overPassThrough = true;
    EXPECT_FALSE(link.FilterAppMessage(513, 10, 10));
    EXPECT_FALSE(link.FilterAppMessage(512, 10, 10)) << "a mouse move is no click";

    // The answer is held back for 1.5 seconds so that the request is still in flight when the
    // window is taken away.
    ASSERT_TRUE(nav.Command("mode slow 1500"));
    link.Poll();
    ASSERT_EQ(link.RequestInFlight(), TZRequest::DayQuery);
    ASSERT_TRUE(nav.Command("window off"));
    link.Tick();
    EXPECT_FALSE(link.Found());
    EXPECT_FALSE(link.FrontMode());
    ASSERT_TRUE(Completed()) << "the request in flight still completes";
    EXPECT_EQ(link.Busy(), -1) << "a completion while the window is lost sets no pause";
    link.Poll();
    EXPECT_EQ(link.RequestInFlight(), TZRequest::None) << "nothing goes to a program that is not there";

    ASSERT_TRUE(nav.Command("mode answer"));
    ASSERT_TRUE(nav.Command("window on"));
    link.Tick();
    ASSERT_TRUE(link.Found());
    // Counted after the return, which leaves out the Day probe sent before the loss. The link asks
    // Day again although that probe completed, so nothing learned earlier is carried over.
    const std::size_t before = nav.Requests().size();
    EXPECT_EQ(PollUntilQuiet(before), (std::vector<std::string>{kDay, kDusk}));
}

TEST(TZManagerReply, OnlyTheExactWordCountsAsYes)
{
    // The word must be exactly True, in that case and with no space beside it, either bare or
    // inside the upper-case tags. A doubled opening is accepted, but a line end after the closing
    // tags is not.
    const struct {
        const char* reply;
        bool yes;
    } cases[] = {
        {"<HTML><BODY>True</BODY></HTML>", true},
        {"True", true},
        {"<HTML><BODY><HTML><BODY>True</BODY></HTML>", true},
        {"<HTML><BODY>true</BODY></HTML>", false},
        {"<HTML><BODY>True </BODY></HTML>", false},
        {"<html><body>True</body></html>", false},
        {"<HTML><BODY>True</BODY></HTML>\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplyIsTrue(c.reply), c.yes) << c.reply;
    EXPECT_EQ(RequestUrl("localhost:32000", TZRequest::DayQuery),
              "http://localhost:32000/RemoteCommandService/Get;;DayDuskNightDay");
    EXPECT_EQ(RequestUrl("http://127.0.0.1:32000", TZRequest::CenterOn),
              "http://127.0.0.1:32000/RemoteCommandService/SimpleCommand;SELECT_CENTER_ON;CenterOn");
}

TEST(TZManagerDisabled, SendsNothingAndFindsNothing)
{
    NoDesktop desktop;
    TZManager link{desktop};
    // SetEnabled is not called in this test, so the tick, the command and front mode must all have
    // no effect.
    link.Tick();
    link.RequestCenterOn();
    link.EnterFrontMode();
    EXPECT_FALSE(link.Found());
    EXPECT_EQ(link.RequestInFlight(), TZRequest::None);
    EXPECT_FALSE(link.FrontMode());
    EXPECT_TRUE(desktop.raised.empty());
}

}  // namespace
}  // namespace korvan::reports::navprogram
