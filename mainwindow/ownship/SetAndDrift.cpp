/*
 * Solves the triangle of water track, ground track and current for one update, and smooths the
 * drift, but not the set, through the caller's ring.
 */
#include "mainwindow/ownship/SetAndDrift.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace korvan::mainwindow::loop {

namespace {
constexpr double kRadPerDeg = std::numbers::pi / 180.0;
}

SetDrift ComputeSetAndDrift(DriftRing& ring, double headingDeg, double stwKnots, double cogDeg, double sogKnots)
{
    const double cosine = std::cos(std::fabs(headingDeg - cogDeg) * kRadPerDeg);
    // Law of cosines: heading 0 at 10 knots against COG 90 at 10 knots gives 200, a drift of 14.1
    // knots.
    const double squared = stwKnots * stwKnots + sogKnots * sogKnots - 2.0 * stwKnots * sogKnots * cosine;
    const double d = std::sqrt(std::max(0.0, squared));
    if (d == 0.0 || sogKnots == 0.0 || cosine == 1.0) return {};
    const double c = (d * d + sogKnots * sogKnots - stwKnots * stwKnots) / (2.0 * d * sogKnots);
    double difference = headingDeg - cogDeg;
    while (difference > 180.0) difference -= 360.0;
    while (difference < -180.0) difference += 360.0;
    // Written as a negated range so that a NaN is refused too. In the example c is 0.707, the
    // angle 45 and the set 135.
    if (!(c > -1.0 && c < 1.0)) return {};
    const double angle = std::acos(c) / kRadPerDeg;
    // With the heading to starboard of the ground track the current sets to port of it, and
    // the other way round.
    double set = difference >= 0.0 ? cogDeg - angle : cogDeg + angle;
    set = std::fmod(set, 360.0);
    if (set < 0.0) set += 360.0;
    std::shift_left(ring.values.begin(), ring.values.end(), 1);
    ring.values.back() = d;
    // The divisor is fixed, so zeros still in a new ring pull the mean down.
    const double mean = std::accumulate(ring.values.begin(), ring.values.end(), 0.0) / DriftRing::kValues;
    return {mean, set};
}

}  // namespace korvan::mainwindow::loop
