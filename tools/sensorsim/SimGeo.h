#pragma once
// Rhumb-line steps and range and bearing between positions in degrees, on the chart engine's
// geodesy.

namespace korvan::sensorsim {

struct LonLat {
    double lonDeg = 0;
    double latDeg = 0;
};

// The position `distanceNm` from `from` along `courseDeg` (true).
LonLat MoveAlong(const LonLat& from, double courseDeg, double distanceNm);

struct RangeBearing {
    double distanceNm = 0;
    double bearingDeg = 0;  // 0..360 true
};
RangeBearing RangeBearingTo(const LonLat& from, const LonLat& to);

// The difference b - a of two directions, -180..180 degrees.
double TurnFrom(double a, double b);

}  // namespace korvan::sensorsim
