#include "navtools/trinav/TriNavManager.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/Trace.h"

namespace korvan::navtools {
namespace {

constexpr int kPenWidth = 2;

ce::GeoPoint PointOf(double latitudeDeg, double longitudeDeg)
{
    return {ce::geo::deg2nrm(longitudeDeg), ce::geo::latDeg2nrm(latitudeDeg)};
}

ce::GeoPoint PositionOf(const TriNavPoint& p) { return PointOf(p.Latitude, p.Longitude); }

// The bounding rectangle of the segment from `a` to `b`, the shorter way round in longitude.
ce::GeoRect SegmentBounds(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    const bool eastwards = int32_t(uint32_t(b.lon) - uint32_t(a.lon)) >= 0;
    return {eastwards ? a.lon : b.lon, std::min(a.lat, b.lat), eastwards ? b.lon : a.lon, std::max(a.lat, b.lat)};
}

bool Visible(const TriNavLine& object, const ce::GeoRect& view)
{
    ce::GeoPoint previous = PositionOf(object.Points.front());
    for (const TriNavPoint& point : object.Points) {
        const ce::GeoPoint at = PositionOf(point);
        if (ce::geo::cross(at, view) || ce::geo::cross(SegmentBounds(previous, at), view)) return true;
        previous = at;
    }
    return false;
}

double AngleDeg(QPoint centre, QPoint p)
{
    // Qt's angles run counter-clockwise from three o'clock with y pointing down on screen.
    return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180.0 / std::numbers::pi;
}

void DrawArc(QPainter& canvas, QPoint centre, int radius, QPoint from, QPoint to, bool clockwise)
{
    if (radius <= 0) {
        canvas.drawLine(from, to);
        return;
    }
    const double start = AngleDeg(centre, from);
    double span = AngleDeg(centre, to) - start;
    if (clockwise) {
        while (span > 0.0) span -= 360.0;
    } else {
        while (span < 0.0) span += 360.0;
    }
    const QRect box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    canvas.drawArc(box, int(std::lround(start * 16.0)), int(std::lround(span * 16.0)));
}

}  // namespace

void TriNavLine::AddPoint(const TriNavPoint& point)
{
    if (std::any_of(Points.begin(), Points.end(), [&](const TriNavPoint& p) { return p.Index == point.Index; }))
        return;
    Points.insert(std::upper_bound(Points.begin(), Points.end(), point,
                                   [](const TriNavPoint& a, const TriNavPoint& b) { return a.Index < b.Index; }),
                  point);
}

void TriNavManager::UpdateItem(const TriNavVertex& v)
{
    TriNavLine& object = v.path ? PendingPath : PendingLine;
    if (v.index == 1) {
        object.Clear();
        if (!v.path && v.number == 1) Lines.clear();
        object.Name = v.name;
        object.Number = v.number;
        object.Count = v.count;
    }
    // A vertex of an object whose first vertex was not received.
    if (object.Name != v.name || object.Number != v.number || object.Count != v.count) return;
    object.AddPoint({.Index = v.index,
                     .Latitude = v.latitude,
                     .Longitude = v.longitude,
                     .IsArc = v.segmentLetter == 'C',
                     .IsMarked = v.path && v.markLetter == 'P',
                     .ArcSense = v.arcSense,
                     .CentreLatitude = v.centreLatitude,
                     .CentreLongitude = v.centreLongitude});
    if (!object.Complete()) return;
    if (v.path) {
        CurrentPath = object;
    } else {
        Lines[object.Number] = object;
    }
    object.Clear();
}

void TriNavManager::Paint(QPainter* canvas, const ChartForTriNav& chart, const TriNavColours& colours) const
{
    if (canvas == nullptr) return;
    const QPen saved = canvas->pen();
    QPen pen = saved;
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(kPenWidth);
    canvas->setPen(pen);
    try {
        for (const auto& [number, line] : Lines) PaintLine(line, canvas, chart, colours.lines, colours.lines);
        PaintLine(CurrentPath, canvas, chart, colours.path, colours.pathMark);
    } catch (const std::exception& e) {
        win::LogError("TriNavManager::Paint", e.what());  // the painting ends; the pen is restored
    }
    canvas->setPen(saved);
}

void TriNavManager::PaintLine(const TriNavLine& object, QPainter* canvas, const ChartForTriNav& chart,
                              const QColor& normal, const QColor& mark) const
{
    if (canvas == nullptr || !object.Complete() || object.Points.size() < 2) return;
    ce::GeoRect view{};
    if (!chart.GetViewRect(view) || !Visible(object, view)) return;
    QPoint previous;
    if (!chart.GeoToScreen(PositionOf(object.Points.front()), previous)) return;
    QPen pen = canvas->pen();
    for (std::size_t i = 1; i < object.Points.size(); ++i) {
        const TriNavPoint& p = object.Points[i];
        QPoint at;
        if (!chart.GeoToScreen(PositionOf(p), at)) return;
        pen.setColor(p.IsMarked ? mark : normal);
        canvas->setPen(pen);
        QPoint centre;
        if (p.IsArc && chart.GeoToScreen(PointOf(p.CentreLatitude, p.CentreLongitude), centre)) {
            const int radius = int(std::hypot(double(at.x() - centre.x()), double(at.y() - centre.y())));
            DrawArc(*canvas, centre, radius, previous, at, p.ArcSense >= 0.0);
        } else {
            canvas->drawLine(previous, at);
        }
        previous = at;
    }
}

}  // namespace korvan::navtools
