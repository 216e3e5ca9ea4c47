/*
 * Overwrites whole points with a default TrackPoint, so no field keeps an old value.
 */
#include "core/settings/OwnTrackRingEmpty.h"

namespace korvan::core {

void EmptyOwnTrackRing(SettingsBlock_typ& block)
{
    for (TrackPoint& point : block.OwnTrackRing) point = TrackPoint{};
    block.track_ring_index = 0;
}

}  // namespace korvan::core
