#pragma once
// What a change of the AIS page's ranges does to the targets at once: far-off targets are put
// to sleep, and the activation range activates or deactivates every target the operator did
// not activate or deactivate himself.

#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::mainwindow::targetsettings {

// The age a far-off target is given so that the target ageing puts it to sleep.
inline constexpr int kSleepAgeSeconds = 6000;

// For the AIS and radar slots (501..1999): with the sleeping filter on, a class A target (or
// a radar target with a known heading) farther from `own` than both ranges is aged to sleep.
// Returns how many were.
int PutFarTargetsToSleep(const ce::GeoPoint& own, bool sleepingFilterOn, double sleepingRangeNm,
                         double activationRangeNm);

// Every target whose activation the operator did not set is activated exactly while it is
// nearer than `activationRangeNm`.
void ApplyActivationRange(double activationRangeNm);

}  // namespace korvan::mainwindow::targetsettings
