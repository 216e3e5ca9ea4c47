/*
 * Answers the alert manager's chart danger questions by reading the form's current state at each
 * call, keeping no copy of its own.
 */
#include "mainwindow/links/alerts/ForChartDangerAlerts.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "navtools/docking/TDockingForm.h"

#include "alerts/windows/OwnShipDangerCheck.h"
#include "chartmanager/MapManager.h"
#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"

namespace korvan::mainwindow {

bool ChartsForAlertManager::ChartDatabaseOpen() const
{
    return form_.ChartManager && form_.ChartManager->GetDatabaseCount() > 0;
}

std::optional<alerts::OwnShipViewState> ChartsForAlertManager::MainViewOwnShip() const
{
    if (!form_.MainView) return std::nullopt;
    return alerts::OwnShipOfView(*form_.MainView);
}

int32_t ChartsForAlertManager::AnchorMode() const { return core::SettingsBlock.anchor_mode; }

// An empty result means there is no docking display, which differs from false: a display whose
// anchor alarm is off.
std::optional<bool> ChartsForAlertManager::DockingAnchorWatchAlarm() const
{
    const DockingDisplay* docking = DockingOf(form_);
    if (docking == nullptr) return std::nullopt;
    return docking->Form().AnchorAlarm;
}

}  // namespace korvan::mainwindow
