/*
 * Defines the shared bearing list and overwrites an entry's range and bearing from its ends.
 */
#include "navtools/brglist/BearingEntries.h"

#include "core/helpers/Geometry.h"

namespace korvan::navtools::brglist {

BearingList BearingEntries;

void MeasureBearing(TBearings& entry) { core::RhumbLineDistBrg(entry.rangeNm, entry.bearingDeg, entry.from, entry.to); }

}  // namespace korvan::navtools::brglist
