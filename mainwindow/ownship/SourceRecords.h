#pragma once
// Own ship's sources as the position source records that the source selection reads: the two
// position sensors as the sentence decoder keeps them, and the dead-reckoning record.

#include <cstdint>

#include "outside/chartengine/geo/GeoTypes.h"
#include "overlay/movement/PositionSources.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow::loop {

// The record of a position sensor with the fixing system it reports (kFix...).
overlay::PositionSourceRecord SensorRecord(const sentences::PositionSensor& sensor, uint16_t systemType);

// The dead-reckoning record at `position` with the course (degrees) and speed (knots) it runs
// along; `running` gives it the system type "D.R.", else none.
overlay::PositionSourceRecord DeadReckoningRecord(const ce::GeoPoint& position, bool running, float courseDeg,
                                                  float speedKnots);

}  // namespace korvan::mainwindow::loop
