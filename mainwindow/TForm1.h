#pragma once
// The main window "Brisline KORVAN", registered on the window-message bus as class "TForm1".
//
// This is the seed of the main window: what the program entry, the start-up and the sentence
// input and output need of it. Its show handler switches on the one-second timer (the third of
// iTimers1), whose first tick runs InitApplication, makes the alert manager and then runs the
// settings stage, which starts the output threads, opens the serial ports and switches on the
// 100 ms timer of the main loop. The tool bars, panels, chart area, the other managers and
// window messages come with the main window's own build-out.

#include <QWidget>

#include "core/CoreNeeds.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/startup/LoadedSettingsRepair.h"
#include "platform/win/Bus.h"

namespace korvan::win {
class BusWindow;
class SoundPlayer;
}
namespace korvan::net {
class WSocketServer;
}
namespace korvan::alerts {
class AlarmManager;
}
namespace korvan::vcl {
class MultiTimer;
}
namespace korvan::chartmanager {
class MapManager;
}
namespace korvan::chartview {
class MapView;
}
class QLabel;

namespace korvan::mainwindow {

class CompositionRoot;
class StandInTideManager;
class StandInRadarManager;
class StandInWeatherManager;
class StandInWeatherDownload;

class TForm1 : public QWidget, public core::MainWindowForCore {
    Q_OBJECT
    friend class CompositionRoot;

public:
    static constexpr int kClientWidth = 1336;
    static constexpr int kClientHeight = 1026;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Enables the third timer of iTimers1 (1000 ms) and nothing else.
    void FormShow(QObject* sender);
    // The 100 ms pass of the main loop: reads every input, publishes the tick's values and
    // wakes the periodic output thread once start-up is complete.
    void iTimers1Timer1(QObject* sender);
    // The ten-second timer; so far its bridge watch step: once start-up is complete it asks the
    // output cycle for the bridge watch sentences.
    void iTimers1Timer4(QObject* sender);
    // Starts the TCP output server (port 2000, with [NmeaPort] conning_ip) and the AIS
    // forwarding server (port 7000, with [Options] enable_ais_port_7000) when they are closed.
    void SetupNetworkSockets();
    // The exit path's part for the sentence layer: a last output round, the display monitor
    // silenced, the threads stopped and joined, the servers and the serial ports closed.
    // Runs once; the destructor runs it when the exit path did not.
    void ReleaseSentenceOutput();

    // Before the settings block is saved: the conning display flags.
    void CopyLiveValues(core::SettingsBlock_typ& block) override;

    // What the core's helpers and the other windows read and set of the main window. Most of
    // the controls they name are not built yet: the answers are those of a window without
    // them (TForm1CoreSide.cpp).
    ce::GeoPoint ChartCursorPosition() const override;
    bool WaypointPanelShown() const override;
    float DistanceToCurrentWaypointNm() const override;
    bool EtaCalculatorShown() const override;
    int32_t DisplayCategory() const override;
    bool AlertListButtonPressed() const override;
    std::string AlarmCounterText() const override;
    void SetAlertCounters(int32_t alarms, int32_t warnings, int32_t cautions) override;
    void PaintAlertIndicator() override;
    bool HideBoxChecked() const override;
    void ShowMainPanel() override;
    bool StandbyBoxChecked() const override;
    void UpdateChartSettingsControls() override;
    void SetChartChanged() override;
    void RequestApplyDisplaySettings() override;
    void RequestDangerListRefresh() override;
    void SetChartRefreshCountdown(int32_t seconds) override;
    bool RadarSelectionFlag() const override;
    std::string DetachedSupplementaryLayer() const override;
    std::vector<std::pair<std::string, bool>> ChartSetRows() const override;
    void SetChartSetRows(const std::vector<std::pair<std::string, bool>>& rows, int32_t heightPx, bool visible) override;
    void SetOwnAddressText(const std::string& address) override;
    bool ExternalVideoShown() const override;
    void RestoreMonitorInput() override;
    int32_t MainWindowHeightPx() const override { return height(); }
    bool Position1Available() const override;
    void MainFormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void ReleaseNmeaDataButton() override;

    // ---- Start-up, managers, window messages and shutdown ----
    // The one-second timer brings the system up over its first ticks (nothing before every
    // window exists): the manager stage (InitApplication, CreateManagers), a wait without time
    // limit for the main chart view, the settings stage ("Load initials" .. "All Created"),
    // then the maximise stage on each tick the window is found not maximised; after the
    // settings stage it runs the once-a-second work.
    void iTimers1Timer3(QObject* sender);
    // Builds, in this order: the view lock, the alert manager, the chart manager, the three
    // chart views (update-locked), the tide manager's start, the chart databases, the views'
    // start, the radar overlay manager, the colours, the weather managers. A view that cannot
    // start ends the program with its numbered stop box.
    void CreateManagers();
    // The settings stage: the settings applied while SettingsStatus is 99, then what depends on
    // them (output threads, serial ports, keyboard drivers, timers, companion programs).
    void LoadInitialSettings();
    // Every stored setting checked, repaired where out of range (logged) and shown.
    void ApplySettingsToWindow();
    // The video window and the keypad relay, when enabled, present beside the program and not
    // running; a missing program is logged, not fatal.
    void StartCompanionPrograms();
    // The exit action: with a sender the operator confirms; settings saved, monitor and keypad
    // silenced, servers closed; then the program ends (service mode) or the computer is
    // switched off. Runs once.
    void ExitExecute(QObject* sender);
    void FormClose();
    void FormCloseQuery(bool& canClose);
    // The five timers of iTimers1 off.
    void StopAllTimers();
    // The message map of the window on the window-message bus: one handler per number; a
    // message of another number, or one whose parameters do not fit its number, is refused
    // with a log line and answers 0.
    win::LRESULT Dispatch(const win::WindowMessage& message);
    // The managers made by CreateManagers, in the destructor's order.
    void DestroyManagers();
    // Stages of iTimers1Timer3 (false: the program is ending) and its work after start-up.
    bool SettingsStage();
    void MaximiseStage();
    void OneSecondWork();
    // The installed chart databases: the selected ones opened, all listed (cklDataSet).
    void OpenChartDatabases();

    std::string LanguageFileName = "english.lng";  // the current language file
    bool HeartbeatStopped = false;
    bool ExitInProgress = false;
    bool ServiceMode = false;
    bool StartupCompleteShown = false;   // the settings stage has run to its end
    int ViewReleaseCountdown = 0;        // ticks before the main and overview views draw
    int OverlaySettleCountdown = 3600;   // seconds the overlay leaves out its display-mode step
    int CourseChangeWarnTime = 60;       // seconds before a course change: first alert
    int CourseChangeAlarmTime = 30;      // second alert
    std::mutex ViewLock;                 // guards the chart views against their workers
    std::unique_ptr<chartmanager::MapManager> ChartManager;
    std::unique_ptr<chartview::MapView> MainView;      // kind 27, in MapBox
    std::unique_ptr<chartview::MapView> OverviewView;  // kind 28, in MiniBox
    std::unique_ptr<chartview::MapView> ThirdView;     // kind 29, in ServBox
    std::unique_ptr<StandInTideManager> TideManager;
    std::unique_ptr<StandInRadarManager> RadarManager;
    std::unique_ptr<StandInWeatherManager> WeatherManager;
    std::unique_ptr<StandInWeatherDownload> WeatherDownload;
    std::vector<std::pair<std::string, bool>> ChartSetList;  // (display name, checked)
    bool ChartSetListShown = false;
    int32_t ChartSetListHeightPx = 0;
    bool WorldCheckForced = false;       // "Check non-ENC bases" checked and disabled
    bool TideButtonEnabled = false;      // btnTide: tide server present and tides on
    std::vector<std::string> Languages;  // the language list (cmbLanguage)
    std::vector<std::string> CompanionProgramsStarted;  // file names, in start order
    bool TimeZeroEnabled = false;        // [Options] timezero_enabled: the TimeZero link is on
    int32_t AlarmVolumeStep = 0;         // tbAlarmVolume position 0..4
    RateOfTurnScales RateOfTurn;         // the autopilot slider's and docking gauge's scales

    // The position sensor in use: the preferred one while it reports, else the other one; -1
    // with neither and in dead-reckoning mode.
    int PositionSensorInUse() const;

    // The centre point the start-up places the mouse pointer by: half the width and half the
    // height, each rounded up.
    QPoint CentrePoint() const;

    vcl::MultiTimer* iTimers1 = nullptr;
    QLabel* lblStatus = nullptr;  // start-up state while the chart area is not built
    std::string OwnAddressText;   // the local address shown after " (own IP:"
    bool ManagersCreated = false;
    bool TargetsChangedFlag = false;          // the decoder changed the target table; the display consumes it
    int32_t ConningStatusWord = 0;            // bits 0x1 and 0x2 from the settings block's conning value
    std::string FurunoNetOwnIp = "0.0.0.0";  // [Setup] furuno_net_own_ip: the servers' local address
    std::unique_ptr<net::WSocketServer> WSocketServer1;  // conning and station clients, port 2000
    std::unique_ptr<net::WSocketServer> WSocketServer2;  // AIS forwarding clients, port 7000

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;  // start-up and shutdown

private:
    void BindEvents();
    void CreateServers();
    void StartSentenceOutput();
    void OneSecondSentencePass();
    void PublishOutputTick();

    std::unique_ptr<win::BusWindow> busWindow_;
    std::unique_ptr<alerts::AlarmManager> alarmManager_;
    std::unique_ptr<CompositionRoot> root_;  // after what it connects, so it goes first
    std::unique_ptr<win::SoundPlayer> soundPlayer_;
    bool sentenceOutputStarted_ = false;
    int socketSetupMinute_ = -1;  // minute of the clock at the last socket set-up
};

// The main window, while it exists.
extern TForm1* Form1;

}  // namespace korvan::mainwindow
