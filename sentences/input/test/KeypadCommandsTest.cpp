// The keypad's command poll: keys go to the main window, codes 40..45 turn its knobs with a step
// that grows with the square of the turn; the keypad backlight is clamped and sent.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/startup/DriverLibraries.h"
#include "core/startup/StartupState.h"
#include "sentences/input/InputReading.h"
#include "sentences/input/KeypadCommands.h"

namespace korvan::sentences {
namespace {

// Stands for the driver's queue, while Sent collects what goes back to the keypad. Both are global
// because the driver entries are plain function pointers without a context.
std::deque<int32_t> Commands;
std::vector<std::string> Sent;

int32_t NextCommand()
{
    // 0 means that no command waits; it is what ends Drain.
    if (Commands.empty()) return 0;
    const int32_t command = Commands.front();
    Commands.pop_front();
    return command;
}
void Put(const char* text) { Sent.emplace_back(text); }

// The mask keeps a negative turn out of the code's half: -3 becomes 0xFD and is read back as -3.
int32_t Command(int code, int turn) { return static_cast<int32_t>((code << 16) | (turn & 0xFF)); }

struct Window final : WindowForKeypad {
    std::vector<std::pair<int, int>> keys;
    std::vector<double> ebl, vrm;
    std::vector<int> brightness, radar;
    void HandleKeypadKey(int code, int value) override { keys.emplace_back(code, value); }
    void TurnEbl(double step) override { ebl.push_back(step); }
    void StepMonitorBrightness(int direction) override { brightness.push_back(direction); }
    void StepRadarTransparency(int direction) override { radar.push_back(direction); }
    void TurnVrm(double step) override { vrm.push_back(step); }
    // Not 1, so that a missing division would show in the VRM steps.
    double DisplaySizeFactor() const override { return 2.0; }
};

// Puts fake functions behind the driver entries, so the real poll runs without a keypad.
class KeypadCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        Commands.clear();
        Sent.clear();
        core::DriverEntries.Clear();
        core::DriverEntries.Set("_QELDGetCmd", reinterpret_cast<void*>(NextCommand));
        core::DriverEntries.Set("_QELDPutString", reinterpret_cast<void*>(Put));
        core::KeypadPresent = true;
        KeypadBacklightLevel = 200;
        // Idle at first, so a registered activity is visible as 0.
        OperatorActivityCounter = -1;
        ConnectKeypadWindow(&window);
    }
    void TearDown() override
    {
        // The window ends with the fixture and must not stay connected.
        ConnectKeypadWindow(nullptr);
        core::DriverEntries.Clear();
        core::KeypadPresent = false;
    }
    void Drain()
    {
        while (PollKeypadCommand()) {
        }
    }
    Window window;
};

TEST_F(KeypadCommands, KeysGoToTheWindowAndKnobsTurnWithTheSquareOfTheTurn)
{
    // The EBL turns of 3 and -3 give 9 and -9 steps of 0.1 degree. The backlight knobs pass on
    // only the direction, so -4 becomes -1, while the key keeps its value 7.
    Commands = {Command(12, 7), Command(40, 3), Command(40, -3), Command(45, -2), Command(41, 1), Command(42, -4),
                Command(44, 2)};
    Drain();
    EXPECT_EQ(window.keys, (std::vector<std::pair<int, int>>{{12, 7}}));
    ASSERT_EQ(window.ebl.size(), 2u);
    EXPECT_NEAR(window.ebl[0], 0.9, 1e-9);
    EXPECT_NEAR(window.ebl[1], -0.9, 1e-9);
    EXPECT_EQ(window.vrm, (std::vector<double>{-2.0}));  // -4 divided by the size factor 2
    EXPECT_EQ(window.brightness, (std::vector<int>{1, -1}));
    EXPECT_EQ(window.radar, (std::vector<int>{1}));
    EXPECT_EQ(OperatorActivityCounter, 0);  // every command is operator activity
    EXPECT_FALSE(PollKeypadCommand());
}

TEST_F(KeypadCommands, TheKeypadBacklightIsClampedAndSent)
{
    // From 200 the level goes to 230, then 280 is cut to 255, and -128 steps of 10 end at 0. The
    // text is padded to three digits.
    Commands = {Command(43, 3), Command(43, 5), Command(43, -128)};
    Drain();
    EXPECT_EQ(Sent, (std::vector<std::string>{"A01,230", "A01,255", "A01,000"}));
    // Without a keypad the knob returns before it changes or sends the level, so the number of
    // texts stays at 3.
    core::KeypadPresent = false;
    Commands = {Command(43, 1)};
    Drain();
    EXPECT_EQ(Sent.size(), 3u);
}

}  // namespace
}  // namespace korvan::sentences
