// Availability of the 24 sensor slots and the lost-sensor and track-control alerts that a
// loss or a return raises and rectifies; the warning/caution switches of chart areas and
// hazards; the removal of the track-control alerts.

#include <algorithm>
#include <iterator>

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::alerts {

// Each sensor slot has an availability flag, and a change between zero and non-zero runs a rule
// for that slot. SetSensorState detects the change, ApplySensorRule finds the rule in a table and
// hands it the present track-control settings, and the rule raises or rectifies alerts. Lost and
// returned rules come in pairs that must pick the same alert types under the same settings. A slot
// out of range reads as 0 and is ignored when set. The last methods remove alerts that a changed
// chart setting or an ended track has made obsolete.
uint8_t AlarmManager::GetSensorState(int32_t slot) const {
    if (slot < 0 || slot >= kSensorSlotCount) return 0;
    return SensorAvailable[static_cast<std::size_t>(slot)];
}

void AlarmManager::SetSensorState(int32_t slot, uint8_t available) {
    if (slot < 0 || slot >= kSensorSlotCount) return;
    uint8_t& stored = SensorAvailable[static_cast<std::size_t>(slot)];
    // Only zero against non-zero matters: going from 1 to 2 stores the 2 and runs no rule, so
    // repeated reports do not raise the alert again.
    if ((stored != 0) == (available != 0)) {
        stored = available;
        return;
    }
    // The loss or return actions run first; the new flag is stored after them.
    ApplySensorRule(slot, available == 0);
    SensorAvailable[static_cast<std::size_t>(slot)] = available;
}

// What the lost- and returned-sensor rules look at: track control installed, the autopilot type, track
// control with an autopilot of type 2 or above, the autopilot steering in track mode.
struct AlarmManager::SensorContext {
    bool tc = false;
    int32_t ap = 0;
    bool tc2 = false;
    bool track = false;
};

// This reads the timeout value and not SensorAvailable, which still holds the old state of the
// changing slot while its rule runs.
bool AlarmManager::SensorTimedOut(int32_t slot) const { return needs_.sentences->SensorTimeout(slot) <= 0; }

void AlarmManager::LostPositionSensor(int32_t slot, const SensorContext& c) {
    const bool first = slot == sentences::kTimeoutPosition1;
    if (LegacyMode && !c.tc2) {
        Raise(first ? AT_LOST_POSITION_1 : AT_LOST_POSITION_2);
    } else {
        // Losing the second sensor while steering in track mode adds these alerts to the warning
        // for the single sensor below.
        if (c.tc2 && SensorTimedOut(sentences::kTimeoutPosition1) && SensorTimedOut(sentences::kTimeoutPosition2) &&
            c.track) {
            Raise(AT_ALL_POSITIONS_LOST);
            Raise(AT_SWITCH_TO_HEADING_CONTROL);
            if (c.ap >= 3) {
                // This arms TickTrackControlStop, which with a type-4 autopilot and data flowing
                // first counts 480 ticks and then takes 110 down to 0. Track control therefore
                // stops on tick 590, nearly ten minutes later, if both sensors are still
                // unavailable and the autopilot is still in track mode.
                TrackControlStopCountdown = 110;
                TrackControlStopTicks = 0;
            }
        }
        Raise(first ? AT_LOST_POSITION_1_WARNING : AT_LOST_POSITION_2_WARNING);
    }
    Rectify(AT_POSITION_DIFFERENCE);
    // The fix index is zero-based: the first sensor is 0, the second is 1.
    needs_.sentences->ResetPositionFix(first ? 0 : 1);
}

void AlarmManager::LostHeadingSensor(int32_t slot, const SensorContext& c) {
    const bool first = slot == sentences::kTimeoutHeading1;
    if (c.tc && c.ap < 2) {
        Raise(first ? AT_LOST_HEADING_1 : AT_LOST_HEADING_2);
    } else {
        if (c.tc2 && SensorTimedOut(sentences::kTimeoutHeading1) && SensorTimedOut(sentences::kTimeoutHeading2) &&
            c.track) {
            Raise(AT_ALL_HEADINGS_LOST);
            // Unlike a position loss, this has no countdown: track control is reported stopped at
            // once. ReturnedHeadingSensor clears the heading-lost mark.
            if (c.ap >= 4) {
                Raise(AT_TRACK_CONTROL_STOPPED);
                Raise(AT_SWITCH_TO_MANUAL);
                needs_.sentences->SetTrackHeadingLost(true);
            }
        }
        const int32_t other = first ? sentences::kTimeoutHeading2 : sentences::kTimeoutHeading1;
        // Outside legacy mode the severity depends on the other sensor. If heading 1 fails while
        // heading 2 works, a caution is raised for 1; if heading 2 then fails too, it gets a
        // warning, and the caution for 1 is left as it was.
        if (LegacyMode || SensorTimedOut(other)) {
            Raise(first ? AT_LOST_HEADING_1_WARNING : AT_LOST_HEADING_2_WARNING);
        } else {
            const tagALARM_TYPES caution = first ? AT_LOST_HEADING_1_CAUTION : AT_LOST_HEADING_2_CAUTION;
            RaiseAlert(SingleKey(caution), caution, "");
        }
    }
    Rectify(AT_HEADING_DIFFERENCE);
}

// With track control of type 2 or above, or outside legacy mode, the loss changes nothing but the
// slot's flag.
void AlarmManager::LostCogSog(int32_t slot, const SensorContext& c) {
    if (LegacyMode && !c.tc2) Raise(slot == sentences::kTimeoutCogSog1 ? AT_LOST_COGSOG_1 : AT_LOST_COGSOG_2);
}

// The switch to heading control is requested only in track mode. With type 2 or above, the mode
// also decides which alert is raised, so the same loss gives a different alert type in and out of
// track mode.
void AlarmManager::LostSpeedLog(int32_t, const SensorContext& c) {
    if (!c.tc) {
        Raise(AT_LOST_WATER_SPEED_WARNING);
    } else if (c.ap < 2) {
        Raise(AT_LOST_WATER_SPEED);
        if (c.track) Raise(AT_SWITCH_TO_HEADING_CONTROL);
    } else if (c.track) {
        Raise(AT_LOST_WATER_SPEED);
        Raise(AT_SWITCH_TO_HEADING_CONTROL);
    } else {
        Raise(AT_LOST_WATER_SPEED_WARNING);
    }
}

void AlarmManager::LostRadarTargets(int32_t slot, const SensorContext&) {
    needs_.sentences->ExpireTargets(slot == sentences::kTimeoutRadarTargets1 ? TargetSource::Radar1 : TargetSource::Radar2);
}

void AlarmManager::LostAis(int32_t, const SensorContext&) {
    // A system that has not yet seen AIS data raises no alert for the silent slot, but its targets
    // are expired in either case.
    if (needs_.sentences->AisDataSeen()) RaiseAlert(kLostAisSensorKey, AT_LOST_AIS_SENSOR, "");
    needs_.sentences->ExpireTargets(TargetSource::Ais);
}

void AlarmManager::LostWind(int32_t, const SensorContext&) { Raise(AT_LOST_WIND); }

void AlarmManager::LostAutopilot(int32_t, const SensorContext& c) {
    // From type 2 up the loss is a warning in whatever mode; below that it matters only while
    // steering in track mode.
    if (c.ap >= 2) Raise(AT_LOST_AUTOPILOT_WARNING, "Autopilot data lost");
    if (c.track) {
        if (c.ap < 2) Raise(AT_LOST_AUTOPILOT, "Autopilot data lost");
        // The request to switch to heading control gives way to the report that track control has
        // stopped.
        Rectify(AT_SWITCH_TO_HEADING_CONTROL);
        Raise(AT_TRACK_CONTROL_STOPPED);
    }
    // With this flag down, the tick empties the autopilot queue instead of signalling it, and
    // external autopilot warnings no longer escalate there.
    BamLinkAlive = false;
}

void AlarmManager::LostMonitor(int32_t, const SensorContext&) {
    if (settings_.monitor_alarm) Raise(AT_LOST_MONITOR, "Lost monitor control and alert buzzer");
}

void AlarmManager::LostHeartbeat(int32_t, const SensorContext&) {
    Raise(AT_LOST_BAM_CONNECTION);
    // Outside LegacyMode2, the next tick takes transferred alerts of our own back, since the
    // central side is no longer heard.
    HeartbeatAlive = false;
}

void AlarmManager::LostAutopilotAlertLink(int32_t, const SensorContext& c) {
    if (c.tc && c.ap == 2) Raise(AT_LOST_AUTOPILOT_ALERT_LINK);
}

void AlarmManager::ReturnedPositionSensor(int32_t slot, const SensorContext& c) {
    const bool first = slot == sentences::kTimeoutPosition1;
    if (LegacyMode && !c.tc2) {
        Rectify(first ? AT_LOST_POSITION_1 : AT_LOST_POSITION_2);
    } else {
        Rectify(first ? AT_LOST_POSITION_1_WARNING : AT_LOST_POSITION_2_WARNING);
        Rectify(AT_ALL_POSITIONS_LOST);
        // One returned sensor is enough to call off the stop. The value -1 means idle, because the
        // tick counts down only from 0 or more.
        TrackControlStopCountdown = -1;
        TrackControlStopTicks = 0;
    }
    if (c.tc2) {
        Rectify(AT_SWITCH_TO_HEADING_CONTROL);
        needs_.sentences->SetTrackPositionLost(false);
        if (c.ap >= 3 && c.track) Raise(AT_VALID_POSITION_AVAILABLE);
    }
}

void AlarmManager::ReturnedHeadingSensor(int32_t slot, const SensorContext& c) {
    const bool first = slot == sentences::kTimeoutHeading1;
    if (c.tc && c.ap < 2) {
        Rectify(first ? AT_LOST_HEADING_1 : AT_LOST_HEADING_2);
    } else {
        // Whether the loss gave a warning or a caution depended on the other sensor at that
        // moment, and this is not recorded, so both are rectified.
        Rectify(first ? AT_LOST_HEADING_1_WARNING : AT_LOST_HEADING_2_WARNING);
        const tagALARM_TYPES caution = first ? AT_LOST_HEADING_1_CAUTION : AT_LOST_HEADING_2_CAUTION;
        RectifyAlert(SingleKey(caution), caution);
    }
    if (c.tc2) {
        Rectify(AT_ALL_HEADINGS_LOST);
        needs_.sentences->SetTrackHeadingLost(false);
    }
}

void AlarmManager::ReturnedCogSog(int32_t slot, const SensorContext& c) {
    if (LegacyMode && !c.tc2) Rectify(slot == sentences::kTimeoutCogSog1 ? AT_LOST_COGSOG_1 : AT_LOST_COGSOG_2);
}

void AlarmManager::ReturnedSpeedLog(int32_t, const SensorContext& c) {
    // The autopilot mode may have changed since the loss and cannot tell which of the two was
    // raised, so both are rectified.
    Rectify(AT_LOST_WATER_SPEED);
    Rectify(AT_LOST_WATER_SPEED_WARNING);
    if (c.tc) {
        Rectify(AT_SWITCH_TO_HEADING_CONTROL);
        if (c.ap >= 3 && c.track) Raise(AT_VALID_SPEED_AVAILABLE);
    }
}

void AlarmManager::ReturnedAis(int32_t, const SensorContext&) {
    if (needs_.sentences->AisDataSeen()) RectifyAlert(kLostAisSensorKey, AT_LOST_AIS_SENSOR);
}

void AlarmManager::ReturnedWind(int32_t, const SensorContext&) { Rectify(AT_LOST_WIND); }

void AlarmManager::ReturnedAutopilot(int32_t, const SensorContext& c) {
    Rectify(c.ap >= 2 ? AT_LOST_AUTOPILOT_WARNING : AT_LOST_AUTOPILOT);
}

void AlarmManager::ReturnedMonitor(int32_t, const SensorContext&) {
    if (settings_.monitor_alarm) Rectify(AT_LOST_MONITOR);
}

void AlarmManager::ReturnedHeartbeat(int32_t, const SensorContext&) { Rectify(AT_LOST_BAM_CONNECTION); }

void AlarmManager::ReturnedAutopilotAlertLink(int32_t, const SensorContext& c) {
    if (c.tc && c.ap == 2) Rectify(AT_LOST_AUTOPILOT_ALERT_LINK);
}

void AlarmManager::ApplySensorRule(int32_t slot, bool lost) {
    struct Row {
        int32_t slot;
        SensorRule lost;      // null: only marked lost
        SensorRule returned;  // null: only marked available
    };
    // The slots whose loss or return raises or rectifies alerts (or expires targets).
    static constexpr Row kRows[] = {
        {sentences::kTimeoutPosition1, &AlarmManager::LostPositionSensor, &AlarmManager::ReturnedPositionSensor},
        {sentences::kTimeoutPosition2, &AlarmManager::LostPositionSensor, &AlarmManager::ReturnedPositionSensor},
        {sentences::kTimeoutCogSog1, &AlarmManager::LostCogSog, &AlarmManager::ReturnedCogSog},
        {sentences::kTimeoutCogSog2, &AlarmManager::LostCogSog, &AlarmManager::ReturnedCogSog},
        {sentences::kTimeoutHeading1, &AlarmManager::LostHeadingSensor, &AlarmManager::ReturnedHeadingSensor},
        {sentences::kTimeoutHeading2, &AlarmManager::LostHeadingSensor, &AlarmManager::ReturnedHeadingSensor},
        {sentences::kTimeoutSpeedLog, &AlarmManager::LostSpeedLog, &AlarmManager::ReturnedSpeedLog},
        {sentences::kTimeoutRadarTargets1, &AlarmManager::LostRadarTargets, nullptr},
        {sentences::kTimeoutRadarTargets2, &AlarmManager::LostRadarTargets, nullptr},
        {sentences::kTimeoutAis, &AlarmManager::LostAis, &AlarmManager::ReturnedAis},
        {sentences::kTimeoutWind, &AlarmManager::LostWind, &AlarmManager::ReturnedWind},
        {sentences::kTimeoutAutopilotStatus, &AlarmManager::LostAutopilot, &AlarmManager::ReturnedAutopilot},
        {sentences::kTimeoutDisplayMonitor, &AlarmManager::LostMonitor, &AlarmManager::ReturnedMonitor},
        {sentences::kTimeoutAlertHeartbeat, &AlarmManager::LostHeartbeat, &AlarmManager::ReturnedHeartbeat},
        {sentences::kTimeoutAutopilotAlerts, &AlarmManager::LostAutopilotAlertLink,
         &AlarmManager::ReturnedAutopilotAlertLink},
    };
    const auto row = std::find_if(std::begin(kRows), std::end(kRows), [slot](const Row& r) { return r.slot == slot; });
    // A slot without a row has no side effects; SetSensorState still stores its flag.
    if (row == std::end(kRows)) return;
    const SensorRule rule = lost ? row->lost : row->returned;
    if (rule == nullptr) return;
    // The values fill SensorContext by position, so they must follow the order of its fields. Two
    // swapped bools would still compile.
    const SensorContext context{settings_.TrackControlInstalled, settings_.tc_ap_type,
                                settings_.TrackControlWithAutopilot(2), needs_.sentences->AutopilotMode() == 'T'};
    (this->*rule)(slot, context);
}


void AlarmManager::SwitchChartAreaKind(bool asWarning, bool& flag, tagALARM_TYPES warningType, tagALARM_TYPES cautionType) {
    if (asWarning == flag) return;
    flag = asWarning;
    const tagALARM_TYPES otherType = asWarning ? cautionType : warningType;
    bool removed = false;
    // The index stays put after a removal because the next alert moves into its place. With two
    // matching alerts at 0 and 1, removing 0 brings the second to 0, and stepping on would skip
    // it.
    for (std::size_t i = 0; i < AlertList.size();) {
        if (AlertList[i].Type != otherType) {
            ++i;
            continue;
        }
        CloseAndRemove(i);
        removed = true;
    }
    // The notification waits until the loop is done, since it sorts the list and would move
    // entries under the index.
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
    // The list holds both the warnings and the alarms that ReplaceEndedAlerts puts in their place,
    // so an alert is removed whichever stage it has reached. A new pair there needs both types
    // here.
    for (tagALARM_TYPES type : {AT_CHANGE_COURSE_EARLY, AT_CHANGE_COURSE_LAST, AT_TRACK_CONTROL_STOPPED, AT_APPROACHING_FINAL_WP, AT_WOP_MINUTES_ALARM, AT_WOP_SECONDS_ALARM, AT_TRACK_CONTROL_STOPPED_ALARM, AT_TRACK_END_ALARM, AT_ALL_POSITIONS_LOST, AT_ALL_HEADINGS_LOST, AT_SWITCH_TO_HEADING_CONTROL, AT_SWITCH_TO_MANUAL, AT_BACKUP_NAVIGATOR, AT_COURSE_DIFFERENCE, AT_LOW_SPEED_WARNING, AT_VALID_POSITION_AVAILABLE, AT_VALID_SPEED_AVAILABLE})
        RemoveAlertsOfType(type);
}

// This keeps three types that ClearTrackControlAlerts removes: the approach to the final waypoint,
// the track end alarm and the backup navigator call.
void AlarmManager::ClearRouteTrackControlAlerts() {
    if (!settings_.TrackControlWithAutopilot(4)) return;
    for (tagALARM_TYPES type : {AT_CHANGE_COURSE_EARLY, AT_CHANGE_COURSE_LAST, AT_TRACK_CONTROL_STOPPED, AT_WOP_MINUTES_ALARM, AT_WOP_SECONDS_ALARM, AT_TRACK_CONTROL_STOPPED_ALARM, AT_ALL_POSITIONS_LOST, AT_ALL_HEADINGS_LOST, AT_SWITCH_TO_HEADING_CONTROL, AT_SWITCH_TO_MANUAL, AT_COURSE_DIFFERENCE, AT_LOW_SPEED_WARNING, AT_VALID_POSITION_AVAILABLE, AT_VALID_SPEED_AVAILABLE})
        RemoveAlertsOfType(type);
}

}  // namespace korvan::alerts
