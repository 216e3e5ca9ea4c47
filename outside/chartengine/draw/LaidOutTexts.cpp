#include "outside/chartengine/draw/LaidOutTexts.h"

#include <QTextLayout>

namespace ce {

void LaidOutTexts::setFont(const QFont& font)
{
    font_ = font;
    metrics_.emplace(font);
    texts_.clear();
}

const LaidOutTexts::Text& LaidOutTexts::laidOut(const QString& text)
{
    const auto found = texts_.constFind(text);
    if (found != texts_.cend()) return *found;
    Text t;
    t.width = metrics_->horizontalAdvance(text);
    QTextLayout layout(text, font_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        t.ascent = line.ascent();
        t.runs = layout.glyphRuns();
    }
    return *texts_.insert(text, std::move(t));
}

void LaidOutTexts::draw(QPainter& painter, QPointF baseline, const QString& text)
{
    const Text& t = laidOut(text);
    const QPointF origin(baseline.x(), baseline.y() - t.ascent);
    for (const QGlyphRun& run : t.runs) painter.drawGlyphRun(origin, run);
}

}  // namespace ce
