// Availability of the 24 sensor slots and the lost-sensor and track-control alerts that a
// loss or a return raises and rectifies; the warning/caution switches of chart areas and
// hazards; the removal of the track-control alerts.

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"

namespace korvan::alerts {

uint8_t AlarmManager::GetSensorState(int32_t slot) const {
    if (slot < 0 || slot >= kSensorSlotCount) return 0;
    return SensorAvailable[static_cast<std::size_t>(slot)];
}

void AlarmManager::SetSensorState(int32_t slot, uint8_t available) {
    if (slot < 0 || slot >= kSensorSlotCount) return;
    uint8_t& stored = SensorAvailable[static_cast<std::size_t>(slot)];
    if ((stored != 0) == (available != 0)) {
        stored = available;
        return;
    }
    // The flag goes in first, so that the actions see the slot's new state.
    stored = available;
    if (available != 0) SensorReturned(slot);
    else SensorLost(slot);
}

void AlarmManager::SensorLost(int32_t slot) {
    const AlertSettings& s = settings_;
    const bool tc = s.TrackControlInstalled;
    const int32_t ap = s.tc_ap_type;
    const bool tc2 = s.TrackControlWithAutopilot(2);
    const bool track = needs_.sentences->AutopilotMode() == 'T';
    const auto timedOut = [this](int32_t other) { return needs_.sentences->SensorTimeout(other) <= 0; };

    switch (slot) {
        case 0:
        case 1: {
            const int32_t alarm = slot == 0 ? 263 : 264;
            const int32_t warning = slot == 0 ? 558 : 559;
            if (LegacyMode && !tc2) {
                Raise(alarm);
            } else {
                if (tc2 && timedOut(0) && timedOut(1) && track) {
                    Raise(284);
                    Raise(562);
                    if (ap >= 3) {
                        TrackControlStopCountdown = 110;
                        TrackControlStopTicks = 0;
                    }
                }
                Raise(warning);
            }
            Rectify(272);
            needs_.sentences->ResetPositionFix(slot);
            break;
        }
        case 4:
        case 5: {
            const int32_t alarm = slot == 4 ? 274 : 275;
            const int32_t warning = slot == 4 ? 527 : 528;
            const int32_t caution = slot == 4 ? 1035 : 1036;
            const int32_t otherSlot = slot == 4 ? 5 : 4;
            if (tc && ap < 2) {
                Raise(alarm);
            } else {
                if (tc2 && timedOut(4) && timedOut(5) && track) {
                    Raise(285);
                    if (ap >= 4) {
                        Raise(560);
                        Raise(572);
                        needs_.sentences->SetTrackHeadingLost(true);
                    }
                }
                if (LegacyMode || timedOut(otherSlot)) Raise(warning);
                else RaiseAlert(caution + 1000, caution, "");
            }
            Rectify(268);
            break;
        }
        case 2: if (LegacyMode && !tc2) Raise(525); break;
        case 3: if (LegacyMode && !tc2) Raise(526); break;
        case 6:
            if (!tc) {
                Raise(529);
            } else if (ap < 2) {
                Raise(276);
                if (track) Raise(562);
            } else if (track) {
                Raise(276);
                Raise(562);
            } else {
                Raise(529);
            }
            break;
        case 7: needs_.sentences->ExpireTargets(TargetSource::Radar1); break;
        case 8: needs_.sentences->ExpireTargets(TargetSource::Radar2); break;
        case 11:
            if (needs_.sentences->AisDataSeen()) RaiseAlert(kLostAisSensorKey, AT_LOST_AIS_SENSOR, "");
            needs_.sentences->ExpireTargets(TargetSource::Ais);
            break;
        case 13: Raise(536); break;
        case 16:
            if (ap >= 2) Raise(565, "Autopilot data lost");
            if (track) {
                if (ap < 2) Raise(270, "Autopilot data lost");
                Rectify(562);
                Raise(560);
            }
            BamLinkAlive = false;
            break;
        case 18: if (s.monitor_alarm) Raise(273, "Lost monitor control and alert buzzer"); break;
        case 20:
            Raise(557);
            HeartbeatAlive = false;
            break;
        case 23: if (tc && ap == 2) Raise(566); break;
        default: break;
    }
}

void AlarmManager::SensorReturned(int32_t slot) {
    const AlertSettings& s = settings_;
    const bool tc = s.TrackControlInstalled;
    const int32_t ap = s.tc_ap_type;
    const bool tc2 = s.TrackControlWithAutopilot(2);
    const bool track = needs_.sentences->AutopilotMode() == 'T';

    switch (slot) {
        case 0:
        case 1:
            if (LegacyMode && !tc2) {
                Rectify(slot == 0 ? 263 : 264);
            } else {
                Rectify(slot == 0 ? 558 : 559);
                Rectify(284);
                TrackControlStopCountdown = -1;
                TrackControlStopTicks = 0;
            }
            if (tc2) {
                Rectify(562);
                needs_.sentences->SetTrackPositionLost(false);
                if (ap >= 3 && track) Raise(568);
            }
            break;
        case 4:
        case 5: {
            const int32_t caution = slot == 4 ? 1035 : 1036;
            if (tc && ap < 2) {
                Rectify(slot == 4 ? 274 : 275);
            } else {
                Rectify(slot == 4 ? 527 : 528);
                RectifyAlert(caution + 1000, caution);
            }
            if (tc2) {
                Rectify(285);
                needs_.sentences->SetTrackHeadingLost(false);
            }
            break;
        }
        case 2: if (LegacyMode && !tc2) Rectify(525); break;
        case 3: if (LegacyMode && !tc2) Rectify(526); break;
        case 6:
            Rectify(276);
            Rectify(529);
            if (tc) {
                Rectify(562);
                if (ap >= 3 && track) Raise(569);
            }
            break;
        case 11: if (needs_.sentences->AisDataSeen()) RectifyAlert(kLostAisSensorKey, AT_LOST_AIS_SENSOR); break;
        case 13: Rectify(536); break;
        case 16:
            if (ap >= 2) Rectify(565);
            else Rectify(270);
            break;
        case 18: if (s.monitor_alarm) Rectify(273); break;
        case 20: Rectify(557); break;
        case 23: if (tc && ap == 2) Rectify(566); break;
        default: break;
    }
}

void AlarmManager::SwitchChartAreaKind(bool asWarning, bool& flag, int32_t warningType, int32_t cautionType) {
    if (asWarning == flag) return;
    flag = asWarning;
    const int32_t otherType = asWarning ? cautionType : warningType;
    bool removed = false;
    for (std::size_t i = 0; i < AlertList.size();) {
        if (AlertList[i].Type != otherType) {
            ++i;
            continue;
        }
        CloseAndRemove(i);
        removed = true;
    }
    if (removed) NotifyChanged();
}

void AlarmManager::SetSpecialAreaWarning(bool asWarning) {
    SwitchChartAreaKind(asWarning, SpecialAreaAsWarning, AT_SPECIAL_AREA_WARNING, AT_SPECIAL_AREA_CAUTION);
}

void AlarmManager::SetNavHazardWarning(bool asWarning) {
    SwitchChartAreaKind(asWarning, NavHazardAsWarning, AT_NAV_HAZARD_WARNING, AT_NAV_HAZARD_CAUTION);
}

void AlarmManager::ClearTrackControlAlerts() {
    if (!settings_.TrackControlWithAutopilot(4)) return;
    for (int32_t type : {540, 541, 560, 567, 286, 287, 288, 289, 284, 285, 562, 572, 561, 563, 564, 568, 569})
        RemoveAlertsOfType(type);
}

void AlarmManager::ClearRouteTrackControlAlerts() {
    if (!settings_.TrackControlWithAutopilot(4)) return;
    for (int32_t type : {540, 541, 560, 286, 287, 288, 284, 285, 562, 572, 563, 564, 568, 569})
        RemoveAlertsOfType(type);
}

}  // namespace korvan::alerts
