/*
 * Copies the four track counters between the global settings block and a TrackCounters value. The
 * block's current_track_start holds previousTrackId, and loading fills the result by position, so
 * the order in the braces matters.
 */
#include "core/settings/SettingsBlock.h"
#include "objects/TDbObj.h"

namespace korvan::objects {

TrackCounters LoadTrackCounters() {
    const core::SettingsBlock_typ& b = core::SettingsBlock;
    return {b.current_track_id, b.current_track_start, b.current_track_points, b.current_track_distance};
}

void StoreTrackCounters(const TrackCounters& counters) {
    core::SettingsBlock_typ& b = core::SettingsBlock;
    b.current_track_id = counters.currentTrackId;
    b.current_track_start = counters.previousTrackId;
    b.current_track_points = counters.pointCounter;
    b.current_track_distance = counters.distanceNm;
}

}  // namespace korvan::objects
