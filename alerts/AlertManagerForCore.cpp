/*
 * Translates the core's alert calls into calls on the alert manager. Raising, rectifying and
 * silencing go straight through, while acknowledging by type, counting and the panel state gather
 * or convert values here. The manager is held by reference and must outlive this object; the list
 * copy is the only other state.
 */
#include "alerts/AlertManagerForCore.h"

#include <utility>

#include "alerts/AlarmManager.h"
#include "platform/win/Trace.h"

namespace korvan::alerts {

void AlertManagerForCore::RaiseAlert(int32_t key, tagALARM_TYPES type, const std::string& text)
{
    manager_.RaiseAlert(key, type, text);
}

void AlertManagerForCore::RectifyAlert(int32_t key, tagALARM_TYPES type) { manager_.RectifyAlert(key, type); }

void AlertManagerForCore::AcknowledgeFirstAlert() { manager_.AcknowledgeFirstAlert(); }

void AlertManagerForCore::AcknowledgeAllAnnounced() { manager_.AcknowledgeAllShown(); }

int32_t AlertManagerForCore::AcknowledgeAlertsOfType(tagALARM_TYPES type)
{
    // Matches are copied out first, so the walk over Alerts() has ended before an acknowledge can
    // touch the list. The count returned is of alerts picked.
    std::vector<std::pair<int32_t, tagALARM_TYPES>> picked;
    for (const TAlarm& alert : manager_.Alerts())
        if (alert.Type == type && alert.Active && !alert.Acknowledged) picked.emplace_back(alert.Key, alert.Type);
    for (const auto& [key, alertType] : picked) manager_.AcknowledgeAlert(key, alertType);
    return static_cast<int32_t>(picked.size());
}

int32_t AlertManagerForCore::SilenceAlarm(int32_t type) { return manager_.SilenceAlarm(type); }

core::AlertCounts AlertManagerForCore::CountActiveAlerts()
{
    core::AlertCounts counts;
    manager_.CountActiveAlerts(counts.alarms, counts.warnings, counts.cautions, &counts.unacknowledged);
    return counts;
}

void AlertManagerForCore::CopyAnnouncedAlertsToList()
{
    list_.clear();
    manager_.CopyAnnouncedAlerts(list_);
}

bool AlertManagerForCore::GetAlertPanelState(core::AlertPanelState& state)
{
    IndicatorState indicator;
    indicator.FontSize = state.textSize;
    const bool shown = manager_.GetIndicatorState(indicator);
    // The fields are filled even when the result is false.
    state.topIsAlarm = indicator.IsAlarm;
    state.alarmSoundWanted = indicator.AlarmSounding;
    state.warningSoundWanted = indicator.WarningSounding;
    state.topAcknowledged = indicator.Acknowledged;
    state.hazardActive = indicator.DangerActive;
    state.text = indicator.Text;
    // A font size of 0 keeps the caller's text size, which was also passed in as the starting
    // value.
    if (indicator.FontSize != 0) state.textSize = indicator.FontSize;
    state.priority = indicator.Priority;
    state.stateCode = indicator.StateNumber;
    return shown;
}

}  // namespace korvan::alerts
