/*
 * Stands in for the main window so that the key commands can be tested without a user interface. A
 * test sets the plain fields to describe a state, runs a command, and compares the log with the
 * texts it expects, in order. Actions do not feed back into the state, with the F1 panel as the
 * one exception, so a test that needs a changed state sets the field itself. The texts are part of
 * the tests' expectations: rewording one here breaks the comparisons there.
 */
#pragma once
// A main window for the key commands that writes every action into a log as a short text
// and answers the state questions from its fields.

#include <string>
#include <vector>

#include "chartmanager/keys/MainWindowForKeys.h"

namespace korvan::chartmanager::keys::test {

// The enumerator's value is the index, so the names must stay in the order of KeyButton and be as
// many. An enumerator added in the middle needs its name at the same place, or the later buttons
// are logged under their neighbours' names.
inline std::string ButtonName(KeyButton b)
{
    static const char* const names[] = {"Auto", "Std", "User", "Position", "Ais", "Conning", "Weather", "Radar",
                                        "Bearing", "Arpa1", "Query", "Tool", "Route", "Def", "World", "Overview",
                                        "Crossing", "Coastal", "Approach", "Harbour", "Plan", "Global"};
    return names[int(b)];
}

// Indexed by the enumerator's value like ButtonName, so the order follows EditBar.
inline std::string BarName(EditBar b)
{
    static const char* const names[] = {"Route", "Symbol", "Line"};
    return names[int(b)];
}

class FakeWindowForKeys : public MainWindowForKeys {
public:
    std::vector<std::string> log;
    void Log(std::string s) { log.push_back(std::move(s)); }
    static std::string Pt(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

    // The defaults describe a started program in which no field, panel or list claims a key, so a
    // test names only what differs.
    bool startup = true, ownsDown = false, ownsUp = false, ownsPress = false, video = false, crossPanel = false;
    // The arrow key tests depend on this size: they expect centres 700 pixels left and right of
    // 500 and 560 above and below 400, which is 70 percent of the width and of the height.
    QSize viewSize{1000, 800};
    bool logDate = false, horizontalTaken = false, verticalTaken = false, service = false;
    int32_t keypad = 0;
    bool keypadRadar = false, timeZero = false, videoWindow = false;
    // Two different numbers, so the log tells which of the two shortcuts ran.
    int32_t f1Command = 5, f2Command = 6;
    bool wheelZoom = true;
    int32_t apType = 0;
    bool manager = true;
    bool routeBar = false, symbolBar = false, lineBar = false;
    bool autoDown = false, deadReckoning = false, inputThisSecond = false;
    double speedKn = 5.0;
    // Far more than a minute after the initial LastForcedTrackPoint of -1000000, so the first F9
    // is not held back.
    int64_t clock = 1000;
    // In days, so a test lets one second pass by adding 1.0 / 86400.
    double now = 100.0;
    // Dusk, the middle value, leaves room for a step in both directions: 2 one way and 0 the
    // other.
    int32_t daylight = 1;
    // The two points differ so that a logged click shows whether it was made at the cursor or at
    // own ship.
    QPoint cursor{300, 200}, ownShip{500, 400};
    int32_t scaleStep = 10;
    double viewScale = 100000;
    bool libraryRoutes = false, f1Panel = false;
    std::vector<WheelField> focusedFields;

    bool StartupComplete() const override { return startup; }
    void RegisterOperatorActivity() override { Log("activity"); }
    bool FocusedFieldOwnsKey(KeyPhase phase) const override
    {
        // Each phase has its own flag, so a test can give a field the character keys while
        // key-down still reaches the commands.
        return phase == KeyPhase::Down ? ownsDown : phase == KeyPhase::Up ? ownsUp : ownsPress;
    }
    bool ExternalVideoShown() const override { return video; }
    void RestoreMonitorInput() override { Log("restore monitor"); }
    bool CrossPanelVisible() const override { return crossPanel; }
    QSize MainViewSize() const override { return viewSize; }
    bool LogDateDroppedDown() const override { return logDate; }
    bool HorizontalKeysTaken() const override { return horizontalTaken; }
    bool VerticalKeysTaken() const override { return verticalTaken; }
    bool ServiceMode() const override { return service; }
    int32_t KeypadLevel() const override { return keypad; }
    bool RouteLibraryKeypadRadar() const override { return keypadRadar; }
    bool TimeZeroLinkActive() const override { return timeZero; }
    bool VideoWindowEnabled() const override { return videoWindow; }
    // Any number other than 1 is answered with the F2 command.
    int32_t ShortcutCommand(int functionKey) const override { return functionKey == 1 ? f1Command : f2Command; }
    bool WheelZoom() const override { return wheelZoom; }
    int32_t AutopilotType() const override { return apType; }
    bool ChartManagerExists() const override { return manager; }
    bool EditBarVisible(EditBar bar) const override
    {
        return bar == EditBar::Route ? routeBar : bar == EditBar::Symbol ? symbolBar : lineBar;
    }
    // Only the Auto button can be reported as down, and SetButtonDown does not change that: after
    // "Auto up" has been logged, autoDown still holds what the test put there.
    bool ButtonDown(KeyButton button) const override { return button == KeyButton::Auto && autoDown; }
    bool DeadReckoningOn() const override { return deadReckoning; }
    bool SentenceInputThisSecond() const override { return inputThisSecond; }
    double OwnSpeedKn() const override { return speedKn; }
    int64_t ClockSeconds() const override { return clock; }
    double NowDays() const override { return now; }
    int32_t DaylightIndex() const override { return daylight; }
    QPoint CursorPoint() const override { return cursor; }
    QPoint OwnShipScreen() const override { return ownShip; }
    int32_t ScaleStep() const override { return scaleStep; }
    double MainViewScale() const override { return viewScale; }
    bool RouteLibraryHasRoutes() const override { return libraryRoutes; }

    void MapBoxClick(bool right, bool withSender, uint8_t shift, QPoint at) override
    {
        // A numpad plus gives "click left window 500,400 shift 0"; the word "window" is left out
        // for a synthetic click such as Enter's.
        Log(std::string("click ") + (right ? "right " : "left ") + (withSender ? "window " : "") + Pt(at) + " shift " +
            std::to_string(shift));
    }
    void HandleAcknowledgeKey(bool escape) override { Log(escape ? "acknowledge esc" : "acknowledge"); }
    void ShowF1Panel(bool shown) override
    {
        // The state is kept here because F1 toggles the panel by asking F1PanelShown first.
        f1Panel = shown;
        Log(shown ? "F1Panel shown" : "F1Panel hidden");
    }
    bool F1PanelShown() const override { return f1Panel; }
    void FinishEditBar(EditBar bar, int times) override { Log("finish " + BarName(bar) + " x" + std::to_string(times)); }
    void ZoomIn(uint8_t) override { Log("zoom in"); }
    void ZoomOut(uint8_t) override { Log("zoom out"); }
    // Logged as "Auto down", unlike ClickButton's "click Auto", so a test can tell a button that
    // was merely set from one whose handler would run.
    void SetButtonDown(KeyButton button, bool down) override { Log(ButtonName(button) + (down ? " down" : " up")); }
    void ClickButton(KeyButton button) override { Log("click " + ButtonName(button)); }
    void CentreAtScreenPoint(QPoint at) override { Log("centre " + Pt(at)); }
    void DropDown(KeyCombo combo) override { Log(combo == KeyCombo::Daylight ? "drop Daylight" : "drop DispMode"); }
    // The daylight field stays as it was, so two steps in a row both start from the same index.
    void SetDaylight(int32_t index) override { Log("daylight " + std::to_string(index)); }
    void SetPaletteMode(bool mode) override { Log(std::string("palette mode ") + (mode ? "1" : "0")); }
    void ExecuteShortcutCommand(int32_t command) override { Log("shortcut " + std::to_string(command)); }
    void ToggleTzView() override { Log("tz view"); }
    void SendTimeZeroCommand(TimeZeroCommand command) override
    {
        // In the order of TimeZeroCommand, whose value is the index.
        static const char* const names[] = {"RadarRangeIn", "RadarRangeOut", "SELECT_CENTER_ON"};
        Log(std::string("tz ") + names[int(command)]);
    }
    void SetHeartbeatStopped(bool stopped) override { Log(stopped ? "heartbeat stopped" : "heartbeat on"); }
    void ShowHeartbeatStopped() override { Log("STOPPED !"); }
    void StopDeadReckoning() override { Log("dr off"); }
    void StartDeadReckoning() override { Log("dr on"); }
    void RequestTrackPoint() override { Log("track point"); }
    void PlaceMarkAtShip(int32_t key) override { Log("mark " + std::to_string(key)); }
    void BringUpNameBase() override { Log("name base"); }
    void ShowLegend() override { Log("legend"); }
    void StartSymbolEdit() override { Log("symbol edit"); }
    void StartLineEdit() override { Log("line edit"); }
    void ToggleRouteAlternatives() override { Log("route alternatives"); }
    void OpenRouteEditing() override { Log("route editing"); }
    void ToggleRouteLibraryOptions() override { Log("library options"); }
    void ActivateRoute() override { Log("activate route"); }
    void StopRouteMonitoring() override { Log("stop monitoring"); }
    void StepWheelField(WheelField field, int direction) override
    {
        // The field appears as its number in WheelField: 0 is the draught, 2 the safety depth, 5
        // the Xfact field.
        Log("field " + std::to_string(int(field)) + " " + std::to_string(direction));
    }
    bool WheelFieldFocused(WheelField field) const override
    {
        for (WheelField f : focusedFields)
            if (f == field) return true;
        return false;
    }
    void SetZoomPreviewPending() override { Log("preview"); }
    void ZoomToStepAtCursor(int32_t step) override { Log("step " + std::to_string(step)); }
    void AfterKey(bool withSender) override { Log(withSender ? "after key" : "after key (no sender)"); }
    void ShowTestSquare(TestSquareColour colour) override { Log("square " + std::to_string(int(colour))); }
    void HideTestPanel() override { Log("hide test"); }
    void MoveChartTo(ce::GeoPoint at, double scale) override
    {
        // Longitude comes first, and the scale is cut to a whole number, so 9000.0 is logged as
        // 9000.
        Log("move " + std::to_string(at.lon) + "," + std::to_string(at.lat) + " scale " + std::to_string(int(scale)));
    }
    // The answer EnterScreenTest gives, which decides whether leaving the mode should log
    // "+World".
    bool worldRemoved = true;
    bool EnterScreenTest() override
    {
        Log("enter test");
        return worldRemoved;
    }
    void ApplyScreenTestLook() override { Log("test look"); }
    void LeaveScreenTest(bool restoreWorld) override { Log(std::string("leave test") + (restoreWorld ? " +World" : "")); }
    void PressDefaults() override { Log("defaults"); }
    void PointAtDefaultsWindow(QPoint offset) override
    {
        Log("pointer at defaults " + std::to_string(offset.x()) + "," + std::to_string(offset.y()));
    }
};

}  // namespace korvan::chartmanager::keys::test
