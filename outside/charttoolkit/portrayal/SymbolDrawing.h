#pragma once
// Draws one symbol with QPainter: a line style along a path's figures, an area pattern as a
// hatched band inside them, a point symbol or a text at a point, a complex line as a dashed
// line with its mark; colours given, sizes in millimetres at the target's resolution.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <optional>
#include <string>

#include "outside/charttoolkit/portrayal/LabelOutlines.h"
#include "outside/charttoolkit/portrayal/SymbolSets.h"

namespace sdk::vis::sdl {

struct SymbolStyle {
    double width = 1;          // WIDTH, in the symbol's units
    QColor colour;
    std::optional<QColor> halo;
    std::u16string text;       // STRING of a text
    double scale = 1;
    double dotsPerInch = 96;
    // The label's outline laid out already (see LabelOutlineFor); none: laid out as it is drawn.
    std::optional<LabelOutline> laidOut;
};

// The outline of the label a symbol draws in its style (a point symbol's or a complex line's
// mark, a text); none for a symbol without one. A drawing that may run on another thread takes it
// along, so that no font is asked for there.
std::optional<LabelOutline> LabelOutlineFor(const Symbol& symbol, const SymbolStyle& style);

// Draws on the painter as it stands (its transform set); `path` none: at (0, 0). `rows`: the
// device rows the painter paints, its clip exactly those (null: no clip). Returns the device
// rectangle drawn over (empty for nothing).
QRectF DrawSymbol(QPainter& painter, const Symbol& symbol, const SymbolStyle& style, const std::optional<QPainterPath>& path,
                  const QRect* rows = nullptr);

// What DrawSymbol would return on a painter in `transform`, and the device rectangle it may
// paint in (the anti-aliased edges and halos included), found without drawing.
struct SymbolExtent {
    QRectF drawn;
    QRectF reach;
};
SymbolExtent SymbolExtentOf(const QTransform& transform, const Symbol& symbol, const SymbolStyle& style, const std::optional<QPainterPath>& path);

}  // namespace sdk::vis::sdl
