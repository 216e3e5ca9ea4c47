/*
 * Holds the main thread's own-ship records, gives them their start values and runs their ages
 * down.
 */
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::sentences {

OwnShipSensorState OwnShipSensors;
std::array<PositionSensor, 2> PositionSensors;

void InitOwnShipSensors() {
    OwnShipSensors = OwnShipSensorState{};
    // This clears the antenna offsets too, so StoreAntennaOffsets has to run after it.
    PositionSensors = {};
    OwnShipSensors.trueWindSpeed = -1.0f;
    OwnShipSensors.speedThroughWaterAge = -1;
    OwnShipSensors.longitudinalGroundSpeedAge = -1;
    OwnShipSensors.transverseGroundSpeedAge = -1;
    OwnShipSensors.sternTransverseGroundSpeedAge = -1;
}

void CountDownOwnShipAges() {
    OwnShipSensorState& s = OwnShipSensors;
    for (int8_t* age : {&s.headingAge, &s.speedThroughWaterAge, &s.depthAge, &s.rateOfTurnAge,
                        &s.longitudinalGroundSpeedAge, &s.transverseGroundSpeedAge,
                        &s.sternTransverseGroundSpeedAge, &s.rudderAge, &s.receivedBearingAge,
                        &s.cursorAge}) {
        // Stops at 0: a counter cannot wrap, and one started at -1 stays there until something
        // sets it.
        if (*age > 0) --*age;
    }
}

}  // namespace korvan::sentences
