// Alerts of the supervised autopilot: its ALF sentences become, change and end alerts of other
// equipment in the station's list, its ALC lists reconcile them, and its refusals of forwarded
// commands are relayed.

#include <charconv>

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"

namespace korvan::alerts {
namespace {

// The autopilot's alert 20084 falls outside this range, so it drives the back-up request instead
// of entering the list.
bool IsListedAutopilotAlert(std::string_view mnemonic, int32_t identifier) {
    return mnemonic == "ANZ" && identifier >= 18000 && identifier <= 18999;
}

bool ValidIdentifierInstance(std::string_view mnemonic, int32_t identifier, int32_t instance) {
    if (identifier < 0 || identifier > 9999999) return false;
    // An identifier below 10000 must come without a mnemonic. The reverse is not demanded here, so
    // 18005 passes with or without one.
    if (identifier < 10000 && !mnemonic.empty()) return false;
    return instance >= 0 && instance <= 999999;
}

std::optional<int32_t> ParseInt(std::string_view field) {
    int32_t value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be a number: "12x" stops at the x and fails, and a value too large for
    // int32_t fails through ec.
    if (field.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        fields.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return fields;
}

}  // namespace

void AlarmManager::HandleAlfSentence(const AlfFields& fields) {
    // r is a member, so its contents outlast the call; the merge below completes it and then
    // copies it over the listed record.
    TAlarm& r = ReceivedAlf;
    if (!r.FromAlfFields(fields, Now(), NowMs())) return;
    BamLinkAlive = true;
    if (r.TwoPartText) return;
    if (r.Mnemonic == "ANZ" && r.Identifier == 20084) {
        if (AutopilotBackupRequest != r.Active) {
            AutopilotBackupRequest = r.Active;
            NotifyChanged();
        }
        return;
    }
    if (!IsListedAutopilotAlert(r.Mnemonic, r.Identifier)) return;

    bool alarmPending = false;
    // Taken before the new alert enters the list, so it tells whether another alarm is still
    // calling for attention.
    for (const TAlarm& a : AlertList)
        if (a.Priority > 2 && a.Active && !a.Acknowledged && !a.Silenced) alarmPending = true;

    bool found = false, changed = false;
    for (std::size_t i = 0; i < AlertList.size(); ++i) {
        TAlarm& a = AlertList[i];
        if (!a.External || a.Mnemonic != r.Mnemonic || a.Identifier != r.Identifier || a.Instance != r.Instance)
            continue;
        found = true;
        if (a.ReceivedRevision == r.ReceivedRevision) continue;
        // The assignment a = r further down replaces the whole record, so the values kept by this
        // station must be carried over first.
        r.Raised = a.Raised;
        r.Escalated = a.Escalated;
        r.SilenceCount = a.SilenceCount;
        r.SilenceHold = a.SilenceHold;
        r.RelayRevision = a.RelayRevision;
        r.RelayEscalation = a.RelayEscalation;
        r.BackupRaised = a.BackupRaised;
        r.RelayEscalated = a.RelayEscalated;
        if (a.Priority > 1 && a.Type == AT_EXTERNAL && !a.Active && r.Active) LastAutopilotAlertTime = r.Changed;
        // A rise from priority 2 to an alarm starts the escalation time afresh. When instead the
        // sender's own escalation count has gone up after a step was added here, that step is
        // taken back: received 1 plus 1 becomes 2 plus 0, and the total stays 2.
        if (a.Priority == 2 && r.Priority >= 3) {
            r.Escalated = r.Changed;
        } else if (r.Priority >= 3 && a.RelayEscalated && r.RelayEscalation > 0 &&
                   a.ReceivedEscalation < r.ReceivedEscalation) {
            --r.RelayEscalation;
            r.RelayEscalated = false;
        }
        // An update does not take an alarm below priority 3: 4 followed by 1 becomes 3.
        if (a.Priority >= 3 && r.Priority < a.Priority) r.Priority = 3;
        if (!a.Silenced && r.Silenced) {
            r.SilenceCount = a.SilenceCount + 1;
            if (a.SilenceCount == 0) r.SilenceHold = r.Changed + EscalationPeriod;
        }
        r.Escalation = r.ReceivedEscalation + r.RelayEscalation;
        // Brings the count back to one digit: 10 becomes 1 and 11 becomes 2. Revisions are kept to
        // two digits likewise, so 100 becomes 1.
        if (r.Escalation >= 10) r.Escalation %= 9;
        r.Revision = r.ReceivedRevision + r.RelayRevision;
        if (r.Revision >= 100) r.Revision %= 99;
        a = r;
        if (OutputModeValue == 2) QueueAlf(a);
        if (a.Acknowledged && !a.Active) {
            AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(i));
            // At index 0 the unsigned i wraps round and the loop's ++i brings it back to 0, so the
            // record that moved up is looked at.
            --i;
        }
        changed = true;
    }

    if (!found) {
        // Relayed even when the alert is not going to be listed; one that arrives inactive and
        // acknowledged is not added.
        if (OutputModeValue == 2) QueueAlf(r);
        if (r.Active || !r.Acknowledged) {
            // A new record starts with no local additions: the relay counts are 0, and later
            // updates compute Revision as received plus relay.
            r.Escalated = r.SilenceHold = r.Raised;
            r.SilenceCount = 0;
            r.ReceivedRevision = r.Revision;
            r.ReceivedEscalation = r.Escalation;
            r.RelayRevision = r.RelayEscalation = 0;
            r.RelayEscalated = r.BackupRaised = r.WarningSounded = false;
            if (r.Priority >= 2 && r.Type == AT_EXTERNAL && r.Active) LastAutopilotAlertTime = r.Changed;
            if (r.Priority == 2 && !alarmPending) needs_.sentences->TriggerWarningSound();
            else r.WarningSounded = true;
            AlertList.push_back(r);
            changed = true;
        }
    }
    if (changed) NotifyChanged();
}

void AlarmManager::HandleArcSentence(std::string_view /*time*/, std::string_view mnemonic, int32_t identifier,
                                     int32_t instance, char command) {
    if (!ValidIdentifierInstance(mnemonic, identifier, instance)) return;
    if (command != 'A' && command != 'O' && command != 'Q' && command != 'S') return;
    BamLinkAlive = true;
    // A refusal is passed on if it fits the command that HandleAlertCommand noted last; any other
    // one ends here.
    const ForwardedCommand& last = LastForwardedCommand;
    if (last.Mnemonic == mnemonic && last.Identifier == identifier && last.Instance == instance &&
        last.Command == command)
        SendArc(mnemonic, identifier, instance, command);
}

void AlarmManager::HandleAlcSentence(std::string_view fieldForm) {
    if (fieldForm.empty() || fieldForm.size() > 77) return;
    const std::vector<std::string_view> fields = SplitKeepingEmpty(fieldForm, ' ');
    if (fields[0].find("ALC") == std::string_view::npos) return;
    int32_t header[4];
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) + 1;
        const auto value = at < fields.size() ? ParseInt(fields[at]) : std::nullopt;
        if (!value) return;
        header[i] = *value;
    }
    HandleAlcHeader(header[0], header[1], header[2], header[3]);
    // The header takes fields 0 to 4 and an entry takes four more, so the second entry begins at
    // field 9.
    std::size_t at = 5;
    for (int32_t e = 0; e < header[3]; ++e, at += 4) {
        // A short sentence stops here with fewer entries than announced, so it is not marked
        // complete and ReconcileAlcList does not act on the list.
        if (at + 3 >= fields.size()) return;
        TALCEntry entry;
        entry.Mnemonic = fields[at] == "0" ? std::string() : std::string(fields[at]);  // "0": empty field
        const auto identifier = ParseInt(fields[at + 1]);
        const auto instance = ParseInt(fields[at + 2]);
        const auto revision = ParseInt(fields[at + 3]);
        if (!identifier || !instance || !revision) return;
        entry.Identifier = *identifier;
        entry.Instance = *instance;
        entry.Revision = *revision;
        HandleAlcEntry(entry);
    }
}

void AlarmManager::HandleAlcHeader(int32_t total, int32_t number, int32_t sequence, int32_t count) {
    if (total < 1 || total > 99 || number < 1 || number > 99 || number > total) return;
    if (sequence < 0 || sequence > 99 || count < 0) return;
    BamLinkAlive = true;
    if (number == 1) {
        ReceivedAlcEntries.clear();
        ReceivedAlcSentences.assign(static_cast<std::size_t>(total), false);
        ReceivedAlcSequence = sequence;
        ReceivedAlcTotal = total;
    } else {
        if (sequence != ReceivedAlcSequence || total != ReceivedAlcTotal) return;
        // The count of the previous sentence is settled when the next header arrives. With 3
        // entries announced and 2 received its flag stays false, which stops the reconciliation.
        if (ReceivedAlcIndex >= 0 && static_cast<std::size_t>(ReceivedAlcIndex) < ReceivedAlcSentences.size())
            ReceivedAlcSentences[static_cast<std::size_t>(ReceivedAlcIndex)] = ReceivedAlcCount == ReceivedAlcExpected;
    }
    ReceivedAlcCount = 0;
    ReceivedAlcExpected = count;
    ReceivedAlcIndex = number - 1;
    // No entry will follow to finish the list, so it is done here; otherwise HandleAlcEntry does
    // it on the last entry.
    if (number == total && count == 0) {
        if (static_cast<std::size_t>(ReceivedAlcIndex) < ReceivedAlcSentences.size())
            ReceivedAlcSentences[static_cast<std::size_t>(ReceivedAlcIndex)] = true;
        ReconcileAlcList();
    }
}

void AlarmManager::HandleAlcEntry(const TALCEntry& entry) {
    if (!ValidIdentifierInstance(entry.Mnemonic, entry.Identifier, entry.Instance)) return;
    if (entry.Revision < 1 || entry.Revision > 99) return;
    const bool last = ReceivedAlcIndex == ReceivedAlcTotal - 1;
    // In the last sentence surplus entries are ignored. In an earlier one they are counted, so the
    // count no longer matches and the list is not used.
    if (last && ReceivedAlcCount >= ReceivedAlcExpected) return;
    BamLinkAlive = true;
    ReceivedAlcEntries.push_back(entry);
    ++ReceivedAlcCount;
    if (last && ReceivedAlcCount == ReceivedAlcExpected) {
        if (static_cast<std::size_t>(ReceivedAlcIndex) < ReceivedAlcSentences.size())
            ReceivedAlcSentences[static_cast<std::size_t>(ReceivedAlcIndex)] = true;
        ReconcileAlcList();
    }
}

void AlarmManager::ReconcileAlcList() {
    if (ReceivedAlcTotal < 1 || ReceivedAlcSentences.size() < static_cast<std::size_t>(ReceivedAlcTotal)) return;
    // Alerts missing from the list are removed below, so a list with a gap must not be used.
    for (bool complete : ReceivedAlcSentences)
        if (!complete) return;

    const auto requestRepeat = [this](const TALCEntry& e) {
        QueuePortSentence(AlertPort::Autopilot, FormatAcn("EI", e.Mnemonic, e.Identifier, e.Instance, 'Q', Now()), true);
    };
    bool changed = false;
    for (std::size_t i = 0; i < AlertList.size();) {
        TAlarm& a = AlertList[i];
        if (!a.External) {
            ++i;
            continue;
        }
        const TALCEntry* entry = nullptr;
        for (const TALCEntry& e : ReceivedAlcEntries)
            if (IsListedAutopilotAlert(e.Mnemonic, e.Identifier) && e.Mnemonic == a.Mnemonic &&
                e.Identifier == a.Identifier && e.Instance == a.Instance) {
                entry = &e;
                break;
            }
        if (entry) {
            // Compared with ReceivedRevision, as Revision may include steps added here. The record
            // is not changed now; the repeated ALF brings the new state.
            if (entry->Revision != a.ReceivedRevision) requestRepeat(*entry);
            ++i;
            continue;
        }
        CloseAndRemove(i);
        changed = true;
    }

    // The back-up request ends when the list no longer holds the autopilot's alert 20084, an
    // empty list included.
    bool backupListed = false;
    for (const TALCEntry& e : ReceivedAlcEntries) {
        if (e.Mnemonic != "ANZ") continue;
        if (e.Identifier == 20084) {
            backupListed = true;
            continue;
        }
        if (!IsListedAutopilotAlert(e.Mnemonic, e.Identifier)) continue;
        bool listed = false;
        for (const TAlarm& a : AlertList)
            if (a.External && a.Mnemonic == e.Mnemonic && a.Identifier == e.Identifier && a.Instance == e.Instance)
                listed = true;
        // A list entry carries no text or state, so an alert unknown here is fetched by asking for
        // its ALF.
        if (!listed) requestRepeat(e);
    }
    if (!backupListed && AutopilotBackupRequest) {
        AutopilotBackupRequest = false;
        changed = true;
    }
    if (changed) NotifyChanged();
}

bool AlarmManager::IsAutopilotAlertRecent() const {
    // The limit itself is excluded: at exactly 5 * kSecond the alert is no longer recent.
    return Now() - LastAutopilotAlertTime < 5 * kSecond;
}

}  // namespace korvan::alerts
