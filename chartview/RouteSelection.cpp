/*
 * Bounds a route and tests data set rectangles against it, keeping no state between calls.
 * RectTouchesRoute re-centres the longitudes, then RectTouchesPolyline skips runs of points that
 * stay on one outer side and hands the other segments to SegmentEntersRect. BoundsOfRoute stands
 * apart and takes the points in route order, as Extend measures each step from the previous one.
 */
#include "chartview/RouteSelection.h"

namespace korvan::chartview {

namespace {

constexpr uint32_t kHalfCircle = 0x80000000u;

// x where the segment a -> b meets the line y (and y where it meets the line x), interpolated
// in extended precision and rounded to double.
double XAt(const ce::GeoPoint& a, const ce::GeoPoint& b, int32_t y)
{
    // The divisor is never zero: the callers below come here only when the two ends lie on
    // different sides of the line. Widening before subtracting avoids int32 overflow.
    const long double t = (static_cast<long double>(y) - a.lat) / (static_cast<long double>(b.lat) - a.lat);
    return static_cast<double>(a.lon + t * (static_cast<long double>(b.lon) - a.lon));
}

double YAt(const ce::GeoPoint& a, const ce::GeoPoint& b, int32_t x)
{
    const long double t = (static_cast<long double>(x) - a.lon) / (static_cast<long double>(b.lon) - a.lon);
    return static_cast<double>(a.lat + t * (static_cast<long double>(b.lat) - a.lat));
}

enum class Side { Above, Below, West, East, Inside };

Side SideOf(const ce::GeoRect& r, const ce::GeoPoint& p)
{
    if (p.lat > r.north) return Side::Above;
    if (p.lat < r.south) return Side::Below;
    if (p.lon < r.west) return Side::West;
    if (p.lon > r.east) return Side::East;
    return Side::Inside;
}

// Whether the next point stays on the side the walk skips over.
bool StaysOn(Side side, const ce::GeoRect& r, const ce::GeoPoint& p, bool closed)
{
    // For a closed area a run to the west ends once a point leaves the latitude band, since that
    // step may cross the north edge's line and must be counted.
    const bool inBand = p.lat <= r.north && p.lat >= r.south;
    switch (side) {
    case Side::Above: return p.lat > r.north;
    case Side::Below: return p.lat < r.south;
    case Side::West: return p.lon < r.west && (!closed || inBand);
    case Side::East: return p.lon > r.east && (!closed || inBand);
    case Side::Inside: return false;
    }
    return false;
}

}  // namespace

void RouteBounds::Start(const ce::GeoPoint& p)
{
    west = east = p.lon;
    north = south = p.lat;
    span = 0;
}

void RouteBounds::Extend(const ce::GeoPoint& previous, const ce::GeoPoint& next)
{
    if (next.lat > north) north = next.lat;
    else if (next.lat < south) south = next.lat;
    // Unsigned subtraction measures eastwards round the circle: with west and previous at
    // 2147483000, next at -2147483000 lies 1296 units east, so the east edge moves and span
    // becomes 1296.
    if (uint32_t(next.lon) - uint32_t(west) <= span) return;
    if (uint32_t(next.lon) - uint32_t(previous.lon) <= kHalfCircle) east = next.lon;
    else west = next.lon;
    span = uint32_t(east) - uint32_t(west);
}

RouteBounds BoundsOfRoute(const ce::GeoPoint* points, size_t n)
{
    RouteBounds b;
    if (n == 0) return b;
    b.Start(points[0]);
    for (size_t i = 1; i < n; ++i) b.Extend(points[i - 1], points[i]);
    return b;
}

bool SegmentEntersRect(const ce::GeoRect& r, const ce::GeoPoint& a, const ce::GeoPoint& b, int* counter)
{
    // One end must be strictly above and the other at or below, so latitudes 12, 10, 8 against a
    // north edge at 10 count one crossing, not two.
    if ((r.north < a.lat && r.north >= b.lat) || (r.north < b.lat && r.north >= a.lat)) {
        const double x = XAt(a, b, r.north);
        if (r.west <= x && x <= r.east) return true;
        if (counter != nullptr && x < r.west) ++*counter;
    }
    // Only northward steps matter here: a lies outside, so a segment leaving through the south
    // edge has already entered through another.
    if (a.lat < r.south && r.south <= b.lat) {
        const double x = XAt(a, b, r.south);
        if (r.west <= x && x <= r.east) return true;
    }
    if (a.lon < r.west && r.west <= b.lon) {
        const double y = YAt(a, b, r.west);
        if (r.south <= y && y <= r.north) return true;
    }
    if (b.lon <= r.east && r.east < a.lon) {
        const double y = YAt(a, b, r.east);
        if (r.south <= y && y <= r.north) return true;
    }
    return false;
}

bool RectTouchesPolyline(const ce::GeoRect& r, const ce::GeoPoint* points, size_t n, bool closed)
{
    int crossings = 0;
    size_t i = 0;
    while (i < n) {
        const Side side = SideOf(r, points[i]);
        if (side == Side::Inside) return true;
        while (i + 1 < n && StaysOn(side, r, points[i + 1], closed)) ++i;
        if (i + 1 >= n) break;  // the points ran out while skipping
        ++i;
        if (SegmentEntersRect(r, points[i - 1], points[i], closed ? &crossings : nullptr)) return true;
    }
    // No segment is added from the last point to the first, so a closed outline must repeat its
    // first point for the parity to hold.
    return closed && crossings % 2 == 1;
}

bool RectTouchesRoute(const ce::GeoRect& rect, const ce::GeoPoint* points, size_t n, bool closed)
{
    // A rectangle from 2147483000 to -2147483000 has span 1296 and becomes -648 to 648.
    const uint32_t span = uint32_t(rect.east) - uint32_t(rect.west);
    const uint32_t centre = uint32_t(rect.west) + span / 2;
    const auto relative = [centre](int32_t lon) { return int32_t(uint32_t(lon) - centre); };
    const ce::GeoRect r{relative(rect.west), rect.south, relative(rect.east), rect.north};
    std::vector<ce::GeoPoint> shifted(points, points + n);
    for (ce::GeoPoint& p : shifted) p.lon = relative(p.lon);
    return RectTouchesPolyline(r, shifted.data(), n, closed);
}

}  // namespace korvan::chartview
