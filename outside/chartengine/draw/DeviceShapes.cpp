#include "outside/chartengine/draw/DeviceShapes.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "outside/chartengine/store/PiracyCodes.h"

namespace ce {

namespace {

// Geometry is kept this far beyond the screen, so that no line end, outline or symbol shows at its edge.
constexpr double kClipMarginPixels = 16;
// An area no larger than this on the device may thin away to nothing (see ViewClip).
constexpr double kThinnedAwayPixels = 2;

int32_t firstColour(const ChartObject& object)
{
    for (const AttributeValue& a : object.record().attributes) {
        if (a.code != kAttrColour) continue;
        if (const auto* list = a.value.Get<std::vector<int32_t>>(); list && !list->empty()) return list->front();
        int32_t v = 0;
        if (a.value.ToInt32(v) == korvan::win::S_OK) return v;
    }
    return 0;
}

// The low 16 bits of the type attribute; 0 (unknown) when absent or beyond the last type.
uint32_t incidentType(const ChartObject& object)
{
    constexpr uint32_t kLastType = 8;
    for (const AttributeValue& a : object.record().attributes) {
        int32_t v = 0;
        if (a.code != kPiracyAttrType || a.value.ToInt32(v) != korvan::win::S_OK) continue;
        const uint32_t low = uint32_t(v) & 0xFFFF;
        return low <= kLastType ? low : 0;
    }
    return 0;
}

// Whether a ring's fill covers no pixel: a fill covers the pixels whose centres lie inside the
// ring, and no pixel's centre lies within its extent (and a 64th of a pixel more, the fill's
// fixed point) across or down. Such rings are the small areas of a cell seen far below its
// compilation scale, between the pixels' centres.
bool fillsNoPixel(std::span<const DevicePoint> ring)
{
    float x0 = ring.front().x, x1 = x0, y0 = ring.front().y, y1 = y0;
    for (const DevicePoint& p : ring) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    constexpr float kFixed = 1.0f / 64;
    const auto noCentre = [](float low, float high) { return std::floor(high + kFixed - 0.5f) < low - kFixed - 0.5f; };
    return noCentre(x0, x1) || noCentre(y0, y1);
}

}  // namespace

DeviceShapes::DeviceShapes(const DrawContext& ctx, Scene& scene) : ctx_(ctx), clip_(ctx, kClipMarginPixels), scene_(scene) {}

void DeviceShapes::addRings(const ObjectGeometry& g)
{
    const size_t firstPart = scene_.partEnds.size();
    const size_t firstPoint = scene_.points.size();
    size_t empty = 0;  // rings on the view whose fill covers no pixel
    for (const GeoFace& face : g.faces)
        for (const GeoChain& ring : face) {
            const size_t from = scene_.points.size();
            if (!(ring.size() >= 3 && clip_.ring(ring, scene_.points))) continue;
            scene_.partEnds.push_back(uint32_t(scene_.points.size()));
            empty += fillsNoPixel(std::span<const DevicePoint>(scene_.points).subspan(from));
        }
    // The rings whose fill covers no pixel are left out where that leaves none or at least two of
    // the area's rings: its fill then takes the same way into the frame (an area of one ring is
    // filled as a polygon, one of more as a path). The area stays without parts where none is
    // left (its text is placed by its whole geometry).
    const size_t rings = scene_.partEnds.size() - firstPart;
    if (empty == 0 || rings - empty == 1) return;
    ringsFillNothing_ = true;
    size_t kept = firstPart, to = firstPoint;
    for (size_t i = firstPart, from = firstPoint; i < firstPart + rings; from = scene_.partEnds[i++]) {
        const std::span<const DevicePoint> points(scene_.points.data() + from, scene_.partEnds[i] - from);
        if (fillsNoPixel(points)) continue;
        std::copy(points.begin(), points.end(), scene_.points.begin() + ptrdiff_t(to));
        to += points.size();
        scene_.partEnds[kept++] = uint32_t(to);
    }
    scene_.points.resize(to);
    scene_.partEnds.resize(kept);
}

void DeviceShapes::addLines(const ObjectGeometry& g)
{
    for (const GeoChain& e : g.edges) clip_.polylines(e, scene_.points, scene_.partEnds);
    for (const GeoFace& face : g.faces)
        for (const GeoChain& ring : face) clip_.polylines(ring, scene_.points, scene_.partEnds);
}

void DeviceShapes::addChains(const std::vector<GeoChain>& chains, uint32_t& firstPart, uint32_t& partCount)
{
    firstPart = uint32_t(scene_.partEnds.size());
    for (const GeoChain& c : chains) clip_.polylines(c, scene_.points, scene_.partEnds);
    partCount = uint32_t(scene_.partEnds.size()) - firstPart;
}

std::optional<QPointF> DeviceShapes::anchor(const ObjectGeometry& g, const GeoRect& bounds) const
{
    if (g.kind == kGeomPoint) return ctx_.toDevice(g.point);
    if (g.kind == kGeomArea) {
        QRectF box;
        for (const GeoFace& face : g.faces)
            for (const GeoChain& ring : face)
                if (ring.size() >= 3)
                    if (const QPolygonF poly = clip_.ring(ring); !poly.isEmpty()) box |= poly.boundingRect();
        if (!box.isNull()) return box.center();
        // Nothing of the area is left on the view: it lies off it, or it is so small that it
        // thinned away, and then its symbol goes where it lies.
        const QPointF sw = clip_.toDevice(GeoPoint{bounds.west, bounds.south});
        const QPointF ne = clip_.toDevice(GeoPoint{bounds.east, bounds.north});
        if (std::fabs(ne.x() - sw.x()) > kThinnedAwayPixels || std::fabs(ne.y() - sw.y()) > kThinnedAwayPixels)
            return std::nullopt;
        return (sw + ne) / 2;
    }
    if (g.kind == kGeomLine && !g.edges.empty() && !g.edges.front().empty()) {
        const GeoChain& e = g.edges.front();
        return ctx_.toDevice(e[e.size() / 2]);
    }
    return {};
}

DeviceShapes::Result DeviceShapes::add(const ChartObject& object, Style style, SceneItem& item)
{
    if (object.primitive() != 0 && !clip_.meets(object.record().bounds)) return Result::OffScreen;
    ObjectGeometry& g = g_;
    if (!readGeometry(object.record().metrics, g) || g.kind == 0) return Result::Unreadable;
    item.firstPart = uint32_t(scene_.partEnds.size());
    ringsFillNothing_ = false;
    item.firstValue = uint32_t(scene_.values.size());
    const bool lineLike = g.kind == kGeomArea || g.kind == kGeomLine;
    switch (style) {
    case Style::None: break;
    case Style::DepthArea:
    case Style::Fill: addRings(g); break;
    case Style::Outline:
    case Style::Line:
    case Style::DepthContour:
    case Style::DashedLine: addLines(g); break;
    case Style::Soundings: {
        // The soundings near the view, as one part, with their depths beside.
        std::vector<GeoPoint> near;
        for (const GeoPoint3D& s : g.points3D) {
            const GeoPoint p{s.lon, s.lat};
            if (!clip_.meets(GeoRect{p.lon, p.lat, p.lon, p.lat})) continue;
            near.push_back(p);
            scene_.values.push_back(s.value);
        }
        if (!scene_.addPart(near, 1, [&](const GeoPoint& p) { return clip_.toDevice(p); })) return Result::OffScreen;
        break;
    }
    case Style::Danger:
        if (lineLike) addLines(g);
        break;
    case Style::Light:
        scene_.values.push_back(numberAttribute(object, kAttrSectr1));
        scene_.values.push_back(numberAttribute(object, kAttrSectr2));
        item.colourCode = firstColour(object);
        break;
    case Style::Buoy:
    case Style::Beacon: item.colourCode = firstColour(object); break;
    case Style::Generic:
        if (g.kind != kGeomPoint) addLines(g);
        break;
    case Style::Piracy: item.incidentType = incidentType(object); break;
    }
    item.partCount = uint32_t(scene_.partEnds.size()) - item.firstPart;
    const bool symbol = style == Style::Danger || style == Style::Light || style == Style::Buoy ||
                        style == Style::Beacon || ((style == Style::Generic || style == Style::Piracy) && g.kind == kGeomPoint);
    if (symbol) {
        const std::optional<QPointF> at = anchor(g, object.record().bounds);
        if (!at) return Result::OffScreen;
        item.anchor = {float(at->x()), float(at->y())};
    } else if (item.partCount == 0 && !ringsFillNothing_) {
        return Result::OffScreen;  // nothing of it within the view
    }
    return Result::Added;
}

}  // namespace ce
