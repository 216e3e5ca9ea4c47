#pragma once
// The predicted performance and the forecast weather of the leg that begins at a waypoint of a
// routed route. Both contents are permutations of mandatory numbers, written when not 0.
// Performance: rates in tonnes per 24 hours, energy in MWh for the whole leg, speed in knots.
// Weather: pressure in hPa, speeds in knots, heights in metres, periods in seconds, directions
// in degrees, precipitation in mm/h, temperature in degrees Celsius; each value's Has<Element>
// flag says whether the response carries it (the empty form leaves it 0).

#include "routingformats/SWRoutingElement.h"

namespace korvan::routingformats::SWRouting {

class Performance : public SWRoutingElement {
public:
    Performance();
    static const ElementDescription kDescription;
    double DORate = 0;
    double EnergyConsumption = 0;
    double FORate = 0;
    double GasRate = 0;
    double NBogRate = 0;
    double PropellerRPM = 0;
    double Speed = 0;
};

class Weather : public SWRoutingElement {
public:
    Weather();
    static const ElementDescription kDescription;
    double AirPressure = 0;
    double OceanCurrentDir = 0;
    double OceanCurrentSpeed = 0;
    double Precipitation = 0;
    double SeaSurfaceTemperature = 0;
    double SwellDir = 0;
    double SwellHeight = 0;
    double SwellMeanPeriod = 0;
    double TotalSignWaveHeight = 0;
    double WindDir = 0;
    double WindSpeed = 0;
    double WindWaveDir = 0;
    double WindWaveHeight = 0;
    double WindWaveMeanPeriod = 0;
    int32_t HasAirPressure = 0;
    int32_t HasOceanCurrentDir = 0;
    int32_t HasOceanCurrentSpeed = 0;
    int32_t HasPrecipitation = 0;
    int32_t HasSeaSurfaceTemperature = 0;
    int32_t HasSwellDir = 0;
    int32_t HasSwellHeight = 0;
    int32_t HasSwellMeanPeriod = 0;
    int32_t HasTotalSignWaveHeight = 0;
    int32_t HasWindDir = 0;
    int32_t HasWindSpeed = 0;
    int32_t HasWindWaveDir = 0;
    int32_t HasWindWaveHeight = 0;
    int32_t HasWindWaveMeanPeriod = 0;
};

}  // namespace korvan::routingformats::SWRouting
