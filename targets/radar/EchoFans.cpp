#include "targets/radar/EchoFans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "targets/radar/BearingTrig.h"
#include "targets/radar/EchoLevelRuns.h"

namespace korvan::targets {
namespace {

constexpr double kStepRad = std::numbers::pi / 4096.0;
constexpr double kFanBlurPx = 1.0;  // how far a fan's sweeps may spread across the rays
constexpr int kLevelMax = 11;       // fans of up to 2048 sweeps

// The nominal spread of a fan of 2^level neighbouring slots, in bearing steps.
int NominalSpread(int level) { return 2 * ((1 << level) - 1); }

double MaxScale(const FanFrame& f) { return std::max({f.horizontalPxPerNm, f.northPxPerNm, f.southPxPerNm}); }

}  // namespace

int FanEnd(const SampleLayout& layout, int count, const FanFrame& frame, int level)
{
    if (level > kLevelMax) return 0;
    const double reachPx = kFanBlurPx / (NominalSpread(level) * kStepRad);
    const double reachNm = reachPx / MaxScale(frame);
    return int(std::partition_point(layout.startNm, layout.startNm + count, [&](double s) { return s < reachNm; }) - layout.startNm);
}

void LayOutNearFans(const SweepRing& ring, const std::array<int, kSweepSlots>& screenSteps, int count, int limit,
                    const SampleLayout& layout, const FanFrame& frame, std::vector<StripJob>& jobs)
{
    // The strongest samples of every fan of each level, from those of the level below.
    thread_local std::array<std::vector<uint8_t>, kLevelMax + 1> strongest;
    const double spreadScale = kStepRad * MaxScale(frame);
    const BearingTrig& trig = BearingTrigTables();
    size_t belowRow = 0;  // samples per fan of the level below
    for (int level = 1; level <= kLevelMax; ++level) {
        const int end = std::min(limit, FanEnd(layout, count, frame, level));
        if (end <= 0) break;
        const int begin = std::min(end, FanEnd(layout, count, frame, level + 1));
        const int fanCount = kSweepSlots >> level;
        const std::vector<uint8_t>& below = strongest[size_t(level - 1)];
        std::vector<uint8_t>& fans = strongest[size_t(level)];
        fans.resize(size_t(fanCount) * size_t(end));
        for (int g = 0; g < fanCount; ++g) {
            const uint8_t* a = level == 1 ? ring[size_t(2 * g)].samples.data() : below.data() + size_t(2 * g) * belowRow;
            const uint8_t* b = level == 1 ? ring[size_t(2 * g + 1)].samples.data() : below.data() + size_t(2 * g + 1) * belowRow;
            MaxOfLevels(a, b, fans.data() + size_t(g) * size_t(end), size_t(end));
        }
        for (int g = 0; g < fanCount; ++g) {
            const int first = g << level, last = first + (1 << level) - 1;
            const int spread = (screenSteps[size_t(last)] - screenSteps[size_t(first)] + kBearingStepsPerTurn) % kBearingStepsPerTurn;
            if (spread > NominalSpread(level) + 2) {
                // The sweeps of this fan do not lie side by side (the heading jumped): one by one.
                for (int slot = first; slot <= last; ++slot) {
                    const double c = trig.CosOfSteps(screenSteps[size_t(slot)]);
                    const SweepRay ray{frame.originPx, trig.SinOfSteps(screenSteps[size_t(slot)]) * frame.horizontalPxPerNm,
                                       c * (c >= 0 ? frame.northPxPerNm : frame.southPxPerNm), 0.0};
                    jobs.push_back(StripJob{ring[size_t(slot)].samples.data(), begin, end, ray});
                }
                continue;
            }
            const size_t middle = size_t(2 * screenSteps[size_t(first)] + spread);  // in half steps
            const double c = trig.cos[middle];
            const SweepRay ray{frame.originPx, trig.sin[middle] * frame.horizontalPxPerNm,
                               c * (c >= 0 ? frame.northPxPerNm : frame.southPxPerNm), spread * spreadScale};
            jobs.push_back(StripJob{fans.data() + size_t(g) * size_t(end), begin, end, ray});
        }
        belowRow = size_t(end);
    }
}

}  // namespace korvan::targets
