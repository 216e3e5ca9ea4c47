#include <gtest/gtest.h>

#include "chartview/NoDataBackground.h"

namespace korvan::chartview {
namespace {

// The whole screen filled directly, as a drawing without the cache does it.
QImage directFill(const QRect& screen, ce::PresentationLibrary& library, int32_t scheme)
{
    QImage out(screen.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    ce::DrawContext ctx;
    ctx.dc = &painter;
    ctx.rect = screen;
    library.fillNoData(QPolygon(screen), ce::kNoDataFill, ctx, scheme);
    library.fillNoData(QPolygon(screen), ce::kNoDataPattern, ctx, scheme);
    painter.end();
    return out;
}

QImage cachedFill(NoDataBackground& cache, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library,
                  int32_t scheme)
{
    QImage out(screen.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    cache.paint(painter, screen, library, scheme);
    painter.end();
    return out;
}

TEST(NoDataBackground, EveryCopyEqualsAFreshFillOfItsScreenAndScheme)
{
    auto library = std::make_shared<ce::PresentationLibrary>("S52");
    NoDataBackground cache;
    const QRect screen(QPoint(-64, -47), QPoint(63, 48));  // centred, 128 x 96
    const QRect wider(QPoint(-80, -47), QPoint(79, 48));
    struct {
        QRect screen;
        int32_t scheme;
    } steps[] = {{screen, ce::kDayBright}, {screen, ce::kDayBright}, {screen, ce::kNight}, {wider, ce::kNight}, {screen, ce::kDusk}};
    for (const auto& s : steps)
        EXPECT_EQ(cachedFill(cache, s.screen, library, s.scheme), directFill(s.screen, *library, s.scheme)) << s.scheme;
    EXPECT_NE(directFill(screen, *library, ce::kDayBright), directFill(screen, *library, ce::kNight));

    // Nothing without a presentation library.
    EXPECT_EQ(cachedFill(cache, screen, nullptr, ce::kDayBright).pixel(5, 5), QColor(Qt::white).rgb());
}

}  // namespace
}  // namespace korvan::chartview
