/*
 * Sets the painter's state piece by piece, since an open painter has no call that restores its
 * defaults. The values that are not fixed here come from a probe painter, opened once and
 * remembered.
 */
#include "overlay/CanvasReset.h"

#include <QImage>

#include "overlay/targets/PenCache.h"

namespace korvan::overlay {

namespace {

// What a painter opened on a 32-bit image starts with, read once from such a painter.
struct Opening {
    QPainter::RenderHints hints;
    Qt::LayoutDirection direction;
};
const Opening& OpeningState()
{
    // The static makes the probe run on the first call only; fresh is declared after probe, so it
    // is destroyed before the image it paints on.
    static const Opening opening = [] {
        QImage probe(1, 1, QImage::Format_RGB32);
        QPainter fresh(&probe);
        return Opening{fresh.renderHints(), fresh.layoutDirection()};
    }();
    return opening;
}

}  // namespace

void ResetCanvas(QPainter& canvas, const QFont& font)
{
    static const QPen kPen;
    static const QBrush kNoBrush;
    static const QBrush kBackground(Qt::white);
    const Opening& opening = OpeningState();
    canvas.resetTransform();
    canvas.setClipping(false);
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // setRenderHints changes only the hints it is given, so the others are cleared first and the
    // opening ones then set.
    canvas.setRenderHints(~opening.hints, false);
    canvas.setRenderHints(opening.hints, true);
    canvas.setOpacity(1.0);
    canvas.setPen(kPen);
    canvas.setBrush(kNoBrush);
    canvas.setBrushOrigin(0, 0);
    canvas.setBackground(kBackground);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setLayoutDirection(opening.direction);
    SetFont(canvas, font);
}

}  // namespace korvan::overlay
