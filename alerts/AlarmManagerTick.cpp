// The one-second alert tick, the change notification and the alert order.

#include <algorithm>

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"
#include "platform/win/Trace.h"

namespace korvan::alerts {
namespace {

bool IsAlarmOrWarning(const TAlarm& a) { return a.Priority == 2 || a.Priority == 3; }
bool IsCautionPriority(const TAlarm& a) { return a.Priority == 1; }
bool IsVS(char s) { return s == 'V' || s == 'S'; }

// -1: x first, 1: y first, 0: this rule does not tell them apart.
int Order(bool xFirst, bool yFirst) { return xFirst ? -1 : (yFirst ? 1 : 0); }

}  // namespace

bool AlertPrecedes(const TAlarm& x, const TAlarm& y) {
    const char sx = x.StateLetter(), sy = y.StateLetter();
    const int rules[] = {
        Order(sx != 'N' && sy == 'N', sy != 'N' && sx == 'N'),
        Order(IsAlarmOrWarning(x) && IsCautionPriority(y), IsAlarmOrWarning(y) && IsCautionPriority(x)),
        Order(IsVS(sx) && !IsVS(sy), IsVS(sy) && !IsVS(sx)),
        Order(sx == 'U' && sy != 'U', sy == 'U' && sx != 'U'),
        Order(x.Priority == 3 && (y.Priority == 2 || y.Priority == 1),
              y.Priority == 3 && (x.Priority == 2 || x.Priority == 1)),
        Order(sx == 'A' && sy != 'A', sy == 'A' && sx != 'A'),
        Order(sx == 'O' && sy != 'O', sy == 'O' && sx != 'O'),
        Order(x.Changed > y.Changed, y.Changed > x.Changed),
        Order(x.ChangedMs > y.ChangedMs, y.ChangedMs > x.ChangedMs),
        Order(x.Identifier < y.Identifier, y.Identifier < x.Identifier),
        Order(x.Instance > y.Instance, y.Instance > x.Instance),
    };
    for (int r : rules)
        if (r != 0) return r < 0;
    return false;
}

// Each autopilot alert steps its own relay counters; the received-sentence record only holds
// those of whichever alert's sentence came last, so counting from it would mix two alerts.
void AlarmManager::RelayEscalationStep(TAlarm& a) const {
    if (a.Type == AT_EXTERNAL_AUTOPILOT) a.RelayEscalation = (a.RelayEscalation + 1) % 9;
}

void AlarmManager::RelayRevisionStep(TAlarm& a) const {
    if (a.Type == AT_EXTERNAL_AUTOPILOT) a.RelayRevision = (a.RelayRevision + 1) % 99;
}

bool AlarmManager::TakeBackupAlarmState() {
    BackupAlarmReported = BackupAlarmRaised;
    return BackupAlarmRaised;
}

void AlarmManager::AlertTick() {
    try {
        AlertTickBody();
    } catch (const std::exception& e) {
        win::LogError("AlarmManager::AlertTick", e.what());
    } catch (...) {
        win::LogError("AlarmManager::AlertTick", "unknown exception");
    }
}

namespace {
bool IsTrackControlWarning(tagALARM_TYPES type) {
    return type == AT_CHANGE_COURSE_EARLY || type == AT_CHANGE_COURSE_LAST || type == AT_TRACK_CONTROL_STOPPED || type == AT_APPROACHING_FINAL_WP;
}
void EndAlert(TAlarm& a) {
    a.Active = a.Silenced = a.Transferred = false;
    a.Acknowledged = true;
}
}  // namespace

// What one tick gathers over the alert list, and the current alert's own findings.
struct AlarmManager::TickPass {
    bool alarmPending = false;  // an alarm is active, unacknowledged, not silenced, not transferred
    bool repeatDue = false;     // the display monitor asked for the warning repeat
    bool tc4 = false;           // track control with an autopilot of type 4
    double repeatPeriod = 0;
    bool notify = false, sound = false, backup = false, recentAck = false;
    std::vector<tagALARM_TYPES> replaced;  // types marked for replacement
    // The current alert:
    double now = 0;
    bool ended = false;         // ended as a track-control warning in this tick
    bool silenceEnded = false;

    void Mark(tagALARM_TYPES type) {
        if (std::find(replaced.begin(), replaced.end(), type) == replaced.end()) replaced.push_back(type);
    }
};

// The rules of the tick, in the order they are applied to each alert; each answers whether it
// changed the alert (a new revision).
const AlarmManager::TickRule AlarmManager::kTickRules[] = {
    &AlarmManager::AnnounceAfterDelay,
    &AlarmManager::EndLongTrackControlWarning,
    &AlarmManager::EscalateWarning,
    &AlarmManager::EscalateExternalAutopilotWarning,
    &AlarmManager::RepeatSwitchToHeadingControl,
    &AlarmManager::RepeatExternalAutopilotReminder,
    &AlarmManager::CallBackupNavigator,
    &AlarmManager::TakeBackTransferWithoutHeartbeat,
    &AlarmManager::EndSilence,
    &AlarmManager::RepeatWarning,
    &AlarmManager::NoteRecentAcknowledge,
};

void AlarmManager::TickOutputPorts() {
    if (OutputModeValue == 1) {
        if (!PortQueue(AlertPort::Alarm).Empty()) needs_.sentences->SignalAlarmComOut();
        if (tickCountdown_ == 0) {
            tickCountdown_ = 55;
            bool any = false;
            for (const TAlarm& a : AlertList) {
                const bool listed = a.Priority >= 3 || (a.Priority == 2 && settings_.alarm_send_warnings) ||
                                    (a.Priority == 1 && settings_.alarm_send_cautions);
                if (!listed) continue;
                QueueAlarmPortSentence(FormatAlr(a, settings_.alarm_set_number_to_type), false);
                any = true;
            }
            if (!any) QueueAlarmPortSentence(FormatEmptyAlr(), false);
            needs_.sentences->SignalAlarmComOut();
        }
    } else if (OutputModeValue == 2) {
        for (AlertPort port : {AlertPort::Alarm, AlertPort::Vdr, AlertPort::Ins})
            if (!PortQueue(port).Empty()) SignalPort(port);
        if (tickCountdown_ == 0) {
            tickCountdown_ = 28;
            QueueAlcList();
            const std::string hbt = FormatHbt(SuspendedValue ? 'V' : 'A', HeartbeatSequence);
            QueuePortSentence(AlertPort::Alarm, hbt, true);
            QueuePortSentence(AlertPort::Ins, hbt, true);
            HeartbeatSequence = (HeartbeatSequence + 1) % 10;
            for (AlertPort port : {AlertPort::Alarm, AlertPort::Vdr, AlertPort::Ins}) SignalPort(port);
        }
    }
}

// A new alert is announced once the announce delay has passed; a warning sounds then unless an
// alarm is pending.
bool AlarmManager::AnnounceAfterDelay(TAlarm& a, TickPass& pass) {
    if (a.Announced || pass.now - a.Raised < AnnounceDelay) return false;
    a.Announced = true;
    if (a.Priority == 2 && a.Active && !a.Acknowledged && !a.Silenced && !a.Transferred && !pass.alarmPending)
        needs_.sentences->TriggerWarningSound();
    else
        a.WarningSounded = true;
    if (settings_.vidorra_enabled && settings_.vidorra_hide_on_alarm) needs_.window->SendAlertOccurred();
    needs_.window->RestoreMonitorInputOnAlert();
    pass.notify = true;
    return false;
}

// With a type-4 autopilot, a track-control warning unacknowledged for the escalation period
// ends and is replaced by its alarm.
bool AlarmManager::EndLongTrackControlWarning(TAlarm& a, TickPass& pass) {
    if (!(pass.tc4 && a.EscalatesToAlarm && !a.Acknowledged && a.Priority == 2 && !a.Transferred && a.Active &&
          IsTrackControlWarning(a.Type) && pass.now - a.Raised > EscalationPeriod))
        return false;
    pass.Mark(a.Type);
    EndAlert(a);
    pass.ended = true;
    return true;
}

// An escalating warning unacknowledged for its escalation delay becomes an alarm (the anchor
// watch warning and, with a type-4 autopilot, a track-control warning are replaced instead).
bool AlarmManager::EscalateWarning(TAlarm& a, TickPass& pass) {
    if (pass.ended || a.External || !a.EscalatesToAlarm || a.Acknowledged || a.Priority != 2 || a.Silenced ||
        a.Transferred || !(a.Active || !a.EscalateOnlyWhileActive) ||
        pass.now - a.Raised <= a.EscalationDelay * EscalationPeriod)
        return false;
    if ((!LegacyMode2 && a.Type == AT_ANCHOR_WATCH_WARNING) || (pass.tc4 && IsTrackControlWarning(a.Type))) {
        pass.Mark(a.Type);
        EndAlert(a);
    } else {
        a.Priority = 3;
        a.StepEscalation();
        a.Escalated = pass.now;
    }
    return true;
}

// The supervised autopilot's warning escalates here while its link is alive and it does not
// report the state itself.
bool AlarmManager::EscalateExternalAutopilotWarning(TAlarm& a, TickPass& pass) {
    if (!(settings_.tc_np5000_update_state <= 0 && a.External && a.Type == AT_EXTERNAL_AUTOPILOT && BamLinkAlive &&
          !a.Acknowledged && a.Priority == 2 && pass.now - a.Raised > EscalationPeriod))
        return false;
    a.Priority = 3;
    RelayEscalationStep(a);
    a.StepEscalation();
    a.RelayEscalated = true;
    a.Escalated = pass.now;
    return true;
}

// "Switch to heading control" comes back unacknowledged every four escalation periods.
bool AlarmManager::RepeatSwitchToHeadingControl(TAlarm& a, TickPass& pass) {
    if (a.External || a.Type != AT_SWITCH_TO_HEADING_CONTROL || pass.now - a.Escalated <= 4 * EscalationPeriod)
        return false;
    const bool changed = a.Acknowledged;
    a.Acknowledged = false;
    a.Escalated = pass.now;
    if (a.Priority == 2) pass.sound = pass.notify = true;
    return changed;
}

// The supervised autopilot's alerts 18063 and 18078 sound again every four escalation periods
// while unacknowledged.
bool AlarmManager::RepeatExternalAutopilotReminder(TAlarm& a, TickPass& pass) {
    if (!(a.External && (a.Identifier == 18063 || a.Identifier == 18078) && !a.Acknowledged &&
          pass.now - a.Escalated > 4 * EscalationPeriod))
        return false;
    a.Escalated = pass.now;
    if (a.Priority == 2) pass.sound = pass.notify = true;
    return false;
}

// An alarm unacknowledged for the escalation period calls the backup navigator.
bool AlarmManager::CallBackupNavigator(TAlarm& a, TickPass& pass) {
    if (BackupAlarmRaised || BackupAlarmReported ||
        !((a.Type == AT_EXTERNAL_AUTOPILOT && BamLinkAlive) || a.BackupEscalation) || a.Priority < 3 ||
        a.Acknowledged || !a.Active || pass.now - std::max(a.Escalated, a.SilenceHold) <= EscalationPeriod)
        return false;
    BackupAlarmRaised = true;
    bool changed = false;
    if (!a.BackupRaised) {
        a.BackupRaised = true;
        RelayEscalationStep(a);
        a.StepEscalation();
        changed = true;
    }
    if (BackupAlarmRaised != BackupAlarmReported) needs_.sentences->SetBnwasOutputDue();
    pass.backup = true;
    return changed;
}

// A transferred alert comes back when the central alert management's heartbeat is gone.
bool AlarmManager::TakeBackTransferWithoutHeartbeat(TAlarm& a, TickPass&) {
    if (LegacyMode2 || a.External || !a.Transferred || HeartbeatAlive) return false;
    a.Transferred = false;
    return true;
}

// A silence lasts one escalation period.
bool AlarmManager::EndSilence(TAlarm& a, TickPass& pass) {
    if (a.External || !a.Silenced || a.Acknowledged || a.Transferred || pass.now - a.SilencedAt <= EscalationPeriod)
        return false;
    a.Silenced = false;
    pass.silenceEnded = true;
    return false;
}

// An active warning is repeated after the warning repeat period (escalating ones only note the
// monitor's repeat).
bool AlarmManager::RepeatWarning(TAlarm& a, TickPass& pass) {
    if (a.Priority != 2 || !a.Active || a.Acknowledged || a.Silenced || a.Transferred) return false;
    bool changed = false;
    if (!a.EscalatesToAlarm && pass.now - a.LastRepeat > pass.repeatPeriod) {
        RelayEscalationStep(a);
        a.StepEscalation();
        a.LastRepeat = pass.now - RepeatAdvance;
        changed = pass.sound = true;
    }
    if (pass.repeatDue && !a.WarningSounded) {
        a.WarningSounded = true;
        if (a.EscalatesToAlarm) pass.notify = true;
    }
    return changed;
}

bool AlarmManager::NoteRecentAcknowledge(TAlarm& a, TickPass& pass) {
    if ((a.Priority == 2 || a.Priority == 1) && (a.Acknowledged || a.Transferred) &&
        pass.now - a.Changed < EscalationPeriod)
        pass.recentAck = true;
    return false;
}

// A changed alert gets a new revision, reported; one whose silence ended is back in state V: a
// new revision, reported, with its time kept.
void AlarmManager::ReviseAfterTick(TAlarm& a, bool changed, bool silenceEnded) {
    if (changed) {
        Stamp(a);
        RelayRevisionStep(a);
        a.StepRevision();
        if (OutputModeValue == 2) QueueAlf(a);
    } else if (silenceEnded) {
        a.StepRevision();
        if (OutputModeValue == 2) QueueAlf(a);
    }
}

// Alerts ended in this tick are replaced by their successors.
bool AlarmManager::ReplaceEndedAlerts(const std::vector<tagALARM_TYPES>& replaced) {
    struct Replacement {
        tagALARM_TYPES from, to;
        const char* description;
    };
    static constexpr Replacement kReplacements[] = {
        {AT_ANCHOR_WATCH_WARNING, AT_ANCHOR_WATCH_ALARM, "Anchor watch"}, {AT_CHANGE_COURSE_EARLY, AT_WOP_MINUTES_ALARM, ""}, {AT_CHANGE_COURSE_LAST, AT_WOP_SECONDS_ALARM, ""}, {AT_TRACK_CONTROL_STOPPED, AT_TRACK_CONTROL_STOPPED_ALARM, ""}, {AT_APPROACHING_FINAL_WP, AT_TRACK_END_ALARM, ""}};
    bool any = false;
    for (const Replacement& r : kReplacements) {
        if (std::find(replaced.begin(), replaced.end(), r.from) == replaced.end()) continue;
        std::erase_if(AlertList, [&r](const TAlarm& a) { return a.Type == r.from; });
        RaiseAlert(SingleKey(r.to), r.to, r.description);
        any = true;
    }
    return any;
}

// With a type-4 autopilot and track-control data flowing, track control stops when both
// position sensors stay lost through the countdown.
void AlarmManager::TickTrackControlStop(bool tc4) {
    if (!tc4 || needs_.sentences->TrackControlDataTimeout() <= 0) return;
    if (TrackControlStopTicks < 480) {
        ++TrackControlStopTicks;
    } else if (TrackControlStopCountdown >= 0) {
        --TrackControlStopCountdown;
        if (TrackControlStopCountdown == 0 && needs_.sentences->AutopilotMode() == 'T' && !SensorAvailable[0] &&
            !SensorAvailable[1]) {
            needs_.sentences->SetTrackPositionLost(true);
            RaiseAlert(SingleKey(AT_TRACK_CONTROL_STOPPED), AT_TRACK_CONTROL_STOPPED, "");
        }
    }
}

void AlarmManager::AlertTickBody() {
    if (tickCountdown_ > 0) --tickCountdown_;
    TickOutputPorts();

    TickPass pass;
    for (const TAlarm& a : AlertList)
        if (a.Priority >= 3 && a.Active && !a.Acknowledged && !a.Silenced && !a.Transferred) pass.alarmPending = true;
    pass.repeatDue = WarningRepeatDue.load();
    pass.repeatPeriod = settings_.warning_repeat_60s ? WarningRepeatShort : WarningRepeatLong;
    pass.tc4 = settings_.TrackControlWithAutopilot(4);

    for (TAlarm& a : AlertList) {
        pass.now = Now();
        pass.ended = pass.silenceEnded = false;
        bool changed = false;
        for (TickRule rule : kTickRules) changed = (this->*rule)(a, pass) || changed;
        if (changed || pass.silenceEnded) pass.notify = true;
        ReviseAfterTick(a, changed, pass.silenceEnded);
    }

    if (RecentAckActivity && !pass.recentAck) pass.notify = true;
    RecentAckActivity = pass.recentAck;
    if (pass.sound) needs_.sentences->TriggerWarningSound();
    if (pass.repeatDue) needs_.window->SendAlertOccurred();
    WarningRepeatDue.store(false);
    if (pass.backup) RaiseAlert(SingleKey(AT_BACKUP_NAVIGATOR), AT_BACKUP_NAVIGATOR, "");
    if (ReplaceEndedAlerts(pass.replaced)) pass.notify = false;
    if (pass.notify) NotifyChanged();

    TickTrackControlStop(pass.tc4);

    SentenceQueue& autopilot = PortQueue(AlertPort::Autopilot);
    if (!autopilot.Empty()) {
        if (BamLinkAlive) needs_.sentences->SignalNP5000ComOut();
        else autopilot.Clear();
    }
}

void AlarmManager::NotifyChanged() {
    if (OutputModeValue == 1) tickCountdown_ = 0;
    bool backupRequest = AutopilotBackupRequest;
    const double now = Now();
    bool alarmsSounding = false, warningsSounding = false, buzzer = false;
    for (TAlarm& a : AlertList) {
        if (((a.Type == AT_EXTERNAL_AUTOPILOT && BamLinkAlive) || (a.Priority >= 3 && a.BackupEscalation)) &&
            a.Priority >= 3 && !a.Acknowledged && a.Active &&
            now - std::max(a.Escalated, a.SilenceHold) > EscalationPeriod) {
            backupRequest = true;
            if (!a.BackupRaised) {
                a.BackupRaised = true;
                RelayEscalationStep(a);
                a.StepEscalation();
                Stamp(a);
                RelayRevisionStep(a);
                a.StepRevision();
                if (OutputModeValue == 2) QueueAlf(a);
            }
        }
        if (a.Announced && !a.Acknowledged && !a.Silenced && !a.Transferred && a.Active) {
            if (a.Priority >= 3) alarmsSounding = true;
            else if (a.Priority == 2 && (!a.EscalatesToAlarm || !a.WarningSounded)) warningsSounding = true;
        }
        if (a.Priority >= 3 && !a.Acknowledged && !a.Transferred) buzzer = true;
    }
    std::stable_sort(AlertList.begin(), AlertList.end(), AlertPrecedes);

    const bool indication = needs_.sentences->MonitorAlarmIndicationOn();
    if (!indication && buzzer) needs_.sentences->SendMonitorCommand(37);
    else if (indication && !buzzer) needs_.sentences->SendMonitorCommand(38);
    needs_.sentences->SetMonitorAlertState(alarmsSounding, warningsSounding);

    if (backupRequest && !BackupAlarmRaised) {
        BackupAlarmRaised = true;
        if (BackupAlarmRaised != BackupAlarmReported) needs_.sentences->SetBnwasOutputDue();
        RaiseAlert(SingleKey(AT_BACKUP_NAVIGATOR), AT_BACKUP_NAVIGATOR, "");
    } else if (!backupRequest && BackupAlarmRaised) {
        BackupAlarmRaised = false;
        if (BackupAlarmRaised != BackupAlarmReported) needs_.sentences->SetBnwasOutputDue();
        RectifyAlert(SingleKey(AT_BACKUP_NAVIGATOR), AT_BACKUP_NAVIGATOR, nullptr, false);
    } else if (changeCallback_) {
        changeCallback_(0, InDangerUpdate, 0, 0, std::string());
    }
}

}  // namespace korvan::alerts
