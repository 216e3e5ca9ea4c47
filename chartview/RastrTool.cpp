/*
 * Links the ends of pixel runs into chains and follows the chains into closed polygons. A left end
 * leads down to the next row or across to a right end; a right end leads up or back to a left end.
 * Linking lags behind the input: the newest row stays open until another one starts or the block
 * ends. Region rectangles are fed band by band, each band once at its top and once at its bottom,
 * and the traced points become a painter path.
 */
#include "chartview/RastrTool.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <optional>

namespace korvan::chartview {

namespace {

// How a lower run j lies against an upper run i.
int classify(int32_t jl, int32_t jr, int32_t il, int32_t ir)
{
    // Touching at one x is no overlap. Against an upper run 10..20, the lower runs 0..10, 5..15,
    // 5..25, 15..25, 20..30 and 12..18 give 0, 1, 2, 3, 4 and 5; an equal run gives 5.
    if (jr <= il) return 0;
    if (jl < il && jr <= ir) return 1;
    if (jl < il) return 2;
    if (jl < ir && ir < jr) return 3;
    if (ir <= jl) return 4;
    return 5;
}

}  // namespace

bool CRastrTool::AddRun(uint32_t row, int32_t left, int32_t right)
{
    if (left >= right) return false;
    // The row number alone is not enough: two bands that touch give two successive rows with the
    // same y.
    const bool rowStarts = std::exchange(newRow_, false);
    const auto index = uint32_t(runs_.size());
    runs_.push_back({row, left, right, {}, {false, false}});
    if (runs_.capacity() == runs_.size()) runs_.reserve(runs_.size() + 100);
    switch (state_) {
    case 0:
        open_ = index;
        state_ = 1;
        return true;
    case 1:
        if (rowStarts || row != runs_[open_].row) {
            // Nothing lies above the first row of a block, so each right end goes straight back to
            // its own left end, as a top edge.
            for (uint32_t k = open_; k < index; ++k) setNext(k, kRight, k, kLeft);
            lower_ = open_;
            open_ = index;
            state_ = 2;
            return true;
        }
        return left > runs_[index - 1].right;
    default:
        if (rowStarts || row != runs_[open_].row) {
            upper_ = lower_;
            lower_ = open_;
            open_ = index;
            link(upper_, lower_, lower_, open_);
            return true;
        }
        return left > runs_[index - 1].right;
    }
}

void CRastrTool::link(uint32_t ub, uint32_t ue, uint32_t db, uint32_t de)
{
    uint32_t i = ub, j = db;
    // a is a lower run whose right end still needs a successor, b an upper run whose right end
    // nothing leads to yet. The loop reads both rows before it tests the bounds, so neither may be
    // empty; a row is opened only by storing a run.
    std::optional<uint32_t> a, b;
    do {
        const Run &u = runs_[i], &d = runs_[j];
        switch (classify(d.left, d.right, u.left, u.right)) {
        case 0:
            if (b) setNext(j, kRight, *b, kRight), b.reset();
            else setNext(j, kRight, j, kLeft);
            ++j;
            break;
        case 1:
            // Lower run j bridges the gap between upper runs b and i, so the edge goes back from i
            // to b. A left end that leads to a right end is recorded as a start.
            if (b) setNext(i, kLeft, *b, kRight), addStart(i, kLeft), b.reset();
            else setNext(i, kLeft, j, kLeft);
            a = j++;
            break;
        case 2:
            if (b) setNext(i, kLeft, *b, kRight), addStart(i, kLeft);
            else setNext(i, kLeft, j, kLeft);
            b = i++;
            break;
        case 3:
            if (a) setNext(*a, kRight, j, kLeft), a.reset();
            else setNext(i, kLeft, j, kLeft);
            b = i++;
            break;
        case 4:
            if (a) setNext(*a, kRight, i, kRight), a.reset();
            else setNext(i, kLeft, i, kRight), addStart(i, kLeft);
            ++i;
            break;
        default:
            if (a) setNext(*a, kRight, j, kLeft);
            else setNext(i, kLeft, j, kLeft);
            a = j++;
            break;
        }
    } while (i < ue && j < de);
    // One row is used up. A pending right end is joined first; the upper runs left over then end
    // here and the lower ones begin here.
    if (b && j < de) setNext(j++, kRight, *b, kRight);
    if (a && i < ue) setNext(*a, kRight, i++, kRight);
    for (; i < ue; ++i) setNext(i, kLeft, i, kRight), addStart(i, kLeft);
    for (; j < de; ++j) setNext(j, kRight, j, kLeft);
}

void CRastrTool::endBlock()
{
    const auto end = uint32_t(runs_.size());
    upper_ = lower_;
    lower_ = open_;
    link(upper_, lower_, lower_, end);
    for (uint32_t k = lower_; k < end; ++k) {
        setNext(k, kLeft, k, kRight);
        addStart(k, kLeft);
    }
}

bool CRastrTool::CloseBlock()
{
    if (state_ != 2) return false;
    endBlock();
    state_ = 0;
    newRow_ = true;
    return true;
}

bool CRastrTool::GetOutlines(std::vector<int32_t>& pointCounts, std::vector<int32_t>& points)
{
    pointCounts.clear();
    points.clear();
    if (state_ == 2) endBlock();
    if (starts_.empty()) return false;
    for (const Link& start : starts_) {
        // An outline with several lower edges has several starts, for example a shape with two
        // legs; the first start traces it whole.
        if (runs_[start.run].visited[start.side]) continue;
        int32_t count = 0;
        // A single rectangle 0..4 by 0..3 starts at its lower left end and gives (0,3), (4,3),
        // (4,0), (0,0), (0,3): five points.
        Link at = start;
        for (;;) {
            Run& r = runs_[at.run];
            const int32_t x = at.side == kLeft ? r.left : r.right, y = int32_t(r.row);
            const bool seen = std::exchange(r.visited[at.side], true);
            if (count == 0 || points[points.size() - 2] != x || points.back() != y) {
                points.push_back(x);
                points.push_back(y);
                ++count;
            }
            if (seen) break;
            at = r.next[at.side];
        }
        pointCounts.push_back(count);
    }
    return true;
}

void CRastrTool::Clear()
{
    runs_.clear();
    starts_.clear();
    state_ = 0;
    newRow_ = true;
    upper_ = lower_ = open_ = 0;
}

bool AddRegionToRastrTool(const std::vector<RegionRect>& rects, CRastrTool& tool)
{
    if (rects.empty()) return false;
    bool ok = true;
    size_t first = 0;
    int32_t y = 0;
    int walk = 0;
    for (size_t k = 0; k < rects.size();) {
        const RegionRect& r = rects[k];
        if (walk == 0) {
            tool.StartRow();
            ok &= tool.AddRun(uint32_t(r.top), r.left, r.right);
            first = k++;
            y = r.top;
            walk = 1;
        } else if (walk == 1) {
            if (r.top == y) {
                ok &= tool.AddRun(uint32_t(r.top), r.left, r.right);
                ++k;
            } else {
                // The band's tops are all in, so the walk returns to its first rectangle and feeds
                // the same runs again at the bottom.
                tool.StartRow();
                ok &= tool.AddRun(uint32_t(rects[first].bottom), rects[first].left, rects[first].right);
                y = rects[first].bottom;
                walk = 2;
                k = first + 1;
            }
        } else {
            if (r.bottom == y) {
                ok &= tool.AddRun(uint32_t(r.bottom), r.left, r.right);
                ++k;
            } else {
                // A band that starts where the last one ended continues the block. Any other top
                // leaves a gap, and the rows on either side must not be linked.
                if (r.top == y)
                    tool.StartRow();
                else
                    tool.CloseBlock();
                ok &= tool.AddRun(uint32_t(r.top), r.left, r.right);
                first = k++;
                y = r.top;
                walk = 1;
            }
        }
    }
    tool.StartRow();
    for (size_t k = first; k < rects.size(); ++k) ok &= tool.AddRun(uint32_t(rects[k].bottom), rects[k].left, rects[k].right);
    return ok;
}

std::vector<RegionRect> regionRects(const QRegion& region)
{
    std::vector<RegionRect> out;
    // QRect::right() is x + width - 1, so the exclusive edge is computed from the width.
    for (const QRect& r : region) out.push_back({r.x(), r.y(), r.x() + r.width(), r.y() + r.height()});
    return out;
}

QPainterPath CreateSpanRegion(const std::vector<RegionRect>& rects)
{
    CRastrTool tool;
    if (!AddRegionToRastrTool(rects, tool)) return {};
    std::vector<int32_t> counts, points;
    if (!tool.GetOutlines(counts, points)) return {};
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    size_t at = 0;
    for (int32_t count : counts) {
        QPolygonF outline;
        for (int32_t k = 0; k < count; ++k, at += 2) outline << QPointF(points[at], points[at + 1]);
        path.addPolygon(outline);
        path.closeSubpath();
    }
    return path;
}

}  // namespace korvan::chartview
