#pragma once
// The operator's keys beyond the PC keyboard: the two assignable function keys F1 and F2 (one of
// 22 numbered commands each), the external keypad's key codes 10..37 and the key bits of the
// two control-unit keyboards. Each key names a command of the main window (KeyCommand); the
// window runs it. Keypad keys also type into the focused dialog: digits, letters by repeated
// presses (multi-tap) and hemisphere letters by a double press, as synthetic key strokes, by
// the keypad entry mode the dialogs set. The press timing (lock-out, repeat window, repeat
// count) is the 20 ms poll's state. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "mainwindow/loop/KeypadPolling.h"

namespace korvan::mainwindow::keys {

enum class KeyCommand {
    None,
    // The numbered commands of F1 and F2.
    ScaleWorld100M, ScaleWorld20M, ScaleA, ScaleB, ScaleC, ScaleD, ScaleE, ScaleF, ScaleG,
    ChartLegend, ChartBase, ChartSelection1, ChartSelection2, ChartSelection3, Escape, EnterPosition,
    NextMenuPage, ToggleDisplayVideo, DaylightNext, ShowHideWaypointList, PositionMark, RouteOptions,
    // Keypad commands.
    EblSelection, EblOnNext, VrmSelection, VrmOnNext, AutopilotKnobDown, AutopilotKnobUp, Acknowledge,
    StandardOrUserPresentation, ToggleRadar, SymbolOrLineKey, DayDuskNightStep, NextOrientation,
    MarkerOffsetOrCentre, ScrollPanel, FunctionKeyF9, RouteKey, ToggleConning, ReturnAtCrossHair,
    ToggleSentenceData, PressAuto, Confirm, ToggleTools, FunctionKeyF10, FunctionKeyF12, ZoomIn, ZoomOut,
    Targets, StandardPresentation,
    ScrollNW, ScrollN, ScrollNE, ScrollW, ScrollE, ScrollSW, ScrollS, ScrollSE,
    // Control-unit keyboard commands.
    EventMark, RouteLibraryKey, QueryKey, TargetsCycle, ToggleBearing, AutoOn, ReleaseAuto,
    AcknowledgeOrScrollSW, RouteSwap, ToggleTargetList,
};

// The command's name for the log.
std::string_view CommandName(KeyCommand command);

// The items of the F1/F2 choice (cbF1F2), by command number.
struct ShortcutEntry {
    std::string_view text;
    KeyCommand command;
};
extern const std::array<ShortcutEntry, 22> kShortcutCommands;

// One keypad key: the scroll button it clicks while the scroll panel is shown, the character
// table index it types (digit d, repeat base r; -1 none) and its command in mode 0.
struct KeypadKey {
    int code;
    KeyCommand scroll;
    int digit;
    int repeatBase;
    KeyCommand command;
};
extern const std::array<KeypadKey, 28> kKeypadKeys;  // codes 10..37
const KeypadKey* FindKeypadKey(int code);

// What a control-unit keyboard key does: a command, one of the function keys (1 F1, 2 F2), or a
// synthetic key (a virtual-key code).
struct ControlKey {
    uint32_t bits;
    KeyCommand command;
    int functionKey = 0;
    int virtualKey = 0;
    bool releaseAutoFirst = false;  // the scroll keys leave automatic chart movement first
};
extern const std::array<ControlKey, 36> kControlKeys;
const ControlKey* FindControlKey(uint32_t bits);

// Virtual-key codes of the synthetic keys.
inline constexpr int kVkBack = 0x08, kVkTab = 0x09, kVkReturn = 0x0D, kVkCapital = 0x14, kVkEscape = 0x1B;
// The characters the keypad types, by table index (19 is never produced; 36 types Z).
inline constexpr std::string_view kKeypadCharacters = "0123456789ABCDEFGHI@JKLMNOPQRSTUVWXYZ ";

// Keypad entry modes the dialogs set.
using loop::KeypadEntryMode, loop::kEntryCommands, loop::kEntryDigits, loop::kEntryLetters, loop::kEntryHemisphere;

class WindowForKeyCommands {
public:
    virtual ~WindowForKeyCommands() = default;
    virtual void Run(KeyCommand command) = 0;
    // A synthetic key stroke into the focused control.
    virtual void SendKey(int virtualKey, bool up) = 0;
    // The command number assigned to F1 (1) or F2 (2).
    virtual unsigned ShortcutCommandOf(int functionKey) const = 0;
    // Non-zero while the display monitor shows an external video input.
    virtual int VideoShown() const = 0;
    virtual void RestoreMonitorInput(int input) = 0;
    virtual bool StandardButtonUp() const = 0;
    virtual bool OwnPositionValid() const = 0;
    virtual bool ScrollPanelVisible() const = 0;
    virtual bool CRoutesDialogVisible() const = 0;
    virtual bool AutopilotPanelVisible() const = 0;
    virtual void RegisterOperatorActivity() = 0;
};

// The control-unit keyboards of the driver library.
class ControlKeyboardDriver {
public:
    virtual ~ControlKeyboardDriver() = default;
    virtual bool Enabled(int keyboard) const = 0;
    virtual uint32_t Status(int keyboard) = 0;
    virtual uint32_t Key(int keyboard) = 0;
};

class KeyCommands final : public loop::ControlUnitKeyboards {
public:
    KeyCommands(WindowForKeyCommands& window, loop::KeypadPressState& press, ControlKeyboardDriver& driver)
        : window_(window), press_(press), driver_(driver)
    {
    }

    // Numbers above 21 do nothing.
    void ExecuteShortcutCommand(unsigned number);
    // A keypad key code; codes outside 10..37 only update the entry state.
    void HandleKeypadKey(int code, int value);
    // One key of keyboard 1 or 2; false when it is absent or no key waits.
    bool PollControlKeyboard(int keyboard);
    bool PollControlUnitKeyboard(int keyboard) override { return PollControlKeyboard(keyboard); }
    // Bit 0x400 of the keyboard's last status word.
    bool KeyboardStatusFlag(int keyboard) const { return keyboard == 1 ? status1_ : keyboard == 2 ? status2_ : false; }

    static constexpr int kLockOutTicks = 15;

private:
    void Type(int tableIndex);

    WindowForKeyCommands& window_;
    loop::KeypadPressState& press_;
    ControlKeyboardDriver& driver_;
    int lastKey_ = 0;
    bool status1_ = false, status2_ = false;
};

}  // namespace korvan::mainwindow::keys
