#pragma once
// Point-in-ring tests over plane points (screen pixels or projected units chosen by the caller):
// the winding test, which counts the boundary as inside, and the even-odd test of polygons with
// holes along a vertical ray. Integer arithmetic only; no state; any thread.

#include <cstdint>
#include <span>

namespace korvan::chartsupport {

struct PlanePoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const PlanePoint&, const PlanePoint&) = default;
};

// True when (x, y) lies inside the ring or on its boundary. The ring may or may not repeat its
// first point; a ring of 2 points is the segment between them.
bool PointInRing(int32_t x, int32_t y, std::span<const PlanePoint> ring);

// The crossings of the ring with the vertical ray from (x, y) toward larger y. The ring must
// repeat its first point at its end: no closing edge is examined. Coordinates must be small
// enough for their products to fit in 32 bits.
int32_t CountRingCrossings(std::span<const PlanePoint> ring, int32_t x, int32_t y);

// Even-odd test of the rings (outline and holes) stored one after another in `points`, ring i
// holding ringCounts[i] points.
bool PolygonParityTest(std::span<const int32_t> ringCounts, std::span<const PlanePoint> points, int32_t x, int32_t y);

}  // namespace korvan::chartsupport
