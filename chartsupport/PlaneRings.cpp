/*
 * Tests points against rings in two ways: PointInRing hands a converted copy of the ring to the
 * winding test, while PolygonParityTest sums ray crossings over all rings. A point in a hole
 * crosses both hole and outline, giving an even sum and so outside.
 */
#include "chartsupport/PlaneRings.h"

#include <vector>

#include "viewinggroups/ObjectMeeting.h"

namespace korvan::chartsupport {

bool PointInRing(int32_t x, int32_t y, std::span<const PlanePoint> ring)
{
    // The winding test of chart positions takes x relative to the test point with wrapping
    // arithmetic, which for plane coordinates is plain subtraction.
    std::vector<ce::GeoPoint> vertices;
    vertices.reserve(ring.size());
    for (const PlanePoint& p : ring) vertices.push_back({p.x, p.y});
    return viewinggroups::RingWindingTest({x, y}, vertices) != viewinggroups::kRingOutside;
}

int32_t CountRingCrossings(std::span<const PlanePoint> ring, int32_t x, int32_t y)
{
    const size_t n = ring.size();
    if (n == 0) return 0;
    size_t i = 0;
    int32_t side = 0;
    while (i < n && side == 0) side = ring[i++].x - x;
    int32_t count = 0;
    for (; i < n; ++i) {
        const PlanePoint& a = ring[i - 1];
        const PlanePoint& b = ring[i];
        // Only a vertex strictly on the other side counts as a change, so a ray through a vertex
        // is not counted twice and the divisor below is never zero.
        if ((side >= 0 && b.x < x) || (side < 0 && b.x > x)) {
            // From (0, 0) to (10, 20) at x = 5 this gives 10, a crossing for a point with y = 4.
            const int32_t yc = (x - a.x) * (b.y - a.y) / (b.x - a.x) + a.y;
            side = -side;
            if (yc > y) ++count;
        }
    }
    return count;
}

bool PolygonParityTest(std::span<const int32_t> ringCounts, std::span<const PlanePoint> points, int32_t x, int32_t y)
{
    int32_t crossings = 0;
    size_t first = 0;
    for (const int32_t count : ringCounts) {
        if (count < 0 || first + size_t(count) > points.size()) break;
        crossings += CountRingCrossings(points.subspan(first, size_t(count)), x, y);
        first += size_t(count);
    }
    return crossings % 2 != 0;
}

}  // namespace korvan::chartsupport
