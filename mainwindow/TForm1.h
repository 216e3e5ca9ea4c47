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
#include <optional>
#include <string>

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
class QLabel;

namespace korvan::mainwindow {

class CompositionRoot;
struct MainLoopParts;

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
    // The one-second timer: nothing before every window exists; the first tick runs
    // InitApplication (and returns when the program is ending); once InitialisationDone is
    // set it runs the settings stage ("Load initials", LoadInitialSettings, "All Created"),
    // which sets StartupComplete and closes the splash window.
    void iTimers1Timer3(QObject* sender);
    // The settings stage: SettingsStatus is 99 while the loaded settings are applied. The
    // keypad and the control-unit keyboards are narrowed with their drivers' status entries.
    void LoadInitialSettings();

    // The managers' start-up step: the composition root's managers stage (so far the alert
    // manager, its needs and its sentence handlers).
    void CreateManagers();
    // The 100 ms pass of the main loop (request flags, indications, every input read, the own
    // ship about once a second, countdowns); once start-up is complete it also publishes the
    // tick's values and wakes the periodic output thread.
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

    // Main loop
    // The parts the main loop's timers work with, connected when the window is built.
    MainLoopParts& MainLoopWork() { return *mainLoop_; }
    // 200 ms: the control-unit keyboards' LEDs, the depth samples, two long-press keys.
    void iTimers1Timer2(QObject* sender);
    // 5 s: the floating windows kept inside the chart area, one point of the depth trend.
    void iTimers1Timer5(QObject* sender);
    // 20 ms (the thread timer posts to the main thread): keypad commands and keyboard keys.
    void iThreadTimers1Timer1(QObject* sender);
    // The once-a-second work of the one-second timer once start-up is complete.
    void OnceASecond();
    vcl::MultiTimer* iThreadTimers1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BindEvents();
    void CreateServers();
    void StartSentenceOutput();
    // The sentence layer's share of the once-a-second work; the slots whose time-out has just
    // reached 0, a bit each.
    unsigned OneSecondSentencePass();
    void PublishOutputTick();

    std::unique_ptr<win::BusWindow> busWindow_;
    std::unique_ptr<alerts::AlarmManager> alarmManager_;
    std::unique_ptr<CompositionRoot> root_;  // after what it connects, so it goes first
    std::unique_ptr<win::SoundPlayer> soundPlayer_;
    // Main loop
    std::unique_ptr<MainLoopParts> mainLoop_;
    bool sentenceOutputStarted_ = false;
    int socketSetupMinute_ = -1;  // minute of the clock at the last socket set-up
};

// The main window, while it exists.
extern TForm1* Form1;

}  // namespace korvan::mainwindow
