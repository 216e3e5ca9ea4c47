#pragma once
// Draws one symbol with QPainter: a line style along a path's figures, an area pattern as a
// hatched band inside them, a point symbol or a text at a point, a complex line as a dashed
// line with its mark; colours given, sizes in millimetres at the target's resolution.

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include <optional>
#include <string>

#include "outside/charttoolkit/portrayal/SymbolSets.h"

namespace sdk::vis::sdl {

struct SymbolStyle {
    double width = 1;          // WIDTH, in the symbol's units
    QColor colour;
    std::optional<QColor> halo;
    std::u16string text;       // STRING of a text
    double scale = 1;
    double dotsPerInch = 96;
};

// Draws on the painter as it stands (its transform set); `path` none: at (0, 0). Returns the
// device rectangle drawn over (empty for nothing).
QRectF DrawSymbol(QPainter& painter, const Symbol& symbol, const SymbolStyle& style, const std::optional<QPainterPath>& path);

}  // namespace sdk::vis::sdl
