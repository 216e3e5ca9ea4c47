/*
 * Hands the core's first two antenna offsets to the position sensor records; the records bound the
 * loop, so offsets[2] is never read.
 */
#include "sentences/ownship/OwnShipForCore.h"

#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

void OwnShipForCore::StoreAntennaOffsets(const std::array<core::OffsetPair, 3>& offsets)
{
    for (std::size_t i = 0; i < PositionSensors.size(); ++i) {
        PositionSensors[i].antennaDistance = offsets[i].distanceNm;
        PositionSensors[i].antennaAngle = offsets[i].angleRad;
    }
}

}  // namespace korvan::sentences
