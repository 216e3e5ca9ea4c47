#include "outside/chartengine/draw/bands/ScenePainting.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <limits>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/draw/RegionClip.h"

namespace ce {

namespace {

constexpr int kSafetyContourWidth = 2;
// The work of painting, for cutting a frame into bands of equal work, in the work of one point of
// a line or an area's edge: each row's (its fills), a symbol's, a sounding's figures.
constexpr float kRowWork = 8;
constexpr float kSymbolWork = 150;
constexpr float kFigureWork = 30;

bool isSymbol(Style style)
{
    return style == Style::Danger || style == Style::Light || style == Style::Buoy || style == Style::Beacon ||
           style == Style::Generic || style == Style::Piracy;
}

}  // namespace

ScenePainting::ScenePainting(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<QRegion>& clip,
                             const std::vector<bool>& cut, const std::vector<bool>& contours,
                             const std::vector<QColor>& colours, const DepthSettings& depths)
    : scene_(scene), shown_(shown), clip_(clip), cut_(cut), contours_(contours), colours_(colours), depths_(depths)
{
    for (size_t i = 0; i < scene.items.size(); ++i)
        if (shown[i].style != Style::None) byPriority_[std::clamp(shown[i].priority, 0, kPriorities - 1)].push_back(uint32_t(i));
}

ScenePainting::Rows ScenePainting::partsRows(uint32_t firstPart, uint32_t partCount)
{
    Rows rows{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (uint32_t part = firstPart; part < firstPart + partCount; ++part) {
        // Worked out as the part was read, or else here (the safety contour's).
        const PartRows own = part < scene_.partRows.size() ? scene_.partRows[part] : scene_.rowsOfPart(part);
        partRows_[part] = own;
        rows = {std::min(rows.top, own.top), std::max(rows.bottom, own.bottom)};
    }
    return rows;
}

bool ScenePainting::symbolInside(const QRect& bounds, DevicePoint anchor)
{
    const float reach = float(ObjectPainter::kDangerSymbolReach + 2);
    return anchor.x - reach > float(bounds.left()) && anchor.x + reach < float(bounds.right()) &&
           anchor.y - reach > float(bounds.top()) && anchor.y + reach < float(bounds.bottom());
}

bool ScenePainting::boundingPixels(const QRect& bounds, QPointF anchor, BoundingPixels& out)
{
    const auto far = [&](QPoint p) {
        return std::max(std::abs(p.x() - anchor.x()), std::abs(p.y() - anchor.y())) > ObjectPainter::kDangerSymbolReach + 2;
    };
    for (const auto& [a, b] : {std::pair(bounds.topLeft(), bounds.bottomRight()), std::pair(bounds.topRight(), bounds.bottomLeft())})
        if (far(a) && far(b)) {
            out = {a, b, true};
            return true;
        }
    return false;
}

void ScenePainting::addWork(const SceneItem& item, const Presentation& shown, Rows rows)
{
    // Kept as the change of the work from each row to the next (the row before the first holds
    // none): an item's points are taken as spread evenly over its rows.
    const int last = int(rowWork_.size()) - 2;
    const auto rowOf = [last](float y) { return !(y > 0) ? 0 : y >= float(last) ? last : int(y); };
    if (isSymbol(shown.style)) {
        const int row = rowOf(item.anchor.y);
        rowWork_[size_t(row)] += kSymbolWork;
        rowWork_[size_t(row) + 1] -= kSymbolWork;
    }
    if (item.partCount == 0 || rows.top > rows.bottom) return;
    const uint32_t firstPoint = item.firstPart == 0 ? 0 : scene_.partEnds[item.firstPart - 1];
    const float points = float(scene_.partEnds[item.firstPart + item.partCount - 1] - firstPoint);
    const int top = rowOf(rows.top), bottom = rowOf(rows.bottom);
    const float perRow = points * (shown.style == Style::Soundings ? kFigureWork : 1.0f) / float(bottom - top + 1);
    rowWork_[size_t(top)] += perRow;
    rowWork_[size_t(bottom) + 1] -= perRow;
}

bool ScenePainting::prepareBands(QRect frame)
{
    itemRows_.assign(scene_.items.size(), Rows{});
    partRows_.assign(scene_.partEnds.size(), PartRows{});
    spans_.assign(scene_.items.size(), BoundingPixels{});
    insideFrameClip_.assign(scene_.items.size(), false);
    const size_t height = size_t(std::max(frame.height(), 0));
    rowWork_.assign(height + 1, 0.0f);
    for (const std::vector<uint32_t>& items : byPriority_)
        for (uint32_t i : items) {
            const SceneItem& item = scene_.items[i];
            const float reach = ObjectPainter::reachOf(shown_[i]);
            Rows rows = partsRows(item.firstPart, item.partCount);
            if (height > 0) addWork(item, shown_[i], rows);
            rows.top = std::min(rows.top, item.anchor.y) - reach;
            rows.bottom = std::max(rows.bottom, item.anchor.y) + reach;
            itemRows_[i] = rows;
            if (ObjectPainter::paintsAlikeInBands(shown_[i])) continue;
            // The whole frame's painting clips the symbol to its data set's clip, or to none (the frame).
            const QRect bounds = (cut_[item.dataSet] ? clip_[item.dataSet].boundingRect() : frame) & frame;
            if (!bounds.isEmpty() && !boundingPixels(bounds, QPointF(item.anchor.x, item.anchor.y), spans_[i])) return false;
            insideFrameClip_[i] = symbolInside(bounds, item.anchor);
        }
    float work = 0;
    for (float& row : rowWork_) row = kRowWork + (work += row);
    rowWork_.resize(height);
    contourRows_.assign(scene_.dataSets.size(), Rows{});
    for (size_t i = 0; i < scene_.dataSets.size(); ++i) {
        const SceneDataSet& s = scene_.dataSets[i];
        Rows rows = partsRows(s.contourFirstPart, s.contourPartCount);
        const float reach = ObjectPainter::lineReach(kSafetyContourWidth);
        contourRows_[i] = {rows.top - reach, rows.bottom + reach};
    }
    return true;
}

void ScenePainting::paint(const DrawContext& ctx, int first, int end, const QRect* band) const
{
    paintItems(ctx, first, end, band, nullptr);
}

bool ScenePainting::dataSetsApart() const
{
    size_t withPixels = 0;
    for (size_t i = 0; i < clip_.size(); ++i) {
        if (clip_[i].isEmpty()) continue;
        if (!cut_[i]) return false;
        ++withPixels;
        for (size_t j = i + 1; j < clip_.size(); ++j)
            if (clip_[i].intersects(clip_[j])) return false;
    }
    return withPixels >= 2;
}

std::vector<ScenePainting::DataSetPart> ScenePainting::dataSetParts(QRect frame, size_t painters, int leastRows)
{
    // Each data set's device points, the work its painting takes.
    std::vector<size_t> points(scene_.dataSets.size(), 0);
    size_t total = 0;
    for (const SceneItem& item : scene_.items) {
        if (item.partCount == 0) continue;
        const uint32_t begin = item.firstPart == 0 ? 0 : scene_.partEnds[item.firstPart - 1];
        const size_t n = scene_.partEnds[item.firstPart + item.partCount - 1] - begin;
        points[item.dataSet] += n;
        total += n;
    }
    const size_t share = std::max<size_t>(1, total / std::max<size_t>(painters, 1));
    bool bands = false;
    for (size_t i = 0; i < points.size(); ++i)
        if (!clip_[i].isEmpty() && points[i] > share) bands = true;
    bands = bands && prepareBands(frame);
    std::vector<DataSetPart> parts;
    for (size_t i = 0; i < points.size(); ++i) {
        const QRect bounds = clip_[i].boundingRect() & frame;
        if (bounds.isEmpty()) continue;
        const int most = std::max(1, bounds.height() / std::max(leastRows, 1));
        const int cuts = bands ? std::clamp(int((points[i] + share - 1) / share), 1, most) : 1;
        if (cuts == 1) {
            parts.push_back({i, QRect()});
            continue;
        }
        for (int b = 0; b < cuts; ++b) {
            const int top = bounds.top() + bounds.height() * b / cuts, bottom = bounds.top() + bounds.height() * (b + 1) / cuts;
            parts.push_back({i, QRect(frame.left(), top, frame.width(), bottom - top)});
        }
    }
    return parts;
}

void ScenePainting::paintDataSet(const DrawContext& ctx, int first, int end, const DataSetPart& part) const
{
    paintItems(ctx, first, end, part.rows.isEmpty() ? nullptr : &part.rows, &part.dataSet);
}

void ScenePainting::paintItems(const DrawContext& ctx, int first, int end, const QRect* band, const size_t* dataSet) const
{
    QPainter& dc = *ctx.dc;
    ObjectPainter painter(ctx, scene_, colours_, depths_);
    if (band) {
        painter.knowPartRows(partRows_);
        painter.ownPainter();
    }
    if (dataSet) painter.ownPainter();
    const auto elsewhere = [dataSet](size_t set) { return dataSet && *dataSet != set; };
    // Each data set's clip in the band (a data set painted unclipped: the band).
    std::vector<QRegion> inBand;
    std::vector<QRect> inBandBounds;
    if (band) {
        inBand.resize(scene_.dataSets.size());
        inBandBounds.resize(scene_.dataSets.size());
        for (size_t i = 0; i < inBand.size(); ++i) {
            inBand[i] = cut_[i] ? clip_[i] & *band : QRegion(*band);
            inBandBounds[i] = inBand[i].boundingRect();
        }
    }
    const auto regionOf = [&](size_t set) -> const QRegion* { return band ? &inBand[set] : cut_[set] ? &clip_[set] : nullptr; };
    // Whether a data set has nothing to paint here (worked out once: items ask it one by one).
    std::vector<bool> nothing(scene_.dataSets.size());
    for (size_t i = 0; i < nothing.size(); ++i) nothing[i] = band ? inBand[i].isEmpty() : clip_[i].isEmpty();
    const auto nothingOf = [&](size_t set) { return bool(nothing[set]); };
    const auto meetsBand = [&](Rows rows) { return !band || (rows.bottom >= float(band->top()) && rows.top <= float(band->bottom() + 1)); };
    // The clip of the data set in hand. A painter of its own (a band's or a data set's) keeps it
    // from one priority to the next, as the items set all else they paint with: each clip set
    // costs the painters the clip's rows. The context's painter is given back as it was after
    // each contour and each priority, as the items after and the sinks find it.
    const bool ownPainter = band || dataSet;
    RegionClip clipped(dc);
    size_t current = SIZE_MAX;
    const auto clipTo = [&](size_t set) {
        current = set;
        clipped.set(regionOf(set));
        painter.clipTo(regionOf(set));
    };
    const auto giveBack = [&] {
        if (ownPainter) return;
        clipped.set(nullptr);
        painter.clipTo(nullptr);
        current = SIZE_MAX;
    };
    for (int p = first; p < end; ++p) {
        if (p == kSafetyContourPriority) {
            for (size_t i = 0; i < scene_.dataSets.size(); ++i) {
                const SceneDataSet& s = scene_.dataSets[i];
                if (!contours_[i] || s.contourPartCount == 0 || nothingOf(i) || (band && !meetsBand(contourRows_[i])) || elsewhere(i))
                    continue;
                if (i != current) clipTo(i);
                painter.lines(s.contourFirstPart, s.contourPartCount, DEPSC, kSafetyContourWidth);
                giveBack();
            }
        }
        for (uint32_t i : byPriority_[size_t(p)]) {
            if (band && !meetsBand(itemRows_[i])) continue;
            const SceneItem& item = scene_.items[i];
            if (elsewhere(item.dataSet)) continue;
            if (item.dataSet != current) clipTo(item.dataSet);
            if (nothingOf(current)) continue;
            // A symbol a cut changes is the same through the band's clip where the bounds of
            // neither clip come near it.
            if (!band || !spans_[i].set || (insideFrameClip_[i] && symbolInside(inBandBounds[current], item.anchor))) {
                painter.paint(item, shown_[i]);
                continue;
            }
            // Else its lines as any item's, the symbol through the band's clip given the bounds
            // of the whole frame's by two pixels it does not reach.
            painter.paint(item, shown_[i], ItemPart::Lines);
            const QRegion bounded = inBand[current] | spans_[i].region();
            clipped.set(&bounded);
            painter.paint(item, shown_[i], ItemPart::Symbol);
            clipped.set(regionOf(current));
        }
        giveBack();
    }
    clipped.set(nullptr);
    painter.clipTo(nullptr);
}

}  // namespace ce
