// Kept text layouts write a text as the painter's drawText writes it.

#include "core/helpers/TextLayouts.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace korvan::core {
namespace {

TEST(TextLayouts, KeptLayoutsWriteTheTextAsDrawTextDoes)
{
    TextLayouts layouts;
    QFont font("DejaVu Sans");
    font.setPointSize(8);
    const QString text = QStringLiteral("MV NORDIC STAR 12.3 kn");
    EXPECT_EQ(layouts.Get(font, text).width, QFontMetrics(font).horizontalAdvance(text));
    // Both images get the same size, format and white background, so the comparison at the end
    // fails on a single differing pixel.
    QImage direct(220, 30, QImage::Format_RGB32), kept(220, 30, QImage::Format_RGB32);
    direct.fill(Qt::white);
    kept.fill(Qt::white);
    {
        QPainter canvas(&direct);
        canvas.setFont(font);
        canvas.setPen(Qt::black);
        // drawText takes the baseline while Draw takes the top of the line, so the ascent is added
        // here to bring both texts to y = 6.
        canvas.drawText(QPoint(4, 6 + QFontMetrics(font).ascent()), text);
    }
    {
        QPainter canvas(&kept);
        canvas.setPen(Qt::black);
        // The painter still has its default font, so a font left behind by Draw would show.
        const QFont before = canvas.font();
        layouts.Draw(canvas, font, QPoint(4, 6), text);
        EXPECT_EQ(canvas.font(), before);
    }
    EXPECT_EQ(direct, kept);
    // Another font starts the keeper again.
    font.setPointSize(12);
    // A width kept from 8 points would fail here.
    EXPECT_EQ(layouts.Get(font, text).width, QFontMetrics(font).horizontalAdvance(text));
}

}  // namespace
}  // namespace korvan::core
