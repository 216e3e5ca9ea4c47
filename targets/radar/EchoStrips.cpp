#include "targets/radar/EchoStrips.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "targets/radar/EchoLevelRuns.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvan::targets {
namespace {

// The ray in the frame of its major axis: column t is the t-th whole pixel from the origin
// along that axis, and the run of column t lies across it on the minor axis.
struct Walk {
    int originMajor = 0, originMinor = 0;
    int majorSign = 1;
    double majorPxPerNm = 0;   // > 0
    double minorPerColumn = 0; // the ray's minor offset per column, |.| <= 1
    double halfRunPerWidth = 0; // half a run's length on the minor axis per pixel of strip width
    double spreadPerColumn = 0; // strip width added per column of distance
    int64_t firstColumn = 0, lastColumn = -1;  // where the walk starts and ends
    int64_t drawnFirst = 0, drawnLast = -1;    // the columns it draws: those that reach the canvas's band
    int loMinor = 0, hiMinor = 0;
    int windowX = 0, windowY = 0;  // the canvas pixel of the centred origin: (x + windowX, windowY - y)
};

// Narrows [first, last] to the columns whose runs, at most `slack` pixels from the ray on the
// minor axis, can reach minor coordinates [loMinor, hiMinor]. False when none can.
bool NarrowToMinorRange(const Walk& w, double slack, int loMinor, int hiMinor, int64_t& first, int64_t& last)
{
    if (w.minorPerColumn == 0) return first <= last && w.originMinor + slack >= loMinor && w.originMinor - slack <= hiMinor;
    double a = (loMinor - slack - w.originMinor) / w.minorPerColumn, b = (hiMinor + slack - w.originMinor) / w.minorPerColumn;
    if (a > b) std::swap(a, b);
    if (b < double(first) || a > double(last)) return false;
    // Within [first, last] before the conversion: a ray all but parallel to the major axis puts
    // a or b beyond any column number.
    first = std::max(first, int64_t(std::ceil(std::max(a, double(first)))));
    last = std::min(last, int64_t(std::floor(std::min(b, double(last)))));
    return first <= last;
}

// 32.32 fixed point.
constexpr double kFixedOne = 4294967296.0;
inline int64_t Fixed(double v) { return int64_t(std::llround(v * kFixedOne)); }
inline int64_t CeilFixed(int64_t v) { return (v + (int64_t(1) << 32) - 1) >> 32; }
inline int RoundFixed(int64_t v) { return int((v + (int64_t(1) << 31)) >> 32); }

// Raises `length` bytes from `p` to at least `level`; the 16 bytes from every 16th on are
// writable.
inline void MaxRun(uint8_t* p, int length, uint8_t level)
{
#if defined(__SSE2__)
    alignas(16) static constexpr uint8_t kFirst[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF};  // 16 x 0xFF, 16 x 0
    const __m128i value = _mm_set1_epi8(char(level));
    for (int i = 0; i < length; i += 16) {
        const int n = std::min(length - i, 16);
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirst + 16 - n));
        __m128i* at = reinterpret_cast<__m128i*>(p + i);
        _mm_storeu_si128(at, _mm_max_epu8(_mm_loadu_si128(at), _mm_and_si128(value, keep)));
    }
#else
    for (int i = 0; i < length; ++i) p[i] = std::max(p[i], level);
#endif
}

template <bool kMajorX>
void DrawColumns(const Walk& w, const uint8_t* samples, int from, int to, uint8_t threshold, const SampleLayout& layout,
                 StripCanvas& canvas)
{
    // Sample j starts at max(0, j * step + offset): column t (pixels [t, t + 1) from the origin)
    // meets samples jFirst(t) .. jLast(t).
    const double perStep = 1.0 / (w.majorPxPerNm * layout.stepNm), offsetSteps = layout.offsetNm / layout.stepNm;
    auto strongestOf = [&](int first, int last) {
        uint8_t v = 0;
        for (int j = first; j <= last; ++j) v = std::max(v, samples[j] > threshold ? samples[j] : uint8_t(0));
        return v;
    };
    // The walk runs in 32.32 fixed point, one addition per column for each quantity. Everything
    // the loop reads is in locals: the canvas writes could alias any of it.
    const uint16_t* widthPx = layout.widthPx;
    const int loMinor = w.loMinor, hiMinor = w.hiMinor, windowX = w.windowX, windowY = w.windowY;
    const double t0 = double(w.firstColumn);
    int64_t nearFx = Fixed(t0 * perStep - offsetSteps);        // column t's near edge, in samples
    const int64_t perStepFx = Fixed(perStep);
    int64_t centreFx = Fixed(w.originMinor + t0 * w.minorPerColumn);  // the ray's minor coordinate
    const int64_t minorFx = Fixed(w.minorPerColumn);
    const bool spreads = w.spreadPerColumn > 0;
    const int64_t halfPerWidthFx = Fixed(w.halfRunPerWidth);
    int64_t spreadHalfFx = Fixed(w.halfRunPerWidth * w.spreadPerColumn * (t0 + 1));  // the fan's spread, halved
    const int64_t spreadHalfStepFx = Fixed(w.halfRunPerWidth * w.spreadPerColumn);
    // From the walk's start to the first drawn column in whole steps, as if walked one by one:
    // the band a canvas holds does not change a pixel.
    const int64_t firstColumn = w.drawnFirst, lastColumn = w.drawnLast, skipped = firstColumn - w.firstColumn;
    nearFx += skipped * perStepFx, centreFx += skipped * minorFx, spreadHalfFx += skipped * spreadHalfStepFx;
    // The canvas line of each column: a column of pixels for rays along x, a row for rays along y.
    const ptrdiff_t pitch = kMajorX ? canvas.columnPitch : canvas.rowPitch;
    const int firstMajor = w.originMajor + w.majorSign * int(firstColumn);
    uint8_t* line = kMajorX ? canvas.columns.data() + (windowX + firstMajor) * pitch : canvas.rows.data() + (windowY - firstMajor) * pitch;
    const ptrdiff_t lineStep = kMajorX ? w.majorSign * pitch : -w.majorSign * pitch;
    for (int64_t t = firstColumn; t <= lastColumn;
         ++t, line += lineStep, nearFx += perStepFx, centreFx += minorFx, spreadHalfFx += spreadHalfStepFx) {
        const int first = int(std::clamp<int64_t>(CeilFixed(nearFx) - 1, from, to - 1));
        const int last = int(std::clamp<int64_t>(CeilFixed(nearFx + perStepFx) - 1, first, to - 1));
        const uint8_t v = strongestOf(first, last);
        if (!v) continue;
        const int width = widthPx[last];
        const int64_t halfFx = spreads || width > 1 ? halfPerWidthFx * width + spreadHalfFx : 0;  // width 1: one pixel
        const int lo = std::max(loMinor, RoundFixed(centreFx - halfFx)), hi = std::min(hiMinor, RoundFixed(centreFx + halfFx));
        if (lo <= hi) MaxRun(line + (kMajorX ? windowY - hi : windowX + lo), hi - lo + 1, v);
    }
}

#if defined(__SSE2__)
// Raises 16 rows of 16 pixels at `out` (rows `outPitch` apart) to the 16 x 16 block whose
// columns are the 16-byte lines at `in` (`inPitch` apart): a transpose in four interleaving
// steps (bytes, pairs, quads, halves).
void FoldTile(const uint8_t* in, ptrdiff_t inPitch, uint8_t* out, ptrdiff_t outPitch)
{
    __m128i r[16], t[16];
    for (int i = 0; i < 16; ++i) r[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * inPitch));
    for (int i = 0; i < 16; i += 2) t[i] = _mm_unpacklo_epi8(r[i], r[i + 1]), t[i + 1] = _mm_unpackhi_epi8(r[i], r[i + 1]);
    for (int g = 0; g < 16; g += 4)
        for (int i = 0; i < 2; ++i) {
            r[g + 2 * i] = _mm_unpacklo_epi16(t[g + i], t[g + i + 2]);
            r[g + 2 * i + 1] = _mm_unpackhi_epi16(t[g + i], t[g + i + 2]);
        }
    for (int g = 0; g < 16; g += 8)
        for (int i = 0; i < 4; ++i) {
            t[g + 2 * i] = _mm_unpacklo_epi32(r[g + i], r[g + i + 4]);
            t[g + 2 * i + 1] = _mm_unpackhi_epi32(r[g + i], r[g + i + 4]);
        }
    for (int i = 0; i < 8; ++i) {
        r[2 * i] = _mm_unpacklo_epi64(t[i], t[i + 8]);
        r[2 * i + 1] = _mm_unpackhi_epi64(t[i], t[i + 8]);
    }
    for (int i = 0; i < 16; ++i) {
        __m128i* row = reinterpret_cast<__m128i*>(out + i * outPitch);
        _mm_storeu_si128(row, _mm_max_epu8(_mm_loadu_si128(row), r[i]));
    }
}
#endif

}  // namespace

void StripCanvas::Reset(int w, int h, int firstRow)
{
    width = std::max(w, 0), height = std::max(h, 0), top = std::max(firstRow, 0);
    rowPitch = ptrdiff_t(width) + 16, columnPitch = ptrdiff_t(height) + 16;
    rows.assign(size_t(rowPitch) * size_t(height), 0);
    columns.assign(size_t(columnPitch) * size_t(width), 0);
}

void StripCanvas::FoldInto(EchoMask& mask) const
{
    if (mask.width != width || top + height > mask.height) return;
    uint8_t* const band = mask.levels.data() + size_t(top) * size_t(width);
    for (int y = 0; y < height; ++y) {
        uint8_t* out = band + size_t(y) * size_t(width);
        const uint8_t* byRow = rows.data() + size_t(y) * size_t(rowPitch);
        MaxOfLevels(out, byRow, out, size_t(width));
    }
    // The column lines in tiles of 16 x 16 pixels, turned into rows; the partial tiles at the
    // right and bottom edges pixel by pixel.
    constexpr int kTile = 16;
    for (int y0 = 0; y0 < height; y0 += kTile)
        for (int x0 = 0; x0 < width; x0 += kTile) {
            uint8_t* out = band + size_t(y0) * size_t(width) + size_t(x0);
            const uint8_t* in = columns.data() + size_t(x0) * size_t(columnPitch) + size_t(y0);
#if defined(__SSE2__)
            if (x0 + kTile <= width && y0 + kTile <= height) {
                FoldTile(in, columnPitch, out, width);
                continue;
            }
#endif
            for (int x = 0; x < std::min(kTile, width - x0); ++x)
                for (int dy = 0; dy < std::min(kTile, height - y0); ++dy) {
                    uint8_t& p = out[size_t(dy) * size_t(width) + size_t(x)];
                    p = std::max(p, in[size_t(x) * size_t(columnPitch) + size_t(dy)]);
                }
        }
}

void DrawSweepStrips(const uint8_t* samples, int from, int to, uint8_t threshold, const SweepRay& ray,
                     const SampleLayout& layout, QPoint lo, QPoint hi, StripCanvas& canvas)
{
    if (from >= to || canvas.width <= 0 || canvas.height <= 0) return;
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
    // The canvas's band of rows, centred y from bandLo to bandHi: first a quick look at whether
    // the ray's runs can reach it at all (most rays miss most bands).
    const int bandHi = hi.y() - canvas.top, bandLo = bandHi - (canvas.height - 1);
    if (majorX) {
        const double y0 = w.originMinor + double(w.firstColumn) * w.minorPerColumn;
        const double y1 = w.originMinor + double(w.lastColumn) * w.minorPerColumn;
        if (std::max(y0, y1) + slack < bandLo || std::min(y0, y1) - slack > bandHi) return;
    }
    if (!NarrowToMinorRange(w, slack, w.loMinor, w.hiMinor, w.firstColumn, w.lastColumn)) return;
    // The columns that reach the band.
    w.windowY = bandHi;
    int64_t bandFirst = w.firstColumn, bandLast = w.lastColumn;
    if (majorX) {
        w.loMinor = std::max(w.loMinor, bandLo), w.hiMinor = std::min(w.hiMinor, bandHi);
        if (!NarrowToMinorRange(w, slack, w.loMinor, w.hiMinor, bandFirst, bandLast)) return;
    } else {
        bandFirst = std::max<int64_t>(bandFirst, w.majorSign > 0 ? bandLo - w.originMajor : w.originMajor - bandHi);
        bandLast = std::min<int64_t>(bandLast, w.majorSign > 0 ? bandHi - w.originMajor : w.originMajor - bandLo);
        if (bandFirst > bandLast) return;
    }

    // Only the samples whose intervals reach those columns.
    const double* start = layout.startNm;
    const double step = layout.stepNm, perNm = w.majorPxPerNm;
    const double firstColumn = double(w.firstColumn), pastLastColumn = double(w.lastColumn + 1);
    // The first sample for which `reaches` holds (it holds from some sample on): estimated from
    // the samples' even spacing, then settled on the stored distances.
    auto firstWhere = [&](int lo, double distanceNm, auto reaches) {
        const double estimate = std::ceil((distanceNm - layout.offsetNm) / step);
        int j = int(std::clamp(estimate, double(lo), double(to)));
        while (j > lo && reaches(start[j - 1])) --j;
        while (j < to && !reaches(start[j])) ++j;
        return j;
    };
    const int j0 = firstWhere(from, firstColumn / perNm - step, [&](double s) { return (s + step) * perNm >= firstColumn; });
    const int j1 = firstWhere(j0, pastLastColumn / perNm, [&](double s) { return s * perNm >= pastLastColumn; });
    if (j0 >= j1) return;
    w.firstColumn = std::max(w.firstColumn, int64_t(start[j0] * perNm));
    w.lastColumn = std::min(w.lastColumn, int64_t((start[j1 - 1] + step) * perNm));
    w.drawnFirst = std::max(w.firstColumn, bandFirst), w.drawnLast = std::min(w.lastColumn, bandLast);
    if (w.drawnFirst > w.drawnLast) return;
    if (majorX) DrawColumns<true>(w, samples, j0, j1, threshold, layout, canvas);
    else DrawColumns<false>(w, samples, j0, j1, threshold, layout, canvas);
}

}  // namespace korvan::targets
