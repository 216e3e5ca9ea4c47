/*
 * Turns key presses, releases, typed characters, wheel turns and polled keypad requests into calls
 * on the main window's interface. A key down first passes the ownership check, then the screen
 * test's own keys while that mode is on, and last a table whose first matching row decides the
 * action. Shifted F3 and F6 only start a timer there; the tick or the release then chooses between
 * the long and the short action. Keypad requests are collected as flags and replayed by a poll,
 * partly through the same key-down path.
 */
#include "chartmanager/keys/MainKeyCommands.h"

#include <QPoint>
#include <algorithm>
#include <span>

#include "chartmanager/ScaleSteps.h"

namespace korvan::chartmanager::keys {

// Indexed directly by digit key. Keys 1 to 9 form a grid of three by three: a row shares the
// second coordinate, a column the first, so key 5 gives {-60265000, 180044000}. The screen test
// indexes this without a further check, so all ten entries are needed.
const std::array<ce::GeoPoint, 10> kScreenTestPositions = {{
    {-60642000, 179440151},
    {-60642000, 180357000}, {-60265000, 180357000}, {-59870000, 180357000},
    {-60642000, 180044000}, {-60265000, 180044000}, {-59870000, 180044000},
    {-60642000, 179739000}, {-60265000, 179739000}, {-59870000, 179739000},
}};

// Built anew for each key down and passed to conditions and actions. Those are plain function
// pointers that cannot capture anything, so whatever they need has to be in here.
struct MainKeyCommands::Context {
    MainKeyCommands& keys;
    MainWindowForKeys& window;
    int32_t key;
    ShiftState shift;
    QPoint centre;   // of the main view, pixels
    QSize step;      // the pan step: 70 % of the view
};

namespace {

using Ctx = MainKeyCommands::Context;
using Condition = bool (*)(const Ctx&);
using Action = void (*)(Ctx&);

// Below this speed F10 to F12 place no mark; exactly 0.2 is enough.
constexpr double kMarkMinSpeedKn = 0.2;
// Shortest time between two track points forced with F9.
constexpr int64_t kTrackPointSeconds = 60;
// Daylight indices run from 0 to kDayItems - 1, that is 0 to 2.
constexpr int32_t kDayItems = 3;
// The only shortcut command that a polled Shift+F1 or Shift+F2 request may run.
constexpr int32_t kVideoShortcutCommand = 17;
constexpr int32_t kKeypadOnly = 1;
constexpr int32_t kApTypeWithoutWheelover = 2;
// Where the screen test's Ctrl+D leaves the mouse pointer on the defaults window.
constexpr QPoint kScreenTestDefaultsPointer{420, 92};

// One row of the key table. A row whose action is empty ends the key there; `leaves` rows
// end it without the closing step, so the key stays with whatever has the focus.
struct KeyRow {
    int32_t key;
    Condition when;   // null: always
    Action action;    // null: nothing
    // Such a row may still have an action: digits 1 and 2 do their work and then report the key as
    // not handled.
    bool leaves = false;
};

bool Shifted(const Ctx& c) { return (c.shift & kShift) != 0; }
bool KeypadShift(const Ctx& c) { return c.window.KeypadLevel() > 0 && Shifted(c); }
bool LogDateDropped(const Ctx& c) { return c.window.LogDateDroppedDown(); }
// An open log date list also blocks Left and Right, but is not part of the test for Up and Down.
bool HorizontalTaken(const Ctx& c) { return c.window.HorizontalKeysTaken() || c.window.LogDateDroppedDown(); }
bool VerticalTaken(const Ctx& c) { return c.window.VerticalKeysTaken(); }
bool NoKeypad(const Ctx& c) { return c.window.KeypadLevel() <= 0; }
bool ServiceShift(const Ctx& c) { return c.window.ServiceMode() && Shifted(c); }
bool ServiceShiftNoManager(const Ctx& c) { return ServiceShift(c) && !c.window.ChartManagerExists(); }
bool KeypadRadarF2(const Ctx& c)
{
    return c.window.KeypadLevel() == kKeypadOnly && c.window.RouteLibraryKeypadRadar();
}
bool TimeZeroActive(const Ctx& c) { return c.window.TimeZeroLinkActive(); }
bool Ctrl(const Ctx& c) { return (c.shift & kCtrl) != 0; }
// Needs exactly this combination of modifiers, whereas Ctrl above tests one bit and accepts others
// beside it.
bool HeartbeatStop(const Ctx& c) { return !c.window.ServiceMode() && c.shift == kCtrlAltShift; }
bool NotServiceMode(const Ctx& c) { return !c.window.ServiceMode(); }
bool DeadReckoning(const Ctx& c) { return c.window.DeadReckoningOn(); }
// Reached only when dead reckoning is off, because the row that stops it stands earlier in the
// table.
bool DeadReckoningMayStart(const Ctx& c) { return !c.window.SentenceInputThisSecond(); }
bool EnterScreenTest(const Ctx& c) { return c.shift == kCtrlAltShift && !c.keys.ScreenTestMode; }
bool InScreenTest(const Ctx& c) { return c.keys.ScreenTestMode; }
bool RouteBarShown(const Ctx& c) { return c.window.EditBarVisible(EditBar::Route); }
bool SymbolBarShown(const Ctx& c) { return c.window.EditBarVisible(EditBar::Symbol); }
bool LineBarShown(const Ctx& c) { return c.window.EditBarVisible(EditBar::Line); }
// With the last point at second 1000, second 1059 is too early and 1060 is due.
bool TrackPointDue(const Ctx& c) { return c.window.ClockSeconds() - c.keys.LastForcedTrackPoint >= kTrackPointSeconds; }
bool ShipMoving(const Ctx& c) { return c.window.OwnSpeedKn() >= kMarkMinSpeedKn; }

// Moves the chart by centring it on a point one step away from the middle. In a view of 1000 by
// 800 the step is 700 by 560, so Right centres on (1200, 400) and 300 px of the old picture stay
// in sight. Auto is released before the move.
void Pan(Ctx& c, int dx, int dy)
{
    c.window.SetButtonDown(KeyButton::Auto, false);
    c.window.CentreAtScreenPoint(c.centre + QPoint(dx, dy));
}

// Stops at both ends: from index 2 a step of +1 stays at 2. Digit 1 with a keypad goes round
// instead, from 2 back to 0.
void StepDaylight(Ctx& c, int by)
{
    c.window.SetDaylight(std::clamp(c.window.DaylightIndex() + by, 0, kDayItems - 1));
}

void StartLongPress(MainKeyCommands::LongPress& press, MainWindowForKeys& window)
{
    // A held key keeps sending key downs. Without this return each repeat would set a new start
    // time, and the press would not get old enough to count as long.
    if (press.held) return;
    press.held = true;
    press.done = false;
    press.start = window.NowDays();
}

// Shared by entering the screen test and by T pressed again inside it, which brings the chart back
// after the digit keys have moved it.
void ApplyScreenTestSetup(Ctx& c)
{
    c.window.MoveChartTo(kScreenTestCentre, kScreenTestScale);
    c.window.ApplyScreenTestLook();
}

// With the button as a template argument, each use is an ordinary function that fits the Action
// pointer in the table.
template <KeyButton B>
void Click(Ctx& c) { c.window.ClickButton(B); }

// One press does all of this, without stopping at the first thing it closes, and the
// acknowledgement comes last in every case.
void Escape(Ctx& c)
{
    c.window.ShowF1Panel(false);
    if (c.keys.ScreenTestMode) {
        c.keys.ScreenTestMode = false;
        // Hands back the value that EnterScreenTest returned on the way in.
        c.window.LeaveScreenTest(c.keys.WorldBaseRemoved);
    }
    for (EditBar bar : {EditBar::Route, EditBar::Symbol, EditBar::Line})
        if (c.window.EditBarVisible(bar)) c.window.FinishEditBar(bar, 1);
    c.window.HandleAcknowledgeKey(true);
}

// "0".."9", "A".."Z", F1.. written as codes.
constexpr int32_t D(int digit) { return DigitKey(digit); }
constexpr int32_t L(char letter) { return LetterKey(letter); }
constexpr int32_t F(int n) { return FunctionKey(n); }

// Order decides. The search stops at the first row that matches, so rows with a condition must
// stand before the unconditional row of the same key or they are not reached: Ctrl+D before plain
// D, for example. For F6 a keypad with Shift also goes ahead of finishing an open route bar.
const KeyRow kKeyTable[] = {
    {VK_RETURN, nullptr, [](Ctx& c) { c.window.MapBoxClick(false, false, c.shift, c.window.CursorPoint()); }},
    {VK_ESCAPE, nullptr, Escape},
    {VK_SPACE, nullptr, [](Ctx& c) { c.window.HandleAcknowledgeKey(false); }},
    {VK_PRIOR, LogDateDropped, nullptr, true},
    {VK_PRIOR, nullptr, [](Ctx& c) { c.window.ZoomOut(c.shift); }},
    {VK_NEXT, LogDateDropped, nullptr, true},
    {VK_NEXT, nullptr, [](Ctx& c) { c.window.ZoomIn(c.shift); }},
    {VK_HOME, nullptr, [](Ctx& c) { c.window.SetButtonDown(KeyButton::Auto, true); }},
    {VK_LEFT, HorizontalTaken, nullptr, true},
    {VK_LEFT, nullptr, [](Ctx& c) { Pan(c, -c.step.width(), 0); }},
    {VK_RIGHT, HorizontalTaken, nullptr, true},
    {VK_RIGHT, nullptr, [](Ctx& c) { Pan(c, c.step.width(), 0); }},
    {VK_UP, VerticalTaken, nullptr, true},
    {VK_UP, nullptr, [](Ctx& c) { Pan(c, 0, -c.step.height()); }},
    {VK_DOWN, VerticalTaken, nullptr, true},
    {VK_DOWN, nullptr, [](Ctx& c) { Pan(c, 0, c.step.height()); }},
    {VK_INSERT, nullptr, Click<KeyButton::Position>},
    {VK_DELETE, nullptr, [](Ctx& c) {
         c.window.SetButtonDown(KeyButton::Auto, true);
         c.window.ClickButton(KeyButton::Std);
     }},
    {D(0), nullptr, Click<KeyButton::Ais>},
    {D(1), NoKeypad, [](Ctx& c) { c.window.DropDown(KeyCombo::Daylight); }, true},
    {D(1), nullptr, [](Ctx& c) { c.window.SetDaylight((c.window.DaylightIndex() + 1) % kDayItems); }, true},
    {D(2), nullptr, [](Ctx& c) { c.window.DropDown(KeyCombo::DispMode); }, true},
    {D(3), nullptr, Click<KeyButton::Std>},
    {D(4), ServiceShiftNoManager, nullptr, true},
    {D(4), ServiceShift, [](Ctx& c) {
         // Applies the stored mode and then flips it, so successive presses alternate between the
         // two.
         c.window.SetPaletteMode(c.keys.PaletteToggle);
         c.keys.PaletteToggle = !c.keys.PaletteToggle;
     }},
    {D(4), nullptr, Click<KeyButton::User>},
    {D(5), nullptr, Click<KeyButton::Conning>},
    {D(6), nullptr, Click<KeyButton::Weather>},
    {D(7), KeypadRadarF2, [](Ctx& c) { c.window.ExecuteShortcutCommand(c.window.ShortcutCommand(2)); }},
    {D(7), TimeZeroActive, [](Ctx& c) { c.window.ToggleTzView(); }},
    {D(7), nullptr, Click<KeyButton::Radar>},
    {D(8), nullptr, Click<KeyButton::Bearing>},
    {D(9), nullptr, Click<KeyButton::Arpa1>},
    {L('A'), nullptr, Click<KeyButton::World>},
    {L('B'), nullptr, Click<KeyButton::Overview>},
    {L('C'), nullptr, Click<KeyButton::Crossing>},
    {L('D'), Ctrl, [](Ctx& c) { c.window.PressDefaults(); }},
    {L('D'), nullptr, Click<KeyButton::Coastal>},
    {L('E'), nullptr, Click<KeyButton::Approach>},
    {L('F'), nullptr, Click<KeyButton::Harbour>},
    {L('G'), nullptr, Click<KeyButton::Plan>},
    {L('Q'), HeartbeatStop, [](Ctx& c) {
         c.window.SetHeartbeatStopped(true);
         c.window.ShowHeartbeatStopped();
     }},
    {L('Q'), NotServiceMode, [](Ctx& c) { c.window.SetHeartbeatStopped(false); }},
    {L('S'), DeadReckoning, [](Ctx& c) { c.window.StopDeadReckoning(); }},
    {L('S'), DeadReckoningMayStart, [](Ctx& c) { c.window.StartDeadReckoning(); }},
    {L('T'), EnterScreenTest, [](Ctx& c) {
         c.keys.ScreenTestMode = true;
         c.window.SetButtonDown(KeyButton::Auto, false);
         // Kept until Escape, which passes it on when the mode is left.
         c.keys.WorldBaseRemoved = c.window.EnterScreenTest();
         ApplyScreenTestSetup(c);
     }},
    {L('T'), InScreenTest, ApplyScreenTestSetup},
    {L('W'), nullptr, Click<KeyButton::Global>},
    {VK_MULTIPLY, nullptr, [](Ctx& c) { StepDaylight(c, -1); }},
    {VK_ADD, nullptr, [](Ctx& c) { c.window.MapBoxClick(false, true, c.shift, c.window.OwnShipScreen()); }},
    {VK_SUBTRACT, nullptr, [](Ctx& c) { c.window.MapBoxClick(true, true, c.shift, c.window.OwnShipScreen()); }},
    {VK_DIVIDE, nullptr, [](Ctx& c) { StepDaylight(c, 1); }},
    {F(1), KeypadShift, [](Ctx& c) { c.window.ExecuteShortcutCommand(c.window.ShortcutCommand(1)); }},
    {F(1), nullptr, [](Ctx& c) { c.window.ShowF1Panel(!c.window.F1PanelShown()); }},
    {F(2), KeypadShift, [](Ctx& c) { c.window.ExecuteShortcutCommand(c.window.ShortcutCommand(2)); }},
    {F(2), nullptr, Click<KeyButton::Query>},
    {F(3), KeypadShift, [](Ctx& c) { StartLongPress(c.keys.LongPressF3, c.window); }},
    {F(3), nullptr, [](Ctx& c) { c.window.BringUpNameBase(); }},
    {F(4), nullptr, [](Ctx& c) { c.window.ShowLegend(); }},
    {F(5), nullptr, Click<KeyButton::Tool>},
    {F(6), KeypadShift, [](Ctx& c) { StartLongPress(c.keys.LongPressF6, c.window); }},
    {F(6), RouteBarShown, [](Ctx& c) { c.window.FinishEditBar(EditBar::Route, 1); }},
    {F(6), nullptr, Click<KeyButton::Route>},
    {F(7), SymbolBarShown, [](Ctx& c) { c.window.FinishEditBar(EditBar::Symbol, 2); }},
    {F(7), nullptr, [](Ctx& c) { c.window.StartSymbolEdit(); }},
    {F(8), LineBarShown, [](Ctx& c) { c.window.FinishEditBar(EditBar::Line, 2); }},
    {F(8), nullptr, [](Ctx& c) { c.window.StartLineEdit(); }},
    {F(9), TrackPointDue, [](Ctx& c) {
         c.window.RequestTrackPoint();
         // Set only when a point is really requested, so pressing F9 too early does not push the
         // next allowed time further away.
         c.keys.LastForcedTrackPoint = c.window.ClockSeconds();
     }},
    {F(10), ShipMoving, [](Ctx& c) { c.window.PlaceMarkAtShip(c.key); }},
    {F(11), ShipMoving, [](Ctx& c) { c.window.PlaceMarkAtShip(c.key); }},
    {F(12), ShipMoving, [](Ctx& c) { c.window.PlaceMarkAtShip(c.key); }},
};

// The first row of the key whose condition holds; null when none does.
const KeyRow* FindRow(const Ctx& c)
{
    for (const KeyRow& row : kKeyTable)
        if (row.key == c.key && (row.when == nullptr || row.when(c))) return &row;
    // Null does not mean the key is refused: the caller still runs the closing step and reports
    // the key as handled.
    return nullptr;
}

// Covers the digit row only; the numeric keypad sends codes of its own.
bool IsDigit(int32_t key) { return key >= VK_0 && key <= VK_9; }

}  // namespace

// True when the main window must not act on the key. It is more than a query: with external video
// shown, any key except Scroll Lock that gets this far also gives the input back to the monitor.
// Of those keys only Home, Delete and digit 3 may then go on, and digit 3 is still kept back if
// the cross panel is visible.
bool MainKeyCommands::KeyOwnedElsewhere(KeyPhase phase, int32_t key)
{
    if (window_.FocusedFieldOwnsKey(phase) || !window_.StartupComplete()) return true;
    if (window_.ExternalVideoShown() && key != VK_SCROLL) {
        window_.RestoreMonitorInput();
        if (key != VK_HOME && key != VK_DELETE && key != DigitKey(3)) return true;
    }
    return window_.CrossPanelVisible() && (IsDigit(key) || key == VK_BACK);
}

// Returns true when the screen test has used the key; handled is then what the key-down handler
// returns, without the closing step. On false the key goes on to the table, which is how Escape
// and T still work in this mode.
bool MainKeyCommands::ScreenTestKey(int32_t key, ShiftState shift, bool& handled)
{
    if (key >= LetterKey('A') && key <= LetterKey('E')) {
        if (key == LetterKey('D') && (shift & kCtrl)) {
            window_.PressDefaults();
            // The defaults window is called up first, then the pointer is put on it.
            window_.PointAtDefaultsWindow(kScreenTestDefaultsPointer);
        } else window_.ShowTestSquare(TestSquareColour(key - LetterKey('A')));
        handled = false;
        return true;
    }
    // Ctrl arrives as a key down of its own before the D of Ctrl+D, so it is excepted here and
    // leaves the panel showing.
    if (key != VK_CONTROL) window_.HideTestPanel();
    if (IsDigit(key)) {
        window_.MoveChartTo(kScreenTestPositions[size_t(key - VK_0)], 0);
        handled = false;
        return true;
    }
    return false;
}

bool MainKeyCommands::FormKeyDown(bool withSender, int32_t key, ShiftState shift)
{
    // Stands before the ownership check, so typing into a focused field counts as operator
    // activity too.
    window_.RegisterOperatorActivity();
    if (KeyOwnedElsewhere(KeyPhase::Down, key)) return false;
    const QSize size = window_.MainViewSize();
    // The step is cut to whole pixels: a width of 1001 gives 7007 / 10 = 700.
    Context context{*this, window_, key, shift, QPoint(size.width() / 2, size.height() / 2),
                    QSize(size.width() * 7 / 10, size.height() * 7 / 10)};
    LastShiftState = shift;
    bool handled = false;
    if (ScreenTestMode && ScreenTestKey(key, shift, handled)) return handled;
    if (const KeyRow* row = FindRow(context)) {
        if (row->action) row->action(context);
        if (row->leaves) return false;
    }
    // Runs for keys without a matching row as well; only rows marked leaves, screen test keys and
    // keys owned elsewhere skip it.
    window_.AfterKey(withSender);
    return true;
}

// Ends a press of F3 or F6. If the tick has not fired yet the press was short, and its action runs
// now. The shift state is not used, so letting go of Shift before the function key makes no
// difference.
bool MainKeyCommands::FormKeyUp(int32_t key, ShiftState)
{
    if (KeyOwnedElsewhere(KeyPhase::Up, key) || window_.KeypadLevel() <= 0) return false;
    LongPress* press = key == FunctionKey(3) ? &LongPressF3 : key == FunctionKey(6) ? &LongPressF6 : nullptr;
    // A release counts only if the shifted key down started the timer, so plain F3 and F6 end
    // here.
    if (press == nullptr || !press->held) return false;
    if (!press->done) {
        press->done = true;
        if (press == &LongPressF3) window_.ToggleRouteAlternatives();
        else window_.OpenRouteEditing();
    }
    press->held = false;
    return true;
}

void MainKeyCommands::LongPressTick()
{
    // Start and current time are in days, so LongPressTime has to be in days too; one second is
    // 1/86400, about 0.0000116.
    const auto expired = [this](const LongPress& press) {
        return press.held && !press.done && window_.NowDays() - press.start > LongPressTime;
    };
    if (expired(LongPressF3)) {
        // Set before the action, so neither the next tick nor the release acts on this press
        // again. held stays set until the key comes up.
        LongPressF3.done = true;
        if (window_.RouteLibraryHasRoutes()) window_.ToggleRouteLibraryOptions();
        else window_.ActivateRoute();
    }
    if (expired(LongPressF6)) {
        LongPressF6.done = true;
        window_.StopRouteMonitoring();
    }
}

// The day/night characters wait for the end of the start-up like every other key and the
// wheel: before it the colour scheme would be switched on a chart manager and views not yet made.
bool MainKeyCommands::FormKeyPress(char character)
{
    if (!window_.StartupComplete() || window_.FocusedFieldOwnsKey(KeyPhase::Press)) return false;
    // Both characters count as handled even when the index is already at its end: '<' at 2 sets 2
    // again and returns true.
    if (character == '<') window_.SetDaylight(std::min(window_.DaylightIndex() + 1, kDayItems - 1));
    else if (character == '>') window_.SetDaylight(std::max(window_.DaylightIndex() - 1, 0));
    else return false;
    return true;
}

void MainKeyCommands::FormMouseWheel(int delta)
{
    if (!window_.StartupComplete()) return;
    // Only the direction is used: a delta of 240 makes one step, the same as 120.
    const int s = delta > 0 ? 1 : -1;
    // The draught and the safety contour step with the wheel while focused, each on its own;
    // the chart still zooms after them. The other fields take the wheel alone.
    for (WheelField field : {WheelField::Draught, WheelField::SafetyContour})
        if (window_.WheelFieldFocused(field)) window_.StepWheelField(field, s);
    for (WheelField field : {WheelField::SafetyDepth, WheelField::TimeZone, WheelField::Wheelover, WheelField::Xfact}) {
        // With this autopilot type the wheelover field is passed over even when focused, and the
        // wheel goes on to the chart.
        if (field == WheelField::Wheelover && window_.AutopilotType() == kApTypeWithoutWheelover) continue;
        if (!window_.WheelFieldFocused(field)) continue;
        window_.StepWheelField(field, s);
        return;
    }
    if (!window_.WheelZoom()) return;
    window_.SetZoomPreviewPending();
    // With Auto down the zoom uses the same calls as Page Up and Page Down; otherwise it goes to a
    // scale step at the cursor.
    if (window_.ButtonDown(KeyButton::Auto)) {
        if (s > 0) window_.ZoomIn(0);
        else window_.ZoomOut(0);
        return;
    }
    // Lower indices are further in: turning forward lowers the step and ends at 0.
    int32_t step = window_.ScaleStep();
    if (s > 0) {
        if (step == 0) return;
        --step;
    } else {
        if (step > kLastAutoScaleStep) return;
        // Moves on only if the view stands exactly on the step. At the scale of step 5 the target
        // is 6; at a scale between steps where 5 is reported, the target is 5 itself, so no step
        // is jumped over.
        if (window_.MainViewScale() == double(FixedScales[size_t(step)])) ++step;
    }
    window_.ZoomToStepAtCursor(step);
}

// Only notes the request for the next poll. Several of the same kind before that poll merge into
// one, and the range check comes first because bitset::set throws on an index outside the set.
bool MainKeyCommands::SetKeypadCommand(uint32_t request)
{
    if (request >= kKeypadRequests) return false;
    requests_.set(request);
    return true;
}

void MainKeyCommands::PollTimeZeroKeys()
{
    // Copied and cleared before anything runs, so a request that arrives during the actions waits
    // for the next poll. Requests collected while the link is inactive are dropped here, not saved
    // up.
    const std::bitset<kKeypadRequests> requests = requests_;
    requests_.reset();
    if (!window_.TimeZeroLinkActive()) return;
    const auto asked = [&requests](KeypadRequest r) { return requests.test(size_t(r)); };
    const auto videoShortcut = [this](int functionKey) {
        const int32_t command = window_.ShortcutCommand(functionKey);
        if (window_.KeypadLevel() > 0 && window_.VideoWindowEnabled() && command == kVideoShortcutCommand)
            window_.ExecuteShortcutCommand(command);
    };
    // The order below is fixed and does not follow the order in which the requests came in. Keys
    // replayed through FormKeyDown pass the same ownership checks as typed ones and carry no
    // modifiers.
    if (asked(KeypadRequest::Space)) FormKeyDown(true, VK_SPACE, 0);
    if (asked(KeypadRequest::F10)) FormKeyDown(true, FunctionKey(10), 0);
    if (asked(KeypadRequest::ShiftF1)) videoShortcut(1);
    if (asked(KeypadRequest::ShiftF2)) videoShortcut(2);
    if (asked(KeypadRequest::Digit1)) FormKeyDown(true, DigitKey(1), 0);
    // Calls the toggle directly, so the table row that gives digit 7 to the second shortcut
    // command does not apply to a polled request.
    if (asked(KeypadRequest::Digit7)) window_.ToggleTzView();
    // These three go to TimeZero as commands, while the same keys typed on the keyboard zoom the
    // chart or press Auto.
    if (asked(KeypadRequest::PageDown)) window_.SendTimeZeroCommand(TimeZeroCommand::RadarRangeIn);
    if (asked(KeypadRequest::PageUp)) window_.SendTimeZeroCommand(TimeZeroCommand::RadarRangeOut);
    if (asked(KeypadRequest::Home)) window_.SendTimeZeroCommand(TimeZeroCommand::SelectCenterOn);
}

}  // namespace korvan::chartmanager::keys
