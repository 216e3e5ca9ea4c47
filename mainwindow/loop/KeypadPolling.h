#pragma once
// The 20 ms poll of the keypad and the control-unit keyboards: every waiting keypad command is
// taken, the keypad's multiple-press window is timed, and the key queues of the two keyboards
// are drained. Main thread only (the thread timer posts its tick to the main thread).

namespace korvan::mainwindow::loop {

// The keypad's multiple-press timing, in 20 ms ticks.
struct KeypadPressState {
    static constexpr int kPressWindowTicks = 15;  // set by the key handler for a counted press
    static constexpr int kResetWindowTicks = 25;

    int pressWindow = 0;
    int resetWindow = 0;
    int focusWindow = 0;  // 1 position entry, 2 target or object window, 3 route editor
    int pressCount = 0;
};

// Focus windows the press count depends on.
enum KeypadFocus : int { kFocusPositionEntry = 1, kFocusTargetWindow = 2, kFocusRouteEditor = 3 };

// The control-unit keyboards' key queues.
class ControlUnitKeyboards {
public:
    virtual ~ControlUnitKeyboards() = default;
    // Takes one key of keyboard 1 or 2 and acts on it; false when none waits.
    virtual bool PollControlUnitKeyboard(int keyboard) = 0;
};

struct KeypadPollInputs {
    bool keypadPresent = false;
    bool keyboard1Present = false;
    bool keyboard2Present = false;
};

// One 20 ms tick. `pollKeypad` takes one keypad command (false when none waits).
void RunKeypadPollTick(KeypadPressState& state, const KeypadPollInputs& inputs, bool (*pollKeypad)(),
                       ControlUnitKeyboards& keyboards);

}  // namespace korvan::mainwindow::loop
