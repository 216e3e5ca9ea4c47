#pragma once
// The AIS information store's records as the target store reads and writes them: one record
// per MMSI, the static block kept byte for byte after two unused bytes, then the navigational
// status. Found by MMSI; a write rewrites the station's record or adds one.

#include <cstdint>
#include <optional>

#include "sentences/targets/TargetLinks.h"

namespace korvan::rec {
class RecordEngine;
}

namespace korvan::targets {

// The stored record of `mmsi`; none when the store holds no such station.
std::optional<sentences::StoredAisStatic> ReadAisStatic(rec::RecordEngine& store, uint32_t mmsi);
// Rewrites or adds the record of `mmsi`; the engine's status (0 when written).
int WriteAisStatic(rec::RecordEngine& store, uint32_t mmsi, const sentences::StoredAisStatic& record);

}  // namespace korvan::targets
