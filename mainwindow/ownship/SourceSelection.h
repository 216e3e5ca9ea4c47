#pragma once
// Which sensors the own ship is drawn from: the position source and the COG/SOG source, each
// with a second source, from the source mode (0 prefer sensor 1, 1 prefer sensor 2, 2 dead
// reckoning) and which sensors are valid.

namespace korvan::mainwindow::loop {

// Position sources; the same numbers serve the COG/SOG sources (0 sensor 1, 1 sensor 2, 2
// dead reckoning).
enum PositionSource : int {
    kNoSource = -1,
    kSourceSensor1 = 0,
    kSourceSensor2 = 1,
    kSourceDeadReckoning = 2,
    kSourceEmergency = 3,  // the GNSS monitor's emergency position
};

struct SourcePair {
    int source = kSourceDeadReckoning;
    int second = kNoSource;
    friend bool operator==(const SourcePair&, const SourcePair&) = default;
};

// The COG/SOG sources from the validity of COG/SOG 1 and 2.
SourcePair SelectCourseSpeedSource(int mode, bool valid1, bool valid2);

// The position sources from the validity of positions 1 and 2; `emergencyInUse`: the GNSS
// monitor is in use with a valid emergency position switched on.
SourcePair SelectPositionSource(int mode, bool valid1, bool valid2, bool emergencyInUse);

}  // namespace korvan::mainwindow::loop
