#include "navtools/acr/BrunvollPaint.h"

#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstddef>

#include "overlay/PlainLines.h"

namespace korvan::navtools {
namespace {

constexpr int kWaypointMargin = 6;
constexpr int kArcMargin = 2;
constexpr int kRouteDWidth = 3;
constexpr int kRoutePWidth = 2;
constexpr double kDashPixels = 5.0;

bool Inside(const QRect& area, QPoint p)
{
    return p.x() >= area.left() && p.x() < area.left() + area.width() && p.y() >= area.top() &&
           p.y() < area.top() + area.height();
}

// What one route's frame draws: its segments and the overlay it touches.
class RouteFrame {
public:
    explicit RouteFrame(RouteSegments& segments) : segments_(segments) { segments_.clear(); }

    void Line(QPoint from, QPoint to, int margin)
    {
        if (from != to) segments_.emplace_back(from, to);
        Mark(from, margin);
        Mark(to, margin);
    }
    // The rectangle round everything marked, in the dirty rectangle's (left, top, right, bottom).
    void AddDirty(ChartForAcrPaint& chart) const
    {
        if (marked_) chart.AddDirtyRect(left_, top_, right_, bottom_);
    }

private:
    void Mark(QPoint p, int half)
    {
        const int l = p.x() - half, t = p.y() - half, r = p.x() + half, b = p.y() + half;
        left_ = marked_ ? std::min(left_, l) : l;
        top_ = marked_ ? std::min(top_, t) : t;
        right_ = marked_ ? std::max(right_, r) : r;
        bottom_ = marked_ ? std::max(bottom_, b) : b;
        marked_ = true;
    }

    RouteSegments& segments_;
    bool marked_ = false;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// The arc of one turn from its start's pixel `start`: the points from `first` on while they lie
// on the arc. A piece of the arc is drawn while one of its ends lies in the chart area. Returns
// the index after the arc's last point and leaves `start` at its last pixel.
std::size_t PaintTurnArc(const RouteTrack& track, std::size_t first, QPoint& start, const QRect& area,
                         ChartForAcrPaint& chart, RouteFrame& frame)
{
    std::size_t i = first;
    for (; i < track.size() && track[i].onArc; ++i) {
        QPoint at;
        // Samples closer than a pixel fall on the pixel before: nothing to draw or mark.
        if (!chart.GeoToScreen(track[i].position, at) || at == start) continue;
        if (Inside(area, start) || Inside(area, at)) frame.Line(start, at, kArcMargin);
        start = at;
    }
    return i;
}

}  // namespace

void PaintRoute(QPainter& canvas, const QColor& colour, const RouteTrack& track, bool routeP, ChartForAcrPaint& chart,
                RouteSegments& segments)
{
    if (track.size() < 2) return;
    QPoint current;
    if (!chart.GeoToScreen(track.front().position, current)) return;
    const QRect area = chart.ChartArea();
    RouteFrame frame(segments);
    for (std::size_t i = 1; i < track.size();) {
        if (track[i].onArc) {
            i = PaintTurnArc(track, i, current, area, chart, frame);
            continue;
        }
        QPoint at;
        if (chart.GeoToScreen(track[i].position, at)) {
            frame.Line(current, at, kWaypointMargin);
            current = at;
        }
        ++i;
    }
    overlay::PlainLinePen pen{.colour = colour, .widthPx = routeP ? kRoutePWidth : kRouteDWidth, .cap = Qt::FlatCap};
    if (routeP) pen.dashPx = pen.gapPx = kDashPixels;
    overlay::DrawPlainLines(canvas, pen, segments);
    frame.AddDirty(chart);
}

}  // namespace korvan::navtools
