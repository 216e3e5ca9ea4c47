#include "mainwindow/MainAlertLinks.h"

#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/OutputThreads.h"

namespace korvan::mainwindow {

void MainAlertLinks::SignalAlarmComOut() { sentences::SignalAlarmComOut(); }
void MainAlertLinks::SignalVdrComOut() { sentences::SignalVdrComOut(); }
void MainAlertLinks::SignalInsComOut() { sentences::SignalInsComOut(); }
void MainAlertLinks::SignalNP5000ComOut() { sentences::SignalNP5000ComOut(); }
void MainAlertLinks::TriggerWarningSound() { sentences::TriggerWarningSound(); }
void MainAlertLinks::SetMonitorAlertState(bool alarms, bool warnings) { sentences::SetMonitorAlertState(alarms, warnings); }

}  // namespace korvan::mainwindow
