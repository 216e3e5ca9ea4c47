#pragma once
// The navigation values of one tick that the sentence layer itself keeps: the fix, course and
// speed of the position sensor in use, the heading, the sensor time-outs, the operator's
// activity, the NAVTEX receiver's channel and the PC clock's date. The main window adds what
// only it knows (replay, simulator, dead reckoning, the camera) before it publishes the tick.

#include "sentences/output/OutputState.h"

namespace korvan::sentences {

// Main thread. `positionSensorInUse`: 0 sensor 1, 1 sensor 2, any other value none (the fix
// fields then stay at their start values).
void CaptureOutputNavigation(OutputNavigation& navigation, int positionSensorInUse);

}  // namespace korvan::sentences
