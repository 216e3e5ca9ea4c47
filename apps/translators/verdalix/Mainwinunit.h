#pragma once
// Verdalix's main window: the staged start-up in the 1-s timer (settings, both outputs, then
// the junction-box capture or the distribution feed, each retried by the retry rule), the
// output sending in the 100-ms timer, the hourly reopening of the feed, the status line and
// the log file.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/translators/common/OutputServers.h"
#include "apps/translators/common/TranslatorMainunit.h"
#include "apps/translators/verdalix/Configmanager.h"
#include "apps/translators/verdalix/DistributionFeed.h"
#include "apps/translators/verdalix/Nmeamanager.h"
#include "apps/translators/verdalix/VerdalixWindows.h"
#include "iec450/PCapReceiveThread.h"

class QTimer;

namespace korvan::verdalix {

inline constexpr char kVerdalixVersion[] = "v1.3.1";

// The junction box (0 or 1) a captured frame comes from, by its source address and
// destination port; nullopt for any other frame.
std::optional<int> JunctionBoxOf(const iec450::CapturedFrame& frame, const config_manager& config);
// The capture filter of the junction boxes: -1 both, 0 or 1 one.
std::string JunctionBoxFilter(const config_manager& config, int box);

class TMainWin : public translators::TTranslatorMainWin {
public:
    TMainWin(config_manager& config, nmea_manager& manager, QWidget* parent = nullptr);
    ~TMainWin() override;

    VerdalixWindows* Windows = nullptr;
    QTimer* Timer1Hr;
    DistributionFeed WSocket1;

    bool OpenInput(int32_t mode, const std::string& fileName, int box);
    void Restart();
    void OpenDistributionInput();
    bool TrimLogFile();

    void Timer1SecTimer();
    void Timer100msTimer();
    void Timer1HrTimer();
    void Dispatch(uint32_t msg);
    void ProcessCapturedFrames();
    void FeedData(std::string text);

    translators::OutputServers& Outputs() { return Servers; }
    bool Ready() const { return ready; }
    bool MonitorOpen = false;

protected:
    void FormClose() override { WSocket1.Close(); }

private:
    void BindEvents();
    void MenuShowLogClick();
    void MenuDataMonitorClick();
    void MenuConfigClick();
    void OnCaptureReport(const iec450::CaptureReport& report);
    void ReopenFeed(int countdown);

    config_manager& Config;
    nmea_manager& Manager;
    translators::OutputServers Servers;

    bool started = false;
    bool settingsLoaded = false;
    bool ready = false;
    bool activeShown = false;
    bool dataSeen = false;
    bool idle = true;
    int trimCountdown = 86400;
    bool inputConnected = false;
    int inputCountdown = 2;
    int inputAttempts = 0;
    int feedDataCountdown = -1;
    int feedCountdown = 0;
};

}  // namespace korvan::verdalix
