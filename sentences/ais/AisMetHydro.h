#pragma once
// Meteorological and hydrographic binary broadcasts (message 8, DAC 1, FI 11 and FI 31): the
// 50-byte block per station in the object store's Info file, and the station's target.

#include <cstdint>

#include "sentences/ais/AisPayload.h"
#include "sentences/targets/TargetStore.h"

namespace korvan::sentences {

// Decodes a message 8; returns the target store's result for a new station, else 0.
int32_t DecodeMetHydro(const AisPayload& payload, char channel, AisRecords& records);

// The station key: the MMSI, plus (for an MMSI below 100000000) the raw latitude and longitude
// fields, as an unsigned sum that wraps.
uint32_t MetHydroStationKey(uint32_t mmsi, uint32_t rawLatitude, uint32_t rawLongitude);

}  // namespace korvan::sentences
