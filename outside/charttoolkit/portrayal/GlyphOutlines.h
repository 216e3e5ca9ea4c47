#pragma once
// A label's glyphs placed as QPainterPath::addText places them (the text engine shapes the text,
// kerning and fallback fonts included), each glyph's outline and halo worked out once per font,
// glyph and halo width and shared by every drawing thread. Notice names share their letters: a
// view of hundreds of new names asks the font for a few dozen glyph outlines and strokes a few
// dozen halos, where each name's own outline and halo took the font engine and the stroker some
// 0.2 ms and 100-200 kB a label.

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace sdk::vis::sdl {

// One glyph, or a whole text's outline as one (see OutlineOfText), its origin at (0, 0). Filled
// once where it is made: the paint engine works a path's fill data out, into the path, as it
// first fills it, and a kept glyph is filled by several threads at once.
struct GlyphOutline {
    // Both with their curves as lines (CurvesAsLines): on a shifted painter they fill the pixels
    // the curves fill, without splitting the curves again at each fill.
    QPainterPath lines;  // the outline
    QPainterPath halo;   // the stroke round it (round caps and joins); empty without a halo
    QRectF bounds;       // of the outline with its curves, as QPainterPath::boundingRect gives it
    QRectF linesBounds;  // of `lines`
    QRectF haloBounds;   // of `halo`
};

struct PlacedGlyph {
    std::shared_ptr<const GlyphOutline> outline;
    QPointF origin;  // pixels
};

// The glyphs of `text` in `font`, the first on the baseline at (0, 0), with halos `haloWidth`
// pixels wide (0: none). None for a text with a tab: QPainterPath::addText gives a tab the width
// of its own item, the text engine's glyphs stand at its tab stops.
std::optional<std::vector<PlacedGlyph>> PlacedGlyphsOf(const QFont& font, const QString& text, double haloWidth);

// A text's outline as QPainterPath::addText makes it from (0, 0), as one glyph of its own.
std::shared_ptr<const GlyphOutline> OutlineOfText(const QFont& font, const QString& text, double haloWidth);

// The placed glyphs' bounds together (`bounds`: one of GlyphOutline's rectangles); a null
// rectangle when none has any.
QRectF BoundsOfGlyphs(const std::vector<PlacedGlyph>& placed, QRectF GlyphOutline::*bounds);

}  // namespace sdk::vis::sdl
