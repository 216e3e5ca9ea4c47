#include "navtools/acr/BrunvollTrack.h"

#include <algorithm>
#include <cmath>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {
namespace {

constexpr double kSmallestStepDeg = 0.5;

double Normalised360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

bool HasTurn(const BrunvollWP& wp) { return wp.turnRadiusM > 0.0 && wp.turnStart != ce::GeoPoint{}; }

// The samples of `wp`'s arc between its start and its end point.
void TraceTurnArc(const BrunvollWP& wp, RouteTrack& track)
{
    const double radiusNm = wp.turnRadiusM / ce::geo::kMetresPerNauticalMile;
    const double b0 = wp.startBearingDeg, b1 = wp.endBearingDeg;
    const double span = std::abs(b1 - b0);
    const double step = std::max(span / (kTurnArcPoints - 1), kSmallestStepDeg);
    const double direction = wp.leftTurn ? -1.0 : 1.0;
    int points = 1;  // the turn's start
    const auto sample = [&](double bearingDeg) {
        ce::GeoPoint p{};
        if (ce::geo::RL_DirPosShort(wp.turnCentre, p, ce::geo::deg2rad(Normalised360(bearingDeg)), radiusNm) != 0)
            return;
        track.push_back({p, true});
        ++points;
    };
    double bearing = b0;
    sample(bearing);
    if (span <= step) return;
    while (points < kTurnArcPoints - 1) {
        const double next = bearing + direction * step;
        if (direction > 0.0 ? next > b1 : next < b1) return;
        bearing = next;
        sample(bearing);
    }
}

}  // namespace

void TraceRoute(const BrunvollRecords& records, RouteTrack& track)
{
    track.clear();
    if (records.empty()) return;
    track.push_back({records.front().position, false});
    for (std::size_t i = 1; i < records.size(); ++i) {
        const BrunvollWP& wp = records[i];
        if (i + 1 == records.size() || !HasTurn(wp)) {
            track.push_back({wp.position, false});
            continue;
        }
        track.push_back({wp.turnStart, false});
        TraceTurnArc(wp, track);
        track.push_back({wp.turnEnd, true});
    }
}

}  // namespace korvan::navtools
