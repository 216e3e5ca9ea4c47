#include "outside/charttoolkit/portrayal/SymbolDrawing.h"

#include <QFont>
#include <QPainterPathStroker>

#include <algorithm>

namespace sdk::vis::sdl {

namespace {

double Pixels(double mm, double dotsPerInch) { return mm * dotsPerInch / 25.4; }

QString Text(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// A text or mark centred on `at`, with a halo when given.
QRectF DrawLabel(QPainter& painter, const QString& text, double heightPx, const QPointF& at, const QColor& colour,
                 const std::optional<QColor>& halo)
{
    if (text.isEmpty() || heightPx <= 0) return {};
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(1, int(heightPx + 0.5)));
    font.setBold(true);
    QPainterPath label;
    label.addText(0, 0, font, text);
    const QRectF box = label.boundingRect();
    label.translate(at - box.center());
    if (halo) painter.strokePath(label, QPen(*halo, std::max(1.0, heightPx / 6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(label, colour);
    return painter.transform().mapRect(label.boundingRect());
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
        // A band along the inside of the outline, hatched and lightly filled.
        QPainterPathStroker stroker;
        stroker.setWidth(2 * Pixels(style.width * symbol.unitMm, style.dotsPerInch) * style.scale);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath band = path->intersected(stroker.createStroke(*path));
        QColor light = style.colour;
        light.setAlphaF(0.3f);
        painter.fillPath(band, light);
        QBrush hatch(style.colour, Qt::BDiagPattern);
        painter.fillPath(band, hatch);
        return painter.transform().mapRect(band.boundingRect());
    }
    case SymbolKind::Point:
        return DrawLabel(painter, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, style.halo);
    case SymbolKind::Text:
        return DrawLabel(painter, Text(style.text), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, style.halo);
    }
    return {};
}

}  // namespace sdk::vis::sdl
