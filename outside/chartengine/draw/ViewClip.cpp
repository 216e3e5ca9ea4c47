#include "outside/chartengine/draw/ViewClip.h"

#include <algorithm>
#include <cmath>

namespace ce {

namespace {

// Points closer than this fraction of a pixel to the last one kept are dropped; then points
// whose line runs within the simplification tolerance of its chord are dropped too.
constexpr double kThinningPixels = 1.0;
constexpr double kSimplifyPixels = 0.5;
constexpr double kPoleUnits = 0x40000000;  // latitude of the poles

}  // namespace

ViewClip::ViewClip(const DrawContext& ctx, double marginPixels) : ctx_(ctx)
{
    const Projection& projection = *ctx.projection;
    centreLon_ = projection.get().center.lon;
    const QRect screen = ctx.rect.adjusted(-int(marginPixels), -int(marginPixels), int(marginPixels), int(marginPixels));
    const QRect plane = ctx.viewport ? ctx.viewport->screenRectToPlane(screen) : screen;
    west_ = south_ = HUGE_VAL;
    east_ = north_ = -HUGE_VAL;
    for (const QPointF& corner : {QPointF(plane.left(), plane.top()), QPointF(plane.right(), plane.top()),
                                  QPointF(plane.left(), plane.bottom()), QPointF(plane.right(), plane.bottom())}) {
        const Local l = local(projection.toGeoF(corner));
        west_ = std::min(west_, l.x);
        east_ = std::max(east_, l.x);
        south_ = std::min(south_, l.y);
        north_ = std::max(north_, l.y);
    }
    const Local a = local(projection.toGeoF(QPointF(0, 0))), b = local(projection.toGeoF(QPointF(1, 1)));
    pixelX_ = std::max(std::fabs(b.x - a.x), 1.0);
    pixelY_ = std::max(std::fabs(b.y - a.y), 1.0);
    tolX_ = pixelX_ * kThinningPixels;
    tolY_ = pixelY_ * kThinningPixels;
    if (south_ <= north_) {
        const auto latitude = [](double units) { return int32_t(std::clamp(units, -kPoleUnits, kPoleUnits)); };
        northings_ = projection.northingsBetween(latitude(south_), latitude(north_));
    }
}

void ViewClip::simplify(std::vector<Local>& points) const
{
    // Douglas-Peucker in pixels, without recursion: a span keeps its farthest point when that
    // lies beyond the tolerance, and is split there.
    if (points.size() < 3) return;
    std::vector<bool>& kept = kept_;
    kept.assign(points.size(), false);
    kept.front() = kept.back() = true;
    std::vector<std::pair<size_t, size_t>>& spans = spans_;
    spans.assign(1, {0, points.size() - 1});
    // The points in pixels, once. A point's distance from the chord is |cross| / length,
    // compared squared so that neither a root nor a division is taken per point.
    const double sx = 1.0 / pixelX_, sy = 1.0 / pixelY_;
    std::vector<Local>& pixels = pixels_;
    pixels.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) pixels[i] = {points[i].x * sx, points[i].y * sy};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const double ax = pixels[first].x, ay = pixels[first].y;
        const double dx = pixels[last].x - ax, dy = pixels[last].y - ay;
        const double lengthSquared = dx * dx + dy * dy;
        double farthest = 0;  // squared cross product, or squared distance when the chord is a point
        size_t at = first;
        if (lengthSquared > 0) {
            for (size_t i = first + 1; i < last; ++i) {
                const double cross = (pixels[i].x - ax) * dy - (pixels[i].y - ay) * dx;
                if (cross * cross > farthest) farthest = cross * cross, at = i;
            }
        } else {
            for (size_t i = first + 1; i < last; ++i) {
                const double px = pixels[i].x - ax, py = pixels[i].y - ay;
                if (px * px + py * py > farthest) farthest = px * px + py * py, at = i;
            }
        }
        if (farthest <= kSimplifyPixels * kSimplifyPixels * (lengthSquared > 0 ? lengthSquared : 1.0)) continue;
        kept[at] = true;
        if (at - first > 1) spans.push_back({first, at});
        if (last - at > 1) spans.push_back({at, last});
    }
    size_t out = 0;
    for (size_t i = 0; i < points.size(); ++i)
        if (kept[i]) points[out++] = points[i];
    points.resize(out);
}

QPointF ViewClip::device(const Local& p) const
{
    const GeoPoint g{int32_t(uint32_t(centreLon_) + uint32_t(int64_t(p.x))), int32_t(p.y)};
    return ctx_.toDevice(g, northings_);
}

bool ViewClip::meets(const GeoRect& b) const
{
    if (b.north < south_ || b.south > north_) return false;
    // The rectangle's longitudes from its west edge, its width taken round the circle.
    const double west = local(GeoPoint{b.west, 0}).x, width = double(uint32_t(b.east) - uint32_t(b.west));
    return west <= east_ && west + width >= west_;
}

QPolygonF ViewClip::ring(const GeoChain& ring) const
{
    std::vector<Local>& points = points_;
    points.clear();
    // A ring wholly within the view is only thinned, as it is read; another is taken whole and cut.
    points.resize(ring.size());
    std::vector<Local>& thinned = next_;
    thinned.clear();
    bool inside = true;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Local l = local(ring[i]);
        points[i] = l;
        if (!inside) continue;
        inside = l.x >= west_ && l.x <= east_ && l.y >= south_ && l.y <= north_;
        if (inside) keep(thinned, l);
    }
    if (inside) return finishRing(thinned);
    // Sutherland-Hodgman against the four sides of the view: west, east, south, north.
    const double bounds[4] = {west_, east_, south_, north_};
    auto along = [](const Local& p, int axis) { return axis == 0 ? p.x : p.y; };
    std::vector<Local>& next = next_;
    for (int side = 0; side < 4 && !points.empty(); ++side) {
        const int axis = side / 2;
        const bool lower = side % 2 == 0;
        const double bound = bounds[side];
        auto inside = [&](const Local& p) { return lower ? along(p, axis) >= bound : along(p, axis) <= bound; };
        if (std::all_of(points.begin(), points.end(), inside)) continue;
        next.clear();
        for (size_t i = 0, previous = points.size() - 1; i < points.size(); previous = i++) {
            const Local& cur = points[i];
            const Local& prev = points[previous];
            const bool in = inside(cur);
            if (in != inside(prev)) {
                const double t = (bound - along(prev, axis)) / (along(cur, axis) - along(prev, axis));
                Local cut{prev.x + (cur.x - prev.x) * t, prev.y + (cur.y - prev.y) * t};
                (axis == 0 ? cut.x : cut.y) = bound;
                next.push_back(cut);
            }
            if (in) next.push_back(cur);
        }
        points.swap(next);
    }
    if (points.size() < 3) return {};
    std::vector<Local>& thin = next_;
    thin.clear();
    for (const Local& p : points) keep(thin, p);
    return finishRing(thin);
}

QPolygonF ViewClip::finishRing(std::vector<Local>& thinned) const
{
    QPolygonF out;
    simplify(thinned);
    if (thinned.size() < 3) return out;
    out.reserve(int(thinned.size()));
    for (const Local& p : thinned) out << device(p);
    return out;
}

void ViewClip::polylines(const GeoChain& chain, std::vector<QPolygonF>& out) const
{
    std::vector<Local>& run = points_;
    run.clear();
    auto finish = [&] {
        simplify(run);
        if (run.size() >= 2) {
            QPolygonF line;
            line.reserve(int(run.size()));
            for (const Local& p : run) line << device(p);
            out.push_back(std::move(line));
        }
        run.clear();
    };
    Local b = chain.empty() ? Local{} : local(chain[0]);
    for (size_t i = 1; i < chain.size(); ++i) {
        const Local a = b;
        b = local(chain[i]);
        const bool meets = std::max(a.x, b.x) >= west_ && std::min(a.x, b.x) <= east_ && std::max(a.y, b.y) >= south_ &&
                           std::min(a.y, b.y) <= north_;
        if (!meets) {
            finish();
            continue;
        }
        if (run.empty()) run.push_back(a);
        const bool last = i + 1 == chain.size();
        if (last) {
            run.push_back(b);  // the end of the chain is always kept
        } else {
            keep(run, b);
        }
    }
    finish();
}

}  // namespace ce
