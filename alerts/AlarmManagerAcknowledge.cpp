// Acknowledge and silence: the operator's actions and the ones other equipment sends, with
// the forwarding of actions on alerts that other equipment owns and the side effects on
// route points and targets.

#include <algorithm>
#include <string>
#include <vector>

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"

namespace korvan::alerts {

// The common acknowledge step on one record. Returns true when the record was treated here.
bool AlarmManager::AcknowledgeStep(std::size_t index, bool& acknowledgedNow, bool& removed) {
    // The reference dies with the erase below, so the record is stamped, acknowledged and reported
    // first. After a removal the same index names the next record or the end of the list.
    TAlarm& a = AlertList[index];
    StampAndRevise(a);
    acknowledgedNow = a.Acknowledge(BamLinkAlive);
    if (OutputModeValue == 2) QueueAlf(a);
    // An acknowledged alert whose condition has ended has nothing left to show, so it leaves the
    // list here.
    removed = !a.Active;
    if (removed) {
        if (OutputModeValue == 1 && settings_.alarm_send_remove_alr) QueueClosingAlr(a, true);
        AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

void AlarmManager::AcknowledgeAlert(int32_t key, tagALARM_TYPES type, const AlertObjectKey* objectKey) {
    if (SuspendedValue) return;
    TAlarm* a = Find(key, type, objectKey);
    if (!a) return;
    // The equipment that owns the alert decides on it, so the command is passed on and this record
    // stays as it is.
    if (IsForwarded(*a)) {
        ForwardCommand(*a, 'A', "EI");
        return;
    }
    // Key and type are copied because AcknowledgeStep may erase the record that a points to.
    const int32_t foundKey = a->Key;
    const tagALARM_TYPES foundType = a->Type;
    bool now = false, removed = false;
    AcknowledgeStep(static_cast<std::size_t>(a - AlertList.data()), now, removed);
    if (now) ApplyAcknowledgeSideEffects(foundKey, foundType, true);
    NotifyChanged();
}

void AlarmManager::AcknowledgeFirstAlert() {
    for (std::size_t i = 0; i < AlertList.size(); ++i) {
        const TAlarm& a = AlertList[i];
        // The first acknowledged record ends the search, so the walk relies on unacknowledged
        // alerts standing ahead of acknowledged ones. Records not yet announced are passed over.
        if (a.Acknowledged) return;
        if (!a.Announced) continue;
        if (IsForwarded(a)) {
            ForwardCommand(a, 'A', "EI");
            return;
        }
        const int32_t key = a.Key;
        const tagALARM_TYPES type = a.Type;
        bool now = false, removed = false;
        AcknowledgeStep(i, now, removed);
        if (now) ApplyAcknowledgeSideEffects(key, type, true);
        NotifyChanged();
        return;
    }
}

// Returns the key of the last own alert treated, or -1 when there was none, which includes the
// case where the matches were just forwarded.
int32_t AlarmManager::AcknowledgeMatching(const std::function<bool(const TAlarm&)>& picks) {
    struct Noted {
        int32_t key;
        tagALARM_TYPES type;
    };
    // Side effects wait until the walk is over, because they can rectify other alerts, and a
    // change to the list would upset the index.
    std::vector<Noted> noted;
    int32_t lastKey = -1;
    bool treated = false;
    for (std::size_t i = 0; i < AlertList.size();) {
        const TAlarm& a = AlertList[i];
        if (a.Acknowledged || !picks(a)) {
            ++i;
            continue;
        }
        if (IsForwarded(a)) {
            ForwardCommand(a, 'A', "EI");
            ++i;
            continue;
        }
        const Noted copy{a.Key, a.Type};
        lastKey = a.Key;
        treated = true;
        bool now = false, removed = false;
        AcknowledgeStep(i, now, removed);
        if (now) noted.push_back(copy);
        // After a removal the next record has moved into this place: when index 2 goes, the old 3
        // is now at 2, and stepping on would skip it.
        if (!removed) ++i;
    }
    for (const Noted& n : noted) ApplyAcknowledgeSideEffects(n.key, n.type, true);
    if (treated) NotifyChanged();
    return lastKey;
}

void AlarmManager::AcknowledgeAllShown(std::optional<double> limit) {
    // Without a limit the cut-off is ListStamp. Alerts raised after it stay unacknowledged; one
    // raised exactly then is included.
    const double until = limit.value_or(ListStamp);
    AcknowledgeMatching([until](const TAlarm& a) { return a.Raised <= until; });
}

int32_t AlarmManager::AcknowledgeByNumber(int32_t number) {
    return AcknowledgeMatching([number](const TAlarm& a) { return a.Number == number; });
}

void AlarmManager::SilenceStep(TAlarm& a) {
    StampAndRevise(a);
    a.Silence(BamLinkAlive, Now(), EscalationPeriod);
    if (OutputModeValue == 2) QueueAlf(a);
}

int32_t AlarmManager::SilenceAlarm(int32_t number) {
    // Each own alarm silenced is reported on its own. The report sorts the list (and may add or
    // end the backup navigator alarm), so the alarms are named first and found again by name.
    struct Named {
        int32_t key;
        tagALARM_TYPES type;
        AlertObjectKey objectKey;
        std::string mnemonic;
        int32_t identifier, instance;
        bool Is(const TAlarm& a) const {
            return a.Key == key && a.Type == type && a.ObjectKey == objectKey && a.Mnemonic == mnemonic &&
                   a.Identifier == identifier && a.Instance == instance;
        }
    };
    std::vector<Named> named;
    for (const TAlarm& a : AlertList) {
        if (a.Priority <= 2 || a.Number != number) continue;
        if (IsForwarded(a)) ForwardCommand(a, 'S', "EI");
        else named.push_back({a.Key, a.Type, a.ObjectKey, a.Mnemonic, a.Identifier, a.Instance});
    }
    int32_t result = -1;
    for (const Named& n : named) {
        const auto found = std::find_if(AlertList.begin(), AlertList.end(), [&n](const TAlarm& a) { return n.Is(a); });
        if (found == AlertList.end()) continue;
        SilenceStep(*found);
        result = found->Key;
        NotifyChanged();
    }
    return result;
}

void AlarmManager::SilenceAllAlarms() {
    bool silenced = false;
    for (TAlarm& a : AlertList) {
        if (a.Priority <= 2 || a.Acknowledged || a.Transferred) continue;
        if (IsForwarded(a)) {
            ForwardCommand(a, 'S', "EI");
            continue;
        }
        SilenceStep(a);
        silenced = true;
    }
    // Notified once, after the loop: the report sorts the list, which must not happen while the
    // loop holds a reference into it.
    if (silenced) NotifyChanged();
}

// A result of true comes from the RectifyAlert calls; the other paths return false even when they
// did something.
bool AlarmManager::ApplyAcknowledgeSideEffects(int32_t key, tagALARM_TYPES type, bool quiet) {
    if (type == AT_LOST_AIS_SENSOR) {
        needs_.sentences->RemoveLostAisTargets();
        return false;
    }
    if (type == AT_CRITICAL_ROUTE_POINT && key < 3000) {
        needs_.routeMonitor->AcknowledgeCriticalRoutePoint();
        return false;
    }
    // Keys 3000 to 5000 stand for target slots 0 to 2000, so key 3042 is slot 42. Other keys have
    // no target to treat.
    if (key < 3000 || key > 5000) return false;
    const int32_t slot = key - 3000;
    const std::optional<TargetLostInfo> target = needs_.sentences->TargetState(slot);
    if (!target) return false;
    if (target->lostState == 1) needs_.sentences->SetTargetLostState(slot, 5);
    // target is a copy taken before the write above, so a state of 1 still reads as 1 here and
    // does not enter the branch by itself.
    const int32_t lost = target->lostState;
    if (lost == 2 || lost == 3 || lost == -2 || type == AT_LOST_CPA || type == AT_LOST_AIS ||
        type == AT_LOST_AIS_ATON || type == AT_LOST_AIS_LOCATING_DEVICE) {
        // Both results are stored before they are combined; with || on the calls themselves,
        // success of the first would skip the second.
        const bool aton = RectifyAlert(key, AT_LOST_AIS_ATON, nullptr, quiet);
        const bool locating = RectifyAlert(key, AT_LOST_AIS_LOCATING_DEVICE, nullptr, quiet);
        if (target->status == 'X' || target->status == 'L') needs_.sentences->FreeTargetSlot(slot);
        return aton || locating;
    }
    return false;
}

}  // namespace korvan::alerts
