// Read-only views of the alert list for the indicator, the counters, the route monitor and
// the alert list window. Only announced alerts are shown or counted.

#include "alerts/AlarmManager.h"

namespace korvan::alerts {

// These queries read the alert list in the order that the sort in NotifyChanged gave it. This one
// looks at the front entry alone, and GetIndicatorState takes the first announced entry as its
// candidate, so both depend on that sort having run. Sound and danger flags are instead gathered
// over the whole list.
bool AlarmManager::GetFirstUnacknowledged(int32_t& key, tagALARM_TYPES& type) const {
    if (AlertList.empty() || AlertList.front().Acknowledged) return false;
    key = AlertList.front().Key;
    type = AlertList.front().Type;
    return true;
}

void AlarmManager::CountActiveAlerts(int32_t& alarms, int32_t& warnings, int32_t& cautions,
                                     int32_t* unacknowledged) const {
    alarms = warnings = cautions = 0;
    if (unacknowledged) *unacknowledged = 0;
    for (const TAlarm& a : AlertList) {
        if (!a.Announced) continue;
        // Priorities below 2 all count as cautions. Announced alerts of priority 3, 2 and 1 with
        // only the 2 acknowledged give 1, 1, 1 and two unacknowledged.
        if (a.Priority >= 3) ++alarms;
        else if (a.Priority == 2) ++warnings;
        else ++cautions;
        if (unacknowledged && !a.Acknowledged) ++*unacknowledged;
    }
}

// An alert still in its announce delay also counts; only its type and acknowledgement are tested.
bool AlarmManager::IsAlertActive(tagALARM_TYPES type) const {
    for (const TAlarm& a : AlertList)
        if (a.Type == type && !a.Acknowledged) return true;
    return false;
}

void AlarmManager::CopyAnnouncedAlerts(std::vector<TAlarm>& out, double* time) {
    // The stamp starts at the present time and moves forward if a copied alert was raised later.
    // Alerts are appended to out, which is not cleared.
    ListStamp = Now();
    for (const TAlarm& a : AlertList) {
        if (!a.Announced) continue;
        out.push_back(a);
        if (a.Raised > ListStamp) ListStamp = a.Raised;
    }
    if (time) *time = Now();
}

bool AlarmManager::GetIndicatorState(IndicatorState& s) const {
    const int32_t keptFontSize = s.FontSize;
    s = IndicatorState{};
    s.FontSize = keptFontSize;
    const double now = Now();

    const TAlarm* candidate = nullptr;
    const TAlarm* topUnacknowledged = nullptr;
    for (const TAlarm& a : AlertList) {
        if (!a.Announced) continue;
        candidate = &a;
        break;
    }
    // An acknowledged or transferred alert below alarm priority leaves the indicator one
    // escalation period after its last change; an alarm stays.
    if (candidate) {
        if (!candidate->Acknowledged && !candidate->Transferred)
            topUnacknowledged = candidate;
        else if (candidate->Priority < 3 && now - candidate->Changed > EscalationPeriod)
            candidate = nullptr;
    }

    for (const TAlarm& a : AlertList) {
        if (!a.Announced) continue;
        // This comes before the acknowledgement test, so an acknowledged hazard still sets the
        // danger flag while it is active.
        if (a.Active && (a.Type == AT_SAFETY_CONTOUR || a.Type == AT_NAV_HAZARD_WARNING || a.Type == AT_NAV_HAZARD_CAUTION)) s.DangerActive = true;
        if (a.Acknowledged || a.Transferred || a.Silenced) continue;
        if (!a.Active) continue;
        if (a.Priority >= 3) s.AlarmSounding = true;
        else if (a.Priority == 2 && !(a.EscalatesToAlarm && a.WarningSounded)) s.WarningSounding = true;
    }

    const auto show = [&s](const TAlarm& a) {
        s.Text = a.Text;
        s.FontSize = a.FontSize;
        s.Priority = a.Priority;
        s.StateNumber = a.StateNumber();
        s.Shown = a;
    };
    // A priority 1 alert does not end here but goes on to the last branch.
    if (topUnacknowledged && topUnacknowledged->Priority > 1) {
        s.IsAlarm = topUnacknowledged->Priority > 2;
        show(*topUnacknowledged);
        s.Acknowledged = topUnacknowledged->Acknowledged;
        return true;
    }
    // The replay text appears only when no alert is left to show.
    if (!candidate) {
        if (!SuspendedValue) return false;
        s.IsAlarm = true;
        s.Acknowledged = true;
        s.Text = "  Replay !";
        s.FontSize = 32;
        return true;
    }
    s.IsAlarm = candidate->Priority >= 3;
    if (!s.IsAlarm) s.IsCaution = candidate->Priority == 1;
    show(*candidate);
    s.Acknowledged = true;
    return true;
}

}  // namespace korvan::alerts
