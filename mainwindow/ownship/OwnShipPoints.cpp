#include "mainwindow/ownship/OwnShipPoints.h"

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow::loop {

namespace {
constexpr double kSecondsPerHour = 3600.0;
constexpr double kLongLatencySeconds = 1.5;
constexpr double kLatencySeconds = 0.5;
constexpr double kAdvanceAboveKnots = 1.0;
constexpr double kCurvedAboveDegPerMin = 0.1;
constexpr double kMaxTurnCheckSeconds = 60.0;
constexpr double kTurnDivisor = 120.0;
constexpr double kMaxTurnAngleDeg = 45.0;

ChartPosition Moved(ChartPosition from, double courseDeg, double distanceNm)
{
    ce::GeoPoint to{};
    ce::geo::RL_DirPosComputation(ce::geo::toGeoPoint(from.longitudeDeg, from.latitudeDeg), to, ce::geo::deg2rad(courseDeg),
                                  distanceNm);
    return {ce::geo::nrm2deg(to.lat), ce::geo::nrm2deg(to.lon)};
}
}  // namespace

ChartPosition SensorDisplayPoint(ChartPosition fix, double displayCourseDeg, double sogKnots, bool longLatency)
{
    if (sogKnots <= kAdvanceAboveKnots) return fix;
    const double seconds = longLatency ? kLongLatencySeconds : kLatencySeconds;
    return Moved(fix, displayCourseDeg, sogKnots * seconds / kSecondsPerHour);
}

ChartPosition ReferencePoint(ChartPosition sensorPoint, double displayCourseDeg, core::OffsetPair antenna)
{
    if (sensorPoint.latitudeDeg == 0.0 || antenna.distanceNm == 0.0f) return sensorPoint;
    return Moved(sensorPoint, displayCourseDeg - ce::geo::rad2deg(antenna.angleRad), antenna.distanceNm);
}

TurnVector TurnVectorFor(bool curvedVector, double rateOfTurnDegPerMin, double checkSeconds, double displayCourseDeg,
                         double cogDeg)
{
    if (!curvedVector || std::fabs(rateOfTurnDegPerMin) <= kCurvedAboveDegPerMin) return {0.0, cogDeg};
    const double angle = rateOfTurnDegPerMin * std::min(checkSeconds, kMaxTurnCheckSeconds) / kTurnDivisor;
    return {std::clamp(angle, -kMaxTurnAngleDeg, kMaxTurnAngleDeg), displayCourseDeg};
}

}  // namespace korvan::mainwindow::loop
