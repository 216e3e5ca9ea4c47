#pragma once
// The navigation values of one tick that the sentence layer itself keeps: the fix of the
// position sensor in use, the heading, the sensor time-outs, the operator's activity, the NAVTEX
// receiver's channel, the PC clock's date, and whether a replay runs (as its main-window link
// tells). The main window adds what only it knows (own position, COG and SOG in use,
// simulator, dead reckoning, the camera) before it publishes the tick.

#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// Main thread. `positionSensorInUse`: 0 sensor 1, 1 sensor 2, any other value none (the fix
// fields then stay at their start values).
void CaptureOutputNavigation(OutputNavigation& navigation, int positionSensorInUse);

}  // namespace korvan::sentences
