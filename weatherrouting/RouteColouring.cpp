// Where the routed route runs over the wind and wave limits, and where the ship is on it.

#include <algorithm>
#include <exception>

#include "outside/chartengine/geo/RhumbLine.h"
#include "weatherrouting/RouteLegs.h"
#include "weatherrouting/SWRoutingManager.h"

namespace korvan::weatherrouting {

using namespace routingformats::SWRouting;

namespace {

// The time at which a value going from `a` at `ta` to `b` at `tb` crosses `limit` strictly;
// 0 when it does not, or when the crossing falls outside [ta, tb).
double Crossing(double a, double b, double ta, double tb, double limit, bool* rising)
{
    if (!((a > limit && b < limit) || (a < limit && b > limit))) return 0;
    *rising = a < limit && b > limit;
    // Follows the straight line between the two values: from 10 at 100 to 20 at 101, the limit 15
    // is crossed at 100 + 5 / 10 = 100.5. The test above rules out equal values, so the slope is
    // not 0. With equal times the slope is infinite, the result is ta, and the range test turns it
    // into 0.
    const double time = ta + (limit - a) / ((b - a) / (tb - ta));
    return ta <= time && time < tb ? time : 0;
}

}  // namespace

// Before the first arrival the ship is at the first waypoint, after the last one at the last. In
// between, the search takes the first leg that ends at or after the time, which needs waypoints in
// order of time. A waypoint without a readable time makes the result false.
bool SWRoutingManager::GetPositionAtTime(int slot, ce::GeoPoint* position, double dateTime) const
{
    if ((slot != 1 && slot != 2) || !position) return false;
    const EvaluatedRoute* route = RouteOf((slot == 1 ? slot1_ : slot2_).response.get());
    const int count = WaypointCount(route);
    if (count == 0) return false;
    try {
        const PerformanceWaypoint& first = *route->WaypointAt(0);
        const PerformanceWaypoint& last = *route->WaypointAt(count - 1);
        if (dateTime <= TimeOf(first)) {
            *position = PositionOf(first);
            return true;
        }
        if (dateTime > TimeOf(last)) {
            *position = PositionOf(last);
            return true;
        }
        for (int i = 1; i < count; ++i) {
            const PerformanceWaypoint& to = *route->WaypointAt(i);
            const double t1 = TimeOf(to);
            // A time equal to the arrival belongs to the leg that ends there, so it gives the
            // fraction 1 and not the start of the next leg.
            if (t1 < dateTime) continue;
            const PerformanceWaypoint& from = *route->WaypointAt(i - 1);
            double t0 = TimeOf(from);
            // The stop is in hours and the times in days. An arrival at 10.0 with a stop of 6
            // hours departs at 10.25; until then the ship stays at the waypoint, and the leg's
            // distance is spread over the time left after it.
            if (from.StoppageDuration > 0) {
                const double departure = t0 + from.StoppageDuration / 24;
                if (dateTime <= departure) {
                    *position = PositionOf(from);
                    return true;
                }
                t0 = departure;
            }
            const Leg leg = RhumbLeg(from, to);
            // A leg whose stop fills it (or of no time at all) leaves the ship at its start.
            const double fraction = t1 > t0 ? (dateTime - t0) / (t1 - t0) : 0;
            ce::geo::RL_DirPosComputation(PositionOf(from), *position, leg.courseRad, leg.distanceNm * fraction);
            return true;
        }
        *position = PositionOf(last);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Gives 0 for no crossing as well as for a bad slot, a null pointer or an exception. The direction
// is written only together with a time other than 0, so callers must test the time first.
double SWRoutingManager::GetLimitCrossingTime(int leg, bool* rising, bool variantTime, int slot) const
{
    const Slot* s = SlotFor(slot);
    if (!s || !rising) return 0;
    try {
        return LimitCrossingTime(*s, leg, rising, variantTime);
    } catch (const std::exception&) {
        return 0;
    }
}

// Combines wind and waves into one state, over a limit or not, and finds where it changes on the
// leg that starts at waypoint `leg`. That waypoint must have a successor, and both ends need
// weather. The result is on the time scale chosen by variantTime.
double SWRoutingManager::LimitCrossingTime(const Slot& slot, int leg, bool* rising, bool variantTime) const
{
    const EvaluatedRoute* route = RouteOf(slot.response.get());
    const int count = WaypointCount(route);
    if (leg < 0 || leg >= count - 1) return 0;
    const PerformanceWaypoint* a = route->WaypointAt(leg);
    const PerformanceWaypoint* b = route->WaypointAt(leg + 1);
    if (!a || !b || !a->GetLegWeather() || !b->GetLegWeather()) return 0;
    const Weather& wa = *a->GetLegWeather();
    const Weather& wb = *b->GetLegWeather();
    const double ta = variantTime ? VariantTimeOf(*a) : TimeOf(*a);
    const double tb = variantTime ? VariantTimeOf(*b) : TimeOf(*b);

    bool windRising = false, waveRising = false;
    // A value missing at either end counts as no crossing, and the other value decides alone.
    const double wind = wa.HasWindSpeed && wb.HasWindSpeed
                            ? Crossing(wa.WindSpeed, wb.WindSpeed, ta, tb, windLimit, &windRising)
                            : 0;
    const double wave = wa.HasTotalSignWaveHeight && wb.HasTotalSignWaveHeight
                            ? Crossing(wa.TotalSignWaveHeight, wb.TotalSignWaveHeight, ta, tb, waveLimit, &waveRising)
                            : 0;
    // The whole leg over one limit: no change of state on it.
    if ((wa.TotalSignWaveHeight > waveLimit && wb.TotalSignWaveHeight > waveLimit) ||
        (wa.WindSpeed > windLimit && wb.WindSpeed > windLimit)) {
        return 0;
    }
    // One limit exceeded is enough for the state. When both values rise it starts at the earlier
    // crossing, when both fall it ends at the later: with 100.3 and 100.6, rising gives 100.3 and
    // falling 100.6. When one rises and the other falls, both ends are over a limit, which counts
    // as no change.
    if (wind != 0 && wave != 0) {
        if (windRising != waveRising) return 0;
        *rising = windRising;
        return windRising ? std::min(wind, wave) : std::max(wind, wave);
    }
    if (wind != 0) {
        *rising = windRising;
        return wind;
    }
    if (wave != 0) {
        *rising = waveRising;
        return wave;
    }
    return 0;
}

bool SWRoutingManager::BuildRouteColouring(int slot)
{
    // Slot 0 stands for the selected slot, which is looked up here; BuildColouring then works on
    // the slot itself.
    if (!HasRouteData(slot)) return false;
    Slot* s = slot == 1 ? &slot1_ : slot == 2 ? &slot2_ : slot == 0 ? &SlotOf(selectedSlot) : nullptr;
    if (!s) return false;
    return BuildColouring(*s);
}

// Rebuilds the slot's points from nothing: one for the start of each leg that has weather and
// performance, and one within a leg where the state changes. The last waypoint gets no point of
// its own. After an exception the points made so far stay in the list.
bool SWRoutingManager::BuildColouring(Slot& slot)
{
    slot.routePoints.clear();
    const EvaluatedRoute* route = RouteOf(slot.response.get());
    const int count = WaypointCount(route);
    if (count == 0) return false;
    try {
        bool overLimit = false;
        for (int i = 0; i + 1 < count; ++i) {
            const PerformanceWaypoint* from = route->WaypointAt(i);
            const PerformanceWaypoint* to = route->WaypointAt(i + 1);
            if (!from || !to || !from->GetLegWeather() || !from->GetLegPerformance()) continue;
            const Weather& weather = *from->GetLegWeather();
            const Leg leg = RhumbLeg(*from, *to);
            const double t = TimeOf(*from);
            core::TWRoutePoint point;
            point.Time = t;
            const ce::GeoPoint start = PositionOf(*from);
            point.Position = start;
            // The comparison is strict, as in Crossing: a value equal to its limit is still within
            // it.
            if (weather.WindSpeed > windLimit || weather.TotalSignWaveHeight > waveLimit) {
                point.AlarmResult = kOverLimit;
                overLimit = true;
            } else {
                point.AlarmResult = kWithinLimits;
            }
            slot.routePoints.push_back(point);
            // The first and the last leg get the point at their start but no crossing point.
            if (i == 0 || i == count - 2) continue;
            bool rising = false;
            // The plain date-time is asked for because t is one too; the difference of the two
            // below must be in days.
            const double crossing = LimitCrossingTime(slot, i, &rising, false);
            // A rising crossing while already over a limit changes nothing, so it adds no point.
            if (crossing == 0 || (overLimit && rising)) continue;
            ce::GeoPoint at{};
            // Knots times days times 24 gives nautical miles: 15 kn for 0.1 day is 36. The leg's
            // calculated speed sets the distance here, not its share of the leg's time as in
            // GetPositionAtTime.
            const double distance = from->GetLegPerformance()->Speed * (crossing - t) * 24;
            ce::geo::RL_DirPosComputation(start, at, leg.courseRad, distance);
            core::TWRoutePoint cross;
            cross.Time = crossing;
            cross.Position = at;
            cross.AlarmResult = overLimit ? kWithinLimits : kOverLimit;
            slot.routePoints.push_back(cross);
            overLimit = rising;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace korvan::weatherrouting
