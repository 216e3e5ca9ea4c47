#pragma once
// The main window's passes over the target table: the one-second pass that ages every target,
// moves it through tracked, lost and expired and raises the lost-target alerts; the history
// points; and the dead reckoning between reports. Main thread only.

#include <cstdint>

namespace korvan::sentences {

// Takes a history point of every used slot that is due (no point yet, the hour turned, or more
// than the interval passed since the last one); ScreenPos is recomputed first. nowSeconds: the
// time of the point, seconds since 1970 UTC; intervalMinutes: the minutes to skip between
// points, the thinning of the past-track length chosen in the side panel (0 a point a minute
// up to 120 minutes, 1, 2, 5 and 11 for 4, 6, 12 and 24 hours). Gives the number of points
// taken of targets whose trail the operator asked for, which the chart image then shows.
int TakeTargetHistoryPoints(int minuteOfHour, int32_t nowSeconds, int intervalMinutes);

// Live dead reckoning: every used slot with a course and speed and at most 12 seconds old is
// moved from its reported position along its course; ScreenPos of every used slot follows.
void DeadReckonTargets();

// The one-second pass: ages every used slot and applies the expiry table, the lost-target rule
// and alerts 570 and 571; moves simulated targets that have a course and speed (and gives them
// up after two days; one without stays); then refreshes the association groups.
// nowSeconds: seconds since 1970 UTC; lostRangeNm: the lost-target range in nautical miles (the
// operator's choice of 1 to 15 NM), within which lost aids and locating devices are alerted and
// kept.
void AgeTargets(int32_t nowSeconds, double lostRangeNm);

}  // namespace korvan::sentences
