/*
 * Paints the depth areas of a chart database into a grey image in which the grey value of a cell
 * is its depth in whole units. The area covered by the data sets fixes the bounds and the size of
 * the grid. All polygons are collected first, with their depths, then sorted and painted from deep
 * to shallow, so the order of the data sets does not decide overlaps between different depths.
 */
#include "demo/setup/ChartWaterMask.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "tools/chartarea/ChartArea.h"

namespace korvan::demo {
namespace {

using sensorsim::GeoBounds;
using sensorsim::WaterMask;

// Throws on an unknown acronym, since a missing class would otherwise just leave its areas out of
// the mask.
int32_t ClassCode(const ce::Dictionary& d, const char* acronym)
{
    const auto* c = d.objectClassByAcronym(acronym);
    if (!c) throw std::runtime_error(std::string("the chart dictionary has no class ") + acronym);
    return c->code;
}

}  // namespace

WaterMask ChartWaterMask(const std::shared_ptr<ce::Database>& db, int cellsPerDegree)
{
    const auto dictionary = db->dictionary();
    const int32_t depthAreas[] = {ClassCode(*dictionary, "DEPARE"), ClassCode(*dictionary, "DRGARE")};
    const auto* drval1 = dictionary->attributeByAcronym("DRVAL1");
    if (!drval1) throw std::runtime_error("the chart dictionary has no attribute DRVAL1");

    const auto sets = chartarea::ChartDataSets(db);
    const chartarea::DegreeArea area = chartarea::CoveredArea(sets);
    const GeoBounds b{area.west, area.south, area.east, area.north};
    const int height = std::max(1, int(std::ceil((b.north - b.south) * cellsPerDegree)));
    // A degree of longitude shrinks with the cosine of the latitude; the middle latitude stands
    // for the whole area. Around 60 degrees the factor is 0.5, so 1200 cells per degree become 600
    // columns per degree of longitude, and cells stay about square on the ground.
    const double lonScale = std::cos((b.north + b.south) / 2.0 * M_PI / 180.0);
    const int width = std::max(1, int(std::ceil((b.east - b.west) * cellsPerDegree * lonScale)));
    WaterMask mask(b, width, height);

    QPainter painter(&mask.Image());
    // An outline would widen each area beyond its true edge.
    painter.setPen(Qt::NoPen);
    // Converts the engine's normalised coordinates to degrees, then to image positions; row 0 is
    // the north edge, so latitude is subtracted from it.
    auto pixel = [&](const ce::GeoPoint& p) {
        return QPointF((ce::geo::nrm2deg(p.lon) - b.west) / (b.east - b.west) * width,
                       (b.north - ce::geo::nrm2deg(p.lat)) / (b.north - b.south) * height);
    };
    // Deeper areas first, so that where two meet the shallower one wins.
    struct Area {
        double depth;
        QPainterPath path;
    };
    std::vector<Area> areas;
    for (const auto& set : sets) {
        std::shared_ptr<ce::ObjectIterator> objects;
        if (set->objects(objects) != 0) continue;
        for (std::shared_ptr<ce::ChartObject> o; objects->next(o) == 0 && o;) {
            if (std::find(std::begin(depthAreas), std::end(depthAreas), o->classCode()) == std::end(depthAreas)) continue;
            korvan::win::Variant v;
            double depth = 0;
            // An object without a readable depth is left out, so its cells keep what the mask
            // started with or what other areas paint.
            if (o->attribute(drval1->code, v) != 0 || v.ToDouble(depth) != 0) continue;
            std::vector<uint8_t> metrics;
            ce::ObjectGeometry g;
            if (o->metrics(metrics) != 0 || !ce::readGeometry(metrics, g) || g.faces.empty()) continue;
            QPainterPath path;
            // With the odd-even rule a hole lies inside two rings and stays unpainted, whichever
            // way the rings run.
            path.setFillRule(Qt::OddEvenFill);
            // A face is one polygon: its outer ring, then its holes, each chain a whole ring.
            for (const ce::GeoFace& face : g.faces)
                for (const ce::GeoChain& chain : face) {
                    QPolygonF ring;
                    for (const ce::GeoPoint& p : chain) ring << pixel(p);
                    path.addPolygon(ring);
                    path.closeSubpath();
                }
            areas.push_back({depth, std::move(path)});
        }
    }
    std::sort(areas.begin(), areas.end(), [](const Area& a, const Area& c) { return a.depth > c.depth; });
    for (const Area& a : areas) {
        // Rounding down never shows more water than charted: 7.9 becomes 7, and depths above 254
        // are held at 254. A negative depth is ground that dries; it sorts last and so overrides
        // deeper water painted before.
        const int grey = a.depth < 0 ? WaterMask::kNoWater : std::min(254, int(std::floor(a.depth)));
        painter.fillPath(a.path, QColor(grey, grey, grey));
    }
    return mask;
}

}  // namespace korvan::demo
