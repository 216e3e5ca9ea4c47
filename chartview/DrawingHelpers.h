#pragma once
// Small drawing routines of the view's highlights: a fill that lets the chart show through the
// gaps of a patterned brush, a square marker, and positions turned into a screen polygon.

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <functional>
#include <vector>

#include "outside/chartengine/geo/GeoTypes.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace korvan::chartview {

class MapView;

// Fills the area: a solid brush in one pass; a patterned brush only with its set bits, so the
// chart shows through the others.
void FillRegionTransparent(QPainter& dc, const QPainterPath& area, const QBrush& brush);
// A square of `size` pixels (half = size / 2 on each side of the centre), outlined with the
// frame pen first when given, then with the pen, filled with the brush.
void DrawSquareMarker(QPainter& dc, QPoint centre, int size, const QPen& pen, const QPen* framePen, const QBrush& brush);
// The positions as window pixels of the view's shown scene; false for an empty list.
bool BuildPolygonRegions(const std::vector<ce::GeoPoint>& positions, const MapView& view, QPolygon& out);
// A position's window pixel.
using ScreenOf = std::function<QPoint(const ce::GeoPoint&)>;
// The lines of an object's geometry as window polylines, one per edge.
std::vector<QPolygon> ScreenLines(const ce::ObjectGeometry& g, const ScreenOf& screen);
// The rings of an object's areas as one closed window path with the fill rule.
QPainterPath ScreenArea(const ce::ObjectGeometry& g, Qt::FillRule rule, const ScreenOf& screen);
// The 8 by 8 dot pattern of danger highlights (rows 0x55, 0x00, ...) and the see-through
// pattern of the object highlight (rows 0x00, 0xAA, ...) as brushes of the colour.
QBrush dangerDotBrush(QColor colour);
QBrush highlightDotBrush(QColor colour);

}  // namespace korvan::chartview
