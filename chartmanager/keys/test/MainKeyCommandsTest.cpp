/*
 * Checks the key commands against a fake window by comparing its log of actions with the expected
 * texts. Key-down and wheel behaviour is tabulated: each row sets up a state, sends one input to a
 * fresh command object, and lists what the window must be told. Behaviour that spans several
 * calls, such as long presses, the screen test mode and the keypad requests, has tests of its own
 * that move the fake's clock or clear its log between steps. The last test covers the translation
 * of Qt keys and needs no window.
 */
#include "chartmanager/keys/MainKeyCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "chartmanager/keys/test/FakeWindowForKeys.h"

namespace korvan::chartmanager::keys {
namespace {

using test::FakeWindowForKeys;
using Log = std::vector<std::string>;

// One key in one state: what the window is told, and whether the key is swallowed.
struct KeyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // letters and digits only; GoogleTest rejects spaces and dashes.
    const char* name;
    int32_t key;
    ShiftState shift;
    // Runs before the key is sent and may change both the window's fields and the commands' public
    // state. Left empty for a key in the default state.
    std::function<void(FakeWindowForKeys&, MainKeyCommands&)> given;
    Log actions;          // between the activity note and the closing step
    bool swallowed = true;  // the closing step ran and the key was dropped
};

// A fixture without members: window and commands are created inside the test body, so no row can
// see what another left behind.
class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

// The whole log is compared, not just searched, so a row also fails when an action runs that it
// does not list or when two run in the wrong order. An empty action list is therefore a real
// expectation: Ctrl+T outside the screen test mode must do nothing but close the lists.
TEST_P(KeyTableTest, TheKeyRunsItsRowsAction)
{
    const KeyCase& c = GetParam();
    FakeWindowForKeys window;
    MainKeyCommands keys(window);
    // Calling an empty std::function throws, hence the check for rows that were given none.
    if (c.given) c.given(window, keys);
    const bool swallowed = keys.FormKeyDown(true, c.key, c.shift);
    // The activity note is expected in every row, even for a key that goes no further, such as one
    // pressed before start-up is complete or while an edit field owns it.
    Log expected{"activity"};
    expected.insert(expected.end(), c.actions.begin(), c.actions.end());
    // The closing step and the return value go together: a row marked as not swallowed expects
    // neither. Digit 1 is such a key although it acts, since closing the drop-down lists would
    // undo the list it has just opened.
    if (c.swallowed) expected.push_back("after key");
    EXPECT_EQ(window.log, expected);
    EXPECT_EQ(swallowed, c.swallowed);
    // The shift state must be remembered for every key, including those that are turned away
    // before the table.
    EXPECT_EQ(keys.LastShiftState, c.shift);
}

// Builds a setup step that turns on one yes/no field of the window, chosen by a member pointer, so
// a row can write Set(&FakeWindowForKeys::service) instead of a lambda.
auto Set(bool FakeWindowForKeys::*field)
{
    return [field](FakeWindowForKeys& w, MainKeyCommands&) { w.*field = true; };
}
// Builds a setup step for the keypad level. The rows use 1 and 2 because some keys tell them
// apart: digit 7 with the radar option on runs the F2 shortcut at level 1 but clicks the radar
// button at level 2.
auto Keypad(int32_t level)
{
    return [level](FakeWindowForKeys& w, MainKeyCommands&) { w.keypad = level; };
}

// Short names for the digits that several rows share.
const int32_t k1 = DigitKey(1), k4 = DigitKey(4), k7 = DigitKey(7);

// Every key of the table, each condition of it, and keys the table does not name.
INSTANTIATE_TEST_SUITE_P(
    EveryKey, KeyTableTest,
    ::testing::Values(
        KeyCase{"Enter", VK_RETURN, kShift, {}, {"click left 300,200 shift 1"}},
        KeyCase{"Esc", VK_ESCAPE, 0, {}, {"F1Panel hidden", "acknowledge esc"}},
        KeyCase{"EscFinishesOpenBars", VK_ESCAPE, 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.routeBar = w.lineBar = true; },
                {"F1Panel hidden", "finish Route x1", "finish Line x1", "acknowledge esc"}},
        KeyCase{"EscLeavesScreenTest", VK_ESCAPE, 0,
                [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = k.WorldBaseRemoved = true; },
                {"hide test", "F1Panel hidden", "leave test +World", "acknowledge esc"}},
        KeyCase{"Space", VK_SPACE, 0, {}, {"acknowledge"}},
        KeyCase{"PageUp", VK_PRIOR, 0, {}, {"zoom out"}},
        KeyCase{"PageUpLogDateDropped", VK_PRIOR, 0, Set(&FakeWindowForKeys::logDate), {}, false},
        KeyCase{"PageDown", VK_NEXT, 0, {}, {"zoom in"}},
        KeyCase{"PageDownLogDateDropped", VK_NEXT, 0, Set(&FakeWindowForKeys::logDate), {}, false},
        KeyCase{"Home", VK_HOME, 0, {}, {"Auto down"}},
        KeyCase{"Left", VK_LEFT, 0, {}, {"Auto up", "centre -200,400"}},
        KeyCase{"LeftTaken", VK_LEFT, 0, Set(&FakeWindowForKeys::horizontalTaken), {}, false},
        KeyCase{"RightLogDate", VK_RIGHT, 0, Set(&FakeWindowForKeys::logDate), {}, false},
        KeyCase{"Right", VK_RIGHT, 0, {}, {"Auto up", "centre 1200,400"}},
        KeyCase{"Up", VK_UP, 0, {}, {"Auto up", "centre 500,-160"}},
        KeyCase{"UpTaken", VK_UP, 0, Set(&FakeWindowForKeys::verticalTaken), {}, false},
        KeyCase{"Down", VK_DOWN, 0, {}, {"Auto up", "centre 500,960"}},
        KeyCase{"DownTaken", VK_DOWN, 0, Set(&FakeWindowForKeys::verticalTaken), {}, false},
        KeyCase{"Insert", VK_INSERT, 0, {}, {"click Position"}},
        KeyCase{"Delete", VK_DELETE, 0, {}, {"Auto down", "click Std"}},
        KeyCase{"Digit0", DigitKey(0), 0, {}, {"click Ais"}},
        KeyCase{"Digit1", k1, 0, {}, {"drop Daylight"}, false},
        KeyCase{"Digit1Keypad", k1, 0, Keypad(1), {"daylight 2"}, false},
        KeyCase{"Digit1KeypadWraps", k1, 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.keypad = 2, w.daylight = 2; }, {"daylight 0"}, false},
        KeyCase{"Digit2", DigitKey(2), 0, {}, {"drop DispMode"}, false},
        KeyCase{"Digit3", DigitKey(3), 0, {}, {"click Std"}},
        KeyCase{"Digit4", k4, kShift, {}, {"click User"}},
        KeyCase{"Digit4ServiceShift", k4, kShift, Set(&FakeWindowForKeys::service), {"palette mode 0"}},
        KeyCase{"Digit4ServiceShiftToggles", k4, kShift,
                [](FakeWindowForKeys& w, MainKeyCommands& k) { w.service = k.PaletteToggle = true; }, {"palette mode 1"}},
        KeyCase{"Digit4ServiceNoManager", k4, kShift,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.service = true, w.manager = false; }, {}, false},
        KeyCase{"Digit4ServiceNoShift", k4, 0, Set(&FakeWindowForKeys::service), {"click User"}},
        KeyCase{"Digit5", DigitKey(5), 0, {}, {"click Conning"}},
        KeyCase{"Digit6", DigitKey(6), 0, {}, {"click Weather"}},
        KeyCase{"Digit7", k7, 0, {}, {"click Radar"}},
        KeyCase{"Digit7KeypadRadarF2", k7, 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.keypad = 1, w.keypadRadar = true; }, {"shortcut 6"}},
        KeyCase{"Digit7KeypadLevel2", k7, 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.keypad = 2, w.keypadRadar = true; }, {"click Radar"}},
        KeyCase{"Digit7TimeZero", k7, 0, Set(&FakeWindowForKeys::timeZero), {"tz view"}},
        KeyCase{"Digit8", DigitKey(8), 0, {}, {"click Bearing"}},
        KeyCase{"Digit9", DigitKey(9), 0, {}, {"click Arpa1"}},
        KeyCase{"A", LetterKey('A'), 0, {}, {"click World"}},
        KeyCase{"B", LetterKey('B'), 0, {}, {"click Overview"}},
        KeyCase{"C", LetterKey('C'), 0, {}, {"click Crossing"}},
        KeyCase{"CtrlD", LetterKey('D'), kCtrl, {}, {"defaults"}},
        KeyCase{"D", LetterKey('D'), 0, {}, {"click Coastal"}},
        KeyCase{"E", LetterKey('E'), 0, {}, {"click Approach"}},
        KeyCase{"F", LetterKey('F'), 0, {}, {"click Harbour"}},
        KeyCase{"G", LetterKey('G'), 0, {}, {"click Plan"}},
        KeyCase{"CtrlAltShiftQ", LetterKey('Q'), kCtrlAltShift, {}, {"heartbeat stopped", "STOPPED !"}},
        KeyCase{"Q", LetterKey('Q'), kCtrl, {}, {"heartbeat on"}},
        KeyCase{"CtrlAltShiftQInServiceMode", LetterKey('Q'), kCtrlAltShift, Set(&FakeWindowForKeys::service), {}},
        KeyCase{"SStopsDeadReckoning", LetterKey('S'), 0, Set(&FakeWindowForKeys::deadReckoning), {"dr off"}},
        KeyCase{"SStartsDeadReckoning", LetterKey('S'), 0, {}, {"dr on"}},
        KeyCase{"SWithSensorInput", LetterKey('S'), 0, Set(&FakeWindowForKeys::inputThisSecond), {}},
        KeyCase{"CtrlAltShiftT", LetterKey('T'), kCtrlAltShift, {},
                {"Auto up", "enter test", "move -60248650,179440151 scale 9000", "test look"}},
        KeyCase{"TInScreenTest", LetterKey('T'), 0,
                [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; },
                {"hide test", "move -60248650,179440151 scale 9000", "test look"}},
        KeyCase{"T", LetterKey('T'), kCtrl, {}, {}},
        KeyCase{"W", LetterKey('W'), 0, {}, {"click Global"}},
        KeyCase{"NumpadMultiply", VK_MULTIPLY, 0, {}, {"daylight 0"}},
        KeyCase{"NumpadMultiplyAtDay", VK_MULTIPLY, 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.daylight = 0; }, {"daylight 0"}},
        KeyCase{"NumpadAdd", VK_ADD, 0, {}, {"click left window 500,400 shift 0"}},
        KeyCase{"NumpadSubtract", VK_SUBTRACT, 0, {}, {"click right window 500,400 shift 0"}},
        KeyCase{"NumpadDivide", VK_DIVIDE, 0, {}, {"daylight 2"}},
        KeyCase{"NumpadDivideAtNight", VK_DIVIDE, 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.daylight = 2; }, {"daylight 2"}},
        KeyCase{"F1", FunctionKey(1), 0, {}, {"F1Panel shown"}},
        KeyCase{"F1Hides", FunctionKey(1), 0, Set(&FakeWindowForKeys::f1Panel), {"F1Panel hidden"}},
        KeyCase{"ShiftF1Keypad", FunctionKey(1), kShift, Keypad(1), {"shortcut 5"}},
        KeyCase{"ShiftF1NoKeypad", FunctionKey(1), kShift, {}, {"F1Panel shown"}},
        KeyCase{"F2", FunctionKey(2), 0, {}, {"click Query"}},
        KeyCase{"ShiftF2Keypad", FunctionKey(2), kShift, Keypad(2), {"shortcut 6"}},
        KeyCase{"F3", FunctionKey(3), 0, {}, {"name base"}},
        KeyCase{"ShiftF3Keypad", FunctionKey(3), kShift, Keypad(1), {}},
        KeyCase{"F4", FunctionKey(4), 0, {}, {"legend"}},
        KeyCase{"F5", FunctionKey(5), 0, {}, {"click Tool"}},
        KeyCase{"F6", FunctionKey(6), 0, {}, {"click Route"}},
        KeyCase{"F6RouteBar", FunctionKey(6), 0, Set(&FakeWindowForKeys::routeBar), {"finish Route x1"}},
        KeyCase{"ShiftF6Keypad", FunctionKey(6), kShift, Keypad(1), {}},
        KeyCase{"F7", FunctionKey(7), 0, {}, {"symbol edit"}},
        KeyCase{"F7SymbolBar", FunctionKey(7), 0, Set(&FakeWindowForKeys::symbolBar), {"finish Symbol x2"}},
        KeyCase{"F8", FunctionKey(8), 0, {}, {"line edit"}},
        KeyCase{"F8LineBar", FunctionKey(8), 0, Set(&FakeWindowForKeys::lineBar), {"finish Line x2"}},
        KeyCase{"F9", FunctionKey(9), 0, {}, {"track point"}},
        KeyCase{"F9WithinAMinute", FunctionKey(9), 0,
                [](FakeWindowForKeys& w, MainKeyCommands& k) { k.LastForcedTrackPoint = w.clock - 59; }, {}},
        KeyCase{"F10", FunctionKey(10), 0, {}, {"mark 121"}},
        KeyCase{"F11", FunctionKey(11), 0, {}, {"mark 122"}},
        KeyCase{"F12", FunctionKey(12), 0, {}, {"mark 123"}},
        KeyCase{"F10Slow", FunctionKey(10), 0, [](FakeWindowForKeys& w, MainKeyCommands&) { w.speedKn = 0.1; }, {}},
        KeyCase{"F10AtTheLimit", FunctionKey(10), 0, [](FakeWindowForKeys& w, MainKeyCommands&) { w.speedKn = 0.2; },
                {"mark 121"}},
        // Keys the table does not name: only the closing step.
        KeyCase{"UnnamedLetter", LetterKey('X'), 0, {}, {}},
        KeyCase{"UnnamedFunctionKey", FunctionKey(13), 0, {}, {}},
        KeyCase{"NoCode", VK_NONE, 0, {}, {}},
        KeyCase{"OutOfRangeCode", 100000, 0, {}, {}},
        // Before the table: the focus, start-up, the monitor's video input and the cross panel.
        KeyCase{"FocusedEdit", LetterKey('A'), 0, Set(&FakeWindowForKeys::ownsDown), {}, false},
        KeyCase{"BeforeStartup", LetterKey('A'), 0,
                [](FakeWindowForKeys& w, MainKeyCommands&) { w.startup = false; }, {}, false},
        KeyCase{"VideoInputDropsKey", LetterKey('A'), 0, Set(&FakeWindowForKeys::video), {"restore monitor"}, false},
        KeyCase{"VideoInputPassesHome", VK_HOME, 0, Set(&FakeWindowForKeys::video), {"restore monitor", "Auto down"}},
        KeyCase{"VideoInputKeepsScrollLock", VK_SCROLL, 0, Set(&FakeWindowForKeys::video), {}},
        KeyCase{"CrossPanelDigit", DigitKey(0), 0, Set(&FakeWindowForKeys::crossPanel), {}, false},
        KeyCase{"CrossPanelBackspace", VK_BACK, 0, Set(&FakeWindowForKeys::crossPanel), {}, false},
        KeyCase{"CrossPanelLetter", LetterKey('A'), 0, Set(&FakeWindowForKeys::crossPanel), {"click World"}},
        // The screen test mode's own keys.
        KeyCase{"TestSquareA", LetterKey('A'), 0, [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; },
                {"square 0"}, false},
        KeyCase{"TestSquareE", LetterKey('E'), 0, [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; },
                {"square 4"}, false},
        KeyCase{"TestCtrlD", LetterKey('D'), kCtrl,
                [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; },
                {"defaults", "pointer at defaults 420,92"}, false},
        KeyCase{"TestDigit7MovesNotRadar", k7, 0, [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; },
                {"hide test", "move -60642000,179739000 scale 0"}, false},
        KeyCase{"TestDigit0", DigitKey(0), 0, [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; },
                {"hide test", "move -60642000,179440151 scale 0"}, false},
        KeyCase{"TestCtrlKeepsPanel", VK_CONTROL, kCtrl,
                [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; }, {}},
        KeyCase{"TestOtherKeyGoesOn", LetterKey('G'), 0,
                [](FakeWindowForKeys&, MainKeyCommands& k) { k.ScreenTestMode = true; }, {"hide test", "click Plan"}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// A key passed on by another window is handled like any other, but the closing step is told that
// there was no sender, which keeps it from moving the focus to the main window.
TEST(MainKeyCommandsTest, AKeyFromAnotherWindowHasNoSenderAndLeavesTheFocus)
{
    FakeWindowForKeys window;
    MainKeyCommands keys(window);
    EXPECT_TRUE(keys.FormKeyDown(false, VK_SPACE, 0));
    EXPECT_EQ(window.log, (Log{"activity", "acknowledge", "after key (no sender)"}));
}

// Entering the mode reports whether the World database was removed, and leaving it must restore
// the database only in that case. The table row for Esc covers the other answer by setting
// WorldBaseRemoved directly.
TEST(MainKeyCommandsTest, TheScreenTestModeRemembersTheWorldDatabaseUntilEsc)
{
    FakeWindowForKeys window;
    // Must be set before the mode is entered, because the commands learn the answer at that
    // moment.
    window.worldRemoved = false;
    MainKeyCommands keys(window);
    keys.FormKeyDown(true, LetterKey('T'), kCtrlAltShift);
    EXPECT_TRUE(keys.ScreenTestMode);
    // Drops what entering the mode logged, so that the index below counts from the Esc key.
    window.log.clear();
    keys.FormKeyDown(true, VK_ESCAPE, 0);
    EXPECT_FALSE(keys.ScreenTestMode);
    // Entries 0 to 2 are the activity note, the hidden test panel and the hidden F1 panel.
    EXPECT_EQ(window.log[3], "leave test");  // the World database was not removed: not re-added
}

// Follows one long press through its timer ticks and its release. The long action belongs to the
// tick that finds the limit of two seconds passed, and after it the release must not run the short
// action as well.
TEST(MainKeyCommandsTest, LongShiftF6StopsMonitoringAndTheReleaseDoesNothingMore)
{
    FakeWindowForKeys window;
    // Shift+F3 and Shift+F6 are tried as timed presses with the keypad enabled; both tests of long
    // presses set a level for that reason.
    window.keypad = 1;
    MainKeyCommands keys(window);
    keys.FormKeyDown(true, FunctionKey(6), kShift);
    keys.FormKeyDown(true, FunctionKey(6), kShift);  // auto-repeat does not restart the press
    // One second into the press: too early for the long action.
    window.now += 1.0 / 86400;
    keys.LongPressTick();
    // Now 2.5 seconds into the press, past the limit, so the next tick runs the long action and
    // the one after it finds it already done.
    window.now += 1.5 / 86400;
    keys.LongPressTick();
    keys.LongPressTick();
    // Cleared so that only the release can put something into the log.
    window.log.clear();
    // The shift state is 0 here, as when Shift is let go before F6: the release must still be
    // matched to the press that began with Shift.
    keys.FormKeyUp(FunctionKey(6), 0);
    EXPECT_TRUE(window.log.empty());
    // The release ends the press even though it ran no action; otherwise the next Shift+F6 would
    // be taken for a repeat.
    EXPECT_FALSE(keys.LongPressF6.held);

    // Counted once: the long action ran on the tick after 2 s.
    FakeWindowForKeys second;
    second.keypad = 1;
    MainKeyCommands again(second);
    again.FormKeyDown(true, FunctionKey(6), kShift);
    // A single jump past the limit, with two ticks after it, to show that the action is not
    // repeated while the key stays down.
    second.now += 2.5 / 86400;
    again.LongPressTick();
    again.LongPressTick();
    EXPECT_EQ(std::count(second.log.begin(), second.log.end(), "stop monitoring"), 1);
}

// Sends a short and then a long press of the same key to the same object, so each case also shows
// that a finished short press leaves nothing behind that would spoil the next one.
TEST(MainKeyCommandsTest, ShortPressesRunTheirReleaseAction)
{
    struct Case {
        int fKey;
        bool libraryRoutes;
        const char* shortAction;
        const char* longAction;
    };
    // Library routes change only what the long Shift+F3 does; its short action is the same in both
    // cases.
    for (const Case& c : {Case{3, false, "route alternatives", "activate route"},
                          Case{3, true, "route alternatives", "library options"},
                          Case{6, false, "route editing", "stop monitoring"}}) {
        FakeWindowForKeys window;
        window.keypad = 1;
        window.libraryRoutes = c.libraryRoutes;
        MainKeyCommands keys(window);
        keys.FormKeyDown(true, FunctionKey(c.fKey), kShift);
        // Just under the limit of two seconds, so the tick does nothing and the release decides.
        window.now += 1.9 / 86400;
        keys.LongPressTick();
        keys.FormKeyUp(FunctionKey(c.fKey), 0);
        // Only the last entry is compared, because the key-down before it has logged its activity
        // note and closing step.
        EXPECT_EQ(window.log.back(), c.shortAction);
        keys.FormKeyDown(true, FunctionKey(c.fKey), kShift);
        // Counted from the second key-down, 2.1 seconds is just over the limit, so the action
        // comes from the tick with the key still held.
        window.now += 2.1 / 86400;
        keys.LongPressTick();
        EXPECT_EQ(window.log.back(), c.longAction);
    }
}

// The two characters step the colour scheme in opposite directions from dusk: '<' asks for index 2
// and '>' for index 0. Both start from 1, since the fake does not take over the new index.
TEST(MainKeyCommandsTest, CharactersStepTheColourScheme)
{
    FakeWindowForKeys window;
    MainKeyCommands keys(window);
    EXPECT_TRUE(keys.FormKeyPress('<'));
    EXPECT_TRUE(keys.FormKeyPress('>'));
    EXPECT_FALSE(keys.FormKeyPress('x'));
    // With a field owning its characters, even '<' is refused and must leave no trace in the log.
    window.ownsPress = true;
    EXPECT_FALSE(keys.FormKeyPress('<'));
    // Unlike key-down, a character logs neither an activity note nor a closing step.
    EXPECT_EQ(window.log, (Log{"daylight 2", "daylight 0"}));
}

// One turn of the wheel in one state. A positive delta turns away from the user and zooms in; 120
// is one notch on an ordinary wheel.
struct WheelCase {
    const char* name;
    int delta;
    std::function<void(FakeWindowForKeys&)> given;
    Log actions;
};

class WheelTest : public ::testing::TestWithParam<WheelCase> {};

// The full log is compared here too, and it holds no activity note: with wheel zoom off and no
// field focused, it must stay empty.
TEST_P(WheelTest, TheWheelZoomsAboutTheCursorOrStepsTheFocusedField)
{
    FakeWindowForKeys window;
    if (GetParam().given) GetParam().given(window);
    MainKeyCommands keys(window);
    keys.FormMouseWheel(GetParam().delta);
    EXPECT_EQ(window.log, GetParam().actions);
}

// Step numbers grow as the chart zooms out, so from step 10 a notch in gives 9. Zooming out
// depends on the view's scale as well: at 100000 it goes on to step 11, but at 90000 it first
// settles on step 10. The ends are 0 and 19, where the preview is still announced but no step
// follows. With the Auto button down the zoom buttons' actions are expected instead of a step at
// the cursor.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelTest,
    ::testing::Values(
        WheelCase{"InOneStep", 120, {}, {"preview", "step 9"}},
        WheelCase{"InAtTheLargestScale", 120, [](FakeWindowForKeys& w) { w.scaleStep = 0; }, {"preview"}},
        WheelCase{"OutWhenOnTheStepsScale", -120, {}, {"preview", "step 11"}},
        WheelCase{"OutSnapsFirst", -120, [](FakeWindowForKeys& w) { w.viewScale = 90000; }, {"preview", "step 10"}},
        WheelCase{"OutFrom18Reaches19", -120,
                  [](FakeWindowForKeys& w) { w.scaleStep = 18, w.viewScale = 20000000; }, {"preview", "step 19"}},
        WheelCase{"OutFrom19DoesNothing", -120,
                  [](FakeWindowForKeys& w) { w.scaleStep = 19, w.viewScale = 40000000; }, {"preview"}},
        WheelCase{"AutoZoomsIn", 120, [](FakeWindowForKeys& w) { w.autoDown = true; }, {"preview", "zoom in"}},
        WheelCase{"AutoZoomsOut", -120, [](FakeWindowForKeys& w) { w.autoDown = true; }, {"preview", "zoom out"}},
        WheelCase{"WheelZoomOff", 120, [](FakeWindowForKeys& w) { w.wheelZoom = false; }, {}},
        WheelCase{"DraughtFieldAndTheChart", -120,
                  [](FakeWindowForKeys& w) { w.focusedFields = {WheelField::Draught}; }, {"field 0 -1", "preview", "step 11"}},
        WheelCase{"DraughtFieldWithWheelZoomOff", -120,
                  [](FakeWindowForKeys& w) {
                      // The draught field is stepped whether or not the wheel zooms. With zooming
                      // on, the same notch also moves the chart, as the row above shows; the
                      // safety depth and Xfact rows expect the field alone to change.
                      w.focusedFields = {WheelField::Draught};
                      w.wheelZoom = false;
                  },
                  {"field 0 -1"}},
        WheelCase{"DepthField", 120,
                  [](FakeWindowForKeys& w) { w.focusedFields = {WheelField::SafetyDepth}; }, {"field 2 1"}},
        WheelCase{"WheeloverWithoutItsAutopilot", 120,
                  [](FakeWindowForKeys& w) {
                      // With this autopilot type the focused wheelover field does not take the
                      // wheel, so the notch reaches the chart and goes from step 10 to 9.
                      w.apType = 2;
                      w.focusedFields = {WheelField::Wheelover};
                  },
                  {"preview", "step 9"}},
        WheelCase{"XfactField", 120,
                  [](FakeWindowForKeys& w) { w.focusedFields = {WheelField::Xfact}; }, {"field 5 1"}},
        WheelCase{"BeforeStartup", 120, [](FakeWindowForKeys& w) { w.startup = false; }, {}}),
    [](const ::testing::TestParamInfo<WheelCase>& info) { return std::string(info.param.name); });

// Requests are only stored when they arrive and are acted on by the next poll. A poll empties the
// store even while the link is off, so that old key presses do not come to life when the link is
// switched on later.
TEST(MainKeyCommandsTest, KeypadRequestsActOnlyWhileTheTimeZeroLinkIsActive)
{
    FakeWindowForKeys window;
    window.keypad = 1;
    window.videoWindow = true;
    // Different from the fake's default of 5, so the log proves that the configured command is
    // used.
    window.f1Command = 17;
    MainKeyCommands keys(window);
    // Valid numbers run from 0 to 10, so 11 is the first to be refused; the next line tries the
    // largest value the type can hold.
    EXPECT_FALSE(keys.SetKeypadCommand(11));   // no such request
    EXPECT_FALSE(keys.SetKeypadCommand(0xFFFFFFFFu));
    for (uint32_t r = 0; r < kKeypadRequests; ++r) EXPECT_TRUE(keys.SetKeypadCommand(r));
    keys.PollTimeZeroKeys();   // the link is off: cleared, not acted on
    EXPECT_TRUE(window.log.empty());

    window.timeZero = true;
    // The link is on now, but the requests made before the last poll must be gone.
    keys.PollTimeZeroKeys();   // nothing left over
    EXPECT_TRUE(window.log.empty());
    for (uint32_t r = 0; r < kKeypadRequests; ++r) keys.SetKeypadCommand(r);
    keys.PollTimeZeroKeys();
    // The order is fixed but does not follow the request numbers: F10, request 2, comes before the
    // Shift+F1 shortcut, request 1. Space and F10 show the full course of a key-down with its
    // closing step. Digit 1 shows an activity note but no closing step, as in the key table, and
    // moves from dusk to 2 because the keypad is enabled. The remaining entries stand alone,
    // without an activity note.
    EXPECT_EQ(window.log, (Log{"activity", "acknowledge", "after key", "activity", "mark 121", "after key",
                               "shortcut 17", "activity", "daylight 2", "tz view", "tz RadarRangeIn",
                               "tz RadarRangeOut", "tz SELECT_CENTER_ON"}));
}

// Covers one key from each way of translating: computed runs, named keys, numeric pad operators,
// shifted digits and keys without a code.
TEST(MainKeyCommandsTest, QtKeysBecomeVirtualKeys)
{
    struct Case {
        int qt;
        Qt::KeyboardModifiers modifiers;
        int32_t vk;
    };
    // The plus key appears twice because only the keypad modifier gives it a code: 107 with it,
    // none without. The dollar sign stands for the digit 4 under it, 48 + 4 = 52.
    for (const Case& c : {Case{Qt::Key_A, {}, 65}, Case{Qt::Key_7, {}, 55}, Case{Qt::Key_F12, {}, 123},
                          Case{Qt::Key_Return, {}, 13}, Case{Qt::Key_Enter, Qt::KeypadModifier, 13},
                          Case{Qt::Key_Asterisk, Qt::KeypadModifier, 106}, Case{Qt::Key_Plus, Qt::KeypadModifier, 107},
                          Case{Qt::Key_Minus, Qt::KeypadModifier, 109}, Case{Qt::Key_Slash, Qt::KeypadModifier, 111},
                          Case{Qt::Key_Plus, {}, VK_NONE}, Case{Qt::Key_Dollar, Qt::ShiftModifier, 52},
                          Case{Qt::Key_ScrollLock, {}, 145}, Case{Qt::Key_Eacute, {}, VK_NONE}})
        EXPECT_EQ(VirtualKeyFromQt(c.qt, c.modifiers), c.vk) << c.qt;
    // All three modifiers together give 1 + 2 + 4 = 7, the value the Ctrl+Alt+Shift commands are
    // compared with.
    EXPECT_EQ(ShiftFromQt(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier), kCtrlAltShift);
}

}  // namespace
}  // namespace korvan::chartmanager::keys
