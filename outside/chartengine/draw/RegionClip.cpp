/*
 * Holds at most one saved painter state, so successive clips never pile up.
 */
#include "outside/chartengine/draw/RegionClip.h"

namespace ce {

void RegionClip::set(const QRegion* region)
{
    if (saved_) dc_.restore();
    saved_ = region != nullptr;
    if (!saved_) return;
    dc_.save();
    dc_.setClipRegion(*region);
}

}  // namespace ce
