#include "mainwindow/links/alerts/ForAlerts.h"

#include "core/CoreNeeds.h"
#include "core/helpers/VideoOnAlarm.h"
#include "reports/pip/VidorraManager.h"

namespace korvan::mainwindow {

bool MainWindowForAlertManager::StandbyMode() const { return window_.StandbyBoxChecked(); }

bool MainWindowForAlertManager::TestingMode() const { return false; }

void MainWindowForAlertManager::SendAlertOccurred() { video_.SendAlertOccurred(); }

void MainWindowForAlertManager::RestoreMonitorInputOnAlert() { core::HideVideoOnAlarm(); }

}  // namespace korvan::mainwindow
