#pragma once
// Transvik's main window: the status line and log file, the staged start-up in the 1-s timer
// (settings, outputs, then input, each retried by the retry rule), the capture input with its
// fail-over between the main and the backup adapter address, input logging to a capture file,
// the fast outputs in the 100-ms timer, the menu and the close behaviour.

#include <filesystem>
#include <memory>
#include <string>

#include "apps/translators/common/OutputServers.h"
#include "apps/translators/common/TranslatorMainunit.h"
#include "apps/translators/transvik/Configmanager.h"
#include "apps/translators/transvik/Nmeamanager.h"
#include "apps/translators/transvik/TransvikWindows.h"
#include "iec450/PCapReceiveThread.h"

namespace korvan::transvik {

inline constexpr char kTransvikVersion[] = "v1.2.6";

class TMainWin : public translators::TTranslatorMainWin, public RuleLoadObserver {
public:
    TMainWin(config_manager& config, nmea_manager& manager, QWidget* parent = nullptr);
    ~TMainWin() override;

    // Connected by the program before the first tick.
    TransvikWindows* Windows = nullptr;

    void SetStatus(const std::string& text, bool log) override { TTranslatorMainWin::SetStatus(text, log); }
    void Restart();
    bool OpenInput(int32_t mode, const std::string& fileName, int slot);
    void UpdateUsedOutputs(bool all) override;
    bool TrimLogFile();

    // Timers and capture messages (public: tests call them).
    void Timer1SecTimer();
    void Timer100msTimer();
    void Dispatch(uint32_t msg);
    void ProcessCapturedFrames();

    translators::OutputServers& Outputs() { return Servers; }
    bool Ready() const { return ready; }
    // The rule editor was hidden: "Ready" is shown again at the next tick.
    void ClearReady() { ready = false; }
    bool InputOpen() const { return inputOpen; }
    bool UsingBackup() const { return usingBackup; }
    bool MonitorOpen = false;

private:
    void BindEvents();
    void MenuShowLogClick();
    void MenuDataMonitorClick();
    void MenuConfigureClick();
    void MenuNetConfigClick();
    void MenuRulesClick();
    bool SettingsStage();
    void OnCaptureReport(const iec450::CaptureReport& report);
    std::string InputAddress() const;
    int SwitchDelay(int base) const;

    config_manager& Config;
    nmea_manager& Manager;
    translators::OutputServers Servers;

    int inputAttempts = 0;
    bool usingBackup = false;
    int loggingCountdown = -1;
    bool ready = false;
    bool startStageDone = false;
    bool settingsLoaded = false;
    bool active = false;
    int trimCountdown = 86400;
    bool inputOpen = false;
    int inputCountdown = 2;
    int switchCountdown = -1;
    bool dataSeen = false;
    bool idle = true;
};

}  // namespace korvan::transvik
