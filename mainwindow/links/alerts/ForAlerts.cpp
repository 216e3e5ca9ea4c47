#include "mainwindow/links/alerts/ForAlerts.h"

#include "core/CoreNeeds.h"
#include "core/helpers/VideoOnAlarm.h"
#include "platform/win/Trace.h"

namespace korvan::mainwindow {

bool MainWindowForAlertManager::StandbyMode() const { return window_.StandbyBoxChecked(); }

bool MainWindowForAlertManager::TestingMode() const { return false; }

void MainWindowForAlertManager::SendAlertOccurred()
{
    win::Trace("MainWindowForAlertManager::SendAlertOccurred", "no video window to tell");
}

void MainWindowForAlertManager::RestoreMonitorInputOnAlert() { core::HideVideoOnAlarm(); }

}  // namespace korvan::mainwindow
