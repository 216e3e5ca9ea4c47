#pragma once
// The point symbols of the weather drawing, in device pixels: arrows, feathered wind arrows,
// the marks of high and low pressure centres and the tropical cyclone symbol. Directions are
// unit vectors on the device.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QLineF>
#include <QPolygonF>
#include <vector>

namespace ce::weather {

// Arrows and feathered wind arrows gathered for one drawing: their lines drawn in one go with a
// thin pen, their heads and pennants filled.
struct SymbolBatch {
    std::vector<QLineF> lines;
    std::vector<QPolygonF> solids;
};

// An arrow from `at` along `along` (unit vector) of `length` pixels with its head at the end.
void addArrow(SymbolBatch& batch, QPointF at, QPointF along, double length);

// A feathered wind arrow: the shaft from `at` towards where the wind comes from (`from`, unit
// vector), with a pennant for each 50 knots, a long feather for each 10 and a short one for 5,
// on the shaft's clockwise side; a ring for a calm (below 2.5 knots).
void addWindFeathers(SymbolBatch& batch, QPointF at, QPointF from, double knots);

void drawBatch(QPainter& dc, const SymbolBatch& batch, const QColor& colour);

// "H" or "L" with the value below it.
void drawPressureCentre(QPainter& dc, QPointF at, bool high, const QString& value, const QColor& colour);

// The tropical cyclone symbol: a ring with two hooked arms (turning anticlockwise in the
// northern hemisphere, clockwise in the southern).
void drawCycloneSymbol(QPainter& dc, QPointF at, double radius, bool south, const QColor& colour);

// A text centred on a point, with a halo of `halo` around its letters.
void drawCentredText(QPainter& dc, QPointF at, const QString& text, const QColor& colour, const QColor& halo);

}  // namespace ce::weather
