#include "targets/radar/EchoStrips.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace korvan::targets {
namespace {

// floor(v + 0.5) without a library call; |v| stays far below 2^30 pixels.
constexpr double kShift = double(1 << 30);
inline int RoundHalfUp(double v) { return int(int64_t(v + (0.5 + kShift)) - int64_t(kShift)); }

// The ray in the frame of its major axis: column t is the t-th whole pixel from the origin
// along that axis, and the run of column t lies across it on the minor axis.
struct Walk {
    int originMajor = 0, originMinor = 0;
    int majorSign = 1;
    double majorPxPerNm = 0;   // > 0
    double minorPerColumn = 0; // the ray's minor offset per column, |.| <= 1
    double halfRunPerWidth = 0; // half a run's length on the minor axis per pixel of strip width
    double spreadPerColumn = 0; // strip width added per column of distance
    int64_t firstColumn = 0, lastColumn = -1;
    int loMinor = 0, hiMinor = 0;
    int windowX = 0, windowY = 0;  // the mask pixel of the centred origin: (x + windowX, windowY - y)
};

// The strongest echo and the strip width of every column from `first` on, from the samples
// [from, to) (each reaches at least one of the columns).
void CollectColumns(const Walk& w, const uint8_t* samples, int from, int to, uint8_t threshold, const SampleLayout& layout,
                    uint8_t* level, uint16_t* width)
{
    const double perNm = w.majorPxPerNm, step = layout.stepNm;
    for (int j = from; j < to; ++j) {
        const uint8_t v = samples[j] > threshold ? samples[j] : 0;
        const double start = layout.startNm[j];
        const int64_t c0 = std::max(w.firstColumn, int64_t(start * perNm)) - w.firstColumn;
        const int64_t c1 = std::min(w.lastColumn, int64_t((start + step) * perNm)) - w.firstColumn;
        const uint16_t wj = layout.widthPx[j];
        // Both ends unconditionally (they may be one column), then what lies between.
        level[c0] = std::max(level[c0], v), width[c0] = wj;
        level[c1] = std::max(level[c1], v), width[c1] = wj;
        for (int64_t c = c0 + 1; c < c1; ++c) level[c] = std::max(level[c], v), width[c] = wj;
    }
}

// Writes each column's run across the ray. Runs are written at a fixed length per sweep (the
// longest), the pixels past a run's end with level 0, which leaves them as they are.
template <bool kMajorX>
void DrawColumns(const Walk& w, const uint8_t* level, const uint16_t* width, int runMax, EchoMask& mask)
{
    uint8_t* levels = mask.levels.data();
    const ptrdiff_t stride = mask.width;
    const int64_t columns = w.lastColumn - w.firstColumn + 1;
    for (int64_t c = 0; c < columns; ++c) {
        const uint8_t v = level[c];
        if (!v) continue;
        const int64_t t = w.firstColumn + c;
        const double centre = w.originMinor + double(t) * w.minorPerColumn;
        const double strip = width[c] + w.spreadPerColumn * double(t + 1);
        const double half = strip > 1 ? w.halfRunPerWidth * strip : 0.0;  // width 1: one pixel
        const int lo = std::max(w.loMinor, RoundHalfUp(centre - half)), hi = std::min(w.hiMinor, RoundHalfUp(centre + half));
        const int major = w.originMajor + w.majorSign * int(t);
        if constexpr (kMajorX) {
            uint8_t* column = levels + (w.windowX + major);
            for (int n = 0; n < runMax; ++n) {
                const int m = lo + n;
                uint8_t& p = column[(w.windowY - std::min(m, w.hiMinor)) * stride];
                p = std::max(p, m <= hi ? v : uint8_t(0));
            }
        } else {
            uint8_t* row = levels + (w.windowY - major) * stride + w.windowX;
            for (int n = 0; n < runMax; ++n) {
                const int m = lo + n;
                uint8_t& p = row[std::min(m, w.hiMinor)];
                p = std::max(p, m <= hi ? v : uint8_t(0));
            }
        }
    }
}

}  // namespace

void DrawSweepStrips(const uint8_t* samples, int from, int to, uint8_t threshold, const SweepRay& ray,
                     const SampleLayout& layout, QPoint lo, QPoint hi, EchoMask& mask)
{
    if (from >= to || mask.width <= 0 || mask.height <= 0) return;
    const bool majorX = std::fabs(ray.xPxPerNm) >= std::fabs(ray.yPxPerNm);
    const double major = majorX ? ray.xPxPerNm : ray.yPxPerNm, minor = majorX ? ray.yPxPerNm : ray.xPxPerNm;
    if (major == 0) return;
    Walk w;
    w.originMajor = majorX ? ray.originPx.x() : ray.originPx.y();
    w.originMinor = majorX ? ray.originPx.y() : ray.originPx.x();
    w.majorSign = major > 0 ? 1 : -1;
    w.majorPxPerNm = std::fabs(major);
    w.minorPerColumn = minor / w.majorPxPerNm;
    // A strip of width d across the ray spans d * sqrt(1 + slope^2) pixels on the minor axis.
    w.halfRunPerWidth = 0.5 * std::sqrt(1.0 + w.minorPerColumn * w.minorPerColumn);
    w.spreadPerColumn = ray.spreadPxPerNm / w.majorPxPerNm;
    w.loMinor = majorX ? lo.y() : lo.x();
    w.hiMinor = majorX ? hi.y() : hi.x();
    w.windowX = -lo.x();
    w.windowY = hi.y();

    // Columns inside the mask on the major axis, up to the last sample's reach.
    const int loMajor = majorX ? lo.x() : lo.y(), hiMajor = majorX ? hi.x() : hi.y();
    w.firstColumn = std::max<int64_t>(0, w.majorSign > 0 ? loMajor - w.originMajor : w.originMajor - hiMajor);
    w.lastColumn = w.majorSign > 0 ? hiMajor - w.originMajor : w.originMajor - loMajor;
    const double reachColumns = (layout.startNm[to - 1] + layout.stepNm) * w.majorPxPerNm;
    if (reachColumns < double(w.firstColumn)) return;
    w.lastColumn = std::min(w.lastColumn, int64_t(reachColumns));
    // ... and whose runs can reach the mask on the minor axis.
    const double widest = layout.maxWidthPx + w.spreadPerColumn * (double(w.lastColumn) + 1);
    const double slack = w.halfRunPerWidth * widest + 1.0;
    if (w.minorPerColumn != 0) {
        double a = (w.loMinor - slack - w.originMinor) / w.minorPerColumn, b = (w.hiMinor + slack - w.originMinor) / w.minorPerColumn;
        if (a > b) std::swap(a, b);
        if (b < double(w.firstColumn) || a > double(w.lastColumn)) return;
        w.firstColumn = std::max(w.firstColumn, int64_t(std::ceil(a)));
        w.lastColumn = std::min(w.lastColumn, int64_t(std::floor(b)));
    } else if (w.originMinor + slack < w.loMinor || w.originMinor - slack > w.hiMinor) {
        return;
    }
    if (w.firstColumn > w.lastColumn) return;

    // Only the samples whose intervals reach those columns.
    const double* start = layout.startNm;
    const double step = layout.stepNm, perNm = w.majorPxPerNm;
    const double firstColumn = double(w.firstColumn), pastLastColumn = double(w.lastColumn + 1);
    const int j0 = int(std::partition_point(start + from, start + to, [&](double s) { return (s + step) * perNm < firstColumn; }) - start);
    const int j1 = int(std::partition_point(start + j0, start + to, [&](double s) { return s * perNm < pastLastColumn; }) - start);
    if (j0 >= j1) return;
    thread_local std::vector<uint8_t> level;
    thread_local std::vector<uint16_t> width;
    const size_t columns = size_t(w.lastColumn - w.firstColumn + 1);
    level.assign(columns, 0);
    width.resize(columns);
    CollectColumns(w, samples, j0, j1, threshold, layout, level.data(), width.data());
    // The longest run: a strip of the widest width, rounded at both ends.
    const int runMax = int(std::ceil(2 * w.halfRunPerWidth * (layout.maxWidthPx + w.spreadPerColumn * (double(w.lastColumn) + 1)))) + 2;
    if (majorX) DrawColumns<true>(w, level.data(), width.data(), runMax, mask);
    else DrawColumns<false>(w, level.data(), width.data(), runMax, mask);
}

}  // namespace korvan::targets
