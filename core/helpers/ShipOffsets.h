#pragma once
// The ship's reference points: from the [ShipData] dimensions and sensor mounting points,
// distance and angle pairs from the position reference point to every other reference point of
// the hull, the hull extents, and the five points of the own-ship outline. The main window's
// timer places the points with the direct computation along heading + angle; the chart
// painter draws the outline.

#include <array>
#include <cstdint>
#include <functional>

namespace korvan::core {

// A distance (NM) and an angle (radians from the ship's head).
struct OffsetPair {
    float distanceNm = 0;
    float angleRad = 0;
    friend bool operator==(const OffsetPair&, const OffsetPair&) = default;
};

struct ShipReferenceOffsets_typ {
    OffsetPair sounder;
    OffsetPair positionSource;
    OffsetPair secondSource;
    OffsetPair radarA;
    OffsetPair radarB;
    OffsetPair midships;
    OffsetPair anchor;
};

// Inputs kept by the main window's timer and dead reckoning.
extern int32_t PositionSourceInUse;   // 0 sensor 1, 1 sensor 2, 2 dead reckoning, 3 GNSS monitor's emergency position
extern int32_t SecondPositionSource;  // 0..2 as above, other values none
extern int32_t DeadReckoningSensor;   // the sensor dead reckoning started from: 0, 1, or -1 none

// Results.
// Antenna pairs of position sensor 1, position sensor 2 and the dead-reckoning record, in
// that order (the first two fields of each position record).
extern std::array<OffsetPair, 3> PositionAntennaOffsets;
extern ShipReferenceOffsets_typ ShipReferenceOffsets;
extern float HullToBow;        // metres from the position reference point
extern float HullToStern;
extern float HullToStarboard;
extern float HullToPort;
// Bow tip, starboard shoulder, starboard stern corner, port stern corner, port shoulder.
inline constexpr int kHullOutlinePoints = 5;
extern std::array<double, kHullOutlinePoints> HullOutlineDistance;  // NM
extern std::array<double, kHullOutlinePoints> HullOutlineAngle;     // radians

// What the computation reads of outside parts. The GNSS interference monitor registers its
// antenna while it is in use; the sentence layer registers where the antenna pairs of its
// position records go.
struct GnssMonitorAntenna {
    OffsetPair offset;       // from the conning position
    int32_t bowMetres = 0;   // antenna point: aft of the bow
    int32_t stbdMetres = 0;  // starboard of the centre line
};

// Recomputes every result above from the settings; called at start-up, when the radar
// selection or the position source changes, and from the main window's key handler.
void ComputeShipOffsets();

}  // namespace korvan::core
