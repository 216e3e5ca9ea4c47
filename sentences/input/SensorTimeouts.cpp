/*
 * Keeps the per-slot counters that SetSensorTimeout refreshes and CountDownSensorTimeouts lowers,
 * and reports each change of availability to the alert manager when one is connected.
 */
#include "sentences/input/SensorTimeouts.h"

#include "core/state/GlobalState.h"
#include "sentences/SentenceLayerNeeds.h"

namespace korvan::sentences {

using core::SensorTimeouts;

int TrackControlDataTimeout = 0;

void SetSensorTimeout(int slot, int seconds) {
    if (slot < 0 || slot >= core::kSensorTimeoutSlots) return;
    if (seconds > 0) {
        if (AlertsForSentences* alerts = AlertsFor("SetSensorTimeout")) alerts->SetSensorState(slot, true);
    }
    SensorTimeouts[slot] = seconds;
}

unsigned CountDownSensorTimeouts() {
    AlertsForSentences* alerts = AlertsFor("CountDownSensorTimeouts");
    unsigned reachedZero = 0;
    for (int slot = 0; slot < core::kSensorTimeoutSlots; ++slot) {
        int32_t& counter = SensorTimeouts[slot];
        if (counter < 0) continue;
        --counter;
        // A counter at 1 drops to 0 and sets its bit; one set to 0 drops to -1 and is reported
        // lost without a bit.
        if (counter <= 0 && alerts) alerts->SetSensorState(slot, false);
        if (counter == 0) reachedZero |= 1u << slot;
    }
    return reachedZero;
}

void ResetSensorTimeouts() {
    // Slots 21 to 23 keep their values.
    for (int slot = 0; slot <= 20; ++slot) SensorTimeouts[slot] = -1;
    SensorTimeouts[kTimeoutReceivedObjects] = 1;
    SensorTimeouts[kTimeoutBearingLink] = 1;
}

}  // namespace korvan::sentences
