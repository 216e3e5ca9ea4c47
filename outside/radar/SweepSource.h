#pragma once
// Where a simulated radar's echoes come from: one sweep of samples per bearing.

#include <array>
#include <cstdint>

namespace korvan::radar {

inline constexpr int kMaxSamples = 1024;
inline constexpr int kBearingSteps = 8192;  // one revolution in steps of pi/4096

struct Sweep {
    std::array<uint8_t, kMaxSamples> samples{};
    uint16_t sampleCount = 0;
    uint16_t samplesPerRange = 0;
    uint16_t rangeCode = 0;
    uint16_t heading = 0;  // steps of pi/4096; angle + heading is the true bearing
};

class SweepSource {
public:
    virtual ~SweepSource() = default;
    // Called on the radar's thread before the first sweep of each revolution.
    virtual void BeginRevolution() = 0;
    // The sweep at `angle` (0..8191, from the ship's head), on the radar's thread.
    virtual void Fill(uint16_t angle, Sweep& out) = 0;
};

}  // namespace korvan::radar
