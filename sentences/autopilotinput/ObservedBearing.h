#pragma once
// $POLOP: a bearing observed with its time. It becomes a line of position in the maritime
// calculation window or an entry of the bearing list, or, with the letter '?', asks for the
// identity of the AIS target on that bearing (answered by the periodic output). What goes to
// the windows goes to the main window connected to the sentence layer. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

namespace korvan::sentences {

extern float observedBearing;    // degrees true, 0 to below 360, of the last usable $POLOP
extern int32_t observationNumber;


// Local time of day (0 to 1) of a time given as hours, minutes and seconds; `utc` converts from
// UTC with `eastOfUtcSeconds` (the local zone's offset, daylight saving included).
double ObservationDayFraction(int hour, int minute, double seconds, bool utc, long eastOfUtcSeconds);

// Registers the $POLOP handler.
void RegisterObservedBearingHandler();

}  // namespace korvan::sentences
