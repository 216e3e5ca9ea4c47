#pragma once
// $POLOP: a bearing observed with its time. It becomes a line of position in the maritime
// calculation window or an entry of the bearing list, or, with the letter '?', asks for the
// identity of the AIS target on that bearing (answered by the periodic output). What goes to
// the windows goes through ObservedBearingHooks; an unset hook drops its part. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace korvan::sentences {

extern float observedBearing;    // degrees true, 0 to below 360, of the last usable $POLOP
extern int32_t observationNumber;

struct ObservedBearingHooks {
    // TMarCalc shows with its lines-of-position page active.
    std::function<bool()> lopPageShowing;
    // TMarCalc::AddRadarLop (number, name, time as a fraction of a local day, bearing).
    std::function<void(int number, const std::string& name, double dayFraction, float bearingDeg)> addRadarLop;
    // TBrgList::AddBearing (source, time); the list reads observedBearing and observationNumber.
    std::function<void(int source, double dayFraction)> addBearing;
};
ObservedBearingHooks& GlobalObservedBearingHooks();

// Local time of day (0 to 1) of a time given as hours, minutes and seconds; `utc` converts from
// UTC with `eastOfUtcSeconds` (the local zone's offset, daylight saving included).
double ObservationDayFraction(int hour, int minute, double seconds, bool utc, long eastOfUtcSeconds);

// Registers the $POLOP handler.
void RegisterObservedBearingHandler();

}  // namespace korvan::sentences
