#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>
#include <vector>

#include "outside/chartengine/draw/LaidOutTexts.h"

namespace ce {
namespace {

// Texts of the kinds a chart shows: names with spaces, digits and punctuation, light
// descriptions, clearances, letters beyond ASCII, one letter, and none.
const std::vector<QString>& chartTexts()
{
    static const std::vector<QString> texts{
        QStringLiteral("Chesapeake Bay"), QStringLiteral("Fl(2)G 6s 12m 5M"), QStringLiteral("Iso WRG 4s"),
        QStringLiteral("clr 12.5"), QStringLiteral("Baltimore Harbor Approach Channel"), QStringLiteral("Øresund"),
        QStringLiteral("L'Étang-Salé"), QStringLiteral("No. 3 \"R\""), QStringLiteral("W"), QStringLiteral("  two  spaces "),
        QStringLiteral("AV.fi Tj"), QString()};
    return texts;
}

QFont chartFont(int pixels, bool italic, bool aliased)
{
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    if (aliased) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Each text, shaped once, measures what the font's metrics measure of it, and draws the pixels
// the painter draws of it at the same baseline, plain and in italics, smoothed and aliased.
TEST(LaidOutTexts, MeasuresAndDrawsAsTheFontsMetricsAndThePainter)
{
    for (const bool italic : {false, true})
        for (const bool aliased : {false, true})
            for (const int pixels : {9, 11, 14}) {
                const QFont font = chartFont(pixels, italic, aliased);
                SCOPED_TRACE(testing::Message() << pixels << " px" << (italic ? ", italic" : "") << (aliased ? ", aliased" : ""));
                const QFontMetricsF metrics(font);
                LaidOutTexts texts(font);
                EXPECT_EQ(texts.ascent(), metrics.ascent());
                EXPECT_EQ(texts.height(), metrics.height());
                for (const QString& text : chartTexts()) {
                    EXPECT_EQ(texts.width(text), metrics.horizontalAdvance(text)) << text.toStdString();
                    QImage byPainter(320, 40, QImage::Format_RGB32), laidOut(320, 40, QImage::Format_RGB32);
                    byPainter.fill(Qt::white);
                    laidOut.fill(Qt::white);
                    const QPointF baseline(3.25, 25.5);
                    {
                        QPainter painter(&byPainter);
                        painter.setFont(font);
                        painter.setPen(Qt::black);
                        painter.drawText(baseline, text);
                    }
                    {
                        QPainter painter(&laidOut);
                        painter.setPen(Qt::black);
                        texts.draw(painter, baseline, text);
                    }
                    EXPECT_TRUE(byPainter == laidOut) << text.toStdString();
                }
            }
}

}  // namespace
}  // namespace ce
