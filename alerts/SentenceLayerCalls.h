#pragma once
// The sentence layer as the alert manager needs it: each call goes straight to the sentence
// layer's own function or table (port output threads, display monitor, time-out table, target
// table). The program connects it when it makes the alert manager.

#include "alerts/AlertManagerNeeds.h"

namespace korvan::alerts {

class SentenceLayerCalls final : public SentenceLayerForAlerts {
public:
    void SignalAlarmComOut() override;
    void SignalVdrComOut() override;
    void SignalInsComOut() override;
    void SignalNP5000ComOut() override;
    void TriggerWarningSound() override;
    void SetMonitorAlertState(bool alarmsSounding, bool warningsSounding) override;
    // The monitor's alarm indication is its backlight held at the minimum (command 37 on, 38 off).
    bool MonitorAlarmIndicationOn() const override;
    void SendMonitorCommand(int32_t command) override;
    void SetBnwasOutputDue() override;
    int32_t SensorTimeout(int32_t slot) const override;
    void SetSensorTimeout(int32_t slot, int32_t seconds) override;
    char AutopilotMode() const override;
    // The track-control data counter kept beyond the 24 supervised slots.
    int32_t TrackControlDataTimeout() const override;
    bool AisDataSeen() const override;
    void SetTrackPositionLost(bool lost) override;
    void SetTrackHeadingLost(bool lost) override;
    // The sensor's fix quality back to no fix and its mode indicator to none.
    void ResetPositionFix(int32_t sensor) override;
    // Every used slot 0..1999 of the source gets Status 'X': radar 1 the radar targets numbered
    // below 3000, radar 2 those from 3000, AIS the AIS kinds 4 to 7. The one-second target
    // pass then removes them.
    void ExpireTargets(TargetSource source) override;
    // Every AIS target (kinds 4, 5 and 7) goes through the acknowledge key's clean-up
    // (RemoveLostTarget): the lost ones are removed, the dangerous ones acknowledged.
    void RemoveLostAisTargets() override;
    std::optional<TargetLostInfo> TargetState(int32_t slot) const override;
    void SetTargetLostState(int32_t slot, int32_t lostState) override;
    void FreeTargetSlot(int32_t slot) override;
};

}  // namespace korvan::alerts
