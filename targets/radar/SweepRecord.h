#pragma once
// One stored sweep of echo samples and the ring of one antenna revolution.

#include <array>
#include <cstdint>

namespace korvan::targets {

inline constexpr int kRadarSampleMax = 1024;
inline constexpr int kBearingStepsPerTurn = 8192;       // steps of pi/4096
inline constexpr int kSweepSlots = kBearingStepsPerTurn / 2;  // one slot per two bearing steps

struct SweepRecord {
    int32_t revolution = 0;  // the revolution counter when stored
    std::array<uint8_t, kRadarSampleMax> samples{};  // 0 no echo .. 255 strongest
    uint16_t sampleCount = 0;
    uint16_t samplesPerRange = 0;  // 0: the radar gives none
    uint16_t angle = 0;    // bearing steps from the ship's head
    uint16_t heading = 0;  // bearing steps; angle + heading is the true bearing
    uint16_t rangeCode = 0;
    uint16_t value1 = 0, value2 = 0;  // kept as the radar sends them, not read
};

using SweepRing = std::array<SweepRecord, kSweepSlots>;

// The display range in NM of a range code for a sweep of `sampleCount` samples; nullopt-like
// negative value for a code outside the table (the range stays as it was).
double RangeOfCode(uint16_t rangeCode, uint16_t sampleCount);

}  // namespace korvan::targets
