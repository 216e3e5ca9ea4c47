/*
 * Turns a drawing's property list into paint on the chart. readDrawOrder folds the properties into
 * one entry of presentation bits for each class; paintWeather settles on one forecast time and
 * makes a single short-lived Painting that serves three passes over those entries. Fields are
 * sampled on a coarse pixel lattice and kept for the length of the paint, so the colours and
 * isolines of a class come from the same samples. Arrows ask the forecast directly at their nodes
 * instead. Missing values travel through the lattice as NaN and end up as nothing drawn.
 */
#include "outside/chartengine/weather/WeatherPainter.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weather/AlarmExpression.h"
#include "outside/chartengine/weather/Isolines.h"
#include "outside/chartengine/weather/ValueLattice.h"
#include "outside/chartengine/weather/ViewChoices.h"
#include "outside/chartengine/weather/WeatherRamps.h"
#include "outside/chartengine/weather/WeatherSymbols.h"

namespace ce::weather {

namespace {

constexpr int kLatticeStep = 8;     // pixels between the nodes values are taken at
// Spacings are counted in lattice nodes, so with a step of 8 arrows stand 48 pixels apart and
// numbers 96; changing the step moves them all.
constexpr int kArrowNodes = 6;      // nodes between two arrows
constexpr int kNumberNodes = 12;    // nodes between two numbers
constexpr int kCentreNodes = 12;    // how far a pressure centre rules its surroundings, in nodes

// The quantity a class's areas and lines show.
int32_t mainAttribute(int32_t cls)
{
    switch (cls) {
    case kPressure: return kAttrPressure;
    case kTemperature:
    case kDewPoint:
    case kSeaTemperature: return kAttrTemperature;
    case kWind:
    case kCurrent: return kAttrSpeed;
    case kPrecipitation: return kAttrPrecipitation;
    case kIceConcentration: return kAttrIceConcentration;
    case kSwellWaves:
    case kWindWaves:
    case kTotalWaves: return kAttrWaveHeight;
    case kCloudCover: return kAttrCloudCover;
    case kWaterLevel: return kAttrSeaLevel;
    // 0 stands for a class with no field to shade, contour or print; area, isolines and numbers
    // test for it before they sample.
    default: return 0;
    }
}

// The state of one paint: one painter, one time, one set of view choices. It holds references to
// the context and the layer data, so it must not outlive them.
class Painting {
public:
    Painting(const DrawContext& ctx, const std::map<int32_t, korvan::win::Variant>& props, const LayerData& data, double t)
        : ctx_(ctx), dc_(*ctx.dc), data_(data), t_(t), lattice_(ctx, kLatticeStep), view_(ctx, props)
    {
        ink_ = view_.token(CHBLK);
        halo_ = view_.token(DEPDW);
        dc_.setRenderHint(QPainter::Antialiasing, true);
        // Later text takes its font from the painter, so the size is set once here;
        // drawPressureCentre puts the same size back after its large letter.
        QFont f = dc_.font();
        f.setPixelSize(11);
        dc_.setFont(f);
    }

    // Samples a quantity over the lattice on first request and keeps the result. The key needs no
    // time because t_ is fixed for the object. The returned reference stays valid while further
    // fields are added, since std::map does not move its elements; alarmZone relies on that.
    const std::vector<float>& values(int32_t cls, int32_t attribute)
    {
        auto it = cache_.find({cls, attribute});
        if (it == cache_.end()) it = cache_.emplace(std::pair{cls, attribute}, lattice_.values(data_, cls, attribute, t_)).first;
        return it->second;
    }

    void area(int32_t cls)
    {
        const int32_t attribute = mainAttribute(cls);
        if (!attribute || !data_.find(cls)) return;
        const std::vector<float>& v = values(cls, attribute);
        // One pixel a node, in the row order of the lattice values (index j * columns + i). A NaN
        // becomes a transparent pixel through areaColour. The colours are premultiplied because
        // the image format demands it, and the smooth stretch then blends coloured nodes into
        // transparent ones without the latter's hidden colour showing.
        QImage image(lattice_.columns(), lattice_.rows(), QImage::Format_ARGB32_Premultiplied);
        for (int j = 0; j < lattice_.rows(); ++j) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(j));
            for (int i = 0; i < lattice_.columns(); ++i)
                row[i] = qPremultiply(areaColour(cls, v[size_t(j * lattice_.columns() + i)], view_.brightness()).rgba());
        }
        drawLatticeImage(image);
    }

    // Where the expression holds: the largest over its sets of the smallest margin of a set's
    // terms, positive inside the zone; its edge is where that crosses 0.
    void alarmZone(const std::string& expression, bool fill, bool outline)
    {
        const std::optional<AlarmExpression> e = parseAlarmExpression(expression);
        if (!e || e->sets.empty()) return;
        const size_t nodes = size_t(lattice_.columns() * lattice_.rows());
        // Starting below 0 keeps a node outside until some set holds there; it also stops the
        // field from falling below -1 however far outside the node lies.
        std::vector<float> zone(nodes, -1.0f);
        for (const std::vector<AlarmTerm>& set : e->sets) {
            if (set.empty()) continue;
            std::vector<const std::vector<float>*> terms;
            // Pointers into cache_, in the order of the set's terms, so that no field is copied;
            // adding the next field leaves them valid.
            for (const AlarmTerm& term : set) terms.push_back(&values(term.weatherClass, term.attribute));
            for (size_t k = 0; k < nodes; ++k) {
                // Margins of 3 and 0.5 in one set give 0.5, as the weakest term decides; a second
                // set at -2 leaves the node at 0.5, inside. The start value is the largest double
                // so that the first margin always replaces it.
                double inside = std::numeric_limits<double>::max();
                for (size_t n = 0; n < set.size(); ++n) {
                    const float v = (*terms[n])[k];
                    // A missing value fails the whole set: once inside is -1, the min with later
                    // margins cannot raise it above 0 again.
                    inside = std::isnan(v) ? -1.0 : std::min(inside, set[n].margin(v));
                }
                zone[k] = std::max(zone[k], float(inside));
            }
        }
        const QColor red = view_.token(CHRED);
        if (fill) drawZoneFill(zone, QColor(red.red(), red.green(), red.blue(), 110));
        if (outline) {
            dc_.setPen(QPen(red, 2.0));
            const std::vector<QLineF> lines = isolineSegments(lattice_, zone, 0);
            dc_.drawLines(lines.data(), int(lines.size()));
        }
    }

    void isolines(int32_t cls)
    {
        const IsolineSpacing spacing = isolineSpacing(cls);
        const int32_t attribute = mainAttribute(cls);
        // A step of 0 marks a class without isolines; it must be turned away before the levels are
        // laid out.
        if (spacing.step <= 0 || !attribute || !data_.find(cls)) return;
        const std::vector<float>& v = values(cls, attribute);
        // Levels are counted from spacing.first, so pressure gets lines at 100800, 101200 and
        // 101600 whatever range the field covers.
        const std::vector<QLineF> lines = isolineSegments(lattice_, v, spacing.first, spacing.step);
        QPen pen(ink_, 1.0);
        pen.setCosmetic(true);
        dc_.setPen(pen);
        dc_.drawLines(lines.data(), int(lines.size()));
    }

    void tracks()
    {
        if (!data_.cyclones()) return;
        // Writing the bound as k + 1 < size keeps an empty track from wrapping the unsigned count,
        // and a track of one point draws no line.
        for (const Cyclone& c : data_.cyclones()->cyclones)
            for (size_t k = 0; k + 1 < c.points.size(); ++k) {
                const CyclonePoint &a = c.points[k], &b = c.points[k + 1];
                // A segment takes its style from its later point, so the piece that leads from the
                // last known position to the first forecast one is already dashed.
                const bool forecast = b.kind == kPointForecast;
                dc_.setPen(QPen(view_.token(CHMGD), 2.0, forecast ? Qt::DashLine : Qt::SolidLine));
                dc_.drawLine(device(a.latDeg, a.lonDeg), device(b.latDeg, b.lonDeg));
            }
    }

    void cyclones()
    {
        if (!data_.cyclones()) return;
        const QColor colour = view_.token(CHMGD);
        for (const Cyclone& c : data_.cyclones()->cyclones) {
            for (const CyclonePoint& p : c.points) {
                dc_.setPen(QPen(colour, 1.5));
                // Forecast points are hollow rings, the others filled dots.
                dc_.setBrush(p.kind == kPointForecast ? QBrush(Qt::NoBrush) : QBrush(colour));
                dc_.drawEllipse(device(p.latDeg, p.lonDeg), 3.5, 3.5);
            }
            // The symbol goes to the position at the painted time, which may lie between track
            // points; when positionAt gives none, only the points are drawn.
            if (const std::optional<CyclonePosition> now = positionAt(c, t_)) {
                const QPointF at = device(now->latDeg, now->lonDeg);
                drawCycloneSymbol(dc_, at, 13, now->latDeg < 0, colour);
                if (!c.name.empty())
                    drawCentredText(dc_, at + QPointF(0, 24), QString::fromStdString(c.name), colour, halo_);
            }
        }
    }

    // Picks the form of a class's values. The presence test here also covers arrows, which uses
    // the layer entry without checking it again.
    void symbols(int32_t cls)
    {
        if (!data_.find(cls)) return;
        switch (cls) {
        case kPressureCentres: return pressureCentres();
        case kWind:
        case kCurrent:
        case kSwellWaves:
        case kTotalWaves: return arrows(cls);
        case kCyclone: return cyclones();
        default: return numbers(cls);
        }
    }

private:
    // An image of one pixel a node, stretched so that each pixel's centre lies on its node.
    void drawLatticeImage(const QImage& image)
    {
        const double s = lattice_.step();
        dc_.save();
        dc_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Node 0 lies at device 0, so the image starts half a step earlier: with a step of 8 the
        // first pixel covers -4 to 4 and its centre falls on the node.
        dc_.drawImage(QRectF(-s / 2, -s / 2, image.width() * s, image.height() * s), image);
        dc_.restore();
    }

    // The inside of a field (above 0) filled, its edge interpolated between the nodes at a
    // quarter of their spacing.
    void drawZoneFill(const std::vector<float>& field, const QColor& colour)
    {
        constexpr int kFiner = 4;
        const int nx = lattice_.columns(), ny = lattice_.rows();
        // Three columns give 2 * 4 + 1 = 9 fine pixels, the first and last lying exactly on the
        // outer nodes.
        const int w = (nx - 1) * kFiner + 1, h = (ny - 1) * kFiner + 1;
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        const QRgb in = qPremultiply(colour.rgba());
        for (int y = 0; y < h; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The cell index stops at the last cell but the fraction may reach 1. With ny = 3, row
            // y = 8 gives j = 1 and fy = 1, which takes the last node row in full without reading
            // beyond it.
            const int j = std::min(y / kFiner, ny - 2);
            const double fy = double(y - j * kFiner) / kFiner;
            for (int x = 0; x < w; ++x) {
                const int i = std::min(x / kFiner, nx - 2);
                const double fx = double(x - i * kFiner) / kFiner;
                const auto at = [&](int a, int b) { return double(field[size_t(b * nx + a)]); };
                // Bilinear mix of the cell's four nodes. Between a node at 1 and a neighbour at -1
                // the fine pixels hold 1, 0.5, 0, -0.5, so the first two are filled and the edge
                // falls where the outline crosses 0.
                const double v = (at(i, j) * (1 - fx) + at(i + 1, j) * fx) * (1 - fy) +
                                 (at(i, j + 1) * (1 - fx) + at(i + 1, j + 1) * fx) * fy;
                row[x] = v > 0 ? in : 0;
            }
        }
        const double s = double(lattice_.step()) / kFiner;
        dc_.save();
        dc_.setRenderHint(QPainter::SmoothPixmapTransform, true);
        dc_.drawImage(QRectF(-s / 2, -s / 2, w * s, h * s), image);
        dc_.restore();
    }

    QPointF device(double lat, double lon) const
    {
        // GeoPoint takes longitude first, the reverse of this method's own arguments.
        return ctx_.toDevice(GeoPoint{geo::deg2nrm(lon), geo::deg2nrm(lat)});
    }

    // The device direction of a true bearing at a position (unit vector).
    QPointF bearing(double lat, double lon, double degrees) const
    {
        // Measures where north and east point on the device by projecting two small steps, so the
        // result follows the projection and any rotation of the chart instead of assuming north is
        // up.
        const QPointF at = device(lat, lon);
        const double step = 0.05;
        const QPointF north = device(std::min(89.9, lat + step), lon) - at;
        // The longitude step grows as meridians converge, to cover about the same ground as the
        // north step: at 60 degrees it is 0.05 / 0.5 = 0.1. The floor on the cosine limits it to 1
        // degree near the poles.
        const QPointF east = device(lat, lon + step / std::max(0.05, std::cos(lat * M_PI / 180))) - at;
        const double r = degrees * M_PI / 180;
        // Each axis is brought to unit length before the mix, so unequal scales do not bend the
        // angle; the 1e-9 floor avoids a division by zero when a step projects onto the same
        // point.
        QPointF v = north * std::cos(r) / std::max(1e-9, std::hypot(north.x(), north.y())) +
                    east * std::sin(r) / std::max(1e-9, std::hypot(east.x(), east.y()));
        const double n = std::hypot(v.x(), v.y());
        // When the two parts cancel or vanish the direction falls back to straight up, so callers
        // still get a unit vector.
        return n > 0 ? v / n : QPointF(0, -1);
    }

    // Visits a sparse grid that starts half a spacing in from the edges: with 6 it takes nodes 3,
    // 9, 15 and so on. The callback gets column, then row.
    template <typename F> void everyNth(int nodes, F&& each)
    {
        for (int j = nodes / 2; j < lattice_.rows(); j += nodes)
            for (int i = nodes / 2; i < lattice_.columns(); i += nodes) each(i, j);
    }

    void arrows(int32_t cls)
    {
        const bool waves = cls == kSwellWaves || cls == kTotalWaves;
        const int32_t size = waves ? kAttrWaveHeight : kAttrSpeed;
        const int32_t direction = waves ? kAttrWaveDirection : kAttrDirection;
        const bool feathers = cls == kWind && view_.detailedSymbols(kWind);
        const LayerEntry* layer = data_.find(cls);
        SymbolBatch batch;
        // Arrows are gathered in the batch and drawn after the loop, while wave height texts are
        // painted at once, so the arrows end up over the texts.
        everyNth(kArrowNodes, [&](int i, int j) {
            const double lat = lattice_.latDeg(i, j), lon = lattice_.lonDeg(i, j);
            const std::optional<double> s = layer->forecast->value(size, lat, lon, t_);
            const std::optional<double> d = layer->forecast->value(direction, lat, lon, t_);
            // Both size and direction are needed; a node that lacks either stays empty.
            if (!s || !d) return;
            const QPointF at = lattice_.device(i, j);
            // wind and waves are named by where they come from, a current by where it goes
            const QPointF to = bearing(lat, lon, cls == kCurrent ? *d : *d + 180);
            if (feathers) {
                // Feathers point to where the wind comes from, hence the reversed direction. The
                // return leaves only this node's callback.
                addWindFeathers(batch, at, -to, ViewChoices::knots(*s));
                return;
            }
            const double knots = ViewChoices::knots(*s);
            // Lengths are capped to keep neighbours apart. A wave height of 2 gives 10 + 6 = 16
            // pixels and stops growing at 34. A wind of 20 knots and a current of 2 knots both
            // give 8 + 16 = 24, as currents are scaled ten times more; both stop at 40.
            const double length = waves ? 10 + 3 * std::min(*s, 8.0) : 8 + std::min(32.0, (cls == kCurrent ? 8 : 0.8) * knots);
            // Starting half a length back puts the middle of the arrow on its node.
            addArrow(batch, at - to * (length / 2), to, length);
            if (waves) drawCentredText(dc_, at + QPointF(12, 10), view_.number(cls, *s), ink_, halo_);
        });
        drawBatch(dc_, batch, ink_);
    }

    void numbers(int32_t cls)
    {
        const int32_t attribute = mainAttribute(cls);
        if (!attribute) return;
        const std::vector<float>& v = values(cls, attribute);
        everyNth(kNumberNodes, [&](int i, int j) {
            const float x = v[size_t(j * lattice_.columns() + i)];
            if (!std::isnan(x)) drawCentredText(dc_, lattice_.device(i, j), view_.number(cls, x), ink_, halo_);
        });
    }

    // Highs and lows: nodes that hold the largest or smallest pressure within kCentreNodes of
    // them, away from the edges (where the field beyond the screen is not known).
    void pressureCentres()
    {
        // Finds the extremes of a window of 25 by 25 nodes in two one-dimensional passes, which
        // costs 25 + 25 comparisons a node in place of 625.
        const std::vector<float>& v = values(kPressure, kAttrPressure);
        const int nx = lattice_.columns(), ny = lattice_.rows(), r = kCentreNodes;
        // With 24 columns or rows or fewer, no node has a full window around it.
        if (nx <= 2 * r || ny <= 2 * r) return;
        const auto extreme = [&](bool high) {
            // window extremes, rows then columns
            std::vector<float> across(v.size(), NAN), window(v.size(), NAN);
            for (int j = 0; j < ny; ++j)
                for (int i = r; i < nx - r; ++i) {
                    float e = v[size_t(j * nx + i)];
                    for (int k = -r; k <= r && !std::isnan(e); ++k) {
                        const float x = v[size_t(j * nx + i + k)];
                        // NaN is passed on by hand because std::max and std::min would not carry
                        // it reliably. One missing value therefore blanks every window that
                        // contains it.
                        e = std::isnan(x) ? NAN : high ? std::max(e, x) : std::min(e, x);
                    }
                    across[size_t(j * nx + i)] = e;
                }
            // This pass reads only columns that the row pass filled; the margin on either side is
            // still NaN.
            for (int j = r; j < ny - r; ++j)
                for (int i = r; i < nx - r; ++i) {
                    float e = across[size_t(j * nx + i)];
                    for (int k = -r; k <= r && !std::isnan(e); ++k) {
                        const float x = across[size_t((j + k) * nx + i)];
                        e = std::isnan(x) ? NAN : high ? std::max(e, x) : std::min(e, x);
                    }
                    window[size_t(j * nx + i)] = e;
                }
            return window;
        };
        for (const bool high : {true, false}) {
            const std::vector<float> w = extreme(high);
            std::vector<std::pair<int, int>> marked;
            for (int j = r; j < ny - r; ++j)
                for (int i = r; i < nx - r; ++i) {
                    const float x = v[size_t(j * nx + i)];
                    // Exact comparison works because the window holds unaltered copies of the
                    // field's values. A NaN window differs from every number, so such nodes are
                    // never marked.
                    if (std::isnan(x) || x != w[size_t(j * nx + i)]) continue;
                    // a plateau is marked once
                    if (std::any_of(marked.begin(), marked.end(),
                                    [&](auto m) { return std::abs(m.first - i) <= r && std::abs(m.second - j) <= r; }))
                        continue;
                    // The scan runs by rows, so the first node met on a plateau carries the mark
                    // and suppresses equal ones within r nodes on both axes. The list starts
                    // afresh for highs and for lows.
                    marked.emplace_back(i, j);
                    drawPressureCentre(dc_, lattice_.device(i, j), high, view_.number(kPressureCentres, x), ink_);
                }
        }
    }

    const DrawContext& ctx_;
    QPainter& dc_;
    const LayerData& data_;
    double t_;
    ValueLattice lattice_;
    ViewChoices view_;
    QColor ink_, halo_;
    // Keyed by class and attribute, as several terms of an alarm expression may use different
    // attributes of one class.
    std::map<std::pair<int32_t, int32_t>, std::vector<float>> cache_;
};

}  // namespace

// Properties of an unexpected type are passed over without an error. If a time or an expression
// occurs twice, the later one holds.
DrawOrder readDrawOrder(const LayerProperties& properties, double offsetDays)
{
    DrawOrder order;
    for (const auto& [id, value] : properties) {
        int32_t cls = 0;
        switch (id) {
        case kDrawTime:
            if (const korvan::win::OleDate* d = value.Get<korvan::win::OleDate>()) {
                order.hasTime = true;
                // Brings the layer's time back to UTC: with an offset of 0.125 days, 10.5 becomes
                // 10.375.
                order.timeUtc = d->days - offsetDays;
            }
            break;
        case kDrawExpression:
            if (const std::string* s = value.Get<std::string>()) order.expression = *s;
            break;
        case kDrawValues:
        case kDrawLines:
        case kDrawArea: {
            if (value.ToInt32(cls) != korvan::win::S_OK) break;
            const int32_t bit = id == kDrawValues ? kShowValues : id == kDrawLines ? kShowLines : kShowArea;
            // Bits of a class named several times are merged into its first entry: values and area
            // together give 1 | 4 = 5. A linear search in a vector keeps the first-named order,
            // which is the paint order within each pass.
            auto it = std::find_if(order.classes.begin(), order.classes.end(), [&](const auto& c) { return c.first == cls; });
            if (it == order.classes.end())
                order.classes.emplace_back(cls, bit);
            else
                it->second |= bit;
            break;
        }
        default: break;
        }
    }
    return order;
}

void paintWeather(const DrawContext& ctx, const std::map<int32_t, korvan::win::Variant>& viewProperties,
                  const LayerData& data, const DrawOrder& order)
{
    // Painting dereferences the painter in its constructor, so these tests must come first.
    if (!ctx.dc || !ctx.projection || order.classes.empty() || data.layers().empty()) return;
    double t = order.timeUtc;
    if (!order.hasTime) {
        // Without a requested time the first layer marked as timed supplies its earliest one; if
        // there is none, nothing is drawn.
        const auto timed = std::find_if(data.layers().begin(), data.layers().end(), [](const LayerEntry& e) { return e.timed; });
        if (timed == data.layers().end()) return;
        t = timed->firstUtc;
    }
    // One object for all three passes, so that a field sampled for an area is reused for its lines
    // and numbers.
    Painting p(ctx, viewProperties, data, t);
    for (const auto& [cls, bits] : order.classes)
        if (bits & kShowArea) {
            // The zone is only filled here and outlined in the last pass, which puts its edge
            // above the isolines. The second call parses the expression again but finds its fields
            // in the cache.
            if (cls == kAlarmZone)
                p.alarmZone(order.expression, true, false);
            else
                p.area(cls);
        }
    for (const auto& [cls, bits] : order.classes)
        if (bits & kShowLines) {
            if (cls == kCycloneTrack)
                p.tracks();
            else
                p.isolines(cls);
        }
    for (const auto& [cls, bits] : order.classes)
        if (bits & kShowValues) {
            if (cls == kAlarmZone)
                p.alarmZone(order.expression, false, true);
            else
                p.symbols(cls);
        }
}

}  // namespace ce::weather
