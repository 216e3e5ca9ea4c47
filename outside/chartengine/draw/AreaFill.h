#pragma once
// Areas filled straight into a frame's pixels, odd-even, with the very pixels QPainter's aliased
// fill gives for the same rings on an untransformed painter with a solid, opaque brush and no
// pen: the rings' points rounded to 26.6 fixed point, each edge crossing the centres of the rows
// it fills, its column on each row in 16.16 fixed point, worked out the painter's way, and cut at
// the columns of the clip's bounds as the painter cuts it; a pixel is filled where an odd number
// of edges meet its row at or left of its column. Where the painter works out a row's edges it
// sorts and merges them in ways of its own: here a row's crossings are only sorted, which fills
// the same pixels.
//
// The painter fills a ring of four corners that form a rectangle its own way (drawPolygon):
// callers fill such rings, and any ring of five points or fewer alone, with the painter.
//
// The fills are clipped to the frame and, when given, to a region of whole pixels.

#include <QImage>
#include <QRegion>
#include <cstdint>
#include <span>
#include <vector>

#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/FrameBits.h"
#include "outside/chartengine/draw/RegionRows.h"

namespace ce {

class AreaFill {
public:
    // A frame of 32-bit pixels (RGB32 or premultiplied ARGB32) that areas are filled into.
    explicit AreaFill(QImage& frame);

    // Whether the frame takes fills here: 32-bit pixels.
    bool usable() const { return frame_.usable; }
    // The region what follows is clipped to (device pixels); null: the whole frame.
    void clipTo(const QRegion* region);

    // How an area's rings are closed, as the painter closes them: `Polygon` as drawPolygon closes
    // its one ring, `Path` as a path of the rings (each added and its subpath closed) is closed.
    enum class Closing { Polygon, Path };
    // Fills the inside of the rings (odd-even) in `argb` (opaque). False, filling nothing, where
    // a point lies beyond what the painter fills as it is (not finite, or more than
    // kLimitPixels from the origin).
    bool fill(std::span<const std::span<const DevicePoint>> rings, Closing closing, uint32_t argb);

    static constexpr double kLimitPixels = 16384;

private:
    // An edge as the painter keeps it: its column at its first row `x` and the change a row
    // `step` (16.16), the rows [top, bottom] it fills and its winding (1 down, -1 up).
    struct Edge {
        Edge() {}  // left unset: the room for edges is sized before it is written
        Edge(int64_t x, int64_t step, int top, int bottom, int winding) : x(x), step(step), top(top), bottom(bottom), winding(winding) {}
        int64_t x, step;
        int top, bottom;
        int winding;
    };
    // The painter's fixed point of a point: 26.6.
    struct Fixed {
        int32_t x, y;
    };
    // Takes the edge from a to b (26.6) into edges_ where it fills rows of the clip.
    void addEdge(Fixed a, Fixed b);
    // Cuts an edge at the column `edge` (16.16) of the clip's bounds, `rightEdge` its right end:
    // the part beyond it as an upright edge there; true when nothing is left inside.
    bool cutAt(int64_t& x, int& top, int& bottom, int64_t step, int64_t edge, bool rightEdge, int winding);
    // Fills the rows of edges_.
    void scan();
    // A row of the frame being filled, span by span from left to right, inside the clip.
    class Row {
    public:
        Row(const AreaFill& fill, int y)
            : pixels_(fill.frame_.row(y)), argb_(fill.argb_),
              left_(fill.clip_.boxLeft()), right_(fill.clip_.boxLeft() + fill.clip_.boxWidth()), spanned_(fill.clip_.spanned()),
              spans_(spanned_ ? fill.clip_.spansOf(y) : std::span<const RegionRows::Span>())
        {
        }
        // Fills the columns [from, to), right of those filled before.
        void fill(int from, int to);

    private:
        void put(int from, int to);  // inside the clip

        uint32_t* pixels_;
        uint32_t argb_;
        int left_, right_;
        bool spanned_;
        std::span<const RegionRows::Span> spans_;
        size_t next_ = 0;  // the first of spans_ not wholly left of what is filled
    };

    FrameBits frame_;
    RegionRows clip_;
    // The clip's bounds in the frame as the painter's fill takes them: rows, and columns in 16.16.
    int top_ = 0, bottom_ = -1;
    int64_t leftEdge_ = 0, rightEdge_ = 0;
    uint32_t argb_ = 0;
    std::vector<Edge> edges_, byTop_;  // the area's edges, and the same by their first rows
    size_t edgeCount_ = 0;             // the edges written into edges_ so far
    std::vector<uint32_t> firstOfRow_;
    std::vector<Edge> active_;  // the edges of the row in hand, by their columns there
    std::vector<Edge> incoming_;  // those starting on it
};

}  // namespace ce
