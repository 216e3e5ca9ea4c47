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

#include "outside/charttoolkit/portrayal/CurvesAsLines.h"

namespace sdk::vis::sdl {

namespace {

// Enough for every label of a large overlay at a few heights and colours; emptied when full.
// A label's outline with its halo takes a hundred kilobytes or more (a label of 23 letters some
// 5,400 lines, 130 kB), its coverage a few: the bytes are bounded too, so that a view over
// thousands of notices does not keep hundreds of megabytes of them, and the outlines hold the
// labels of a frame of 500 notices (kept outlines emptied within each frame are laid out again
// in the next).
constexpr size_t kMostLabels = 8192;
constexpr size_t kMostOutlineBytes = size_t(96) << 20;
constexpr size_t kMostCoverageBytes = size_t(32) << 20;

size_t BytesOf(const LabelOutline& outline)
{
    return sizeof(LabelOutline) + size_t(outline.text.elementCount() + outline.halo.elementCount()) * sizeof(QPainterPath::Element);
}
size_t BytesOf(const LabelCoverage& coverage) { return sizeof(LabelCoverage) + size_t(coverage.indexes.sizeInBytes()); }

// A map of what was made, shared by the drawing threads.
template <class Key, class Value>
class Kept {
public:
    explicit Kept(size_t mostBytes) : mostBytes_(mostBytes) {}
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
        if (kept_.size() >= kMostLabels || bytes_ + bytes > mostBytes_) {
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
    size_t mostBytes_;
    size_t bytes_ = 0;  // of what kept_ holds
};

LabelOutline LaidOut(const QString& text, int pixels, double haloWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    glyphs.translate(-glyphs.boundingRect().center());
    LabelOutline made;
    made.firstFill = std::make_shared<std::once_flag>();
    made.text = CurvesAsLines(glyphs);
    if (haloWidth > 0) {
        QPainterPathStroker stroker(QPen(Qt::black, haloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        made.halo = CurvesAsLines(stroker.createStroke(glyphs));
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
// as a picture of colour indexes. Filled in colours on a picture of each thread's own with a
// painter that stays on it from one label to the next: a paint engine made for each label costs
// as much as filling the label's text. The outlines are filled where they lie, the painter
// shifted: a shifted copy of an outline works its bounds out again.
LabelCoverage Covered(const LabelOutline& outline, const QPointF& within)
{
    constexpr QRgb kHalo = 0xff0000ffu, kText = 0xffff0000u;
    const bool halo = !outline.halo.isEmpty();
    const QRectF text = outline.text.boundingRect().translated(within);
    const QRect area = (halo ? outline.halo.boundingRect().translated(within) | text : text).toAlignedRect().adjusted(-1, -1, 1, 1);
    struct Canvas {
        QImage image;
        QPainter painter;
    };
    thread_local Canvas canvas;
    if (canvas.image.width() < area.width() || canvas.image.height() < area.height()) {
        if (canvas.painter.isActive()) canvas.painter.end();
        canvas.image = QImage(std::max(canvas.image.width(), area.width()), std::max(canvas.image.height(), area.height()),
                              QImage::Format_ARGB32_Premultiplied);
    }
    QPainter& painter = canvas.painter;
    if (!painter.isActive()) painter.begin(&canvas.image);
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(0, 0), area.size()), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.translate(within - QPointF(area.topLeft()));
    FillLabel(painter, outline, QColor::fromRgba(kText), halo ? std::optional(QColor::fromRgba(kHalo)) : std::nullopt);
    QImage indexes(area.size(), QImage::Format_Indexed8);
    indexes.setColorTable({0u, 0u, 0u});
    for (int y = 0; y < area.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(canvas.image.constScanLine(y));
        uchar* to = indexes.scanLine(y);
        for (int x = 0; x < area.width(); ++x)
            to[x] = uchar(from[x] == kText ? kLabelTextIndex : from[x] == kHalo ? kLabelHaloIndex : 0);
    }
    return LabelCoverage{indexes, area.topLeft()};
}

std::atomic<int> placeSteps = kLabelPlaceSteps;

Kept<std::tuple<QString, int, double>, LabelOutline> outlines(kMostOutlineBytes);
Kept<std::tuple<QString, int, double, int, int, int>, LabelCoverage> coverages(kMostCoverageBytes);

}  // namespace

LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth)
{
    return outlines.of({text, pixels, haloWidth}, [&] { return LaidOut(text, pixels, haloWidth); });
}

void FillLabel(QPainter& painter, const LabelOutline& outline, const QColor& text, const std::optional<QColor>& halo)
{
    const auto fill = [&] {
        if (halo) painter.fillPath(outline.halo, *halo);
        painter.fillPath(outline.text, text);
    };
    bool filled = false;
    if (outline.firstFill)
        std::call_once(*outline.firstFill, [&] {
            fill();
            filled = true;
        });
    if (!filled) fill();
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
