/*
 * Provides the brushes, marker and geometry conversions used to draw highlights over a chart.
 * Patterned fills paint only their set dots, which keeps the chart visible between them. Geometry
 * becomes window polygons or paths through a caller's position function, or through the view
 * itself, and painter state changed here is restored before returning.
 */
#include "chartview/DrawingHelpers.h"

#include <QBitmap>

#include "chartview/MapView.h"

namespace korvan::chartview {

namespace {
QBrush patternBrush(QColor colour, const uchar (&rows)[8])
{
    // Monochrome rows, most significant bit left; QBitmap::fromData reads the low bit first.
    uchar bits[8];
    for (int i = 0; i < 8; ++i) {
        uchar r = 0;
        // Mirrors the row: 0x55 has its leftmost pixel clear and becomes 0xAA, whose low bit, read
        // first, is also clear.
        for (int b = 0; b < 8; ++b)
            if (rows[i] & (0x80 >> b)) r |= uchar(1 << b);
        bits[i] = r;
    }
    return QBrush(colour, QBitmap::fromData(QSize(8, 8), bits));
}
constexpr uchar kDangerDots[8] = {0x55, 0x00, 0x55, 0x00, 0x55, 0x00, 0x55, 0x00};
// Uses the odd rows where the danger dots use the even ones, so the two patterns share no pixel
// when drawn from the same brush origin.
constexpr uchar kHighlightDots[8] = {0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA};
}  // namespace

QBrush dangerDotBrush(QColor colour) { return patternBrush(colour, kDangerDots); }
QBrush highlightDotBrush(QColor colour) { return patternBrush(colour, kHighlightDots); }

void FillRegionTransparent(QPainter& dc, const QPainterPath& area, const QBrush& brush)
{
    if (area.isEmpty() || brush.style() == Qt::NoBrush) return;
    dc.save();
    // In opaque mode the clear bits would be painted in the background colour and hide the chart.
    dc.setBackgroundMode(Qt::TransparentMode);
    dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
    dc.fillPath(area, brush);
    dc.restore();
}

void DrawSquareMarker(QPainter& dc, QPoint c, int size, const QPen& pen, const QPen* framePen, const QBrush& brush)
{
    const int half = size / 2;
    // Both corner points belong to the rectangle, so sizes 8 and 9 each give half 4 and a
    // rectangle 9 wide.
    const QRect square(QPoint(c.x() - half, c.y() - half), QPoint(c.x() + half, c.y() + half));
    dc.save();
    // Drawn first so that the main pen lies on top; a wider frame pen stays visible as a rim.
    if (framePen) {
        dc.setBrush(Qt::NoBrush);
        dc.setPen(*framePen);
        dc.drawRect(square);
    }
    dc.setPen(pen);
    if (brush.style() == Qt::SolidPattern) {
        dc.setBrush(brush);
        dc.drawRect(square);
    } else {
        dc.setBrush(Qt::NoBrush);
        dc.drawRect(square);
        QPainterPath path;
        path.addRect(square);
        // With no brush this call returns at once and only the outline remains.
        FillRegionTransparent(dc, path, brush);
    }
    dc.restore();
}

std::vector<QPolygon> ScreenLines(const ce::ObjectGeometry& g, const ScreenOf& screen)
{
    std::vector<QPolygon> lines;
    for (const ce::GeoChain& edge : g.edges) {
        // An edge without points still adds an empty polygon, so line indexes match edge indexes.
        QPolygon& line = lines.emplace_back();
        for (const ce::GeoPoint& p : edge) line << screen(p);
    }
    return lines;
}

QPainterPath ScreenArea(const ce::ObjectGeometry& g, Qt::FillRule rule, const ScreenOf& screen)
{
    // All rings share one path so that the fill rule can relate them: under the odd-even rule a
    // ring inside another becomes a hole.
    QPainterPath area;
    area.setFillRule(rule);
    for (const ce::GeoFace& face : g.faces)
        for (const ce::GeoChain& ring : face) {
            QPolygon poly;
            for (const ce::GeoPoint& p : ring) poly << screen(p);
            area.addPolygon(poly);
            // Closes rings whose last point does not repeat the first.
            area.closeSubpath();
        }
    return area;
}

bool BuildPolygonRegions(const std::vector<ce::GeoPoint>& positions, const MapView& view, QPolygon& out)
{
    // Cleared before the test, so a false result also leaves no old points behind.
    out.clear();
    if (positions.empty()) return false;
    for (const ce::GeoPoint& p : positions) {
        QPoint s;
        view.GeoToScreen(p, s);
        out << s;
    }
    return true;
}

}  // namespace korvan::chartview
