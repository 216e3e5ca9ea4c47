/*
 * Default sensor links, working on the program's shared time-out table.
 */
#include "alerts/AlertLinks.h"

#include "core/state/GlobalState.h"
#include "sentences/input/SensorTimeouts.h"

namespace korvan::alerts {

int32_t AlertLinks::SensorTimeout(int32_t slot) const {
    // Checked before the cast, which would turn a negative slot into a huge index.
    if (slot < 0 || slot >= core::kSensorTimeoutSlots) return -1;
    return core::SensorTimeouts[static_cast<std::size_t>(slot)];
}

void AlertLinks::SetSensorTimeout(int32_t slot, int32_t seconds) {
    sentences::SetSensorTimeout(slot, seconds);
}

}  // namespace korvan::alerts
