#pragma once
// Chart geometry on its way to the device: cut to the view (with a margin for line widths and
// symbols) while it is still geographic, thinned to the pixel, and only then transformed. Areas
// are clipped as polygons (what lies outside the margin is replaced by its edge); lines keep the
// runs of segments that meet the view.
//
// At the scales the detail levels serve (store/DetailLevels.h) lines are thinned by
// Douglas-Peucker alone: a level holds the points Douglas-Peucker keeps at a finer tolerance than
// the screen's, so thinning it again at the screen's keeps the points a thinning of the full
// geometry keeps, and a frame drawn from the levels shows the lines of one drawn from the full
// geometry. Points are first dropped by their nearness to the last one kept only at larger
// scales, where the full geometry is read: that saves Douglas-Peucker most of the points there,
// but it keeps other points from a level than from the full geometry.
//
// Positions are taken relative to the view centre's longitude round the 32-bit circle, as the
// projection takes them, so a view or an object over the 180th meridian is cut without a seam.
//
// A clip keeps scratch space between calls: one clip serves one thread at a time.

#include <QPolygonF>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/DrawContext.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {

class ViewClip {
public:
    // `marginPixels`: how far beyond the screen geometry is kept.
    ViewClip(const DrawContext& ctx, double marginPixels);

    // Whether a rectangle meets the view with its margin.
    bool meets(const GeoRect& bounds) const;
    // A closed ring cut to the view, thinned and on the device; empty when nothing is left.
    QPolygonF ring(const GeoChain& ring) const;
    // The same appended to `out` (the device's single precision); false, with nothing appended,
    // when fewer than three points are left.
    bool ring(const GeoChain& ring, std::vector<DevicePoint>& out) const;
    // The parts of a chain within the view, thinned and on the device.
    void polylines(const GeoChain& chain, std::vector<QPolygonF>& out) const;
    // The same appended to `points`, each part's end (the size of `points` after it) to `partEnds`.
    void polylines(const GeoChain& chain, std::vector<DevicePoint>& points, std::vector<uint32_t>& partEnds) const;
    // A position on the device, as DrawContext::toDevice gives it.
    QPointF toDevice(const GeoPoint& p) const { return ctx_.toDevice(p, *northings_); }

private:
    struct Local {
        Local() {}  // left unset: scratch space is sized before it is written
        Local(double x, double y) : x(x), y(y) {}
        double x, y;  // longitude offset from the centre, latitude (GeoPoint units)
    };
    Local local(const GeoPoint& p) const { return {double(int32_t(uint32_t(p.lon) - uint32_t(centreLon_))), double(p.lat)}; }
    bool inside(const Local& p) const { return p.x >= west_ && p.x <= east_ && p.y >= south_ && p.y <= north_; }
    QPointF device(const Local& p) const;
    // Thinning of a run of points: each is put at out[n], and n grows by one when it lies beyond
    // the tolerance of the last point kept (n >= 1). Without a branch, as whether a point is kept
    // goes either way; the last point kept and the tolerance are held here (in registers, for a
    // local thinning), not read back from `out` or the clip, so that no point waits for the
    // store of the one before.
    struct Thinning {
        double tolX, tolY;
        Local last;
        size_t keep(Local* out, size_t n, const Local& p)
        {
            const bool beyond = (std::fabs(p.x - last.x) >= tolX) | (std::fabs(p.y - last.y) >= tolY);
            out[n] = p;
            const uint64_t take = uint64_t(0) - uint64_t(beyond);  // all ones when kept
            last.x = std::bit_cast<double>((std::bit_cast<uint64_t>(p.x) & take) | (std::bit_cast<uint64_t>(last.x) & ~take));
            last.y = std::bit_cast<double>((std::bit_cast<uint64_t>(p.y) & take) | (std::bit_cast<uint64_t>(last.y) & ~take));
            return n + size_t(beyond);
        }
    };
    // A thinning that starts after `first`, the first point kept.
    Thinning thinningFrom(const Local& first) const { return {tolX_, tolY_, first}; }
    // The same for points as read, at whole units (x, y): the difference of two such points is
    // whole and exact, so it reaches a tolerance exactly when it reaches the tolerance rounded up,
    // and the points are compared as integers. |d| >= t for a whole t >= 1 is d + t - 1 beyond
    // 0 .. 2t - 2, one unsigned comparison: the point kept waits for a few integer steps only.
    struct WholeThinning {
        int64_t tolX, tolY;  // the tolerances rounded up
        int64_t lastX, lastY;
        size_t keep(Local* out, size_t n, int64_t x, int64_t y)
        {
            const bool beyond = (uint64_t(x - lastX + (tolX - 1)) > uint64_t(2 * tolX - 2)) |
                                (uint64_t(y - lastY + (tolY - 1)) > uint64_t(2 * tolY - 2));
            out[n] = Local(double(x), double(y));
            lastX = beyond ? x : lastX;
            lastY = beyond ? y : lastY;
            return n + size_t(beyond);
        }
    };
    WholeThinning wholeThinningFrom(int64_t x, int64_t y) const { return {wholeTolX_, wholeTolY_, x, y}; }
    // The points thinned into `out`, which is sized to them.
    void thin(const std::vector<Local>& points, std::vector<Local>& out) const;
    // Drops the points that lie within the simplification tolerance of the line without them.
    void simplify(std::vector<Local>& points) const;
    // The ring's points cut to one side of the view (Sutherland-Hodgman): kAxis 0 longitude, 1
    // latitude; kLower: the side at the lower bound. `next`: scratch space.
    template <int kAxis, bool kLower>
    static void cutAt(std::vector<Local>& points, std::vector<Local>& next, double bound);
    // A ring cut to the view, thinned and simplified (scratch space, valid until the next call).
    const std::vector<Local>& cutRing(const GeoChain& ring) const;
    // Calls `part` with each run of the chain within the view, thinned and simplified, of at
    // least two points.
    template <class Part>
    void forEachRun(const GeoChain& chain, Part part) const;
    void appendDevice(const std::vector<Local>& points, std::vector<DevicePoint>& out) const;
    QPolygonF polygon(const std::vector<Local>& points) const;

    const DrawContext& ctx_;
    int32_t centreLon_ = 0;
    double west_ = 0, east_ = 0, south_ = 0, north_ = 0;  // the view with its margin, local units
    double pixelX_ = 1, pixelY_ = 1;                      // a pixel's size, local units
    bool nearnessFirst_ = true;                           // points dropped by nearness before Douglas-Peucker
    double tolX_ = 0, tolY_ = 0;                          // nearness tolerance, local units
    int64_t wholeTolX_ = 1, wholeTolY_ = 1;               // the same rounded up (WholeThinning); 1 without nearness:
                                                          // only a point on the last one kept goes
    // Of the latitudes of the view with its margin (empty for a view of none).
    std::shared_ptr<const MercatorNorthingTable> northings_;
    // Scratch space, kept between calls.
    mutable std::vector<Local> points_, next_;
    mutable std::vector<double> pixelsX_, pixelsY_;
    mutable std::vector<std::pair<size_t, size_t>> spans_;
};

}  // namespace ce
