/*
 * Collects the lines and the path that arrive vertex by vertex, and paints them over the chart.
 * UpdateItem gathers vertices in a pending object and hands it to Lines or CurrentPath once
 * complete, so Paint never sees one half received. Paint turns each object into screen segments,
 * arcs into short chords, and TriNavSegments gathers these and draws them in one go per run of
 * equal colour.
 */
#include "navtools/trinav/TriNavManager.h"

#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/PlainLines.h"
#include "platform/win/Trace.h"

namespace korvan::navtools {
namespace {

constexpr int kPenWidth = 2;

ce::GeoPoint PointOf(double latitudeDeg, double longitudeDeg)
{
    // The engine's point takes longitude first, the reverse of this function's parameters.
    return {ce::geo::deg2nrm(longitudeDeg), ce::geo::latDeg2nrm(latitudeDeg)};
}

ce::GeoPoint PositionOf(const TriNavPoint& p) { return PointOf(p.Latitude, p.Longitude); }

// The bounding rectangle of the segment from `a` to `b`, the shorter way round in longitude.
ce::GeoRect SegmentBounds(const ce::GeoPoint& a, const ce::GeoPoint& b)
{
    // The unsigned difference wraps, so a step across the 180 degree meridian still counts as a
    // short one: from 0x7FFFFFF0 to 0x80000010 it is 0x20, eastwards. The rectangle's west edge is
    // then numerically greater than its east edge.
    const bool eastwards = int32_t(uint32_t(b.lon) - uint32_t(a.lon)) >= 0;
    return {eastwards ? a.lon : b.lon, std::min(a.lat, b.lat), eastwards ? b.lon : a.lon, std::max(a.lat, b.lat)};
}

// Needs at least one point, as it starts from front(); PaintLine makes sure of two. Testing the
// bounds of each segment, and not only its points, finds a line that crosses the view with both
// ends outside it.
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

double AngleRad(QPoint centre, QPoint p)
{
    // Counter-clockwise from three o'clock with y pointing down on screen.
    return std::atan2(-double(p.y() - centre.y()), double(p.x() - centre.x()));
}

// The arc round `centre` of `radius` pixels from `from`'s angle to `to`'s, in the sense given,
// as chords that lie within a quarter of a pixel of the circle.
void AddArc(TriNavSegments& out, QPoint centre, int radius, QPoint from, QPoint to, bool clockwise)
{
    // The end can fall on the same pixel as the centre when the chart is zoomed out. There is no
    // circle then, and the division by the radius below must not be reached.
    if (radius <= 0) {
        out.Add(from, to);
        return;
    }
    constexpr double kTurn = 2.0 * std::numbers::pi;
    constexpr double kSagPx = 0.25;
    constexpr int kMostChords = 4096;
    const double start = AngleRad(centre, from);
    double span = AngleRad(centre, to) - start;
    // Angles grow counter-clockwise, so a clockwise span must not be positive nor the other
    // negative. From 0 to 90 degrees is +90 counter-clockwise but -270 clockwise. Equal angles
    // give a span of zero, not a full turn.
    if (clockwise) {
        while (span > 0.0) span -= kTurn;
    } else {
        while (span < 0.0) span += kTurn;
    }
    const double r = radius;
    // A chord over angle a strays from the circle by at most r * (1 - cos(a / 2)); this solves for
    // a quarter of a pixel. At a radius of 100 it gives about 0.141 rad, so a quarter turn takes
    // 12 chords.
    const double chordAngle = 2.0 * std::acos(std::max(1.0 - kSagPx / r, -1.0));
    const int chords = std::clamp(int(std::ceil(std::abs(span) / chordAngle)), 1, kMostChords);
    const QPointF c(centre);
    QPointF previous = c + QPointF(r * std::cos(start), -r * std::sin(start));
    for (int k = 1; k <= chords; ++k) {
        const double angle = start + span * k / chords;
        const QPointF at = c + QPointF(r * std::cos(angle), -r * std::sin(angle));
        out.Add(previous, at);
        previous = at;
    }
}

}  // namespace

// Keeps the points sorted by index with no index twice, whatever order they arrive in. When a
// vertex is sent again, the one received first stays.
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
    // The first vertex starts its object afresh and drops what was pending, so it has to arrive
    // before the others; those may then come in any order.
    if (v.index == 1) {
        object.Clear();
        // Line number 1 opens a new set, so the lines of the previous set go, including those with
        // numbers the new set does not use.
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
    // Until the object is complete, a path received earlier stays in CurrentPath and goes on being
    // painted.
    if (!object.Complete()) return;
    if (v.path) {
        CurrentPath = object;
    } else {
        Lines[object.Number] = object;
    }
    object.Clear();
}

void TriNavSegments::Add(QPointF from, QPointF to)
{
    if (from != to) lines_.emplace_back(from, to);
}

void TriNavSegments::SetColour(const QColor& colour)
{
    // The segments gathered so far share one pen, so they are drawn in the old colour before it
    // changes.
    if (colour == pen_.colour) return;
    Draw();
    pen_.colour = colour;
}

void TriNavSegments::Draw()
{
    overlay::DrawPlainLines(canvas_, pen_, lines_);
    // Emptied after drawing, so the next Draw does not paint the same segments again.
    lines_.clear();
}

void TriNavManager::Paint(QPainter* canvas, const ChartForTriNav& chart, const TriNavColours& colours) const
{
    if (canvas == nullptr) return;
    // The canvas's own pen stays as it is; the segments take its ends.
    TriNavSegments segments(*canvas, {.colour = colours.lines, .widthPx = kPenWidth, .cap = canvas->pen().capStyle()});
    try {
        // The lines go first, so the path lies on top of them. They get the same colour twice
        // because only path vertices are ever marked.
        for (const auto& [number, line] : Lines) PaintLine(line, segments, chart, colours.lines, colours.lines);
        PaintLine(CurrentPath, segments, chart, colours.path, colours.pathMark);
    } catch (const std::exception& e) {
        win::LogError("TriNavManager::Paint", e.what());  // the painting ends
    }
    // Also reached after an exception, so the segments gathered before it are still drawn.
    segments.Draw();
}

void TriNavManager::PaintLine(const TriNavLine& object, TriNavSegments& canvas, const ChartForTriNav& chart,
                              const QColor& normal, const QColor& mark) const
{
    if (!object.Complete() || object.Points.size() < 2) return;
    ce::GeoRect view{};
    if (!chart.GetViewRect(view) || !Visible(object, view)) return;
    QPoint previous;
    if (!chart.GeoToScreen(PositionOf(object.Points.front()), previous)) return;
    for (std::size_t i = 1; i < object.Points.size(); ++i) {
        const TriNavPoint& p = object.Points[i];
        QPoint at;
        // Stops at the first point the chart can't place; the segments already added stay.
        if (!chart.GeoToScreen(PositionOf(p), at)) return;
        // The colour, like the arc data below, belongs to the vertex at which the segment ends.
        canvas.SetColour(p.IsMarked ? mark : normal);
        QPoint centre;
        // If the centre can't be placed on the screen, the arc is drawn as a straight line.
        if (p.IsArc && chart.GeoToScreen(PointOf(p.CentreLatitude, p.CentreLongitude), centre)) {
            // Measured at the end point only; the start point gives the arc its first angle but
            // not its radius.
            const int radius = int(std::hypot(double(at.x() - centre.x()), double(at.y() - centre.y())));
            AddArc(canvas, centre, radius, previous, at, p.ArcSense >= 0.0);
        } else {
            canvas.Add(previous, at);
        }
        previous = at;
    }
}

}  // namespace korvan::navtools
