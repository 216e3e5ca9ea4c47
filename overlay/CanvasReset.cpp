#include "overlay/CanvasReset.h"

namespace korvan::overlay {

void ResetCanvas(QPainter& canvas, const QFont& opened)
{
    static const QPen kPen;
    static const QBrush kNoBrush;
    static const QBrush kBackground(Qt::white);
    canvas.resetTransform();
    canvas.setClipping(false);
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    canvas.setRenderHints(canvas.renderHints(), false);
    canvas.setOpacity(1.0);
    canvas.setPen(kPen);
    canvas.setBrush(kNoBrush);
    canvas.setBrushOrigin(0, 0);
    canvas.setBackground(kBackground);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setLayoutDirection(Qt::LeftToRight);
    canvas.setFont(opened);
}

}  // namespace korvan::overlay
