#include <cmath>

#include "navtools/acr/BrunvollWP.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {
namespace {

constexpr double kSmallestHalfCos = 1e-6;

// Into -180..180 degrees.
double Signed180(double deg)
{
    deg = std::fmod(deg, 360.0);
    if (deg > 180.0) deg -= 360.0;
    if (deg < -180.0) deg += 360.0;
    return deg;
}

bool BearingDeg(const ce::GeoPoint& from, const ce::GeoPoint& to, double& out)
{
    double rad = 0.0;
    if (ce::geo::RL_InvPosComputation(from, to, nullptr, &rad) != 0 || !std::isfinite(rad)) return false;
    out = Signed180(ce::geo::rad2deg(rad));
    return true;
}

bool Along(const ce::GeoPoint& from, double bearingDeg, double distanceNm, ce::GeoPoint& out)
{
    if (!std::isfinite(distanceNm) || !std::isfinite(bearingDeg)) return false;
    return ce::geo::RL_DirPosComputation(from, out, ce::geo::deg2rad(bearingDeg), distanceNm) == 0;
}

// The turn at `wp` between the legs from `previous` and to `next`; false on a geodesy failure,
// which leaves `wp` as it was.
bool ComputeTurn(const BrunvollWP& previous, BrunvollWP& wp, const BrunvollWP& next)
{
    double incoming = 0.0;
    if (!BearingDeg(previous.position, wp.position, incoming)) return false;
    double change = 0.0;
    bool left = wp.leftTurn;
    if (wp.courseChangeGiven) {
        change = left ? -wp.courseChangeDeg : wp.courseChangeDeg;
    } else {
        double outgoing = 0.0;
        if (!BearingDeg(wp.position, next.position, outgoing)) return false;
        change = Signed180(outgoing - incoming);
        left = change < 0.0;
    }
    const double side = change > 0.0 ? 1.0 : change < 0.0 ? -1.0 : 0.0;
    const double radiusNm = wp.turnRadiusM / ce::geo::kMetresPerNauticalMile;
    const double half = change / 2.0;
    const double startBearing = incoming - 90.0 * side;
    const double endBearing = startBearing + change;
    // A turn of half a circle has its centre infinitely far off.
    const double halfCos = std::cos(ce::geo::deg2rad(half));
    if (std::abs(halfCos) < kSmallestHalfCos) return false;
    ce::GeoPoint centre{}, start{}, end{};
    if (!Along(wp.position, startBearing + 180.0 + half, radiusNm / halfCos, centre) ||
        !Along(centre, startBearing, radiusNm, start) || !Along(centre, endBearing, radiusNm, end))
        return false;
    wp.leftTurn = left;
    wp.turnCentre = centre;
    wp.turnStart = start;
    wp.turnEnd = end;
    wp.startBearingDeg = startBearing;
    wp.endBearingDeg = endBearing;
    return true;
}

}  // namespace

void ComputeTurns(BrunvollRecords& records)
{
    if (records.size() < 2) return;
    for (std::size_t i = 1; i + 1 < records.size(); ++i) {
        if (records[i].turnRadiusM <= 0.0) continue;
        if (!ComputeTurn(records[i - 1], records[i], records[i + 1])) return;
    }
}

}  // namespace korvan::navtools
