#include "outside/croutes/RouteGrid.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <limits>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace korvan::croutes {
namespace {

constexpr double kMetresPerDegreeLat = 1852.0 * 60.0;
// Depths are painted as decimetres above this offset, so that 0 stays "no water".
constexpr int kDepthOffsetDm = 100000;

int32_t ClassCode(const ce::Dictionary& d, const char* acronym)
{
    const auto* c = d.objectClassByAcronym(acronym);
    return c ? c->code : -1;
}

int32_t AttributeCode(const ce::Dictionary& d, const char* acronym)
{
    const auto* a = d.attributeByAcronym(acronym);
    return a ? a->code : -1;
}

QRgb DepthColour(double depthM)
{
    const int v = std::clamp(int(std::lround(depthM * 10.0)) + kDepthOffsetDm, 1, 0xFFFFFF);
    return 0xFF000000u | QRgb(v);
}

constexpr QRgb kNoWater = 0xFF000000u;

// Where the grid's image and cells meet the chart's degrees.
struct Pixels {
    DegreeBox box;
    double cellLonDeg, cellLatDeg;
    QPointF operator()(const ce::GeoPoint& p) const
    {
        return {(ce::geo::nrm2deg(p.lon) - box.west) / cellLonDeg, (box.north - ce::geo::nrm2deg(p.lat)) / cellLatDeg};
    }
};

QPainterPath FacePath(const ce::ObjectGeometry& g, const Pixels& pixel)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const ce::GeoFace& face : g.faces)
        for (const ce::GeoChain& chain : face) {
            QPolygonF ring;
            for (const ce::GeoPoint& p : chain) ring << pixel(p);
            path.addPolygon(ring);
            path.closeSubpath();
        }
    return path;
}

QPainterPath RingPath(const std::vector<ce::GeoPoint>& ring, const Pixels& pixel)
{
    QPolygonF polygon;
    for (const ce::GeoPoint& p : ring) polygon << pixel(p);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

void PaintArea(QPainter& painter, const QPainterPath& path, QRgb colour)
{
    // The outline too: a cell the area's edge runs through takes the area's depth.
    painter.setPen(QPen(QColor::fromRgb(colour), 1.0));
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawPath(path);
}

struct Area {
    double depthM;
    QPainterPath path;
};

}  // namespace

RouteGrid RouteGrid::Build(const ce::Database& db, const DegreeBox& box, double cellM, const GridRules& rules)
{
    RouteGrid grid;
    grid.box_ = box;
    const double midLat = (box.north + box.south) / 2.0;
    const double lonScale = std::max(0.05, std::cos(ce::geo::deg2rad(midLat)));
    const double heightM = (box.north - box.south) * kMetresPerDegreeLat;
    const double widthM = (box.east - box.west) * kMetresPerDegreeLat * lonScale;
    cellM = std::max({cellM, std::sqrt(heightM * widthM / double(kMaxGridCells)) * 1.01, 1.0});
    grid.cellM_ = cellM;
    grid.cellLatDeg_ = cellM / kMetresPerDegreeLat;
    grid.cellLonDeg_ = grid.cellLatDeg_ / lonScale;
    grid.width_ = std::max(1, int(std::ceil((box.east - box.west) / grid.cellLonDeg_)));
    grid.height_ = std::max(1, int(std::ceil((box.north - box.south) / grid.cellLatDeg_)));
    const Pixels pixel{box, grid.cellLonDeg_, grid.cellLatDeg_};

    const auto dictionary = db.dictionary();
    const int32_t depare = ClassCode(*dictionary, "DEPARE"), drgare = ClassCode(*dictionary, "DRGARE");
    const int32_t lndare = ClassCode(*dictionary, "LNDARE"), rivers = ClassCode(*dictionary, "RIVERS");
    const int32_t soundg = ClassCode(*dictionary, "SOUNDG");
    const int32_t dangers[] = {ClassCode(*dictionary, "WRECKS"), ClassCode(*dictionary, "OBSTRN"),
                               ClassCode(*dictionary, "UWTROC")};
    const int32_t drval1 = AttributeCode(*dictionary, "DRVAL1"), valsou = AttributeCode(*dictionary, "VALSOU");

    std::vector<Area> depths;
    std::vector<QPainterPath> blockedAreas;
    std::vector<QPointF> blockedPoints;
    const double limitM = rules.draughtM + kDangerMarginM;
    const ce::GeoRect rect{ce::geo::deg2nrm(box.west), ce::geo::deg2nrm(box.south), ce::geo::deg2nrm(box.east),
                           ce::geo::deg2nrm(box.north)};
    auto visit = [&](std::shared_ptr<ce::ChartObject> o) {
        const int32_t cls = o->classCode();
        const bool isDanger = std::find(std::begin(dangers), std::end(dangers), cls) != std::end(dangers);
        if (cls != depare && cls != drgare && cls != lndare && cls != soundg && !isDanger &&
            !(cls == rivers && !rules.riversAllowed))
            return true;
        std::vector<uint8_t> metrics;
        ce::ObjectGeometry g;
        if (o->metrics(metrics) != 0 || !ce::readGeometry(metrics, g)) return true;
        if (cls == soundg) {
            for (const ce::GeoPoint3D& s : g.points3D)
                if (s.value < limitM) blockedPoints.push_back(pixel({s.lon, s.lat}));
            return true;
        }
        if (isDanger) {
            // A danger of unknown depth is taken as awash.
            double depth = 0.0;
            korvan::win::Variant v;
            if (valsou >= 0 && o->attribute(valsou, v) == 0) v.ToDouble(depth);
            if (depth >= limitM) return true;
            if (!g.faces.empty()) blockedAreas.push_back(FacePath(g, pixel));
            else if (g.kind == 1) blockedPoints.push_back(pixel(g.point));
            return true;
        }
        if (g.faces.empty()) return true;
        if (cls == lndare || cls == rivers) {
            blockedAreas.push_back(FacePath(g, pixel));
            return true;
        }
        korvan::win::Variant v;
        double depth = 0.0;
        if (drval1 < 0 || o->attribute(drval1, v) != 0 || v.ToDouble(depth) != 0) depth = -1.0;  // unknown: drying
        depths.push_back({depth, FacePath(g, pixel)});
        return true;
    };
    const_cast<ce::Database&>(db).forEachObjectIn(ce::geo::GeoCover(rect), 0, nullptr, visit);

    QImage image(grid.width_, grid.height_, QImage::Format_RGB32);
    image.fill(kNoWater);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Deeper areas first, so that where two meet the shallower one wins.
        std::stable_sort(depths.begin(), depths.end(), [](const Area& a, const Area& b) { return a.depthM > b.depthM; });
        for (const Area& a : depths) PaintArea(painter, a.path, a.depthM < 0 ? kNoWater : DepthColour(a.depthM));
        for (const QPainterPath& p : blockedAreas) PaintArea(painter, p, kNoWater);
        for (const auto& ring : rules.closedPassages) PaintArea(painter, RingPath(ring, pixel), kNoWater);
        // A restriction is a thin box: drawn as a line wide enough that no diagonal step slips
        // through it.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor::fromRgb(kNoWater), 2.5));
        for (const auto& ring : rules.restrictionRings) painter.drawPath(RingPath(ring, pixel));
        const double r = std::max(1.0, kDangerRadiusM / cellM);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kNoWater));
        for (const QPointF& p : blockedPoints) painter.drawEllipse(p, r, r);
    }

    const std::size_t n = std::size_t(grid.width_) * std::size_t(grid.height_);
    std::vector<uint8_t> charted(n, 0);
    grid.depth_.assign(n, 0.0f);
    for (int y = 0; y < grid.height_; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < grid.width_; ++x) {
            const int v = int(line[x] & 0xFFFFFF);
            const std::size_t i = std::size_t(y) * std::size_t(grid.width_) + std::size_t(x);
            if (v == 0) continue;
            const double depthM = (v - kDepthOffsetDm) / 10.0;
            grid.depth_[i] = float(depthM);
            charted[i] = depthM >= 0.0 && depthM >= rules.draughtM ? 1 : 0;
        }
    }
    // Every cell next to a blocked one is blocked too.
    grid.blocked_.assign(n, 0);
    for (int y = 0; y < grid.height_; ++y)
        for (int x = 0; x < grid.width_; ++x) {
            bool open = true;
            for (int dy = -1; dy <= 1 && open; ++dy)
                for (int dx = -1; dx <= 1 && open; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= grid.width_ || yy >= grid.height_) continue;
                    open = charted[std::size_t(yy) * std::size_t(grid.width_) + std::size_t(xx)] != 0;
                }
            grid.blocked_[std::size_t(y) * std::size_t(grid.width_) + std::size_t(x)] = open ? 0 : 1;
        }

    // Distance to the nearest blocked cell: two chamfer passes.
    constexpr float kFar = std::numeric_limits<float>::max() / 4;
    auto& d = grid.clearance_;
    d.assign(n, kFar);
    const float diag = float(std::sqrt(2.0));
    const int w = grid.width_, h = grid.height_;
    for (std::size_t i = 0; i < n; ++i)
        if (grid.blocked_[i]) d[i] = 0.0f;
    auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int xx = x + dx, yy = y + dy;
        if (xx < 0 || yy < 0 || xx >= w || yy >= h) return;
        float& here = d[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        here = std::min(here, d[std::size_t(yy) * std::size_t(w) + std::size_t(xx)] + step);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 1.0f);
            relax(x, y, 0, -1, 1.0f);
            relax(x, y, -1, -1, diag);
            relax(x, y, 1, -1, diag);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1.0f);
            relax(x, y, 0, 1, 1.0f);
            relax(x, y, 1, 1, diag);
            relax(x, y, -1, 1, diag);
        }
    for (float& v : d) v = v >= kFar ? float(1e9) : v * float(cellM);
    return grid;
}

GridCell RouteGrid::CellOf(double lonDeg, double latDeg) const
{
    return {int(std::floor((lonDeg - box_.west) / cellLonDeg_)), int(std::floor((box_.north - latDeg) / cellLatDeg_))};
}

void RouteGrid::CentreOf(GridCell c, double& lonDeg, double& latDeg) const
{
    lonDeg = box_.west + (c.x + 0.5) * cellLonDeg_;
    latDeg = box_.north - (c.y + 0.5) * cellLatDeg_;
}

}  // namespace korvan::croutes
