#pragma once
// What the program gives the alert manager from above it: the main window's side (the route
// monitor's is in ForRouteMonitor.h).

#include "alerts/AlertManagerNeeds.h"

namespace korvan::core {
class MainWindowForCore;
}

namespace korvan::mainwindow {

class MainWindowForAlertManager final : public alerts::MainWindowForAlerts {
public:
    explicit MainWindowForAlertManager(const core::MainWindowForCore& window) : window_(window) {}
    // The "Standby Mode" box.
    bool StandbyMode() const override;
    // The program has no testing mode switch: never.
    bool TestingMode() const override;
    // No video window program runs beside this one: nothing to tell, only traced.
    void SendAlertOccurred() override;
    // The display comes back from an external video input (HideVideoOnAlarm).
    void RestoreMonitorInputOnAlert() override;

private:
    const core::MainWindowForCore& window_;
};

}  // namespace korvan::mainwindow
