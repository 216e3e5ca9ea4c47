#pragma once
// The single keeper of the station's alerts. Every subsystem raises and rectifies its alerts
// here by instance key and type; the operator's and the central alert management's
// acknowledge, silence and transfer work on the list held here, and the manager speaks the
// alert sentences through four port queues. Everything runs on the main thread except the
// queue operations (output threads) and RequestWarningRepeat (display monitor thread).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alerts/AlarmTypes.h"
#include "alerts/AlertClock.h"
#include "alerts/AlertDefinitions.h"
#include "alerts/AlertManagerNeeds.h"
#include "alerts/ChartDangerAlerts.h"
#include "alerts/AlertSettings.h"
#include "alerts/SentenceQueue.h"
#include "alerts/TAlarm.h"

namespace korvan::alerts {

// The owner's change callback: (kind, danger-update flag, unused, unused, text) -> 0.
using AlertChangeCallback =
    std::function<int32_t(int32_t kind, int32_t dangerUpdate, int32_t, int32_t, const std::string&)>;

enum class AlertPort : uint8_t { Alarm = 0, Vdr = 1, Ins = 2, Autopilot = 3 };

// One received ALC entry of other equipment.
struct TALCEntry {
    std::string Mnemonic;
    int32_t Identifier = 0;
    int32_t Instance = 0;
    int32_t Revision = 0;
};

// What the alert indicator shows.
struct IndicatorState {
    bool IsAlarm = false;
    bool IsCaution = false;
    bool AlarmSounding = false;
    bool WarningSounding = false;
    bool Acknowledged = true;
    bool DangerActive = false;
    std::string Text;
    int32_t FontSize = 0;   // unchanged (0) when nothing is shown
    int32_t Priority = 0;
    int32_t StateNumber = 0;
    std::optional<TAlarm> Shown;
};

// The last command passed on to the supervised autopilot.
struct ForwardedCommand {
    std::string Mnemonic;
    int32_t Identifier = -1;
    int32_t Instance = -1;
    char Command = 0;
};

// True when x comes before y in the alert list (most urgent first).
bool AlertPrecedes(const TAlarm& x, const TAlarm& y);

constexpr int32_t kSensorSlotCount = 24;
constexpr std::size_t kAlertListLimit = 100;

class AlarmManager {
public:
    // What `needs` names and `clock` must outlive the manager; no clock means the program's.
    // Throws std::logic_error naming what `needs` lacks.
    AlarmManager(bool legacyMode, bool legacyMode2, AlertSettings settings, const AlertManagerNeeds& needs,
                 const AlertClock* clock = nullptr);
    ~AlarmManager();
    AlarmManager(const AlarmManager&) = delete;
    AlarmManager& operator=(const AlarmManager&) = delete;

    // ---- wiring ----------------------------------------------------------------------------
    void SetChangeCallback(AlertChangeCallback callback) { changeCallback_ = std::move(callback); }
    // Settings the operator changed at run time (warning repeat, sound options ...). The
    // definition texts follow them at the next table build.
    void SetSettings(const AlertSettings& settings) { settings_ = settings; }
    const AlertSettings& Settings() const { return settings_; }

    // ---- raise, rectify, convert, remove ---------------------------------------------------
    void RaiseAlert(int32_t key, tagALARM_TYPES type, std::string_view description,
                    const AlertObjectKey* objectKey = nullptr, std::string_view extraText = {});
    bool RectifyAlert(int32_t key, tagALARM_TYPES type, const AlertObjectKey* objectKey = nullptr,
                      bool quiet = false);
    bool RemoveAlertsOfType(tagALARM_TYPES type);
    // newType AT_NONE keeps the type; newKey 0 means newType + 1000.
    void ConvertAlert(int32_t key, tagALARM_TYPES type, int32_t minimumPriority, tagALARM_TYPES newType,
                      int32_t newKey, std::string_view description);
    void SetSuspended(bool on);
    int32_t SetOutputMode(int32_t mode);
    int32_t NextAlarmNumber();
    void RestampContourHold();
    void BuildAlertTable(bool legacyMode, bool legacyMode2);
    bool FillAlertRecord(TAlarm& record, int32_t key, tagALARM_TYPES type, std::string_view description,
                         const AlertObjectKey* objectKey = nullptr, std::string_view extraText = {});
    // The record's first ALF sentence and, when it has one, its second, appended to `queue`.
    void AppendAlfSentences(TAlarm& record, std::vector<std::string>& queue, int32_t sequence) const;

    // ---- chart danger alerts ---------------------------------------------------------------
    // After each completed own-ship danger check: the contour list (none leaves the contour
    // alarm as it is) and the danger list (none leaves the area and hazard alerts as they are);
    // objects of the world databases count only with `includeWorld`.
    void UpdateDangerAlerts(const DangerAlertList* contour, const DangerAlertList* dangers, bool includeWorld);
    int32_t DangerCrossingPasses() const { return DangerCrossCount; }
    int32_t DangerClearPasses() const { return DangerClearCount; }

    // ---- acknowledge and silence -----------------------------------------------------------
    void AcknowledgeAlert(int32_t key, tagALARM_TYPES type, const AlertObjectKey* objectKey = nullptr);
    void AcknowledgeFirstAlert();
    // Without a limit: alerts raised up to the last copy for display (ListStamp).
    void AcknowledgeAllShown(std::optional<double> limit = std::nullopt);
    int32_t AcknowledgeByNumber(int32_t number);
    int32_t SilenceAlarm(int32_t number);
    void SilenceAllAlarms();
    bool ApplyAcknowledgeSideEffects(int32_t key, tagALARM_TYPES type, bool quiet);

    // ---- queries ---------------------------------------------------------------------------
    bool GetFirstUnacknowledged(int32_t& key, tagALARM_TYPES& type) const;
    void CountActiveAlerts(int32_t& alarms, int32_t& warnings, int32_t& cautions,
                           int32_t* unacknowledged = nullptr) const;
    bool IsAlertActive(tagALARM_TYPES type) const;
    void CopyAnnouncedAlerts(std::vector<TAlarm>& out, double* time = nullptr);
    bool GetIndicatorState(IndicatorState& state) const;

    // ---- sentence queues -------------------------------------------------------------------
    void QueuePortSentence(AlertPort port, std::string sentence, bool signal);
    void TakePortSentences(AlertPort port, std::vector<std::string>& out);
    void ReturnPortSentences(AlertPort port, std::vector<std::string> unsent);
    SentenceQueue& PortQueue(AlertPort port) { return queues_[static_cast<std::size_t>(port)]; }

    void QueueAlarmPortSentence(std::string s, bool signal) { QueuePortSentence(AlertPort::Alarm, std::move(s), signal); }
    void QueueVdrPortSentence(std::string s, bool signal) { QueuePortSentence(AlertPort::Vdr, std::move(s), signal); }
    void QueueInsPortSentence(std::string s, bool signal) { QueuePortSentence(AlertPort::Ins, std::move(s), signal); }
    void QueueAutopilotPortSentence(std::string s, bool signal) { QueuePortSentence(AlertPort::Autopilot, std::move(s), signal); }
    void TakeAlarmPortSentences(std::vector<std::string>& out) { TakePortSentences(AlertPort::Alarm, out); }
    void TakeVdrPortSentences(std::vector<std::string>& out) { TakePortSentences(AlertPort::Vdr, out); }
    void TakeInsPortSentences(std::vector<std::string>& out) { TakePortSentences(AlertPort::Ins, out); }
    void TakeAutopilotPortSentences(std::vector<std::string>& out) { TakePortSentences(AlertPort::Autopilot, out); }
    void ReturnAlarmPortSentences(std::vector<std::string> s) { ReturnPortSentences(AlertPort::Alarm, std::move(s)); }
    void ReturnVdrPortSentences(std::vector<std::string> s) { ReturnPortSentences(AlertPort::Vdr, std::move(s)); }
    void ReturnInsPortSentences(std::vector<std::string> s) { ReturnPortSentences(AlertPort::Ins, std::move(s)); }
    void ReturnAutopilotPortSentences(std::vector<std::string> s) { ReturnPortSentences(AlertPort::Autopilot, std::move(s)); }

    // The ALF sentences of one alert on the alarm, VDR and INS ports.
    void QueueAlf(TAlarm& alarm);
    void QueueAlcList();
    void SendArc(std::string_view mnemonic, int32_t identifier, int32_t instance, char command);

    // ---- alerts of other equipment ---------------------------------------------------------
    void HandleAlfSentence(const AlfFields& fields);
    // The ALC sentence in the decoder's field form (blank-separated, "0" for empty fields).
    void HandleAlcSentence(std::string_view fieldForm);
    void HandleArcSentence(std::string_view time, std::string_view mnemonic, int32_t identifier,
                           int32_t instance, char command);
    bool IsAutopilotAlertRecent() const;
    void SetBamLinkAlive(bool value) { BamLinkAlive = value; }

    // ---- tick and change notification ------------------------------------------------------
    void AlertTick();
    void NotifyChanged();
    bool TakeBackupAlarmState();
    bool GetReportedBackupAlarmState() const { return BackupAlarmReported; }

    // ---- commands of the central alert management ------------------------------------------
    void HandleAckSentence(int32_t number);
    // The sentence from "$" up to the checksum (without "*hh").
    void HandleAcnSentence(std::string_view sentence);
    bool HandleAlertCommand(std::string_view mnemonic, int32_t identifier, int32_t instance,
                            char command, bool allAlerts);
    void HandleHbtSentence(double intervalSeconds, char status, int32_t sequence);
    void QueueNormalAlertList();

    // ---- sensors ---------------------------------------------------------------------------
    void SetSensorState(int32_t slot, uint8_t available);
    uint8_t GetSensorState(int32_t slot) const;
    void SetSpecialAreaWarning(bool asWarning);
    void SetNavHazardWarning(bool asWarning);
    void ClearTrackControlAlerts();
    void ClearRouteTrackControlAlerts();
    // Display monitor thread.
    void RequestWarningRepeat() { WarningRepeatDue.store(true); }

    // ---- read access -----------------------------------------------------------------------
    const std::vector<TAlarm>& Alerts() const { return AlertList; }
    const std::vector<TAlarmBoxMsg>& Definitions() const { return DefinitionRows; }
    const TAlarmBoxMsg* FindDefinition(tagALARM_TYPES type) const;
    int32_t OutputMode() const { return OutputModeValue; }
    bool Suspended() const { return SuspendedValue; }
    bool IsBamLinkAlive() const { return BamLinkAlive; }
    bool IsHeartbeatAlive() const { return HeartbeatAlive; }
    bool IsAutopilotBackupRequested() const { return AutopilotBackupRequest; }
    bool IsBackupAlarmRaised() const { return BackupAlarmRaised; }
    bool IsSpecialAreaAsWarning() const { return SpecialAreaAsWarning; }
    bool IsNavHazardAsWarning() const { return NavHazardAsWarning; }
    int32_t TrackControlCountdown() const { return TrackControlStopCountdown; }
    int32_t TrackControlTicks() const { return TrackControlStopTicks; }
    int32_t TickCountdown() const { return tickCountdown_; }
    double GetListStamp() const { return ListStamp; }
    const ForwardedCommand& LastForwarded() const { return LastForwardedCommand; }
    bool InDangerUpdateRunning() const { return InDangerUpdate != 0; }
    void SetInDangerUpdate(bool on) { InDangerUpdate = on ? 1 : 0; }

private:
    double Now() const { return clock_->NowWithOffset(); }
    int32_t NowMs() const { return clock_->SystemTimeMilliseconds(); }
    void Stamp(TAlarm& a) const;                 // Changed/ChangedMs = now
    void StampAndRevise(TAlarm& a) const;        // ... and Revision + 1
    TAlarm* Find(int32_t key, tagALARM_TYPES type, const AlertObjectKey* objectKey);
    void QueueClosingReport(TAlarm& a);          // ALR (mode 1, when set up) or ALF (mode 2)
    // Ends the record at `index` (state N), reports it once more and takes it out of the list.
    void CloseAndRemove(std::size_t index);
    // The common acknowledge step on every record the predicate picks (forwarding applies);
    // the side effects follow the walk. Returns the key of the last record treated, or -1.
    int32_t AcknowledgeMatching(const std::function<bool(const TAlarm&)>& picks);
    void QueueClosingAlr(TAlarm& a, bool signal);
    void ForwardCommand(const TAlarm& a, char command, std::string_view talker);
    bool IsForwarded(const TAlarm& a) const { return a.External && BamLinkAlive; }
    void AnnounceNow(TAlarm& a);
    void MakeRoomForOneMore();
    bool AcknowledgeStep(std::size_t index, bool& acknowledgedNow, bool& removed);
    void SilenceStep(TAlarm& a);
    void RelayEscalationStep(TAlarm& a) const;
    void RelayRevisionStep(TAlarm& a) const;
    void AlertTickBody();
    // The tick's parts: the periodic port output, the rules applied to each alert (kTickRules),
    // the revision of a changed alert, the replacements, the track-control stop.
    struct TickPass;
    using TickRule = bool (AlarmManager::*)(TAlarm&, TickPass&);
    static const TickRule kTickRules[];
    void TickOutputPorts();
    bool AnnounceAfterDelay(TAlarm& a, TickPass& pass);
    bool EndLongTrackControlWarning(TAlarm& a, TickPass& pass);
    bool EscalateWarning(TAlarm& a, TickPass& pass);
    bool EscalateExternalAutopilotWarning(TAlarm& a, TickPass& pass);
    bool RepeatSwitchToHeadingControl(TAlarm& a, TickPass& pass);
    bool RepeatExternalAutopilotReminder(TAlarm& a, TickPass& pass);
    bool CallBackupNavigator(TAlarm& a, TickPass& pass);
    bool TakeBackTransferWithoutHeartbeat(TAlarm& a, TickPass& pass);
    bool EndSilence(TAlarm& a, TickPass& pass);
    bool RepeatWarning(TAlarm& a, TickPass& pass);
    bool NoteRecentAcknowledge(TAlarm& a, TickPass& pass);
    void ReviseAfterTick(TAlarm& a, bool changed, bool silenceEnded);
    bool ReplaceEndedAlerts(const std::vector<tagALARM_TYPES>& replaced);
    void TickTrackControlStop(bool tc4);
    void SignalPort(AlertPort port);
    bool IsWithTime() const;
    // ALC reception
    void HandleAlcHeader(int32_t total, int32_t number, int32_t sequence, int32_t count);
    void HandleAlcEntry(const TALCEntry& entry);
    void ReconcileAlcList();
    // sensors
    // The lost- and returned-sensor rules, one per kind of slot, found by the slot in one table.
    void ApplySensorRule(int32_t slot, bool lost);
    struct SensorContext;
    using SensorRule = void (AlarmManager::*)(int32_t slot, const SensorContext& c);
    bool SensorTimedOut(int32_t slot) const;
    void LostPositionSensor(int32_t slot, const SensorContext& c);
    void LostHeadingSensor(int32_t slot, const SensorContext& c);
    void LostCogSog(int32_t slot, const SensorContext& c);
    void LostSpeedLog(int32_t slot, const SensorContext& c);
    void LostRadarTargets(int32_t slot, const SensorContext& c);
    void LostAis(int32_t slot, const SensorContext& c);
    void LostWind(int32_t slot, const SensorContext& c);
    void LostAutopilot(int32_t slot, const SensorContext& c);
    void LostMonitor(int32_t slot, const SensorContext& c);
    void LostHeartbeat(int32_t slot, const SensorContext& c);
    void LostAutopilotAlertLink(int32_t slot, const SensorContext& c);
    void ReturnedPositionSensor(int32_t slot, const SensorContext& c);
    void ReturnedHeadingSensor(int32_t slot, const SensorContext& c);
    void ReturnedCogSog(int32_t slot, const SensorContext& c);
    void ReturnedSpeedLog(int32_t slot, const SensorContext& c);
    void ReturnedAis(int32_t slot, const SensorContext& c);
    void ReturnedWind(int32_t slot, const SensorContext& c);
    void ReturnedAutopilot(int32_t slot, const SensorContext& c);
    void ReturnedMonitor(int32_t slot, const SensorContext& c);
    void ReturnedHeartbeat(int32_t slot, const SensorContext& c);
    void ReturnedAutopilotAlertLink(int32_t slot, const SensorContext& c);
    // chart danger alerts
    struct DangerPass;
    DangerPass BeginDangerPass(const DangerAlertList* dangers) const;
    void UpdateContourAlarm(const DangerAlertList& contour, const DangerPass& pass);
    bool UpdateAreaAndHazardAlerts(const DangerAlertList& dangers, const DangerPass& pass);
    void SwitchChartAreaKind(bool asWarning, bool& flag, tagALARM_TYPES warningType, tagALARM_TYPES cautionType);
    bool Rectify(tagALARM_TYPES type) { return RectifyAlert(SingleKey(type), type); }
    void Raise(tagALARM_TYPES type, std::string_view description = {}) { RaiseAlert(SingleKey(type), type, description); }

    AlertSettings settings_;
    const AlertClock* clock_;
    AlertManagerNeeds needs_;

    AlertChangeCallback changeCallback_;
    bool BamLinkAlive = false;
    double EscalationPeriod = 30 * kSecond;
    bool SpecialAreaAsWarning = true;
    bool NavHazardAsWarning = false;
    std::vector<TAlarm> AlertList;
    std::vector<TAlarmBoxMsg> DefinitionRows;
    std::array<SentenceQueue, 4> queues_;
    double ListStamp = 0.0;
    bool SuspendedValue = false;
    int32_t OutputModeValue = 0;
    int32_t AlarmNumberCounter = 999;
    int32_t InDangerUpdate = 0;
    bool LegacyMode = true;
    bool LegacyMode2 = true;
    int32_t tickCountdown_ = 0;
    int32_t SpecialAreaInstance = 1;
    int32_t AlfSequence = 0;
    int32_t AlcSequence = 0;
    double LastContourAlarm = 0.0;
    double ContourHold = 2 * kSecond;
    TAlarm ReceivedAlf;
    double LastAutopilotAlertTime = 0.0;
    std::vector<TALCEntry> ReceivedAlcEntries;
    std::vector<bool> ReceivedAlcSentences;
    int32_t ReceivedAlcCount = 0;
    int32_t ReceivedAlcExpected = 0;
    int32_t ReceivedAlcIndex = 0;
    int32_t ReceivedAlcSequence = 0;
    int32_t ReceivedAlcTotal = 0;
    int32_t HeartbeatSequence = 0;
    ForwardedCommand LastForwardedCommand;
    bool BackupAlarmRaised = false;
    bool BackupAlarmReported = false;
    bool AutopilotBackupRequest = false;
    int32_t LastHeartbeatSequence = -1;
    bool HeartbeatAlive = false;
    std::array<uint8_t, kSensorSlotCount> SensorAvailable{};
    std::atomic<bool> WarningRepeatDue{false};
    double WarningRepeatShort = 60 * kSecond;
    double WarningRepeatLong = 288 * kSecond;
    double RepeatAdvance = 0.5 * kSecond;
    double AnnounceDelay = 3.5 * kSecond;
    int32_t TrackControlStopCountdown = -1;
    int32_t TrackControlStopTicks = 0;
    bool RecentAckActivity = false;
    // Consecutive danger passes with and without a contour crossing, and the own-ship record
    // of the last pass in which the ship moved; a table rebuild keeps them.
    int32_t DangerCrossCount = 0;
    int32_t DangerClearCount = 0;
    std::optional<OwnShipViewState> LastOwnShipView;
};

// The one manager of the program: empty before the owner creates it and after it is deleted.
// Callers test it before each call.
extern AlarmManager* TheAlarmManager;

}  // namespace korvan::alerts
