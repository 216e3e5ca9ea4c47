#pragma once
// The integrated navigation system's sentences: the field parsers of NSR (navigation status
// report), HBT (heartbeat) and RRT (route transfer report), the integrity letters that NSR
// keeps current, and the decoder's NSR and INS heartbeat handlers. Every parser takes the
// sentence from its start character up to, not including, the '*' of the checksum, checks
// every field before it writes anything and answers false for an invalid sentence.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {
struct DecodeContext;
class SentenceFields;
}

namespace korvan::sentences {

// The indications last received from the INS. Letter order: position integrity and
// plausibility, SOG/COG integrity and plausibility, heading integrity and plausibility, depth
// integrity and plausibility, speed-through-the-water integrity, plausibility and mode, time
// integrity and plausibility; 'N' = no information.
struct InsIntegrityStatus {
    std::array<char, 13> letters{'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'};
    int32_t integrityCountdown = -1;     // seconds; 70 after each valid NSR
    int32_t insHeartbeatCountdown = -1;  // seconds; the heartbeat interval + 10 after each INS heartbeat
};
extern InsIntegrityStatus InsIntegrity;

// Letter indices.
enum InsLetter : int {
    kInsPositionIntegrity = 0, kInsPositionPlausibility = 1,
    kInsSogCogIntegrity = 2, kInsSogCogPlausibility = 3,
    kInsHeadingIntegrity = 4, kInsHeadingPlausibility = 5,
    kInsDepthIntegrity = 6, kInsDepthPlausibility = 7,
    kInsWaterSpeedIntegrity = 8, kInsWaterSpeedPlausibility = 9, kInsWaterSpeedMode = 10,
    kInsTimeIntegrity = 11, kInsTimePlausibility = 12,
};

// The caution that the INS integrity information was lost.
constexpr tagALARM_TYPES kInsIntegrityLostAlert = tagALARM_TYPES::AT_LOST_INS_INTEGRITY;
constexpr int kInsIntegrityLostKey = 2038;

// NSR: fills the letters and sets integrityCountdown to 70; `status` is unchanged on failure.
bool ParseNsr(std::string_view text, InsIntegrityStatus& status);

// HBT: status takes field 2 and intervalSeconds field 1 rounded up, each only when present.
bool ParseHbt(std::string_view text, char& status, int32_t& intervalSeconds);

// RRT: both status outputs are set to ' ' first; each output is written as soon as its field
// has passed, so a false result may leave some written.
struct RrtReport {
    char reportType = 0;
    std::string routeName;
    std::string routeVersion;
    std::string waypointId;
    char transferStatus = ' ';
    char routeStatus = ' ';
};
bool ParseRrt(std::string_view text, RrtReport& report);

// The one-second count of both countdowns; the letters go back to 'N' when the integrity
// information runs out while no INS heartbeat is being received.
void InsIntegritySecondTick();

// Start-up values: every letter 'N', both countdowns -1, and the veto's copy of them.
void ResetInsIntegrity();

// Registers the NSR handler and HandleInsHbt as the HBT handler. A program whose alert manager
// wants HBT too registers one HBT handler that calls both after this.
void RegisterInsSentenceHandlers();

// The INS side of HBT: a heartbeat with status 'A' on the INS port restarts the INS heartbeat
// countdown (interval + 10 s) and rectifies the lost integrity alert when it comes back.
void HandleInsHbt(DecodeContext& context, const SentenceFields& fields);

// The copy of the letters and of the integrity countdown that the INS integrity veto reads.
// The main window's 100 ms timer takes it at the start of each pass when they have changed, so
// a sentence is judged by the letters of the NSR decoded before that pass.
struct InsIntegritySnapshot {
    std::array<char, 13> letters{'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'};
    int32_t integrityCountdown = -1;
};
extern InsIntegritySnapshot InsIntegrityForVeto;

// Takes a new copy into InsIntegrityForVeto when the letters or the countdown differ from it;
// true when it did.
bool TakeInsIntegritySnapshot();

// The integrity letter of a quantity in InsIntegrityForVeto while that copy says the INS
// integrity information is current, else 0 (the INS integrity veto reads it).
char InsIntegrityLetter(InsQuantity quantity);

}  // namespace korvan::sentences
