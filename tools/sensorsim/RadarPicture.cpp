/*
 * Picks the nearest vessels around own ship, gives each a stable number and works out its closest
 * approach. Only the numbers_ map lasts from one Track call to the next; the rest is rebuilt from
 * the stations passed in.
 */
#include "tools/sensorsim/RadarPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace korvan::sensorsim {
namespace {

double Radians(double deg) { return deg * std::numbers::pi / 180.0; }

}  // namespace

void ClosestApproach(const RangeBearing& relative, double ownCourseDeg, double ownSpeedKn, double courseDeg,
                     double speedKn, double& cpaNm, double& tcpaMin)
{
    // Works in a flat frame with x to the east and y to the north, in NM and knots, and with the
    // target's velocity relative to own ship.
    const double x = relative.distanceNm * std::sin(Radians(relative.bearingDeg));
    const double y = relative.distanceNm * std::cos(Radians(relative.bearingDeg));
    const double vx = speedKn * std::sin(Radians(courseDeg)) - ownSpeedKn * std::sin(Radians(ownCourseDeg));
    const double vy = speedKn * std::cos(Radians(courseDeg)) - ownSpeedKn * std::cos(Radians(ownCourseDeg));
    const double v2 = vx * vx + vy * vy;
    // Time at which the relative distance is least. A target 2 NM north, coming south at 8 kn
    // while own ship goes north at 12 kn, closes at 20 kn: 40 / 400 = 0.1 h, so TCPA is 6 min and
    // CPA 0. With almost no relative motion the time is 0 and the present distance is the CPA.
    const double tHours = v2 > 1e-9 ? -(x * vx + y * vy) / v2 : 0.0;
    cpaNm = std::hypot(x + vx * tHours, y + vy * tHours);
    tcpaMin = tHours * 60.0;
}

std::vector<RadarTarget> RadarPicture::Track(const OwnShipState& own, const std::vector<Station>& stations)
{
    std::vector<std::pair<const Station*, RangeBearing>> seen;
    for (const Station& s : stations) {
        if (s.kind == StationKind::AidToNavigation) continue;
        const RangeBearing rb = RangeBearingTo(own.position, {s.lonDeg, s.latDeg});
        if (rb.distanceNm <= kTrackingRangeNm) seen.emplace_back(&s, rb);
    }
    // Sorted before the cut, so that the farthest targets are the ones left out.
    std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second.distanceNm < b.second.distanceNm; });
    if (seen.size() > size_t(kMaxTargets)) seen.resize(size_t(kMaxTargets));

    // Targets no longer tracked give their numbers up; new ones take the lowest free number.
    std::set<uint32_t> tracked;
    for (auto& [s, rb] : seen) tracked.insert(s->mmsi);
    // Must come before new numbers are given out: with at most kMaxTargets entries left, the
    // lowest free number never exceeds kMaxTargets. If target 2 of 1, 2 and 3 drops out, the next
    // new one becomes 2.
    std::erase_if(numbers_, [&](auto& entry) { return !tracked.count(entry.first); });
    std::vector<RadarTarget> out;
    for (auto& [s, rb] : seen) {
        auto it = numbers_.find(s->mmsi);
        if (it == numbers_.end()) {
            int number = 1;
            while (std::any_of(numbers_.begin(), numbers_.end(), [&](auto& e) { return e.second == number; })) ++number;
            it = numbers_.emplace(s->mmsi, number).first;
        }
        RadarTarget t{.number = it->second, .distanceNm = rb.distanceNm, .bearingDeg = rb.bearingDeg,
                      .speedKn = s->sogKn, .courseDeg = s->courseDeg};
        // Uses own course and speed over the ground, not the heading, to match the stations'
        // values, which are over the ground as well.
        ClosestApproach(rb, own.cogDeg, own.sogKn, s->courseDeg, s->sogKn, t.cpaNm, t.tcpaMin);
        out.push_back(t);
    }
    return out;
}

}  // namespace korvan::sensorsim
