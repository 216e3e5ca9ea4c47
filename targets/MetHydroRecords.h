#pragma once
// The met/hydro stations' records in the object store's Info file, as the AIS input keeps them:
// one record per station under its station key and sub-key 0, the record's head followed by
// the station's 50-byte met/hydro block. The records outlive the run.

#include <cstddef>
#include <cstdint>

namespace korvan::rec {
class RecordEngine;
}

namespace korvan::targets {

inline constexpr std::size_t kMetHydroBlockBytes = 50;

// The stored block of `stationKey` into `block50` (at most 50 bytes of the record's data; a
// shorter record leaves the rest as it was); false when the store holds no such station.
bool ReadMetHydroBlock(rec::RecordEngine& store, uint32_t stationKey, uint8_t* block50);
// Rewrites the station's record (its head's first field kept) or adds one; the engine's
// status (0 when written).
int WriteMetHydroBlock(rec::RecordEngine& store, uint32_t stationKey, const uint8_t* block50);

}  // namespace korvan::targets
