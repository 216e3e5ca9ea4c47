/*
 * Turns one periodic tick into the alert blink cycle, a slower panel refresh and a distance count,
 * with progress kept in the caller's BlinkTimerState. The tick reaches the screen and the lamp
 * through the window interface alone. ScrollBlinker keeps a blink step of its own, apart from the
 * tick counter.
 */
#include "chartmanager/BlinkTimer.h"

namespace korvan::chartmanager {

namespace {

constexpr int32_t kIndicatorFitWidth = 48;
constexpr int32_t kIndicatorTextLeft = 32;
constexpr int32_t kIndicatorTextTop = 4;

void blinkHalf(int32_t phase, MainWindowForBlinkTimer& window)
{
    window.SetAlertListBlinkPhase(phase);
    window.PaintAlertIndicator();
    if (window.KeypadEnabled()) window.BlinkKeypadLamp();
}

}  // namespace

void BlinkTimerTick(BlinkTimerState& s, MainWindowForBlinkTimer& window)
{
    if (!window.FormsReady()) return;
    window.AdvanceLightRhythms();

    const bool hold = window.AlertBlinkHold();
    // The counter runs 0 to 11 and then rests at -1 until the next tick, so a cycle takes 12
    // ticks: the second half starts at 5 and lasts 7. Under a hold a running cycle still counts
    // out, but -1 stays.
    if (!hold && s.AlertBlinkCounter == -1) s.AlertBlinkCounter = 0;
    const int32_t c = s.AlertBlinkCounter;
    if (c == 0) {
        blinkHalf(0, window);
        // Zeroing ties the refresh to the cycle, so it comes at counter 9; during a hold at rest
        // it comes every 10 ticks.
        s.HarbourPanelCounter = 0;
    } else if (c == kBlinkSecondHalfTick && !hold) {
        blinkHalf(1, window);
    } else if (c > kBlinkLastTick) {
        s.AlertBlinkCounter = -1;
    }
    if (s.AlertBlinkCounter >= 0) ++s.AlertBlinkCounter;

    if (++s.HarbourPanelCounter > kHarbourPanelTicks) {
        s.HarbourPanelCounter = 0;
        window.RefreshHarbourPanelColours();
    }

    if (!window.DistanceFromLog()) {
        const double v = window.OwnSpeedKn();
        if (v > kMinDistanceSpeedKn) s.DistanceRun += v * kNmPerKnotTick;
    }
}

bool IndicatorColourFor(int32_t p, int32_t s, bool day, const IndicatorColours& c, ColourPair& out)
{
    // Cautions keep the day or night colours in every state; the open colours below serve warnings
    // and alarms from state 3 up and ignore `day`.
    if (p <= 1 || s < 3) {
        const ColourPair* byPriority[] = {day ? &c.IndicatorDayCaution : &c.IndicatorNightCaution, day ? &c.IndicatorDayWarning : &c.IndicatorNightWarning,
                                          day ? &c.IndicatorDayAlarm : &c.IndicatorNightAlarm, day ? &c.IndicatorDayAlarm : &c.IndicatorNightAlarm};
        if (p < 1 || p > 4) return false;
        out = *byPriority[p - 1];
        return true;
    }
    if (p == 2) {
        out = c.IndicatorOpenWarning;
        return true;
    }
    if (p == 3 || p == 4) {
        out = c.IndicatorOpenAlarm;
        return true;
    }
    return false;
}

QRect IndicatorTextRect(int32_t textWidth, QSize image)
{
    if (textWidth <= kIndicatorFitWidth) return QRect(0, 0, image.width() + 1, image.height() + 1);
    return QRect(QPoint(kIndicatorTextLeft, kIndicatorTextTop), QPoint(image.width(), image.height()));
}

ScrollBlinker::~ScrollBlinker()
{
    SetScrollLock(false);
}

void ScrollBlinker::Blink()
{
    switch (mode_) {
    case kOff: SetScrollLock(false); break;
    case kSteady: SetScrollLock(true); break;
    case kBlinking:
        SetScrollLock(pattern_[step_] == 1);
        step_ = step_ == 0 ? 1 : 0;
        break;
    default: break;
    }
}

bool ScrollBlinker::SetScrollLock(bool on)
{
    // The key only toggles, so the lamp is read first; a blind press would turn off a lamp that is
    // already on.
    if (keyboard_.ScrollLockOn() == on) return true;
    return keyboard_.ToggleScrollLock();
}

}  // namespace korvan::chartmanager
