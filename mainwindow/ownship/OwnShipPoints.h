#pragma once
// The chart points of the own-ship update: the sensor points advanced for the display's
// latency, the ship's reference point from a sensor's antenna offset and the turn vector. (The
// calculator window's timed lines of position drift with own ship in the window itself.)

#include <cstdint>

#include "core/helpers/ShipOffsets.h"

namespace korvan::mainwindow::loop {

struct ChartPosition {
    double latitudeDeg = 0.0;
    double longitudeDeg = 0.0;
    friend bool operator==(const ChartPosition&, const ChartPosition&) = default;
};

// Where a sensor's fix is shown: moved along the display course by SOG x 1.5 s for a source of
// long latency, else SOG x 0.5 s, when SOG is above 1 knot; the fix itself otherwise.
ChartPosition SensorDisplayPoint(ChartPosition fix, double displayCourseDeg, double sogKnots, bool longLatency);

// The ship's reference point from a sensor point: moved by the antenna offset's distance
// towards (display course - offset angle). At latitude 0 the sensor point itself.
ChartPosition ReferencePoint(ChartPosition sensorPoint, double displayCourseDeg, core::OffsetPair antenna);

struct TurnVector {
    double angleDeg = 0.0;   // -45..45
    double courseDeg = 0.0;  // the course the vector starts on
};

// While the vector is drawn curved (`curvedVector` and a rate of turn beyond 0.1 degree a
// minute either way) the angle is ROT x check time (at most 60 s) / 120 on the display course;
// otherwise 0 on COG.
TurnVector TurnVectorFor(bool curvedVector, double rateOfTurnDegPerMin, double checkSeconds, double displayCourseDeg,
                         double cogDeg);

}  // namespace korvan::mainwindow::loop
