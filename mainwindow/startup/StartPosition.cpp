/*
 * Reads own ship's last position from the settings block's track ring: an index of 5 gives point
 * 4, an index of 0 gives point 0.
 */
#include "mainwindow/startup/StartPosition.h"

#include "core/settings/SettingsBlock.h"

namespace korvan::mainwindow {

std::optional<ce::GeoPoint> OwnShipStartPosition()
{
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    const int index = b.track_ring_index;
    const core::TrackPoint& p = b.OwnTrackRing[index > 0 && index <= core::kTrackRingSize ? index - 1 : 0];
    if (p.lon == 0 && p.lat == 0) return std::nullopt;
    return ce::GeoPoint{p.lon, p.lat};
}

}  // namespace korvan::mainwindow
