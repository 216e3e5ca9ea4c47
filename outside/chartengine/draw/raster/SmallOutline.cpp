#include "outside/chartengine/draw/raster/SmallOutline.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace ce {

namespace {

// Rows an outline of kMostReach pixels spans at most, and crossings of one row kept at most.
constexpr int kMostRows = 2 * int(SmallOutline::kMostReach) + 4;
constexpr int kMostCrossings = 32;

struct Crossing {
    int x;        // the pixel column
    int winding;  // 1 down, -1 up
};

}  // namespace

SmallOutline::SmallOutline(const QPainterPath& path)
{
    winding_ = path.fillRule() == Qt::WindingFill;
    const int count = path.elementCount();
    bool fits = count <= kMostPoints;
    for (int i = 0; fits && i < count; ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        fits = (e.isMoveTo() || e.isLineTo()) && std::fabs(e.x) <= kMostReach && std::fabs(e.y) <= kMostReach;
        if (!fits) break;
        if (e.isMoveTo() && !points_.empty()) ringEnds_.push_back(uint32_t(points_.size()));
        points_.emplace_back(e.x, e.y);
    }
    if (!points_.empty()) ringEnds_.push_back(uint32_t(points_.size()));
    // Each ring closed exactly on its first point: moved, it stays so, and the painter adds no
    // closing edge of its own.
    uint32_t first = 0;
    for (const uint32_t end : ringEnds_) {
        fits = fits && end - first >= 2 && points_[end - 1] == points_[first] && points_[end - 1].x() == points_[first].x() &&
               points_[end - 1].y() == points_[first].y();
        first = end;
    }
    usable_ = fits && !points_.empty();
}

QRect SmallOutline::boxOf(const QRegion* region, int width, int height)
{
    const QRect frame(0, 0, width, height);
    if (!region) return frame;
    QRect box;
    for (const QRect& r : *region) box |= r & frame;
    return box;
}

bool SmallOutline::fill(const FrameBits& frame, const RegionRows& clip, const QRect& box, QPointF at, uint32_t argb) const
{
    if (!usable_ || !frame.usable) return false;
    if (!(std::fabs(at.x()) <= kLimitPixels && std::fabs(at.y()) <= kLimitPixels)) return false;
    // The points as the painter takes them: moved in double, then rounded to 26.6.
    std::array<int32_t, 2 * kMostPoints> fixed;
    int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (size_t i = 0; i < points_.size(); ++i) {
        const double x = points_[i].x() + at.x(), y = points_[i].y() + at.y();
        const int32_t fx = qRound(x * 64), fy = qRound(y * 64);
        fixed[2 * i] = fx;
        fixed[2 * i + 1] = fy;
        minX = std::min(minX, fx);
        maxX = std::max(maxX, fx);
        minY = std::min(minY, fy);
        maxY = std::max(maxY, fy);
    }
    // The rows whose centres lie inside the outline's height, and the pixels it may fill.
    const int top = (minY + 32) >> 6, bottom = (maxY - 32) >> 6;
    const int fromRow = (minY >> 6) - 1, toRow = (maxY >> 6) + 2, fromColumn = (minX >> 6) - 1, toColumn = (maxX >> 6) + 2;
    const int boxRight = box.left() + box.width(), boxBottom = box.top() + box.height();
    // Wholly beyond the clip's pixels: nothing of it is filled.
    if (box.isEmpty() || toRow <= box.top() || fromRow >= boxBottom || toColumn <= box.left() || fromColumn >= boxRight)
        return true;
    // Inside the columns of their bounds by more than a pixel: nothing of it is cut there.
    if (fromColumn < box.left() || toColumn > boxRight) return false;
    // The rows filled here: those of the outline inside the clip's.
    const int firstRow = std::max(top, box.top()), lastRow = std::min(bottom, boxBottom - 1);
    if (firstRow > lastRow) return true;
    if (lastRow - firstRow + 1 > kMostRows) return false;
    // Each row's crossings, edge by edge.
    std::array<std::array<Crossing, kMostCrossings>, kMostRows> rows;
    std::array<int, kMostRows> counts{};
    uint32_t first = 0;
    for (const uint32_t end : ringEnds_) {
        for (uint32_t i = first; i + 1 < end; ++i) {
            int32_t ax = fixed[2 * i], ay = fixed[2 * i + 1], bx = fixed[2 * i + 2], by = fixed[2 * i + 3];
            if (ay == by) continue;
            int winding = 1;
            if (ay > by) {
                std::swap(ax, bx);
                std::swap(ay, by);
                winding = -1;
            }
            const int edgeTop = (ay + 32) >> 6, edgeBottom = (by - 32) >> 6;
            const int from = std::max(edgeTop, firstRow), to = std::min(edgeBottom, lastRow);
            if (from > to) continue;
            // Its column at the centre of a row it starts on, and the change a row, 16.16.
            const int64_t startX = 32768 + int64_t(ax) * 1024;
            const int64_t step = ax == bx ? 0 : int64_t(int32_t(double(bx - ax) / double(by - ay) * 65536.));
            const auto columnFrom = [&](int start) {
                return step == 0 ? startX : startX + ((step * (int64_t(start) * 65536 + 32768 - int64_t(ay) * 1024)) >> 16);
            };
            // An edge reaching above the clip's rows starts on its own first row, or on the first row
            // of the painter's clip bounds where that lies lower: the columns must be those from
            // every start it may have.
            int64_t x = columnFrom(from), checked = x;
            for (int start = edgeTop; start < from; ++start) {
                const int64_t other = columnFrom(start) + step * (from - start);
                if (other == checked) continue;
                for (int y = from; y <= to; ++y)
                    if ((other + step * (y - from)) >> 16 != (checked + step * (y - from)) >> 16) return false;
            }
            for (int y = from; y <= to; ++y, x += step) {
                int& n = counts[size_t(y - firstRow)];
                if (n == kMostCrossings) return false;
                rows[size_t(y - firstRow)][size_t(n++)] = {int(x >> 16), winding};
            }
        }
        first = end;
    }
    const int mask = winding_ ? ~0 : 1;
    for (int y = firstRow; y <= lastRow; ++y) {
        std::array<Crossing, kMostCrossings>& row = rows[size_t(y - firstRow)];
        const int n = counts[size_t(y - firstRow)];
        std::sort(row.begin(), row.begin() + n, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        uint32_t* const pixels = frame.row(y);
        int winding = 0, from = 0;
        const std::span<const RegionRows::Span> spans = clip.spanned() ? clip.spansOf(y) : std::span<const RegionRows::Span>();
        for (int k = 0; k < n; ++k) {
            const int to = row[size_t(k)].x;
            if ((winding & mask) && from < to) {
                if (!clip.spanned()) {
                    std::fill(pixels + from, pixels + to, argb);
                } else {
                    for (const RegionRows::Span& s : spans) {
                        const int a = std::max(from, s.first), b = std::min(to, s.second);
                        if (a < b) std::fill(pixels + a, pixels + b, argb);
                    }
                }
            }
            from = to;
            winding += row[size_t(k)].winding;
        }
    }
    return true;
}

}  // namespace ce
