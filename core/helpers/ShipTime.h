#pragma once
// The ship's clock: ship time (PC local time plus the `time_zone` setting in steps of 10
// minutes), the millisecond part of the system clock, day numbers (days since 30 December 1899,
// the fraction being the time of day) as C time values, and the program's time-zone bias.

#include <cstdint>
#include <ctime>

namespace korvan::core {

// Ship time as a day number; the plain local time when anything fails.
double NowWithOffset();
// The PC's local clock as a day number (ship time without the `time_zone` setting).
double PcClockNow();
// The PC's local clock with its summer time taken off (its standard time), as a day number.
double PcStandardTimeNow();

// The millisecond field of the system clock, 0..999.
int32_t SystemTimeMilliseconds();

// The C time of 00:00:01 local time (daylight saving flag 0) on the day of `date`. A date below
// 0 or above 100000 is replaced by 0, also in the caller's variable.
std::time_t DateToTimeT(double& date);

// Seconds since 1970 in 32 bits (wrapping) of a day number. Unless keepAsIs, the local zone's
// standard or daylight bias (whichever is in force now) is added first and `time_zone` x 600
// seconds afterwards.
int32_t DateTimeToUnixSeconds(const double& dateTime, bool keepAsIs);

// Sets the bias (minutes west of UTC, as UTC = local + bias) of the program's local time; true
// when it is in force afterwards. The program's clock zone is its own: the machine's zone is
// not changed.
bool SetTimeZoneBias(int biasMinutes);

// The bias in force, minutes west of UTC (standard time).
int CurrentTimeZoneBias();

}  // namespace korvan::core
