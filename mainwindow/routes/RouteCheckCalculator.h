#pragma once
// The route check calculator behind the check panel (pnChkWp): for a stretch of the route
// between a "from" and a "to" point (each a waypoint or the own ship) the sailed distance, the
// arrival times at a chosen speed, the speed to go (STG) between a departure and an arrival
// time, and how long the present speed over ground may be kept before switching to a planned
// STG. Times are date-times in days (OLE dates); speeds knots; distances nautical miles.

#include <optional>
#include <string>
#include <vector>

namespace korvan::mainwindow {

inline constexpr int kCheckPointShip = 2048;  // a from or to point that is the own ship

// What the calculator needs of the route and of route monitoring.
struct RouteCheckRoute {
    // Per waypoint: the sailed distance of its outgoing leg (turn arc + straight part), NM; of the
    // route the route helpers work on (the stretch) and of the monitored route (arrival times).
    std::vector<double> sailedNm;
    std::vector<double> monitoredSailedNm;
    bool monitored = false;          // route monitoring is on
    int currentWaypoint = 0;         // the waypoint monitoring steers to
    bool waypointAdvanced = false;   // monitoring just advanced the current waypoint
    double distanceToCurrentNm = 0;  // from the own ship
};

// "Ship" or "WP<index + 1>".
std::string CheckPointName(int point);

// The stretch's distance, starting at 0.05 NM; nullopt where the stretch has no distance (both
// points the ship, the ship to a waypoint already passed, a waypoint not yet passed to the ship).
std::optional<double> StretchDistanceNm(const RouteCheckRoute& route, int from, int to);

// Hours from now to reach `point` along the monitored route (`monitoredSailedNm`) at
// `speedKnots`; nullopt while the route is not monitored, for the ship and for a waypoint
// already passed.
std::optional<double> HoursToPoint(const RouteCheckRoute& route, int point, double speedKnots);

// The STG page's speed: "---" without a distance or for a period under a minute, "> 50.0 kn"
// above 50 kn, else "%.1f kn".
std::string StgText(std::optional<double> distanceNm, double periodHours);

// The TTG page: its label ("Min STG", "Max STG" or "STG") and the time the present speed over
// ground may be kept ("---", "> 100 days", or the time to go of that many hours).
struct TtgTexts {
    std::string label;
    std::string time;
};
TtgTexts TtgPageTexts(std::optional<double> distanceNm, double periodHours, double plannedStgKnots, double sogKnots);

// Quarter-hour steps of the time buttons: the next and the previous quarter hour.
double QuarterHourForward(double dateTime);
double QuarterHourBack(double dateTime);

// A speed up-down position (tenths of a knot) as a speed: 0 counts as 0.1 kn.
double CheckSpeedKnots(int tenths);

}  // namespace korvan::mainwindow
