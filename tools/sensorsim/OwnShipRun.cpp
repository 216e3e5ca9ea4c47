/*
 * Sails own ship in steps. Each Move first decides whether a turn begins or the route reverses,
 * then limits the change of heading, and last adds the current to get course, speed and position
 * over the ground. A leg is named by the waypoint it leads to, so nextWaypoint is at least 1 and
 * the leg starts at the waypoint before it. An arc lasts over many steps, held by the turning flag
 * and turnToDeg_.
 */
#include "tools/sensorsim/OwnShipRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace korvan::sensorsim {
namespace {

constexpr double kArrivalNm = 0.25;   // at the last waypoint
constexpr double kOnCourseDeg = 0.5;  // a turn ends when the heading is this near the new leg's course

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

OwnShipRun::OwnShipRun(std::vector<LonLat> waypoints, std::vector<double> turnRadiusNm)
    : waypoints_(std::move(waypoints)), radii_(std::move(turnRadiusNm))
{
    if (waypoints_.size() < 2) throw std::invalid_argument("the own ship's route needs two waypoints at least");
    // Fills up missing radii with 0 and drops surplus ones, so that each waypoint has exactly one.
    radii_.resize(waypoints_.size(), 0.0);
    // Radii of 0, 0.05 and 0.5 become 0.3, 0.1 and 0.5. Move divides by the radius, so none may
    // stay at zero.
    for (double& r : radii_) r = r > 0 ? std::max(r, kTightestTurnRadiusNm) : kDefaultTurnRadiusNm;
    state_.position = waypoints_[0];
    state_.headingDeg = state_.cogDeg = LegCourse(1);
    state_.sogKn = kSpeedKn;
}

double OwnShipRun::TurnRadiusNm(int waypoint) const { return radii_[size_t(waypoint)]; }

double OwnShipRun::LegCourse(int toWaypoint) const
{
    return RangeBearingTo(waypoints_[size_t(toWaypoint - 1)], waypoints_[size_t(toWaypoint)]).bearingDeg;
}

// Projects the distance to the waypoint onto the leg, so being off to one side does not delay the
// turn. It turns negative once the waypoint is passed, and the wheel-over test then still holds.
double OwnShipRun::AlongToGo() const
{
    const LonLat& to = waypoints_[size_t(state_.nextWaypoint)];
    const RangeBearing fromShip = RangeBearingTo(state_.position, to);
    return fromShip.distanceNm * std::cos(Radians(fromShip.bearingDeg - LegCourse(state_.nextWaypoint)));
}

double OwnShipRun::GuidanceCourse() const
{
    const LonLat& from = waypoints_[size_t(state_.nextWaypoint - 1)];
    const RangeBearing leg = RangeBearingTo(from, waypoints_[size_t(state_.nextWaypoint)]);
    const RangeBearing toShip = RangeBearingTo(from, state_.position);
    // Along-track distance of the ship from the leg's start.
    const double along = toShip.distanceNm * std::cos(Radians(toShip.bearingDeg - leg.bearingDeg));
    // On a 2 NM leg a ship 0.5 NM along steers for the point at 0.9 NM; from 1.6 NM on it steers
    // for the waypoint itself. A ship still behind the start of the leg counts as being at 0.
    const double aim = std::min(leg.distanceNm, std::max(0.0, along) + kLookAheadNm);
    return RangeBearingTo(state_.position, MoveAlong(from, leg.bearingDeg, aim)).bearingDeg;
}

double OwnShipRun::WheelOverNm() const
{
    const int at = state_.nextWaypoint;
    if (at + 1 >= int(waypoints_.size())) return 0.0;
    const double change = std::fabs(TurnFrom(LegCourse(at), LegCourse(at + 1)));
    // Tangent length of an arc that touches both legs: a radius of 0.3 NM and a change of 60
    // degrees give 0.3 * tan(30), about 0.17 NM before the waypoint.
    return TurnRadiusNm(at) * std::tan(Radians(change) / 2.0);
}

void OwnShipRun::TurnBackAtTheEnd()
{
    std::reverse(waypoints_.begin(), waypoints_.end());
    // The radii are reversed too, so that each stays with its own waypoint.
    std::reverse(radii_.begin(), radii_.end());
    state_.nextWaypoint = 1;
}

void OwnShipRun::Move(std::chrono::milliseconds step)
{
    const double minutes = std::chrono::duration<double, std::ratio<60>>(step).count();
    const bool last = state_.nextWaypoint + 1 >= int(waypoints_.size());
    // No new turn starts while one is under way, even if the next waypoint is close.
    if (!state_.turning && !last && AlongToGo() <= WheelOverNm()) {
        // Wheel over: the turn at this waypoint onto the next leg.
        turnToDeg_ = LegCourse(state_.nextWaypoint + 1);
        state_.turning = true;
        // From here on the waypoint being rounded is nextWaypoint - 1, which is why the arc below
        // takes its radius from there.
        ++state_.nextWaypoint;
    } else if (last && RangeBearingTo(state_.position, waypoints_[size_t(state_.nextWaypoint)]).distanceNm < kArrivalNm) {
        TurnBackAtTheEnd();
    }

    double turn = 0;
    if (state_.turning) {
        // On the arc: the rate that sails the turn's radius at the ship's speed.
        const double rateDegPerMin = kSpeedKn / 60.0 / TurnRadiusNm(state_.nextWaypoint - 1) * 180.0 / std::numbers::pi;
        const double left = TurnFrom(state_.headingDeg, turnToDeg_);
        turn = std::clamp(left, -rateDegPerMin * minutes, rateDegPerMin * minutes);
        // Compares what is left after this step; guidance along the new leg takes over with the
        // next one.
        if (std::fabs(left - turn) < kOnCourseDeg) state_.turning = false;
    } else {
        const double most = kTurnRateDegPerMin * minutes;
        turn = std::clamp(TurnFrom(state_.headingDeg, GuidanceCourse()), -most, most);
    }
    state_.headingDeg = std::fmod(state_.headingDeg + turn + 360.0, 360.0);

    // Over the ground: through the water along the heading, plus the current.
    const double north = kSpeedKn * std::cos(Radians(state_.headingDeg)) + kCurrentKn * std::cos(Radians(kCurrentSetDeg));
    const double east = kSpeedKn * std::sin(Radians(state_.headingDeg)) + kCurrentKn * std::sin(Radians(kCurrentSetDeg));
    state_.sogKn = std::hypot(north, east);
    // East comes first in atan2 because compass courses count clockwise from north. Heading 000
    // with the current setting 160 gives 11.62 kn north and 0.14 kn east, a course of about 0.7
    // degrees.
    state_.cogDeg = std::fmod(std::atan2(east, north) * 180.0 / std::numbers::pi + 360.0, 360.0);
    state_.position = MoveAlong(state_.position, state_.cogDeg, state_.sogKn * minutes / 60.0);
}

}  // namespace korvan::sensorsim
