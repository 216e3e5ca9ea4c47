#include "chartmanager/clicks/CheckRange.h"

#include <cstdlib>
#include <utility>

namespace korvan::chartmanager::clicks {

namespace {

CheckRangeEnds Moved(CheckRangeEnds e, int32_t p, int32_t n, int32_t w)
{
    const CheckRangeEnds cleared{};
    if (e.from == kCheckEndNone) return {p, n};
    if (e.to == kCheckEndNone || e.to == n) return {e.from, p};
    if (p == kCheckEndOwnShip) {
        if (e.to < w) return {e.from, p};
        if (p == e.from || p == e.to) return cleared;
        return {p, e.to};
    }
    if (e.from == kCheckEndOwnShip) {
        if (p == e.to) return cleared;
        if (p >= w) return {e.from, p};
        return {p, kCheckEndOwnShip};
    }
    if (e.to == kCheckEndOwnShip) {
        if (p == e.from) return cleared;
        if (p >= w) return {kCheckEndOwnShip, p};
        return {p, e.to};
    }
    if (p > e.to) return {e.from, p};
    if (p < e.from) return {p, e.to};
    if (p == e.from || p == e.to) return cleared;
    if (std::abs(p - e.from) < std::abs(p - e.to)) return {p, e.to};
    return e.from == n ? CheckRangeEnds{p, e.to} : CheckRangeEnds{e.from, p};
}

}  // namespace

CheckRangeEnds PickCheckRangeEnd(CheckRangeEnds ends, int32_t pick, int32_t next, int32_t toWaypoint)
{
    CheckRangeEnds e = Moved(ends, pick, next, toWaypoint);
    if (e.from == e.to) return {};
    const bool ownShipEnd = e.from == kCheckEndOwnShip || e.to == kCheckEndOwnShip;
    if ((!ownShipEnd && e.from > e.to) || (e.from == kCheckEndOwnShip && e.to < toWaypoint) ||
        (e.to == kCheckEndOwnShip && e.from >= toWaypoint))
        std::swap(e.from, e.to);
    return e;
}

}  // namespace korvan::chartmanager::clicks
