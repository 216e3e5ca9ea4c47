/*
 * Answers questions about a stored route without changing it: where a waypoint is, which ids it
 * carries, how long its legs take, and which chart scale a remark asks for. The look-ups fall back
 * to ActiveRoute for a null route, whereas the leg times refuse one. Leg times add up turnArc and
 * legStraight as stored, so the route geometry has to be computed first.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "core/CoreNeeds.h"
#include "core/route/RouteHelpers.h"

namespace korvan::core {

namespace {

// Keeps the loops inside the waypoint array whatever count the record holds.
int UsedCount(const R_typ& route) { return std::clamp(route.count, 0, kRouteMaxWaypoints); }

}  // namespace

int FindWaypoint(const int& number, const R_typ* route, const int32_t& id) {
    if (!route) route = ActiveRoute;
    if (!route) return -1;
    const int count = UsedCount(*route);
    if (number < 0 || number >= count) return -1;
    const auto matches = [&](const WP_typ& wp) { return wp.number == number && (id == 0 || wp.id == id); };
    // The slot equal to the number is tried first, so with duplicate numbers it wins over an
    // earlier slot.
    if (matches(route->waypoints[number])) return number;
    for (int i = 0; i < count; ++i)
        if (matches(route->waypoints[i])) return i;
    return -1;
}

bool RouteHasWaypointId(const int32_t& id, const R_typ* route) {
    if (!route) route = ActiveRoute;
    if (!route) return false;
    if (id == route->routeId) return true;
    const int count = UsedCount(*route);
    // Without store ids the id fields of the waypoints are not consulted, even if one would match.
    if (route->storeIds == 0 || count == 0) return false;
    return std::any_of(route->waypoints, route->waypoints + count, [&](const WP_typ& wp) { return wp.id == id; });
}

bool WaypointNumbersDescendAt(const int32_t& id, const R_typ* route) {
    if (!route) route = ActiveRoute;
    if (!route) return false;
    const int count = UsedCount(*route);
    for (int i = 0; i + 1 < count; ++i)
        if (route->waypoints[i].id == id) return route->waypoints[i].number > route->waypoints[i + 1].number;
    return false;
}

namespace {

// Walks the waypoints from `from` to `to`, adding at each the leg that arrives there and then the
// stay. Both sums are zeroed before the checks, so a refusal leaves 0 in them.
bool SumLegTimes(const char* caller, const R_typ* route, int from, int to, bool fromOwnShip, double& timedDays,
                 double& untimedNm) {
    timedDays = 0;
    untimedNm = 0;
    const MainWindowForCore* main = MainWindowFor(caller);
    if (!route || !main || route->routeId == 0) return false;
    const int count = UsedCount(*route);
    if (to >= count || count < 2 || from < 0 || from >= count || to < 0 || from >= to) return false;

    const bool etaCalculatorShown = main->EtaCalculatorShown();
    for (int i = from; i < count; ++i) {
        double a = 0;
        if (i == from) {
            if (fromOwnShip && from == CurrentWaypointIndex && main->WaypointPanelShown())
                a = main->DistanceToCurrentWaypointNm();
        } else {
            // The way to waypoint i is the arc at the waypoint before it plus the straight part up
            // to the next turn.
            a = route->waypoints[i - 1].turnArc + route->waypoints[i - 1].legStraight;
        }
        // The first waypoint has no arriving leg and so no planned speed.
        const int legSpeed = i > 0 ? route->waypoints[i - 1].legSpeed : 0;
        // Speeds are in 0.1 kn: 10 NM at 100 take one hour, 1/24 day. While the ETA calculator is
        // shown, planned speeds are passed over and the distance goes to the untimed sum.
        if (!etaCalculatorShown && legSpeed != 0) timedDays += a / (legSpeed * 0.1) / 24.0;
        else untimedNm += a;
        // Leaving before the stay is added makes the result the arrival at `to`, not the
        // departure.
        if (i == to) break;
        if (route->waypoints[i].stayMinutes > 0) timedDays += route->waypoints[i].stayMinutes / 1440.0;
    }
    return true;
}

}  // namespace

bool RouteLegTimes(const R_typ* route, int from, int to, double& timedDays, double& untimedNm) {
    return SumLegTimes(__func__, route, from, to, true, timedDays, untimedNm);
}

bool LegTimesBetweenWaypoints(const R_typ* route, int from, int to, double& timedDays, double& untimedNm) {
    return SumLegTimes(__func__, route, from, to, false, timedDays, untimedNm);
}

bool TimeToWaypoint(const R_typ* route, int to, double& timedDays, double& untimedNm) {
    // Fails when `to` is the current waypoint or lies before it, as the range must run forward.
    return RouteLegTimes(route, CurrentWaypointIndex, to, timedDays, untimedNm);
}

int32_t ChartScaleOfRemarks(std::string_view remarks) {
    // The prefix has 8 characters and the smallest scale, 1000, has 4 digits, so shorter remarks
    // cannot qualify.
    if (remarks.size() <= 11) return 0;
    std::string head(remarks.substr(0, 8));
    for (char& c : head) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (head != "scale 1:") return 0;
    int64_t n = 0;
    // Stopping once n is above 500000 keeps a long run of digits from overflowing; such a number
    // is then refused.
    for (size_t i = 8; i < remarks.size() && std::isdigit(static_cast<unsigned char>(remarks[i])) && n <= 500000; ++i)
        n = n * 10 + (remarks[i] - '0');
    return n > 999 && n <= 500000 ? int32_t(n) : 0;
}

}  // namespace korvan::core
