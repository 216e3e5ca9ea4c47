#pragma once
// One-pixel solid lines written straight into a frame's pixels, with the very pixels QPainter's
// thin-line path gives for the same polyline on an untransformed, aliased painter: the lines
// run in 26.6 fixed point along their major axis, a pixel a step, with the painter's rules for
// square or flat ends, for the pixel where two segments meet (never twice, never missing), for
// segments shorter than a pixel (which draw nothing, the next one starting where they started,
// but for the first and the last), and for a closed polyline (no ends; its first segment joins
// its last). Painting a polyline point by point costs a small part of what the painter's
// general path costs per segment.
//
// The lines are clipped to the frame and, when given, to a region of whole pixels.

#include <QImage>
#include <QPolygonF>
#include <QRegion>
#include <climits>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/RegionRows.h"

namespace ce {

class ThinLines {
public:
    // A frame of 32-bit pixels (RGB32 or premultiplied ARGB32) that lines are drawn into.
    explicit ThinLines(QImage& frame);

    // Whether the frame takes thin lines here: 32-bit pixels.
    bool usable() const { return frame_.usable; }
    // The region what follows is clipped to (device pixels); null: the whole frame.
    void clipTo(const QRegion* region);
    // Draws the polyline in `argb` (opaque); `squareEnds`: the ends stand out by half a pixel
    // (the pen's square or round cap), else they are flat. `dashes`: the pen's dash pattern in
    // pixels, dash and gap in turn, laid along the major axis pixel by pixel from `dashOffset`
    // (pixels) at the polyline's start and carried over its segments; empty for a solid line.
    // False, drawing nothing, for fewer than two points, a point that is not finite, or dashes or
    // gaps longer than 1024 pixels.
    bool polyline(const QPolygonF& points, uint32_t argb, bool squareEnds, std::span<const double> dashes = {},
                  double dashOffset = 0);
    // The same for device points, taken as they are (a float's value is a double's), each moved
    // by `shift` pixels.
    bool polyline(std::span<const DevicePoint> points, uint32_t argb, bool squareEnds, std::span<const double> dashes = {},
                  double dashOffset = 0, QPointF shift = {});
    // Writes `argb` (opaque) at the set pixels of a mask of `width` by `height` pixels (a byte a
    // pixel, row by row, non-zero where set) whose top left pixel is at (`left`, `top`): what a
    // painter's aliased glyph in a solid pen writes. Clipped as the lines are.
    void mask(int left, int top, int width, int height, const uint8_t* set, uint32_t argb);

private:
    struct Pixel {
        int x, y;
    };
    // The pixel at `major` along the major axis, `minor` (16.16) along the other.
    static Pixel pixelOf(bool vertical, int major, int64_t minor)
    {
        return vertical ? Pixel{int(minor >> 16), major} : Pixel{major, int(minor >> 16)};
    }
    template <class Point>
    bool polylineOf(std::span<const Point> points, uint32_t argb, bool squareEnds, std::span<const double> dashes,
                    double dashOffset, QPointF shift);
    enum Direction : int { kNone = 0, kDown = 1, kUp = 2, kRight = 4, kLeft = 8, kVertical = 3, kHorizontal = 12 };

    // Cuts a segment to the frame; true when nothing of it is left. Leaving the frame forgets
    // the last pixel drawn.
    bool clipToFrame(double& x1, double& y1, double& x2, double& y2);
    // The same along one axis (a) from `low` to `high`, the other (b) following.
    bool clipAxis(double& a1, double& b1, double& a2, double& b2, double low, double high);
    // Takes the last pixel and direction of a closed polyline's last segment, as if just drawn.
    void closingSegment(QPointF from, QPointF to);
    // One segment; whether the next segment starts at its end (else the end is dropped).
    bool segment(double x1, double y1, double x2, double y2, int ends);
    // The dashed steps [a, aEnd) of a segment, the minor axis at `b` and its change a step `step`
    // (16.16), the pattern taken from where the segment starts, `delta` (26.6) along it.
    void dashes(int a, int aEnd, int64_t b, int64_t step, bool vertical, bool swapped, int delta);
    // The steps [from, to) of [first, end) along the major axis whose pixels may lie in the rows
    // of the clip (more may be given, none that does is left out); `minor`, `step`: the minor
    // axis at `first` and its change a step, 16.16.
    std::pair<int, int> stepsInRows(int first, int end, int64_t minor, int64_t step, bool vertical) const;
    void plot(int x, int y)
    {
        if (clip_.contains(x, y)) frame_.row(y)[x] = argb_;
    }

    FrameBits frame_;
    RegionRows clip_;
    // The rows the clip holds pixels of (the frame's unclipped).
    int rowsTop_ = 0, rowsBottom_ = -1;
    uint32_t argb_ = 0;
    // The dash pattern's ends in 26.6 fixed point, forwards and backwards (empty: solid), its
    // length and where along it the next segment starts.
    std::vector<int> pattern_, reversePattern_;
    int patternLength_ = 0, patternOffset_ = 0;
    Pixel lastPixel_{INT_MIN, INT_MIN};
    int lastDirection_ = kNone;
    bool lastAxisAligned_ = false;
};

}  // namespace ce
