#pragma once
// What the main window's keyboard, wheel and keypad commands need of the main window. Every
// action is the main window's own: pressing a button runs the button's handler as the
// operator's click would, and the twin on the other tool bar follows.

#include <cstdint>

#include <QPoint>
#include <QSize>

#include "chartview/MapViewTypes.h"

namespace korvan::chartmanager::keys {

// Which key phase asks whether a focused field owns the key: the key-down and key-up list of
// twenty fields, or the character list of thirteen.
enum class KeyPhase { Down, Up, Press };

// The tool buttons the keys press.
enum class KeyButton {
    Auto,       // AutoBtn: the chart follows own ship
    Std,        // StdBtn: standard display
    User,
    Position,   // btnPosition
    Ais,
    Conning,
    Weather,
    Radar,
    Bearing,
    Arpa1,
    Query,
    Tool,
    Route,
    Def,        // the defaults window
    World,      // the scale bands "A" .. "G" and "W"
    Overview,
    Crossing,
    Coastal,
    Approach,
    Harbour,
    Plan,
    Global,
};

// The edit bars an Esc or a function key can finish as their OK button would.
enum class EditBar { Route, Symbol, Line };

// The combos a key drops down.
enum class KeyCombo { Daylight, DispMode };

// The numeric fields the wheel adjusts while they have the focus.
enum class WheelField { Draught, SafetyContour, SafetyDepth, TimeZone, Wheelover, Xfact };

// Colours of the screen test square: black, then the chart colour tokens CHWHT, CHMGF, CHYLW
// and RES04 of the current colour scheme.
enum class TestSquareColour { Black, CHWHT, CHMGF, CHYLW, RES04 };

// The TimeZero link's commands the keypad requests relay (range in, range out, centre on).
enum class TimeZeroCommand { RadarRangeIn, RadarRangeOut, SelectCenterOn };

class MainWindowForKeys {
public:
    virtual ~MainWindowForKeys() = default;

    // ---- State read ----
    virtual bool StartupComplete() const = 0;
    virtual void RegisterOperatorActivity() = 0;
    // One of the main window's own edit fields that keep their keys has the focus.
    virtual bool FocusedFieldOwnsKey(KeyPhase phase) const = 0;
    virtual bool ExternalVideoShown() const = 0;
    virtual void RestoreMonitorInput() = 0;
    virtual bool CrossPanelVisible() const = 0;
    // The main view's size in pixels; empty without a main view.
    virtual QSize MainViewSize() const = 0;
    virtual bool LogDateDroppedDown() const = 0;
    // Left/Right belong elsewhere: the own-ship offset sliders have the focus or the offset
    // panel is shown.
    virtual bool HorizontalKeysTaken() const = 0;
    // Up/Down belong elsewhere: a combo of the tool bars or the side panel is dropped down or
    // the anti-grounding alerts window is shown.
    virtual bool VerticalKeysTaken() const = 0;
    virtual bool ServiceMode() const = 0;
    virtual int32_t KeypadLevel() const = 0;              // [Options] enable_keypad
    virtual bool RouteLibraryKeypadRadar() const = 0;     // route_lib_enabled and keypad_radar_f2
    virtual bool TimeZeroLinkActive() const = 0;
    virtual bool VideoWindowEnabled() const = 0;          // vidorra_enabled
    virtual int32_t ShortcutCommand(int functionKey) const = 0;  // the F1 or F2 command number
    virtual bool WheelZoom() const = 0;                   // wheel_zoom
    virtual int32_t AutopilotType() const = 0;            // tc_ap_type
    virtual bool ChartManagerExists() const = 0;
    virtual bool EditBarVisible(EditBar bar) const = 0;
    virtual bool ButtonDown(KeyButton button) const = 0;
    virtual bool DeadReckoningOn() const = 0;
    // A sentence arrived since the last one-second tick.
    virtual bool SentenceInputThisSecond() const = 0;
    virtual double OwnSpeedKn() const = 0;
    virtual int64_t ClockSeconds() const = 0;             // the program clock in whole seconds
    virtual double NowDays() const = 0;                   // date-time, days
    virtual int32_t DaylightIndex() const = 0;            // 0 day, 1 dusk, 2 night
    virtual QPoint CursorPoint() const = 0;
    virtual QPoint OwnShipScreen() const = 0;
    virtual int32_t ScaleStep() const = 0;
    virtual double MainViewScale() const = 0;
    // The route library is on and holds routes.
    virtual bool RouteLibraryHasRoutes() const = 0;

    // ---- Actions ----
    // A click in the main chart at `at`; right: the right button; withSender: the window sent it
    // (numpad + and -, which zoom), else a synthetic one (Enter).
    virtual void MapBoxClick(bool right, bool withSender, uint8_t shift, QPoint at) = 0;
    virtual void HandleAcknowledgeKey(bool escape) = 0;
    virtual void ShowF1Panel(bool shown) = 0;
    virtual bool F1PanelShown() const = 0;
    // Presses the bar's OK button `times` times, each running its handler.
    virtual void FinishEditBar(EditBar bar, int times) = 0;
    // The zoom buttons' left-button press with the shift state.
    virtual void ZoomIn(uint8_t shift) = 0;
    virtual void ZoomOut(uint8_t shift) = 0;
    // Both buttons down (or up) without running their handler.
    virtual void SetButtonDown(KeyButton button, bool down) = 0;
    // The button clicked as by the operator: toggles (or presses) it and runs its handler.
    virtual void ClickButton(KeyButton button) = 0;
    // The view centred on a pixel of the main view; the chart-moved time restarts when it moved.
    virtual void CentreAtScreenPoint(QPoint at) = 0;
    // The combo of the tool bar in use focused and dropped down.
    virtual void DropDown(KeyCombo combo) = 0;
    // Both day/night combos at `index`, then their change handler.
    virtual void SetDaylight(int32_t index) = 0;
    virtual void SetPaletteMode(bool mode) = 0;           // the chart manager's palette mode, then the window colours
    virtual void ExecuteShortcutCommand(int32_t command) = 0;
    virtual void ToggleTzView() = 0;
    virtual void SendTimeZeroCommand(TimeZeroCommand command) = 0;
    virtual void SetHeartbeatStopped(bool stopped) = 0;
    virtual void ShowHeartbeatStopped() = 0;              // "STOPPED !" / "Heartbeat"
    virtual void StopDeadReckoning() = 0;
    virtual void StartDeadReckoning() = 0;
    virtual void RequestTrackPoint() = 0;
    virtual void PlaceMarkAtShip(int32_t key) = 0;
    virtual void BringUpNameBase() = 0;                   // F3: the name-base program
    virtual void ShowLegend() = 0;
    virtual void StartSymbolEdit() = 0;                   // F7 without the symbol bar
    virtual void StartLineEdit() = 0;                     // F8 without the line bar
    virtual void ToggleRouteAlternatives() = 0;           // short Shift+F3
    virtual void OpenRouteEditing() = 0;                  // short Shift+F6
    virtual void ToggleRouteLibraryOptions() = 0;         // long Shift+F3 with library routes
    virtual void ActivateRoute() = 0;                     // long Shift+F3 otherwise
    virtual void StopRouteMonitoring() = 0;               // long Shift+F6
    virtual void StepWheelField(WheelField field, int direction) = 0;
    virtual bool WheelFieldFocused(WheelField field) const = 0;
    virtual void SetZoomPreviewPending() = 0;
    // Between the main view's update bracket: the scale step applied and the view centred at
    // the cursor; then the scale-changed request.
    virtual void ZoomToStepAtCursor(int32_t step) = 0;
    // After a handled key: the drop-down lists closed; with a sender, the main window focused
    // when its tool bar is shown and neither the query nor the anti-grounding window is.
    virtual void AfterKey(bool withSender) = 0;

    // ---- The screen test mode ----
    virtual void ShowTestSquare(TestSquareColour colour) = 0;
    virtual void HideTestPanel() = 0;
    // The chart centred on a test position, which becomes the cursor position.
    virtual void MoveChartTo(ce::GeoPoint at, double scale) = 0;
    // Enter: the test panel over the window, the chartlets database opened; returns whether
    // the "World" database was removed.
    virtual bool EnterScreenTest() = 0;
    // The tool bars hidden, the full display and the S-52 presentation chosen.
    virtual void ApplyScreenTestLook() = 0;
    // Leave: the tool bars and side panel back, the databases restored, and the automatic
    // chart movement switched back on by the next main loop pass.
    virtual void LeaveScreenTest(bool restoreWorld) = 0;
    virtual void PressDefaults() = 0;                     // Ctrl+D: DefBtn pressed and the defaults window
    // The mouse pointer put at `offset` pixels from the defaults window's top left corner.
    virtual void PointAtDefaultsWindow(QPoint offset) = 0;
};

}  // namespace korvan::chartmanager::keys
