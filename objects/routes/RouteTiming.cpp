// The planned-position queries of the route table: where the ship will be, and when, on
// route 1 and route 2, from the waypoint ETAs of a quiet recalculation.

#include <cmath>

#include "objects/routes/RouteTable.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::objects {

using core::R_typ;

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kSampleStepSeconds = 900;

// Any number other than 1 gives route 2, so callers check the range first.
R_typ& RouteNumbered(int route) { return route == 1 ? core::PrimaryRoute : core::SecondaryRoute; }

// Points ActiveRoute at a route for the life of the guard.
class ActiveRouteSwitch {
public:
    // The table's methods work on whatever ActiveRoute points to, so a query on another route has
    // to switch it. The destructor puts the old pointer back on early returns and on `continue` as
    // well.
    explicit ActiveRouteSwitch(R_typ& route) : saved_(core::ActiveRoute) { core::ActiveRoute = &route; }
    ~ActiveRouteSwitch() { core::ActiveRoute = saved_; }
    ActiveRouteSwitch(const ActiveRouteSwitch&) = delete;
    ActiveRouteSwitch& operator=(const ActiveRouteSwitch&) = delete;

private:
    R_typ* saved_;
};

}  // namespace

// Seconds from now to the planned departure of the route, negative once it has passed and 0 when
// no departures are set. A zone step is 1/144 day, that is ten minutes.
int64_t RouteTable::DepartureOffset(int route) const {
    if (!departuresSet) return 0;
    const double departure = route == 1 ? Route1Departure : Route2Departure;
    const double now = program_.NowDays() + program_.TimeZoneSteps() / 144.0;
    return int64_t((departure - now) * kSecondsPerDay);
}

// The phase of s (seconds after the route's time origin) and the planned position; leg is the
// waypoint the ship last reached and runNm the distance run from it.
int RouteTable::Locate(const R_typ& route, int64_t s, ce::GeoPoint& at, int& leg, double& runNm) const {
    // Needs at least one waypoint and ETAs filled by a preceding UpdateRoute, since s is compared
    // with them directly.
    const int last = route.count - 1;
    leg = 0;
    runNm = 0;
    if (s < route.waypoints[0].eta) {
        at = {route.waypoints[0].lon, route.waypoints[0].lat};
        return kPhaseBeforeDeparture;
    }
    if (s > route.waypoints[last].eta) {
        leg = last;
        at = {route.waypoints[last].lon, route.waypoints[last].lat};
        return kPhaseArrived;
    }
    // Searches from the end for the latest waypoint already reached, so of several with the same
    // ETA the last one is taken.
    int m = last;
    while (m > 0 && route.waypoints[m].eta > s) --m;
    leg = m;
    const core::WP_typ& wp = route.waypoints[m];
    const int speed = wp.legSpeed != 0 ? wp.legSpeed : route.defaultSpeed;
    // Speed is in 0.1 kn, hence 36000 for NM. At 1800 s after the ETA, with a 10 minute stay and
    // speed 120, the ship has run 1200 * 120 / 36000 = 4.0 NM.
    runNm = double(s - wp.eta - int64_t(wp.stayMinutes) * 60) * speed / 36000.0;
    // Negative while the stay lasts: the ship is still at the waypoint.
    if (runNm < 0) runNm = 0;
    const ce::GeoPoint from{wp.lon, wp.lat};
    double courseRad = ce::geo::deg2rad(wp.legCourse);
    if (m < last) {
        const ce::GeoPoint to{route.waypoints[m + 1].lon, route.waypoints[m + 1].lat};
        double bearing = 0;
        // The position is run along the rhumb line to the next waypoint, also on a great circle
        // leg. The stored course serves only when the two positions are equal or the computation
        // fails.
        if (from != to && ce::geo::RL_InvPosComputation(from, to, nullptr, &bearing) == 0) courseRad = bearing;
    }
    at = from;
    if (runNm > 0 && ce::geo::RL_DirPosComputation(from, at, courseRad, runNm) != 0) at = from;
    return kPhaseUnderWay;
}

int RouteTable::RoutePositionAtTime(int routes, double time) {
    // Seconds from now; subtracting the departure offset below turns them into the time scale of
    // the waypoint ETAs.
    const int64_t e = int64_t((time - program_.NowDays()) * kSecondsPerDay);
    if (routes == 0) PlannedPos1Valid = PlannedPos2Valid = false;
    if (routes < 1 || routes > 3) return -1;

    int result = kPhaseUnderWay;
    auto one = [&](int number, ce::GeoPoint& position, bool& valid) {
        R_typ& route = RouteNumbered(number);
        // The route numbers 1 and 2 serve as their own bits in `routes`. A route left out or empty
        // loses its valid flag but does not touch the result.
        if (!(routes & number) || route.count <= 0) {
            valid = false;
            return;
        }
        result = kPhaseUnderWay;
        const int64_t offset = DepartureOffset(number);
        ActiveRouteSwitch use(route);
        int phase = kPhaseNotComputed;
        // Stands in when the recalculation is refused; the phase then stays at not computed and
        // the position is marked invalid.
        position = program_.OwnShipPosition();
        if (UpdateRoute(false)) {
            int leg = 0;
            double run = 0;
            phase = Locate(route, e - offset, position, leg, run);
        }
        valid = phase > kPhaseNotComputed;
        result = phase;
    };
    one(1, PlannedPos1, PlannedPos1Valid);
    one(2, PlannedPos2, PlannedPos2Valid);
    if (PlannedPos1Valid || PlannedPos2Valid) program_.RepaintOverlay();
    return result;
}

bool RouteTable::GetRoutesTimeSpan(double& start, double& end) {
    const double now = program_.NowDays();
    bool any = false;
    for (int number = 1; number <= 2; ++number) {
        R_typ& route = RouteNumbered(number);
        if (route.count <= 0) continue;
        const int64_t offset = DepartureOffset(number);
        ActiveRouteSwitch use(route);
        if (!UpdateRoute(false)) continue;
        // ETAs are seconds, so they are divided by 86400 before being added to the clock's days.
        const double first = now + double(offset + route.waypoints[0].eta) / kSecondsPerDay;
        const double last = now + double(offset + route.waypoints[route.count - 1].eta) / kSecondsPerDay;
        if (!any) {
            start = first;
            end = last;
        } else {
            if (first < start) start = first;
            if (last > end) end = last;
        }
        any = true;
    }
    return any;
}

int RouteTable::GetRoutePoints(std::vector<TWRoutePoint>& out, int number, double from, double to) {
    out.clear();
    if (number != 1 && number != 2) return 0;
    R_typ& route = RouteNumbered(number);
    if (route.count <= 0) return 0;
    ActiveRouteSwitch use(route);
    if (!UpdateRoute(false)) return 0;
    const double t0 = departuresSet ? (number == 1 ? Route1Departure : Route2Departure) : program_.NowDays();
    const double last = (to - t0) * kSecondsPerDay;
    const int32_t firstEta = route.waypoints[0].eta;
    const int32_t lastEta = route.waypoints[route.count - 1].eta;
    // Both ends count: a span of one hour starting at t0 gives samples at 0, 900, 1800, 2700 and
    // 3600 s.
    for (double s = (from - t0) * kSecondsPerDay; s <= last; s += kSampleStepSeconds) {
        const int64_t whole = int64_t(s);
        // Times before the first or after the last ETA yield no point, so Locate is asked only for
        // times under way.
        if (whole < firstEta || whole > lastEta) continue;
        TWRoutePoint point;
        ce::GeoPoint at{};
        int leg = 0;
        double run = 0;
        Locate(route, whole, at, leg, run);
        const core::WP_typ& wp = route.waypoints[leg];
        const int speed = wp.legSpeed != 0 ? wp.legSpeed : route.defaultSpeed;
        point.Time = t0 + s / kSecondsPerDay;
        point.Position = at;
        // No distance run means the ship lies at a waypoint, during a stay for example, and the
        // point gets speed 0.
        point.Speed = run == 0 ? 0 : speed * 0.1;
        point.Course = wp.legCourse;
        out.push_back(point);
    }
    return 1;
}

}  // namespace korvan::objects
