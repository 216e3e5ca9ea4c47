#include "outside/chartengine/draw/ViewClip.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/store/KeptLevelRecords.h"

namespace ce {

namespace {

// Points closer than this fraction of a pixel to the last one kept are dropped (at the scales that
// read the full geometry); then points whose line runs within the simplification tolerance of its
// chord are dropped too. Half a pixel: at a whole pixel the points kept cut corners by up to a
// pixel, and which they are changes with the density of the points read.
constexpr double kThinningPixels = 0.5;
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
    // Beyond any difference of two positions (under 2^32 units) a tolerance is as good as a larger one.
    const auto whole = [](double tolerance) { return int64_t(std::min(std::ceil(tolerance), 0x1p40)); };
    nearnessFirst_ = store::detailLevelFor(ctx.detailScale()) == 0;
    wholeTolX_ = nearnessFirst_ ? whole(tolX_) : 1;
    wholeTolY_ = nearnessFirst_ ? whole(tolY_) : 1;
    if (south_ <= north_) {
        const auto latitude = [](double units) { return int32_t(std::clamp(units, -kPoleUnits, kPoleUnits)); };
        // A small scale's wide band costs much to make: its frame's clips share it. A larger
        // scale's narrow band costs little, and a clip of its own there measured the faster.
        if (store::detailLevelFor(ctx.detailScale()) >= store::kKeptFromLevel)
            northings_ = projection.sharedNorthingsBetween(latitude(south_), latitude(north_));
        else
            northings_ = std::make_shared<const MercatorNorthingTable>(projection.northingsBetween(latitude(south_), latitude(north_)));
    } else {
        static const auto none = std::make_shared<const MercatorNorthingTable>();
        northings_ = none;
    }
}

namespace {

// Two doubles, measured at once (the same operations as on each alone: the results are the same),
// and their indices.
using DoublePair = double __attribute__((vector_size(16)));
using IndexPair = int64_t __attribute__((vector_size(16)));

DoublePair pairAt(const double* p)
{
    DoublePair v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The largest of a measure so far and its first index, in each of two lanes.
struct LargestPair {
    DoublePair value{0, 0};
    IndexPair at;
    void take(DoublePair m, IndexPair i)
    {
        const IndexPair above = m > value;
        value = above ? m : value;
        at = above ? i : at;
    }
};

// Spans of fewer points are measured one by one: for them the lanes' set-up and joining cost more
// than the lanes gain (most spans a simplification takes are short).
constexpr size_t kLeastForLanes = 64;

// The index of the largest measure of the points first+1 .. last-1 (coordinates x, y) and that
// measure: its first index, as one pass finds it; (0, first) when none is above 0. `measure`
// takes a point's coordinates as doubles or as pairs of them. In a span of kLeastForLanes points
// or more, the points are measured four at a time in four lanes (i, i+1 | i+2, i+3), each keeping
// its largest and first index without a branch; the lanes are then joined, the first index kept
// among equal measures. The points left over (fewer than four) are measured one by one after them.
template <class Measure>
std::pair<double, size_t> largest(const double* x, const double* y, size_t first, size_t last, Measure measure)
{
    double value = 0;
    size_t at = first;
    size_t i = first + 1;
    if (i + kLeastForLanes <= last) {
        const int64_t f = int64_t(first);
        LargestPair low{{0, 0}, {f, f}}, high{{0, 0}, {f, f}};
        IndexPair index{int64_t(i), int64_t(i) + 1};
        for (; i + 4 <= last; i += 4, index += 4) {
            low.take(measure(pairAt(x + i), pairAt(y + i)), index);
            high.take(measure(pairAt(x + i + 2), pairAt(y + i + 2)), index + 2);
        }
        // The largest of the lanes, at the first index that any lane with that measure holds.
        const double v = std::max(std::max(low.value[0], low.value[1]), std::max(high.value[0], high.value[1]));
        if (v > 0) {
            const auto atIf = [v](double laneValue, int64_t laneAt) { return laneValue == v ? laneAt : INT64_MAX; };
            value = v;
            at = size_t(std::min(std::min(atIf(low.value[0], low.at[0]), atIf(low.value[1], low.at[1])),
                                 std::min(atIf(high.value[0], high.at[0]), atIf(high.value[1], high.at[1]))));
        }
    }
    for (; i < last; ++i) {
        const double m = measure(x[i], y[i]);
        const bool above = m > value;
        at = above ? i : at;
        value = above ? m : value;
    }
    return {value, at};
}

}  // namespace

void ViewClip::simplify(std::vector<Local>& points) const
{
    // Douglas-Peucker in pixels, without recursion: a span keeps its farthest point when that
    // lies beyond the tolerance, and is split there. The spans are taken from the first point
    // on, so the points kept come in their order and are moved down in place.
    if (points.size() < 3) return;
    // The points in pixels, once, each coordinate on its own so that four points are measured
    // at once. A point's distance from the chord is |cross| / length, compared squared so that
    // neither a root nor a division is taken per point.
    const double sx = 1.0 / pixelX_, sy = 1.0 / pixelY_;
    std::vector<double>& px = pixelsX_;
    std::vector<double>& py = pixelsY_;
    px.resize(points.size());
    py.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        px[i] = points[i].x * sx;
        py[i] = points[i].y * sy;
    }
    // The span at hand is held here; a split goes on with its first part and leaves the second on
    // the stack.
    std::vector<std::pair<size_t, size_t>>& spans = spans_;
    spans.clear();
    size_t first = 0, last = points.size() - 1, out = 0;
    for (;;) {
        if (last - first > 1) {
            const double ax = px[first], ay = py[first];
            const double dx = px[last] - ax, dy = py[last] - ay;
            const double lengthSquared = dx * dx + dy * dy;
            // The squared cross product, or the squared distance when the chord is a point.
            const auto [farthest, at] =
                lengthSquared > 0 ? largest(px.data(), py.data(), first, last,
                                            [=](auto x, auto y) {
                                                const auto cross = (x - ax) * dy - (y - ay) * dx;
                                                return cross * cross;
                                            })
                                  : largest(px.data(), py.data(), first, last,
                                            [=](auto x, auto y) { return (x - ax) * (x - ax) + (y - ay) * (y - ay); });
            if (farthest > kSimplifyPixels * kSimplifyPixels * (lengthSquared > 0 ? lengthSquared : 1.0)) {
                spans.push_back({at, last});
                last = at;
                continue;
            }
        }
        points[out++] = points[first];
        if (spans.empty()) break;
        std::tie(first, last) = spans.back();
        spans.pop_back();
    }
    points[out++] = points.back();
    points.resize(out);
}

// Taken for every point that goes to the device: made part of its callers' loops.
[[gnu::always_inline]] inline QPointF ViewClip::device(const Local& p) const
{
    const GeoPoint g{int32_t(uint32_t(centreLon_) + uint32_t(int64_t(p.x))), int32_t(p.y)};
    return ctx_.toDevice(g, *northings_);
}

bool ViewClip::meets(const GeoRect& b) const
{
    if (b.north < south_ || b.south > north_) return false;
    // The rectangle's longitudes from its west edge, its width taken round the circle.
    const double west = local(GeoPoint{b.west, 0}).x, width = double(uint32_t(b.east) - uint32_t(b.west));
    return west <= east_ && west + width >= west_;
}

void ViewClip::thin(const std::vector<Local>& points, std::vector<Local>& out) const
{
    out.resize(points.size());
    if (points.empty()) return;
    out[0] = points[0];
    size_t kept = 1;
    Thinning thinning = thinningFrom(points[0]);
    Local* const into = out.data();
    for (size_t i = 1; i < points.size(); ++i) kept = thinning.keep(into, kept, points[i]);
    out.resize(kept);
}

namespace {

// The coordinate of p along the axis (0: x, 1: y).
template <int kAxis, class Point>
double along(const Point& p)
{
    if constexpr (kAxis == 0) return p.x;
    else return p.y;
}

}  // namespace

template <int kAxis, bool kLower>
void ViewClip::cutAt(std::vector<Local>& points, std::vector<Local>& next, double bound)
{
    // The side and axis are fixed for the loop, so that each point's test is one comparison.
    const auto within = [bound](const Local& p) { return kLower ? along<kAxis>(p) >= bound : along<kAxis>(p) <= bound; };
    if (points.empty() || std::all_of(points.begin(), points.end(), within)) return;
    next.clear();
    for (size_t i = 0, previous = points.size() - 1; i < points.size(); previous = i++) {
        const Local& cur = points[i];
        const Local& prev = points[previous];
        const bool in = within(cur);
        if (in != within(prev)) {
            const double t = (bound - along<kAxis>(prev)) / (along<kAxis>(cur) - along<kAxis>(prev));
            Local cut{prev.x + (cur.x - prev.x) * t, prev.y + (cur.y - prev.y) * t};
            (kAxis == 0 ? cut.x : cut.y) = bound;
            next.push_back(cut);
        }
        if (in) next.push_back(cur);
    }
    points.swap(next);
}

const std::vector<ViewClip::Local>& ViewClip::cutRing(const GeoChain& ring) const
{
    // A ring wholly within the view is only thinned, as it is read; another is taken whole and cut.
    std::vector<Local>& thinned = next_;
    thinned.resize(ring.size());
    size_t read = 0, kept = 0;
    // The view's bounds and centre held here: the stores into the scratch space may not change them.
    const double west = west_, east = east_, south = south_, north = north_;
    if (!ring.empty() && inside(local(ring[0]))) {
        thinned[0] = local(ring[0]);
        kept = read = 1;
        WholeThinning thinning = wholeThinningFrom(int64_t(thinned[0].x), int64_t(thinned[0].y));
        Local* const into = thinned.data();
        const uint32_t centre = uint32_t(centreLon_);
        for (; read < ring.size(); ++read) {
            const int64_t x = int32_t(uint32_t(ring[read].lon) - centre), y = ring[read].lat;
            const Local l{double(x), double(y)};
            if (!(l.x >= west && l.x <= east && l.y >= south && l.y <= north)) break;
            kept = thinning.keep(into, kept, x, y);
        }
    }
    if (read == ring.size()) {
        thinned.resize(kept);
    } else {
        // The ring without the points that no side's cut below can use: those within a run of
        // points beyond the same side, first in the order of the cuts. Such a point, and its
        // neighbours, lie within the sides before (and pass their cuts unchanged, none put
        // between them) and beyond its own, where the edges on either side of it put nothing
        // out: the cut is the same without it. The first and last points of a run stay.
        std::vector<Local>& points = points_;
        points.clear();
        int previousSide = -1;
        bool held = false;  // `last` is the latest point of a run, not yet taken
        Local last(0, 0);
        // The first side of the view, in the order rings are cut (0 west, 1 east, 2 south, 3
        // north), that p lies beyond; kWithin for none.
        constexpr int kWithin = 4;
        const auto beyondSide = [=](const Local& p) {
            return p.x < west ? 0 : p.x > east ? 1 : p.y < south ? 2 : p.y > north ? 3 : kWithin;
        };
        for (const GeoPoint& g : ring) {
            const Local l = local(g);
            const int side = beyondSide(l);
            if (side != kWithin && side == previousSide) {
                last = l;
                held = true;
                continue;
            }
            if (held) points.push_back(last);
            held = false;
            points.push_back(l);
            previousSide = side;
        }
        if (held) points.push_back(last);
        // Sutherland-Hodgman against the four sides of the view: west, east, south, north.
        std::vector<Local>& next = next_;
        cutAt<0, true>(points, next, west_);
        cutAt<0, false>(points, next, east_);
        cutAt<1, true>(points, next, south_);
        cutAt<1, false>(points, next, north_);
        if (points.size() < 3) {
            thinned.clear();
            return thinned;
        }
        if (nearnessFirst_) thin(points, thinned);
        else thinned.swap(points);
    }
    simplify(thinned);
    return thinned;
}

QPolygonF ViewClip::polygon(const std::vector<Local>& points) const
{
    QPolygonF out;
    out.reserve(qsizetype(points.size()));
    for (const Local& p : points) out << device(p);
    return out;
}

void ViewClip::appendDevice(const std::vector<Local>& points, std::vector<DevicePoint>& out) const
{
    // Pushed into room made first, not resized and overwritten: no point is written twice. The
    // room grows at least twofold, as the pool's growth by resizing would.
    if (const size_t needed = out.size() + points.size(); needed > out.capacity())
        out.reserve(std::max(needed, 2 * out.capacity()));
    for (const Local& p : points) {
        const QPointF d = device(p);
        out.push_back({float(d.x()), float(d.y())});
    }
}

QPolygonF ViewClip::ring(const GeoChain& ring) const
{
    const std::vector<Local>& points = cutRing(ring);
    return points.size() < 3 ? QPolygonF() : polygon(points);
}

bool ViewClip::ring(const GeoChain& ring, std::vector<DevicePoint>& out) const
{
    const std::vector<Local>& points = cutRing(ring);
    if (points.size() < 3) return false;
    appendDevice(points, out);
    return true;
}

template <class Part>
void ViewClip::forEachRun(const GeoChain& chain, Part part) const
{
    // The run is written into room for the whole chain; `n` of its points are kept so far.
    std::vector<Local>& run = points_;
    run.resize(chain.size());
    size_t n = 0;
    auto finish = [&] {
        if (n == 0) return;
        run.resize(n);
        simplify(run);
        if (run.size() >= 2) part(run);
        run.resize(chain.size());
        n = 0;
    };
    Local b = chain.empty() ? Local(0, 0) : local(chain[0]);
    int64_t bx = int64_t(b.x), by = int64_t(b.y);  // b, whole as read
    const double west = west_, east = east_, south = south_, north = north_;
    const uint32_t centre = uint32_t(centreLon_);
    WholeThinning thinning = wholeThinningFrom(bx, by);
    for (size_t i = 1; i < chain.size(); ++i) {
        const Local a = b;
        const int64_t ax = bx, ay = by;
        bx = int32_t(uint32_t(chain[i].lon) - centre);
        by = chain[i].lat;
        b = Local(double(bx), double(by));
        const bool meets = std::max(a.x, b.x) >= west && std::min(a.x, b.x) <= east && std::max(a.y, b.y) >= south &&
                           std::min(a.y, b.y) <= north;
        if (!meets) {
            finish();
            continue;
        }
        if (n == 0) {
            run[n++] = a;
            thinning.lastX = ax;
            thinning.lastY = ay;
        }
        if (i + 1 == chain.size()) {
            run[n++] = b;  // the end of the chain is always kept
        } else {
            n = thinning.keep(run.data(), n, bx, by);
        }
    }
    finish();
}

void ViewClip::polylines(const GeoChain& chain, std::vector<QPolygonF>& out) const
{
    forEachRun(chain, [&](const std::vector<Local>& run) { out.push_back(polygon(run)); });
}

void ViewClip::polylines(const GeoChain& chain, std::vector<DevicePoint>& points, std::vector<uint32_t>& partEnds) const
{
    forEachRun(chain, [&](const std::vector<Local>& run) {
        appendDevice(run, points);
        partEnds.push_back(uint32_t(points.size()));
    });
}

}  // namespace ce
