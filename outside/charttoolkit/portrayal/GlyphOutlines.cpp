#include "outside/charttoolkit/portrayal/GlyphOutlines.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QRawFont>
#include <QTextLayout>

#include <tuple>

#include "outside/charttoolkit/portrayal/CurvesAsLines.h"
#include "outside/charttoolkit/portrayal/SharedKept.h"

namespace sdk::vis::sdl {

namespace {

// A glyph of a font at a pixel size, with its halo's width.
using GlyphKey = std::tuple<QString, QString, double, int, int, quint32, double>;  // family, style name, pixels, weight, style, index, halo

using KeptGlyph = std::shared_ptr<const GlyphOutline>;

size_t BytesOf(const KeptGlyph& glyph)
{
    return sizeof(GlyphOutline) + size_t(glyph->lines.elementCount() + glyph->halo.elementCount()) * sizeof(QPainterPath::Element);
}

// The glyphs of the fonts of a few scripts at a few sizes, some kilobytes each.
SharedKept<GlyphKey, KeptGlyph> glyphs(16384, size_t(32) << 20, BytesOf);

// Fills both paths once, with and without anti-aliasing, on a picture of their own, and works
// their bounds out: what a path keeps of its first fill and its first asking is kept before the
// glyph is shared.
void FilledOnce(const GlyphOutline& glyph)
{
    for (const QPainterPath* path : {&glyph.lines, &glyph.halo}) {
        path->boundingRect();
        path->controlPointRect();
        if (path->isEmpty()) continue;
        const QRect area = path->boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
        QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.translate(-area.topLeft());
        for (const bool smooth : {false, true}) {
            painter.setRenderHint(QPainter::Antialiasing, smooth);
            painter.fillPath(*path, Qt::black);
        }
    }
}

KeptGlyph OutlineOf(const QPainterPath& outline, double haloWidth)
{
    auto made = std::make_shared<GlyphOutline>();
    made->lines = CurvesAsLines(outline);
    if (haloWidth > 0) {
        const QPainterPathStroker stroker(QPen(Qt::black, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        made->halo = CurvesAsLines(stroker.createStroke(outline));
    }
    made->bounds = outline.boundingRect();
    made->linesBounds = made->lines.boundingRect();
    made->haloBounds = made->halo.boundingRect();
    FilledOnce(*made);
    return made;
}

}  // namespace

std::optional<std::vector<PlacedGlyph>> PlacedGlyphsOf(const QFont& font, const QString& text, double haloWidth)
{
    if (text.contains(u'\t')) return std::nullopt;
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<PlacedGlyph> placed;
    if (!line.isValid()) return placed;
    // The glyph runs stand on the line's baseline, its ascent below the top.
    const double baseline = line.y() + line.ascent();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QString family = raw.familyName(), style = raw.styleName();
        const double pixels = raw.pixelSize();
        const int weight = raw.weight(), slant = int(raw.style());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> origins = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < origins.size(); ++i) {
            const quint32 index = indexes[i];
            placed.push_back({glyphs.of({family, style, pixels, weight, slant, index, haloWidth},
                                        [&] { return OutlineOf(raw.pathForGlyph(index), haloWidth); }),
                              QPointF(origins[i].x(), origins[i].y() - baseline)});
        }
    }
    return placed;
}

std::shared_ptr<const GlyphOutline> OutlineOfText(const QFont& font, const QString& text, double haloWidth)
{
    QPainterPath outline;
    outline.addText(0, 0, font, text);
    return OutlineOf(outline, haloWidth);
}

QRectF BoundsOfGlyphs(const std::vector<PlacedGlyph>& placed, QRectF GlyphOutline::*bounds)
{
    QRectF together;
    for (const PlacedGlyph& glyph : placed) together |= ((*glyph.outline).*bounds).translated(glyph.origin);
    return together;
}

}  // namespace sdk::vis::sdl
