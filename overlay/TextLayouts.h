#pragma once
// Kept layouts of the short texts the overlay writes again on every pass (target labels, the
// "BS" of base stations): shaping a text with its font is most of the cost of writing it, and
// the texts repeat from pass to pass. A layout is kept as its glyph runs, which carry their own
// font: writing a kept text sets no font on the painter (a painter copies every font it is
// given) and allocates nothing. One keeper serves one font at a time; a new font starts it
// again, as does a full keeper. Main thread only.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QString>

namespace korvan::overlay {

class TextLayouts {
public:
    struct Layout {
        QList<QGlyphRun> runs;  // glyph positions from the text's top left
        int width = 0;          // the text's advance in whole pixels
    };
    // The layout of `text` in `font`, made the first time it is asked for.
    const Layout& Get(const QFont& font, const QString& text);
    // Writes `text` in `font` with its top left at `topLeft` (the baseline at the font's ascent
    // below it), in the painter's pen colour. The painter's font is left as it was.
    void Draw(QPainter& canvas, const QFont& font, QPoint topLeft, const QString& text);

private:
    QFont font_;
    QHash<QString, Layout> layouts_;
};

}  // namespace korvan::overlay
