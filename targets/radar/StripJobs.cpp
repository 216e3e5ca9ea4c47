#include "targets/radar/StripJobs.h"

#include <algorithm>
#include <cstddef>

#include "targets/radar/RasterWorkers.h"

namespace korvan::targets {
namespace {

constexpr size_t kJobsPerTake = 16;  // neighbouring sweeps, drawn into the same canvas lines
constexpr int kFoldRowsMultiple = 16;  // the fold's tiles

// The canvas of the thread that draws a part, kept from one render to the next.
StripCanvas& ThreadCanvas()
{
    thread_local StripCanvas canvas;
    return canvas;
}

}  // namespace

bool DrawStripJobs(const std::vector<StripJob>& jobs, uint8_t threshold, const SampleLayout& layout, QPoint lo, QPoint hi,
                   EchoMask& mask, RasterWorkers* workers, const std::atomic<bool>& abort)
{
    const int parts = workers ? workers->parts() : 1;
    std::vector<const StripCanvas*> canvases(size_t(parts), nullptr);
    std::atomic<size_t> next{0};
    auto draw = [&](int part) {
        StripCanvas& canvas = ThreadCanvas();
        canvas.Reset(mask.width, mask.height);
        canvases[size_t(part)] = &canvas;
        for (size_t first = next.fetch_add(kJobsPerTake); first < jobs.size(); first = next.fetch_add(kJobsPerTake))
            for (size_t i = first; i < std::min(jobs.size(), first + kJobsPerTake); ++i) {
                if (abort) return;
                const StripJob& j = jobs[i];
                DrawSweepStrips(j.samples, j.from, j.to, threshold, j.ray, layout, lo, hi, canvas);
            }
    };
    // Each part folds every canvas into its band of rows.
    const int bandRows = (mask.height / parts + kFoldRowsMultiple - 1) / kFoldRowsMultiple * kFoldRowsMultiple;
    auto fold = [&](int part) {
        const int first = part * bandRows, end = part + 1 == parts ? mask.height : first + bandRows;
        for (const StripCanvas* canvas : canvases) canvas->FoldInto(mask, first, end);
    };
    if (!workers) {
        draw(0);
        if (abort) return false;
        fold(0);
        return !abort;
    }
    workers->Run(draw);
    if (abort) return false;
    workers->Run(fold);
    return !abort;
}

}  // namespace korvan::targets
