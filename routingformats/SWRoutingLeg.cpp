/*
 * Supplies the member tables for the Performance and Weather classes, which the shared
 * SWRoutingElement code walks to read, write and copy them. Both are permutations, so their
 * members are read in any order.
 */
#include "routingformats/SWRoutingLeg.h"

#include "routingformats/SWRoutingDescriptions.h"

namespace korvan::routingformats::SWRouting {

using namespace descriptions;

namespace {

#define SW_NUMBER(Class, Name) SW_VALUE(Double, Class, Name, kMandatory, kPresent)
// The order of entries is the order of writing, and a missing member is reported by the first gap
// in it.
const MemberDescription kPerformanceMembers[] = {
    SW_NUMBER(Performance, DORate),   SW_NUMBER(Performance, EnergyConsumption), SW_NUMBER(Performance, FORate),
    SW_NUMBER(Performance, GasRate),  SW_NUMBER(Performance, NBogRate),          SW_NUMBER(Performance, PropellerRPM),
    SW_NUMBER(Performance, Speed),
};
#undef SW_NUMBER

// Written on the value alone, although the flag is kept.
#define SW_WEATHER(Name) SW_FLAGGED(Weather, Name, kMandatory, kPresent)
// These 14 members use 14 of the 32 bits with which ParsePermutation tracks what it has seen.
const MemberDescription kWeatherMembers[] = {
    SW_WEATHER(AirPressure),    SW_WEATHER(OceanCurrentDir),     SW_WEATHER(OceanCurrentSpeed),
    SW_WEATHER(Precipitation),  SW_WEATHER(SeaSurfaceTemperature), SW_WEATHER(SwellDir),
    SW_WEATHER(SwellHeight),    SW_WEATHER(SwellMeanPeriod),     SW_WEATHER(TotalSignWaveHeight),
    SW_WEATHER(WindDir),        SW_WEATHER(WindSpeed),           SW_WEATHER(WindWaveDir),
    SW_WEATHER(WindWaveHeight), SW_WEATHER(WindWaveMeanPeriod),
};
#undef SW_WEATHER

}  // namespace

SW_ELEMENT(Performance, "LegPerformance", Permutation, false, false, {}, kPerformanceMembers)
SW_ELEMENT(Weather, "LegWeather", Permutation, false, false, {}, kWeatherMembers)

}  // namespace korvan::routingformats::SWRouting
