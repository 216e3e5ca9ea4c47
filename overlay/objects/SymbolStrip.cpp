/*
 * Builds one image that holds each symbol as a mask and in every colour, then copies symbols from
 * it onto a canvas. Build must run before Draw, which paints nothing while the image is null, and
 * again when the mariner colours change, since they are fixed in the pixels.
 */
#include "overlay/objects/SymbolStrip.h"

#include <QPainterPath>
#include <QPolygon>

namespace korvan::overlay {
namespace {

// The glyph of a code in a 16 x 16 cell, drawn with the painter's pen and brush.
void DrawGlyph(QPainter& p, int code)
{
    // Codes eight apart share a glyph: 20 % 8 is 4, the diamond.
    switch (code % 8) {
    case 0:  // square
        p.drawRect(3, 3, 9, 9);
        break;
    case 1:  // cross
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case 2:  // triangle
        p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(14, 13), QPoint(2, 13)}));
        break;
    case 3:  // circle with centre
        p.drawEllipse(QRect(2, 2, 12, 12));
        p.drawPoint(8, 8);
        break;
    case 4:  // diamond
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(14, 8), QPoint(8, 14), QPoint(1, 8)}));
        break;
    case 5:  // flag
        p.drawLine(4, 14, 4, 2);
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 5), QPoint(4, 8)}));
        break;
    case 6:  // plus in a circle
        p.drawEllipse(QRect(1, 1, 14, 14));
        p.drawLine(8, 4, 8, 12);
        p.drawLine(4, 8, 12, 8);
        break;
    default:  // star
        p.drawLine(8, 1, 8, 15);
        p.drawLine(1, 8, 15, 8);
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
        break;
    }
}

}  // namespace

// The handle symbols: 10 a hollow square, 12 a hollow circle.
void SymbolStrip::DrawCell(QPainter& p, int code)
{
    // Tested first, because the remainders of 10 and 12 (2 and 4) would give a triangle and a
    // diamond.
    if (code == 10)
        p.drawRect(4, 4, 7, 7);
    else if (code == 12)
        p.drawEllipse(QRect(4, 4, 8, 8));
    else
        DrawGlyph(p, code);
}

void SymbolStrip::Build(const std::array<Colour, kSymbolColours>& mariner, const std::filesystem::path& file)
{
    const QSize layout(kSymbolCell * kSymbolCodes, kSymbolCell * kSymbolColours);
    if (!file.empty()) {
        QImage loaded(QString::fromStdString(file.string()));
        // Only the size is checked, at least 1037 x 136 pixels; an accepted image keeps its own
        // colours and `mariner` goes unused. A missing, unreadable or smaller one falls through to
        // the drawn strip.
        if (!loaded.isNull() && loaded.width() >= layout.width() && loaded.height() >= layout.height()) {
            strip_ = loaded.convertToFormat(QImage::Format_RGB32);
            return;
        }
    }
    strip_ = QImage(layout, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and black is what leaves the canvas unchanged under OR.
    strip_.fill(Qt::black);
    QPainter p(&strip_);
    for (int code = 0; code < kSymbolCodes; ++code) {
        for (int row = 0; row < kSymbolColours; ++row) {
            const int x = kSymbolCell * code, y = kSymbolCell * row;
            p.save();
            p.translate(x, y);
            // Keeps the 2-pixel pen from spilling into the neighbouring cells.
            p.setClipRect(0, 0, 16, 16);
            if (row == 0) {
                p.fillRect(0, 0, 16, 16, Qt::white);
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(Qt::NoBrush);
            } else {
                p.setPen(QPen(ToQColor(mariner[size_t(row)]), 2));
                p.setBrush(Qt::NoBrush);
            }
            DrawCell(p, code);
            p.restore();
        }
    }
}

void SymbolStrip::Draw(QPainter& canvas, int code, QPoint at, int colour) const
{
    if (strip_.isNull() || code < 0 || code >= kSymbolCodes) return;
    // Colour 0 or below must not reach row 0, which is the mask.
    const int row = colour <= 0 ? 1 : colour;
    if (row >= kSymbolColours) return;
    const int x = CellX(code);
    const QRect target(at.x() - 8, at.y() - 8, 16, 16);
    const QPainter::CompositionMode mode = canvas.compositionMode();
    // AND has to come first: it blackens the symbol's pixels so that OR sets the pure colour
    // there. In the reverse order the mask would erase the colour again.
    canvas.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    canvas.drawImage(target, strip_, QRect(x, 0, 16, 16));
    canvas.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    canvas.drawImage(target, strip_, QRect(x, kSymbolCell * row, 16, 16));
    canvas.setCompositionMode(mode);
}

}  // namespace korvan::overlay
