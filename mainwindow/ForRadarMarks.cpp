#include "mainwindow/ForRadarMarks.h"

#include "mainwindow/ForOverlay.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

overlay::RadarMarksForOverlay MainWindowForRadarMarks::RadarMarks() const
{
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    overlay::RadarMarksForOverlay marks;
    marks.bearingUpdateCounter = sensors.receivedBearingAge;
    marks.bearingDeg = sensors.receivedBearingExact;
    // The maritime calculator, which can take the line's origin from the picked point, is not
    // built: the line starts at own ship.
    marks.calculatorMode = 0;
    marks.cursorRangeHundredths = sensors.cursorAge > 0 && sensors.cursorRange > 0 ? uint32_t(sensors.cursorRange) : 0;
    marks.cursorBearingDeg = sensors.cursorBearing;
    marks.antenna = overlay_.OwnShip().radarAntenna;
    return marks;
}

}  // namespace korvan::mainwindow
