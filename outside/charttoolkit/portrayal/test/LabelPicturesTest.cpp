// A label drawn from its kept coverage stands at the nearest of its places within a pixel: on
// such a place it holds the pixels its glyphs and halo fill there, however the painter is shifted,
// put together from glyph outlines that labels of the same letters share;
// anywhere else it keeps within the picture's bound of the label filled where it stands, by day
// and at night and at several sizes, unless the places are too few; the coverages are dropped
// with the colour scheme or the symbol sets; the kept labels of a view over thousands of notices
// hold a bounded amount of memory.

#include <gtest/gtest.h>

#include <QImage>
#include <QFont>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QRandomGenerator>

#include <malloc.h>

#include "outside/charttoolkit/portrayal/LabelOutlines.h"
#include "outside/charttoolkit/portrayal/SymbolDrawing.h"
#include "outside/charttoolkit/portrayal/test/LabelPixelsDiffering.h"
#include "outside/charttoolkit/portrayal/test/PortrayalFixture.h"

namespace sdk::vis::sdl {
namespace {

int drawnWidths = 0;  // the pictures' widths, summed

// The places within a pixel as they were before a test.
class PlaceSteps {
public:
    explicit PlaceSteps(int steps) { SetLabelPlaceSteps(steps); }
    ~PlaceSteps() { SetLabelPlaceSteps(kLabelPlaceSteps); }
    PlaceSteps(const PlaceSteps&) = delete;
    PlaceSteps& operator=(const PlaceSteps&) = delete;
};

Symbol TextSymbol()
{
    Symbol symbol;
    symbol.kind = SymbolKind::Text;
    symbol.sizeMm = 3;
    return symbol;
}

SymbolStyle LabelStyle(const QColor& colour, const QColor& halo, double scale = 1)
{
    SymbolStyle style;
    style.colour = colour;
    style.halo = halo;
    style.text = u"P 12/26 (EP) Dredging";
    style.scale = scale;
    return style;
}

QImage Blank(QSize size = QSize(160, 60), QColor chart = QColor(200, 220, 240))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(chart);
    return image;
}

TEST(LabelPictures, ALabelOnOneOfThePlacesHoldsThePixelsFilledThere)
{
    const PlaceSteps steps(kLabelPlaceSteps);
    const Symbol symbol = TextSymbol();
    // Put together from its glyphs, a label holds the pixels of its text's whole outline: kerned
    // pairs, ligatures, a right-to-left script and combining marks, and a tab, which the text
    // engine places otherwise than the outline does.
    const std::u16string texts[] = {u"P 12/26 (EP) Dredging", u"AVAWAY To Wa ffi fj", u"\u05E9\u05DC\u05D5\u05DD 12 abc",
                                    u"e\u0301 A\u030A \u00C5\u0141", u"T 7\tEP"};
    for (const std::u16string& text : texts)
        for (const double scale : {0.75, 1.0}) {
            SymbolStyle style = LabelStyle(QColor(20, 20, 20), QColor(250, 250, 210), scale);
            style.text = text;
            for (const QPointF shift : {QPointF(0, 0), QPointF(7, 3), QPointF(-2.5, 1.25)})
                for (const QPointF at : {QPointF(80, 30), QPointF(80.25, 30.75), QPointF(79.5, 29.5), QPointF(81.125, 30.875)}) {
                    QImage copied = Blank(), filled = Blank();
                    {
                        QPainter painter(&copied);
                        painter.translate(shift);
                        painter.translate(at);
                        DrawSymbol(painter, symbol, style, std::nullopt);
                    }
                    {
                        // As the label's glyphs and their halo are filled where they stand.
                        const double height = 3 * style.dotsPerInch / 25.4 * scale;
                        QFont font(QStringLiteral("DejaVu Sans"));
                        font.setPixelSize(int(height + 0.5));
                        font.setBold(true);
                        QPainterPath glyphs;
                        glyphs.addText(0, 0, font, QString::fromStdU16String(style.text));
                        glyphs.translate(-glyphs.boundingRect().center());
                        QPainter painter(&filled);
                        painter.translate(shift + at);
                        painter.fillPath(
                            QPainterPathStroker(QPen(Qt::black, height / 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)).createStroke(glyphs),
                            *style.halo);
                        painter.fillPath(glyphs, style.colour);
                    }
                    EXPECT_EQ(copied, filled) << QString::fromStdU16String(text).toStdString() << " at " << scale << "x, " << at.x() << ", "
                                              << at.y() << " shifted " << shift.x();
                    EXPECT_NE(copied, Blank()) << "something was drawn";
                }
        }
}

TEST(LabelPictures, WhereTheInkOfTwoGlyphsOverlapsTheLabelShowsItsText)
{
    // A letter with a combining overlay: the text's whole outline, filled odd-even, left the halo
    // in the letter's ink where the overlay crosses it.
    const PlaceSteps steps(kLabelPlaceSteps);
    SymbolStyle style = LabelStyle(QColor(20, 20, 20), QColor(250, 250, 210));
    style.text = u"O\u0338";
    const QPointF at(80.25, 30.5);
    QImage drawn = Blank();
    {
        QPainter painter(&drawn);
        painter.translate(at);
        DrawSymbol(painter, TextSymbol(), style, std::nullopt);
    }
    // The ink: the glyphs filled nonzero, as glyph outlines are made to be filled, and odd-even.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(3 * style.dotsPerInch / 25.4 + 0.5));
    font.setBold(true);
    QPainterPath oddEven;
    oddEven.addText(0, 0, font, QString::fromStdU16String(style.text));
    oddEven.translate(-oddEven.boundingRect().center());
    QPainterPath nonzero = oddEven;
    nonzero.setFillRule(Qt::WindingFill);
    const auto inked = [&at](const QPainterPath& glyphs) {
        QImage image = Blank();
        QPainter painter(&image);
        painter.translate(at);
        painter.fillPath(glyphs, Qt::black);
        return image;
    };
    const QImage ink = inked(nonzero), holed = inked(oddEven);
    int inkPixels = 0, shown = 0, overlapped = 0;
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) {
            if (ink.pixel(x, y) != qRgb(0, 0, 0)) continue;
            ++inkPixels;
            shown += drawn.pixel(x, y) == style.colour.rgb();
            overlapped += holed.pixel(x, y) != qRgb(0, 0, 0);
        }
    ASSERT_GT(overlapped, 0) << "the overlay crosses the letter's ink";
    EXPECT_EQ(shown, inkPixels) << overlapped << " pixels where the glyphs overlap";
}

TEST(LabelOutlines, LabelsOfTheSameLettersShareTheirGlyphsOutlines)
{
    // Two labels of the same letters, never laid out before, in another order.
    const LabelOutline first = LabelOutlineOf(QStringLiteral("KQ 9871"), 13, 13 / 6.0);
    const LabelOutline second = LabelOutlineOf(QStringLiteral("1789 QK"), 13, 13 / 6.0);
    ASSERT_EQ(first.glyphs->size(), 7u);
    ASSERT_EQ(second.glyphs->size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(first.glyphs->at(i).outline.get(), second.glyphs->at(6 - i).outline.get()) << "glyph " << i;
    EXPECT_NE(first.glyphs->at(0).outline.get(), first.glyphs->at(1).outline.get());
    // Another halo or size has glyphs of its own.
    EXPECT_NE(LabelOutlineOf(QStringLiteral("KQ 9871"), 13, 1).glyphs->at(0).outline.get(), first.glyphs->at(0).outline.get());
    EXPECT_NE(LabelOutlineOf(QStringLiteral("KQ 9871"), 14, 13 / 6.0).glyphs->at(0).outline.get(), first.glyphs->at(0).outline.get());
}

// Labels at random places within their pixels, rows of them, drawn with `steps` places.
QImage Labels(int steps, const SymbolStyle& style, const QColor& chart)
{
    const PlaceSteps placed(steps);
    QImage drawn = Blank(QSize(400, 400), chart);
    QPainter painter(&drawn);
    QRandomGenerator random(124);
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 2; ++column) {
            painter.resetTransform();
            painter.translate(100 + 200 * column + random.generateDouble(), 20 + 30 * row + random.generateDouble());
            DrawSymbol(painter, TextSymbol(), style, std::nullopt);
        }
    return drawn;
}

TEST(LabelPictures, KeptLabelsAnywhereWithinAPixelKeepWithinTheBoundUnlessThePlacesAreTooFew)
{
    struct Case {
        int steps;
        bool within;
    };
    const Case cases[] = {{kLabelPlaceSteps, true}, {8, false}, {1, false}};
    struct Look {
        const char* name;
        QColor chart, text, halo;
    };
    const Look looks[] = {{"day", QColor(200, 220, 240), QColor(20, 20, 20), QColor(250, 250, 210)},
                          {"night", QColor(5, 10, 30), QColor(120, 110, 20), QColor(10, 10, 10)}};
    for (const Look& look : looks)
        for (const double scale : {0.8, 1.0, 1.7}) {
            const SymbolStyle style = LabelStyle(look.text, look.halo, scale);
            SymbolStyle unlabelled = style;
            unlabelled.text.clear();
            const QImage without = Labels(0, unlabelled, look.chart), exact = Labels(0, style, look.chart);
            for (const Case& c : cases) {
                const test::LabelPixelsDiffering differing = test::LabelPixelsDifferingOf(exact, Labels(c.steps, style, look.chart), without);
                ASSERT_GT(differing.labelled, 5000);
                EXPECT_EQ(differing.share() <= test::kMostLabelPixelsDiffering, c.within)
                    << look.name << " at " << scale << "x with " << c.steps << " places: " << differing.differing << " of "
                    << differing.labelled << " pixels differ";
            }
        }
}

class LabelCoverages : public ::sdk::test::PortrayalTest {};

TEST_F(LabelCoverages, AreDroppedWithTheColourSchemeOrTheSymbolSets)
{
    const auto kept = [] {
        const LabelOutline outline = LabelOutlineOf(QStringLiteral("GB 7/26"), 12, 2);
        return LabelCoverageOf(QStringLiteral("GB 7/26"), 12, 2, QPoint(1, 3), 8, &outline).indexes.cacheKey();
    };
    RegisterInstalledSets();
    ASSERT_TRUE(symbolizer_);
    const qint64 first = kept();
    EXPECT_EQ(kept(), first) << "kept";
    ASSERT_EQ(symbolizer_->SetCurrentPalette(u"DAY"), SDK_OK);
    EXPECT_EQ(kept(), first) << "the scheme as it was";
    ASSERT_EQ(symbolizer_->SetCurrentPalette(u"NIGHT"), SDK_OK);
    const qint64 night = kept();
    EXPECT_NE(night, first) << "made anew in the night scheme";
    RegisterInstalledSets();
    EXPECT_NE(kept(), night) << "made anew with other symbol sets";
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
        drawnWidths += LabelCoverageOf(text, 17, 17 / 6.0, QPoint(2, 4), 8, &outline).indexes.width();
    }
    EXPECT_LT(HeapInUse() - before, 150e6) << "kept maps of at most 32 MB each (glyphs, labels, coverages), and slack";
    EXPECT_GT(drawnWidths, 0);
}

}  // namespace
}  // namespace sdk::vis::sdl
