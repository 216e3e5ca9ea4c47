/*
 * Turns key codes from the keypad and key words polled from two control keyboards into window
 * commands, typed characters or shortcut commands, by looking each one up in fixed tables. Both
 * ways in first check whether video covers the chart; if so, the key brings the monitor back and
 * its usual action is dropped, apart from two keys. Keypad typing depends on the entry mode and on
 * the press count and lock-out window in press_, which together with lastKey_ carry over from one
 * press to the next. The function keys of both devices end in the same shortcut table.
 */
#include "mainwindow/keys/KeyCommands.h"

#include <algorithm>
#include <string>

#include "platform/win/Trace.h"

namespace korvan::mainwindow::keys {

using C = KeyCommand;

// The position in this table is the number that ExecuteShortcutCommand takes, counted from 0, so
// number 14 is the Escape row. Inserting or moving a row changes what the numbers after it run.
const std::array<ShortcutEntry, 22> kShortcutCommands{{
    {"Scale W 1:100M", C::ScaleWorld100M},
    {"Scale W 1:20M", C::ScaleWorld20M},
    {"Scale A: 1:3M", C::ScaleA},
    {"Scale B: 1:1M", C::ScaleB},
    {"Scale C: 1:300.000", C::ScaleC},
    {"Scale D: 1:100.000", C::ScaleD},
    {"Scale E: 1:30.000", C::ScaleE},
    {"Scale F: 1:10.000", C::ScaleF},
    {"Scale G: 1:3.000", C::ScaleG},
    {"Chart Legend", C::ChartLegend},
    {"Chart Base", C::ChartBase},
    {"Chart selection 1", C::ChartSelection1},
    {"Chart selection 2", C::ChartSelection2},
    {"Chart selection 3", C::ChartSelection3},
    {"ESCAPE function", C::Escape},
    {"Enter manual Position", C::EnterPosition},
    {"Next menu Page", C::NextMenuPage},
    {"Toggle Display Video", C::ToggleDisplayVideo},
    {"Day / dusk / night", C::DaylightNext},
    {"Show/hide Wp list", C::ShowHideWaypointList},
    {"Position Mark", C::PositionMark},
    {"Route options", C::RouteOptions},
}};

// The rows must stay in code order without gaps, because FindKeypadKey computes the row from the
// code. A digit of -1 marks a key that types nothing. The digit and the repeat base are positions
// in kKeypadCharacters, not characters.
const std::array<KeypadKey, 28> kKeypadKeys{{
    {10, C::None, -1, -1, C::EblSelection},
    {11, C::None, -1, -1, C::EblOnNext},
    {12, C::None, -1, -1, C::AutopilotKnobDown},  // else the F1 command
    {13, C::None, -1, -1, C::AutopilotKnobUp},    // else the F2 command
    {14, C::None, -1, -1, C::Acknowledge},
    {15, C::None, -1, -1, C::StandardOrUserPresentation},
    {16, C::None, -1, -1, C::None},
    {17, C::None, -1, -1, C::ToggleRadar},
    {18, C::ScrollNW, 1, 1, C::SymbolOrLineKey},
    {19, C::ScrollN, 2, 9, C::DayDuskNightStep},
    {20, C::ScrollNE, 3, 12, C::NextOrientation},
    {21, C::ScrollW, 4, 15, C::MarkerOffsetOrCentre},
    {22, C::None, 5, 19, C::ScrollPanel},
    {23, C::ScrollE, 6, 22, C::FunctionKeyF9},
    {24, C::ScrollSW, 7, 25, C::RouteKey},
    {25, C::ScrollS, 8, 29, C::ToggleConning},
    {26, C::ScrollSE, 9, 32, C::ReturnAtCrossHair},
    {27, C::None, -1, -1, C::ToggleSentenceData},  // Backspace in the typing modes
    {28, C::None, 0, 36, C::PressAuto},
    {29, C::None, -1, -1, C::Confirm},
    {30, C::None, -1, -1, C::VrmSelection},
    {31, C::None, -1, -1, C::VrmOnNext},
    {32, C::None, -1, -1, C::ToggleTools},
    {33, C::None, -1, -1, C::FunctionKeyF10},
    {34, C::None, -1, -1, C::FunctionKeyF12},
    {35, C::None, -1, -1, C::ZoomOut},  // one step to the smaller scale
    {36, C::None, -1, -1, C::ZoomIn},   // one step to the larger scale
    {37, C::None, -1, -1, C::Targets},
}};

// The whole word is matched, not single bits: 0x40 is the query key, 0x40000040 is Backspace and
// 0x80000040 enters a position. A row with a function key or a virtual key leaves its command at
// None, as PollControlKeyboard looks at those two first.
const std::array<ControlKey, 36> kControlKeys{{
    {0x1, C::EventMark},
    {0x4, C::None, 1},
    {0x8, C::StandardOrUserPresentation},
    {0x10, C::RouteLibraryKey},
    {0x20, C::None, 2},
    {0x40, C::QueryKey},
    {0x100, C::TargetsCycle},
    {0x200, C::ZoomIn},   // as keypad key 36
    {0x400, C::ToggleBearing},
    {0x800, C::ZoomOut},  // as keypad key 35
    {0x1000, C::ScrollNW, 0, 0, true},
    {0x2000, C::ScrollN, 0, 0, true},
    {0x4000, C::ScrollNE, 0, 0, true},
    {0x8000, C::ScrollW, 0, 0, true},
    {0x10000, C::AutoOn},
    {0x20000, C::ScrollE, 0, 0, true},
    {0x40000, C::AcknowledgeOrScrollSW},
    {0x80000, C::ScrollS, 0, 0, true},
    {0x100000, C::ScrollSE, 0, 0, true},
    {0x20040000, C::AcknowledgeOrScrollSW},
    {0x40000040, C::None, 0, kVkBack},
    {0x40000100, C::None, 0, kVkTab},
    {0x40000200, C::None, 0, '1'},
    {0x40000400, C::None, 0, '2'},
    {0x40000800, C::None, 0, '3'},
    {0x40001000, C::None, 0, '4'},
    {0x40002000, C::None, 0, '5'},
    {0x40004000, C::None, 0, '6'},
    {0x40008000, C::None, 0, '7'},
    {0x40010000, C::None, 0, '8'},
    {0x40020000, C::None, 0, '9'},
    {0x40080000, C::None, 0, '0'},
    {0x40100000, C::None, 0, kVkReturn},
    {0x80000010, C::RouteSwap},
    {0x80000040, C::EnterPosition},
    {0x80000100, C::ToggleTargetList},
}};

namespace {

// Indexed by the command's value, so the names must follow the order of the enumeration and
// ToggleTargetList must stay its last value. A name left out shifts the later ones and leaves the
// last one empty.
constexpr std::array<std::string_view, size_t(C::ToggleTargetList) + 1> kNames{
    "None", "ScaleWorld100M", "ScaleWorld20M", "ScaleA", "ScaleB", "ScaleC", "ScaleD", "ScaleE", "ScaleF", "ScaleG",
    "ChartLegend", "ChartBase", "ChartSelection1", "ChartSelection2", "ChartSelection3", "Escape", "EnterPosition",
    "NextMenuPage", "ToggleDisplayVideo", "DaylightNext", "ShowHideWaypointList", "PositionMark", "RouteOptions",
    "EblSelection", "EblOnNext", "VrmSelection", "VrmOnNext", "AutopilotKnobDown", "AutopilotKnobUp", "Acknowledge",
    "StandardOrUserPresentation", "ToggleRadar", "SymbolOrLineKey", "DayDuskNightStep", "NextOrientation",
    "MarkerOffsetOrCentre", "ScrollPanel", "FunctionKeyF9", "RouteKey", "ToggleConning", "ReturnAtCrossHair",
    "ToggleSentenceData", "PressAuto", "Confirm", "ToggleTools", "FunctionKeyF10", "FunctionKeyF12", "ZoomIn",
    "ZoomOut", "Targets", "StandardPresentation", "ScrollNW", "ScrollN", "ScrollNE", "ScrollW", "ScrollE", "ScrollSW",
    "ScrollS", "ScrollSE", "EventMark", "RouteLibraryKey", "QueryKey", "TargetsCycle", "ToggleBearing", "AutoOn",
    "ReleaseAuto", "AcknowledgeOrScrollSW", "RouteSwap", "ToggleTargetList"};

// Presses of one key before the letters start again with the digit.
int CycleLength(int code) { return code == 24 || code == 26 ? 5 : code == 28 ? 2 : 4; }

// Both markers are negative, so they cannot be mistaken for a position in the character table.
constexpr int kNone = -1;
constexpr int kCycleEnd = -2;
// These limits must match the first and last row of kKeypadKeys: 37 - 10 + 1 = 28 rows.
constexpr int kKeyFirst = 10, kKeyLast = 37;
constexpr int kKeyBackspace = 27, kKeyZero = 28, kKeyFive = 22;

}  // namespace

std::string_view CommandName(KeyCommand command)
{
    const auto i = size_t(command);
    return i < kNames.size() ? kNames[i] : "?";
}

const KeypadKey* FindKeypadKey(int code)
{
    if (code < kKeyFirst || code > kKeyLast) return nullptr;
    // Code 22, for example, gives row 12.
    return &kKeypadKeys[size_t(code - kKeyFirst)];
}

const ControlKey* FindControlKey(uint32_t bits)
{
    const auto it = std::ranges::find(kControlKeys, bits, &ControlKey::bits);
    return it == kControlKeys.end() ? nullptr : &*it;
}

void KeyCommands::ExecuteShortcutCommand(unsigned number)
{
    if (number >= kShortcutCommands.size()) return;
    const KeyCommand command = kShortcutCommands[number].command;
    // Escape goes out as a key press instead of a command.
    if (command == C::Escape) {
        window_.SendKey(kVkEscape, false);
        return;
    }
    window_.Run(command);
}

void KeyCommands::Type(int tableIndex)
{
    if (tableIndex < 0 || tableIndex >= int(kKeypadCharacters.size())) return;
    // The cast keeps a character above 127 from turning into a negative key code where char is
    // signed.
    window_.SendKey(static_cast<unsigned char>(kKeypadCharacters[size_t(tableIndex)]), false);
}

void KeyCommands::HandleKeypadKey(int k, int)
{
    // The same key is ignored until its lock-out window has run down; a different key gets through
    // at once.
    if (k == lastKey_ && press_.pressWindow > 0) return;
    // This returns before lastKey_ and the window are updated, so a key that only brings the chart
    // back does not count as a press.
    if (const int video = window_.VideoShown(); video != 0) {
        window_.RestoreMonitorInput(video);
        if (k == 15 && window_.StandardButtonUp()) window_.Run(C::StandardPresentation);
        if (k == kKeyZero && window_.OwnPositionValid()) window_.Run(C::PressAuto);
        return;
    }
    int a = kNone;
    // Another key starts its own cycle, so its first press does not delete the character typed
    // before it.
    if (k != lastKey_) press_.pressCount = 0;
    lastKey_ = k;
    press_.pressWindow = kLockOutTicks;

    const int mode = press_.entryMode;
    if (mode < kEntryLetters) {
        press_.pressCount = 0;
    } else if (press_.pressCount >= CycleLength(k)) {
        a = kCycleEnd;
        window_.SendKey(kVkBack, false);
        if (window_.CRoutesDialogVisible()) window_.SendKey(kVkBack, true);
        press_.pressCount = 0;
    }

    const KeypadKey* key = FindKeypadKey(k);
    if (!key) return;
    const bool types = key->digit >= 0;
    const bool typingMode = mode >= kEntryDigits && mode <= kEntryHemisphere;
    if (k == kKeyBackspace) {
        if (typingMode)
            window_.SendKey(kVkBack, false);
        else
            window_.Run(key->command);
        return;
    }
    const bool modeFirst = k == kKeyFive || k == kKeyZero;
    // While the scroll panel shows, the eight direction keys scroll even in a typing mode. Keys 22
    // and 28 have no scroll command and go on to type.
    if (key->scroll != C::None && window_.ScrollPanelVisible() && !(modeFirst && typingMode)) {
        window_.Run(key->scroll);
        return;
    }
    if (types && typingMode) {
        // The base lies one below the first letter's position because the press count is added at
        // the end: key 19 on its second press gives 9 + 1 = 10.
        a = mode == kEntryDigits || press_.pressCount == 0 ? key->digit : key->repeatBase;
    } else if (mode == kEntryCommands || !types) {
        // These two keys turn the autopilot knob only while its panel shows; otherwise they run
        // the shortcuts assigned to F1 and F2.
        if (k == 12 || k == 13) {
            if (window_.AutopilotPanelVisible())
                window_.Run(key->command);
            else
                ExecuteShortcutCommand(window_.ShortcutCommandOf(k == 12 ? 1 : 2));
        } else if (k == kKeyZero) {
            if (window_.OwnPositionValid()) window_.Run(key->command);
        } else if (key->command != C::None) {
            window_.Run(key->command);
        }
    }

    if (a == kNone || a == kCycleEnd) return;
    // A repeated press replaces the character of the press before, hence the Backspace. Hemisphere
    // entry sends none and shifts two bases instead, so key 24 at count 1 types position 27 + 1 =
    // 28.
    if (press_.pressCount > 0) {
        if (mode == kEntryHemisphere) {
            if (a == 25) a = 27;
            if (a == 32) a = 31;
        } else {
            window_.SendKey(kVkBack, false);
        }
    }
    Type(a + press_.pressCount);
}

bool KeyCommands::PollControlKeyboard(int keyboard)
{
    // False means that no key was read; a key without an action still returns true.
    if ((keyboard != 1 && keyboard != 2) || !driver_.Enabled(keyboard)) return false;
    const uint32_t status = driver_.Status(keyboard);
    (keyboard == 1 ? status1_ : status2_) = (status & 0x400) != 0;
    // The key word is read only when this status bit is set, while the 0x400 state above is
    // recorded on every poll of an enabled keyboard.
    if ((status & 0x200) == 0) return false;
    const uint32_t bits = driver_.Key(keyboard);
    // A key is the officer's activity, also when it only brings the chart back on the monitor.
    window_.RegisterOperatorActivity();
    if (const int video = window_.VideoShown(); video != 0) {
        window_.RestoreMonitorInput(video);
        if (bits == 0x8 && window_.StandardButtonUp()) window_.Run(C::StandardPresentation);
        if (bits == 0x10000 && window_.OwnPositionValid()) window_.Run(C::PressAuto);
        return true;
    }
    const ControlKey* key = FindControlKey(bits);
    if (!key) {
        win::Trace("PollControlKeyboard", "keyboard " + std::to_string(keyboard) + ": no action for key " +
                                              std::to_string(bits));
        return true;
    }
    if (key->functionKey != 0) {
        ExecuteShortcutCommand(window_.ShortcutCommandOf(key->functionKey));
    } else if (key->virtualKey != 0) {
        window_.SendKey(key->virtualKey, false);
    } else {
        // Automatic mode is released before the scroll command runs, as the table asks for on its
        // scroll rows.
        if (key->releaseAutoFirst) window_.Run(C::ReleaseAuto);
        window_.Run(key->command);
    }
    return true;
}

}  // namespace korvan::mainwindow::keys
