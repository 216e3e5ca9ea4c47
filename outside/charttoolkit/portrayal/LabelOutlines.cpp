#include "outside/charttoolkit/portrayal/LabelOutlines.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QPen>

#include <map>
#include <mutex>
#include <tuple>

namespace sdk::vis::sdl {

namespace {

// Enough for every label of a large overlay at a few heights; emptied when full.
constexpr size_t kMostOutlines = 8192;

using Key = std::tuple<QString, int, double>;

std::mutex lock;
std::map<Key, LabelOutline> outlines;

LabelOutline LaidOut(const QString& text, int pixels, double haloWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    LabelOutline made;
    made.text.addText(0, 0, font, text);
    made.text.translate(-made.text.boundingRect().center());
    if (haloWidth > 0) {
        QPainterPathStroker stroker(QPen(Qt::black, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        made.halo = stroker.createStroke(made.text);
    }
    return made;
}

}  // namespace

LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth)
{
    const Key key{text, pixels, haloWidth};
    {
        const std::lock_guard hold(lock);
        if (const auto found = outlines.find(key); found != outlines.end()) return found->second;
    }
    LabelOutline made = LaidOut(text, pixels, haloWidth);
    const std::lock_guard hold(lock);
    if (outlines.size() >= kMostOutlines) outlines.clear();
    outlines.emplace(key, made);
    return made;
}

}  // namespace sdk::vis::sdl
