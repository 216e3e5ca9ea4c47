/*
 * Turns a data set's coverage words or bounds into clipped device polygons, and those into a pixel
 * region or an outline. hiddenDataSets works out the region of each chosen data set but piracy
 * reports and leaves it in a map. screenCoverage then reads that map, or works the region out
 * itself when no entry fits. The map does not record the view, so both calls need the same context
 * and screen.
 */
#include "outside/chartengine/draw/CoverageRegion.h"

#include <QPolygonF>
#include <algorithm>
#include <vector>

#include "outside/chartengine/draw/ViewClip.h"
#include "outside/chartengine/store/PiracyCodes.h"

namespace ce {

namespace {

// The coverage is kept this far beyond the drawn rectangle: its edge out there is never seen.
constexpr double kCoverageMarginPixels = 16;

struct CoveragePolygon {
    QPolygonF outer;
    std::vector<QPolygonF> holes;
};

// The coverage polygons on the device, cut to the drawn rectangle with a margin: those of the
// property 13 words, or the bounding rectangle when the words hold none. Uncut, a large-scale
// view puts a cell's corners a hundred thousand pixels off, where the region arithmetic of
// whole pixels overflows and the coverage comes out empty.
std::vector<CoveragePolygon> coveragePolygons(const DataSetRecord& r, const DrawContext& ctx)
{
    std::vector<CoveragePolygon> out;
    const ViewClip clip(ctx, kCoverageMarginPixels);
    const std::vector<int32_t>& c = r.coverage;
    // Word 0 is skipped and word 1 is the polygon count. Each polygon is its hole count, its outer
    // ring and its hole rings; a ring is a point count and that many longitude, latitude pairs.
    // One four-cornered polygon without holes thus reads 1, 0, 4 and eight coordinates after word
    // 0, 12 words in all.
    size_t pos = 1;
    bool words = false;  // the words held a polygon
    GeoChain chain;
    auto ring = [&](QPolygonF& ring) {
        if (pos >= c.size()) return false;
        const int32_t n = c[pos++];
        // A negative count is refused before the cast could make it huge, and a count of 4 needs 8
        // words left, so the loop cannot read past the end.
        if (n < 0 || c.size() - pos < size_t(n) * 2) return false;
        chain.clear();
        for (int32_t i = 0; i < n; ++i, pos += 2) chain.push_back(GeoPoint{c[pos], c[pos + 1]});
        ring = clip.ring(chain);
        return true;
    };
    if (c.size() >= 2) {
        const int32_t polygons = c[pos++];
        for (int32_t p = 0; p < polygons && pos < c.size(); ++p) {
            const int32_t holes = c[pos++];
            CoveragePolygon piece;
            if (!ring(piece.outer)) break;
            // Set before looking at what the clip left: a polygon that was read but lies off the
            // view must give no coverage, not fall back to the bounding rectangle.
            words = true;
            for (int32_t h = 0; h < holes; ++h) {
                QPolygonF hole;
                if (!ring(hole)) break;
                if (!hole.isEmpty()) piece.holes.push_back(std::move(hole));
            }
            if (!piece.outer.isEmpty()) out.push_back(std::move(piece));
        }
    }
    if (!words) {
        const GeoRect& b = r.info.bounds;
        CoveragePolygon box;
        box.outer = clip.ring({GeoPoint{b.west, b.south}, GeoPoint{b.east, b.south}, GeoPoint{b.east, b.north},
                               GeoPoint{b.west, b.north}});
        if (!box.outer.isEmpty()) out.push_back(std::move(box));
    }
    return out;
}

}  // namespace

QRegion coverageRegion(const DataSetRecord& r, const DrawContext& ctx)
{
    QRegion region;
    for (const CoveragePolygon& p : coveragePolygons(r, ctx)) {
        QRegion piece(p.outer.toPolygon(), Qt::OddEvenFill);
        // Holes are cut from their own piece before it joins the region, so a hole in one polygon
        // does not cut another polygon lying there.
        for (const QPolygonF& hole : p.holes) piece -= QRegion(hole.toPolygon(), Qt::OddEvenFill);
        region += piece;
    }
    return region;
}

QPainterPath coveragePath(const DataSetRecord& r, const DrawContext& ctx)
{
    QPainterPath path;
    for (const CoveragePolygon& p : coveragePolygons(r, ctx)) {
        QPainterPath piece;
        piece.addPolygon(p.outer);
        piece.closeSubpath();
        for (const QPolygonF& hole : p.holes) {
            QPainterPath cut;
            cut.addPolygon(hole);
            cut.closeSubpath();
            piece = piece.subtracted(cut);
        }
        path = path.isEmpty() ? piece : path.united(piece);
    }
    return path;
}

QRegion screenCoverage(const Database* database, const DataSetRecord& record, const DrawContext& ctx, const QRegion& screen,
                       const ScreenCoverages& worked)
{
    const auto it = worked.find({database, record.id});
    // The id alone is not enough: if the record's words or bounds have changed since, the region
    // is worked out anew.
    if (it != worked.end() && it->second.words == record.coverage && it->second.bounds == record.info.bounds)
        return it->second.region;
    return coverageRegion(record, ctx) & screen;
}

HiddenDataSets hiddenDataSets(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                              const QRegion& screen, ScreenCoverages& worked)
{
    struct Shown {
        const Database* database;
        GeoId id;
        int32_t usage;
        QRegion region;
    };
    std::vector<Shown> sets;
    for (const auto& query : queries) {
        if (!query || !query->database()) continue;
        std::vector<DataSetRecord> chosen;
        if (query->dataSets(chosen) < 0) continue;
        for (const DataSetRecord& r : chosen)
            if (r.info.kind != kDataSetKindPiracy) {
                const Database* database = query->database().get();
                sets.push_back({database, r.id, usageOf(r), coverageRegion(r, ctx) & screen});
                worked[{database, r.id}] = ScreenCoverage{r.coverage, r.info.bounds, sets.back().region};
            }
    }
    std::stable_sort(sets.begin(), sets.end(), [](const Shown& a, const Shown& b) { return a.usage > b.usage; });
    HiddenDataSets hidden;
    QRegion larger;  // what the data sets of larger usages than the current one cover
    // Goes through groups of equal usage, largest first, and adds a group to `larger` only after
    // testing all of it, so equals never hide each other. With usages 5, 5, 3 both fives are
    // tested against nothing and the three against their union. A region empty on the screen
    // counts as hidden in any group.
    for (size_t i = 0; i < sets.size();) {
        size_t end = i;
        for (; end < sets.size() && sets[end].usage == sets[i].usage; ++end)
            if ((sets[end].region - larger).isEmpty()) hidden.insert({sets[end].database, sets[end].id});
        for (; i < end; ++i) larger |= sets[i].region;
    }
    return hidden;
}

}  // namespace ce
