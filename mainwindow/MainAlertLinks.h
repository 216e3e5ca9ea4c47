#pragma once
// The alert manager's links into the sentence layer: its four port queues wake their output
// threads, and its sound and display monitor requests go to the monitor thread.

#include "alerts/AlertLinks.h"

namespace korvan::mainwindow {

class MainAlertLinks final : public alerts::AlertLinks {
public:
    void SignalAlarmComOut() override;
    void SignalVdrComOut() override;
    void SignalInsComOut() override;
    void SignalNP5000ComOut() override;
    void TriggerWarningSound() override;
    void SetMonitorAlertState(bool alarmsSounding, bool warningsSounding) override;
    bool MonitorAlarmIndicationOn() const override;
    void SendMonitorCommand(int32_t command) override;
    void SetBnwasOutputDue() override;
};

}  // namespace korvan::mainwindow
