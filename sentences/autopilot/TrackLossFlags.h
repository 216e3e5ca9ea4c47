#pragma once
// Whether track control lost its position or its heading: set by the alert tick when it stops
// track control for that reason, cleared by the sensor-state handler when a sensor of that kind
// returns. The autopilot output (which then tells the autopilot to leave track control) and
// the route monitor read them from any thread.

#include <atomic>

namespace korvan::sentences {

extern std::atomic<bool> TrackPositionLost;
extern std::atomic<bool> TrackHeadingLost;

}  // namespace korvan::sentences
