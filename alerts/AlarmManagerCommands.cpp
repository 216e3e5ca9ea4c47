// Commands of the bridge's alarm system and central alert management: ACK (legacy), ACN
// (acknowledge, request, responsibility transfer, silence) and its heartbeat HBT.

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "alerts/AlarmManager.h"
#include "alerts/AlertSentences.h"
#include "platform/win/Trace.h"
#include "sentences/input/SensorTimeouts.h"
#include "sentences/validation/FieldValidators.h"

namespace korvan::alerts {
namespace {

// One to maxDigits decimal digits whose value lies in [low, high].
bool DigitsInRange(std::string_view s, std::size_t maxDigits, long low, long high, long& value) {
    // The digit check comes first, so the conversion sees digits alone. value is written even when
    // the range test fails: "24" against a limit of 23 gives value 24 and false, so callers must
    // look at the result first.
    if (s.empty() || s.size() > maxDigits || sentences::IsBadDigitField(s.data(), 0, int(s.size()), false)) return false;
    value = sentences::FieldIntValue(s.data(), 0, int(s.size()));
    return value >= low && value <= high;
}

// Empty, or hhmmss with optional decimals of the seconds (digits and one "." only, read
// whatever the program's locale).
bool ValidTimeField(std::string_view t) {
    if (t.empty()) return true;
    if (t.size() < 6) return false;
    long h = 0, m = 0;
    if (!DigitsInRange(t.substr(0, 2), 2, 0, 23, h) || !DigitsInRange(t.substr(2, 2), 2, 0, 59, m)) return false;
    // The real-number check starts at the tens of seconds, so a digit is demanded there. "1234.5"
    // has six characters but is refused, since its fifth is the point.
    if (!std::isdigit(static_cast<unsigned char>(t[4]))) return false;
    return !sentences::IsBadRealField(t.data(), 4, int(t.size()), 0.0, 60.0);
}

bool ValidMnemonic(std::string_view m) {
    if (m.empty()) return true;
    return m.size() == 3 && !sentences::IsBadAlnumField(m.data(), 0, 3);
}

// What the side effects need from an alert, kept apart because its record may be erased before
// they run.
struct Remembered {
    int32_t key;
    tagALARM_TYPES type;
};

}  // namespace

void AlarmManager::HandleAckSentence(int32_t number) {
    if (OutputModeValue != 1) return;
    // With the setting on, number -1 is a general silence and not an alert number.
    if (settings_.alarm_receive_ack_silence && number == -1) {
        SilenceAllAlarms();
        return;
    }
    bool changed = false;
    std::vector<Remembered> remembered;
    for (std::size_t i = 0; i < AlertList.size();) {
        TAlarm& a = AlertList[i];
        if (a.Number != number) {
            ++i;
            continue;
        }
        // Depending on the settings an ACK just silences: with remote_silence for any matching
        // alert, with the other setting for those of category A. The acknowledge part below is
        // then not reached.
        if (settings_.remote_silence || (settings_.alarm_receive_ack_cat_a_silence && a.Category == 'A')) {
            if (IsForwarded(a)) {
                ForwardCommand(a, 'S', "EI");
            } else {
                StampAndRevise(a);
                a.Silence(BamLinkAlive, Now(), EscalationPeriod);
                changed = true;
            }
            ++i;
            continue;
        }
        if (a.Acknowledged) {
            ++i;
            continue;
        }
        if (IsForwarded(a)) {
            ForwardCommand(a, 'A', "EI");
            ++i;
            continue;
        }
        StampAndRevise(a);
        if (a.Acknowledge(BamLinkAlive)) remembered.push_back({a.Key, a.Type});
        changed = true;
        if (!a.Active) {
            if (settings_.alarm_send_remove_alr) QueueClosingAlr(a, true);
            AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    // Runs after the walk, so that alerts rectified by the side effects cannot disturb its index.
    for (const Remembered& r : remembered)
        if (ApplyAcknowledgeSideEffects(r.key, r.type, true)) changed = true;
    if (changed) NotifyChanged();
}

void AlarmManager::HandleAcnSentence(std::string_view sentence) {
    try {
        if (sentence.empty() || sentence.size() > 80) return;
        std::vector<std::string_view> f;
        // Empty fields are kept, so positions stay fixed: "a,,b" gives three fields, and a comma
        // at the end gives an empty last one. The views point into sentence and are valid as long
        // as its text is.
        for (std::size_t start = 0;;) {
            const std::size_t at = sentence.find(',', start);
            f.push_back(sentence.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
            if (at == std::string_view::npos) break;
            start = at + 1;
        }
        if (f.size() < 7) return;
        if (!ValidTimeField(f[1]) || !ValidMnemonic(f[2])) return;
        const std::string mnemonic(f[2]);
        long identifier = 0;
        if (!DigitsInRange(f[3], 7, 0, 9999999, identifier)) return;
        // A mnemonic goes with identifiers above 9999 and with no others: 10500 without one is
        // dropped, and so is 3012 with one.
        if (identifier > 9999 && mnemonic.empty()) return;
        if (identifier <= 9999 && !mnemonic.empty()) return;
        // Identifier 0 can stand for the all-alerts form further down, which legacy mode does not
        // take.
        if (identifier == 0 && LegacyMode2) return;
        long instance = 0;
        const bool hasInstance = !f[4].empty();
        // A missing instance becomes 0, whereas a written "0" is refused because the range starts
        // at 1.
        if (hasInstance && !DigitsInRange(f[4], 6, 1, 999999, instance)) return;
        if (f[5].size() != 1 || std::string_view("AQOS").find(f[5][0]) == std::string_view::npos) return;
        const char command = f[5][0];
        if (f[6] != "C") return;

        bool changed = false;
        if (LegacyMode2 || !mnemonic.empty() || hasInstance || identifier != 0) {
            changed = HandleAlertCommand(mnemonic, static_cast<int32_t>(identifier), static_cast<int32_t>(instance),
                                         command, false);
        } else {
            struct Named {
                std::string mnemonic;
                int32_t identifier, instance;
                bool acknowledged, transferred, caution;
            };
            // The loop below works from copies, so it does not depend on records staying in place
            // while commands are handled.
            std::vector<Named> named;
            for (const TAlarm& a : AlertList)
                named.push_back({a.Mnemonic, a.Identifier, a.Instance, a.Acknowledged, a.Transferred, a.Priority == 1});
            for (const Named& n : named) {
                if (n.caution && (command == 'A' || command == 'S')) continue;
                // Acknowledge and transfer are not carried out for the whole list at once. An
                // alert not yet acknowledged, or not yet transferred, is answered with a refusal;
                // the others are passed over. Just Q and S go on to HandleAlertCommand.
                if (command == 'A' || command == 'O') {
                    if ((command == 'A' && !n.acknowledged) || (command == 'O' && !n.transferred))
                        SendArc(n.mnemonic, n.identifier, n.instance, command);
                    continue;
                }
                if (HandleAlertCommand(n.mnemonic, n.identifier, n.instance, command, true)) changed = true;
            }
            if (command == 'Q') QueueNormalAlertList();
        }
        // HandleAlertCommand leaves the report to its caller, so a command for many alerts is
        // reported once.
        if (changed) NotifyChanged();
    } catch (const std::exception& e) {
        win::LogError("AlarmManager::HandleAcnSentence", e.what());
    }
}

bool AlarmManager::HandleAlertCommand(std::string_view mnemonic, int32_t identifier, int32_t instance,
                                      char command, bool allAlerts) {
    try {
        std::size_t index = AlertList.size();
        for (std::size_t i = 0; i < AlertList.size(); ++i) {
            const TAlarm& a = AlertList[i];
            if (a.Identifier == identifier && a.Instance == instance &&
                (settings_.alarm_ignore_alf_mnemonic || a.Mnemonic == mnemonic)) {
                index = i;
                break;
            }
        }
        // Answers with the identity the sender used, and returns false so that a case can end with
        // return refuse().
        const auto refuse = [&] {
            SendArc(mnemonic, identifier, instance, command);
            return false;
        };
        if (index == AlertList.size()) return refuse();
        TAlarm& a = AlertList[index];
        // A request is answered from the record held here, before the forwarding test, so it is
        // answered for alerts of other equipment too.
        if (command == 'Q') {
            QueueAlf(a);
            return false;
        }
        if (IsForwarded(a)) {
            if (command == 'A' && a.Category == 'A') return refuse();
            // Kept so that HandleArcSentence can recognise a refusal of this command and relay it.
            // There is room for one command, so the next one forwarded replaces it.
            LastForwardedCommand = ForwardedCommand{a.Mnemonic, identifier, instance, command};
            ForwardCommand(a, command, a.Category == 'B' ? "EI" : "II");
            return false;
        }

        bool changed = false;
        std::optional<Remembered> remembered;
        switch (command) {
            case 'O': {
                // A transfer needs a live heartbeat, a priority of 2 or 3 and an alert not yet
                // acknowledged. A repeated transfer, by contrast, passes without an answer.
                if (LegacyMode2 || !HeartbeatAlive || a.Priority < 2 || a.Priority > 3 || a.Acknowledged)
                    return refuse();
                if (a.Transferred) return false;
                StampAndRevise(a);
                if (a.Active) {
                    a.TransferResponsibility(BamLinkAlive);
                    QueueAlf(a);
                } else {
                    // The condition has already ended, so there is nothing to hand over; the alert
                    // is acknowledged and closed. Its ALF is queued before the erase invalidates
                    // a.
                    if (a.Acknowledge(BamLinkAlive)) remembered = Remembered{a.Key, a.Type};
                    QueueAlf(a);
                    AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(index));
                }
                changed = true;
                break;
            }
            case 'S': {
                // An alert already silenced, transferred, acknowledged or inactive is left as it
                // is without a refusal. Refusal is for priority 1 and below, and just when the
                // command named that alert.
                if (a.Priority > 1 && !a.Acknowledged && a.Active && !a.Silenced && !a.Transferred) {
                    a.StepRevision();
                    a.Silence(BamLinkAlive, Now(), EscalationPeriod);
                    QueueAlf(a);
                    changed = true;
                } else if (a.Priority <= 1 && !allAlerts) {
                    return refuse();
                }
                break;
            }
            case 'A': {
                // Tested before the acknowledged state, so a category A alert is refused even when
                // it is acknowledged already.
                if (a.Category == 'A' || a.Category == 'C' || a.Priority <= 1) return refuse();
                if (a.Acknowledged) return false;
                StampAndRevise(a);
                if (a.Acknowledge(BamLinkAlive)) remembered = Remembered{a.Key, a.Type};
                QueueAlf(a);
                if (!a.Active) AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(index));
                changed = true;
                break;
            }
            default: return refuse();
        }
        // The reference a must not be used from here on, since its record may be gone; the copied
        // key and type serve instead.
        if (remembered && ApplyAcknowledgeSideEffects(remembered->key, remembered->type, true)) changed = true;
        return changed;
    } catch (const std::exception& e) {
        win::LogError("AlarmManager::HandleAlertCommand", e.what());
        return false;
    }
}

void AlarmManager::HandleHbtSentence(double intervalSeconds, char status, int32_t sequence) {
    // An interval whose time-out (interval + 10 s) the supervision counter cannot hold is out of
    // range like a negative one.
    constexpr double kLongestIntervalSeconds = std::numeric_limits<int32_t>::max() - 10.0;
    // Written as a negated range so that NaN, for which the comparisons are false, is refused too.
    // The upper bound keeps the sum below in range: 2147483637 + 10 is exactly the largest
    // int32_t.
    if (!(intervalSeconds > 0.0 && intervalSeconds <= kLongestIntervalSeconds)) return;
    if ((status != 'A' && status != 'V') || sequence < 0 || sequence > 9) return;
    // A repeated sequence number does not renew the time-out, so a sender stuck on one number does
    // not keep the supervision alive.
    if (status == 'V' || sequence == LastHeartbeatSequence) return;
    LastHeartbeatSequence = sequence;
    HeartbeatAlive = true;
    // In legacy mode an interval of 30.2 s gives 31 + 10 = 41 s; otherwise the time-out is 110 s
    // whatever the interval says.
    const int32_t seconds = LegacyMode2 ? static_cast<int32_t>(std::ceil(intervalSeconds)) + 10 : 110;
    SetSensorState(20, 1);
    needs_.sentences->SetSensorTimeout(sentences::kTimeoutAlertHeartbeat, seconds);
}

void AlarmManager::QueueNormalAlertList() {
    // Works in output mode 2 with testing mode on; otherwise an all-alerts request yields just the
    // records in the list.
    if (OutputModeValue != 2 || !needs_.window->TestingMode()) return;
    std::set<tagALARM_TYPES> types = {AT_SAFETY_CONTOUR, AT_CRITICAL_ROUTE_POINT, AT_OFF_TRACK, AT_NEW_WP_CHANGE_COURSE, AT_INVALID_DATUM_1, AT_INVALID_DATUM_2, AT_MARINERS_DANGER, AT_HEADING_DIFFERENCE, AT_FINAL_WP_PASSED, AT_LOST_MONITOR, AT_ANCHOR_WATCH_ALARM, AT_SPECIAL_AREA_WARNING, AT_LOST_HEADING_1_WARNING,
                               AT_LOST_HEADING_2_WARNING, AT_LOST_WATER_SPEED_WARNING, AT_LOST_AIS_SENSOR, AT_LOST_WIND, AT_NAV_HAZARD_WARNING, AT_LOST_ECDIS_NETWORK_LINK, AT_TARGET_BUFFER_NEAR_FULL, AT_TARGET_BUFFER_FULL, AT_ANCHOR_WATCH_WARNING, AT_SOUNDER_POSITION_MISMATCH, AT_LOST_CHART_SYNC_LINK, AT_WATCHDOG_OFFLINE, AT_LOST_POSITION_1_WARNING,
                               AT_LOST_POSITION_2_WARNING, AT_REFER_TO_PAPER_CHARTS, AT_REFER_TO_PAPER_CHARTS_OR_S52, AT_SLEEPING_AIS_FILTER, AT_SLEEPING_CLASS_B_FILTER, AT_REFER_TO_NAVTEX, AT_SPECIAL_AREA_CAUTION, AT_NAV_HAZARD_CAUTION, AT_LOST_HEADING_1_CAUTION, AT_LOST_HEADING_2_CAUTION, AT_LOST_VDR_SCREENSHOT_LINK, AT_LOST_INS_INTEGRITY};
    if (settings_.TrackControlInstalled)
        types.insert({AT_POSITION_DIFFERENCE, AT_LOST_WATER_SPEED, AT_ALL_POSITIONS_LOST, AT_ALL_HEADINGS_LOST, AT_WOP_MINUTES_ALARM, AT_WOP_SECONDS_ALARM, AT_TRACK_CONTROL_STOPPED_ALARM, AT_TRACK_END_ALARM, AT_CHANGE_COURSE_EARLY, AT_CHANGE_COURSE_LAST, AT_TRACK_CONTROL_STOPPED, AT_BACKUP_NAVIGATOR, AT_SWITCH_TO_HEADING_CONTROL, AT_COURSE_DIFFERENCE, AT_LOW_SPEED_WARNING, AT_LOST_AUTOPILOT_WARNING,
                      AT_APPROACHING_FINAL_WP, AT_VALID_POSITION_AVAILABLE, AT_VALID_SPEED_AVAILABLE, AT_SWITCH_TO_MANUAL});
    // Types with a record in the list were answered by the request loop in HandleAcnSentence, so
    // they are not reported as normal too.
    for (const TAlarm& a : AlertList) types.erase(a.Type);

    struct Normal {
        tagALARM_TYPES type;
        int32_t key;
        const char* description;
    };
    // Stand-alone keys and texts for the report. A type missing from this table keeps the key from
    // SingleKey and an empty description.
    static constexpr Normal kNormals[] = {
        {AT_SAFETY_CONTOUR, 1257, "Crossing safety contour"},
        {AT_CRITICAL_ROUTE_POINT, 2, "Critical point at WP #"},
        {AT_OFF_TRACK, 1261, "Vessel OFF TRACK"},
        {AT_NEW_WP_CHANGE_COURSE, 2, "New WP Change course"},
        {AT_MARINERS_DANGER, 1267, "Mariners danger object"},
        {AT_FINAL_WP_PASSED, 2, "Final WP passed"},
        {AT_LOST_MONITOR, 1273, "Lost monitor control and alert buzzer"},
        {AT_ANCHOR_WATCH_ALARM, 1283, "Anchor watch"},
        {AT_ANCHOR_WATCH_WARNING, 1551, "Anchor watch"},
        {AT_SPECIAL_AREA_WARNING, 1524, "Chart area: (chart object class name)"},
        {AT_SPECIAL_AREA_CAUTION, 2033, "Chart area: (chart object class name)"},
        {AT_LOST_AIS_SENSOR, 3534, ""},
        {AT_NAV_HAZARD_WARNING, 1538, "Navigational hazard, see danger list"},
        {AT_NAV_HAZARD_CAUTION, 2034, "Navigational hazard, see danger list"},
        {AT_TARGET_BUFFER_NEAR_FULL, 1548, "Target buffer use > 95% Reduce Ais range"},
        {AT_TARGET_BUFFER_FULL, 1549, "Target buffer full Reduce Ais range"},
        {AT_SOUNDER_POSITION_MISMATCH, 1552, "Sounder position mismatch in Setup/Sounder"},
        {AT_WATCHDOG_OFFLINE, 1556, "System watchdog is offline"},
        {AT_REFER_TO_PAPER_CHARTS_OR_S52, 2027, "Refer to paper charts or S52 presentation"},
        {AT_SLEEPING_AIS_FILTER, 2028, "Sleeping AIS targets hidden (DIST above x NM)"},
        {AT_SLEEPING_CLASS_B_FILTER, 2029, "Sleeping AIS class B hidden (DIST above x NM)"},
        {AT_REFER_TO_NAVTEX, 2032, "Refer to Navtex window for full message list"},
    };
    for (tagALARM_TYPES type : types) {
        int32_t key = SingleKey(type);
        const char* description = "";
        for (const Normal& n : kNormals)
            if (n.type == type) {
                key = n.key;
                description = n.description;
            }
        TAlarm record = TAlarm::Fresh(Now(), NowMs());
        if (!FillAlertRecord(record, key, type, description)) continue;
        if (type == AT_CRITICAL_ROUTE_POINT || type == AT_NEW_WP_CHANGE_COURSE || type == AT_FINAL_WP_PASSED) record.Instance = 1;
        if (type == AT_SPECIAL_AREA_WARNING || type == AT_SPECIAL_AREA_CAUTION) record.Instance = 2;
        // Set after the record is filled, so these hold whatever FillAlertRecord stored:
        // acknowledged and inactive is the normal state. The record is sent but not added to
        // AlertList.
        record.Acknowledged = true;
        record.Active = false;
        QueueAlf(record);
    }
}

}  // namespace korvan::alerts
