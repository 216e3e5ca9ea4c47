/*
 * Takes one command at a time from the keypad driver, splits it into code and value, and sends it
 * through the knob table or, for any other code, to the connected window as a key. Most knobs act
 * on that window; the keypad backlight knob keeps its own level and writes it back to the keypad.
 */
#include "sentences/input/KeypadCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "platform/win/Trace.h"
#include "sentences/input/InputReading.h"
#include "sentences/monitor/KeypadOutput.h"

namespace korvan::sentences {

int KeypadBacklightLevel = 200;

namespace {

WindowForKeypad* KeypadWindow = nullptr;

constexpr double kEblDegreesPerStep = 0.1;
constexpr int kBacklightPerStep = 10;
constexpr int kBacklightMax = 255;

void TurnEblKnob(WindowForKeypad& window, int turn) { window.TurnEbl(KnobStep(turn) * kEblDegreesPerStep); }

void BrightnessKnob(WindowForKeypad& window, int turn)
{
    window.StepMonitorBrightness(turn > 0 ? 1 : turn < 0 ? -1 : 0);
}

void KeypadBacklightKnob(WindowForKeypad&, int turn)
{
    if (!core::KeypadPresent) return;
    KeypadBacklightLevel = NextKeypadBacklight(KeypadBacklightLevel, turn);
    char text[16];
    std::snprintf(text, sizeof text, "A01,%03d", KeypadBacklightLevel);
    KeypadPutString(text);
}

void RadarTransparencyKnob(WindowForKeypad& window, int turn)
{
    if (turn != 0) window.StepRadarTransparency(turn > 0 ? 1 : -1);
}

void VrmKnob(WindowForKeypad& window, int turn) { window.TurnVrm(KnobStep(turn) / window.DisplaySizeFactor()); }

// The knobs by command code, from 40 (KeypadKnob::Ebl) on.
using KnobAction = void (*)(WindowForKeypad&, int turn);
// The index is the code minus 40, so the order must follow KeypadKnob. The assertion below checks
// the number of entries, not their order.
constexpr KnobAction kKnobs[] = {TurnEblKnob, BrightnessKnob, BrightnessKnob, KeypadBacklightKnob,
                                 RadarTransparencyKnob, VrmKnob};
constexpr int kFirstKnob = static_cast<int>(KeypadKnob::Ebl);
static_assert(std::size(kKnobs) == static_cast<size_t>(KeypadKnob::Vrm) - kFirstKnob + 1);

}  // namespace

void ConnectKeypadWindow(WindowForKeypad* window) { KeypadWindow = window; }

// The product with the absolute value keeps the sign: 3 gives 9, -3 gives -9.
double KnobStep(int turn) { return static_cast<double>(turn) * std::abs(turn); }

int NextKeypadBacklight(int level, int turn) { return std::clamp(level + turn * kBacklightPerStep, 0, kBacklightMax); }

bool PollKeypadCommand()
{
    const auto get = core::DriverEntries.Get<core::KeypadGetCommand>("_QELDGetCmd");
    if (get == nullptr) return false;
    const uint32_t command = static_cast<uint32_t>(get());
    if (command == 0) return false;
    // Comes before the window check, so a dropped command still counts as operator activity.
    RegisterOperatorActivity(0);
    const int code = static_cast<int>(command >> 16);
    const int value = static_cast<int>(command & 0xFFFF);
    // The low byte is signed: 0xFD is a turn of -3.
    const int turn = static_cast<int8_t>(value & 0xFF);
    if (KeypadWindow == nullptr) {
        win::Trace("PollKeypadCommand", "no main window connected: the command is dropped");
        // True although nothing was done, so that a caller's loop goes on emptying the driver.
        return true;
    }
    if (code >= kFirstKnob && code < kFirstKnob + static_cast<int>(std::size(kKnobs)))
        kKnobs[code - kFirstKnob](*KeypadWindow, turn);
    else
        KeypadWindow->HandleKeypadKey(code, value);
    return true;
}

}  // namespace korvan::sentences
