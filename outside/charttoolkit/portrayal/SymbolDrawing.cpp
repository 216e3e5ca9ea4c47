#include "outside/charttoolkit/portrayal/SymbolDrawing.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

#include "outside/charttoolkit/portrayal/LabelOutlines.h"

namespace sdk::vis::sdl {

namespace {

double Pixels(double mm, double dotsPerInch) { return mm * dotsPerInch / 25.4; }

QString Text(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// A text or mark centred on `at`, with a halo when given.
QRectF DrawLabel(QPainter& painter, const QString& text, double heightPx, const QPointF& at, const QColor& colour,
                 const std::optional<QColor>& halo)
{
    if (text.isEmpty() || heightPx <= 0) return {};
    const int pixels = std::max(1, int(heightPx + 0.5));
    const double haloWidth = halo ? std::max(1.0, heightPx / 6) : 0.0;
    const LabelOutline outline = LabelOutlineOf(text, pixels, haloWidth);
    // Opaque colours filled without anti-aliasing on a shifted painter: the label's picture,
    // which holds the same pixels, is copied whole pixels away.
    const bool copied = painter.transform().type() <= QTransform::TxTranslate && !painter.testRenderHint(QPainter::Antialiasing) &&
                        painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0 &&
                        colour.alpha() == 255 && (!halo || halo->alpha() == 255);
    if (!copied) {
        const QPainterPath label = outline.text.translated(at);
        if (halo) painter.fillPath(outline.halo.translated(at), *halo);
        painter.fillPath(label, colour);
        return painter.transform().mapRect(label.boundingRect());
    }
    const QPointF device = painter.transform().map(at);
    const QPointF whole(std::floor(device.x()), std::floor(device.y()));
    const LabelPicture picture = LabelPictureOf(text, pixels, haloWidth, colour, halo, device - whole);
    painter.save();
    painter.resetTransform();
    painter.drawImage(whole.toPoint() + picture.offset, picture.image);
    painter.restore();
    return outline.text.boundingRect().translated(device);
}

}  // namespace

QRectF DrawSymbol(QPainter& painter, const Symbol& symbol, const SymbolStyle& style, const std::optional<QPainterPath>& path)
{
    const QPointF centre = path ? path->boundingRect().center() : QPointF(0, 0);
    switch (symbol.kind) {
    case SymbolKind::Line:
    case SymbolKind::ComplexLine: {
        if (!path) return {};
        QPen pen(style.colour, std::max(1.0, Pixels(style.width * symbol.unitMm, style.dotsPerInch) * style.scale));
        pen.setJoinStyle(Qt::RoundJoin);
        if (symbol.kind == SymbolKind::ComplexLine) pen.setStyle(Qt::DashLine);
        painter.strokePath(*path, pen);
        if (symbol.kind == SymbolKind::ComplexLine)
            DrawLabel(painter, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, std::nullopt);
        return painter.transform().mapRect(path->boundingRect());
    }
    case SymbolKind::AreaPattern: {
        if (!path || style.width <= 0) return {};
        // A band along the inside of the outline, hatched and lightly filled: the stroke along
        // the outline, painted inside it (the painter's clip cuts it, as the outline's own fill
        // would edge it).
        QPainterPathStroker stroker;
        stroker.setWidth(2 * Pixels(style.width * symbol.unitMm, style.dotsPerInch) * style.scale);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath band = stroker.createStroke(*path);
        QColor light = style.colour;
        light.setAlphaF(0.3f);
        painter.save();
        painter.setClipPath(*path, Qt::IntersectClip);
        painter.fillPath(band, light);
        painter.fillPath(band, QBrush(style.colour, Qt::BDiagPattern));
        painter.restore();
        return painter.transform().mapRect(band.boundingRect() & path->boundingRect());
    }
    case SymbolKind::Point:
        return DrawLabel(painter, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, style.halo);
    case SymbolKind::Text:
        return DrawLabel(painter, Text(style.text), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, style.halo);
    }
    return {};
}

}  // namespace sdk::vis::sdl
