/*
 * Finds a pen or brush by its attributes with a linear search of a small table and gives the
 * painter the kept one. On a miss the new one overwrites the entry at a rotating index, so a hit
 * does not prolong an entry's life.
 */
#include "overlay/targets/PenCache.h"

#include <array>

namespace korvan::overlay {

namespace {

struct KeptPen {
    Colour colour = 0;
    // Keeps an unfilled entry from matching a request of zero or positive width.
    int width = -1;
    Qt::PenStyle style = Qt::NoPen;
    Qt::PenCapStyle cap = Qt::SquareCap;
    QPen pen;
};
// Enough for the colours and widths of one pass; the oldest is replaced when a pen is missing.
std::array<KeptPen, 32> keptPens;
size_t nextPenToReplace = 0;

struct KeptBrush {
    Colour colour = 0;
    // No colour value is reserved for an unfilled entry, so a flag tells it from a kept brush of
    // colour 0.
    bool made = false;
    QBrush brush;
};
std::array<KeptBrush, 16> keptBrushes;
size_t nextBrushToReplace = 0;

}  // namespace

void SetPen(QPainter& canvas, Colour colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    for (const KeptPen& k : keptPens)
        if (k.width == width && k.colour == colour && k.style == style && k.cap == cap) return canvas.setPen(k.pen);
    KeptPen& k = keptPens[nextPenToReplace];
    nextPenToReplace = (nextPenToReplace + 1) % keptPens.size();
    k = {colour, width, style, cap, QPen(ToQColor(colour), width, style, cap)};
    canvas.setPen(k.pen);
}

void SetBrush(QPainter& canvas, Colour colour)
{
    for (const KeptBrush& k : keptBrushes)
        if (k.made && k.colour == colour) return canvas.setBrush(k.brush);
    KeptBrush& k = keptBrushes[nextBrushToReplace];
    nextBrushToReplace = (nextBrushToReplace + 1) % keptBrushes.size();
    k = {colour, true, QBrush(ToQColor(colour))};
    canvas.setBrush(k.brush);
}

void SetFont(QPainter& canvas, const QFont& font)
{
    if (!(canvas.font() == font)) canvas.setFont(font);
}

}  // namespace korvan::overlay
