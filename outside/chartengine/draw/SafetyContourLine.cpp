#include "outside/chartengine/draw/SafetyContourLine.h"

#include <cmath>

#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

QRegion areaRegion(const ChartObject& object, const DrawContext& ctx)
{
    std::vector<uint8_t> metrics;
    ObjectGeometry g;
    QRegion region;
    if (object.metrics(metrics) != korvan::win::S_OK || !readGeometry(metrics, g) || g.kind != kGeomArea) return region;
    for (const GeoFace& face : g.faces)
        for (const GeoChain& ring : face) {
            if (ring.size() < 3) continue;
            QPolygon poly;
            poly.reserve(int(ring.size()));
            for (const GeoPoint& p : ring) poly << ctx.toDevice(p).toPoint();
            region ^= QRegion(poly, Qt::OddEvenFill);
        }
    return region;
}

QRegion safetyContourRegion(const std::vector<const SceneItem*>& items, const DrawContext& ctx, double displayedContour,
                            int widthPixels)
{
    static const int32_t land = classCodeOf("LNDARE"), unsurveyed = classCodeOf("UNSARE");
    QRegion safe, unsafe;
    for (const SceneItem* item : items) {
        const ChartObject& o = *item->object;
        if (item->presentation.style == Style::DepthArea) {
            const double drval1 = numberAttribute(o, kAttrDrval1);
            (!std::isnan(drval1) && drval1 >= displayedContour ? safe : unsafe) += areaRegion(o, ctx);
        } else if ((o.classCode() == land || o.classCode() == unsurveyed) && o.primitive() == kGeomArea) {
            unsafe += areaRegion(o, ctx);
        }
    }
    if (safe.isEmpty() || unsafe.isEmpty()) return {};
    QRegion near = unsafe;
    for (int d = 1; d <= widthPixels; ++d)
        for (QPoint shift : {QPoint(d, 0), QPoint(-d, 0), QPoint(0, d), QPoint(0, -d)}) near += unsafe.translated(shift);
    return (near - unsafe) & safe;
}

}  // namespace ce
