/*
 * Projects each area's two chart corners to screen pixels, then fills and outlines plain
 * rectangles built from them. Inside and Outside split the chart area by comparing the corners' x
 * values, so the painting functions need no geographic handling. The two areas are independent:
 * one whose corners cannot be projected is left out and the other is still drawn.
 */
#include "overlay/chartlayer/WeatherAreas.h"

#include <QBrush>
#include <QPen>

#include <vector>

#include "chartview/MapView.h"
#include "overlay/targets/TargetPainter.h"

namespace korvan::overlay {

namespace {

constexpr int kModelColour = 6;     // black
constexpr int kDownloadColour = 1;  // red
constexpr int kModelEdgeWidth = 3;

// The screen corners of an area: P0 north-east, P1 south-west.
struct Corners {
    QPoint ne, sw;
};

std::optional<Corners> CornersOf(const chartview::MapView& view, const ce::GeoRect& r)
{
    Corners c;
    if (!view.GeoToScreen(ce::GeoPoint{r.east, r.north}, c.ne) || !view.GeoToScreen(ce::GeoPoint{r.west, r.south}, c.sw))
        return std::nullopt;
    return c;
}

// Rectangles from left, top, right, bottom (right and bottom exclusive, as the chart area).
QRect Box(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)).normalized(); }

// The parts of the chart area inside the area and outside it.
std::vector<QRect> Inside(const Corners& c, const QRect& area)
{
    // r is exclusive, hence left plus width; QRect::right() would be one pixel less.
    const int l = area.left(), r = area.left() + area.width();
    if (c.ne.x() == c.sw.x()) return {Box(l, c.ne.y(), r, c.sw.y())};
    if (c.sw.x() < c.ne.x()) return {Box(c.sw.x(), c.ne.y(), c.ne.x(), c.sw.y())};
    // With the chart area at x 0..1000, north-east at 200 and south-west at 800, the area is the
    // two strips 0..200 and 800..1000.
    return {Box(l, c.ne.y(), c.ne.x(), c.sw.y()), Box(c.sw.x(), c.ne.y(), r, c.sw.y())};
}

std::vector<QRect> Outside(const Corners& c, const QRect& area)
{
    const int l = area.left(), t = area.top(), r = area.left() + area.width(), b = area.top() + area.height();
    // The strips above and below span the full width, so equal x values need nothing more; in the
    // crossing case the rest is the single gap between the corners.
    std::vector<QRect> parts{Box(l, t, r, c.ne.y()), Box(l, c.sw.y(), r, b)};
    if (c.sw.x() < c.ne.x()) {
        parts.push_back(Box(l, c.ne.y(), c.sw.x(), c.sw.y()));
        parts.push_back(Box(c.ne.x(), c.ne.y(), r, c.sw.y()));
    } else if (c.sw.x() > c.ne.x()) {
        parts.push_back(Box(c.ne.x(), c.ne.y(), c.sw.x(), c.sw.y()));
    }
    return parts;
}

void PaintModelCoverage(QPainter& canvas, const Corners& c, const QRect& area, const QColor& colour)
{
    // Without NoPen each hatched strip would get its own outline, also where strips meet.
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QBrush(colour, Qt::FDiagPattern));
    for (const QRect& part : Outside(c, area))
        if (part.isValid()) canvas.drawRect(part);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(colour, kModelEdgeWidth));
    const int l = area.left(), r = area.left() + area.width();
    // An area spanning every longitude has no east or west edge, so just its two parallels are
    // drawn.
    if (c.ne.x() == c.sw.x()) {
        canvas.drawLine(l, c.ne.y(), r, c.ne.y());
        canvas.drawLine(l, c.sw.y(), r, c.sw.y());
    } else {
        for (const QRect& part : Inside(c, area)) canvas.drawRect(part);
    }
    canvas.setPen(QPen(colour, 1));
}

void PaintDownloadArea(QPainter& canvas, const Corners& c, const QRect& area, const QColor& colour)
{
    canvas.setPen(QPen(colour, 1));
    canvas.setBrush(QBrush(colour, Qt::BDiagPattern));
    for (const QRect& part : Inside(c, area)) canvas.drawRect(part);
    canvas.setBrush(Qt::NoBrush);
}

}  // namespace

void PaintWeatherAreas(QPainter& chartImage, const chartview::MapView& view, const OverlayFrame& frame,
                       const QRect& chartArea, const WeatherAreasToDraw& areas)
{
    if (view.GetScale() < kWeatherAreaScaleFrom) return;
    if (areas.modelCoverage)
        if (const auto c = CornersOf(view, *areas.modelCoverage))
            PaintModelCoverage(chartImage, *c, chartArea, ToQColor(MarinerColour(frame, kModelColour)));
    // Painted second, so its hatching lies over the coverage; the opposite diagonal keeps the two
    // apart.
    if (areas.downloadArea)
        if (const auto c = CornersOf(view, *areas.downloadArea))
            PaintDownloadArea(chartImage, *c, chartArea, ToQColor(MarinerColour(frame, kDownloadColour)));
}

}  // namespace korvan::overlay
