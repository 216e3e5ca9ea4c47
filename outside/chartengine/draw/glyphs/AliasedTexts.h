#pragma once
// Texts in one aliased font (QFont::NoAntialias), laid out and rasterised once for the whole
// process on the sounding figures' glyph thread (GlyphThread::figures) and written by every
// drawing thread into its frame's pixels: the figures of the soundings, which every frame draws
// by the thousand. A text is written with the very pixels QPainter::drawGlyphRun gives for its
// glyph runs at the same baseline point on an untransformed painter in a solid, opaque pen: each
// glyph's 1-bit picture as Qt's raster engine makes it, placed where that engine places it (the
// glyph's position in 26.6 fixed point, its column rounded down, its row to the nearest).
//
// The texts are kept for the life of the process: give it a small set of short texts (figures),
// not free text. A text not made ahead is made on the glyph thread when first asked for, the
// asking thread waiting for it.

#include <QFont>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ce {

class ThinLines;

class AliasedTexts {
public:
    // A glyph's picture and where it goes from the glyph's pixel position.
    struct Glyph {
        QPointF position;       // of the glyph from the text's run origin, pixels
        int left = 0, top = 0;  // of the picture's top left pixel from the glyph's pixel position
        int width = 0, height = 0;
        std::vector<uint8_t> set;  // width * height, row by row; non-zero: the pixel is written
    };
    struct Text {
        double width = 0;   // advance, as QFontMetricsF::horizontalAdvance gives it, pixels
        double ascent = 0;  // of the laid-out line: where the glyph runs' origin lies above the baseline
        std::vector<Glyph> glyphs;
        bool pictured = true;  // false: a glyph did not fit the picture made of it; draw it with a painter
    };

    // The process's texts in the aliased `font`, its metrics made on the glyph thread (waiting
    // for them); null when the glyph thread is not there (no application object, or it ended).
    static AliasedTexts* of(const QFont& font);

    double ascent() const { return ascent_; }
    double height() const { return height_; }
    // The text laid out (made on the glyph thread first if need be, waiting for it); null when the
    // glyph thread did not make it.
    const Text* text(const QString& text);
    // Has the font measured and the texts in it made on the glyph thread, not waiting for them.
    static void prepare(const QFont& font, const QStringList& texts);
    // Writes the laid-out text in `argb` (opaque) with its baseline starting at `baseline`.
    static void draw(ThinLines& frame, QPointF baseline, const Text& text, uint32_t argb);

    explicit AliasedTexts(const QFont& font);  // only through of()

private:
    // The font's texts, made and measured if need be; on the glyph thread.
    static AliasedTexts* measured(const QFont& font);
    // Makes the text unless it is kept; on the glyph thread.
    void keep(const QString& text);
    // Lays the text out and pictures its glyphs; on the glyph thread.
    std::unique_ptr<Text> make(const QString& text);
    // The kept text, or null; under mutex_.
    const Text* found(const QString& text) const;

    QFont font_;
    double ascent_ = 0, height_ = 0;
    mutable std::mutex mutex_;
    std::unordered_map<QString, std::unique_ptr<Text>> texts_;
    // The pictures of the glyphs pictured so far by font face and glyph, each made once (the
    // position aside); used on the glyph thread alone.
    struct Picture {
        Glyph glyph;
        bool fits = true;  // false: the glyph reached the picture's edge
    };
    std::map<std::pair<QString, quint32>, Picture> pictures_;
};

}  // namespace ce
