#include "outside/charttoolkit/portrayal/SymbolDrawing.h"

#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

#include "outside/charttoolkit/portrayal/LabelOutlines.h"

namespace sdk::vis::sdl {

namespace {

double Pixels(double mm, double dotsPerInch) { return mm * dotsPerInch / 25.4; }

QString Text(const std::u16string& text) { return QString::fromUtf16(text.data(), qsizetype(text.size())); }

// A label's pixel height and halo width.
struct LabelSize {
    int pixels = 0;
    double haloWidth = 0;
};
LabelSize LabelSizeOf(double heightPx, bool halo) { return {std::max(1, int(heightPx + 0.5)), halo ? std::max(1.0, heightPx / 6) : 0.0}; }

// A text or mark centred on `at`, with a halo when given.
QRectF DrawLabel(QPainter& painter, const QString& text, double heightPx, const QPointF& at, const QColor& colour,
                 const std::optional<QColor>& halo, const std::optional<LabelOutline>& laidOut)
{
    if (text.isEmpty() || heightPx <= 0) return {};
    const auto [pixels, haloWidth] = LabelSizeOf(heightPx, bool(halo));
    const LabelOutline outline = laidOut ? *laidOut : LabelOutlineOf(text, pixels, haloWidth);
    // Opaque colours filled without anti-aliasing on a shifted painter: the label's kept coverage
    // at the nearest place within a pixel, drawn in its colours.
    const int steps = LabelPlaceSteps();
    const bool kept = steps > 0 && painter.transform().type() <= QTransform::TxTranslate && !painter.testRenderHint(QPainter::Antialiasing) &&
                      painter.compositionMode() == QPainter::CompositionMode_SourceOver && painter.opacity() == 1.0 && colour.alpha() == 255 &&
                      (!halo || halo->alpha() == 255);
    if (!kept) {
        painter.save();
        painter.translate(at);
        FillLabel(painter, outline, colour, halo);
        painter.restore();
        return painter.transform().mapRect(outline.text.translated(at));
    }
    const QPointF device = painter.transform().map(at);
    // The pixel and the place within it, the last place rounding up to the next pixel's first.
    const auto placed = [steps](double coordinate, int& whole) {
        whole = int(std::floor(coordinate));
        const long place = std::lround((coordinate - whole) * steps);
        if (place < steps) return int(place);
        ++whole;
        return 0;
    };
    QPoint whole, place;
    place.setX(placed(device.x(), whole.rx()));
    place.setY(placed(device.y(), whole.ry()));
    const LabelCoverage coverage = LabelCoverageOf(text, pixels, haloWidth, place, steps, &outline);
    painter.save();
    painter.resetTransform();
    painter.drawImage(whole + coverage.offset, Coloured(coverage, colour.rgba(), halo ? halo->rgba() : 0u));
    painter.restore();
    return outline.text.translated(device);
}

// The hatched band's paint: its light fill with the hatching over it, as one tile that repeats
// as the hatching does (its sides multiples of 8 pixels, aligned alike). One fill with it gives every pixel the
// band covers whole the same colour as the fill and the hatching one after the other, at half
// the cost; an edge pixel covered in part comes a little lighter or darker (a few units, some
// ten at most). Kept per colour for every drawing thread.
QBrush HatchedBand(const QColor& colour)
{
    static std::mutex lock;
    static std::map<QRgb, QBrush> kept;
    const std::lock_guard hold(lock);
    if (const auto found = kept.find(colour.rgba()); found != kept.end()) return found->second;
    // The hatching repeats every 8 pixels; a wider tile lets the raster engine blend a row's
    // run in one piece rather than in pieces of 8.
    QImage tile(256, 8, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter painter(&tile);
        QColor light = colour;
        light.setAlphaF(0.3f);
        painter.fillRect(tile.rect(), light);
        painter.fillRect(tile.rect(), QBrush(colour, Qt::BDiagPattern));
    }
    if (kept.size() >= 64) kept.clear();  // a few colours a palette
    return kept.emplace(colour.rgba(), QBrush(tile)).first->second;
}

// The corners of a path that is one closed polygon turning one way only, clockwise on the screen
// (y down; straight and repeated corners left out); none for any other path, an open line too.
std::optional<std::vector<QPointF>> ConvexCorners(const QPainterPath& path)
{
    const int n = path.elementCount();
    if (n < 3) return std::nullopt;
    std::vector<QPointF> corners;
    for (int i = 0; i < n; ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (i == 0 ? !e.isMoveTo() : !e.isLineTo()) return std::nullopt;
        const QPointF at(e.x, e.y);
        if (corners.empty() || corners.back() != at) corners.push_back(at);
    }
    if (corners.size() < 4 || corners.back() != corners.front()) return std::nullopt;
    corners.pop_back();
    const auto cross = [](QPointF a, QPointF b, QPointF c) { return (b.x() - a.x()) * (c.y() - b.y()) - (b.y() - a.y()) * (c.x() - b.x()); };
    std::vector<QPointF> kept;
    int turn = 0;
    for (size_t i = 0; i < corners.size(); ++i) {
        const QPointF a = corners[(i + corners.size() - 1) % corners.size()], b = corners[i], c = corners[(i + 1) % corners.size()];
        const double z = cross(a, b, c);
        if (z == 0) continue;
        const int sign = z > 0 ? 1 : -1;
        if (turn != 0 && sign != turn) return std::nullopt;
        turn = sign;
        kept.push_back(b);
    }
    if (kept.size() < 3) return std::nullopt;
    // A polygon turning one way at every corner may still wind round twice (a star).
    double turned = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const QPointF a = kept[i], b = kept[(i + 1) % kept.size()], c = kept[(i + 2) % kept.size()];
        const double in = std::atan2(b.y() - a.y(), b.x() - a.x()), out = std::atan2(c.y() - b.y(), c.x() - b.x());
        double d = out - in;
        while (d > std::numbers::pi) d -= 2 * std::numbers::pi;
        while (d < -std::numbers::pi) d += 2 * std::numbers::pi;
        turned += d;
    }
    if (std::fabs(std::fabs(turned) - 2 * std::numbers::pi) > 0.01) return std::nullopt;
    if (turn < 0) std::reverse(kept.begin(), kept.end());
    return kept;
}

// A convex polygon (clockwise on the screen) less every point farther than `inside` from
// its outline: the polygon cut by each side's line moved inward by `inside`. Empty when nothing
// is left.
std::vector<QPointF> Eroded(const std::vector<QPointF>& corners, double inside)
{
    std::vector<QPointF> left = corners, cut;
    for (size_t i = 0; i < corners.size() && left.size() >= 3; ++i) {
        const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Clockwise with y down: the inside lies to the right of a -> b, as seen on the screen.
        const QPointF normal((a.y() - b.y()) / length, (b.x() - a.x()) / length);
        const auto depth = [&](QPointF p) { return (p.x() - a.x()) * normal.x() + (p.y() - a.y()) * normal.y() - inside; };
        cut.clear();
        for (size_t k = 0; k < left.size(); ++k) {
            const QPointF p = left[k], q = left[(k + 1) % left.size()];
            const double dp = depth(p), dq = depth(q);
            if (dp >= 0) cut.push_back(p);
            if ((dp >= 0) != (dq >= 0)) cut.push_back(p + (q - p) * (dp / (dp - dq)));
        }
        left.swap(cut);
    }
    if (left.size() < 3) left.clear();
    return left;
}

// Fills a figure in strips of rows, each cut by the painter's clip: the same pixels as one fill.
// The raster engine hands the blending of a translucent fill whose rows make a hundred spans or
// more to its thread pool and waits for it; for a figure of a few thousand pixels that round trip
// costs several times the blending, the more so on a loaded machine. A strip of 12 rows (a ring
// makes up to seven spans a row) stays below it.
void FillInStrips(QPainter& painter, const QPainterPath& figure, const QBrush& brush, const QRect* band)
{
    constexpr int kStripRows = 12;
    const QTransform transform = painter.transform();
    QRect rows = transform.mapRect(figure.controlPointRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (painter.device()) rows &= QRect(rows.left(), 0, rows.width(), painter.device()->height());
    if (!painter.testRenderHint(QPainter::Antialiasing) || transform.type() > QTransform::TxTranslate || rows.height() <= kStripRows) {
        painter.fillPath(figure, brush);
        return;
    }
    // Without a clip of its own, or with one of the band's rows alone, the painter takes each
    // strip's as it is (within the band), and its own again after.
    const bool clipped = painter.hasClipping() && !band;
    const QPointF shift(transform.dx(), transform.dy());
    const bool wholeShift = shift == QPointF(std::round(shift.x()), std::round(shift.y()));
    for (int top = rows.top(); top <= rows.bottom(); top += kStripRows) {
        const QRect strip(rows.left(), top, rows.width(), kStripRows);
        if (!clipped && wholeShift) {
            const QRect cut = band ? strip & *band : strip;
            if (cut.isEmpty()) continue;
            painter.setClipRect(cut.translated(-shift.toPoint()), Qt::ReplaceClip);
            painter.fillPath(figure, brush);
            continue;
        }
        if (band && !strip.intersects(*band)) continue;
        painter.save();
        painter.resetTransform();
        painter.setClipRect(strip, Qt::IntersectClip);
        painter.setTransform(transform);
        painter.fillPath(figure, brush);
        painter.restore();
    }
    if (!clipped && wholeShift) {
        if (band)
            painter.setClipRect(band->translated(-shift.toPoint()), Qt::ReplaceClip);
        else
            painter.setClipping(false);
    }
}

// The device rectangle of a label DrawLabel draws, and the one it may paint in with its halo.
SymbolExtent LabelExtent(const QTransform& transform, const QString& text, double heightPx, const QPointF& at, bool halo,
                         const std::optional<LabelOutline>& laidOut)
{
    if (text.isEmpty() || heightPx <= 0) return {};
    const auto [pixels, haloWidth] = LabelSizeOf(heightPx, halo);
    const LabelOutline outline = laidOut ? *laidOut : LabelOutlineOf(text, pixels, haloWidth);
    const QRectF glyphs = outline.text.translated(at);
    const QRectF around = halo && outline.halo ? outline.halo->translated(at) | glyphs : glyphs;
    return {transform.mapRect(glyphs), transform.mapRect(around).adjusted(-2, -2, 2, 2)};
}

}  // namespace

QRectF DrawSymbol(QPainter& painter, const Symbol& symbol, const SymbolStyle& style, const std::optional<QPainterPath>& path,
                  const QRect* rows)
{
    const QPointF centre = path ? path->boundingRect().center() : QPointF(0, 0);
    switch (symbol.kind) {
    case SymbolKind::Line:
    case SymbolKind::ComplexLine: {
        if (!path) return {};
        QPen pen(style.colour, std::max(1.0, Pixels(style.width * symbol.unitMm, style.dotsPerInch) * style.scale));
        pen.setJoinStyle(Qt::RoundJoin);
        if (symbol.kind == SymbolKind::ComplexLine) pen.setStyle(Qt::DashLine);
        painter.strokePath(*path, pen);
        if (symbol.kind == SymbolKind::ComplexLine)
            DrawLabel(painter, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, std::nullopt, style.laidOut);
        return painter.transform().mapRect(path->boundingRect());
    }
    case SymbolKind::AreaPattern: {
        if (!path || style.width <= 0) return {};
        // A band along the inside of the outline, lightly filled and hatched: the stroke along
        // the outline, painted inside it (the painter's clip cuts it, as the outline's own fill
        // would edge it).
        const double inside = Pixels(style.width * symbol.unitMm, style.dotsPerInch) * style.scale;
        // One convex polygon: the band is the polygon less the polygon the figure's sides moved
        // in by the band's width leave, one quick fill of a ring (the stroke's rounded corners
        // and overlaps are many, and the figure's clip costs more than both). The pixels the band
        // covers whole are the same. Its anti-aliased pixels along the outline are the figure's
        // own edge (a clip of a rectangle edged it on whole pixels), which the outline drawn over
        // it covers; along its inner edge they may differ a little.
        if (painter.transform().type() <= QTransform::TxTranslate && inside >= 1) {
            if (const auto corners = ConvexCorners(*path)) {
                QPainterPath ring;
                ring.setFillRule(Qt::OddEvenFill);
                ring.addPolygon(QPolygonF(QList<QPointF>(corners->begin(), corners->end())));
                ring.closeSubpath();
                if (const std::vector<QPointF> hole = Eroded(*corners, inside); !hole.empty()) {
                    ring.addPolygon(QPolygonF(QList<QPointF>(hole.begin(), hole.end())));
                    ring.closeSubpath();
                }
                FillInStrips(painter, ring, HatchedBand(style.colour), rows);
                return painter.transform().mapRect(path->boundingRect());
            }
        }
        QPainterPathStroker stroker;
        stroker.setWidth(2 * inside);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath band = stroker.createStroke(*path);
        painter.save();
        painter.setClipPath(*path, Qt::IntersectClip);
        painter.fillPath(band, HatchedBand(style.colour));
        painter.restore();
        return painter.transform().mapRect(band.boundingRect() & path->boundingRect());
    }
    case SymbolKind::Point:
        return DrawLabel(painter, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, style.halo, style.laidOut);
    case SymbolKind::Text:
        return DrawLabel(painter, Text(style.text), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, style.colour, style.halo, style.laidOut);
    }
    return {};
}

SymbolExtent SymbolExtentOf(const QTransform& transform, const Symbol& symbol, const SymbolStyle& style, const std::optional<QPainterPath>& path)
{
    const QPointF centre = path ? path->boundingRect().center() : QPointF(0, 0);
    switch (symbol.kind) {
    case SymbolKind::Line:
    case SymbolKind::ComplexLine: {
        if (!path) return {};
        const double width = std::max(1.0, Pixels(style.width * symbol.unitMm, style.dotsPerInch) * style.scale) + 2;
        SymbolExtent extent{transform.mapRect(path->boundingRect()),
                            transform.mapRect(path->controlPointRect().adjusted(-width, -width, width, width)).adjusted(-2, -2, 2, 2)};
        if (symbol.kind == SymbolKind::ComplexLine)
            extent.reach |=
                LabelExtent(transform, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, false, style.laidOut).reach;
        return extent;
    }
    case SymbolKind::AreaPattern:
        if (!path || style.width <= 0) return {};
        return {transform.mapRect(path->boundingRect()), transform.mapRect(path->controlPointRect()).adjusted(-2, -2, 2, 2)};
    case SymbolKind::Point:
        return LabelExtent(transform, Text(symbol.glyph), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, bool(style.halo), style.laidOut);
    case SymbolKind::Text:
        return LabelExtent(transform, Text(style.text), Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale, centre, bool(style.halo), style.laidOut);
    }
    return {};
}

std::optional<LabelOutline> LabelOutlineFor(const Symbol& symbol, const SymbolStyle& style)
{
    const auto outline = [](const QString& text, double heightPx, bool halo) -> std::optional<LabelOutline> {
        if (text.isEmpty() || heightPx <= 0) return std::nullopt;
        const auto [pixels, haloWidth] = LabelSizeOf(heightPx, halo);
        return LabelOutlineOf(text, pixels, haloWidth);
    };
    const double heightPx = Pixels(symbol.sizeMm, style.dotsPerInch) * style.scale;
    switch (symbol.kind) {
    case SymbolKind::ComplexLine:
        return outline(Text(symbol.glyph), heightPx, false);
    case SymbolKind::Point:
        return outline(Text(symbol.glyph), heightPx, bool(style.halo));
    case SymbolKind::Text:
        return outline(Text(style.text), heightPx, bool(style.halo));
    default:
        return std::nullopt;
    }
}

}  // namespace sdk::vis::sdl
