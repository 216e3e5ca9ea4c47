#pragma once
// The strips of one revolution as a list of jobs, drawn together once the revolution's geometry
// is known: the mask is cut into bands of rows, each drawn on a canvas of its own and folded
// into the mask, the bands shared out over the draw thread's helpers. A band's pixels do not
// depend on the others, so the picture does not depend on how the bands were shared out.

#include <QPoint>

#include <atomic>
#include <cstdint>
#include <vector>

#include "targets/radar/EchoMask.h"
#include "targets/radar/EchoStrips.h"

namespace korvan::threads {
class PartPool;
}

namespace korvan::targets {

// One call of DrawSweepStrips: samples [from, to) of `samples` along `ray`.
struct StripJob {
    const uint8_t* samples = nullptr;
    int from = 0, to = 0;
    SweepRay ray;
};

// Draws every job (each by the shared `layout` and `threshold`) into `mask`, the canvas's
// corners `lo`, `hi` as DrawSweepStrips takes them. `workers`: null draws on the calling thread
// alone. Returns false when `abort` (polled per job) stopped it, the mask then partly drawn.
bool DrawStripJobs(const std::vector<StripJob>& jobs, uint8_t threshold, const SampleLayout& layout, QPoint lo, QPoint hi,
                   EchoMask& mask, threads::PartPool* workers, const std::atomic<bool>& abort);

}  // namespace korvan::targets
