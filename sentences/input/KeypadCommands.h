#pragma once
// The keypad's commands: the main window polls the keypad driver every 20 ms and takes every
// waiting command. Codes 40 to 45 are the keypad's knobs (EBL, two backlight knobs, keypad
// backlight, radar transparency, VRM); every other code is a key, handled by the main window.
// Main thread only.

#include <cstdint>

namespace korvan::sentences {

// Keypad command codes of the knobs.
enum class KeypadKnob : int {
    Ebl = 40,
    Backlight = 41,
    Backlight2 = 42,
    KeypadBacklight = 43,
    RadarTransparency = 44,
    Vrm = 45,
};

// What a keypad command needs of the main window.
class WindowForKeypad {
public:
    virtual ~WindowForKeypad() = default;
    // A key (any code other than the knobs') with its value.
    virtual void HandleKeypadKey(int code, int value) = 0;
    // The EBL knob: the shown EBL turns by `stepDeg`.
    virtual void TurnEbl(double stepDeg) = 0;
    // A backlight knob: the brilliance panel opens when it is hidden, then the monitor brightness
    // goes one step up (+1) or down (-1); 0 (a command without a turn) only opens the panel.
    virtual void StepMonitorBrightness(int direction) = 0;
    // The radar transparency knob: one step more (+1) or less (-1) transparent.
    virtual void StepRadarTransparency(int direction) = 0;
    // The VRM knob: the shown VRM grows by `stepNm` (already divided by the display size factor).
    virtual void TurnVrm(double stepNm) = 0;
    // The display size factor the VRM step is divided by.
    virtual double DisplaySizeFactor() const = 0;
};

// Connected once by the composition root; null disconnects.
void ConnectKeypadWindow(WindowForKeypad* window);

// The keypad's own backlight level, 0..255 (200 at start).
extern int KeypadBacklightLevel;

// Takes one command from the keypad driver and acts on it. False when none was waiting (or
// the driver has no command entry).
bool PollKeypadCommand();

// The knob arithmetic: the step grows with the square of the turn.
double KnobStep(int turn);                 // turn * |turn|
int NextKeypadBacklight(int level, int turn);  // level + turn * 10, kept in 0..255

}  // namespace korvan::sentences
