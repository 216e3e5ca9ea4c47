#pragma once
// The operator's acknowledge action: the acknowledge key, a click in the main or overview
// chart, a click on the alert notice, a keypad key and the remote acknowledge contact of the
// alarm port all come here. It hides or shows the alert list window, acknowledges alerts
// through the alert manager, marks a pending waypoint approach as acknowledged and purges lost
// targets. Main thread only.

#include <cstdint>

namespace korvan::core {

// Slot in PrimaryRoute of the waypoint whose approach alert waits for acknowledgement; 0 none.
// Kept by route monitoring.
extern int32_t ApproachAckWaypoint;

// offerList: the caller may open the alert list (chart clicks and the keypad command pass
// true, and do nothing else with their input when the result is true); remote: the remote
// contact of the alarm port, with the alarm number it acknowledges. True when handled.
bool HandleAcknowledgeKey(bool offerList, bool remote, int32_t alarmNumber);

}  // namespace korvan::core
