#include "overlay/TextLayouts.h"

#include <QFontMetrics>
#include <QTextLayout>

namespace korvan::overlay {

namespace {

// Enough for the names of every target in view; a full keeper starts again.
constexpr qsizetype kMostLayouts = 8192;
constexpr qreal kUnlimitedWidth = 1.0e6;  // pixels: a one-line text never wraps

}  // namespace

const TextLayouts::Layout& TextLayouts::Get(const QFont& font, const QString& text)
{
    if (!(font == font_) || layouts_.size() >= kMostLayouts) {
        layouts_.clear();
        font_ = font;
    }
    if (const auto found = layouts_.constFind(text); found != layouts_.constEnd()) return *found;
    Layout layout;
    // Laid out as the painter lays out a one-line text: one line from the top left, no wrap.
    QTextLayout shaper(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    shaper.setTextOption(option);
    shaper.setCacheEnabled(true);
    shaper.beginLayout();
    QTextLine line = shaper.createLine();
    const QFontMetrics metrics(font);
    if (line.isValid()) {
        line.setLineWidth(kUnlimitedWidth);
        // The baseline at the font's ascent below the top, where the painter writes a text.
        line.setPosition(QPointF(0, metrics.ascent() - line.ascent()));
    }
    shaper.endLayout();
    layout.runs = shaper.glyphRuns();
    layout.width = metrics.horizontalAdvance(text);
    return *layouts_.insert(text, std::move(layout));
}

void TextLayouts::Draw(QPainter& canvas, const QFont& font, QPoint topLeft, const QString& text)
{
    for (const QGlyphRun& run : Get(font, text).runs) canvas.drawGlyphRun(topLeft, run);
}

}  // namespace korvan::overlay
