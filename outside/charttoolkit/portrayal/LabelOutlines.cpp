#include "outside/charttoolkit/portrayal/LabelOutlines.h"

#include <QFont>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <map>
#include <mutex>
#include <tuple>

namespace sdk::vis::sdl {

namespace {

// Enough for every label of a large overlay at a few heights and colours; emptied when full.
// A label's outline with its halo takes kilobytes: the bytes are bounded too, so that a view
// over thousands of notices does not keep a hundred megabytes of them.
constexpr size_t kMostLabels = 8192;
constexpr size_t kMostBytes = size_t(32) << 20;

size_t BytesOf(const LabelOutline& outline)
{
    return sizeof(LabelOutline) + size_t(outline.text.elementCount() + outline.halo.elementCount()) * sizeof(QPainterPath::Element);
}
size_t BytesOf(const LabelPicture& picture) { return sizeof(LabelPicture) + size_t(picture.image.sizeInBytes()); }

// A map of what was made, shared by the drawing threads.
template <class Key, class Value>
class Kept {
public:
    template <class Make>
    Value of(const Key& key, const Make& make)
    {
        {
            const std::lock_guard hold(lock_);
            if (const auto found = kept_.find(key); found != kept_.end()) return found->second;
        }
        Value made = make();
        const size_t bytes = BytesOf(made);
        const std::lock_guard hold(lock_);
        if (kept_.size() >= kMostLabels || bytes_ + bytes > kMostBytes) {
            kept_.clear();
            bytes_ = 0;
        }
        if (kept_.emplace(key, made).second) bytes_ += bytes;
        return made;
    }

private:
    std::mutex lock_;
    std::map<Key, Value> kept_;
    size_t bytes_ = 0;  // of what kept_ holds
};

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
    // The bounds worked out once here: the kept outlines are read by several threads at once, and
    // a path works its bounds out on first asking.
    made.text.boundingRect();
    made.text.controlPointRect();
    made.halo.boundingRect();
    made.halo.controlPointRect();
    return made;
}

LabelPicture Painted(const LabelOutline& outline, const QColor& colour, const std::optional<QColor>& halo, const QPointF& within)
{
    const QPainterPath text = outline.text.translated(within);
    const QPainterPath around = outline.halo.translated(within);
    const QRect area = (halo ? around.boundingRect() | text.boundingRect() : text.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    QImage painted(area.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        painter.translate(-area.topLeft());
        if (halo) painter.fillPath(around, *halo);
        painter.fillPath(text, colour);
    }
    // An image keeps the paint engine it was painted with, and that engine's buffers, for as long
    // as it lives: tens of kilobytes a label. The kept picture is a copy without one.
    return LabelPicture{painted.copy(), area.topLeft()};
}

Kept<std::tuple<QString, int, double>, LabelOutline> outlines;
Kept<std::tuple<QString, int, double, QRgb, QRgb, double, double>, LabelPicture> pictures;

}  // namespace

LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth)
{
    return outlines.of({text, pixels, haloWidth}, [&] { return LaidOut(text, pixels, haloWidth); });
}

LabelPicture LabelPictureOf(const QString& text, int pixels, double haloWidth, const QColor& colour, const std::optional<QColor>& halo,
                            const QPointF& within, const LabelOutline* outline)
{
    return pictures.of({text, pixels, haloWidth, colour.rgba(), halo ? halo->rgba() : 0u, within.x(), within.y()},
                       [&] { return Painted(outline ? *outline : LabelOutlineOf(text, pixels, haloWidth), colour, halo, within); });
}

}  // namespace sdk::vis::sdl
