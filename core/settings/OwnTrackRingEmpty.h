#pragma once
// Emptying the own-ship past track kept in the settings block: every point of the ring is
// cleared whole (position, course, speed, time) and the write index goes back to 0. Readers of
// the ring tell an empty point by its latitude (the chart's track) or by both words of its
// position (the start position, the track point query): a point with only its longitude
// cleared would still be a position on the prime meridian for all of them.

#include "core/settings/SettingsBlock.h"

namespace korvan::core {

void EmptyOwnTrackRing(SettingsBlock_typ& block);

}  // namespace korvan::core
