#pragma once
// A simulated radar's picture: echoes where the chart has land and at the targets around the
// antenna, at their ranges and bearings from it, in sweeps of 512 samples over the display range.

#include <mutex>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/radar/SweepSource.h"
#include "tools/radarsim/LandGrid.h"

namespace korvan::radarsim {

struct RadarScene {
    ce::GeoPoint antenna{};
    double headingDeg = 0;            // the ship's head, degrees true
    std::vector<ce::GeoPoint> targets;
};

class ChartSweepSource final : public radar::SweepSource {
public:
    static constexpr uint16_t kSamples = 512;
    static constexpr uint16_t kSamplesPerRange = 496;
    static constexpr uint8_t kEchoLevel = 255;
    static constexpr double kTargetSizeNm = 0.03;  // a ship's echo, about 55 m

    // `land` must outlive the source; `rangeCode` chooses the display range (8: 4 NM).
    ChartSweepSource(const LandGrid& land, uint16_t rangeCode);

    // Any thread: the antenna, heading and targets the next revolution shows.
    void SetScene(RadarScene scene);

    void BeginRevolution() override;
    void Fill(uint16_t angle, radar::Sweep& out) override;

    double rangeNm() const { return rangeNm_; }

private:
    struct TargetPolar {
        double bearingRad, distanceNm;
    };

    const LandGrid& land_;
    uint16_t rangeCode_;
    double rangeNm_;
    std::mutex lock_;
    RadarScene next_;
    RadarScene scene_;   // the radar thread's copy
    std::vector<TargetPolar> polar_;
    uint16_t headingSteps_ = 0;
};

}  // namespace korvan::radarsim
