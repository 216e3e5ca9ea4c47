#include "targets/radar/StripJobs.h"

#include <algorithm>
#include <cstddef>

#include "platform/threads/PartPool.h"

namespace korvan::targets {
namespace {

constexpr int kBandsPerPart = 2;  // bands taken one at a time: a part slowed down takes fewer
constexpr int kBandRowsMultiple = 16;  // the fold's tiles

// The bands of the calling thread's renders, kept from one render to the next.
std::vector<StripCanvas>& BandsOfThisThread()
{
    thread_local std::vector<StripCanvas> bands;
    return bands;
}

}  // namespace

bool DrawStripJobs(const std::vector<StripJob>& jobs, uint8_t threshold, const SampleLayout& layout, QPoint lo, QPoint hi,
                   EchoMask& mask, threads::PartPool* workers, const std::atomic<bool>& abort)
{
    std::vector<StripCanvas>& bands = BandsOfThisThread();  // the helpers draw the caller's
    const int parts = workers ? int(workers->threads()) : 1;
    const int bandCount = parts == 1 ? 1 : parts * kBandsPerPart;
    const int bandRows = std::max(kBandRowsMultiple, (mask.height + bandCount * kBandRowsMultiple - 1) /
                                                         (bandCount * kBandRowsMultiple) * kBandRowsMultiple);
    bands.resize(size_t(bandCount));
    std::atomic<int> next{0};
    auto draw = [&](int) {
        for (int band = next++; band < bandCount; band = next++) {
            const int top = std::min(mask.height, band * bandRows);
            StripCanvas& canvas = bands[size_t(band)];
            canvas.Reset(mask.width, std::min(bandRows, mask.height - top), top);
            for (const StripJob& j : jobs) {
                if (abort) return;
                DrawSweepStrips(j.samples, j.from, j.to, threshold, j.ray, layout, lo, hi, canvas);
            }
            canvas.FoldInto(mask);
        }
    };
    if (workers) workers->run(workers->threads(), draw);
    else draw(0);
    return !abort;
}

}  // namespace korvan::targets
