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
    }
}

namespace {
bool IsTrackControlWarning(int32_t type) {
    return type == 540 || type == 541 || type == 560 || type == 567;
}
void EndAlert(TAlarm& a) {
    a.Active = a.Silenced = a.Transferred = false;
    a.Acknowledged = true;
}
}  // namespace

void AlarmManager::AlertTickBody() {
    if (tickCountdown_ > 0) --tickCountdown_;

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

    bool alarmPending = false;
    for (const TAlarm& a : AlertList)
        if (a.Priority >= 3 && a.Active && !a.Acknowledged && !a.Silenced && !a.Transferred) alarmPending = true;
    const bool repeatDue = WarningRepeatDue.load();
    const double repeatPeriod = settings_.warning_repeat_60s ? WarningRepeatShort : WarningRepeatLong;
    const double minute30 = EscalationPeriod;
    bool notify = false, sound = false, backup = false, recentAck = false;
    std::vector<int32_t> replaced;  // types marked for replacement
    const auto mark = [&replaced](int32_t type) {
        if (std::find(replaced.begin(), replaced.end(), type) == replaced.end()) replaced.push_back(type);
    };
    const bool tc4 = settings_.TrackControlWithAutopilot(4);

    for (TAlarm& a : AlertList) {
        const double now = Now();
        bool changed = false, silenceEnded = false;

        if (!a.Announced && now - a.Raised >= AnnounceDelay) {
            a.Announced = true;
            if (a.Priority == 2 && a.Active && !a.Acknowledged && !a.Silenced && !a.Transferred && !alarmPending)
                needs_.sentences->TriggerWarningSound();
            else
                a.WarningSounded = true;
            if (settings_.vidorra_enabled && settings_.vidorra_hide_on_alarm) needs_.window->SendAlertOccurred();
            needs_.window->RestoreMonitorInputOnAlert();
            notify = true;
        }

        bool endedAsTrackWarning = false;
        if (tc4 && a.EscalatesToAlarm && !a.Acknowledged && a.Priority == 2 && !a.Transferred && a.Active &&
            IsTrackControlWarning(a.Type) && now - a.Raised > minute30) {
            mark(a.Type);
            EndAlert(a);
            changed = endedAsTrackWarning = true;
        }

        if (!endedAsTrackWarning && !a.External && a.EscalatesToAlarm && !a.Acknowledged && a.Priority == 2 &&
            !a.Silenced && !a.Transferred && (a.Active || !a.EscalateOnlyWhileActive) &&
            now - a.Raised > a.EscalationDelay * minute30) {
            if (!LegacyMode2 && a.Type == AT_ANCHOR_WATCH_WARNING) {
                mark(a.Type);
                EndAlert(a);
            } else if (tc4 && IsTrackControlWarning(a.Type)) {
                mark(a.Type);
                EndAlert(a);
            } else {
                a.Priority = 3;
                a.StepEscalation();
                a.Escalated = now;
            }
            changed = true;
        }

        if (settings_.tc_np5000_update_state <= 0 && a.External && a.Type == AT_EXTERNAL_AUTOPILOT &&
            BamLinkAlive && !a.Acknowledged && a.Priority == 2 && now - a.Raised > minute30) {
            a.Priority = 3;
            RelayEscalationStep(a);
            a.StepEscalation();
            a.RelayEscalated = true;
            a.Escalated = now;
            changed = true;
        }

        if (!a.External && a.Type == AT_SWITCH_TO_HEADING_CONTROL && now - a.Escalated > 4 * minute30) {
            if (a.Acknowledged) {
                a.Acknowledged = false;
                changed = true;
            }
            a.Escalated = now;
            if (a.Priority == 2) sound = notify = true;
        }

        if (a.External && (a.Identifier == 18063 || a.Identifier == 18078) && !a.Acknowledged &&
            now - a.Escalated > 4 * minute30) {
            a.Escalated = now;
            if (a.Priority == 2) sound = notify = true;
        }

        if (!BackupAlarmRaised && !BackupAlarmReported &&
            ((a.Type == AT_EXTERNAL_AUTOPILOT && BamLinkAlive) || a.BackupEscalation) && a.Priority >= 3 &&
            !a.Acknowledged && a.Active && now - std::max(a.Escalated, a.SilenceHold) > minute30) {
            BackupAlarmRaised = true;
            if (!a.BackupRaised) {
                a.BackupRaised = true;
                RelayEscalationStep(a);
                a.StepEscalation();
                changed = true;
            }
            if (BackupAlarmRaised != BackupAlarmReported) needs_.sentences->SetBnwasOutputDue();
            backup = true;
        }

        if (!LegacyMode2 && !a.External && a.Transferred && !HeartbeatAlive) {
            a.Transferred = false;
            changed = true;
        }

        if (!a.External && a.Silenced && !a.Acknowledged && !a.Transferred && now - a.SilencedAt > minute30) {
            a.Silenced = false;
            silenceEnded = true;
        }

        if (a.Priority == 2 && a.Active && !a.Acknowledged && !a.Silenced && !a.Transferred) {
            if (!a.EscalatesToAlarm && now - a.LastRepeat > repeatPeriod) {
                RelayEscalationStep(a);
                a.StepEscalation();
                a.LastRepeat = now - RepeatAdvance;
                changed = sound = true;
            }
            if (repeatDue && !a.WarningSounded) {
                a.WarningSounded = true;
                if (a.EscalatesToAlarm) notify = true;
            }
        }

        if ((a.Priority == 2 || a.Priority == 1) && (a.Acknowledged || a.Transferred) &&
            now - a.Changed < minute30)
            recentAck = true;

        if (changed || silenceEnded) notify = true;
        if (changed) {
            Stamp(a);
            RelayRevisionStep(a);
            a.StepRevision();
            if (OutputModeValue == 2) QueueAlf(a);
        } else if (silenceEnded) {
            // the alert is back in state V: a new revision, reported, with its time kept
            a.StepRevision();
            if (OutputModeValue == 2) QueueAlf(a);
        }
    }

    if (RecentAckActivity && !recentAck) notify = true;
    RecentAckActivity = recentAck;
    if (sound) needs_.sentences->TriggerWarningSound();
    if (repeatDue) needs_.window->SendAlertOccurred();
    WarningRepeatDue.store(false);
    if (backup) RaiseAlert(SingleKey(AT_BACKUP_NAVIGATOR), AT_BACKUP_NAVIGATOR, "");

    struct Replacement {
        int32_t from, to;
        const char* description;
    };
    static constexpr Replacement kReplacements[] = {
        {551, 283, "Anchor watch"}, {540, 286, ""}, {541, 287, ""}, {560, 288, ""}, {567, 289, ""}};
    for (const Replacement& r : kReplacements) {
        if (std::find(replaced.begin(), replaced.end(), r.from) == replaced.end()) continue;
        std::erase_if(AlertList, [&r](const TAlarm& a) { return a.Type == r.from; });
        RaiseAlert(SingleKey(r.to), r.to, r.description);
        notify = false;
    }
    if (notify) NotifyChanged();

    if (tc4 && needs_.sentences->TrackControlDataTimeout() > 0) {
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
