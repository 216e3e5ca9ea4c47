#pragma once
// The main loop's parts as the main window holds them: what its timers need of the window and
// of the program, connected once when the window is built and checked there, and the state of
// the slower timers (200 ms, once a second, 5 s, 10 s, the 20 ms keypad poll).

#include <string_view>
#include <vector>

#include "mainwindow/links/chartmanager/keys/ForKeyCommands.h"
#include "mainwindow/ticks/ForMainTick.h"
#include "mainwindow/links/objects/ForMarinerDanger.h"
#include "mainwindow/ticks/TForm1ViewTick.h"
#include "mainwindow/ownship/DepthTrend.h"
#include "mainwindow/loop/KeyboardLeds.h"
#include "mainwindow/loop/KeypadPolling.h"
#include "mainwindow/loop/MainTickNeeds.h"
#include "mainwindow/ownship/OwnShipUpdate.h"
#include "mainwindow/links/navtools/EmergencyPositionOfMonitor.h"
#include "mainwindow/loop/SecondSupervision.h"
#include "mainwindow/loop/TenSecondTick.h"
#include "mainwindow/messages/VolumeWatch.h"
#include "sentences/input/KeypadCommands.h"

namespace korvan::vcl {
class MultiTimer;
}

namespace korvan::mainwindow {

class TForm1;

// The keypad's knobs and keys on the main window: the monitor brightness steps on sBrillVal; the
// EBL and VRM knobs turn the lit marker of the EBL and VRM panels; the transparency knob steps the
// radar overlay panel's transparency slider; the keys go to the key commands.
class KeypadKnobsForWindow final : public sentences::WindowForKeypad {
public:
    explicit KeypadKnobsForWindow(TForm1& form) : form_(form) {}
    void HandleKeypadKey(int code, int value) override;
    void TurnEbl(double stepDeg) override;
    void StepMonitorBrightness(int direction) override;
    void StepRadarTransparency(int direction) override;
    void TurnVrm(double stepNm) override;
    // The monitor profile's resolution factor (1 when not set).
    double DisplaySizeFactor() const override;

    keys::KeyCommands* keyCommands = nullptr;  // the keypad's keys

private:
    TForm1& form_;
};

struct MainLoopParts {
    MainLoopParts(TForm1& form, loop::RoutesForMainTick& routes);
    ~MainLoopParts();

    WindowControlsForTick controls;
    ChartViewsForTick chartViews;
    MarinerDangerOfStore marinerDanger;
    DriverChartPositionLink positionLink;
    EmergencyPositionOfMonitor emergencyPosition;  // own ship's position source 3
    loop::OwnShipUpdate ownShip;
    loop::MainTickNeeds tickNeeds;

    // 200 ms
    loop::KeyboardLedState keyboardLeds;
    loop::DepthSamples depthSamples;
    // 20 ms
    loop::KeypadPressState keypadPress;
    KeypadKnobsForWindow keypadKnobs;
    // The keypad's keys, the control-unit keyboards and the F1/F2 commands.
    MainWindowForKeyCommands keyWindow;
    DriverControlKeyboards controlKeyboards;
    keys::KeyCommands keyCommands{keyWindow, keypadPress, controlKeyboards};
    // 5 s
    loop::DepthTrend depthTrend;
    // 10 s
    loop::TenSecondState tenSecond;
    // once a second
    int lastMinute = -1;
    int radarMessageCode = -1;
    int heartbeatCount = 0;
    int chartRefreshCountdown = 0;  // seconds until the main view is drawn again; 0 none
    bool heartbeatStopped = false;
    loop::DifferenceAlarm headingDifference;
    loop::DifferenceAlarm positionDifference;
    loop::TrackModeSensorCheck trackModeCheck;
    // Whether the start/watchdog program is expected to run, as the service-mode check
    // (TForm1::CheckServiceMode) decides it.
    bool watchdogExpected = false;
    // The volumes that arrive and leave, for the service-mode check and the load folders.
    VolumeWatch volumes = SystemVolumeWatch();

    // The names of the needs still unconnected.
    std::vector<std::string_view> Missing() const;
};

}  // namespace korvan::mainwindow
