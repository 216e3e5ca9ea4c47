#include "aio/AioPassKey.h"

#include <cstring>

namespace navtor {

ViewKey ViewKeyOf(const korvan::chartview::AioCanvas& canvas, const QPainter& dc, const QImage& picture)
{
    const ce::DrawContext& ctx = canvas.context;
    ViewKey key;
    if (ctx.projection) {
        key.projection = ctx.projection->get();
        key.screen = ctx.projection->screenSize();
        key.dotsPerInch = ResolutionDpi(key.projection);
    }
    key.rotationDeg = ctx.viewport ? ctx.viewport->rotationDeg() : 0.0;
    key.sceneRect = ctx.rect;
    key.device = dc.deviceTransform();
    key.picture = picture.size();
    key.bytesPerLine = picture.bytesPerLine();
    key.format = picture.format();
    return key;
}

bool SamePicture(const KeptPictureTexture& kept, const QImage& picture)
{
    if (!kept.pixels || !kept.texture || kept.size.width != uint32_t(picture.width()) || kept.size.height != uint32_t(picture.height()) ||
        kept.stride != uint32_t(picture.bytesPerLine()))
        return false;
    const size_t bytes = size_t(kept.stride) * kept.size.height;
    return kept.pixels->data.size() >= bytes && std::memcmp(kept.pixels->data.data(), picture.constBits(), bytes) == 0;
}

}  // namespace navtor
