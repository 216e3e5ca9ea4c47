// The slower timers of the main loop: the keypad's press windows, the keyboard LEDs and long
// presses, the floating windows, the depth trend, the ten-second tick's deferred boxes, link
// check and hourly counter, and the once-a-second supervision counts; also the own ship's
// source choice and set and drift.

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QLineSeries>

#include <cmath>
#include <string>
#include <vector>

#include "core/helpers/ManagerCallbacks.h"
#include "mainwindow/loop/ChartStatus.h"
#include "mainwindow/ownship/DepthTrend.h"
#include "mainwindow/loop/FloatingWindows.h"
#include "mainwindow/loop/KeyboardLeds.h"
#include "mainwindow/loop/KeypadPolling.h"
#include "mainwindow/ownship/PositionIndications.h"
#include "mainwindow/loop/SecondSupervision.h"
#include "mainwindow/ownship/SetAndDrift.h"
#include "mainwindow/ownship/SourceSelection.h"
#include "mainwindow/loop/TenSecondTick.h"

namespace korvan::mainwindow::loop {
namespace {

// Passed as the command callback of the keypad tick, so that the press windows and the keyboard
// queues are what the tests see.
bool NoCommand() { return false; }

// Stands in for the real keyboards with one counter each. A poll that returns true uses up one
// waiting entry, so a caller drains a queue by polling until it gets false. The keyboard number
// indexes the array directly and has to be 0 to 2.
struct Keyboards final : ControlUnitKeyboards {
    int waiting[3] = {0, 0, 0};
    bool PollControlUnitKeyboard(int keyboard) override
    {
        if (waiting[keyboard] == 0) return false;
        --waiting[keyboard];
        return true;
    }
};

TEST(KeypadPolling, HemisphereEntryCountsTwoPressesAndTheResetWindowClearsThem)
{
    KeypadPressState state;
    state.entryMode = kEntryHemisphere;
    state.pressWindow = KeypadPressState::kPressWindowTicks;
    Keyboards keyboards;
    // Zero means "not seen yet", which is why the ticks are counted from 1. clearedAt also waits
    // for closedAt, since otherwise a press count of zero before the window closes would be taken
    // for the later reset.
    int closedAt = 0, clearedAt = 0;
    for (int tick = 1; tick <= 50; ++tick) {
        RunKeypadPollTick(state, {}, NoCommand, keyboards);
        if (state.pressCount == 2 && closedAt == 0) closedAt = tick;
        if (closedAt != 0 && state.pressCount == 0 && clearedAt == 0) clearedAt = tick;
    }
    EXPECT_EQ(closedAt, 15);
    // The count of 2 survives for 24 ticks after the window closes at tick 15, and is then
    // cleared.
    EXPECT_EQ(clearedAt, 39);
}

TEST(KeypadPolling, PressCountsByEntryMode)
{
    const struct {
        int mode;
        int countAfterWindow;
    } cases[] = {{kEntryDigits, 1}, {kEntryLetters, 2}, {kEntryHemisphere, 2}};
    Keyboards keyboards;
    for (const auto& c : cases) {
        KeypadPressState state;
        state.entryMode = c.mode;
        state.pressCount = 1;
        state.pressWindow = KeypadPressState::kPressWindowTicks;
        // Fifteen ticks run a full press window to its end, the same tick at which the hemisphere
        // test sees it close. Starting from one press, digits stay at 1 while letters and
        // hemisphere end at 2.
        for (int tick = 0; tick < 15; ++tick) RunKeypadPollTick(state, {}, NoCommand, keyboards);
        EXPECT_EQ(state.pressCount, c.countAfterWindow) << c.mode;
    }
}

TEST(KeypadPolling, KeyboardQueuesAreDrainedOnlyWhenPresent)
{
    KeypadPressState state;
    Keyboards keyboards;
    keyboards.waiting[1] = 3;
    keyboards.waiting[2] = 2;
    // The flags say which keyboards are present, by the same index as the queues. A single tick
    // empties the whole queue of keyboard 1, all three entries, while the two of the absent
    // keyboard 2 stay untouched.
    RunKeypadPollTick(state, {false, true, false}, NoCommand, keyboards);
    EXPECT_EQ(keyboards.waiting[1], 0);
    EXPECT_EQ(keyboards.waiting[2], 2);
}

// Kept at namespace scope because RecordLeds is handed over as a plain function and has no other
// place to store what it gets. The content outlives a test, so a test has to clear it before
// counting entries.
std::vector<std::pair<int, uint32_t>> SentLeds;
void RecordLeds(int keyboard, uint32_t mask) { SentLeds.emplace_back(keyboard, mask); }

TEST(KeyboardLeds, TheMaskFollowsTheTableAndWarningNeverJoinsTheAlarmBit)
{
    KeyboardLedInputs in;
    in.dayScheme = in.queryDown = in.targetsShown = true;
    in.warningActive = true;
    EXPECT_EQ(BuildKeyboardLedMask(in), kLedDayScheme | kLedQuery | kLedTargets | kLedWarning);
    // warningActive is still true here, yet the warning bit disappears: a lit alarm indicator
    // takes its place in the mask instead of being added to it.
    in.alertIndicatorState = kAlarmIndicatorLit;
    EXPECT_EQ(BuildKeyboardLedMask(in), kLedDayScheme | kLedQuery | kLedTargets | kLedAlarmIndicator);
}

TEST(KeyboardLeds, AnUnchangedMaskIsNotSentAgainAndABusyKeyboardWaits)
{
    SentLeds.clear();
    KeyboardLedState state;
    KeyboardLedInputs in;
    in.dayScheme = true;
    SendKeyboardLedsIfChanged(state, {true, true}, in, RecordLeds);
    SendKeyboardLedsIfChanged(state, {true, true}, in, RecordLeds);
    // The first call sends to both keyboards and the second, with the same mask, to neither.
    EXPECT_EQ(SentLeds.size(), 2u);
    // The state arrays count from 0 but the keyboard numbers given to the sender count from 1, so
    // busy[1] holds back keyboard 2.
    state.busy[1] = true;
    in.queryDown = true;
    SendKeyboardLedsIfChanged(state, {true, true}, in, RecordLeds);
    EXPECT_EQ(SentLeds.back(), (std::pair<int, uint32_t>{1, kLedDayScheme | kLedQuery}));
    // The stored mask must keep the old value while a keyboard is busy. If it were updated without
    // a send, the next call would find no difference and keyboard 2 would miss the change.
    EXPECT_EQ(state.lastMask[1], kLedDayScheme);
    state.busy[1] = false;
    SendKeyboardLedsIfChanged(state, {true, true}, in, RecordLeds);
    EXPECT_EQ(SentLeds.back(), (std::pair<int, uint32_t>{2, kLedDayScheme | kLedQuery}));
    // Two sends at the start, one to keyboard 1 and a late one to keyboard 2. Keyboard 1 already
    // has the new mask and is not served again.
    EXPECT_EQ(SentLeds.size(), 4u);
}

TEST(FloatingWindows, KeptInsideTheChartAreaAndLeftOfTheDataPanel)
{
    // The map spans 0 to 1000 across and starts at 40 from the top. The last argument is the left
    // edge of the data panel, or nullopt when the panel is hidden.
    const QRect map(0, 40, 1000, 900);
    EXPECT_EQ(KeepFormInMapArea(QRect(100, 100, 900, 200), map, 700), QRect(0, 100, 700, 200))
        << "narrowed to the room left of the data panel and clear of it";
    // The window fits in width, so it is moved and not narrowed: its right edge has to come back
    // to 700, which puts the left edge at 700 - 300 = 400.
    EXPECT_EQ(KeepFormInMapArea(QRect(600, 100, 300, 200), map, 700).left(), 400);
    // Without a panel the left and top edges are still held to the map, but a window may reach
    // past the right edge, as the next check shows with 900 + 300 = 1200.
    EXPECT_EQ(KeepFormInMapArea(QRect(-20, 10, 300, 200), map, std::nullopt), QRect(0, 40, 300, 200));
    EXPECT_EQ(KeepFormInMapArea(QRect(900, 100, 300, 200), map, std::nullopt).left(), 900);  // data panel hidden
    // A parked form is corrected at the top alone; its left edge may stay at -5.
    EXPECT_EQ(KeepParkedForm(QRect(-5, 10, 300, 200), map), QRect(-5, 40, 300, 200));
}

TEST(DepthTrend, APeriodWithSamplesJoinsTheGraphNewestAtZero)
{
    DepthTrend trend;
    QAreaSeries series;
    DepthSamples samples;
    trend.AddPeriod(samples, &series);  // no samples: nothing
    EXPECT_EQ(series.upperSeries(), nullptr);

    // The samples hold a sum and a count, and a period enters the graph as their mean: 30 / 3 = 10
    // and 24 / 2 = 12.
    samples = {30.0, 3};
    trend.AddPeriod(samples, &series);
    samples = {24.0, 2};
    trend.AddPeriod(samples, &series);
    // AddPeriod clears the count itself, so the caller can go on collecting the next period in the
    // same object.
    EXPECT_EQ(samples.count, 0);
    ASSERT_NE(series.upperSeries(), nullptr);
    const QList<QPointF> points = series.upperSeries()->points();
    // The graph has a point for each period of the history, including those not filled yet. This
    // has to hold before points[1] is read below.
    ASSERT_EQ(points.size(), DepthTrend::kPeriods);
    EXPECT_EQ(points[0], QPointF(0.0, 12.0));
    EXPECT_EQ(points[1].y(), 10.0);
    // One period is a twelfth of a unit on the x axis, and the oldest point lies at 6.0.
    EXPECT_NEAR(points[1].x(), 1.0 / 12.0, 1e-12);
    EXPECT_NEAR(points.back().x(), 6.0, 1e-9);
    // The history is stored with the newest value last, the reverse of the order in the graph.
    EXPECT_EQ(trend.History().back(), 12.0);
}

TEST(TenSecondTick, DeferredBoxesByCode)
{
    // The code picks which text goes into the box: 4 takes the first string, 8 the second, and 12
    // neither.
    DeferredMessage message{4, "details", "route text"};
    auto box = TakeDeferredMessage(message);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "details");
    EXPECT_EQ(box->caption, "ostrelv.dat Indexlines");
    // Taking the message sets its code to 0, so the same box is not shown again on the next tick.
    EXPECT_EQ(message.code, 0);
    EXPECT_FALSE(TakeDeferredMessage(message));

    message.code = 8;
    box = TakeDeferredMessage(message);
    EXPECT_EQ(box->text, "route text");
    EXPECT_EQ(box->caption, "Warning Secondary Route!");
    EXPECT_TRUE(box->warning);

    message.code = 12;
    box = TakeDeferredMessage(message);
    EXPECT_EQ(box->text, "");
    EXPECT_EQ(box->caption, "ostrelv.dat");
    EXPECT_FALSE(box->warning);
    message.code = -3;
    EXPECT_FALSE(TakeDeferredMessage(message));
}

TEST(TenSecondTick, NetworkLinkCheck)
{
    // The answer has three states. A loopback address in the list gives false, while an address
    // that is empty or has too few parts gives nullopt, meaning that no statement about the link
    // can be made.
    EXPECT_EQ(NetworkLinkPresent("10.0.0.5", {"10.0.0.7", "127.0.0.1"}), false);
    EXPECT_EQ(NetworkLinkPresent("10.0.0.5", {"10.0.0.7"}), true);
    EXPECT_EQ(NetworkLinkPresent("10.0.5", {"10.0.0.7"}), std::nullopt);
    EXPECT_EQ(NetworkLinkPresent("", {}), std::nullopt);
}

TEST(TenSecondTick, TheHourlyRunWaitsForAPendingChartDraw)
{
    TenSecondState state;
    // 360 ticks of ten seconds make one hour. The counter keeps rising while a draw is pending, so
    // the test for the hour has to accept values beyond 360; a check for equality would miss the
    // run after the wait.
    state.hourlyRunCounter = 360;
    EXPECT_FALSE(HourlyRunDue(state, true));
    EXPECT_EQ(state.hourlyRunCounter, 361);
    EXPECT_TRUE(HourlyRunDue(state, false));
    EXPECT_EQ(state.hourlyRunCounter, 0);
}

TEST(SecondSupervision, HeadingDifferenceAlarmCount)
{
    // The difference is taken the short way across north, 15 degrees and not 345.
    EXPECT_DOUBLE_EQ(BearingDifference(10.0, 355.0), 15.0);
    DifferenceAlarm alarm;
    std::vector<int> counts;
    std::vector<AlertStep> steps;
    // With a limit of 10, a value above it adds one to the count. 9.0 is below the limit but holds
    // the count at 1, and 7.9 clears it, so a difference hovering around the limit neither
    // restarts the count nor makes the alert flicker.
    for (double diff : {11.0, 9.0, 11.0, 11.0, 11.0, 11.0, 7.9}) {
        steps.push_back(StepDifferenceAlarm(alarm, 10, 10, diff, 10.0));
        counts.push_back(alarm.count);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 3, 4, 5, 0}));
    // The sixth step brings the count to 5, and there the alert is raised.
    EXPECT_EQ(steps[5], AlertStep::Raise);
    EXPECT_EQ(steps[6], AlertStep::Rectify);
    // A count in progress and a difference of 50 do not matter once one of the two sensor timeouts
    // is 0.
    alarm.count = 3;
    EXPECT_EQ(StepDifferenceAlarm(alarm, 0, 10, 50.0, 10.0), AlertStep::Rectify);  // a sensor just lost
}

TEST(SecondSupervision, TrackModeSensorLossIsReportedOnceAtTheTenthMinute)
{
    TrackModeSensorCheck check;
    // Just the first timeout is marked as lost, so one reason is expected. The reasons are kept as
    // string views after the call, so the text behind them has to outlive the step that returned
    // it.
    const TrackModeSensorTimeouts lost{-1, 10, 10, 10, 10, 10};
    std::vector<std::string_view> reasons;
    for (int minute = 1; minute <= 12; ++minute)
        if (auto reason = StepTrackModeSensorCheck(check, true, 0, lost)) reasons.push_back(*reason);
    EXPECT_EQ(reasons, (std::vector<std::string_view>{"Position1 error"}));
    // Leaving track mode clears the loss count, so a later loss is counted from the beginning.
    EXPECT_FALSE(StepTrackModeSensorCheck(check, false, 0, lost));
    EXPECT_EQ(check.lossCount, 0);
}

TEST(SecondSupervision, ChartTimerAndRadarMessages)
{
    std::atomic<int32_t> count{0};
    ChartTimerPanel panel;
    // The step advances the counter itself and returns what the panel should show, here 6 after
    // six seconds with the alert colours on.
    for (int s = 0; s < 6; ++s) panel = StepChartTimer(count);
    EXPECT_EQ(count, 6);
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(panel.alertColours);
    EXPECT_EQ(panel.shown, 6);
    // A negative count means the timer is off, and the panel is hidden.
    count = -1;
    EXPECT_FALSE(StepChartTimer(count).visible);

    int code = 96;
    EXPECT_EQ(StepRadarMessage(code).text, "Radar overlay connecting");
    // Starts at 1 because the call above has already used the first second. The call that hides
    // the message ends the loop without being counted.
    int seconds = 1;
    while (!StepRadarMessage(code).hide) ++seconds;
    EXPECT_EQ(seconds, 60);  // shown for 60 seconds, hidden in the 61st
    EXPECT_EQ(code, -1);
    code = 98;
    EXPECT_EQ(StepRadarMessage(code).text, core::RadarOverlayErrorText());  // the overlay's own text
    // The step rewrites the code it is given: 98 becomes 9 as soon as the error text has been
    // taken.
    EXPECT_EQ(code, 9);
    code = 0;
    const RadarMessageStep hidden = StepRadarMessage(code);
    EXPECT_TRUE(hidden.hide);
    // Hiding comes without a text, so a caller has to check for one before using it.
    EXPECT_FALSE(hidden.text);
}

TEST(SecondSupervision, KeypadHeartbeatNeedsTheLivePassAndWraps)
{
    int count = 31999;
    bool alive = false;
    EXPECT_FALSE(StepKeypadHeartbeat(count, alive, true, false));
    alive = true;
    EXPECT_EQ(StepKeypadHeartbeat(count, alive, true, false), 0);
    // The step uses up the flag, so the next heartbeat needs a new sign of life. The count goes
    // from 31999 to 0.
    EXPECT_FALSE(alive);
    alive = true;
    EXPECT_FALSE(StepKeypadHeartbeat(count, alive, true, true));
}

TEST(SourceSelection, CourseAndPositionSourcesByMode)
{
    // A pair names the source in use and the one behind it, with -1 for none. Sources 0 and 1 are
    // the two validity flags and 2 is the fallback. Mode 0 prefers source 0 and mode 1 prefers
    // source 1, each taking the other if its own is invalid. Mode 2 uses 2 and puts a valid sensor
    // second.
    const struct {
        int mode;
        bool v1, v2;
        SourcePair expected;
    } cases[] = {
        {0, true, true, {0, 1}}, {0, true, false, {0, -1}}, {0, false, true, {1, -1}}, {0, false, false, {2, -1}},
        {1, true, true, {1, 0}}, {1, false, true, {1, -1}}, {1, true, false, {0, -1}}, {1, false, false, {2, -1}},
        {2, true, true, {2, 0}}, {2, false, true, {2, 1}}, {2, false, false, {2, -1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SelectCourseSpeedSource(c.mode, c.v1, c.v2), c.expected) << c.mode << c.v1 << c.v2;
        EXPECT_EQ(SelectPositionSource(c.mode, c.v1, c.v2, false), c.expected) << c.mode << c.v1 << c.v2;
    }
    // With the last flag set, source 3 comes first and the normal choice, 0 in this case, moves to
    // second place.
    EXPECT_EQ(SelectPositionSource(1, true, false, true), (SourcePair{3, 0}));
}

TEST(SetAndDrift, NoCurrentWhenWaterAndGroundTracksAgree)
{
    // One ring serves the three calls, so each result adds to the values the next mean is taken
    // from.
    DriftRing ring;
    const SetDrift none = ComputeSetAndDrift(ring, 45.0, 10.0, 45.0, 10.0);
    EXPECT_EQ(none.driftKnots, 0.0);
    EXPECT_EQ(none.setDeg, 0.0);
    // Heading north at 10 kn through the water and making good 045 at 14.1 kn: a current of
    // 10 kn setting east. Heading east with the same ground track: the current sets north.
    const SetDrift east = ComputeSetAndDrift(ring, 0.0, 10.0, 45.0, std::sqrt(200.0));
    // The set comes from the current sample while the drift is a mean over the ring. The zeros
    // already in the ring therefore lower the drift but do not turn the set.
    EXPECT_NEAR(east.setDeg, 90.0, 1e-6);
    EXPECT_NEAR(east.driftKnots, 10.0 / DriftRing::kValues, 1e-9);  // one value of 15 in the mean
    const SetDrift north = ComputeSetAndDrift(ring, 90.0, 10.0, 45.0, std::sqrt(200.0));
    // A set just below 360 is as good as north. Shifting by 180 around the modulo maps 359.999 to
    // -0.001, so that rounding on either side of north passes.
    EXPECT_NEAR(std::fmod(north.setDeg + 180.0, 360.0) - 180.0, 0.0, 1e-6);
}

}  // namespace
}  // namespace korvan::mainwindow::loop

namespace korvan::mainwindow::loop {
namespace {

TEST(ChartStatus, BandHintsAndTheEncSuppression)
{
    // Slots not filled below must be empty, since an empty band is expected to read "---". A
    // filled slot holds presence, ENC or not, and the scale.
    std::array<ScaleBandSlot, kScaleBands> bands{};
    bands[5] = {true, true, 90000};
    bands[6] = {true, false, 45000};
    bands[2] = {true, false, 3000000};
    bands[1] = {true, true, 10000000};
    BandHints hints = BuildBandHints(bands, 4);
    EXPECT_EQ(hints.texts[6], "Non-ENC 1:45000 supressed by ENC!");
    EXPECT_EQ(hints.texts[5], "ENC 1:90000");
    EXPECT_EQ(hints.texts[2], "Non-ENC 1:3000000");  // bands below Coastal are never suppressed
    EXPECT_EQ(hints.texts[0], "---");
    EXPECT_TRUE(hints.largerScaleEnc);
    EXPECT_EQ(hints.bestEncScale, 90000);
    // 45000 is exactly half of the ENC scale 90000 and is still suppressed; one step larger in
    // scale, 44999, is shown.
    bands[6].scale = 44999;
    EXPECT_EQ(BuildBandHints(bands, 4).texts[6], "Non-ENC 1:44999");
    // From band 6 the ENC in band 5 is no longer a larger scale, whereas from band 4 it was.
    EXPECT_FALSE(BuildBandHints(bands, 6).largerScaleEnc);
}

TEST(ChartStatus, CodesInTheirOrder)
{
    EXPECT_EQ(ChartStatusCodeOf({}), ChartStatusCode::NoBand);
    // The flags are ranked from left to right. Each row below drops the leading one while the rest
    // stay set, so the next in rank decides the code.
    EXPECT_EQ(ChartStatusCodeOf({true, true, false, false, true}), ChartStatusCode::NonEncShown);
    EXPECT_EQ(ChartStatusCodeOf({false, true, true, true, true}), ChartStatusCode::Int1Presentation);
    EXPECT_EQ(ChartStatusCodeOf({false, false, true, true, true}), ChartStatusCode::SceneState);
    EXPECT_EQ(ChartStatusCodeOf({false, false, false, true, true}), ChartStatusCode::LargerScaleEnc);
    EXPECT_EQ(ChartStatusCodeOf({false, false, false, false, true}), ChartStatusCode::ChartsAvailable);
}

}  // namespace
}  // namespace korvan::mainwindow::loop

namespace korvan::mainwindow::loop {
namespace {

// 'N' in each place yields "No integrity info", which gives the tests a neutral start from which
// single letters can be changed.
IntegrityLetters AllN()
{
    IntegrityLetters letters;
    letters.fill('N');
    return letters;
}

TEST(PositionIndications, SatelliteTexts)
{
    IntegritySources sources;
    GnssStatusSnapshot gnss;
    EXPECT_EQ(BuildPositionIndications(gnss, AllN(), sources).satsCaption, "missing");
    gnss.dataReceived = true;
    const PositionIndicationTexts error = BuildPositionIndications(gnss, AllN(), sources);
    EXPECT_EQ(error.satsCaption, "error");  // data, but quality 0
    gnss.quality = 1;
    gnss.position1Lost = false;
    gnss.satellites = 7;
    gnss.hdop = 1.24;
    const PositionIndicationTexts ok = BuildPositionIndications(gnss, AllN(), sources);
    EXPECT_EQ(ok.satsCaption, "7 sats");
    EXPECT_EQ(ok.satsHint, "hdop: 1.2");
    // A lost first position outranks the satellite count, so the flag has to be taken back before
    // the next case.
    gnss.position1Lost = true;
    EXPECT_EQ(BuildPositionIndications(gnss, AllN(), sources).satsCaption, "sens 2");
    gnss.position1Lost = false;
    gnss.satellites = 0;
    gnss.navStatus = 'U';
    const PositionIndicationTexts unsafe = BuildPositionIndications(gnss, AllN(), sources);
    EXPECT_EQ(unsafe.satsCaption, "");  // "OK" gives way to the unsafe status
    EXPECT_EQ(unsafe.position.text, "Nav.status: Unsafe");
    EXPECT_TRUE(unsafe.position.warn);
}

TEST(PositionIndications, IntegrityHintsFromTheIns)
{
    IntegritySources sources;
    // The INS letters are used for a sensor when it comes in on the INS port. Heading 1 is put on
    // port 4 to be the one that does not.
    sources.insPort = 3;
    sources.position1Port = 3;
    sources.cogSog1Port = 3;
    sources.cogSog1Valid = true;
    sources.heading1Port = 4;
    sources.heading1Valid = true;
    sources.logPort = 3;
    GnssStatusSnapshot gnss;
    gnss.dataReceived = true;
    gnss.quality = 1;
    gnss.position1Lost = false;

    const PositionIndicationTexts none = BuildPositionIndications(gnss, AllN(), sources);
    for (const IntegrityHint* hint : {&none.position, &none.cogSog, &none.heading, &none.waterSpeed, &none.time}) {
        EXPECT_EQ(hint->text, "No integrity info");
        EXPECT_FALSE(hint->warn);
    }

    IntegrityLetters letters = AllN();
    // Letters 0 and 1 make the two lines of the position hint, 2 belongs to course and speed, and
    // 9 and 10 to the water speed. A failed check or an implausible value sets the warning, while
    // a passed one does not.
    letters[0] = 'F';
    letters[1] = 'A';
    letters[2] = 'P';
    letters[10] = 'W';
    letters[9] = 'V';
    const PositionIndicationTexts some = BuildPositionIndications(gnss, letters, sources);
    EXPECT_EQ(some.position.text, "Integrity check failed\nPlausible");
    EXPECT_TRUE(some.position.warn);
    EXPECT_EQ(some.cogSog.text, "Integrity check passed");
    EXPECT_FALSE(some.cogSog.warn);
    EXPECT_EQ(some.heading.text, "No integrity info");  // heading 1 is not on the INS port
    EXPECT_EQ(some.waterSpeed.text, "Measured\nNot plausible");
    EXPECT_TRUE(some.waterSpeed.warn);
    EXPECT_FALSE(some.depthShown);
}

TEST(PositionIndications, RebuiltOnlyOnAChange)
{
    ShownIntegrityInputs shown;
    GnssStatusSnapshot gnss;
    // Changed both compares and remembers its input. The first call reports a change because
    // nothing has been shown yet, and the second, with equal input, does not. A caller has to
    // rebuild the texts whenever it gets true, as the change is not reported twice.
    EXPECT_TRUE(shown.Changed(gnss, AllN()));
    EXPECT_FALSE(shown.Changed(gnss, AllN()));
    gnss.hdop = 0.9;
    EXPECT_TRUE(shown.Changed(gnss, AllN()));
    IntegrityLetters letters = AllN();
    letters[4] = 'D';
    EXPECT_TRUE(shown.Changed(gnss, letters));
}

}  // namespace
}  // namespace korvan::mainwindow::loop

namespace korvan::mainwindow::loop {
namespace {

TEST(SecondSupervision, LowSpeedInTrackMode)
{
    LowSpeedInputs in;
    in.autopilotType = 1;
    in.trackMode = true;
    in.waterSpeedKnots = -2.0;  // astern counts by its amount
    in.minimumKnots = 3.0;
    EXPECT_EQ(StepLowSpeed(in).step, AlertStep::Raise);
    EXPECT_FALSE(StepLowSpeed(in).warningKind);
    // During the grace countdown the alert is withdrawn even though the speed is still too low.
    in.graceCountdown = 2;
    EXPECT_EQ(StepLowSpeed(in).step, AlertStep::Rectify);

    in = {};
    // Type 4 also needs a live speed log, while type 1 above raised the alert with the timeout
    // left at its default.
    in.autopilotType = 4;
    in.trackMode = true;
    in.waterSpeedKnots = 1.0;
    in.minimumKnots = 3.0;
    EXPECT_EQ(StepLowSpeed(in).step, AlertStep::Rectify);  // the speed log does not report
    in.waterSpeedTimeout = 5;
    EXPECT_EQ(StepLowSpeed(in).step, AlertStep::Raise);
    EXPECT_TRUE(StepLowSpeed(in).warningKind);
    in.autopilotType = 2;
    in.autopilotStateKnown = false;
    // None differs from Rectify: with the autopilot state unknown, an alert is neither raised nor
    // withdrawn.
    EXPECT_EQ(StepLowSpeed(in).step, AlertStep::None);
}

}  // namespace
}  // namespace korvan::mainwindow::loop
