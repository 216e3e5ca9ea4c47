#include "chartview/NoDataBackground.h"

namespace korvan::chartview {

void NoDataBackground::paint(QPainter& dc, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library,
                             int32_t scheme, QPoint anchor)
{
    if (!library || screen.isEmpty()) return;
    if (image_.isNull() || screen != screen_ || scheme != scheme_ || library != library_) {
        const QRect covered = screen.adjusted(0, 0, kPatternPeriod, kPatternPeriod);
        image_ = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
        image_.fill(Qt::transparent);
        QPainter painter(&image_);
        ce::DrawContext ctx;
        ctx.dc = &painter;
        ctx.rect = covered;
        const QPolygon outline(covered.adjusted(-1, -1, 1, 1));  // beyond the picture: every pixel filled
        library->fillNoData(outline, ce::kNoDataFill, ctx, scheme);
        library->fillNoData(outline, ce::kNoDataPattern, ctx, scheme);
        screen_ = screen;
        scheme_ = scheme;
        library_ = library;
    }
    // The copy starts up to one period before the painter's origin, where the pattern's phase
    // is the anchor's.
    auto phase = [](int v) { return ((v % kPatternPeriod) + kPatternPeriod) % kPatternPeriod; };
    dc.drawImage(phase(anchor.x()) - kPatternPeriod, phase(anchor.y()) - kPatternPeriod, image_);
}

}  // namespace korvan::chartview
