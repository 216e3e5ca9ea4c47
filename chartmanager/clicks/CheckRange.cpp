/*
 * Moves one end of the stretch per pick, then puts the pair in order. Moved chooses the end from
 * the pick and the ship's place on the route, and may return equal or reversed ends, which
 * PickCheckRangeEnd clears or swaps. No state is kept between calls.
 */
#include "chartmanager/clicks/CheckRange.h"

#include <cstdlib>
#include <utility>

namespace korvan::chartmanager::clicks {

namespace {

CheckRangeEnds Moved(CheckRangeEnds e, int32_t p, int32_t n, int32_t w)
{
    const CheckRangeEnds cleared{};
    if (e.CheckRangeFrom == kCheckEndNone) return {p, n};
    // An end equal to the next waypoint counts as the first pick's default, so this pick replaces
    // it.
    if (e.CheckRangeTo == kCheckEndNone || e.CheckRangeTo == n) return {e.CheckRangeFrom, p};
    if (p == kCheckEndOwnShip) {
        if (e.CheckRangeTo < w) return {e.CheckRangeFrom, p};
        if (p == e.CheckRangeFrom || p == e.CheckRangeTo) return cleared;
        return {p, e.CheckRangeTo};
    }
    if (e.CheckRangeFrom == kCheckEndOwnShip) {
        if (p == e.CheckRangeTo) return cleared;
        if (p >= w) return {e.CheckRangeFrom, p};
        return {p, kCheckEndOwnShip};
    }
    if (e.CheckRangeTo == kCheckEndOwnShip) {
        if (p == e.CheckRangeFrom) return cleared;
        if (p >= w) return {kCheckEndOwnShip, p};
        return {p, e.CheckRangeTo};
    }
    if (p > e.CheckRangeTo) return {e.CheckRangeFrom, p};
    if (p < e.CheckRangeFrom) return {p, e.CheckRangeTo};
    if (p == e.CheckRangeFrom || p == e.CheckRangeTo) return cleared;
    // From 2 to 9, picking 4 gives 4 to 9; picking 7 gives 2 to 7, or 7 to 9 when next is 2.
    if (std::abs(p - e.CheckRangeFrom) < std::abs(p - e.CheckRangeTo)) return {p, e.CheckRangeTo};
    return e.CheckRangeFrom == n ? CheckRangeEnds{p, e.CheckRangeTo} : CheckRangeEnds{e.CheckRangeFrom, p};
}

}  // namespace

CheckRangeEnds PickCheckRangeEnd(CheckRangeEnds ends, int32_t pick, int32_t next, int32_t toWaypoint)
{
    CheckRangeEnds e = Moved(ends, pick, next, toWaypoint);
    // A first pick of the next waypoint itself ends here, with both ends cleared.
    if (e.CheckRangeFrom == e.CheckRangeTo) return {};
    const bool ownShipEnd = e.CheckRangeFrom == kCheckEndOwnShip || e.CheckRangeTo == kCheckEndOwnShip;
    // Own ship's 2048 is no place along the route, so toWaypoint decides its side. A first pick of
    // 7 with next 5 becomes 5 to 7.
    if ((!ownShipEnd && e.CheckRangeFrom > e.CheckRangeTo) || (e.CheckRangeFrom == kCheckEndOwnShip && e.CheckRangeTo < toWaypoint) ||
        (e.CheckRangeTo == kCheckEndOwnShip && e.CheckRangeFrom >= toWaypoint))
        std::swap(e.CheckRangeFrom, e.CheckRangeTo);
    return e;
}

}  // namespace korvan::chartmanager::clicks
