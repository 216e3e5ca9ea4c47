#pragma once
// Own ship for the started-window tests: RMC sentences read on network channel 1 as the
// position and course sensors, and the folder the tests leave their pictures in for review.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/settings/SettingsBlock.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/SensorAcceptance.h"

namespace korvan::mainwindow::test {

inline std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

// An RMC fix at the position, 10 knots over the ground on the course.
inline std::string Rmc(double latDeg, double lonDeg, double cogDeg)
{
    const double lat = std::abs(latDeg), lon = std::abs(lonDeg);
    char fix[128];
    std::snprintf(fix, sizeof fix, "$GPRMC,120000,A,%02d%07.4f,%c,%03d%07.4f,%c,10.0,%.1f,010125,,,A", int(lat),
                  (lat - int(lat)) * 60, latDeg < 0 ? 'S' : 'N', int(lon), (lon - int(lon)) * 60, lonDeg < 0 ? 'W' : 'E',
                  cogDeg);
    return sentences::WithNmeaChecksum(fix);
}

// Position 1 and course and speed 1 from RMC on network channel 1.
inline void PositionFromRmcOnChannelOne(core::SettingsBlock_typ& block)
{
    constexpr int kNetworkChannel1 = 13;
    block.sensor_port[0] = kNetworkChannel1;
    block.sensor_id[0] = sentences::kKindRMC;
    block.sensor_port[2] = kNetworkChannel1;
    block.sensor_id[2] = sentences::kKindCogRMC;
}

}  // namespace korvan::mainwindow::test
