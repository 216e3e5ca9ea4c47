#include "targets/radar/EchoFans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "targets/radar/BearingTrig.h"
#include "targets/radar/EchoLevelRuns.h"
#include "platform/threads/PartPool.h"

namespace korvan::targets {
namespace {

constexpr double kStepRad = std::numbers::pi / 4096.0;
constexpr double kFanBlurPx = 1.0;  // how far a fan's sweeps may spread across the rays
constexpr int kLevelMax = 11;       // fans of up to 2048 sweeps

// The nominal spread of a fan of 2^level neighbouring slots, in bearing steps.
int NominalSpread(int level) { return 2 * ((1 << level) - 1); }

constexpr int kSharedLevels = 8;    // fans of up to 256 sweeps are built by the helpers

double MaxScale(const FanFrame& f) { return std::max({f.horizontalPxPerNm, f.northPxPerNm, f.southPxPerNm}); }

std::array<std::vector<uint8_t>, kLevelMax + 1>& StrongestOfThisThread()
{
    thread_local std::array<std::vector<uint8_t>, kLevelMax + 1> strongest;
    return strongest;
}

}  // namespace

int FanEnd(const SampleLayout& layout, int count, const FanFrame& frame, int level)
{
    if (level > kLevelMax) return 0;
    const double reachPx = kFanBlurPx / (NominalSpread(level) * kStepRad);
    const double reachNm = reachPx / MaxScale(frame);
    return int(std::partition_point(layout.startNm, layout.startNm + count, [&](double s) { return s < reachNm; }) - layout.startNm);
}

void LayOutNearFans(const SweepRing& ring, const std::array<int, kSweepSlots>& screenSteps, int count, int limit,
                    const SampleLayout& layout, const FanFrame& frame, std::vector<StripJob>& jobs, threads::PartPool* workers)
{
    // The strongest samples of every fan of each level (ends[level] samples a fan), from those of
    // the level below.
    std::array<std::vector<uint8_t>, kLevelMax + 1>& strongest = StrongestOfThisThread();  // the helpers fill the caller's
    std::array<int, kLevelMax + 2> ends{};
    int levels = 0;
    for (int level = 1; level <= kLevelMax; ++level) {
        const int end = std::min(limit, FanEnd(layout, count, frame, level));
        if (end <= 0) break;
        ends[size_t(level)] = end, levels = level;
        strongest[size_t(level)].resize(size_t(kSweepSlots >> level) * size_t(end));
    }
    // The fans of `level` whose slots lie in [firstSlot, endSlot).
    auto build = [&](int level, int firstSlot, int endSlot) {
        const size_t end = size_t(ends[size_t(level)]), belowRow = size_t(ends[size_t(level - 1)]);
        const std::vector<uint8_t>& below = strongest[size_t(level - 1)];
        uint8_t* fans = strongest[size_t(level)].data();
        for (int g = firstSlot >> level; g < endSlot >> level; ++g) {
            const uint8_t* a = level == 1 ? ring[size_t(2 * g)].samples.data() : below.data() + size_t(2 * g) * belowRow;
            const uint8_t* b = level == 1 ? ring[size_t(2 * g + 1)].samples.data() : below.data() + size_t(2 * g + 1) * belowRow;
            MaxOfLevels(a, b, fans + size_t(g) * end, end);
        }
    };
    // Each part builds the fans of its share of the slots, up to the level whose fans the
    // share's bounds still align with; the larger fans (few, of few samples) after.
    const int parts = workers ? int(workers->threads()) : 1;
    auto bound = [&](int part) { return (part * (kSweepSlots >> kSharedLevels) / parts) << kSharedLevels; };
    auto share = [&](int part) {
        for (int level = 1; level <= std::min(levels, kSharedLevels); ++level) build(level, bound(part), bound(part + 1));
    };
    if (workers) workers->run(size_t(parts), share);
    else share(0);
    for (int level = kSharedLevels + 1; level <= levels; ++level) build(level, 0, kSweepSlots);

    const double spreadScale = kStepRad * MaxScale(frame);
    const BearingTrig& trig = BearingTrigTables();
    for (int level = 1; level <= levels; ++level) {
        const int end = ends[size_t(level)], begin = std::min(end, FanEnd(layout, count, frame, level + 1));
        const int fanCount = kSweepSlots >> level;
        const std::vector<uint8_t>& fans = strongest[size_t(level)];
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
    }
}

}  // namespace korvan::targets
