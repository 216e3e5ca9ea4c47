/*
 * Renders the no-data fill and pattern once into a cached picture one pattern period larger than
 * the screen, then places it on scenes so that the pattern lines up with an anchor. Both paint and
 * fill first call ready, which redraws the picture only when its inputs differ, and then take
 * their offset from cornerFor. The tile hash that filled returns is computed in ready as well.
 */
#include "chartview/NoDataBackground.h"

#include <QColor>

#include "outside/chartengine/draw/bands/FrameBands.h"

namespace korvan::chartview {

namespace {

bool opaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

}  // namespace

bool NoDataBackground::ready(const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library, int32_t scheme)
{
    if (!library || screen.isEmpty()) return false;
    // The library is compared by pointer; holding it in library_ keeps that address from being
    // reused by another library.
    if (!image_.isNull() && screen == screen_ && scheme == scheme_ && library == library_) return true;
    // The extra period makes up for the shift by cornerFor: a 1600 pixel wide screen gives a 1608
    // pixel picture, which still reaches 1600 when its corner is at -8.
    const QRect covered = screen.adjusted(0, 0, kPatternPeriod, kPatternPeriod);
    image_ = QImage(covered.size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is read and converted below.
        QPainter painter(&image_);
        ce::DrawContext ctx;
        ctx.dc = &painter;
        ctx.rect = covered;
        const QPolygon outline(covered.adjusted(-1, -1, 1, 1));  // beyond the picture: every pixel filled
        library->fillNoData(outline, ce::kNoDataFill, ctx, scheme);
        library->fillNoData(outline, ce::kNoDataPattern, ctx, scheme);
    }
    // Opaque pixels are the same as RGB ones, which are copied onto a frame as they are.
    if (opaque(image_)) image_ = std::move(image_).convertToFormat(QImage::Format_RGB32);
    // FNV-1a over the tile's pixels (the picture repeats it from its top left).
    tile_ = 14695981039346656037ull;
    for (int y = 0; y < kPatternPeriod && y < image_.height(); ++y)
        for (int x = 0; x < kPatternPeriod && x < image_.width(); ++x) tile_ = (tile_ ^ image_.pixel(x, y)) * 1099511628211ull;
    screen_ = screen;
    scheme_ = scheme;
    library_ = library;
    return true;
}

QPoint NoDataBackground::cornerFor(QPoint anchor)
{
    // The % operator keeps the sign, so the second step brings negative values into 0 to 7: an
    // anchor of -3 has phase 5 and corner -3, an anchor of 11 has phase 3 and corner -5.
    auto phase = [](int v) { return ((v % kPatternPeriod) + kPatternPeriod) % kPatternPeriod; };
    return {phase(anchor.x()) - kPatternPeriod, phase(anchor.y()) - kPatternPeriod};
}

void NoDataBackground::paint(QPainter& dc, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library,
                             int32_t scheme, QPoint anchor)
{
    if (ready(screen, library, scheme)) dc.drawImage(cornerFor(anchor), image_);
}

bool NoDataBackground::fill(QImage& frame, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library,
                            int32_t scheme, QPoint anchor)
{
    if (frame.size() != screen.size() || !ready(screen, library, scheme)) return false;
    return ce::copyIntoFrame(frame, image_, cornerFor(anchor));
}

ce::FrameBackground NoDataBackground::filled(QPoint anchor) const { return {tile_, kPatternPeriod, anchor}; }

}  // namespace korvan::chartview
