#pragma once
// What the program gives the alert manager's chart danger alerts: the chart manager's open
// databases, the main chart view's own-ship record, the anchor mode and the docking display's
// anchor-watch alarm.

#include "alerts/AlertManagerNeeds.h"

namespace korvan::mainwindow {

class TForm1;

class ChartsForAlertManager final : public alerts::ChartsForAlerts {
public:
    explicit ChartsForAlertManager(const TForm1& form) : form_(form) {}
    bool ChartDatabaseOpen() const override;
    std::optional<alerts::OwnShipViewState> MainViewOwnShip() const override;
    int32_t AnchorMode() const override;
    std::optional<bool> DockingAnchorWatchAlarm() const override;

private:
    const TForm1& form_;
};

}  // namespace korvan::mainwindow
