#include "tools/sensorsim/OwnShipRun.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace korvan::sensorsim {
namespace {

constexpr double kArrivalNm = 0.25;

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

OwnShipRun::OwnShipRun(std::vector<LonLat> waypoints) : waypoints_(std::move(waypoints))
{
    if (waypoints_.size() < 2) throw std::invalid_argument("the own ship's route needs two waypoints at least");
    state_.position = waypoints_[0];
    state_.headingDeg = state_.cogDeg = RangeBearingTo(waypoints_[0], waypoints_[1]).bearingDeg;
    state_.sogKn = kSpeedKn;
}

double OwnShipRun::GuidanceCourse() const
{
    const LonLat& from = waypoints_[size_t(state_.nextWaypoint - 1)];
    const LonLat& to = waypoints_[size_t(state_.nextWaypoint)];
    const RangeBearing leg = RangeBearingTo(from, to);
    const RangeBearing toShip = RangeBearingTo(from, state_.position);
    // Along-track and cross-track distance of the ship from the leg's start.
    const double angle = Radians(toShip.bearingDeg - leg.bearingDeg);
    const double along = toShip.distanceNm * std::cos(angle);
    const double aim = std::min(leg.distanceNm, std::max(0.0, along) + kLookAheadNm);
    return RangeBearingTo(state_.position, MoveAlong(from, leg.bearingDeg, aim)).bearingDeg;
}

bool OwnShipRun::Wandering(std::chrono::milliseconds elapsed)
{
    if (elapsed < kFirstWander) return false;
    return (elapsed - kFirstWander) % kWanderEvery < kWanderFor;
}

void OwnShipRun::Move(std::chrono::milliseconds step, std::chrono::milliseconds elapsed)
{
    const double minutes = std::chrono::duration<double, std::ratio<60>>(step).count();
    if (RangeBearingTo(state_.position, waypoints_[size_t(state_.nextWaypoint)]).distanceNm < kArrivalNm) {
        if (state_.nextWaypoint + 1 < int(waypoints_.size())) {
            ++state_.nextWaypoint;
        } else {
            std::reverse(waypoints_.begin(), waypoints_.end());
            state_.nextWaypoint = 1;
        }
    }
    double wanted = GuidanceCourse();
    if (Wandering(elapsed)) wanted += kWanderDeg;
    const double most = kTurnRateDegPerMin * minutes;
    state_.headingDeg = std::fmod(state_.headingDeg + std::clamp(TurnFrom(state_.headingDeg, wanted), -most, most) + 360.0, 360.0);

    // Over the ground: through the water along the heading, plus the current.
    const double north = kSpeedKn * std::cos(Radians(state_.headingDeg)) + kCurrentKn * std::cos(Radians(kCurrentSetDeg));
    const double east = kSpeedKn * std::sin(Radians(state_.headingDeg)) + kCurrentKn * std::sin(Radians(kCurrentSetDeg));
    state_.sogKn = std::hypot(north, east);
    state_.cogDeg = std::fmod(std::atan2(east, north) * 180.0 / std::numbers::pi + 360.0, 360.0);
    state_.position = MoveAlong(state_.position, state_.cogDeg, state_.sogKn * minutes / 60.0);
}

}  // namespace korvan::sensorsim
