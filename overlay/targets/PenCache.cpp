#include "overlay/targets/PenCache.h"

#include <array>

namespace korvan::overlay {

namespace {

struct KeptPen {
    Colour colour = 0;
    int width = -1;
    Qt::PenStyle style = Qt::NoPen;
    Qt::PenCapStyle cap = Qt::SquareCap;
    QPen pen;
};
// Enough for the colours and widths of one pass; the oldest is replaced when a pen is missing.
std::array<KeptPen, 32> kept;
size_t nextToReplace = 0;

}  // namespace

void SetPen(QPainter& canvas, Colour colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    for (const KeptPen& k : kept)
        if (k.width == width && k.colour == colour && k.style == style && k.cap == cap) return canvas.setPen(k.pen);
    KeptPen& k = kept[nextToReplace];
    nextToReplace = (nextToReplace + 1) % kept.size();
    k = {colour, width, style, cap, QPen(ToQColor(colour), width, style, cap)};
    canvas.setPen(k.pen);
}

}  // namespace korvan::overlay
