#pragma once
// The 200 ms tick: the state of the main window on the LEDs of up to two control-unit
// keyboards, the depth samples of the depth trend and the poll of the route library options
// window. Main thread only.

#include <array>
#include <chrono>
#include <cstdint>

namespace korvan::mainwindow::loop {

// LED mask bits of the control-unit keyboards.
enum KeyboardLed : uint32_t {
    kLedBearingAtShip = 0x1,
    kLedDayScheme = 0x2,
    kLedStandardDisplay = 0x8,
    kLedMarinerObjects = 0x10,
    kLedQuery = 0x40,
    kLedTextEntry = 0x80,
    kLedTargets = 0x100,
    kLedBearing = 0x400,
    kLedAlarmIndicator = 0x40000,
    kLedWarning = 0x200000,
};

// What the LEDs show.
struct KeyboardLedInputs {
    bool bearingMarkAtShip = false;
    bool dayScheme = false;
    bool standardDisplay = false;    // StdBtn down
    bool marinerObjectsShown = false;
    bool queryDown = false;          // QueryBtn down
    bool textEntryFocused = false;
    bool targetsShown = false;
    bool bearingDown = false;        // BearingBtn down
    int alertIndicatorState = 0;     // kept by the alert display refresh
    bool warningActive = false;
};

constexpr int kAlarmIndicatorLit = 3;

uint32_t BuildKeyboardLedMask(const KeyboardLedInputs& in);

struct KeyboardLedState {
    std::array<bool, 2> busy{};          // a keyboard in a local mode
    std::array<uint32_t, 2> lastMask{};  // last mask sent (0 at start)
};

// Sends the mask to keyboard 1 or 2.
using SendKeyboardLeds = void (*)(int keyboard, uint32_t mask);

// Sends the mask to each present, free keyboard whose last mask differs.
void SendKeyboardLedsIfChanged(KeyboardLedState& state, const std::array<bool, 2>& present,
                               const KeyboardLedInputs& in, SendKeyboardLeds send);

// The depth samples the five-second depth trend averages.
struct DepthSamples {
    double sum = 0.0;
    int count = 0;
};

}  // namespace korvan::mainwindow::loop
