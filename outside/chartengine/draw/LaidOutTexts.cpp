#include "outside/chartengine/draw/LaidOutTexts.h"

#include <QTextLayout>
#include <map>

namespace ce {

LaidOutTexts& LaidOutTexts::of(const QFont& font)
{
    thread_local std::map<QString, LaidOutTexts> byFont;
    const QString key = font.key();
    auto found = byFont.find(key);
    if (found == byFont.end()) found = byFont.emplace(key, LaidOutTexts(font)).first;
    return found->second;
}

LaidOutTexts::LaidOutTexts(const QFont& font) : font_(font), metrics_(font) {}

const LaidOutTexts::Text& LaidOutTexts::laidOut(const QString& text)
{
    const auto found = texts_.constFind(text);
    if (found != texts_.cend()) return *found;
    if (texts_.size() >= kMaxTexts) texts_.clear();
    // Shaped once: the line's advance is the width the font's metrics give, taken from the same
    // shaping (a text without a line, the empty one, is measured as it is).
    Text t;
    QTextLayout layout(text, font_);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (line.isValid()) {
        t.width = line.horizontalAdvance();
        t.ascent = line.ascent();
        t.runs = layout.glyphRuns();
    } else {
        t.width = metrics_.horizontalAdvance(text);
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
