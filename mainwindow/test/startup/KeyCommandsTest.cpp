// The keypad, control-unit keyboard and F1/F2 commands: every key code and key bit to its
// command, typing by entry mode (digits, multi-tap letters, hemisphere letters) with the press
// timing of the 20 ms poll, the video input guard and unknown codes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwindow/keys/KeyCommands.h"

namespace korvan::mainwindow::keys {
namespace {

// Stands in for the window: commands and typed keys are written down in order, and the questions
// KeyCommands asks are answered from the public fields, which a test sets before it presses a key.
class RecordingWindow : public WindowForKeyCommands {
public:
    void Run(KeyCommand command) override { commands.push_back(command); }
    // Releases are dropped, so a key counts once. Digits, capitals, tab and return have virtual
    // key codes equal to their characters and are kept as they are; backspace becomes '<' and
    // escape '^' to be readable in the expected strings.
    void SendKey(int virtualKey, bool up) override
    {
        if (up) return;
        typed += virtualKey == kVkBack ? '<' : virtualKey == kVkEscape ? '^' : char(virtualKey);
    }
    unsigned ShortcutCommandOf(int functionKey) const override { return functionKey == 1 ? f1 : f2; }
    int VideoShown() const override { return video; }
    void RestoreMonitorInput(int) override { ++restored; }
    bool StandardButtonUp() const override { return true; }
    bool OwnPositionValid() const override { return positionValid; }
    bool ScrollPanelVisible() const override { return scrollPanel; }
    bool CRoutesDialogVisible() const override { return false; }
    bool AutopilotPanelVisible() const override { return autopilot; }
    void RegisterOperatorActivity() override { ++activity; }

    std::vector<KeyCommand> commands;
    std::string typed;
    // Shortcut numbers, not key codes: 18 runs DaylightNext and 20 PositionMark, which is what
    // keypad keys 12 and 13 give below.
    unsigned f1 = 18, f2 = 20;
    int video = 0, restored = 0, activity = 0;
    bool positionValid = true, scrollPanel = false, autopilot = false;
};

class FakeDriver : public ControlKeyboardDriver {
public:
    bool Enabled(int keyboard) const override { return keyboard == 1; }
    uint32_t Status(int) override { return waiting ? 0x200 | 0x400 : 0; }
    // Reading takes the key: waiting is cleared before key is returned, so the next Status is 0
    // and a second poll finds nothing.
    uint32_t Key(int) override { return std::exchange(waiting, false), key; }
    bool waiting = false;
    uint32_t key = 0;
};

class Keys : public ::testing::Test {
protected:
    // The 20 ms ticks of the poll (without a keypad or keyboards).
    void Ticks(int n)
    {
        // No keypad delivers a key here; the passes only let time go by in press, which decides
        // how the next press is taken.
        for (int i = 0; i < n; ++i) loop::RunKeypadPollTick(press, {}, [] { return false; }, keys);
    }
    // A press, then the ticks until the next press.
    void Press(int code, int ticksAfter = 20)
    {
        // The usual 20 ticks are 400 ms, which is past the 14 ticks in which a repeat is ignored
        // and short of the 39 that start afresh, so a repeated key steps on.
        keys.HandleKeypadKey(code, 0);
        Ticks(ticksAfter);
    }
    // Waits 60 ticks so that the next press starts afresh. None is returned for no command and
    // also for more than one.
    KeyCommand Only(int code)
    {
        window.commands.clear();
        Press(code, 60);
        return window.commands.size() == 1 ? window.commands[0] : KeyCommand::None;
    }

    RecordingWindow window;
    FakeDriver driver;
    loop::KeypadPressState press;
    // Declared last because it is built from the three members above.
    KeyCommands keys{window, press, driver};
};

TEST_F(Keys, EveryKeypadCodeRunsItsCommandInCommandMode)
{
    using C = KeyCommand;
    const std::vector<std::pair<int, C>> table{
        {10, C::EblSelection}, {11, C::EblOnNext}, {14, C::Acknowledge}, {15, C::StandardOrUserPresentation},
        {16, C::None}, {17, C::ToggleRadar}, {18, C::SymbolOrLineKey}, {19, C::DayDuskNightStep},
        {20, C::NextOrientation}, {21, C::MarkerOffsetOrCentre}, {22, C::ScrollPanel}, {23, C::FunctionKeyF9},
        {24, C::RouteKey}, {25, C::ToggleConning}, {26, C::ReturnAtCrossHair}, {27, C::ToggleSentenceData},
        {28, C::PressAuto}, {29, C::Confirm}, {30, C::VrmSelection}, {31, C::VrmOnNext}, {32, C::ToggleTools},
        {33, C::FunctionKeyF10}, {34, C::FunctionKeyF12}, {35, C::ZoomOut}, {36, C::ZoomIn}, {37, C::Targets}};
    for (const auto& [code, command] : table) EXPECT_EQ(Only(code), command) << "key " << code;
    // 12 and 13: the autopilot knob when its panel is shown, else the F1 / F2 command.
    EXPECT_EQ(Only(12), C::DaylightNext);
    EXPECT_EQ(Only(13), C::PositionMark);
    // A shown autopilot panel goes before the shortcuts, although f1 and f2 are still set.
    window.autopilot = true;
    EXPECT_EQ(Only(12), C::AutopilotKnobDown);
    EXPECT_EQ(Only(13), C::AutopilotKnobUp);
    // 28 without a valid position does nothing.
    window.positionValid = false;
    EXPECT_EQ(Only(28), C::None);
    // Codes no table names do nothing.
    for (const int code : {0, 9, 38, -1, 1000}) EXPECT_EQ(Only(code), C::None) << code;
    EXPECT_TRUE(window.typed.empty());
}

TEST_F(Keys, TheScrollPanelTurnsTheArrowKeysIntoScrollButtons)
{
    using C = KeyCommand;
    window.scrollPanel = true;
    // Codes 18 to 26 form a three by three pad read row by row, with 22 in the middle keeping its
    // own command.
    const std::vector<std::pair<int, C>> table{{18, C::ScrollNW}, {19, C::ScrollN}, {20, C::ScrollNE},
                                               {21, C::ScrollW},  {23, C::ScrollE}, {24, C::ScrollSW},
                                               {25, C::ScrollS},  {26, C::ScrollSE}, {22, C::ScrollPanel}};
    for (const auto& [code, command] : table) EXPECT_EQ(Only(code), command) << "key " << code;
    // In the typing modes 22 and 28 still type.
    press.entryMode = kEntryDigits;
    // The panel is still shown, so the entry mode wins over it. Codes 18 to 26 type the code less
    // 17, so 22 gives 5, and 28 gives 0.
    Press(22, 60);
    Press(28, 60);
    EXPECT_EQ(window.typed, "50");
}

TEST_F(Keys, DigitModeTypesDigitsAndNeverErases)
{
    press.entryMode = kEntryDigits;
    // Presses only 40 ms apart, each of another key, all count: 1 to 9, then 0 from key 28, then
    // the 9 of the press below.
    for (const int code : {18, 19, 20, 21, 22, 23, 24, 25, 26, 28}) Press(code, 2);
    Press(26, 20);
    EXPECT_EQ(window.typed, "12345678909");
    // The same key after 20 ticks adds a second 9, where letter mode would erase the first and
    // step on.
    Press(26, 20);
    EXPECT_EQ(window.typed, "123456789099");
    Press(27, 20);
    EXPECT_EQ(window.typed, "123456789099<") << "key 27 erases";
    EXPECT_TRUE(window.commands.empty());
}

TEST_F(Keys, MultiTapStepsThroughTheLettersAndBackToTheDigit)
{
    press.entryMode = kEntryLetters;
    // Each repeat sends a backspace and then the next character; the sixth press comes round to
    // the 7 again.
    for (int i = 0; i < 6; ++i) Press(24, 20);  // 400 ms apart
    EXPECT_EQ(window.typed, "7<P<Q<R<S<7");
    // A press 1..14 ticks after the previous one is ignored; 39 ticks or more start afresh.
    window.typed.clear();
    // The first press types 2, the second comes after 10 ticks and is dropped, the third comes
    // after 50 more and types a new 2 without erasing.
    Press(19, 10);
    Press(19, 50);
    Press(19, 20);
    EXPECT_EQ(window.typed, "22");
    window.typed.clear();
    Press(18, 20);
    Press(18, 20);
    Press(18, 20);
    Press(18, 20);
    EXPECT_EQ(window.typed, "1<2<3<4") << "key 1 steps through the digits";
    window.typed.clear();
    // Key 18 was pressed only 20 ticks before, but another key starts afresh, so no backspace
    // comes ahead of the 0.
    Press(28, 20);
    Press(28, 20);
    Press(28, 20);
    EXPECT_EQ(window.typed, "0< <0");
    window.typed.clear();
    for (int i = 0; i < 5; ++i) Press(26, 20);
    EXPECT_EQ(window.typed, "9<W<X<Y<Z");
}

TEST_F(Keys, HemisphereModeTypesTheLetterBesideTheDigit)
{
    press.entryMode = kEntryHemisphere;
    const std::vector<std::pair<int, std::string>> table{{20, "3E"}, {23, "6N"}, {24, "7S"}, {26, "9W"}};
    for (const auto& [code, text] : table) {
        // The second press adds the letter and erases nothing, so key 20 gives "3E" and not "3<E".
        // The 60 ticks after it end the sequence.
        window.typed.clear();
        Press(code, 20);
        Press(code, 60);
        EXPECT_EQ(window.typed, text) << "key " << code;
    }
}

TEST_F(Keys, AVideoInputOnlySwitchesTheMonitorBack)
{
    // With source 3 on the monitor the key restores the input and runs StandardPresentation in
    // place of its own command.
    window.video = 3;
    Press(15, 0);
    EXPECT_EQ(window.restored, 1);
    EXPECT_EQ(window.commands, std::vector<KeyCommand>{KeyCommand::StandardPresentation});
    window.video = 0;
    window.commands.clear();
    Press(15, 0);  // not locked out: the video press was not recorded
    EXPECT_EQ(window.commands, std::vector<KeyCommand>{KeyCommand::StandardOrUserPresentation});
}

TEST_F(Keys, ShortcutCommandsByNumber)
{
    for (unsigned n = 0; n < kShortcutCommands.size(); ++n) {
        window.commands.clear();
        window.typed.clear();
        keys.ExecuteShortcutCommand(n);
        // Number 14 sends a key instead of a command, so it shows up in typed.
        if (n == 14) {
            EXPECT_EQ(window.typed, "^") << "ESCAPE function";
        } else {
            ASSERT_EQ(window.commands.size(), 1u) << n;
            EXPECT_EQ(window.commands[0], kShortcutCommands[n].command) << n;
        }
    }
    // The number is the index in the table, so an entry put in the middle would shift the commands
    // behind it.
    EXPECT_EQ(kShortcutCommands[16].text, "Next menu Page");
    window.commands.clear();
    keys.ExecuteShortcutCommand(22);
    keys.ExecuteShortcutCommand(255);
    EXPECT_TRUE(window.commands.empty()) << "numbers above 21 do nothing";
}

TEST_F(Keys, EveryControlKeyboardKey)
{
    using C = KeyCommand;
    // A vector because one key can run two commands, and their order counts: Auto is released
    // before the scroll.
    struct Case {
        uint32_t bits;
        std::vector<C> commands;
        std::string typed;
    };
    // The whole word names the key: 0x40 is QueryKey, 0x40000040 backspace and 0x80000040
    // EnterPosition. The last two rows name no key, and 0xFFFFFFFF runs nothing although it has
    // every bit set.
    const std::vector<Case> table{
        {0x1, {C::EventMark}, ""}, {0x4, {C::DaylightNext}, ""}, {0x8, {C::StandardOrUserPresentation}, ""},
        {0x10, {C::RouteLibraryKey}, ""}, {0x20, {C::PositionMark}, ""}, {0x40, {C::QueryKey}, ""},
        {0x100, {C::TargetsCycle}, ""}, {0x200, {C::ZoomIn}, ""}, {0x400, {C::ToggleBearing}, ""},
        {0x800, {C::ZoomOut}, ""}, {0x1000, {C::ReleaseAuto, C::ScrollNW}, ""},
        {0x2000, {C::ReleaseAuto, C::ScrollN}, ""}, {0x4000, {C::ReleaseAuto, C::ScrollNE}, ""},
        {0x8000, {C::ReleaseAuto, C::ScrollW}, ""}, {0x10000, {C::AutoOn}, ""},
        {0x20000, {C::ReleaseAuto, C::ScrollE}, ""}, {0x40000, {C::AcknowledgeOrScrollSW}, ""},
        {0x20040000, {C::AcknowledgeOrScrollSW}, ""}, {0x80000, {C::ReleaseAuto, C::ScrollS}, ""},
        {0x100000, {C::ReleaseAuto, C::ScrollSE}, ""}, {0x40000040, {}, "<"}, {0x40000100, {}, "\t"},
        {0x40000200, {}, "1"}, {0x40000400, {}, "2"}, {0x40000800, {}, "3"}, {0x40001000, {}, "4"},
        {0x40002000, {}, "5"}, {0x40004000, {}, "6"}, {0x40008000, {}, "7"}, {0x40010000, {}, "8"},
        {0x40020000, {}, "9"}, {0x40080000, {}, "0"}, {0x40100000, {}, "\r"}, {0x80000010, {C::RouteSwap}, ""},
        {0x80000040, {C::EnterPosition}, ""}, {0x80000100, {C::ToggleTargetList}, ""},
        {0x2, {}, ""}, {0xFFFFFFFF, {}, ""}};
    // The 2 are those unknown words; a key added to kControlKeys fails here until it has a row.
    EXPECT_EQ(table.size(), kControlKeys.size() + 2);
    for (const Case& c : table) {
        window.commands.clear();
        window.typed.clear();
        driver.waiting = true;
        driver.key = c.bits;
        // True means a key was taken, even one that does nothing.
        EXPECT_TRUE(keys.PollControlKeyboard(1)) << std::hex << c.bits;
        EXPECT_EQ(window.commands, c.commands) << std::hex << c.bits;
        EXPECT_EQ(window.typed, c.typed) << std::hex << c.bits;
    }
    // With another video source on the monitor a key switches it back and is activity too.
    const int activity = window.activity;
    window.video = 3;
    window.commands.clear();
    driver.waiting = true;
    driver.key = 0x1;
    EXPECT_TRUE(keys.PollControlKeyboard(1));
    EXPECT_EQ(window.restored, 1);
    EXPECT_TRUE(window.commands.empty());
    EXPECT_EQ(window.activity, activity + 1);
    window.video = 0;
    // The driver's status is 0 again by now, so the flag must come from what the last poll saw.
    EXPECT_TRUE(keys.KeyboardStatusFlag(1));
    EXPECT_FALSE(keys.PollControlKeyboard(1)) << "no key waits";
    EXPECT_FALSE(keys.PollControlKeyboard(2)) << "keyboard 2 is absent";
    EXPECT_FALSE(keys.PollControlKeyboard(3));
}

}  // namespace
}  // namespace korvan::mainwindow::keys
