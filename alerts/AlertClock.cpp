/*
 * Forwards both clock readings to the core time helpers, keeping no state between calls.
 */
#include "alerts/AlertClock.h"

#include "core/helpers/ShipTime.h"

namespace korvan::alerts {

double SystemAlertClock::NowWithOffset() const { return core::NowWithOffset(); }

int32_t SystemAlertClock::SystemTimeMilliseconds() const { return core::SystemTimeMilliseconds(); }

}  // namespace korvan::alerts
