/*
 * Picks a source and a fallback from the mode and the validity flags, without keeping any state. A
 * position choice without an emergency position is handed on to the COG/SOG rules, so both follow
 * the same order there.
 */
#include "mainwindow/ownship/SourceSelection.h"

namespace korvan::mainwindow::loop {

namespace {

// Dead reckoning, with the second source the first valid sensor (sensor 1 before sensor 2).
SourcePair DeadReckoningPair(bool valid1, bool valid2)
{
    if (valid1) return {kSourceDeadReckoning, kSourceSensor1};
    if (valid2) return {kSourceDeadReckoning, kSourceSensor2};
    return {kSourceDeadReckoning, kNoSource};
}

}  // namespace

SourcePair SelectCourseSpeedSource(int mode, bool valid1, bool valid2)
{
    if (mode == 2) return DeadReckoningPair(valid1, valid2);
    if (mode == 1) {
        if (valid2) return {kSourceSensor2, valid1 ? kSourceSensor1 : kNoSource};
        if (valid1) return {kSourceSensor1, kNoSource};
        return {kSourceDeadReckoning, kNoSource};
    }
    // Any mode other than 1 or 2 ends up here and prefers sensor 1.
    if (valid1) return {kSourceSensor1, valid2 ? kSourceSensor2 : kNoSource};
    if (valid2) return {kSourceSensor2, kNoSource};
    return {kSourceDeadReckoning, kNoSource};
}

SourcePair SelectPositionSource(int mode, bool valid1, bool valid2, bool emergencyInUse)
{
    // Tested before the emergency position, so a chosen dead reckoning is not overridden by it.
    if (mode == 2) return DeadReckoningPair(valid1, valid2);
    if (emergencyInUse) {
        const int preferred = mode == 1 ? kSourceSensor2 : kSourceSensor1;
        const bool preferredValid = mode == 1 ? valid2 : valid1;
        const bool otherValid = mode == 1 ? valid1 : valid2;
        if (preferredValid) return {kSourceEmergency, preferred};
        // The sensors are numbered 0 and 1, so 1 - preferred is the other one: mode 1 with only
        // sensor 1 valid gives the emergency position with sensor 1 second.
        if (otherValid) return {kSourceEmergency, 1 - preferred};
        return {kSourceEmergency, kNoSource};
    }
    return SelectCourseSpeedSource(mode, valid1, valid2);
}

}  // namespace korvan::mainwindow::loop
