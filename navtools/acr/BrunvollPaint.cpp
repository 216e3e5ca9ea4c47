#include "navtools/acr/BrunvollPaint.h"

#include <QPainter>
#include <QPen>

#include <cmath>

#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {
namespace {

constexpr int kWaypointMargin = 6;
constexpr int kArcMargin = 2;
constexpr double kSmallestStepDeg = 0.5;
constexpr int kRouteDWidth = 3;
constexpr int kRoutePWidth = 2;
constexpr double kDashPixels = 5.0;

double Normalised360(double deg)
{
    deg = std::fmod(deg, 360.0);
    return deg < 0.0 ? deg + 360.0 : deg;
}

// A turn whose geometry could not be computed is joined straight.
bool HasTurn(const BrunvollWP& wp) { return wp.turnRadiusM > 0.0 && wp.turnStart != ce::GeoPoint{}; }

void AddAround(ChartForAcrPaint& chart, QPoint p, int half)
{
    chart.AddDirtyRect(p.x() - half, p.y() - half, p.x() + half, p.y() + half);
}

bool Inside(const QRect& area, QPoint p)
{
    return p.x() >= area.left() && p.x() < area.left() + area.width() && p.y() >= area.top() &&
           p.y() < area.top() + area.height();
}

// A line, marked with both its ends.
void LineTo(QPainter& canvas, QPoint from, QPoint to, ChartForAcrPaint& chart)
{
    canvas.drawLine(from, to);
    AddAround(chart, from, kWaypointMargin);
    AddAround(chart, to, kWaypointMargin);
}

}  // namespace

void PaintTurnArc(QPainter& canvas, const BrunvollWP& wp, QPoint start, QPoint end, ChartForAcrPaint& chart,
                  TurnArcBuffer& buffer)
{
    const double radiusNm = wp.turnRadiusM / ce::geo::kMetresPerNauticalMile;
    const double b0 = wp.startBearingDeg, b1 = wp.endBearingDeg;
    const double span = std::abs(b1 - b0);
    const double step = std::max(span / (kTurnArcPoints - 1), kSmallestStepDeg);
    const double direction = wp.leftTurn ? -1.0 : 1.0;
    int n = 0;
    buffer[std::size_t(n++)] = start;
    const auto sample = [&](double bearingDeg) {
        ce::GeoPoint p{};
        QPoint screen;
        if (ce::geo::RL_DirPosShort(wp.turnCentre, p, ce::geo::deg2rad(Normalised360(bearingDeg)), radiusNm) == 0 &&
            chart.GeoToScreen(p, screen))
            buffer[std::size_t(n++)] = screen;
    };
    double bearing = b0;
    sample(bearing);
    if (span > step) {
        while (n < kTurnArcPoints - 1) {
            const double next = bearing + direction * step;
            if (direction > 0.0 ? next > b1 : next < b1) break;
            bearing = next;
            sample(bearing);
        }
    }
    if (n < kTurnArcPoints) buffer[std::size_t(n++)] = end;

    // Runs of points that are inside the chart area or follow one that is.
    const QRect area = chart.ChartArea();
    int runStart = -1;
    const auto flush = [&](int endIndex) {
        if (runStart >= 0 && endIndex - runStart >= 2) canvas.drawPolyline(&buffer[std::size_t(runStart)], endIndex - runStart);
        runStart = -1;
    };
    for (int i = 0; i < n; ++i) {
        const QPoint p = buffer[std::size_t(i)];
        const bool inRun = Inside(area, p) || (i > 0 && Inside(area, buffer[std::size_t(i - 1)]));
        if (!inRun) {
            flush(i);
            continue;
        }
        if (runStart < 0) runStart = i;
        AddAround(chart, p, kArcMargin);
    }
    flush(n);
}

void PaintRoute(QPainter& canvas, const QColor& colour, const BrunvollRecords& records, bool routeP,
                ChartForAcrPaint& chart, TurnArcBuffer& buffer)
{
    if (records.size() < 2) return;
    QPoint current;
    if (!chart.GeoToScreen(records[0].position, current)) return;
    canvas.save();
    QPen pen(QBrush(colour), routeP ? kRoutePWidth : kRouteDWidth, canvas.pen().style(), Qt::FlatCap, Qt::MiterJoin);
    if (routeP) pen.setDashPattern({kDashPixels / kRoutePWidth, kDashPixels / kRoutePWidth});
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const BrunvollWP& wp = records[i];
        QPoint at;
        if (!chart.GeoToScreen(wp.position, at)) continue;
        const bool last = i + 1 == records.size();
        QPoint start, end;
        if (!last && HasTurn(wp) && chart.GeoToScreen(wp.turnStart, start) && chart.GeoToScreen(wp.turnEnd, end)) {
            // Marked like the line to a waypoint: the part of the overlay it crosses goes to the
            // screen too.
            LineTo(canvas, current, start, chart);
            PaintTurnArc(canvas, wp, start, end, chart, buffer);
            current = end;
            continue;
        }
        LineTo(canvas, current, at, chart);
        current = at;
    }
    canvas.restore();
}

}  // namespace korvan::navtools
