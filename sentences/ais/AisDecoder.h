#pragma once
// Decoding of one complete AIS message (ITU-R M.1371) into the program's target and own-ship
// data. Reports of other stations (VDM) fill the message's AIS records (report and static data)
// and go with them to the target store; reports of the own station (VDO) go into slot 2000 of the target table and,
// where the sensor configuration selects the AIS, into the own-ship position, course, speed and
// heading. Met/hydro broadcasts are kept per station in the object store's Info file; safety
// related texts go to the AIS text message store.
//
// A payload shorter than its message type's minimum is dropped; a field that a shorter but
// accepted payload does not carry reads as not available. Main thread only; not re-entrant.

#include <cstdint>
#include <string>

#include "sentences/ais/AisPayload.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::sentences {

enum AisSource : int32_t {
    kAisVdm = 1,  // another station
    kAisVdo = 2,  // the own station
};

enum class AisResolution {
    TenThousandthMinute,  // 28-bit longitude, 27-bit latitude
    ThousandthMinute,     // 25-bit longitude, 24-bit latitude (met/hydro)
};

// Set when the first AIS message is decoded or an own-ship report (VDO) is accepted; never
// cleared while the program runs (the alert manager raises the lost-AIS-sensor alert only once
// AIS data were seen).
extern bool AisDataSeen;

// Decodes the message; channel is the radio channel letter of the sentence. VDM: the result of
// the target store (2 when a target was stored or updated), else 0. VDO: 1 when an own position
// report carried a valid position, else 0.
int32_t DecodeAisMessage(int32_t source, char channel, const AisPayload& payload);
// The same, leaving in `records` (cleared by the caller) what the message filled.
int32_t DecodeAisMessage(int32_t source, char channel, const AisPayload& payload, AisRecords& records);

// Checks and stores into `report` the position held in its raw fields (AisLon, AisLat, as
// transmitted in their field width): false when not available or, for VDM, outside the range
// gate. For VDO it also hands the position to the position sensor that selects the AIS.
bool DecodeAisPosition(int32_t source, AisResolution resolution, AisReport& report);

// Hands a safety related text to the AIS text message store when the sender has a target.
void ReceiveAisTextMessage(int32_t mmsi, bool addressed, const std::string& text);

// The minimum length in bits of a message type that the decoder reads (0 for a type it does
// not read).
int AisMinimumBits(int messageType);

// The 50-byte met/hydro block that the last met/hydro message produced (for tests and the
// target window's page).
extern uint8_t MetHydroBlock[50];

}  // namespace korvan::sentences
