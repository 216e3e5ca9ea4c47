// A notice as the overlay draws it, its band and the outline over it, with the band drawn the
// quick way (one convex polygon filled as a ring in strips of rows, any other figure as the
// stroke cut by the outline, in one paint) holds the pixels of the band painted as the stroke
// along the outline cut by it, lightly filled and then hatched: only anti-aliased pixels along
// the band's inner edge differ (most by a few units, at a slanted corner up to 40).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cstdlib>

#include "outside/charttoolkit/portrayal/SymbolDrawing.h"

namespace sdk::vis::sdl {
namespace {

QPainterPath Polygon(std::initializer_list<QPointF> corners)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(QPolygonF(QList<QPointF>(corners)));
    path.closeSubpath();
    return path;
}

// The band as the stroke along the outline, cut by it: the light fill, then the hatching.
void PaintAsStroke(QPainter& painter, const QPainterPath& figure, double inside, const QColor& colour)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2 * inside);
    stroker.setJoinStyle(Qt::RoundJoin);
    const QPainterPath band = stroker.createStroke(figure);
    QColor light = colour;
    light.setAlphaF(0.3f);
    painter.save();
    painter.setClipPath(figure, Qt::IntersectClip);
    painter.fillPath(band, light);
    painter.fillPath(band, QBrush(colour, Qt::BDiagPattern));
    painter.restore();
}

TEST(AreaPattern, TheBandHoldsThePixelsOfTheStrokeCutByTheOutline)
{
    QPainterPath twoSquares = Polygon({{20, 20}, {90, 20}, {90, 90}, {20, 90}});
    twoSquares.addPath(Polygon({{120, 40}, {200, 40}, {200, 130}, {120, 130}}));
    const struct {
        const char* legend;
        QPainterPath figure;
    } figures[] = {
        {"a box a little wider than the band's two sides", Polygon({{40, 30}, {70.62, 30}, {70.62, 81.61}, {40, 81.61}})},
        {"a box all band", Polygon({{40, 30}, {62, 30}, {62, 75}, {40, 75}})},
        {"a large box", Polygon({{10, 12}, {230, 12}, {230, 200}, {10, 200}})},
        {"a slanted four-sided figure", Polygon({{30.3, 20.7}, {180.2, 35.1}, {150.9, 170.4}, {45.5, 190.25}})},
        {"a triangle, counter-clockwise", Polygon({{20, 200}, {240, 190}, {120.5, 15.5}})},
        {"a pentagon with a straight corner", Polygon({{130, 10}, {240, 90}, {200, 205}, {130, 205}, {60, 205}, {20, 90}})},
        {"an L, not convex", Polygon({{20, 20}, {120, 20}, {120, 100}, {220, 100}, {220, 200}, {20, 200}})},
        {"two figures", twoSquares},
        {"an open line round three sides", [] {
             QPainterPath line;
             line.moveTo(20, 20);
             line.lineTo(220, 20);
             line.lineTo(220, 200);
             line.lineTo(20, 200);
             return line;
         }()},
    };
    Symbol symbol;
    symbol.kind = SymbolKind::AreaPattern;
    symbol.unitMm = 1;
    SymbolStyle style;
    style.width = 3;
    style.colour = QColor(197, 69, 195);
    style.dotsPerInch = 124.46;  // the chart's 4900 dots a metre: a band of 14.7 pixels
    const double inside = 3 * style.dotsPerInch / 25.4;
    Symbol outline;  // the line drawn over every notice's band, 0.5 mm wide
    outline.kind = SymbolKind::Line;
    outline.unitMm = 0.1;
    SymbolStyle outlineStyle = style;
    outlineStyle.width = 5;
    const QRgb chart = QColor(212, 234, 238).rgba();
    const auto Chart = [chart] {
        QImage image(260, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(chart);
        return image;
    };
    for (const auto& row : figures)
        for (const QPointF shift : {QPointF(0, 0), QPointF(7, -3), QPointF(0.3, 0.7), QPointF(-1.5, 2.25)}) {
            SCOPED_TRACE(row.legend);
            SCOPED_TRACE(shift.x());
            QImage quick = Chart(), stroked = Chart();
            {
                QPainter painter(&quick);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(shift);
                DrawSymbol(painter, symbol, style, row.figure);
                DrawSymbol(painter, outline, outlineStyle, row.figure);
            }
            {
                QPainter painter(&stroked);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.translate(shift);
                PaintAsStroke(painter, row.figure, inside, style.colour);
                DrawSymbol(painter, outline, outlineStyle, row.figure);
            }
            int painted = 0, differing = 0, mostApart = 0;
            for (int y = 0; y < quick.height(); ++y)
                for (int x = 0; x < quick.width(); ++x) {
                    const QRgb a = quick.pixel(x, y), b = stroked.pixel(x, y);
                    painted += b != chart;
                    if (a == b) continue;
                    ++differing;
                    mostApart = std::max({mostApart, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                }
            EXPECT_GT(painted, 300) << "the band was drawn";
            EXPECT_LE(mostApart, 40) << "only partly covered pixels differ";
            EXPECT_LE(differing * 20, painted) << differing << " of " << painted << " pixels differ";
        }
}

}  // namespace
}  // namespace sdk::vis::sdl
