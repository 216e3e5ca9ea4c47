#include "core/helpers/TextLayouts.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace korvan::core {

namespace {

// Enough for the names of every target in view; a full keeper starts again.
constexpr qsizetype kMostLayouts = 8192;
constexpr qreal kUnlimitedWidth = 1.0e6;  // pixels: a one-line text never wraps

}  // namespace

TextLayout LayOutText(const QFont& font, const QString& text, const QPaintDevice* device)
{
    TextLayout layout;
    // Laid out as the painter lays out a one-line text: one line from the top left, no wrap.
    QTextLayout shaper(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    shaper.setTextOption(option);
    shaper.setCacheEnabled(true);
    shaper.beginLayout();
    QTextLine line = shaper.createLine();
    const QFontMetrics metrics(font, device);
    if (line.isValid()) {
        line.setLineWidth(kUnlimitedWidth);
        // The baseline at the font's ascent below the top, where the painter writes a text.
        line.setPosition(QPointF(0, metrics.ascent() - line.ascent()));
    }
    shaper.endLayout();
    layout.runs = shaper.glyphRuns();
    layout.width = metrics.horizontalAdvance(text);
    return layout;
}

void WriteText(QPainter& canvas, QPoint topLeft, const TextLayout& layout)
{
    for (const QGlyphRun& run : layout.runs) canvas.drawGlyphRun(topLeft, run);
}

const TextLayout& TextLayouts::Get(const QFont& font, const QString& text)
{
    if (!(font == font_) || layouts_.size() >= kMostLayouts) {
        layouts_.clear();
        font_ = font;
    }
    if (const auto found = layouts_.constFind(text); found != layouts_.constEnd()) return *found;
    return *layouts_.insert(text, LayOutText(font, text));
}

void TextLayouts::Draw(QPainter& canvas, const QFont& font, QPoint topLeft, const QString& text)
{
    WriteText(canvas, topLeft, Get(font, text));
}

}  // namespace korvan::core
