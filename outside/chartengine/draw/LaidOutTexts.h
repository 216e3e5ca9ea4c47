#pragma once
// Texts in one font, each shaped once and then drawn from its glyphs: for the figures a drawing
// repeats many times (soundings), whose shaping would otherwise be done again for every one.
// A text is drawn exactly as QPainter::drawText draws it at the same baseline point.

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <optional>

namespace ce {

class LaidOutTexts {
public:
    void setFont(const QFont& font);
    // Advance width of `text` in pixels, as QFontMetricsF::horizontalAdvance gives it.
    double width(const QString& text) { return laidOut(text).width; }
    double ascent() const { return metrics_->ascent(); }
    // Draws `text` in the painter's pen with its baseline starting at `baseline`.
    void draw(QPainter& painter, QPointF baseline, const QString& text);

private:
    struct Text {
        double width = 0;
        double ascent = 0;  // of the laid-out line: the glyph runs' baseline
        QList<QGlyphRun> runs;
    };
    const Text& laidOut(const QString& text);

    QFont font_;
    std::optional<QFontMetricsF> metrics_;
    QHash<QString, Text> texts_;
};

}  // namespace ce
