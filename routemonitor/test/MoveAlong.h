#pragma once
// Positions for the route monitoring tests: a rhumb-line step from a position.

#include <numbers>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/geo/RhumbLine.h"

namespace korvan::routemonitor::test {

inline ce::GeoPoint Move(const ce::GeoPoint& from, double bearingDeg, double nm)
{
    ce::GeoPoint out{};
    ce::geo::RL_DirPosComputation(from, out, bearingDeg * std::numbers::pi / 180.0, nm);
    return out;
}

}  // namespace korvan::routemonitor::test
