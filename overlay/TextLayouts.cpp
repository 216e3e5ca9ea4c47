#include "overlay/TextLayouts.h"

#include <QFontMetrics>

namespace korvan::overlay {

namespace {

// Enough for the names of every target in view; a full keeper starts again.
constexpr qsizetype kMostLayouts = 8192;

}  // namespace

const TextLayouts::Layout& TextLayouts::Get(const QFont& font, const QString& text)
{
    if (!(font == font_) || layouts_.size() >= kMostLayouts) {
        layouts_.clear();
        font_ = font;
    }
    if (const auto found = layouts_.constFind(text); found != layouts_.constEnd()) return *found;
    Layout layout;
    layout.text.setText(text);
    layout.text.setTextFormat(Qt::PlainText);
    layout.text.setPerformanceHint(QStaticText::AggressiveCaching);
    layout.text.prepare(QTransform(), font);
    layout.width = QFontMetrics(font).horizontalAdvance(text);
    return *layouts_.insert(text, std::move(layout));
}

void TextLayouts::Draw(QPainter& canvas, const QFont& font, QPoint topLeft, const QString& text)
{
    const Layout& layout = Get(font, text);
    canvas.setFont(font);
    canvas.drawStaticText(topLeft, layout.text);
}

}  // namespace korvan::overlay
