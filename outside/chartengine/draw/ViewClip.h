#pragma once
// Chart geometry on its way to the device: cut to the view (with a margin for line widths and
// symbols) while it is still geographic, thinned to the pixel, and only then transformed. Areas
// are clipped as polygons (what lies outside the margin is replaced by its edge); lines keep the
// runs of segments that meet the view.
//
// Positions are taken relative to the view centre's longitude round the 32-bit circle, as the
// projection takes them, so a view or an object over the 180th meridian is cut without a seam.

#include <QPolygonF>
#include <cmath>
#include <vector>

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
    // The parts of a chain within the view, thinned and on the device.
    void polylines(const GeoChain& chain, std::vector<QPolygonF>& out) const;
    // A position on the device, as DrawContext::toDevice gives it.
    QPointF toDevice(const GeoPoint& p) const { return ctx_.toDevice(p, northings_); }

private:
    struct Local {
        double x, y;  // longitude offset from the centre, latitude (GeoPoint units)
    };
    Local local(const GeoPoint& p) const { return {double(int32_t(uint32_t(p.lon) - uint32_t(centreLon_))), double(p.lat)}; }
    QPointF device(const Local& p) const;
    // Appends p unless it lies within the thinning tolerance of the last point kept.
    void keep(std::vector<Local>& out, const Local& p) const
    {
        if (!out.empty() && std::fabs(p.x - out.back().x) < tolX_ && std::fabs(p.y - out.back().y) < tolY_) return;
        out.push_back(p);
    }
    // Drops the points that lie within the simplification tolerance of the line without them.
    void simplify(std::vector<Local>& points) const;
    // A thinned ring simplified and on the device; empty when fewer than three points are left.
    QPolygonF finishRing(std::vector<Local>& thinned) const;

    const DrawContext& ctx_;
    int32_t centreLon_ = 0;
    double west_ = 0, east_ = 0, south_ = 0, north_ = 0;  // the view with its margin, local units
    double pixelX_ = 1, pixelY_ = 1;                      // a pixel's size, local units
    double tolX_ = 0, tolY_ = 0;                          // thinning tolerance, local units
    MercatorNorthingTable northings_;                     // of the latitudes of the view with its margin
    // Scratch space, kept between calls.
    mutable std::vector<Local> points_, next_, pixels_;
    mutable std::vector<bool> kept_;
    mutable std::vector<std::pair<size_t, size_t>> spans_;
};

}  // namespace ce
