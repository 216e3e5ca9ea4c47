#include "core/colours/SchemeCursors.h"

#include "core/helpers/CursorBitmap.h"

#include <cstdint>

namespace korvan::core {

namespace {

constexpr uint32_t kCursorTransparent = 0xFF0000;  // blue, as a colour value 0x00BBGGRR
constexpr int kCursorHotSpot = 16;                 // pixels from the left and from the top

}  // namespace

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
    const QImage image1 = SchemeCursorImage(picture1, colour);
    const QImage image2 = SchemeCursorImage(picture2, colour);
    if (auto cursor = CreateCursorFromBitmap(&image1, kCursorTransparent, kCursorHotSpot, kCursorHotSpot))
        registry.Set(11 + scheme, *cursor);
    if (auto cursor = CreateCursorFromBitmap(&image2, kCursorTransparent, kCursorHotSpot, kCursorHotSpot))
        registry.Set(14 + scheme, *cursor);
    made_[scheme] = true;
}

}  // namespace korvan::core
