#include "chartview/NoDataBackground.h"

namespace korvan::chartview {

void NoDataBackground::paint(QPainter& dc, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library,
                             int32_t scheme)
{
    if (!library || screen.isEmpty()) return;
    if (image_.isNull() || screen != screen_ || scheme != scheme_ || library != library_) {
        // Transparent where the fills leave the screen uncovered, so the scene's own fill shows
        // there as it would under a fresh fill.
        image_ = QImage(screen.size(), QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
        QPainter painter(&image_);
        ce::DrawContext ctx;
        ctx.dc = &painter;
        ctx.rect = screen;
        const QPolygon outline(screen);
        library->fillNoData(outline, ce::kNoDataFill, ctx, scheme);
        library->fillNoData(outline, ce::kNoDataPattern, ctx, scheme);
        screen_ = screen;
        scheme_ = scheme;
        library_ = library;
    }
    dc.drawImage(0, 0, image_);
}

}  // namespace korvan::chartview
