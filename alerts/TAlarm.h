#pragma once
// One alert of the station: an own alert raised by a subsystem, or an alert of other
// equipment received as ALF sentences. Records live by value in the alert manager's list;
// callers get copies.

#include <array>
#include <cstdint>
#include <string>

#include "alerts/AlarmTypes.h"

namespace korvan::alerts {

// Key of the chart object or other item an alert is about; all zero for none.
using AlertObjectKey = std::array<uint8_t, 16>;

// The fields of one received ALF sentence, as the decoder hands them over. `text` is the
// text field as received on the wire (Windows-1252, "_" for blanks, "^B0" for the degree
// sign); `time` is not examined.
struct AlfFields {
    int32_t total = 0;
    int32_t number = 0;
    int32_t sequence = 0;
    std::string time;
    char category = 0;
    char priority = 0;
    char state = 0;
    std::string mnemonic;
    int32_t identifier = 0;
    int32_t instance = 0;
    int32_t revision = 0;
    int32_t escalation = 0;
    std::string text;
};

struct TAlarm {
    int32_t Key = 0;
    int32_t Number = 0;   // legacy alarm number of ALR and ACK
    tagALARM_TYPES Type = AT_NONE;
    double Raised = 0.0;  // local date-time, days
    std::string Text;     // display text, one or two lines split by "\n"
    int32_t FontSize = 28;
    std::string Description;
    bool EndsOnAck = false;
    int32_t Priority = 0;  // 4 emergency, 3 alarm, 2 warning, 1 caution, 0 none
    double Changed = 0.0;
    int32_t ChangedMs = 0;
    char Category = 'U';
    bool Active = true;
    bool Acknowledged = false;
    bool Silenced = false;
    bool Transferred = false;
    double SilencedAt = 0.0;
    std::string Mnemonic;
    int32_t Identifier = 0;
    int32_t Instance = 0;
    int32_t Revision = 1;    // 1..99
    int32_t Escalation = 0;  // 0..9
    bool External = false;
    bool TwoPartText = true;
    bool EscalatesToAlarm = false;
    bool EscalateOnlyWhileActive = false;
    int32_t EscalationDelay = 1;  // in escalation periods of 30 s
    bool BackupEscalation = false;
    int32_t ReceivedRevision = 1;
    int32_t ReceivedEscalation = 0;
    int32_t RelayRevision = 0;    // 0..98
    int32_t RelayEscalation = 0;  // 0..8
    bool RelayEscalated = false;
    bool BackupRaised = false;
    bool WarningSounded = false;
    double LastRepeat = 0.0;
    double Escalated = 0.0;
    int32_t SilenceCount = 0;
    double SilenceHold = 0.0;
    bool Announced = false;
    int32_t SequenceId = 0;
    AlertObjectKey ObjectKey{};
    std::string ExtraText;

    // A new record stamped with the given time (days) and milliseconds.
    static TAlarm Fresh(double now, int32_t nowMs);

    // State letter of the alert list and its order: A, O, S, V (active), N, U (not active).
    char StateLetter() const;
    // The indicator's state number: V 5, S 4, U 3, A 2, O 1, N 0.
    int32_t StateNumber() const;
    // State letter of an ALF sentence: like StateLetter, but only alarms and warnings report
    // a transfer ('O').
    char AlfStateLetter() const;

    bool IsAlarm() const { return Priority >= 3; }
    bool IsWarning() const { return Priority == 2; }
    bool IsCaution() const { return Priority <= 1; }

    // Per-record state changes; the caller reports the change. `linkAlive` is the manager's
    // BamLinkAlive: alerts of other equipment are then changed by their owner only.
    bool Acknowledge(bool linkAlive);
    void Silence(bool linkAlive, double now, double escalationPeriod);
    void TransferResponsibility(bool linkAlive);

    // Takes one received ALF sentence into this (the manager's scratch) record. False when a
    // field is out of range; the record then keeps its meaning.
    bool FromAlfFields(const AlfFields& f, double now, int32_t nowMs);
    // Builds the two display lines of Text from Description (alerts of other equipment).
    void SplitReceivedText();
    // The alert's entry of an ALC list: mnemonic, identifier, instance (empty when 0), revision.
    std::string AlcEntryText() const;

    // Reported-change steps.
    void StepRevision();
    void StepEscalation();
};

// True when `a` and `b` name one item (byte for byte).
inline bool SameObject(const AlertObjectKey& a, const AlertObjectKey& b) { return a == b; }

}  // namespace korvan::alerts
