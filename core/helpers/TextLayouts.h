#pragma once
// Kept layouts of the short texts the displays write again on every pass (target labels, the
// "BS" of base stations, the indications along the top of the chart): shaping a text with its
// font is most of the cost of writing it, and the texts repeat from pass to pass. A layout is
// kept as its glyph runs, which carry their own font: writing a kept text sets no font on the
// painter (a painter copies every font it is given) and allocates nothing. Main thread only.

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QString>

namespace korvan::core {

// One line of text laid out in one font, as the painter lays out a one-line text.
struct TextLayout {
    QList<QGlyphRun> runs;  // glyph positions from the text's top left
    int width = 0;          // the text's advance in whole pixels
};

// `text` in `font`, laid out from its top left (the baseline at the font's ascent below it), for
// `device`'s resolution (none: the screen's).
TextLayout LayOutText(const QFont& font, const QString& text, const QPaintDevice* device = nullptr);
// Writes a laid-out text with its top left at `topLeft`, in the painter's pen colour. The
// painter's font is left as it was.
void WriteText(QPainter& canvas, QPoint topLeft, const TextLayout& layout);

// The layouts of the texts written in one font, each made the first time it is asked for. One
// keeper serves one font at a time; a new font starts it again, as does a full keeper.
class TextLayouts {
public:
    const TextLayout& Get(const QFont& font, const QString& text);
    // Writes `text` in `font` with its top left at `topLeft`, in the painter's pen colour. The
    // painter's font is left as it was.
    void Draw(QPainter& canvas, const QFont& font, QPoint topLeft, const QString& text);

private:
    QFont font_;
    QHash<QString, TextLayout> layouts_;
};

}  // namespace korvan::core
