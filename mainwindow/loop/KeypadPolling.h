#pragma once
// The 20 ms poll of the keypad and the control-unit keyboards: every waiting keypad command is
// taken, the keypad's multiple-press window is timed, and the key queues of the two keyboards
// are drained. Main thread only (the thread timer posts its tick to the main thread).

namespace korvan::mainwindow::loop {

// What the keypad's keys do, set by the windows that take text: commands (0), digits only (1:
// the position window, the calculation window, the waypoint table's number columns), letters by
// repeated presses (2: the information window, the target window's own data, the waypoint
// table's remarks) or hemisphere letters by a double press (3: the waypoint table's latitude and
// longitude).
enum KeypadEntryMode : int { kEntryCommands = 0, kEntryDigits = 1, kEntryLetters = 2, kEntryHemisphere = 3 };

// The keypad's entry mode and multiple-press timing, in 20 ms ticks.
struct KeypadPressState {
    static constexpr int kPressWindowTicks = 15;  // the lock-out the key handler sets for a press
    static constexpr int kResetWindowTicks = 25;  // the repeat window

    int pressWindow = 0;
    int resetWindow = 0;
    int entryMode = kEntryCommands;  // a KeypadEntryMode
    int pressCount = 0;
};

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
