/*
 * Turns the radar's received bearing and cursor, the pending line-of-position pick and the
 * overlay's radar antenna into one set of values for the radar mark painters.
 */
#include "mainwindow/links/overlay/ForRadarMarks.h"

#include "chartview/MapView.h"
#include "mainwindow/links/overlay/ForOverlay.h"
#include "navtools/marcalc/LopTable.h"
#include "sentences/ownship/OwnShipSensors.h"

namespace korvan::mainwindow {

overlay::RadarMarksForOverlay MainWindowForRadarMarks::RadarMarks() const
{
    const sentences::OwnShipSensorState& sensors = sentences::OwnShipSensors;
    overlay::RadarMarksForOverlay marks;
    marks.bearingUpdateCounter = sensors.receivedBearingAge;
    marks.bearingDeg = sensors.receivedBearingExact;
    // While a bearing line of position waits for its second click the line runs back from its
    // landmark.
    marks.calculatorMode = navtools::LopPickMode;
    // A negative slot means the mode has no landmark; testing it first keeps it from becoming a
    // huge index in the size_t cast.
    const int slot = navtools::LopSlotOfMode(navtools::LopPickMode);
    if (const chartview::MapView* view = overlay_.MainView(); view != nullptr && slot >= 0)
        view->GeoToScreen(navtools::LopTable.Anchor[size_t(slot)], marks.pickedPoint);
    // Range 0 stands for no cursor: age 0 with range 250 gives 0. The sign test also keeps -1 from
    // turning into 4294967295.
    marks.cursorRangeHundredths = sensors.cursorAge > 0 && sensors.cursorRange > 0 ? uint32_t(sensors.cursorRange) : 0;
    marks.cursorBearingDeg = sensors.cursorBearing;
    marks.antenna = overlay_.OwnShip().radarAntenna;
    return marks;
}

}  // namespace korvan::mainwindow
