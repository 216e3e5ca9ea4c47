/*
 * Tests overlap and finds bounds on a longitude circle that wraps at 180 degrees. The overlap
 * tests measure unsigned spans eastwards from a west edge, so a rectangle across 180 degrees needs
 * no special case. coveringLonRange instead cuts the circle at 180 degrees, merges the sorted
 * pieces and leaves out the widest gap. chainBounds turns the steps of a chain into such ranges
 * when its plain extremes cannot be relied on.
 */
#include "outside/chartengine/geo/GeoCross.h"

#include <algorithm>

#include "outside/chartengine/geo/GeoCover.h"

namespace ce::geo {

namespace {

constexpr int64_t kTurn = int64_t(1) << 32;

// Longitude as an offset east of 180 W (0 .. 2^32 - 1), so that plain ordering follows the map.
int64_t offsetOf(int32_t lon) { return int64_t(uint32_t(lon) ^ 0x80000000u); }
int32_t lonOf(int64_t offset) { return int32_t(uint32_t(offset) ^ 0x80000000u); }

bool emptyLat(const GeoRect& r) { return r.south > r.north; }

}  // namespace

bool cross(const GeoRect& a, const GeoRect& b)
{
    if (emptyLat(a) || emptyLat(b)) return false;
    if (std::max(a.south, b.south) > std::min(a.north, b.north)) return false;
    // Needed before the span test: the world rectangle starts at 0x80000001, so the 180th meridian
    // itself lies one unit beyond its span.
    if (coversAllLongitudes(a) || coversAllLongitudes(b)) return true;
    // Two arcs of a circle meet exactly when the west edge of one lies within the other. For a =
    // 170 E..170 W and b = 175 W..160 W, b starts 15 degrees into the 20 of a.
    return lonSpan(a.west, b.west) <= lonSpan(a.west, a.east) || lonSpan(b.west, a.west) <= lonSpan(b.west, b.east);
}

bool cross(const GeoPoint& p, const GeoRect& r)
{
    // With south > north every latitude fails one of these tests, so an empty rectangle holds no
    // point.
    if (p.lat < r.south || p.lat > r.north) return false;
    return coversAllLongitudes(r) || lonSpan(r.west, p.lon) <= lonSpan(r.west, r.east);
}

bool cross(const GeoCover& a, const GeoRect& b)
{
    return std::any_of(a.rects().begin(), a.rects().end(), [&](const GeoRect& r) { return cross(r, b); });
}

bool cross(const GeoCover& a, const GeoCover& b)
{
    return std::any_of(b.rects().begin(), b.rects().end(), [&](const GeoRect& r) { return cross(a, r); });
}

bool coveringLonRange(const std::vector<LonRange>& ranges, LonRange& out, bool& allLongitudes)
{
    if (ranges.empty()) return false;
    struct Piece {
        int64_t first, last;
    };
    std::vector<Piece> pieces;
    allLongitudes = false;
    for (const LonRange& r : ranges) {
        const uint32_t span = lonSpan(r.west, r.east);
        if (span >= 0xFFFFFFFEu) {
            allLongitudes = true;
            break;
        }
        // A range that runs past the end of the turn is cut there: 170 E..170 W has offsets
        // 350..370 degrees and becomes 350..360 and 0..10.
        const int64_t first = offsetOf(r.west), last = first + span;
        if (last < kTurn) {
            pieces.push_back({first, last});
        } else {
            pieces.push_back({first, kTurn - 1});
            pieces.push_back({0, last - kTurn});
        }
    }
    if (!allLongitudes) {
        std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.first < b.first; });
        std::vector<Piece> merged;
        for (const Piece& p : pieces) {
            // Sorting is by first only, so a piece may end inside the one before it; the maximum
            // keeps the farther end.
            if (!merged.empty() && p.first <= merged.back().last + 1)
                merged.back().last = std::max(merged.back().last, p.last);
            else
                merged.push_back(p);
        }
        // The covering range leaves out the largest gap; the gap after the last piece wraps
        // round to the first.
        size_t afterGap = 0;
        // Gaps count the uncovered units. With pieces at offsets 10..20 and 300..310 degrees, the
        // gap round the end is 60 and the one between is 280, so the result runs from 300 over 180
        // degrees to 20.
        int64_t largestGap = merged.front().first + kTurn - merged.back().last - 1;
        for (size_t i = 1; i < merged.size(); ++i) {
            const int64_t gap = merged[i].first - merged[i - 1].last - 1;
            if (gap > largestGap) {
                largestGap = gap;
                afterGap = i;
            }
        }
        // A gap of one unit leaves a span of 0xFFFFFFFE, which coversAllLongitudes also takes as
        // the full circle.
        if (largestGap <= 1) {
            allLongitudes = true;
        } else {
            // Adding the size first keeps the unsigned index from going below zero when afterGap
            // is 0.
            const size_t beforeGap = (afterGap + merged.size() - 1) % merged.size();
            out = {lonOf(merged[afterGap].first), lonOf(merged[beforeGap].last)};
            return true;
        }
    }
    out = {kWorldRect.west, kWorldRect.east};
    return true;
}

bool chainBounds(const GeoPoint* points, size_t count, GeoRect& out)
{
    if (count == 0) return false;
    GeoRect r{points[0].lon, points[0].lat, points[0].lon, points[0].lat};
    for (size_t i = 1; i < count; ++i) {
        r.west = std::min(r.west, points[i].lon);
        r.east = std::max(r.east, points[i].lon);
        r.south = std::min(r.south, points[i].lat);
        r.north = std::max(r.north, points[i].lat);
    }
    // Within a quarter turn (and so not across 180 degrees) every step goes the shorter way
    // directly: the plain extremes are the rectangle.
    constexpr int64_t kQuarterTurn = int64_t(1) << 30;
    if (int64_t(r.east) - r.west < kQuarterTurn) {
        out = r;
        return true;
    }
    r = {points[0].lon, points[0].lat, points[0].lon, points[0].lat};
    std::vector<LonRange> ranges;
    for (size_t i = 0; i < count; ++i) {
        r.south = std::min(r.south, points[i].lat);
        r.north = std::max(r.north, points[i].lat);
        if (i == 0 || points[i].lon == points[i - 1].lon) continue;
        // For 179 E to 179 W the wrapped difference is +2 degrees, so the range runs east over
        // 180. A step of exactly half a turn wraps to a negative value and runs from x1 east to
        // x0.
        const int32_t x0 = points[i - 1].lon, x1 = points[i].lon;
        // The shorter way round: eastwards when the wrapped difference is not negative.
        if (int32_t(lonSpan(x0, x1)) >= 0)
            ranges.push_back({x0, x1});
        else
            ranges.push_back({x1, x0});
    }
    LonRange lon{};
    bool all = false;
    if (coveringLonRange(ranges, lon, all)) {
        r.west = lon.west;
        r.east = lon.east;
    }
    out = r;
    return true;
}

}  // namespace ce::geo
