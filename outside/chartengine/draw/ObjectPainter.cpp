#include "outside/chartengine/draw/ObjectPainter.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace ce {

namespace {

// Chart colour tokens of the S-57 COLOUR values (1 white .. 13 brown).
ColourToken colourOfCode(int32_t code)
{
    switch (code) {
    case 1: return CHWHT;
    case 2: return CHBLK;
    case 3: return CHRED;
    case 4: return CHGRN;
    case 5: return RESBL;
    case 6: return CHYLW;
    case 7: return CHGRD;
    case 8: return CHBRN;
    case 9: return CHYLW;
    case 10: return CHMGD;
    case 11: return CHCOR;
    default: return CHGRD;
    }
}

ColourToken lightColourOfCode(int32_t code)
{
    switch (code) {
    case 3: return LITRD;
    case 4: return LITGN;
    default: return LITYW;
    }
}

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

// The text of a depth: tenths below 31 m (truncated, so a sounding never reads deeper than it
// is), whole metres deeper.
QString depthText(double depth)
{
    const double d = std::fabs(depth);
    if (d < 31.0) {
        const double tenths = std::floor(d * 10.0 + 1e-6) / 10.0;
        if (tenths == std::floor(tenths)) return QString::number(int(tenths));
        return QString::number(tenths, 'f', 1);
    }
    return QString::number(int(std::floor(d)));
}

// Geometry is kept this far beyond the screen, so that no line end or outline shows at its edge.
constexpr double kClipMarginPixels = 16;

}  // namespace

ObjectPainter::ObjectPainter(const DrawContext& ctx, const std::vector<QColor>& colours, const DepthSettings& depths)
    : ctx_(ctx), clip_(ctx, kClipMarginPixels), painter_(*ctx.dc), colours_(colours), depths_(depths)
{
    soundingFont_.setFamily(QStringLiteral("DejaVu Sans"));
    soundingFont_.setPixelSize(11);
    soundingFont_.setStyleStrategy(QFont::NoAntialias);  // crisp figures in their exact colour
}

QColor ObjectPainter::colour(int32_t token) const
{
    if (token < 0 || size_t(token) >= colours_.size()) return QColor(0, 0, 0);
    return colours_[token];
}

std::vector<QPolygonF> ObjectPainter::areaRings(const ObjectGeometry& g) const
{
    std::vector<QPolygonF> rings;
    for (const GeoFace& face : g.faces)
        for (const GeoChain& ring : face) {
            if (ring.size() < 3) continue;
            QPolygonF poly = clip_.ring(ring);
            if (!poly.isEmpty()) rings.push_back(std::move(poly));
        }
    return rings;
}

void ObjectPainter::fillArea(const ObjectGeometry& g)
{
    const std::vector<QPolygonF> rings = areaRings(g);
    if (rings.size() == 1) {  // no holes: the painter's polygon fill, without a path
        painter_.drawPolygon(rings.front(), Qt::OddEvenFill);
        return;
    }
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& ring : rings) {
        path.addPolygon(ring);
        path.closeSubpath();
    }
    painter_.drawPath(path);
}

void ObjectPainter::lines(const ObjectGeometry& g, const QPen& pen)
{
    painter_.setBrush(Qt::NoBrush);
    std::vector<QPolygonF> parts;
    for (const GeoChain& e : g.edges) clip_.polylines(e, parts);
    for (const GeoFace& face : g.faces)
        for (const GeoChain& ring : face) clip_.polylines(ring, parts);
    stroke(parts, pen);
}

void ObjectPainter::chains(const std::vector<GeoChain>& chains, const QPen& pen)
{
    painter_.setBrush(Qt::NoBrush);
    std::vector<QPolygonF> parts;
    for (const GeoChain& c : chains) clip_.polylines(c, parts);
    stroke(parts, pen);
}

void ObjectPainter::stroke(const std::vector<QPolygonF>& parts, const QPen& pen)
{
    const int width = int(std::lround(pen.widthF()));
    if (width <= 1 || pen.style() != Qt::SolidLine) {
        painter_.setPen(pen);
        for (const QPolygonF& part : parts) painter_.drawPolyline(part);
        return;
    }
    // A solid line of n pixels as the one-pixel line drawn side by side, a pixel apart, through
    // the painter's fast path for thin lines: for two pixels, once more to the right and once more
    // below (two pixels across in every direction); wider, as an n x n square pen.
    QPen thin(pen);
    thin.setWidth(1);
    painter_.setPen(thin);
    std::vector<QPointF> shifts;
    const double first = -(width - 1) / 2.0;
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx)
            if (width > 2 || dx + dy < 2) shifts.emplace_back(first + dx, first + dy);
    for (const QPointF& shift : shifts) {
        painter_.translate(shift);
        for (const QPolygonF& part : parts) painter_.drawPolyline(part);
        painter_.translate(-shift);
    }
}

QPointF ObjectPainter::anchor(const ObjectGeometry& g) const
{
    if (g.kind == kGeomPoint) return ctx_.toDevice(g.point);
    if (g.kind == kGeomArea) {
        QRectF box;
        for (const QPolygonF& ring : areaRings(g)) box |= ring.boundingRect();
        return box.center();
    }
    if (g.kind == kGeomLine && !g.edges.empty() && !g.edges.front().empty()) {
        const GeoChain& e = g.edges.front();
        return ctx_.toDevice(e[e.size() / 2]);
    }
    return {};
}

void ObjectPainter::soundings(const ObjectGeometry& g)
{
    painter_.setFont(soundingFont_);
    const QFontMetricsF metrics(soundingFont_);
    for (const GeoPoint3D& s : g.points3D) {
        const QPointF at = ctx_.toDevice(GeoPoint{s.lon, s.lat});
        const QString text = depthText(s.value);
        painter_.setPen(colour(s.value <= depths_.safetyDepth ? SNDG2 : SNDG1));
        const double w = metrics.horizontalAdvance(text);
        painter_.drawText(QPointF(at.x() - w / 2, at.y() + metrics.ascent() / 2 - 1), text);
        if (s.value < 0) {  // drying height: underlined
            const double y = at.y() + metrics.ascent() / 2 + 1;
            painter_.drawLine(QPointF(at.x() - w / 2, y), QPointF(at.x() + w / 2, y));
        }
    }
}

void ObjectPainter::danger(QPointF at, const Presentation& p)
{
    if (p.group == 14010) {
        // Isolated danger: a circle with a cross.
        painter_.setPen(QPen(colour(ISDNG), 2));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawEllipse(at, 7.0, 7.0);
        painter_.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
        painter_.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
        return;
    }
    painter_.setPen(QPen(colour(p.colour), 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(at, 4.0, 4.0);
    painter_.drawLine(at + QPointF(-3, 0), at + QPointF(3, 0));
    painter_.drawLine(at + QPointF(0, -3), at + QPointF(0, 3));
}

void ObjectPainter::light(const ChartObject& object, QPointF at)
{
    const QColor c = colour(lightColourOfCode(firstColour(object)));
    const double s1 = numberAttribute(object, kAttrSectr1), s2 = numberAttribute(object, kAttrSectr2);
    const double rotation = ctx_.viewport ? ctx_.viewport->rotationDeg() : 0.0;
    if (!std::isnan(s1) && !std::isnan(s2)) {
        // Sector bearings are taken from seaward: the sector lies on the opposite bearings.
        const double from = s1 + 180.0 - rotation, to = s2 + 180.0 - rotation;
        double span = std::fmod(to - from + 720.0, 360.0);
        if (span == 0) span = 360.0;
        const double r = 25.0;
        const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(QPen(c, 3, Qt::SolidLine, Qt::FlatCap));
        // Qt angles: counter-clockwise from east, in 1/16 degree.
        painter_.drawArc(box, int((90.0 - from) * 16), int(-span * 16));
        painter_.setPen(QPen(colour(CHBLK), 1, Qt::DashLine));
        for (double b : {from, from + span}) {
            const double a = b * std::numbers::pi / 180.0;
            painter_.drawLine(at, at + QPointF(std::sin(a) * r * 1.6, -std::cos(a) * r * 1.6));
        }
        return;
    }
    // A flare pointing away at 135 degrees.
    const double a = (135.0 - rotation) * std::numbers::pi / 180.0;
    const QPointF dir(std::sin(a), -std::cos(a)), side(-dir.y(), dir.x());
    QPolygonF flare;
    flare << at << at + dir * 8.0 + side * 3.5 << at + dir * 16.0 << at + dir * 8.0 - side * 3.5;
    painter_.setPen(QPen(colour(CHBLK), 1));
    painter_.setBrush(c);
    painter_.drawPolygon(flare);
}

void ObjectPainter::buoyOrBeacon(const ChartObject& object, QPointF at, bool buoy)
{
    const QColor fill = colour(colourOfCode(firstColour(object)));
    painter_.setPen(QPen(colour(CHBLK), 1));
    painter_.setBrush(fill);
    if (buoy) {
        painter_.drawEllipse(at + QPointF(0, -4), 5.0, 4.0);
        painter_.drawLine(at + QPointF(-7, 0), at + QPointF(7, 0));
    } else {
        painter_.drawRect(QRectF(at.x() - 2, at.y() - 12, 4, 12));
        painter_.drawLine(at + QPointF(-5, 0), at + QPointF(5, 0));
    }
}

bool ObjectPainter::paint(const ChartObject& object, const Presentation& p)
{
    std::vector<uint8_t> metrics;
    ObjectGeometry g;
    if (object.primitive() != 0 && !clip_.meets(object.record().bounds)) return true;  // wholly off the screen
    if (object.metrics(metrics) != korvan::win::S_OK || !readGeometry(metrics, g) || g.kind == 0) return false;
    const QColor c = colour(p.colour);
    switch (p.style) {
    case Style::None: break;
    case Style::DepthArea:
    case Style::Fill: {
        const ColourToken token = p.style == Style::DepthArea
                                      ? depthShade(numberAttribute(object, kAttrDrval1), numberAttribute(object, kAttrDrval2), depths_)
                                      : p.colour;
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(colour(token));
        fillArea(g);
        break;
    }
    case Style::Outline: lines(g, QPen(c, p.width, Qt::DashLine)); break;
    case Style::Line:
    case Style::DepthContour: lines(g, QPen(c, p.width)); break;
    case Style::DashedLine: lines(g, QPen(c, p.width, Qt::DashLine)); break;
    case Style::Soundings: soundings(g); break;
    case Style::Danger:
        if (g.kind == kGeomArea || g.kind == kGeomLine) lines(g, QPen(colour(p.group == 14010 ? ISDNG : CHGRD), 1, Qt::DotLine));
        danger(anchor(g), p);
        break;
    case Style::Light: light(object, anchor(g)); break;
    case Style::Buoy: buoyOrBeacon(object, anchor(g), true); break;
    case Style::Beacon: buoyOrBeacon(object, anchor(g), false); break;
    case Style::Generic:
        if (g.kind == kGeomPoint) {
            painter_.setPen(QPen(c, 1));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawEllipse(anchor(g), 3.0, 3.0);
        } else {
            lines(g, QPen(c, 1));
        }
        break;
    }
    return true;
}

}  // namespace ce
