#pragma once
// What the program gives the alert manager from above it: the main window's side (the route
// monitor's is in ForRouteMonitor.h).

#include "alerts/AlertManagerNeeds.h"

namespace korvan::core {
class MainWindowForCore;
}
namespace korvan::reports::pip {
class VidorraManager;
}

namespace korvan::mainwindow {

class MainWindowForAlertManager final : public alerts::MainWindowForAlerts {
public:
    MainWindowForAlertManager(const core::MainWindowForCore& window, reports::pip::VidorraManager& video)
        : window_(window), video_(video)
    {
    }
    // The "Standby Mode" box.
    bool StandbyMode() const override;
    // The program has no testing mode switch: never.
    bool TestingMode() const override;
    // To the video window, through its link (nothing while none is connected).
    void SendAlertOccurred() override;
    // The display comes back from an external video input (HideVideoOnAlarm).
    void RestoreMonitorInputOnAlert() override;

private:
    const core::MainWindowForCore& window_;
    reports::pip::VidorraManager& video_;
};

}  // namespace korvan::mainwindow
