#include "outside/charttoolkit/portrayal/LabelOutlines.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "outside/charttoolkit/portrayal/GlyphOutlines.h"
#include "outside/charttoolkit/portrayal/SharedKept.h"

namespace sdk::vis::sdl {

namespace {

// Enough for every label of a large overlay at a few heights and colours; emptied when full.
// A label's outline is its glyphs' places, some hundreds of bytes (its glyphs' outlines are
// kept once, GlyphOutlines); its coverage a few kilobytes: the coverages' bytes are bounded, so
// that a view over thousands of notices does not keep hundreds of megabytes of them.
constexpr size_t kMostLabels = 8192;
constexpr size_t kMostOutlineBytes = size_t(32) << 20;
constexpr size_t kMostCoverageBytes = size_t(32) << 20;

size_t BytesOf(const LabelOutline& outline) { return sizeof(LabelOutline) + outline.glyphs->size() * sizeof(PlacedGlyph); }
size_t BytesOf(const LabelCoverage& coverage) { return sizeof(LabelCoverage) + size_t(coverage.indexes.sizeInBytes()); }

LabelOutline LaidOut(const QString& text, int pixels, double haloWidth)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    std::optional<std::vector<PlacedGlyph>> placed = PlacedGlyphsOf(font, text, haloWidth);
    if (!placed) placed = std::vector<PlacedGlyph>{{OutlineOfText(font, text, haloWidth), QPointF(0, 0)}};
    // Centred as the text's outline is.
    const QPointF centre = BoundsOfGlyphs(*placed, &GlyphOutline::bounds).center();
    bool haloed = false;
    for (PlacedGlyph& glyph : *placed) {
        glyph.origin -= centre;
        haloed = haloed || !glyph.outline->halo.isEmpty();
    }
    LabelOutline made;
    made.text = BoundsOfGlyphs(*placed, &GlyphOutline::linesBounds);
    if (haloed) made.halo = BoundsOfGlyphs(*placed, &GlyphOutline::haloBounds);
    made.glyphs = std::make_shared<const std::vector<PlacedGlyph>>(std::move(*placed));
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
    const bool halo = outline.halo.has_value();
    const QRectF text = outline.text.translated(within);
    const QRect area = (halo ? outline.halo->translated(within) | text : text).toAlignedRect().adjusted(-1, -1, 1, 1);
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

SharedKept<std::tuple<QString, int, double>, LabelOutline> outlines(kMostLabels, kMostOutlineBytes, BytesOf);
SharedKept<std::tuple<QString, int, double, int, int, int>, LabelCoverage> coverages(kMostLabels, kMostCoverageBytes, BytesOf);

}  // namespace

LabelOutline LabelOutlineOf(const QString& text, int pixels, double haloWidth)
{
    return outlines.of({text, pixels, haloWidth}, [&] { return LaidOut(text, pixels, haloWidth); });
}

void FillLabel(QPainter& painter, const LabelOutline& outline, const QColor& text, const std::optional<QColor>& halo)
{
    const QTransform placed = painter.transform();
    const auto fill = [&](QPainterPath GlyphOutline::*part, const QColor& colour) {
        for (const PlacedGlyph& glyph : *outline.glyphs) {
            const QPainterPath& path = (*glyph.outline).*part;
            if (path.isEmpty()) continue;
            painter.setTransform(QTransform(placed).translate(glyph.origin.x(), glyph.origin.y()));
            painter.fillPath(path, colour);
        }
    };
    if (halo) fill(&GlyphOutline::halo, *halo);
    fill(&GlyphOutline::lines, text);
    painter.setTransform(placed);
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
