/*
 * Keeps the alert list and moves its records from raised through rectified to removed, matching
 * them by key, type and, when given, object key. RaiseAlert builds a record from the settings and
 * the definition rows, or revives one still in the list; RectifyAlert removes it or leaves it
 * inactive until it is acknowledged. The output mode decides what is reported on the way: nothing
 * in mode 0, closing ALR sentences in mode 1 if set up, ALF sentences in mode 2. A change to the
 * list ends in NotifyChanged, which may sort or grow it, so no record pointer is used after that
 * call.
 */
#include "alerts/AlarmManager.h"

#include <stdexcept>

#include <algorithm>
#include <string>

#include "alerts/AlertSentences.h"
#include "platform/win/Trace.h"

namespace korvan::alerts {
namespace {

// One clock shared by every manager made without its own; being static, it outlives them as the
// constructor requires.
const SystemAlertClock& ProgramClock() {
    static const SystemAlertClock clock;
    return clock;
}

// Commas separate the fields of an NMEA sentence, so free text must not carry them: "Depth 3,5 m"
// becomes "Depth 3.5 m".
std::string CommasToDots(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ',', '.');
    return out;
}

// The replacement may be empty, which joins the lines: "A\nB" gives "A B" with a blank and "AB"
// with an empty replacement.
std::string LineFeedTo(std::string_view text, std::string_view replacement) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += replacement;
        else out += c;
    }
    return out;
}

}  // namespace

AlarmManager* TheAlarmManager = nullptr;

// The views point at string literals, so they stay valid after the needs object is gone.
std::vector<std::string_view> AlertManagerNeeds::Missing() const {
    std::vector<std::string_view> missing;
    if (sentences == nullptr) missing.push_back("alert manager: sentence layer");
    if (window == nullptr) missing.push_back("alert manager: main window");
    if (routeMonitor == nullptr) missing.push_back("alert manager: route monitor");
    if (charts == nullptr) missing.push_back("alert manager: charts");
    return missing;
}

namespace {

// Runs in the initializer list, so an incomplete set of needs throws before the table is built.
// The other methods therefore use the needs_ pointers without testing them for null.
const AlertManagerNeeds& Complete(const AlertManagerNeeds& needs) {
    const std::vector<std::string_view> missing = needs.Missing();
    if (missing.empty()) return needs;
    std::string names;
    for (std::string_view name : missing) names.append(names.empty() ? "" : ", ").append(name);
    throw std::logic_error("the alert manager is made without: " + names);
}

}  // namespace

// BuildAlertTable reads the clock and the settings, so it runs in the body, after the members are
// set. ReceivedAlf and HeartbeatAlive are set here and not there, so a later table rebuild leaves
// them alone.
AlarmManager::AlarmManager(bool legacyMode, bool legacyMode2, AlertSettings settings,
                           const AlertManagerNeeds& needs, const AlertClock* clock)
    : settings_(settings),
      clock_(clock ? clock : &ProgramClock()),
      needs_(Complete(needs)) {
    ReceivedAlf = TAlarm::Fresh(Now(), NowMs());
    HeartbeatAlive = false;
    BuildAlertTable(legacyMode, legacyMode2);
}

AlarmManager::~AlarmManager() {
    AlertList.clear();
    DefinitionRows.clear();
    for (SentenceQueue& q : queues_) q.Clear();
}

// Starts over with an empty list, for the constructor and for each SetOutputMode. The old records
// vanish without a closing sentence, and NotifyChanged is not called. Sentences waiting on the VDR
// and INS ports stay queued; only the alarm and autopilot queues are emptied.
void AlarmManager::BuildAlertTable(bool legacyMode, bool legacyMode2) {
    const double now = Now();
    LegacyMode = legacyMode;
    LegacyMode2 = legacyMode2;
    SuspendedValue = false;
    ListStamp = LastContourAlarm = now;

    AlertList.clear();
    DefinitionRows.clear();
    PortQueue(AlertPort::Alarm).Clear();
    PortQueue(AlertPort::Autopilot).Clear();

    // One below the wrap, so the first NextAlarmNumber steps to 1000 and returns 1.
    AlarmNumberCounter = 999;
    InDangerUpdate = 0;
    SpecialAreaInstance = LegacyMode2 ? 1 : 2;
    AlfSequence = AlcSequence = 0;
    LastAutopilotAlertTime = now;
    ReceivedAlcEntries.clear();
    ReceivedAlcSentences.clear();
    ReceivedAlcCount = ReceivedAlcExpected = ReceivedAlcIndex = 0;
    ReceivedAlcSequence = ReceivedAlcTotal = 0;
    HeartbeatSequence = 0;
    LastHeartbeatSequence = -1;
    LastForwardedCommand = ForwardedCommand{};
    BackupAlarmRaised = BackupAlarmReported = AutopilotBackupRequest = false;
    SensorAvailable.fill(0);
    WarningRepeatDue.store(false);
    TrackControlStopCountdown = -1;
    TrackControlStopTicks = 0;
    RecentAckActivity = false;
    tickCountdown_ = 0;

    SpecialAreaAsWarning = true;
    NavHazardAsWarning = false;
    BamLinkAlive = false;
    EscalationPeriod = 30 * kSecond;

    // The rows are computed from the settings of this moment, so settings_ must be up to date
    // before the call.
    DefinitionRows = BuildDefinitionRows(settings_.TrackControlWithAutopilot(3), settings_.tc_warning + 3);
}

// The pointer leads into DefinitionRows and is good only until the next BuildAlertTable.
const TAlarmBoxMsg* AlarmManager::FindDefinition(tagALARM_TYPES type) const {
    for (const TAlarmBoxMsg& row : DefinitionRows)
        if (row.Type == CodeOf(type)) return &row;
    return nullptr;
}

// Yields 1 to 999 in a ring: after 998 comes 999, then 1, never 0.
int32_t AlarmManager::NextAlarmNumber() {
    ++AlarmNumberCounter;
    if (AlarmNumberCounter >= 1000) AlarmNumberCounter = 1;
    return AlarmNumberCounter;
}

namespace {
// Squeezes a type code into the three-digit number range without using the counter: 57 stays 57,
// 1000 to 1024 all give 999, and 1030 gives 6. Different types can therefore share a number.
int32_t LegacyNumberOfType(tagALARM_TYPES alertType) {
    const int32_t type = CodeOf(alertType);
    if (type <= 999) return type;
    if (type <= 1024) return 999;
    return type - 1024;
}
}  // namespace

// Fills a fresh record from type, settings and definition row. False means the type has no row;
// the record is then half filled and must be dropped, though the instance and number counters may
// already have advanced.
bool AlarmManager::FillAlertRecord(TAlarm& r, int32_t key, tagALARM_TYPES type, std::string_view description,
                                   const AlertObjectKey* objectKey, std::string_view extraText) {
    const bool tc = settings_.TrackControlInstalled;
    const bool tc2Track = settings_.TrackControlWithAutopilot(2) && needs_.sentences->AutopilotMode() == 'T';

    r.Key = key;
    r.Description = CommasToDots(description);
    r.Acknowledged = r.Silenced = r.Transferred = false;

    // The type gives the starting priority; outside legacy mode the switch below overrides it for
    // some types, depending on track control.
    r.Priority = BasePriorityOfType(type);
    if (r.Priority == kPriorityCaution) r.Acknowledged = true;
    if (!LegacyMode) {
        switch (type) {
            case AT_CRITICAL_ROUTE_POINT: case AT_INVALID_DATUM_1: case AT_INVALID_DATUM_2: case AT_LOST_MONITOR: case AT_LOST_AIS: r.Priority = 2; break;
            case AT_NEW_WP_CHANGE_COURSE: case AT_FINAL_WP_PASSED: if (!tc) r.Priority = 2; break;
            case AT_HEADING_DIFFERENCE: case AT_POSITION_DIFFERENCE: r.Priority = tc2Track ? 2 : 1; break;
            case AT_LOST_WIND: case AT_TARGET_BUFFER_NEAR_FULL: r.Priority = 1; r.Acknowledged = true; break;
            default: break;
        }
    } else if ((type == AT_HEADING_DIFFERENCE || type == AT_POSITION_DIFFERENCE) && settings_.TrackControlWithAutopilot(2)) {
        r.Priority = 2;
    }

    if (objectKey) r.ObjectKey = *objectKey;
    if (!extraText.empty()) r.ExtraText = std::string(extraText);
    r.Type = type;

    // Area alerts take running instances from one counter shared by warnings and cautions. After
    // 999999 it returns to the start value that BuildAlertTable uses.
    if (type == AT_SPECIAL_AREA_WARNING || type == AT_SPECIAL_AREA_CAUTION) {
        r.Instance = SpecialAreaInstance;
        ++SpecialAreaInstance;
        if (SpecialAreaInstance > 999999) SpecialAreaInstance = LegacyMode2 ? 1 : 2;
    } else if (type == AT_LOST_AIS_SENSOR) {
        r.Instance = 0;
    } else {
        // An alert that exists once per type is raised under its SingleKey and reports instance 0;
        // one raised under another key reports that key.
        r.Instance = key == SingleKey(type) ? 0 : key;
    }

    r.Revision = 1;
    r.Escalation = 0;
    // Tested again because the switch may have made the type a caution after the first test.
    if (r.Priority == kPriorityCaution) r.Acknowledged = true;

    // With numbers taken from the type, the counter does not move.
    r.Number = settings_.alarm_set_number_to_type ? LegacyNumberOfType(type) : NextAlarmNumber();

    const int32_t ap = settings_.tc_ap_type;
    const bool wopType = type == AT_CHANGE_COURSE_EARLY || type == AT_CHANGE_COURSE_LAST || type == AT_APPROACHING_FINAL_WP;
    r.EscalatesToAlarm = type == AT_TRACK_CONTROL_STOPPED || (wopType && ap >= 3) || type == AT_ANCHOR_WATCH_WARNING;
    if (type == AT_ANCHOR_WATCH_WARNING) {
        r.EscalateOnlyWhileActive = true;
        r.EscalationDelay = 4;
    }
    // The two escalation flags are independent: with ap 3, AT_CHANGE_COURSE_EARLY gets both. The
    // range test relies on the order of the enum values from AT_WOP_MINUTES_ALARM to
    // AT_TRACK_END_ALARM, so a type inserted between them joins in.
    r.BackupEscalation = type == AT_LOST_WATER_SPEED || type == AT_ALL_POSITIONS_LOST || type == AT_ALL_HEADINGS_LOST ||
                         (type >= AT_WOP_MINUTES_ALARM && type <= AT_TRACK_END_ALARM && ap >= 4) || (wopType && ap == 3) ||
                         (type == AT_TRACK_CONTROL_STOPPED && ap < 4);

    const TAlarmBoxMsg* row = FindDefinition(type);
    if (!row) return false;
    r.Text = row->Text;
    r.FontSize = row->FontSize;
    r.Active = true;
    r.Category = row->Category;
    r.Mnemonic.clear();
    r.Identifier = row->Identifier;
    // A row without an identifier gets one derived from the type, such as 10057 for type 57,
    // marked by its own mnemonic.
    if (r.Identifier == 0) {
        r.Identifier = CodeOf(type) + 10000;
        r.Mnemonic = "SRN";
    }
    if (row->StaysUntilRectified == 0) r.EndsOnAck = true;

    // Comes after the row's identifier and the instance because it replaces both. A zero
    // trackIdentifier falls back to the ordinary one, and a negative instance keeps the one worked
    // out above.
    if (settings_.alarm_std_alf_ids) {
        if (const auto standard = FindStandardIdentifier(LegacyMode2, CodeOf(type))) {
            r.Mnemonic.clear();
            r.Identifier = standard->trackIdentifier != 0 && tc2Track ? standard->trackIdentifier
                                                                       : standard->identifier;
            if (standard->instance >= 0) r.Instance = standard->instance;
        }
    }

    // Tests the caller's argument and needs r.Text, so it can run only once the row has been
    // copied.
    if (description.empty()) r.Description = LineFeedTo(r.Text, " ");
    return true;
}

void AlarmManager::Stamp(TAlarm& a) const {
    a.Changed = Now();
    a.ChangedMs = NowMs();
}

void AlarmManager::StampAndRevise(TAlarm& a) const {
    Stamp(a);
    a.StepRevision();
}

// Without an object key the first record with this key and type matches, whatever object it
// belongs to. The pointer dies with the next insertion, removal or sort of AlertList.
TAlarm* AlarmManager::Find(int32_t key, tagALARM_TYPES type, const AlertObjectKey* objectKey) {
    for (TAlarm& a : AlertList)
        if (a.Key == key && a.Type == type && (!objectKey || a.ObjectKey == *objectKey)) return &a;
    return nullptr;
}

// The sentence shows the record's flags as they stand, so callers set the closing state first.
void AlarmManager::QueueClosingAlr(TAlarm& a, bool signal) {
    QueueAlarmPortSentence(FormatAlr(a, settings_.alarm_set_number_to_type), signal);
}

void AlarmManager::QueueClosingReport(TAlarm& a) {
    if (OutputModeValue == 1 && settings_.alarm_send_remove_alr) QueueClosingAlr(a, true);
    if (OutputModeValue == 2) QueueAlf(a);
}

// The final state is set before the report, which reads it, and the report goes out before the
// erase destroys the record. Later records move down one place; notifying is left to the caller.
void AlarmManager::CloseAndRemove(std::size_t index) {
    TAlarm& a = AlertList[index];
    StampAndRevise(a);
    a.Active = a.Silenced = a.Transferred = false;
    a.Acknowledged = true;
    QueueClosingReport(a);
    AlertList.erase(AlertList.begin() + static_cast<std::ptrdiff_t>(index));
}

void AlarmManager::AnnounceNow(TAlarm& a) {
    a.Announced = true;
    a.WarningSounded = true;
    if (settings_.vidorra_enabled && settings_.vidorra_hide_on_alarm) needs_.window->SendAlertOccurred();
    needs_.window->RestoreMonitorInputOnAlert();
}

// The list is kept most urgent first, so the walk from the tail meets the least urgent record
// first; active unacknowledged alarms and warnings are never dropped.
void AlarmManager::MakeRoomForOneMore() {
    if (AlertList.size() < kAlertListLimit) return;
    for (auto it = AlertList.rbegin(); it != AlertList.rend(); ++it) {
        // Cautions can go in any state; alarms and warnings only once acknowledged or inactive.
        const bool mustStay = it->Priority >= kPriorityWarning && it->Active && !it->Acknowledged;
        if (mustStay) continue;
        win::LogError("AlarmManager::RaiseAlert",
                      "alert list full: dropped type " + std::to_string(CodeOf(it->Type)) + " key " +
                          std::to_string(it->Key));
        // A reverse iterator's base() is one past its element, so the step to the next one is
        // needed to erase the record itself. The erase ends the walk's iterators, hence the
        // return.
        AlertList.erase(std::next(it).base());
        return;
    }
    win::LogError("AlarmManager::RaiseAlert",
                  "alert list holds only active unacknowledged alarms and warnings; it grows past " +
                      std::to_string(kAlertListLimit));
}

// While suspended a raise is discarded, not kept for later. A type without a definition row also
// ends without a record or a notification.
void AlarmManager::RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view description,
                              const AlertObjectKey* objectKey, std::string_view extraText) {
    if (SuspendedValue) return;
    if (!LegacyMode && type == AT_LOST_BAM_CONNECTION && !LegacyMode2) return;
    if (LegacyMode && (type == AT_LOST_VDR_SCREENSHOT_LINK || type == AT_LOST_INS_INTEGRITY)) return;
    // Done even when the alarm is already active, so each repeated raise restarts the hold that
    // RectifyAlert checks.
    if (type == AT_SAFETY_CONTOUR) LastContourAlarm = Now();

    if (TAlarm* found = Find(key, type, objectKey)) {
        // Raising an active alert again changes nothing, and a new description is ignored.
        if (found->Active) return;
        // The record was rectified but still waits in the list, so it comes back under its old
        // number and with a new revision instead of as a duplicate.
        found->Active = true;
        if (!(LegacyMode && OutputModeValue != 2)) found->Silenced = false;
        StampAndRevise(*found);
        if (OutputModeValue == 2) QueueAlf(*found);
        NotifyChanged();
        return;
    }

    TAlarm record = TAlarm::Fresh(Now(), NowMs());
    if (!FillAlertRecord(record, key, type, description, objectKey, extraText)) return;
    MakeRoomForOneMore();
    // Report and announcement come before the push because the move empties the local record, and
    // so that the announced flags travel into the list.
    if (OutputModeValue == 2) QueueAlf(record);
    if (record.Priority != kPriorityAlarm && record.Priority != kPriorityWarning) AnnounceNow(record);
    AlertList.push_back(std::move(record));
    NotifyChanged();
}

// True means the alert was removed or has just become inactive; false means nothing changed,
// whether it was suspended, held, not found or already inactive.
bool AlarmManager::RectifyAlert(int32_t key, tagALARM_TYPES type, const AlertObjectKey* objectKey, bool quiet) {
    if (SuspendedValue) return false;
    // In standby the contour alarm stays for ContourHold, 2 seconds, after its last raise: a
    // rectify after 1.5 seconds is refused, one after 2.5 seconds goes through.
    if (type == AT_SAFETY_CONTOUR && needs_.window->StandbyMode() && Now() - LastContourAlarm < ContourHold) return false;
    TAlarm* a = Find(key, type, objectKey);
    if (!a) return false;
    if (a->Acknowledged || a->Transferred) {
        // The pointer is turned into an index, and it is not touched again since the removal ends
        // it.
        CloseAndRemove(static_cast<std::size_t>(a - AlertList.data()));
        if (!quiet) NotifyChanged();
        return true;
    }
    if (!a->Active) return false;
    StampAndRevise(*a);
    // Nobody has acknowledged it yet, so it stays listed as inactive; a new raise can revive it.
    a->Active = false;
    a->Silenced = a->Transferred = false;
    if (OutputModeValue == 2) QueueAlf(*a);
    if (!quiet) NotifyChanged();
    return true;
}

bool AlarmManager::RemoveAlertsOfType(tagALARM_TYPES type) {
    if (SuspendedValue) return false;
    bool removed = false;
    for (std::size_t i = 0; i < AlertList.size();) {
        if (AlertList[i].Type != type) {
            ++i;
            continue;
        }
        // The index stays put, because the erase has moved the next record into this place.
        CloseAndRemove(i);
        removed = true;
    }
    if (removed) NotifyChanged();  // once, after the walk, as in ConvertAlert
    return removed;
}

// Raises the priority, changes the type, or both, on every record with this key and type.
// Forwarded records are left alone, and without a type change so are those already at the minimum
// priority. The priority is never lowered.
void AlarmManager::ConvertAlert(int32_t key, tagALARM_TYPES type, int32_t minimumPriority, tagALARM_TYPES newType,
                                int32_t newKey, std::string_view description) {
    const bool typeChange = newType != AT_NONE && newType != type;
    bool treated = false;
    for (TAlarm& a : AlertList) {
        if (a.Key != key || a.Type != type) continue;
        if (IsForwarded(a)) continue;
        if (!typeChange && a.Priority >= minimumPriority) continue;
        treated = true;
        StampAndRevise(a);
        if (a.Priority < minimumPriority) {
            a.Priority = minimumPriority;
            a.StepEscalation();
            a.Escalated = a.Changed;
        }
        if (typeChange) {
            // Here the number follows the type, so the old number has to be closed before the
            // record takes a new one. The flags are bent to the closed state just for that
            // sentence and then put back, as the alert itself goes on.
            if (OutputModeValue == 1 && settings_.alarm_set_number_to_type && settings_.alarm_send_remove_alr) {
                const bool active = a.Active, acknowledged = a.Acknowledged;
                a.Active = false;
                a.Acknowledged = true;
                QueueClosingAlr(a, true);
                a.Active = active;
                a.Acknowledged = acknowledged;
                a.Number = LegacyNumberOfType(newType);
            }
            a.Type = newType;
            // Without a row for the new type, the old text and font size remain and feed an empty
            // description.
            if (const TAlarmBoxMsg* row = FindDefinition(newType)) {
                a.Text = row->Text;
                a.FontSize = row->FontSize;
            }
            a.Description = description.empty() ? LineFeedTo(a.Text, "") : CommasToDots(description);
            // The key changes along with the type because Find matches both; later calls must use
            // the new pair.
            a.Key = newKey != 0 ? newKey : SingleKey(newType);
        }
        // Every reported change goes out, a raised priority as much as a new type.
        if (OutputModeValue == 2) QueueAlf(a);
    }
    // Once, after the walk: the notification sorts the list and may raise the backup navigator
    // alarm, which would move or reallocate the records under the walk.
    if (treated) NotifyChanged();
}

// While on, raising, rectifying and removal by type return at once; the records already listed
// stay.
void AlarmManager::SetSuspended(bool on) {
    if (SuspendedValue == on) return;
    SuspendedValue = on;
    NotifyChanged();
}

// An accepted mode empties the alert list through the rebuild, even when it equals the current
// one. A mode outside 0 to 2 changes nothing and is returned as given.
int32_t AlarmManager::SetOutputMode(int32_t mode) {
    if (mode < 0 || mode > 2) return mode;
    OutputModeValue = mode;
    BuildAlertTable(LegacyMode, LegacyMode2);
    if (mode == 1 || mode == 2) tickCountdown_ = 0;
    return mode;
}

// Restarts the standby hold without a raise, so RectifyAlert refuses the contour alarm for another
// 2 seconds.
void AlarmManager::RestampContourHold() {
    if (needs_.window->StandbyMode()) LastContourAlarm = Now();
}

// Both sentences carry the same sequence number, which ties the pair together. An empty
// continuation means that the first sentence stands alone.
void AlarmManager::AppendAlfSentences(TAlarm& record, std::vector<std::string>& queue, int32_t sequence) const {
    queue.push_back(FormatAlf(record, sequence, IsWithTime()));
    std::string second = FormatAlfContinuation(record, sequence);
    if (!second.empty()) queue.push_back(std::move(second));
}

}  // namespace korvan::alerts
