#pragma once
// The near part of a revolution, where neighbouring sweeps lie less than a pixel apart on the
// screen: there 2, 4, 8 ... neighbouring sweeps are drawn together as one fan, a strip of their
// strongest echoes as wide as the sweeps' strips together. Each fan size takes the distances at
// which its sweeps spread over at most one pixel, so the picture differs from drawing every
// sweep only by less than a pixel across the rays, while the pixels written per revolution no
// longer grow with the number of sweeps crossing the same pixels near the antenna.

#include <QPoint>

#include <array>
#include <cstdint>
#include <vector>

#include "targets/radar/EchoMask.h"
#include "targets/radar/EchoStrips.h"
#include "targets/radar/StripJobs.h"
#include "targets/radar/SweepRecord.h"

namespace korvan::threads {
class PartPool;
}

namespace korvan::targets {

// The flat chart under a render.
struct FanFrame {
    QPoint originPx;                            // centred on the view, y upwards
    double horizontalPxPerNm = 1, northPxPerNm = 1, southPxPerNm = 1;
    QPoint lo, hi;                              // the mask's corners, centred
};

// Where fans of 2^level sweeps end: below the returned sample of `layout` (of `count`
// samples) sweeps are drawn as fans; from it on one by one.
int FanEnd(const SampleLayout& layout, int count, const FanFrame& frame, int level = 1);

// The strips of samples [0, min(FanEnd(...), limit)) of a full ring (every slot filled, every
// sweep of `count` samples laid out by `layout`), appended to `jobs`: fans, and the sweeps of a
// fan that do not lie side by side one by one. `screenSteps[slot]`: the slot's bearing on the
// screen in steps of pi/4096, 0 .. 8191. The fans' samples the jobs draw are kept by the
// calling thread until its next call; `workers` (null: none) share their building.
void LayOutNearFans(const SweepRing& ring, const std::array<int, kSweepSlots>& screenSteps, int count, int limit,
                    const SampleLayout& layout, const FanFrame& frame, std::vector<StripJob>& jobs, threads::PartPool* workers);

}  // namespace korvan::targets
