#pragma once
// The flat drawing of one sweep's echo samples into the echo mask, as a scan converter: a sample
// covers the pixel columns (along the ray's major axis) that its distance interval reaches, and
// in each column a run across the ray as wide as the sample's strip. Strips are three bearing
// steps wide at their far end (never less than the constant width), so the strips of
// neighbouring sweeps, two steps apart, overlap and leave no gap at any range.

#include <QPoint>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "targets/radar/EchoMask.h"

namespace korvan::targets {

// One sweep's ray on the flat chart.
struct SweepRay {
    QPoint originPx;          // the radar's pixel, centred on the view (y upwards)
    double xPxPerNm = 0;      // pixel offset per NM of distance along the ray, eastwards on screen
    double yPxPerNm = 0;      // ... upwards on screen; not both 0
    double spreadPxPerNm = 0; // strip width added per NM of distance (a ray that stands for a fan of sweeps)
};

// The samples' distance intervals and strip widths, shared by every sweep of one range.
struct SampleLayout {
    const double* startNm = nullptr;    // per sample: max(0, j * stepNm + offsetNm), where its interval starts
    double stepNm = 0;                  // every interval's length, > 0
    double offsetNm = 0;
    const uint16_t* widthPx = nullptr;  // per sample: its strip's width across the ray, >= 1
    uint16_t maxWidthPx = 1;            // the largest of them
};

// The strips' drawing surface: the mask's pixels twice, by rows and by columns, so that the run
// across any ray is contiguous in one of them, with room after every line for whole 16-byte
// writes. It holds the mask's full width and a band of its rows (all rows, or a share of
// a render drawn beside others). Folded into the mask once the strips of a revolution are drawn.
class StripCanvas {
public:
    // Sizes the canvas to mask rows [top, top + height) of a mask `width` wide and clears it.
    void Reset(int width, int height, int top = 0);
    // Every mask pixel of the canvas's band keeps the larger of its level and the canvas's; a
    // mask of another width or too few rows is left as it is.
    void FoldInto(EchoMask& mask) const;

    int width = 0, height = 0;
    int top = 0;  // the mask row of the canvas's row 0
    ptrdiff_t rowPitch = 0, columnPitch = 0;
    std::vector<uint8_t> rows;     // pixel (x, top + y) at y * rowPitch + x
    std::vector<uint8_t> columns;  // pixel (x, top + y) at x * columnPitch + y
};

// Draws samples [from, to) whose value is above `threshold`; each pixel keeps the larger level.
// `lo`, `hi`: the mask's corners in centred coordinates (its pixel (x, y) is the centred point
// (x + lo.x, hi.y - y)); the canvas takes the part that falls in its band. The pixels do not
// depend on the band: the bands of a mask drawn one by one give the mask drawn whole.
void DrawSweepStrips(const uint8_t* samples, int from, int to, uint8_t threshold, const SweepRay& ray,
                     const SampleLayout& layout, QPoint lo, QPoint hi, StripCanvas& canvas);

}  // namespace korvan::targets
