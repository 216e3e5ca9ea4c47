#pragma once
// The display time base of every tide text: time mode, ship time zone and the reference time
// of the chart tide data. The program has one, which the tide manager's setters write and every
// tide text reads. Main thread only.
//
// Date-times are days since 30 December 1899 with the time of day as the fraction, held in UTC;
// display time = UTC - offset, with the offset
//   time mode 0 (UTC)            0
//   time mode 1 (station time)   the station's TimeZone / 24 (0 without a station)
//   time mode 2 (ship time)      ShipTimeZone x 10 minutes

#include <cstdint>

namespace korvan::tides {

class TTStation;

enum TTTimeMode : int32_t { kTimeModeUtc = 0, kTimeModeStation = 1, kTimeModeShip = 2 };

struct TTTimeBase {
    int32_t TimeMode = kTimeModeShip;
    int32_t ShipTimeZone = -12;  // in 10-minute steps: ship time = UTC - 10 x ShipTimeZone minutes
    double MapTime = 0.0;        // the chart tide data's reference time (UTC)
};

TTTimeBase& TideTimeBase();

// The display offset in days for `station` (may be none) in the current time mode.
double DisplayOffset(const TTStation* station);

}  // namespace korvan::tides
