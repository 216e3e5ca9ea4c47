#pragma once
// Texts in one font, each shaped once and then drawn from its glyphs: for the figures and labels
// that drawings repeat (soundings, light descriptions, names), whose shaping would otherwise be
// done again for every one in every drawing. A text is drawn exactly as QPainter::drawText draws
// it at the same baseline point.
//
// The texts of a font are kept per thread (a drawing thread keeps them from one drawing to the
// next) and forgotten when there are many.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace ce {

class LaidOutTexts {
public:
    // The calling thread's texts in `font`.
    static LaidOutTexts& of(const QFont& font);

    explicit LaidOutTexts(const QFont& font);
    // Advance width of `text` in pixels, as QFontMetricsF::horizontalAdvance gives it.
    double width(const QString& text) { return laidOut(text).width; }
    double ascent() const { return metrics_.ascent(); }
    double height() const { return metrics_.height(); }
    // Draws `text` in the painter's pen with its baseline starting at `baseline`.
    void draw(QPainter& painter, QPointF baseline, const QString& text);

private:
    struct Text {
        double width = 0;
        double ascent = 0;  // of the laid-out line: the glyph runs' baseline
        QList<QGlyphRun> runs;
    };
    static constexpr qsizetype kMaxTexts = 4096;
    const Text& laidOut(const QString& text);

    QFont font_;
    QFontMetricsF metrics_;
    QHash<QString, Text> texts_;
};

}  // namespace ce
