#include "core/colours/SchemeCursors.h"

#include <QPixmap>

namespace korvan::core {

ColorRef SchemeCursorColour(ColorRef cursorColour, int scheme) {
    if (scheme == 1) return cursorColour + 0x000810;
    if (scheme == 2) return cursorColour + 0x102040;
    return cursorColour;
}

QImage SchemeCursorImage(const QImage& picture, ColorRef colour) {
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb cursor = qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb rgb = line[x] & 0x00FFFFFFu;
            if (rgb == 0x00FF0000u) line[x] = cursor;            // pure red (0x0000FF)
            else if (rgb == 0x000000FFu) line[x] = 0x000000FFu;  // blue (0xFF0000): transparent
            else line[x] = rgb | 0xFF000000u;
        }
    }
    return out;
}

std::optional<QCursor> CursorRegistry::Get(int number) const {
    const auto it = cursors_.find(number);
    if (it == cursors_.end()) return std::nullopt;
    return it->second;
}

CursorRegistry& ScreenCursors() {
    static CursorRegistry registry;
    return registry;
}

void SchemeCursors::Build(const QImage& picture1, const QImage& picture2, ColorRef cursorColour,
                          int scheme, CursorRegistry& registry) {
    if (scheme < 0 || scheme > 2 || made_[scheme]) return;
    const ColorRef colour = SchemeCursorColour(cursorColour, scheme);
    registry.Set(11 + scheme, QCursor(QPixmap::fromImage(SchemeCursorImage(picture1, colour)), 16, 16));
    registry.Set(14 + scheme, QCursor(QPixmap::fromImage(SchemeCursorImage(picture2, colour)), 16, 16));
    made_[scheme] = true;
}

}  // namespace korvan::core
