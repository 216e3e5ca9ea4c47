/*
 * Paints a chart's land areas into a grayscale image once, so that asking whether a position is
 * land costs a single pixel lookup. FromChart sizes the image from the covered area and fills the
 * land polygons of each data set; IsLand maps a position to a pixel with the same linear scaling,
 * row 0 at the north edge. The two mappings must change together, or the answers shift away from
 * the painted coast.
 */
#include "tools/radarsim/LandGrid.h"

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

namespace korvan::radarsim {

LandGrid LandGrid::FromChart(const std::shared_ptr<ce::Database>& db, int cellsPerDegree)
{
    const auto dictionary = db->dictionary();
    const auto* land = dictionary->objectClassByAcronym("LNDARE");
    if (!land) throw std::runtime_error("the chart dictionary has no class LNDARE");

    const auto sets = chartarea::ChartDataSets(db);
    const chartarea::DegreeArea area = chartarea::CoveredArea(sets);
    LandGrid g;
    g.west_ = area.west, g.south_ = area.south, g.east_ = area.east, g.north_ = area.north;
    const int height = std::max(1, int(std::ceil((g.north_ - g.south_) * cellsPerDegree)));
    // A degree of longitude shrinks with the cosine of the latitude, so the columns are scaled at
    // the middle latitude to keep cells about square: around 60 degrees, 600 cells per degree
    // gives about 300 columns per degree of longitude.
    const double lonScale = std::cos((g.north_ + g.south_) / 2.0 * M_PI / 180.0);
    const int width = std::max(1, int(std::ceil((g.east_ - g.west_) * cellsPerDegree * lonScale)));
    g.image_ = QImage(width, height, QImage::Format_Grayscale8);
    g.image_.fill(0);

    QPainter painter(&g.image_);
    painter.setPen(Qt::NoPen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto pixel = [&](const ce::GeoPoint& p) {
        return QPointF((ce::geo::nrm2deg(p.lon) - g.west_) / (g.east_ - g.west_) * width,
                       (g.north_ - ce::geo::nrm2deg(p.lat)) / (g.north_ - g.south_) * height);
    };
    for (const auto& set : sets) {
        std::shared_ptr<ce::ObjectIterator> objects;
        if (set->objects(objects) != 0) continue;
        for (std::shared_ptr<ce::ChartObject> o; objects->next(o) == 0 && o;) {
            if (o->classCode() != land->code) continue;
            std::vector<uint8_t> metrics;
            ce::ObjectGeometry geometry;
            if (o->metrics(metrics) != 0 || !ce::readGeometry(metrics, geometry) || geometry.faces.empty()) continue;
            QPainterPath path;
            // With the odd-even rule a ring inside another cuts a hole, so a lake given as an
            // inner ring stays water.
            path.setFillRule(Qt::OddEvenFill);
            for (const ce::GeoFace& face : geometry.faces)
                for (const ce::GeoChain& chain : face) {
                    QPolygonF ring;
                    for (const ce::GeoPoint& p : chain) ring << pixel(p);
                    path.addPolygon(ring);
                    path.closeSubpath();
                }
            painter.fillPath(path, QColor(255, 255, 255));
        }
    }
    return g;
}

bool LandGrid::IsLand(double lonDeg, double latDeg) const
{
    // The south and east edges are excluded because they would map to one row or column past the
    // image. Outside the grid the answer is no land.
    if (image_.isNull() || lonDeg < west_ || lonDeg >= east_ || latDeg <= south_ || latDeg > north_) return false;
    const int x = int((lonDeg - west_) / (east_ - west_) * image_.width());
    const int y = int((north_ - latDeg) / (north_ - south_) * image_.height());
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return false;
    return image_.constScanLine(y)[x] > 127;
}

}  // namespace korvan::radarsim
