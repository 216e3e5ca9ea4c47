/*
 * Turns chart outlines into a raster of navigable water by drawing them with QPainter into an
 * image whose pixel value is the depth, then reading the pixels back. Read walks the database and
 * gathers outlines and danger points in degrees; Build takes that result without changing it, so
 * one reading serves several boxes and rules. Inside Build the order is fixed: depths are painted
 * first, blocking shapes over them, then the pixels are decoded, the open water is shrunk and
 * distances are measured on the shrunk result. CellOf and CentreOf convert between degrees and
 * cells, with row 0 at the north edge.
 */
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

// One minute of latitude is taken as one nautical mile, so a degree is 111120 m on both axes,
// before the longitude is scaled by the cosine of the latitude.
constexpr double kMetresPerDegreeLat = 1852.0 * 60.0;
// Depths are painted as decimetres above this offset, so that 0 stays "no water".
constexpr int kDepthOffsetDm = 100000;

// An acronym the dictionary lacks gives -1 instead of a null pointer, so Read can go on with the
// classes that are known.
int32_t ClassCode(const ce::Dictionary& d, const char* acronym)
{
    const auto* c = d.objectClassByAcronym(acronym);
    return c ? c->code : -1;
}

// As ClassCode, but for attributes; Read tests for the -1 before it asks an object for the value.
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

using Rings = std::vector<std::vector<std::pair<double, double>>>;

// Flattens all faces into one list of rings and keeps no mark of which are holes; the fill rule in
// Path sorts that out.
Rings FaceRings(const ce::ObjectGeometry& g)
{
    Rings rings;
    // A face is one polygon: its outer ring, then its holes, each chain a whole ring.
    for (const ce::GeoFace& face : g.faces)
        for (const ce::GeoChain& chain : face) {
            auto& ring = rings.emplace_back();
            for (const ce::GeoPoint& p : chain) ring.emplace_back(ce::geo::nrm2deg(p.lon), ce::geo::nrm2deg(p.lat));
        }
    return rings;
}

// With the odd-even rule a point inside an outer ring and a hole is crossed twice and stays
// unpainted, whichever way the rings run.
QPainterPath Path(const Rings& rings)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const auto& ring : rings) {
        QPolygonF polygon;
        for (const auto& [x, y] : ring) polygon << QPointF(x, y);
        path.addPolygon(polygon);
        path.closeSubpath();
    }
    return path;
}

// Wraps a single outline as a one-ring list, so that the rules' rings go through the same drawing
// code as the chart's areas.
Rings GeoRing(const std::vector<ce::GeoPoint>& ring)
{
    Rings rings(1);
    for (const ce::GeoPoint& p : ring) rings[0].emplace_back(ce::geo::nrm2deg(p.lon), ce::geo::nrm2deg(p.lat));
    return rings;
}

void PaintArea(QPainter& painter, const Rings& rings, QRgb colour)
{
    // The outline too (one pixel wide): a cell the area's edge runs through takes its depth.
    QPen pen(QColor::fromRgb(colour), 1.0);
    // A cosmetic pen keeps its width in pixels under the degree transform. Otherwise a width of 1
    // would mean one degree, about 3700 cells of 30 m.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QColor::fromRgb(colour));
    painter.drawPath(Path(rings));
}

}  // namespace

ChartShapes ChartShapes::Read(const ce::Database& db)
{
    ChartShapes shapes;
    const auto dictionary = db.dictionary();
    const int32_t depare = ClassCode(*dictionary, "DEPARE"), drgare = ClassCode(*dictionary, "DRGARE");
    const int32_t lndare = ClassCode(*dictionary, "LNDARE"), rivers = ClassCode(*dictionary, "RIVERS");
    const int32_t soundg = ClassCode(*dictionary, "SOUNDG");
    const int32_t dangers[] = {ClassCode(*dictionary, "WRECKS"), ClassCode(*dictionary, "OBSTRN"),
                               ClassCode(*dictionary, "UWTROC")};
    const int32_t drval1 = AttributeCode(*dictionary, "DRVAL1"), valsou = AttributeCode(*dictionary, "VALSOU");
    const ce::GeoRect world{ce::geo::deg2nrm(-180.0), ce::geo::latDeg2nrm(-90.0), ce::geo::deg2nrm(179.9999999),
                            ce::geo::latDeg2nrm(90.0)};
    // Each path returns true, for a skipped object as for a used one, so no single object decides
    // how the walk goes on.
    auto visit = [&](std::shared_ptr<ce::ChartObject> o) {
        const int32_t cls = o->classCode();
        const bool isDanger = std::find(std::begin(dangers), std::end(dangers), cls) != std::end(dangers);
        if (cls != depare && cls != drgare && cls != lndare && cls != soundg && cls != rivers && !isDanger) return true;
        std::vector<uint8_t> metrics;
        ce::ObjectGeometry g;
        if (o->metrics(metrics) != 0 || !ce::readGeometry(metrics, g)) return true;
        // One sounding object carries many points, and each becomes a danger point of its own.
        // This comes before the test for faces, which soundings would not pass.
        if (cls == soundg) {
            for (const ce::GeoPoint3D& p : g.points3D)
                shapes.dangerPoints.push_back({ce::geo::nrm2deg(p.lon), ce::geo::nrm2deg(p.lat), p.value});
            return true;
        }
        if (isDanger) {
            // A danger of unknown depth is taken as awash.
            double depth = 0.0;
            // The default of 0 is under the limit in Build for every draught from 0 up, as that
            // limit is at least kDangerMarginM, so such a danger blocks.
            korvan::win::Variant v;
            if (valsou >= 0 && o->attribute(valsou, v) == 0) v.ToDouble(depth);
            if (!g.faces.empty()) shapes.dangerAreas.push_back({depth, FaceRings(g)});
            else if (g.kind == 1) shapes.dangerPoints.push_back({ce::geo::nrm2deg(g.point.lon), ce::geo::nrm2deg(g.point.lat), depth});
            return true;
        }
        if (g.faces.empty()) return true;
        if (cls == lndare) shapes.landAreas.push_back({0.0, FaceRings(g)});
        else if (cls == rivers) shapes.riverAreas.push_back({0.0, FaceRings(g)});
        else {
            korvan::win::Variant v;
            double depth = 0.0;
            // The -1 is set again here because a failed conversion need not leave the earlier
            // value alone. The area is kept, not dropped: it sorts last and is painted as kNoWater
            // over the edges of its neighbours.
            if (drval1 < 0 || o->attribute(drval1, v) != 0 || v.ToDouble(depth) != 0) depth = -1.0;  // unknown: drying
            shapes.depthAreas.push_back({depth, FaceRings(g)});
        }
        return true;
    };
    const_cast<ce::Database&>(db).forEachObjectIn(ce::geo::GeoCover(world), 0, nullptr, visit);
    for (auto* list : {&shapes.depthAreas, &shapes.landAreas, &shapes.riverAreas, &shapes.dangerAreas})
        for (DepthArea& a : *list) {
            // Starts inside out, so the first point sets all four sides. An area without points
            // keeps west greater than east and so does not meet an ordinary box.
            a.bounds = {180, 90, -180, -90};
            for (const auto& ring : a.rings)
                for (const auto& [x, y] : ring) {
                    a.bounds.west = std::min(a.bounds.west, x);
                    a.bounds.east = std::max(a.bounds.east, x);
                    a.bounds.south = std::min(a.bounds.south, y);
                    a.bounds.north = std::max(a.bounds.north, y);
                }
        }
    // Deeper areas first, so that where two meet the shallower one wins.
    std::stable_sort(shapes.depthAreas.begin(), shapes.depthAreas.end(),
                     [](const DepthArea& a, const DepthArea& b) { return a.depthM > b.depthM; });
    return shapes;
}

RouteGrid RouteGrid::Build(const ChartShapes& chart, const DegreeBox& box, double cellM, const GridRules& rules)
{
    RouteGrid grid;
    grid.box_ = box;
    const double midLat = (box.north + box.south) / 2.0;
    // One scale serves the whole box: at 60 degrees the cosine is 0.5, so a cell spans twice as
    // many degrees of longitude as of latitude. The floor of 0.05 keeps the division below finite
    // at the poles.
    const double lonScale = std::max(0.05, std::cos(ce::geo::deg2rad(midLat)));
    const double heightM = (box.north - box.south) * kMetresPerDegreeLat;
    const double widthM = (box.east - box.west) * kMetresPerDegreeLat * lonScale;
    // Takes the coarsest of three sizes. A box of 200 by 200 km needs sqrt(4e10 / 4e6) = 100 m,
    // made 101 m to leave room for rounding up, which gives 1981 by 1981 cells. The 1 m floor also
    // covers a box without area or a cellM of 0.
    cellM = std::max({cellM, std::sqrt(heightM * widthM / double(kMaxGridCells)) * 1.01, 1.0});
    grid.cellM_ = cellM;
    grid.cellLatDeg_ = cellM / kMetresPerDegreeLat;
    grid.cellLonDeg_ = grid.cellLatDeg_ / lonScale;
    // Rounding up lets the last column and row reach past the box, so no strip of it is lost.
    grid.width_ = std::max(1, int(std::ceil((box.east - box.west) / grid.cellLonDeg_)));
    grid.height_ = std::max(1, int(std::ceil((box.north - box.south) / grid.cellLatDeg_)));
    // The margin applies to dangers only. At a draught of 7 m a sounding of 7.5 m blocks, while a
    // depth area of 7.0 m stays open.
    const double limitM = rules.draughtM + kDangerMarginM;
    // Degrees to the image's pixels.
    const QTransform toPixels(1.0 / grid.cellLonDeg_, 0, 0, -1.0 / grid.cellLatDeg_, -box.west / grid.cellLonDeg_,
                              box.north / grid.cellLatDeg_);
    auto inBox = [&](double lon, double lat) { return lon >= box.west && lon <= box.east && lat >= box.south && lat <= box.north; };

    QImage image(grid.width_, grid.height_, QImage::Format_RGB32);
    // Whatever no depth area paints keeps this value and ends up blocked.
    image.fill(kNoWater);
    {
        // The enclosing block ends the painter before the pixels are read.
        QPainter painter(&image);
        // Smoothing would blend two colours at an edge, and the mixture would decode as a depth
        // that no area has.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setTransform(toPixels);
        auto meets = [&](const ChartShapes::DepthArea& a) {
            return a.bounds.west <= box.east && a.bounds.east >= box.west && a.bounds.south <= box.north && a.bounds.north >= box.south;
        };
        // All painting after this loop uses kNoWater, so a later shape can close a cell but not
        // reopen one. Areas shallower than the draught still get their depth here and are closed
        // when the pixels are decoded.
        for (const auto& a : chart.depthAreas)
            if (meets(a)) PaintArea(painter, a.rings, a.depthM < 0 ? kNoWater : DepthColour(a.depthM));
        for (const auto& a : chart.landAreas)
            if (meets(a)) PaintArea(painter, a.rings, kNoWater);
        // Allowing rivers only leaves out this paint; the cell still needs a deep enough depth
        // area under it.
        if (!rules.riversAllowed)
            for (const auto& a : chart.riverAreas)
                if (meets(a)) PaintArea(painter, a.rings, kNoWater);
        for (const auto& a : chart.dangerAreas)
            if (a.depthM < limitM && meets(a)) PaintArea(painter, a.rings, kNoWater);
        for (const auto& ring : rules.closedPassages) PaintArea(painter, GeoRing(ring), kNoWater);
        // A restriction is a thin box: drawn as a line wide enough that no diagonal step slips
        // through it.
        painter.setBrush(Qt::NoBrush);
        QPen wide(QColor::fromRgb(kNoWater), 2.5);
        wide.setCosmetic(true);
        painter.setPen(wide);
        for (const auto& ring : rules.restrictionRings) painter.drawPath(Path(GeoRing(ring)));
        // The discs are placed by toPixels.map, already in pixels, so the painter must not
        // transform them again; the radius then counts in cells.
        painter.resetTransform();
        // With 10 m cells the radius is 3 cells; with 100 m cells it would be 0.3 and is raised to
        // 1, so that a danger does not vanish between pixel centres.
        const double r = std::max(1.0, kDangerRadiusM / cellM);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(kNoWater));
        for (const auto& p : chart.dangerPoints)
            if (p.depthM < limitM && inBox(p.lon, p.lat)) painter.drawEllipse(toPixels.map(QPointF(p.lon, p.lat)), r, r);
    }

    const std::size_t n = std::size_t(grid.width_) * std::size_t(grid.height_);
    // Here 1 means open, the opposite of blocked_; the column pass below turns it round.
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
            // Equality passes: at a draught of 7 m, 7.0 is open and 5.0 is not.
            charted[i] = depthM >= 0.0 && depthM >= rules.draughtM ? 1 : 0;
        }
    }
    // Every cell next to a blocked one is blocked too: the open cells shrink by one cell, a
    // row pass then a column pass.
    const int w = grid.width_, h = grid.height_;
    // The row pass needs its own output, since writing in place would let one blocked cell spread
    // along the whole row. A row 1 1 0 1 1 becomes 1 0 0 0 1, and neighbours beyond the grid count
    // as open.
    std::vector<uint8_t> rows(n, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* in = charted.data() + std::size_t(y) * std::size_t(w);
        uint8_t* out = rows.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x)
            out[x] = in[x] & (x > 0 ? in[x - 1] : 1) & (x + 1 < w ? in[x + 1] : 1);
    }
    // Taking the rows above and below from the row pass covers the diagonal neighbours too. depth_
    // is left as it was, so a cell closed here still reports its charted depth.
    grid.blocked_.assign(n, 0);
    for (int y = 0; y < h; ++y) {
        const uint8_t* here = rows.data() + std::size_t(y) * std::size_t(w);
        const uint8_t* above = y > 0 ? here - w : here;
        const uint8_t* below = y + 1 < h ? here + w : here;
        uint8_t* out = grid.blocked_.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) out[x] = (here[x] & above[x] & below[x]) ? 0 : 1;
    }

    // Distance to the nearest blocked cell: two chamfer passes (1 along, sqrt 2 across).
    constexpr float kFar = std::numeric_limits<float>::max() / 4;
    auto& dist = grid.clearance_;
    // A quarter of the float maximum leaves headroom for the step added in each comparison.
    dist.assign(n, kFar);
    const float diag = float(std::sqrt(2.0));
    float* d = dist.data();
    const uint8_t* blocked = grid.blocked_.data();
    for (std::size_t i = 0; i < n; ++i)
        if (blocked[i]) d[i] = 0.0f;
    // Plain comparisons in the two passes: they run over every cell.
    for (int y = 0; y < h; ++y) {
        // This pass goes down and to the right and looks only at neighbours already updated, so
        // distances carry across the grid in place. From a blocked cell to one 3 across and 1 down
        // it gives 2 + 1.41 = 3.41 cells, against a true 3.16.
        float* row = d + std::size_t(y) * std::size_t(w);
        const float* up = y > 0 ? row - w : nullptr;
        for (int x = 0; x < w; ++x) {
            float v = row[x];
            float c;
            if (x > 0 && (c = row[x - 1] + 1.0f) < v) v = c;
            if (up) {
                if ((c = up[x] + 1.0f) < v) v = c;
                if (x > 0 && (c = up[x - 1] + diag) < v) v = c;
                if (x + 1 < w && (c = up[x + 1] + diag) < v) v = c;
            }
            row[x] = v;
        }
    }
    // The mirrored pass brings in the blocked cells that lie to the right or below.
    for (int y = h - 1; y >= 0; --y) {
        float* row = d + std::size_t(y) * std::size_t(w);
        const float* down = y + 1 < h ? row + w : nullptr;
        for (int x = w - 1; x >= 0; --x) {
            float v = row[x];
            float c;
            if (x + 1 < w && (c = row[x + 1] + 1.0f) < v) v = c;
            if (down) {
                if ((c = down[x] + 1.0f) < v) v = c;
                if (x + 1 < w && (c = down[x + 1] + diag) < v) v = c;
                if (x > 0 && (c = down[x - 1] + diag) < v) v = c;
            }
            row[x] = v;
        }
    }
    auto& d2 = dist;
    // A value still at kFar means the grid has no blocked cell at all; scaling it by the cell size
    // could overflow, so it gets a fixed large distance.
    for (float& v : d2) v = v >= kFar ? float(1e9) : v * float(cellM);
    return grid;
}

// Uses floor, not truncation, so a point half a cell west of the box gives -1 and not 0. The
// result can lie outside the grid: test it with Inside before Blocked, DepthM or ClearanceM, which
// index without a check.
GridCell RouteGrid::CellOf(double lonDeg, double latDeg) const
{
    return {int(std::floor((lonDeg - box_.west) / cellLonDeg_)), int(std::floor((box_.north - latDeg) / cellLatDeg_))};
}

// The half cell moves from the corner to the middle, so CellOf of the result gives the same cell
// back.
void RouteGrid::CentreOf(GridCell c, double& lonDeg, double& latDeg) const
{
    lonDeg = box_.west + (c.x + 0.5) * cellLonDeg_;
    latDeg = box_.north - (c.y + 0.5) * cellLatDeg_;
}

}  // namespace korvan::croutes
