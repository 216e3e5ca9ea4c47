#include "chartview/LargerScaleCharts.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "chartview/DataSetCoverage.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "viewinggroups/ObjectMeeting.h"

namespace korvan::chartview {

using korvan::win::S_OK;

namespace {

constexpr int32_t kPrimitivePoint = 1;

__extension__ typedef __int128 Wide;

int64_t relativeLon(int32_t lon, int32_t origin) { return int32_t(uint32_t(lon) - uint32_t(origin)); }

OutlineRect boxOf(std::span<const GeoPoint> outline)
{
    OutlineRect box{uint32_t(outline.front().lon), 0, outline.front().lat, outline.front().lat};
    int64_t lowest = 0, highest = 0;
    for (const GeoPoint& p : outline) {
        const int64_t x = relativeLon(p.lon, outline.front().lon);
        lowest = std::min(lowest, x), highest = std::max(highest, x);
        box.south = std::min(box.south, p.lat), box.north = std::max(box.north, p.lat);
    }
    box.west = uint32_t(outline.front().lon) + uint32_t(int32_t(lowest));
    box.width = uint32_t(highest - lowest);
    return box;
}

// Whether the data set's rectangle meets the outline's.
bool meets(const GeoRect& b, const OutlineRect& o)
{
    if (o.north < b.south || o.south > b.north) return false;
    const uint32_t width = uint32_t(b.east) - uint32_t(b.west);
    return o.west - uint32_t(b.west) <= width || uint32_t(b.west) - o.west <= o.width;
}

// A point in the plane of longitudes taken relative to one origin.
struct Flat {
    int64_t x, y;
};

int sideOf(const Flat& a, const Flat& b, const Flat& c)
{
    const Wide cross = Wide(b.x - a.x) * Wide(c.y - a.y) - Wide(b.y - a.y) * Wide(c.x - a.x);
    return cross > 0 ? 1 : cross < 0 ? -1 : 0;
}

// Whether the two segments cross or touch (a shared point, or lying on one line and
// overlapping, counts).
bool touch(const Flat& p, const Flat& q, const Flat& r, const Flat& s)
{
    if (std::max(p.x, q.x) < std::min(r.x, s.x) || std::max(r.x, s.x) < std::min(p.x, q.x) ||
        std::max(p.y, q.y) < std::min(r.y, s.y) || std::max(r.y, s.y) < std::min(p.y, q.y))
        return false;
    return sideOf(p, q, r) * sideOf(p, q, s) <= 0 && sideOf(r, s, p) * sideOf(r, s, q) <= 0;
}

// Calls `ring` with the coordinates (lon, lat, lon, lat, ...) of each ring of a coverage in turn,
// outer rings and holes alike. False when the coverage cannot be read or `ring` answers false.
template <class Ring>
bool eachCoverageRing(const std::vector<int32_t>& c, Ring ring)
{
    if (c.size() < 2) return true;
    size_t pos = 1;
    const int32_t polygons = c[pos++];
    for (int32_t k = 0; k < polygons; ++k) {
        if (pos >= c.size()) return false;
        const int32_t holes = c[pos++];
        for (int32_t h = 0; h <= holes; ++h) {
            if (pos >= c.size()) return false;
            const int32_t n = c[pos++];
            if (n < 1 || c.size() - pos < size_t(n) * 2) return false;
            if (!ring(std::span<const int32_t>(c.data() + pos, size_t(n) * 2))) return false;
            pos += size_t(n) * 2;
        }
    }
    return true;
}

// Whether the data set's coverage holds the whole outline: every point of it inside, and no
// ring of the coverage touching an edge of the outline or lying inside it (a hole there would
// leave a part uncovered). Coverage it cannot read holds nothing.
bool holdsOutline(const ce::DataSetRecord& r, std::span<const GeoPoint> outline)
{
    for (const GeoPoint& p : outline)
        if (!IsInDatasetCoverage(r, p)) return false;
    const int32_t origin = outline.front().lon;
    std::vector<Flat> flat;
    for (const GeoPoint& p : outline) flat.push_back({relativeLon(p.lon, origin), p.lat});
    if (flat.size() > 1 && flat.front().x == flat.back().x && flat.front().y == flat.back().y) flat.pop_back();
    return eachCoverageRing(r.coverage, [&](std::span<const int32_t> ring) {
        if (viewinggroups::PointInGeoRing(GeoPoint{ring[0], ring[1]}, outline)) return false;
        const size_t n = ring.size() / 2;
        const auto vertex = [&](size_t i) { return Flat{relativeLon(ring[2 * i], origin), ring[2 * i + 1]}; };
        for (size_t i = 0, j = n - 1; i < n; j = i++)
            for (size_t k = 0; k < flat.size(); ++k)
                if (touch(vertex(j), vertex(i), flat[k], flat[(k + 1) % flat.size()])) return false;
        return true;
    });
}

// Whether the data set covers exactly its rectangle: no coverage polygons, or one polygon without
// holes whose four corners are the rectangle's.
bool coversItsRectangle(const ce::DataSetRecord& r)
{
    const std::vector<int32_t>& c = r.coverage;
    if (c.size() < 2) return true;
    if (c.size() < 4 || c[1] != 1 || c[2] != 0) return false;
    const int32_t n = c[3];
    if ((n != 4 && n != 5) || c.size() != 4 + size_t(n) * 2) return false;
    const GeoRect& b = r.info.bounds;
    int corners = 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t lon = c[4 + 2 * size_t(i)], lat = c[5 + 2 * size_t(i)];
        if ((lon != b.west && lon != b.east) || (lat != b.south && lat != b.north)) return false;
        corners |= 1 << ((lon == b.east ? 1 : 0) + (lat == b.north ? 2 : 0));
    }
    return corners == 0xF;
}

// Whether the rectangles together cover the outline's rectangle grown by one unit on each side,
// so that every place of the outline lies inside one of them or on an edge two of them share.
bool togetherHold(const std::vector<const GeoRect*>& rects, const OutlineRect& box)
{
    struct Span {
        int64_t west, east, south, north;
    };
    const Span target{-1, int64_t(box.width) + 1, int64_t(box.south) - 1, int64_t(box.north) + 1};
    std::vector<Span> spans;
    std::vector<int64_t> xs{target.west, target.east}, ys{target.south, target.north};
    for (const GeoRect* b : rects) {
        const int64_t west = int32_t(uint32_t(b->west) - box.west);
        const Span s{west, west + int64_t(uint32_t(b->east) - uint32_t(b->west)), b->south, b->north};
        spans.push_back(s);
        for (const int64_t x : {s.west, s.east})
            if (x > target.west && x < target.east) xs.push_back(x);
        for (const int64_t y : {s.south, s.north})
            if (y > target.south && y < target.north) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool held = std::any_of(spans.begin(), spans.end(), [&](const Span& s) {
                return s.west <= xs[i] && s.east >= xs[i + 1] && s.south <= ys[j] && s.north >= ys[j + 1];
            });
            if (!held) return false;
        }
    return true;
}

// Whether a point of the data set's coverage lies outside its rectangle (or the coverage cannot
// be read): such a data set may cover places its rectangle does not.
bool coverageBeyondBounds(const ce::DataSetRecord& r)
{
    const GeoRect& b = r.info.bounds;
    return !eachCoverageRing(r.coverage, [&](std::span<const int32_t> ring) {
        for (size_t i = 0; i + 1 < ring.size(); i += 2)
            if (ring[i + 1] < b.south || ring[i + 1] > b.north || uint32_t(ring[i]) - uint32_t(b.west) > uint32_t(b.east) - uint32_t(b.west))
                return false;
        return true;
    });
}

}  // namespace

LargerScaleCharts::LargerScaleCharts(const std::vector<std::shared_ptr<ce::Database>>& databases)
{
    for (const std::shared_ptr<ce::Database>& db : databases) {
        std::shared_ptr<ce::DataSetIterator> it;
        if (!db || db->dataSets(it) != S_OK || !it) continue;
        std::shared_ptr<ce::DataSet> set;
        for (uint32_t got = 0; it->next(1, &set, &got) >= 0 && got == 1 && set;) {
            const ce::DataSetRecord& r = set->record();
            if (r.info.compilationScale <= 0) continue;
            scales_[{db.get(), r.id}] = uint32_t(r.info.compilationScale);
            sets_.push_back(r);
        }
    }
    std::stable_sort(sets_.begin(), sets_.end(), [](const ce::DataSetRecord& a, const ce::DataSetRecord& b) {
        return a.info.compilationScale < b.info.compilationScale;
    });
    for (const ce::DataSetRecord& r : sets_) beyondBounds_.push_back(coverageBeyondBounds(r));
}

bool LargerScaleCharts::ChartedLarger(const GeoPoint& at, uint32_t scale) const
{
    for (const ce::DataSetRecord& r : sets_) {
        if (uint32_t(r.info.compilationScale) >= scale) break;
        if (IsInDatasetCoverage(r, at)) return true;
    }
    return false;
}

LargerScaleCharts::Outline LargerScaleCharts::Around(const std::vector<GeoPoint>& outline) const
{
    Outline out;
    out.charts_ = this;
    out.outline_ = outline;
    if (outline.empty()) return out;
    out.box_ = boxOf(outline);
    for (size_t i = 0; i < sets_.size(); ++i) {
        const ce::DataSetRecord& r = sets_[i];
        if (!beyondBounds_[i] && !meets(r.info.bounds, out.box_)) continue;
        out.reaching_.push_back({&r, holdsOutline(r, outline)});
    }
    // Data sets of one band side by side may hold the outline together where none holds it alone.
    std::vector<const GeoRect*> rects;
    bool held = false;
    for (Outline::Reaching& r : out.reaching_) {
        if (coversItsRectangle(*r.set) && !held) {
            rects.push_back(&r.set->info.bounds);
            held = togetherHold(rects, out.box_);
        }
        r.holdsOutline = r.holdsOutline || held;
    }
    return out;
}

bool LargerScaleCharts::Outline::ChartedLarger(const ce::ChartObject& object, double safetyDepth) const
{
    const auto scale = charts_->scales_.find({object.database().get(), object.record().dataSet});
    if (scale == charts_->scales_.end()) return false;
    // A point object meets the outline at its own position, which is read at once.
    const bool point = object.record().primitive == kPrimitivePoint;
    bool reached = false;
    for (const Reaching& r : reaching_) {
        if (uint32_t(r.set->info.compilationScale) >= scale->second) break;
        if (r.holdsOutline && !point) return true;
        reached = true;
    }
    if (!reached && !point) return false;
    GeoPoint at{};
    if (!viewinggroups::IntersectRouteLegWithObject(outline_, &object, safetyDepth, at)) return false;
    // A place inside the outline's rectangle can only be covered by the data sets reaching it.
    if (!box_.holds(at)) return charts_->ChartedLarger(at, scale->second);
    for (const Reaching& r : reaching_) {
        if (uint32_t(r.set->info.compilationScale) >= scale->second) break;
        if (IsInDatasetCoverage(*r.set, at)) return true;
    }
    return false;
}

}  // namespace korvan::chartview
