/*
 * Turns INS sentences into integrity letters that other code can judge sensor data by. An NSR from
 * the INS port overwrites the live letters and restarts their countdown, while a heartbeat
 * restarts a second countdown that can keep the letters alive. The one-second tick ages both.
 * Readers do not see the live state: they get the separate copy, which changes only when a
 * snapshot is taken or the state is reset. The parsers work on bare text and know nothing of ports
 * or alerts.
 */
#include "sentences/ins/InsSentences.h"

#include <cmath>

#include "core/helpers/StatusCompare.h"
#include "core/settings/IniGlobals.h"
#include "sentences/SentenceLayerNeeds.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "sentences/decoder/SentenceCodes.h"
#include "sentences/decoder/SentenceHandlers.h"
#include "sentences/targets/SentenceFieldList.h"

namespace korvan::sentences {

InsIntegrityStatus InsIntegrity;
InsIntegritySnapshot InsIntegrityForVeto;

namespace {

// NSR field n (1..13) goes to letter kNsrLetterOf[n - 1].
constexpr int kNsrLetterOf[13] = {
    kInsHeadingIntegrity, kInsHeadingPlausibility, kInsPositionIntegrity, kInsPositionPlausibility,
    kInsWaterSpeedIntegrity, kInsWaterSpeedPlausibility, kInsSogCogIntegrity, kInsSogCogPlausibility,
    kInsDepthIntegrity, kInsDepthPlausibility, kInsWaterSpeedMode, kInsTimeIntegrity, kInsTimePlausibility,
};
// Runs parallel to kNsrLetterOf: entry n - 1 holds the letters accepted in NSR field n. Field 11
// is the speed mode and has its own set, so both tables must be changed together.
constexpr const char* kNsrLetters[13] = {"PFDN", "AVN", "PFDN", "AVN", "PFDN", "AVN", "PFDN",
                                         "AVN",  "PFDN", "AVN", "WEMN", "PFDN", "AVN"};

bool OneOfOrEmpty(const SentenceFieldList& f, int i, const char* letters) {
    return f.Empty(i) || f.IsOneOf(i, letters);
}

// Port numbers count from 1 and channels from 0, so ins_port 3 matches channel 2. Without a
// positive ins_port the port of the first position slot is used, and if that is not positive
// either, no channel matches.
bool FromInsPort(const DecodeContext& c) {
    const int insPort = core::IniGlobals.ins_port > 0 ? core::IniGlobals.ins_port : SlotPort(kSlotPosition1);
    return insPort > 0 && insPort == c.channel + 1;
}

void RectifyIntegrityLost() {
    AlertsForSentences* alerts = AlertsFor("RectifyIntegrityLost");
    if (alerts && alerts->AlarmManagerExists()) alerts->RectifyAlert(kInsIntegrityLostKey, kInsIntegrityLostAlert);
}

void OnNsr(DecodeContext& c, const SentenceFields&) {
    if (!FromInsPort(c)) return;
    // Read before parsing, because ParseNsr overwrites the countdown with 70. The alert is
    // rectified only on the step from run out (0 or -1) to current, not by each NSR.
    const int32_t before = InsIntegrity.integrityCountdown;
    if (ParseNsr(c.raw, InsIntegrity) && before < 1 && InsIntegrity.integrityCountdown > 0) RectifyIntegrityLost();
}

}  // namespace

void HandleInsHbt(DecodeContext& c, const SentenceFields&) {
    // The INS heartbeat counts only once the alert manager that supervises the INS exists.
    const AlertsForSentences* alerts = AlertsFor("HandleInsHbt");
    if (!FromInsPort(c) || !alerts || !alerts->AlarmManagerExists()) return;
    // An absent status field leaves this 0, which fails the comparison with 'A'. An absent
    // interval leaves 0 as well and gives a countdown of 10.
    char status = 0;
    int32_t interval = 0;
    if (ParseHbt(c.raw, status, interval) && status == 'A') {
        // Must come before the assignment below, which would hide that the heartbeat had been
        // missing.
        if (InsIntegrity.insHeartbeatCountdown < 1 && InsIntegrity.integrityCountdown > 0) RectifyIntegrityLost();
        InsIntegrity.insHeartbeatCountdown = interval + 10;
    }
}

bool TakeInsIntegritySnapshot() {
    InsIntegritySnapshot& copy = InsIntegrityForVeto;
    // The countdown is compared too, so the copy is renewed as the seconds run even when no letter
    // changed.
    if (core::IntegrityFlagsEqual(copy.letters, InsIntegrity.letters) &&
        copy.integrityCountdown == InsIntegrity.integrityCountdown)
        return false;
    copy.letters = InsIntegrity.letters;
    copy.integrityCountdown = InsIntegrity.integrityCountdown;
    return true;
}

char InsIntegrityLetter(InsQuantity quantity) {
    const InsIntegritySnapshot& copy = InsIntegrityForVeto;
    // The tick stops at 0, so a negative value means that no NSR had been accepted since the reset
    // when the copy was taken. Information that has run out still gives its letter, which is 'N'
    // if it was cleared.
    if (copy.integrityCountdown < 0) return 0;  // current while not negative
    switch (quantity) {
    case InsQuantity::Position: return copy.letters[kInsPositionIntegrity];
    case InsQuantity::SogCog: return copy.letters[kInsSogCogIntegrity];
    case InsQuantity::Heading: return copy.letters[kInsHeadingIntegrity];
    case InsQuantity::SpeedThroughWater: return copy.letters[kInsWaterSpeedIntegrity];
    }
    return 0;
}

bool ParseNsr(std::string_view text, InsIntegrityStatus& status) {
    SentenceFieldList f;
    if (!f.Split(text, 32) || f.DataFieldCount() < 13) return false;
    // All fields are checked before the second loop writes the first letter, so a rejected
    // sentence cannot leave a mixture of old and new letters.
    for (int i = 1; i <= 13; ++i)
        if (!f.IsOneOf(i, kNsrLetters[i - 1])) return false;
    for (int i = 1; i <= 13; ++i) status.letters[static_cast<size_t>(kNsrLetterOf[i - 1])] = f.Field(i)[0];
    status.integrityCountdown = 70;
    return true;
}

bool ParseHbt(std::string_view text, char& status, int32_t& intervalSeconds) {
    SentenceFieldList f;
    if (!f.Split(text, 9) || f.DataFieldCount() < 3) return false;
    if (!f.Empty(1) && !f.IsDecimal(1, false)) return false;
    if (!OneOfOrEmpty(f, 2, "AV") || !OneOfOrEmpty(f, 3, "0123456789")) return false;
    if (!f.Empty(2)) status = f.Field(2)[0];
    if (!f.Empty(1)) {
        const double seconds = std::ceil(f.Value(1));
        // Capped before the cast, since converting a double outside the int32_t range is
        // undefined. The cap also leaves room for the 10 seconds the handler adds.
        intervalSeconds = seconds > 1e6 ? 1000000 : static_cast<int32_t>(seconds);
    }
    return true;
}

bool ParseRrt(std::string_view text, RrtReport& report) {
    report.transferStatus = ' ';
    report.routeStatus = ' ';
    SentenceFieldList f;
    if (!f.Split(text, 13) || f.DataFieldCount() < 6) return false;
    if (!f.IsOneOf(1, "MAQ")) return false;
    report.reportType = f.Field(1)[0];
    if (f.Length(2) > 30) return false;
    report.routeName = std::string(f.Field(2));
    if (f.Length(3) > 20) return false;
    report.routeVersion = std::string(f.Field(3));
    // A report of type 'A' must leave the waypoint field empty, while 'M' and 'Q' may fill it with
    // up to 10 characters.
    if (f.Length(4) > 10 || (report.reportType == 'A' && !f.Empty(4))) return false;
    report.waypointId = std::string(f.Field(4));
    if (!OneOfOrEmpty(f, 5, "AE")) return false;
    if (!f.Empty(5)) report.transferStatus = f.Field(5)[0];
    if (!OneOfOrEmpty(f, 6, "AVPN")) return false;
    if (!f.Empty(6)) report.routeStatus = f.Field(6)[0];
    return true;
}

void InsIntegritySecondTick() {
    // Counted first, so a heartbeat that runs out in the same second as the integrity information
    // no longer protects the letters.
    if (InsIntegrity.insHeartbeatCountdown > 0) --InsIntegrity.insHeartbeatCountdown;
    if (InsIntegrity.integrityCountdown > 0) {
        --InsIntegrity.integrityCountdown;
        // Tested only at the step from 1 to 0; a heartbeat countdown still above 0 at that moment
        // keeps the letters.
        if (InsIntegrity.integrityCountdown == 0 && InsIntegrity.insHeartbeatCountdown <= 0)
            InsIntegrity.letters.fill('N');
    }
}

void ResetInsIntegrity() {
    InsIntegrity = InsIntegrityStatus{};
    InsIntegrityForVeto = InsIntegritySnapshot{};
}

void RegisterInsSentenceHandlers() {
    RegisterSentenceHandler(kNSR, OnNsr);
    RegisterSentenceHandler(kHBT, HandleInsHbt);
}

}  // namespace korvan::sentences
