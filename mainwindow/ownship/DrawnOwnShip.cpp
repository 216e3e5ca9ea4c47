#include "mainwindow/ownship/DrawnOwnShip.h"

#include "mainwindow/TForm1.h"
#include "mainwindow/ownship/OwnShipUpdate.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

DrawnOwnShip OwnShipToDrawOf(TForm1& form)
{
    DrawnOwnShip own;
    const int inUse = form.PositionSensorInUse();
    if (inUse >= 0) {
        const sentences::PositionSensor& sensor = sentences::PositionSensors[size_t(inUse)];
        own.known = true;
        own.position = sensor.position;
        own.courseOverGroundDeg = sensor.courseOverGround;
        own.speedOverGroundKnots = sensor.speedOverGround;
        return own;
    }
    const loop::OwnShipState& update = form.MainLoopWork().ownShip.State();
    if (update.known && update.fixingSystem == loop::kFixDeadReckoning && update.latitudeDeg < 90.0) {
        own.known = true;
        own.position = ce::geo::toGeoPoint(update.longitudeDeg, update.latitudeDeg);
        own.courseOverGroundDeg = update.courseDeg;
        own.speedOverGroundKnots = update.speedKnots;
    }
    return own;
}

}  // namespace korvan::mainwindow
