// A label copied from its kept picture holds the pixels it would have filled in place, wherever
// it stands within a pixel and however the painter is shifted; the kept labels of a view over
// thousands of notices hold a bounded amount of memory.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <malloc.h>

#include "outside/charttoolkit/portrayal/LabelOutlines.h"
#include "outside/charttoolkit/portrayal/SymbolDrawing.h"

namespace sdk::vis::sdl {
namespace {

int drawnWidths = 0;  // the pictures' widths, summed

QImage Blank()
{
    QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 220, 240));
    return image;
}

TEST(LabelPictures, ACopiedLabelHoldsThePixelsFilledInPlace)
{
    Symbol symbol;
    symbol.kind = SymbolKind::Text;
    symbol.sizeMm = 3;
    SymbolStyle style;
    style.colour = QColor(20, 20, 20);
    style.halo = QColor(250, 250, 210);
    style.text = u"P 12/26 (EP) Dredging";
    for (const QPointF shift : {QPointF(0, 0), QPointF(7, 3), QPointF(-2.5, 1.25)})
        for (const QPointF at : {QPointF(80, 30), QPointF(80.3, 30.7), QPointF(79.5, 29.5), QPointF(81.125, 30.9375)}) {
            QImage copied = Blank(), filled = Blank();
            {
                QPainter painter(&copied);
                painter.translate(shift);
                painter.translate(at);
                DrawSymbol(painter, symbol, style, std::nullopt);
            }
            {
                // As the label is filled where it stands.
                const double height = 3 * style.dotsPerInch / 25.4;
                const LabelOutline outline = LabelOutlineOf(QString::fromStdU16String(style.text), int(height + 0.5), height / 6);
                QPainter painter(&filled);
                painter.translate(shift + at);
                painter.fillPath(outline.halo, *style.halo);
                painter.fillPath(outline.text, style.colour);
            }
            EXPECT_EQ(copied, filled) << "at " << at.x() << ", " << at.y() << " shifted " << shift.x();
            EXPECT_NE(copied, Blank()) << "something was drawn";
        }
}

double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
}

TEST(LabelPictures, ThousandsOfKeptLabelsHoldABoundedHeap)
{
    // Each kept picture once held the paint engine it was painted with (about 50 kB a label:
    // half a gigabyte for a view over 9,000 notices), and the outlines were bounded by count only.
    const double before = HeapInUse();
    for (int i = 0; i < 6000; ++i) {
        const QString text = QStringLiteral("T %1 GB8SRCH1").arg(i);
        const LabelOutline outline = LabelOutlineOf(text, 17, 17 / 6.0);
        drawnWidths += LabelPictureOf(text, 17, 17 / 6.0, QColor(20, 20, 20), QColor(250, 250, 210), QPointF(0.25, 0.5), &outline)
                              .image.width();
    }
    EXPECT_LT(HeapInUse() - before, 80e6) << "two kept maps of at most 32 MB each, and slack";
    EXPECT_GT(drawnWidths, 0);
}

}  // namespace
}  // namespace sdk::vis::sdl
