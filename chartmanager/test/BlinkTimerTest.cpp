/*
 * Plays the clock for the blink timer by calling BlinkTimerTick in loops, so no real timer is
 * needed. The timer's state and the window are passed in on each call: the fake window's flags and
 * speed are inputs, its counters and phase list are outputs. The scroll lock blinker is tested the
 * same way, against a fake keyboard that counts its toggles.
 */
#include <gtest/gtest.h>

#include "chartmanager/BlinkTimer.h"

namespace korvan::chartmanager {
namespace {

class Window : public MainWindowForBlinkTimer {
public:
    bool FormsReady() const override { return true; }
    void AdvanceLightRhythms() override { ++rhythmTicks; }
    // tick is the tests' own loop variable, so each phase is stored with the tick it was set at.
    void SetAlertListBlinkPhase(int32_t phase) override { phases.push_back({tick, phase}); }
    void PaintAlertIndicator() override { ++indicatorPaints; }
    bool KeypadEnabled() const override { return keypad; }
    void BlinkKeypadLamp() override { ++lampBlinks; }
    bool AlertBlinkHold() const override { return hold; }
    void RefreshHarbourPanelColours() override { ++harbour; }
    bool DistanceFromLog() const override { return fromLog; }
    double OwnSpeedKn() const override { return speed; }
    int tick = 0, rhythmTicks = 0, indicatorPaints = 0, lampBlinks = 0, harbour = 0;
    bool keypad = false, hold = false, fromLog = false;
    double speed = 0;
    std::vector<std::pair<int, int>> phases;
};

TEST(BlinkTimer, AlertCycleLastsTwelveTicks)
{
    Window w;
    BlinkTimerState s;
    for (w.tick = 0; w.tick < 30; ++w.tick) BlinkTimerTick(s, w);
    EXPECT_EQ(w.phases, (std::vector<std::pair<int, int>>{{0, 0}, {5, 1}, {12, 0}, {17, 1}, {24, 0}, {29, 1}}));
    EXPECT_EQ(w.rhythmTicks, 30);
    EXPECT_EQ(w.lampBlinks, 0) << "keypad off: the lamp is never touched";
}

TEST(BlinkTimer, HoldRunsTheCycleOutAndSkipsTheSecondHalf)
{
    Window w;
    BlinkTimerState s;
    w.keypad = true;
    BlinkTimerTick(s, w);  // first half at tick 0
    w.hold = true;
    // Hold is raised after phase 0 went out, so phase 1, due at tick 5, is dropped. The counter
    // still runs to its end and is found at -1, with no new cycle begun.
    for (w.tick = 1; w.tick < 40; ++w.tick) BlinkTimerTick(s, w);
    EXPECT_EQ(w.phases.size(), 1u);
    EXPECT_EQ(s.AlertBlinkCounter, -1);
    EXPECT_EQ(w.lampBlinks, 1);
}

TEST(BlinkTimer, DistanceRunGrowsAboveHalfAKnot)
{
    struct {
        double speed;
        bool fromLog;
        double perHour;
    } cases[] = {{12, false, 12}, {0.5, false, 0}, {12, true, 0}};
    for (const auto& c : cases) {
        Window w;
        w.speed = c.speed;
        w.fromLog = c.fromLog;
        BlinkTimerState s;
        // 18000 ticks make one hour, 200 ms each, so 12 knots must add 12 miles. A speed of
        // exactly 0.5 adds nothing, as does a distance taken from the log.
        for (int i = 0; i < 18000; ++i) BlinkTimerTick(s, w);
        EXPECT_NEAR(s.DistanceRun, c.perHour, 1e-9) << c.speed;
        EXPECT_EQ(w.harbour, 1500) << "once per blink cycle";
    }
}

TEST(BlinkTimer, IndicatorColoursByPriorityAndState)
{
    IndicatorColours c;
    c.IndicatorDayCaution = {1, 0};
    c.IndicatorDayWarning = {2, 0};
    c.IndicatorDayAlarm = {3, 0};
    c.IndicatorNightCaution = {4, 0};
    c.IndicatorNightWarning = {5, 0};
    c.IndicatorNightAlarm = {6, 0};
    c.IndicatorOpenWarning = {7, 0};
    c.IndicatorOpenAlarm = {8, 0};
    struct {
        int32_t p, s;
        bool day;
        // The backgrounds are distinct numbers that tell which pair was picked. Priorities 3 and 4
        // share the alarm colours. In states 3 to 5 warnings and alarms take the open colours, by
        // day or night; a caution in state 5 keeps its day colour.
        uint32_t background;
    } cases[] = {{1, 5, true, 1}, {2, 2, true, 2}, {4, 1, true, 3}, {2, 1, false, 5},
                 {2, 3, true, 7}, {3, 5, false, 8}, {4, 4, true, 8}, {1, 2, false, 4}};
    for (const auto& k : cases) {
        ColourPair out;
        ASSERT_TRUE(IndicatorColourFor(k.p, k.s, k.day, c, out));
        EXPECT_EQ(out.background, k.background) << k.p << "/" << k.s;
    }
    // QRect's right() is left + width - 1, so the width of 121 makes 120 the last column.
    EXPECT_EQ(IndicatorTextRect(48, QSize(120, 40)), QRect(0, 0, 121, 41));
    EXPECT_EQ(IndicatorTextRect(49, QSize(120, 40)).left(), 32);
}

class Keyboard : public KeyboardForBlinker {
public:
    bool ScrollLockOn() const override { return on; }
    bool ToggleScrollLock() override
    {
        on = !on;
        ++toggles;
        return true;
    }
    bool on = false;
    int toggles = 0;
};

TEST(BlinkTimer, ScrollLockLampFollowsTheMode)
{
    Keyboard k;
    {
        ScrollBlinker b(k);
        EXPECT_TRUE(b.SetScrollLock(true));
        EXPECT_TRUE(b.SetScrollLock(true));
        EXPECT_EQ(k.toggles, 1) << "keys sent only once";
        b.SetMode(ScrollBlinker::kBlinking);
        // Counted from after SetMode, so that only toggles made by Blink are compared: the steps
        // want on, off, on, off, and the lamp is already on.
        const int before = k.toggles;
        for (int i = 0; i < 4; ++i) b.Blink();
        EXPECT_EQ(k.toggles - before, 3) << "lit already at the first step, then changes every call";
        b.SetMode(ScrollBlinker::kSteady);
        b.Blink();
        EXPECT_TRUE(k.on);
    }
    EXPECT_FALSE(k.on) << "switched off when the blinker goes";
}

}  // namespace
}  // namespace korvan::chartmanager
