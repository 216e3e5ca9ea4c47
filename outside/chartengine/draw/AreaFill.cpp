#include "outside/chartengine/draw/AreaFill.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cwchar>

namespace ce {

namespace {

constexpr int64_t kOne = int64_t(1) << 16;  // a pixel in 16.16

// The painter's rounding of a coordinate to 26.6 fixed point.
int32_t fixed26(float v) { return qRound(double(v) * 64); }

// Whether the painter fills from the point as it is: false for points not finite or far away.
bool taken(const DevicePoint& p) { return std::fabs(p.x) <= AreaFill::kLimitPixels && std::fabs(p.y) <= AreaFill::kLimitPixels; }

}  // namespace

AreaFill::AreaFill(QImage& frame) : frame_(frame)
{
    if (frame_.usable) clipTo(nullptr);
}

void AreaFill::clipTo(const QRegion* region)
{
    clip_.set(region, frame_.width, frame_.height);
    // The painter's fill takes the clip's bounds inside the frame as its rows and columns.
    top_ = clip_.boxTop();
    bottom_ = clip_.boxTop() + clip_.boxHeight() - 1;
    leftEdge_ = int64_t(clip_.boxLeft()) * kOne;
    rightEdge_ = int64_t(clip_.boxLeft() + clip_.boxWidth()) * kOne;
}

bool AreaFill::fill(std::span<const std::span<const DevicePoint>> rings, Closing closing, uint32_t argb)
{
    if (!frame_.usable) return false;
    // Room for the most edges the rings' segments give (three each, an edge cut at both sides of
    // the clip), each written in place.
    size_t segments = 0;
    for (const std::span<const DevicePoint> ring : rings) segments += ring.size() + 1;
    edges_.resize(3 * segments);
    edgeCount_ = 0;
    // Only edges that may reach the clip's rows are worked out: the others fill none of them.
    const float above = float(top_) - 1, below = float(bottom_) + 1;
    const auto edge = [&](const DevicePoint& p, const DevicePoint& q) {
        if ((p.y < above && q.y < above) || (p.y > below && q.y > below)) return;
        addEdge({fixed26(p.x), fixed26(p.y)}, {fixed26(q.x), fixed26(q.y)});
    };
    size_t outlinePoints = 0;
    for (const std::span<const DevicePoint> ring : rings) {
        if (ring.empty()) continue;
        // The ring's closing as the painter's outline closes it: a path's subpath is closed
        // exactly (a last point nearly its first made its first, else the first added again); a
        // polygon's last point is kept unless nearly the first, then it is the closing one.
        const DevicePoint first = ring.front(), last = ring.back();
        size_t count = ring.size();
        bool closeToFirst = false;
        if (closing == Closing::Path) {
            if (first.x != last.x || first.y != last.y) {
                if (qFuzzyCompare(double(first.x), double(last.x)) && qFuzzyCompare(double(first.y), double(last.y)))
                    --count;  // the last point becomes the first
                closeToFirst = true;
            }
        } else {
            closeToFirst = !(QPointF(last.x, last.y) == QPointF(first.x, first.y));
        }
        if (!taken(first) || !taken(last)) return false;
        for (size_t i = 1; i < count; ++i) {
            if (!taken(ring[i])) return false;
            edge(ring[i - 1], ring[i]);
        }
        if (closeToFirst) edge(ring[count - 1], first);
        outlinePoints += count + (closeToFirst ? 1 : 0);
    }
    edges_.resize(edgeCount_);
    // The painter fills nothing of an outline of fewer than three points.
    if (outlinePoints < 3 || edges_.empty()) return true;
    argb_ = argb;
    scan();
    return true;
}

void AreaFill::addEdge(Fixed a, Fixed b)
{
    int winding = 1;
    if (a.y > b.y) {
        std::swap(a, b);
        winding = -1;
    }
    // The rows whose centres lie inside the edge's height, within the clip's.
    int top = std::max(top_, (a.y + 32) >> 6);
    int bottom = std::min(bottom_, (b.y - 32) >> 6);
    if (top > bottom) return;
    const int64_t aX = kOne / 2 + int64_t(a.x) * 1024;
    if (a.x == b.x) {
        edges_[edgeCount_++] = Edge(std::clamp(aX, leftEdge_, rightEdge_), 0, top, bottom, winding);
        return;
    }
    const double slope = double(b.x - a.x) / double(b.y - a.y);
    const int64_t step = int64_t(slope * double(kOne));
    // The column at the centre of the first row.
    int64_t x = aX + ((step * (int64_t(top) * kOne + kOne / 2 - int64_t(a.y) * 1024)) >> 16);
    if (cutAt(x, top, bottom, step, leftEdge_, false, winding) || cutAt(x, top, bottom, step, rightEdge_, true, winding)) return;
    edges_[edgeCount_++] = Edge(x, step, top, bottom, winding);
}

bool AreaFill::cutAt(int64_t& x, int& top, int& bottom, int64_t step, int64_t edge, bool rightEdge, int winding)
{
    // Whether the edge runs from the clip's side at the cut's column into it, from its first row
    // on (at the column itself) or up to its last row.
    const auto upright = [&](int from, int to) { edges_[edgeCount_++] = Edge(edge, 0, from, to, winding); };
    if (x == edge) {
        if ((step > 0) != rightEdge) return false;
        upright(top, bottom);
        return true;
    }
    const int64_t last = x + step * (bottom - top);
    if (last == edge) {
        if ((step < 0) != rightEdge) return false;
        upright(top, bottom);
        return true;
    }
    const bool startsBefore = x < edge;
    if ((last < edge) != startsBefore) {  // it crosses the cut's column
        const int64_t rows = int64_t(double(edge - x) / (double(step) * (1. / 65536.)));
        if (startsBefore != rightEdge) {  // its first rows lie beyond the cut
            const int height = int((rows + 1) >> 16);
            const int middle = top + height;
            upright(top, middle);
            if (middle == bottom) return true;
            x += step * (height + 1);
            top = middle + 1;
        } else {  // its last rows lie beyond it
            const int height = int(rows >> 16);
            const int middle = top + height;
            if (middle != bottom) {
                upright(middle + 1, bottom);
                bottom = middle;
            }
        }
        return false;
    }
    if (startsBefore != rightEdge) {  // wholly beyond the cut
        upright(top, bottom);
        return true;
    }
    return false;
}

void AreaFill::scan()
{
    // The edges by their first rows (all inside the clip's), counted into place over the rows
    // from the first edge's to the last one's: a small area costs no work over the clip's rows.
    int firstTop = edges_.front().top, lastTop = firstTop;
    for (const Edge& e : edges_) {
        firstTop = std::min(firstTop, e.top);
        lastTop = std::max(lastTop, e.top);
    }
    firstOfRow_.assign(size_t(lastTop - firstTop + 2), 0);
    for (const Edge& e : edges_) ++firstOfRow_[size_t(e.top - firstTop) + 1];
    for (size_t i = 1; i < firstOfRow_.size(); ++i) firstOfRow_[i] += firstOfRow_[i - 1];
    byTop_.resize(edges_.size());
    for (const Edge& e : edges_) byTop_[firstOfRow_[size_t(e.top - firstTop)]++] = e;
    active_.clear();
    size_t next = 0;
    int last = byTop_.front().bottom;
    for (const Edge& e : byTop_) last = std::max(last, e.bottom);
    for (int y = byTop_.front().top; y <= last; ++y) {
        if (active_.empty()) {
            if (next == byTop_.size()) break;
            y = byTop_[next].top;
        }
        // The edges starting on the row, in order along it, merged into those in hand from the
        // right (both in order).
        incoming_.clear();
        for (; next < byTop_.size() && byTop_[next].top == y; ++next) incoming_.push_back(byTop_[next]);
        if (!incoming_.empty()) {
            std::sort(incoming_.begin(), incoming_.end(), [](const Edge& a, const Edge& b) { return a.x < b.x; });
            size_t have = active_.size(), coming = incoming_.size();
            active_.resize(have + coming);
            for (size_t to = have + coming; coming > 0;) {
                if (have > 0 && active_[have - 1].x > incoming_[coming - 1].x)
                    active_[--to] = active_[--have];
                else
                    active_[--to] = incoming_[--coming];
            }
        }
        Row row(*this, y);
        int winding = 0, from = 0;
        size_t kept = 0;
        for (size_t i = 0; i < active_.size(); ++i) {
            Edge e = active_[i];
            const int x = int(e.x >> 16);
            if (winding & 1) row.fill(from, x);
            from = x;
            winding += e.winding;
            if (e.bottom == y) continue;
            // Kept in order for the next row: its column moved there, in its place among those kept.
            // Written field by field: a copy of the whole edge, its column just changed, would
            // wait for that change to reach memory before it could be read back as one.
            e.x += e.step;
            size_t j = kept++;
            for (; j > 0 && active_[j - 1].x > e.x; --j) active_[j] = active_[j - 1];
            Edge& to = active_[j];
            to.x = e.x;
            to.step = e.step;
            to.top = e.top;
            to.bottom = e.bottom;
            to.winding = e.winding;
        }
        active_.resize(kept);
    }
}

void AreaFill::Row::put(int from, int to)
{
    // A wide character is a 32-bit pixel here: the C library's fill of them is the fastest at hand.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(pixels_ + from), wchar_t(argb_), size_t(to - from));
}

void AreaFill::Row::fill(int from, int to)
{
    from = std::max(from, left_);
    to = std::min(to, right_);
    if (from >= to) return;
    if (!spanned_) return put(from, to);
    // The spans of a row come left to right, as the clip's do: the clip's before this one are
    // passed over for good.
    while (next_ < spans_.size() && spans_[next_].second <= from) ++next_;
    for (size_t i = next_; i < spans_.size() && spans_[i].first < to; ++i)
        put(std::max(from, spans_[i].first), std::min(to, spans_[i].second));
}

}  // namespace ce
