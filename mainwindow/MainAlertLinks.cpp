/*
 * Forwards the alert manager's requests to the sentence layer and stores nothing itself. Each
 * forwarding member has the same name as its target, so the namespace qualifier is essential:
 * without it the call would find the member and recurse without end.
 */
#include "mainwindow/MainAlertLinks.h"

#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorThreads.h"
#include "sentences/output/OutputRequests.h"
#include "sentences/output/OutputThreads.h"

namespace korvan::mainwindow {

void MainAlertLinks::SignalAlarmComOut() { sentences::SignalAlarmComOut(); }
void MainAlertLinks::SignalVdrComOut() { sentences::SignalVdrComOut(); }
void MainAlertLinks::SignalInsComOut() { sentences::SignalInsComOut(); }
void MainAlertLinks::SignalNP5000ComOut() { sentences::SignalNP5000ComOut(); }
void MainAlertLinks::TriggerWarningSound() { sentences::TriggerWarningSound(); }
void MainAlertLinks::SetMonitorAlertState(bool alarms, bool warnings) { sentences::SetMonitorAlertState(alarms, warnings); }
// The monitor's alarm indication is its backlight held at the minimum (command 37 on, 38 off).
bool MainAlertLinks::MonitorAlarmIndicationOn() const { return sentences::Monitor.backlightMinimum; }
void MainAlertLinks::SendMonitorCommand(int32_t command) { sentences::SendMonitorCommand(command); }
// This just raises a flag, so repeated calls before it is cleared count as one.
void MainAlertLinks::SetBnwasOutputDue() { sentences::BnwasOutputPending = true; }

}  // namespace korvan::mainwindow
