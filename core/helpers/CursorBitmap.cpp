/*
 * Builds a cursor in two steps: the picture is split into a mask and a colour image, then Qt joins
 * them into a masked pixmap. The split works on QImage alone, while the cursor step uses QPixmap,
 * which needs a running QGuiApplication.
 */
#include "core/helpers/CursorBitmap.h"

#include <QBitmap>
#include <QPixmap>

#include <exception>

#include "platform/win/Trace.h"

namespace korvan::core {

namespace {

QRgb ToQRgb(uint32_t colourRef) {
    // Windows keeps red in the lowest byte, QRgb in bits 16 to 23, so 0x000000FF becomes red 255,
    // green 0, blue 0.
    return qRgb(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

}  // namespace

std::pair<QImage, QImage> SplitCursorBitmap(const QImage& picture, uint32_t transparentColour) {
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QImage mask(source.size(), QImage::Format_RGB32);
    QImage colour(source.size(), QImage::Format_RGB32);
    const QRgb transparent = ToQRgb(transparentColour) & 0x00FFFFFFu;
    for (int x = 0; x < source.width(); ++x) {
        for (int y = 0; y < source.height(); ++y) {
            // Alpha is masked off on both sides, so only red, green and blue decide the match.
            const QRgb pixel = source.pixel(x, y) & 0x00FFFFFFu;
            const bool clear = pixel == transparent;
            mask.setPixel(x, y, clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            colour.setPixel(x, y, clear ? qRgb(0, 0, 0) : (pixel | 0xFF000000u));
        }
    }
    return {mask, colour};
}

std::optional<QCursor> CreateCursorFromBitmap(const QImage* picture, uint32_t transparentColour, int hotX, int hotY) {
    if (!picture || picture->isNull()) return std::nullopt;
    try {
        auto [mask, colour] = SplitCursorBitmap(*picture, transparentColour);
        if (mask.isNull() || colour.isNull()) return std::nullopt;
        // The cursor shows the colour picture where the mask is black.
        QPixmap pixmap = QPixmap::fromImage(colour);
        pixmap.setMask(QBitmap::fromImage(mask.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor)));
        // Qt centres the hot spot on an axis whose value is negative.
        return QCursor(pixmap, hotX, hotY);
    } catch (const std::exception& e) {
        win::LogError("CreateCursorFromBitmap", e.what());
        return std::nullopt;
    }
}

}  // namespace korvan::core
