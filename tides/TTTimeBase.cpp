/*
 * Holds the program's one display time base and works out the offset that display texts subtract
 * from UTC.
 */
#include "tides/TTTimeBase.h"

#include "tides/TTStation.h"

namespace korvan::tides {

TTTimeBase& TideTimeBase()
{
    static TTTimeBase base;
    return base;
}

double DisplayOffset(const TTStation* station)
{
    const TTTimeBase& base = TideTimeBase();
    if (base.TimeMode == kTimeModeStation && station) return station->TimeZone / 24.0;
    // The default -12 gives -120 / 1440 day, so ship time is UTC + 2 h.
    if (base.TimeMode == kTimeModeShip) return base.ShipTimeZone * 10.0 / 1440.0;
    return 0.0;
}

}  // namespace korvan::tides
