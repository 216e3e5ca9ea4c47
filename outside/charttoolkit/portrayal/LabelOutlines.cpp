#include "outside/charttoolkit/portrayal/LabelOutlines.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <atomic>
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
size_t BytesOf(const LabelCoverage& coverage) { return sizeof(LabelCoverage) + size_t(coverage.indexes.sizeInBytes()); }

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

    void clear()
    {
        const std::lock_guard hold(lock_);
        kept_.clear();
        bytes_ = 0;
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

// The label at `within` (each coordinate in [0, 1)) of its pixel, filled without anti-aliasing
// as a picture of colour indexes. Filled in colours on a picture of each thread's own, kept with
// its paint engine from one label to the next: a paint engine made for each label costs as much
// as filling the label's text.
LabelCoverage Covered(const LabelOutline& outline, const QPointF& within)
{
    constexpr QRgb kHalo = 0xff0000ffu, kText = 0xffff0000u;
    const QPainterPath text = outline.text.translated(within);
    const QPainterPath around = outline.halo.translated(within);
    const bool halo = !outline.halo.isEmpty();
    const QRect area = (halo ? around.boundingRect() | text.boundingRect() : text.boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    thread_local QImage painted;
    if (painted.width() < area.width() || painted.height() < area.height())
        painted = QImage(std::max(painted.width(), area.width()), std::max(painted.height(), area.height()), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        painter.translate(-area.topLeft());
        if (halo) painter.fillPath(around, QColor::fromRgba(kHalo));
        painter.fillPath(text, QColor::fromRgba(kText));
    }
    QImage indexes(area.size(), QImage::Format_Indexed8);
    indexes.setColorTable({0u, 0u, 0u});
    for (int y = 0; y < area.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        uchar* to = indexes.scanLine(y);
        for (int x = 0; x < area.width(); ++x)
            to[x] = uchar(from[x] == kText ? kLabelTextIndex : from[x] == kHalo ? kLabelHaloIndex : 0);
    }
    return LabelCoverage{indexes, area.topLeft()};
}

std::atomic<int> placeSteps = kLabelPlaceSteps;

Kept<std::tuple<QString, int, double>, LabelOutline> outlines;
Kept<std::tuple<QString, int, double, int, int, int>, LabelCoverage> coverages;

}  // namespace

LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth)
{
    return outlines.of({text, pixels, haloWidth}, [&] { return LaidOut(text, pixels, haloWidth); });
}

void SetLabelPlaceSteps(int steps) { placeSteps = std::clamp(steps, 0, 1024); }
int LabelPlaceSteps() { return placeSteps; }

LabelCoverage LabelCoverageOf(const QString& text, int pixels, double haloWidth, QPoint place, int steps, const LabelOutline* outline)
{
    steps = std::max(1, steps);
    return coverages.of({text, pixels, haloWidth, place.x(), place.y(), steps}, [&] {
        return Covered(outline ? *outline : LabelOutlineOf(text, pixels, haloWidth), QPointF(place) / double(steps));
    });
}

QImage Coloured(const LabelCoverage& coverage, QRgb text, QRgb halo)
{
    QImage indexes = coverage.indexes;
    QList<QRgb> colours(3, 0u);
    colours[kLabelHaloIndex] = halo;
    colours[kLabelTextIndex] = text;
    indexes.setColorTable(colours);
    return indexes.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ForgetLabelCoverages() { coverages.clear(); }

}  // namespace sdk::vis::sdl
