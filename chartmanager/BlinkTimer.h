#pragma once
// The 200 ms blink timer's logic: the alert blink cycle (alert list phase, alert indicator,
// keypad lamp), the harbour-mode panel colour refresh, the distance run, the alert indicator's
// colours and layout, and the Scroll Lock lamp that the keypad shows as its alert light.
// Main thread only.

#include <cstdint>
#include <string>

#include <QRect>

namespace korvan::chartmanager {

// What the blink timer drives in the main window.
class MainWindowForBlinkTimer {
public:
    virtual ~MainWindowForBlinkTimer() = default;
    virtual bool FormsReady() const = 0;
    virtual void AdvanceLightRhythms() = 0;
    // The alert list's blink phase (0 first half, 1 second half); repaints its grid.
    virtual void SetAlertListBlinkPhase(int32_t phase) = 0;
    virtual void PaintAlertIndicator() = 0;
    virtual bool KeypadEnabled() const = 0;       // [Options] enable_keypad > 0
    virtual void BlinkKeypadLamp() = 0;           // ScrollBlinker::Blink
    // While certain alerts are held the cycle does not restart and skips its second half.
    virtual bool AlertBlinkHold() const = 0;
    virtual void RefreshHarbourPanelColours() = 0;  // only while "Standby Mode" is ticked
    virtual bool DistanceFromLog() const = 0;       // [Options] dist_from_vlw
    virtual double OwnSpeedKn() const = 0;
};

struct BlinkTimerState {
    int32_t AlertBlinkCounter = -1;
    int32_t HarbourPanelCounter = 0;
    double DistanceRun = 0;  // nautical miles
};

inline constexpr int32_t kBlinkSecondHalfTick = 5;
inline constexpr int32_t kBlinkLastTick = 10;
inline constexpr int32_t kHarbourPanelTicks = 9;
// The distance of one 200 ms tick at one knot.
inline constexpr double kNmPerKnotTick = 1.0 / 18000.0;
inline constexpr double kMinDistanceSpeedKn = 0.5;

// One 200 ms tick.
void BlinkTimerTick(BlinkTimerState& state, MainWindowForBlinkTimer& window);

// The alert indicator: colours by priority (1 caution, 2 warning, 3 or 4 alarm) and state
// (1 transferred, 2 acknowledged, 3 rectified unacknowledged, 4 silenced, 5 active
// unacknowledged), day or dusk/night.
struct ColourPair {
    uint32_t background = 0;
    uint32_t text = 0;
};
struct IndicatorColours {
    ColourPair IndicatorDayCaution, IndicatorDayWarning, IndicatorDayAlarm, IndicatorNightCaution, IndicatorNightWarning, IndicatorNightAlarm, IndicatorOpenWarning, IndicatorOpenAlarm;
};
// False when the combination keeps the canvas colours.
bool IndicatorColourFor(int32_t priority, int32_t state, bool day, const IndicatorColours& colours, ColourPair& out);
// Where the indicator text goes: centred over the whole image when it fits in 48 pixels, else
// right of the icon.
QRect IndicatorTextRect(int32_t textWidth, QSize image);

// The keyboard's Scroll Lock lamp.
class KeyboardForBlinker {
public:
    virtual ~KeyboardForBlinker() = default;
    virtual bool ScrollLockOn() const = 0;
    // Presses and releases Scroll Lock once; whether the system took the keys.
    virtual bool ToggleScrollLock() = 0;
};

class ScrollBlinker {
public:
    enum Mode : int32_t { kOff = 0, kSteady = 1, kBlinking = 2 };
    explicit ScrollBlinker(KeyboardForBlinker& keyboard) : keyboard_(keyboard) {}
    ~ScrollBlinker();
    ScrollBlinker(const ScrollBlinker&) = delete;
    ScrollBlinker& operator=(const ScrollBlinker&) = delete;

    void SetMode(int32_t mode) { mode_ = mode; }
    int32_t mode() const { return mode_; }
    void Blink();
    bool SetScrollLock(bool on);

private:
    KeyboardForBlinker& keyboard_;
    int32_t pattern_[2] = {1, 0};
    int32_t step_ = 0;
    int32_t mode_ = kOff;
};

}  // namespace korvan::chartmanager
