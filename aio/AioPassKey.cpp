/*
 * Gathers what a canvas, its painter and its picture contribute to a pass into one value that can
 * be compared with the key of an earlier pass.
 */
#include "aio/AioPassKey.h"

namespace navtor {

ViewKey ViewKeyOf(const korvan::chartview::AioCanvas& canvas, const QPainter& dc, const QImage& picture)
{
    const ce::DrawContext& ctx = canvas.context;
    ViewKey key;
    if (ctx.projection) {
        key.projection = ctx.projection->get();
        key.screen = ctx.projection->screenSize();
        // Puts the chart manager's presentation value into the key, so a change of it makes the
        // keys differ even when the projection is the same.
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

}  // namespace navtor
