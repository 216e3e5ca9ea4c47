// Single objects drawn over a scene with display parameters: the update review's highlights,
// and in highlight mode (draw property 5) the danger highlights.
// Areas are outlined only: updated depth areas can cover much of the screen.

#include <QPainterPath>
#include <algorithm>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

namespace {

constexpr double kPenMm = 0.8;          // outline width
constexpr double kSupersededPenMm = 0.4;  // an old state's, thinner: the chart stays readable
constexpr double kMarkerMm = 6.0;        // side of the square around a point object

bool parameterSet(const PropertyTable& parameters, int32_t id) { return propertyNumber(parameters, id, 0.0) != 0.0; }

}  // namespace

HRESULT Draw::drawObject(const DrawContext& ctx, const ChartObject& object, const PropertyTable& parameters) const
{
    if (!ctx.dc || !ctx.projection) return korvan::win::E_POINTER;
    std::vector<uint8_t> metrics;
    ObjectGeometry g;
    if (object.metrics(metrics) != korvan::win::S_OK || !readGeometry(metrics, g) || g.kind == 0) return korvan::win::S_FALSE;

    const bool highlight = parameterSet(parameters, kDispHighlight);
    const bool current = parameterSet(parameters, kDispHighlightCurrent);
    const bool superseded = parameterSet(parameters, kDispHighlightSuperseded);
    int32_t token = CHBLK;
    if (highlight) token = current ? CHMGD : CHGRD;
    QColor colour;
    {
        std::lock_guard g2(lock_);
        // In highlight mode (draw property 5) a plain highlight is a danger's: the danger colour.
        // The current and superseded states of an update keep their own colours.
        const auto mode = properties_.find(kDrawHighlight);
        double on = 0;
        if (highlight && !current && !superseded && mode != properties_.end() &&
            mode->second.ToDouble(on) == korvan::win::S_OK && on != 0.0)
            token = DNGHL;
        colour = token < int32_t(colours_.size()) ? colours_[size_t(token)] : tokenColour(token, 0);
    }
    const double pixelsPerMm = ctx.dc->device() ? ctx.dc->device()->logicalDpiY() / 25.4 : 96.0 / 25.4;
    const bool old = highlight && superseded && !current;
    QPen pen(colour, std::max(1.0, (old ? kSupersededPenMm : kPenMm) * pixelsPerMm));
    if (highlight && superseded) pen.setStyle(Qt::DashLine);
    const double half = kMarkerMm * pixelsPerMm / 2.0;

    QPainter& dc = *ctx.dc;
    dc.save();
    // A data set whose region the display list was given shows the object only inside it.
    QRegion clip;
    if (ctx.info && object.database() &&
        ctx.info->replacedRegion(*object.database(), object.record().dataSet, clip) == korvan::win::S_OK)
        dc.setClipRegion(clip, Qt::IntersectClip);
    dc.setRenderHint(QPainter::Antialiasing, true);
    dc.setPen(pen);
    dc.setBrush(Qt::NoBrush);
    auto square = [&](const GeoPoint& p) {
        const QPointF c = ctx.toDevice(p);
        dc.drawRect(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half));
    };
    switch (g.kind) {
    case kGeomPoint: square(g.point); break;
    case kGeomLine:
        for (const GeoChain& e : g.edges) {
            QPolygonF line;
            for (const GeoPoint& p : e) line << ctx.toDevice(p);
            dc.drawPolyline(line);
        }
        break;
    case kGeomArea: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (const GeoFace& face : g.faces)
            for (const GeoChain& ring : face) {
                QPolygonF poly;
                for (const GeoPoint& p : ring) poly << ctx.toDevice(p);
                path.addPolygon(poly);
                path.closeSubpath();
            }
        dc.drawPath(path);
        break;
    }
    case kGeomPoints3D:
        for (const GeoPoint3D& p : g.points3D) square(GeoPoint{p.lon, p.lat});
        break;
    default: break;
    }
    dc.restore();
    return korvan::win::S_OK;
}

}  // namespace ce
