/*
 * Empties the keypad, advances the press timers by one tick, then empties both keyboards, so a
 * press window opened while the keypad is emptied loses its first tick in the same call.
 */
#include "mainwindow/loop/KeypadPolling.h"

namespace korvan::mainwindow::loop {

void RunKeypadPollTick(KeypadPressState& state, const KeypadPollInputs& inputs, bool (*pollKeypad)(),
                       ControlUnitKeyboards& keyboards)
{
    if (inputs.keypadPresent)
        while (pollKeypad()) {
        }
    if (state.pressWindow > 0) {
        --state.pressWindow;
        state.resetWindow = KeypadPressState::kResetWindowTicks;
        if (state.pressWindow == 0) {
            if (state.entryMode == kEntryLetters) ++state.pressCount;
            else if (state.entryMode == kEntryHemisphere) state.pressCount = 2;
        }
    }
    // An open press window reloads this to 25 each tick, so without another press the count clears
    // 24 ticks after the window closes.
    if (state.resetWindow > 0 && --state.resetWindow == 0) state.pressCount = 0;
    if (inputs.keyboard1Present)
        while (keyboards.PollControlUnitKeyboard(1)) {
        }
    if (inputs.keyboard2Present)
        while (keyboards.PollControlUnitKeyboard(2)) {
        }
}

}  // namespace korvan::mainwindow::loop
