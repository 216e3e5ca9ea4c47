/*
 * Checks the painter's device, the image's format and the painter's state, and hands out the image
 * only when all of them allow direct writing.
 */
#include "overlay/PlainImage.h"

namespace korvan::overlay {

QImage* PlainImageOf(QPainter& canvas)
{
    QPaintDevice* device = canvas.device();
    if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
    // The device type tested above is what makes this downcast valid.
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached() || canvas.hasClipping() || canvas.compositionMode() != QPainter::CompositionMode_SourceOver ||
        canvas.opacity() != 1.0 || !canvas.transform().isIdentity())
        return nullptr;
    return image;
}

}  // namespace korvan::overlay
