#pragma once
// The main window's keyboard, wheel and relayed keypad commands. The main window sees every
// key first (key preview): keys become chart and tool commands by one key table; keys the
// table does not name only close the drop-down lists and are swallowed. Nothing happens
// before start-up is complete. The windows that pass keys on call FormKeyDown without a
// sender. Main thread only.

#include <array>
#include <bitset>
#include <cstdint>

#include "chartmanager/keys/MainWindowForKeys.h"
#include "chartmanager/keys/VirtualKeys.h"

namespace korvan::chartmanager::keys {

// The keypad relay's requests while TimeZero is in front, by request number.
enum class KeypadRequest : uint32_t {
    Space = 0,
    ShiftF1 = 1,
    F10 = 2,
    Digit1 = 3,
    Digit3 = 4,
    Digit5 = 5,
    Digit7 = 6,
    PageUp = 7,
    PageDown = 8,
    Home = 9,
    ShiftF2 = 10,
};
inline constexpr uint32_t kKeypadRequests = 11;

// The test positions of the screen test mode's digits, longitude then latitude, a three by
// three grid laid out like a telephone keypad ("0" below it).
extern const std::array<ce::GeoPoint, 10> kScreenTestPositions;
inline constexpr ce::GeoPoint kScreenTestCentre{-60248650, 179440151};
inline constexpr double kScreenTestScale = 9000;

class MainKeyCommands {
public:
    explicit MainKeyCommands(MainWindowForKeys& window) : window_(window) {}

    // Returns true when the key was handled (the caller drops it).
    bool FormKeyDown(bool withSender, int32_t key, ShiftState shift);
    bool FormKeyUp(int32_t key, ShiftState shift);
    bool FormKeyPress(char character);
    // `delta` > 0 away from the user. Always handled.
    void FormMouseWheel(int delta);
    // The 200 ms timer's share: the long Shift+F3 and Shift+F6 presses.
    void LongPressTick();
    // A WM_KEYPAD_COMMAND request; false for a number the relay does not send.
    bool SetKeypadCommand(uint32_t request);
    // The 100 ms timer's share: the keypad requests acted on while the TimeZero link is
    // active; all are cleared on every call.
    void PollTimeZeroKeys();

    bool ScreenTestMode = false;
    bool WorldBaseRemoved = false;
    int64_t LastForcedTrackPoint = -1000000;   // seconds
    bool PaletteToggle = false;
    ShiftState LastShiftState = 0;
    struct LongPress {
        bool held = false;      // LongPressF3 / LongPressF6
        bool done = false;      // LongPressF3Done / LongPressF6Done
        double start = 0;       // days
    };
    LongPress LongPressF3, LongPressF6;
    double LongPressTime = 2.0 / 86400.0;      // days

    // The row of the key table that answers a key in a state; exposed for the table test.
    struct Context;

private:
    bool ScreenTestKey(int32_t key, ShiftState shift, bool& handled);
    bool KeyOwnedElsewhere(KeyPhase phase, int32_t key);

    MainWindowForKeys& window_;
    std::bitset<kKeypadRequests> requests_;
};

}  // namespace korvan::chartmanager::keys
