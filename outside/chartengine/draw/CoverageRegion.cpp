#include "outside/chartengine/draw/CoverageRegion.h"

#include <QPolygonF>
#include <vector>

namespace ce {

namespace {

struct CoveragePolygon {
    QPolygonF outer;
    std::vector<QPolygonF> holes;
};

// The coverage polygons on the device: those of the property 13 words, or the bounding
// rectangle when the words hold none.
std::vector<CoveragePolygon> coveragePolygons(const DataSetRecord& r, const DrawContext& ctx)
{
    std::vector<CoveragePolygon> out;
    const std::vector<int32_t>& c = r.coverage;
    size_t pos = 1;
    auto ring = [&](QPolygonF& ring) {
        if (pos >= c.size()) return false;
        const int32_t n = c[pos++];
        if (n < 0 || c.size() - pos < size_t(n) * 2) return false;
        for (int32_t i = 0; i < n; ++i, pos += 2) ring << ctx.toDevice(GeoPoint{c[pos], c[pos + 1]});
        return true;
    };
    if (c.size() >= 2) {
        const int32_t polygons = c[pos++];
        for (int32_t p = 0; p < polygons && pos < c.size(); ++p) {
            const int32_t holes = c[pos++];
            CoveragePolygon piece;
            if (!ring(piece.outer)) break;
            for (int32_t h = 0; h < holes; ++h) {
                QPolygonF hole;
                if (!ring(hole)) break;
                piece.holes.push_back(std::move(hole));
            }
            out.push_back(std::move(piece));
        }
    }
    if (out.empty()) {
        const GeoRect& b = r.info.bounds;
        CoveragePolygon box;
        for (const GeoPoint& p : {GeoPoint{b.west, b.south}, GeoPoint{b.east, b.south}, GeoPoint{b.east, b.north},
                                  GeoPoint{b.west, b.north}})
            box.outer << ctx.toDevice(p);
        out.push_back(std::move(box));
    }
    return out;
}

}  // namespace

QRegion coverageRegion(const DataSetRecord& r, const DrawContext& ctx)
{
    QRegion region;
    for (const CoveragePolygon& p : coveragePolygons(r, ctx)) {
        QRegion piece(p.outer.toPolygon(), Qt::OddEvenFill);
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

}  // namespace ce
