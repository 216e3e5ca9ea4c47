#include "chartview/SolidBars.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

namespace korvan::chartview {

namespace {

// The painter's image, when a bar's pixels are just the colour's value copied into it; null
// otherwise. A clipped painter is left to itself: its clip may be a path, which only the engine
// rasterises as it does.
QImage* directTarget(QPainter& dc, const QColor& colour)
{
    QPaintDevice* device = dc.device();
    const QPaintEngine* engine = dc.paintEngine();
    if (device == nullptr || engine == nullptr || device->devType() != QInternal::Image || engine->type() != QPaintEngine::Raster)
        return nullptr;
    // A painter's image is never shared while it paints (a copy taken meanwhile is a deep one),
    // so its rows are the painter's own.
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (!colour.rgba64().isOpaque() || dc.opacity() != 1.0 || dc.renderHints().testFlag(QPainter::Antialiasing) ||
        dc.combinedTransform().type() != QTransform::TxNone || dc.deviceTransform().type() != QTransform::TxNone ||
        dc.hasClipping() || !engine->systemClip().isEmpty())
        return nullptr;
    const QPainter::CompositionMode mode = dc.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source) return nullptr;
    return image;
}

}  // namespace

void fillSolidBars(QPainter& dc, const QColor& colour, std::span<const QRect> bars)
{
    if (bars.empty()) return;
    if (QImage* image = directTarget(dc, colour)) {
        // The value the raster engine stores for an opaque colour in each of the three formats.
        const QRgb value = colour.rgba64().toArgb32();
        const QRect reach = image->rect();
        uchar* const rows = image->bits();
        const qsizetype stride = image->bytesPerLine();
        for (const QRect& bar : bars) {
            const QRect r = bar.normalized() & reach;
            if (r.isEmpty()) continue;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(rows + y * stride);
                std::fill(row + r.left(), row + r.right() + 1, value);
            }
        }
        return;
    }
    const QPen pen = dc.pen();
    const QBrush brush = dc.brush();
    dc.setPen(Qt::NoPen);
    dc.setBrush(colour);
    dc.drawRects(bars.data(), int(bars.size()));
    dc.setBrush(brush);
    dc.setPen(pen);
}

}  // namespace korvan::chartview
