#include <gtest/gtest.h>

#include "chartview/NoDataBackground.h"

namespace korvan::chartview {
namespace {

// The whole screen filled directly, the pattern anchored at `anchor`.
QImage directFill(const QRect& screen, ce::PresentationLibrary& library, int32_t scheme, QPoint anchor = {})
{
    QImage out(screen.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    painter.setBrushOrigin(anchor);
    ce::DrawContext ctx;
    ctx.dc = &painter;
    ctx.rect = screen;
    // Beyond the screen by a pixel, so that the fills reach its last column and row.
    const QPolygon outline(screen.adjusted(-1, -1, 1, 1));
    library.fillNoData(outline, ce::kNoDataFill, ctx, scheme);
    library.fillNoData(outline, ce::kNoDataPattern, ctx, scheme);
    painter.end();
    return out;
}

QImage cachedFill(NoDataBackground& cache, const QRect& screen, const std::shared_ptr<ce::PresentationLibrary>& library,
                  int32_t scheme, QPoint anchor = {})
{
    QImage out(screen.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    cache.paint(painter, screen, library, scheme, anchor);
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

    // The pattern keeps to its anchor (it moves with the chart when the view is panned).
    for (QPoint anchor : {QPoint(3, 5), QPoint(-13, 100), QPoint(8, -8)})
        EXPECT_EQ(cachedFill(cache, screen, library, ce::kDusk, anchor), directFill(screen, *library, ce::kDusk, anchor))
            << anchor.x() << "," << anchor.y();
    EXPECT_NE(cachedFill(cache, screen, library, ce::kDusk, QPoint(3, 5)), cachedFill(cache, screen, library, ce::kDusk));

    // Nothing without a presentation library.
    EXPECT_EQ(cachedFill(cache, screen, nullptr, ce::kDayBright).pixel(5, 5), QColor(Qt::white).rgb());
}

// A frame laid with the background at once has the pixels of one painted with it, in every
// colour scheme; a frame it cannot lay is left as it was.
TEST(NoDataBackground, AFrameLaidWithItHasThePixelsOfOnePaintedWithIt)
{
    auto library = std::make_shared<ce::PresentationLibrary>("S52");
    NoDataBackground cache;
    const QRect screen(QPoint(-640, -511), QPoint(639, 512));  // a whole frame, cut among the painters
    for (const int32_t scheme : {ce::kDayBright, ce::kDusk, ce::kNight})
        for (const QPoint anchor : {QPoint(0, 0), QPoint(3, 5), QPoint(-13, 100)}) {
            SCOPED_TRACE(testing::Message() << scheme << " at " << anchor.x() << "," << anchor.y());
            QImage laid(screen.size(), QImage::Format_RGB32);
            laid.fill(Qt::white);
            ASSERT_TRUE(cache.fill(laid, screen, library, scheme, anchor));
            EXPECT_EQ(laid, cachedFill(cache, screen, library, scheme, anchor));
            EXPECT_EQ(laid, directFill(screen, *library, scheme, anchor));
        }
    struct {
        const char* legend;
        QSize size;
        QImage::Format format;
        std::shared_ptr<ce::PresentationLibrary> library;
    } refused[] = {
        {"another size", QSize(1280, 1000), QImage::Format_RGB32, library},
        {"another format", QSize(1280, 1024), QImage::Format_RGB16, library},
        {"no library", QSize(1280, 1024), QImage::Format_RGB32, nullptr},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.legend);
        QImage frame(r.size, r.format);
        frame.fill(Qt::white);
        const QImage before = frame;
        EXPECT_FALSE(cache.fill(frame, screen, r.library, ce::kDayBright, QPoint(3, 5)));
        EXPECT_EQ(frame, before);
    }
}

}  // namespace
}  // namespace korvan::chartview
