#pragma once
// The chart points of the own-ship update: the sensor points advanced for the display's
// latency, the ship's reference point from a sensor's antenna offset, the turn vector, and the
// six timed marks of the calculator window, which drift with own ship until they stop a day
// later.

#include <array>
#include <cstdint>
#include <string>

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

struct TimedMark {
    bool set = false;             // both positions set: the mark runs
    int32_t seconds = 0;
    std::array<ChartPosition, 2> start{};
    std::array<ChartPosition, 2> moved{};
};
inline constexpr int kTimedMarks = 6;
inline constexpr int32_t kTimedMarkLimitSeconds = 86400;
using TimedMarks = std::array<TimedMark, kTimedMarks>;

// One second of every running mark except `editing` (-1 none): the count grows by one and both
// positions are the start moved along COG by SOG x count / 3600; past a day the mark stops.
void StepTimedMarks(TimedMarks& marks, int editing, double cogDeg, double sogKnots);

// The calculator window's label of a mark: "%d:%02d" minutes and seconds.
std::string TimedMarkText(int32_t seconds);

}  // namespace korvan::mainwindow::loop
