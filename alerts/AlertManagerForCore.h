#pragma once
// The alert manager as the core's alert display, acknowledge action and target filter need it.
// It also keeps the alert list's copy of the announced alerts, which the alert list window
// shows once it exists.

#include <vector>

#include "alerts/TAlarm.h"
#include "core/helpers/ManagerLinks.h"

namespace korvan::alerts {

class AlarmManager;

class AlertManagerForCore final : public core::AlertManagerLink {
public:
    explicit AlertManagerForCore(AlarmManager& manager) : manager_(manager) {}

    void RaiseAlert(int32_t instanceKey, tagALARM_TYPES alertType, const std::string& text) override;
    void RectifyAlert(int32_t instanceKey, tagALARM_TYPES alertType) override;
    void AcknowledgeFirstAlert() override;
    void AcknowledgeAllAnnounced() override;
    int32_t AcknowledgeAlertsOfType(tagALARM_TYPES alertType) override;
    int32_t SilenceAlarm(int32_t alertType) override;
    core::AlertCounts CountActiveAlerts() override;
    void CopyAnnouncedAlertsToList() override;
    bool GetAlertPanelState(core::AlertPanelState& state) override;

    // The alert list's copy, as the last CopyAnnouncedAlertsToList made it.
    const std::vector<TAlarm>& ListCopy() const { return list_; }

private:
    AlarmManager& manager_;
    std::vector<TAlarm> list_;
};

}  // namespace korvan::alerts
