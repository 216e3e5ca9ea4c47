#include "outside/chartengine/draw/CoverageRegion.h"

#include <QPolygon>

namespace ce {

QRegion coverageRegion(const DataSetRecord& r, const DrawContext& ctx)
{
    QRegion region;
    const std::vector<int32_t>& c = r.coverage;
    size_t pos = 1;
    auto ring = [&](QPolygon& out) {
        if (pos >= c.size()) return false;
        const int32_t n = c[pos++];
        if (n < 0 || c.size() - pos < size_t(n) * 2) return false;
        for (int32_t i = 0; i < n; ++i, pos += 2) out << ctx.toDevice(GeoPoint{c[pos], c[pos + 1]}).toPoint();
        return true;
    };
    if (c.size() >= 2) {
        const int32_t polygons = c[pos++];
        for (int32_t p = 0; p < polygons && pos < c.size(); ++p) {
            const int32_t holes = c[pos++];
            QPolygon outer;
            if (!ring(outer)) break;
            QRegion piece(outer, Qt::OddEvenFill);
            for (int32_t h = 0; h < holes; ++h) {
                QPolygon hole;
                if (!ring(hole)) break;
                piece -= QRegion(hole, Qt::OddEvenFill);
            }
            region += piece;
        }
    }
    if (region.isEmpty()) {
        const GeoRect& b = r.info.bounds;
        QPolygon box;
        for (const GeoPoint& p : {GeoPoint{b.west, b.south}, GeoPoint{b.east, b.south}, GeoPoint{b.east, b.north},
                                  GeoPoint{b.west, b.north}})
            box << ctx.toDevice(p).toPoint();
        region = QRegion(box);
    }
    return region;
}

}  // namespace ce
