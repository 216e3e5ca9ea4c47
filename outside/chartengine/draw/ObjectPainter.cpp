#include "outside/chartengine/draw/ObjectPainter.h"

#include "outside/chartengine/draw/PiracySymbols.h"
#include "outside/chartengine/draw/glyphs/AliasedTexts.h"
#include "outside/chartengine/draw/glyphs/SoundingFonts.h"
#include "outside/chartengine/draw/raster/SquareCappedLine.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QTransform>
#include <algorithm>
#include <limits>
#include <span>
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

constexpr int32_t kIsolatedDangerGroup = 14010;
// The isolated danger's circle: its radius and its pen's width, pixels.
constexpr double kDangerCircleRadius = 7;
constexpr int kDangerCircleWidth = 2;
// How far a thin line's pixels lie from its points at most (its end standing out), pixels, and more.
constexpr float kLineReach = 2;
// Points of an area's edge this far beyond the clip's rows are beyond every scan line in them.
constexpr float kFillReach = 2;
// How far a sounding's figures reach above or below it, pixels, and more.
constexpr float kFigureReach = 24;
// How far a light's sector lines (1.6 times the arc's radius of 25) and its flare reach, a buoy's
// or beacon's figure (the beacon 12 pixels high) and a point's small circle, pixels, and more.
constexpr float kLightReach = 48;
constexpr float kBuoyReach = 16;
constexpr float kPointSymbolReach = 6;
// Rings of this many points or fewer are filled as they are.
constexpr size_t kLeastRingToShorten = 5;

ColourToken lightColourOfCode(int32_t code)
{
    switch (code) {
    case 3: return LITRD;
    case 4: return LITGN;
    default: return LITYW;
    }
}

}  // namespace

SoundingFigures soundingFigures(double depth)
{
    const double d = std::fabs(depth);
    if (d < 31.0) {
        const int tenths = int(std::floor(d * 10.0 + 1e-6));
        return {QString::number(tenths / 10), tenths % 10 == 0 ? QString() : QString::number(tenths % 10)};
    }
    return {QString::number(int(std::floor(d))), QString()};
}

LaidOutTexts& ObjectPainter::soundingTexts() { return LaidOutTexts::of(soundingFont(kSoundingMetresPixels)); }
LaidOutTexts& ObjectPainter::tenthsTexts() { return LaidOutTexts::of(soundingFont(kSoundingTenthsPixels)); }

ObjectPainter::ObjectPainter(const DrawContext& ctx, const Scene& scene, const std::vector<QColor>& colours,
                             const DepthSettings& depths)
    : ctx_(ctx), scene_(scene), painter_(*ctx.dc), colours_(colours), depths_(depths), soundingTexts_(soundingTexts()),
      tenthsTexts_(tenthsTexts())
{
    if (QPaintDevice* device = painter_.device(); device && device->devType() == QInternal::Image) {
        thinLines_.emplace(*static_cast<QImage*>(device));
        if (!thinLines_->usable()) thinLines_.reset();
        areaFill_.emplace(*static_cast<QImage*>(device));
        if (!areaFill_->usable()) areaFill_.reset();
    }
    clipKnown_ = !painter_.hasClipping();
    plainPainter_ = paintsPlain(painter_);
}

void ObjectPainter::clipTo(const QRegion* region)
{
    clipKnown_ = region || !painter_.hasClipping();
    const QRect bounds = region ? region->boundingRect() : QRect();
    rowsTop_ = region ? float(bounds.top()) : std::numeric_limits<float>::lowest();
    rowsBottom_ = region ? float(bounds.bottom()) : std::numeric_limits<float>::max();
    if (thinLines_ && clipKnown_) thinLines_->clipTo(region);
    if (areaFill_ && clipKnown_) areaFill_->clipTo(region);
    symbolRegion_ = region;
    symbolClipSet_ = false;
}

bool ObjectPainter::paintsAlikeInBands(const Presentation& presentation)
{
    return presentation.style != Style::Danger || presentation.group != kIsolatedDangerGroup;
}

bool ObjectPainter::paintsPlain(const QPainter& painter)
{
    return painter.combinedTransform().type() == QTransform::TxNone && !painter.testRenderHint(QPainter::Antialiasing) &&
           painter.opacity() == 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

float ObjectPainter::lineReach(int width) { return kLineReach + float(std::max(width, 1)); }

float ObjectPainter::reachOf(const Presentation& p)
{
    switch (p.style) {
    case Style::None: return 0;
    case Style::DepthArea:
    case Style::Fill: return kFillReach;
    case Style::Outline:
    case Style::Line:
    case Style::DashedLine:
    case Style::DepthContour: return lineReach(p.width);
    case Style::Soundings: return kFigureReach;
    case Style::Danger: return float(kDangerSymbolReach) + kLineReach;
    case Style::Light: return kLightReach;
    case Style::Buoy:
    case Style::Beacon: return kBuoyReach;
    case Style::Generic: return kPointSymbolReach;
    case Style::Piracy: return float(kPiracySymbolRadius) + kLineReach;
    }
    return kLightReach;
}

bool ObjectPainter::directThinLines(const MadePen& pen) const { return thinLines_ && clipKnown_ && plainPainter_ && pen.plain; }

ObjectPainter::MadePen ObjectPainter::madeOf(int32_t token, const QColor& colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    const QPen pen(colour, width, style, cap);
    return {token,
            colour,
            width,
            style,
            cap,
            pen,
            pen.color().rgba(),
            cap != Qt::FlatCap,
            style == Qt::SolidLine ? QList<qreal>() : pen.dashPattern(),
            pen.dashOffset(),
            style != Qt::NoPen && pen.brush().style() == Qt::SolidPattern && pen.color().alpha() == 255};
}

const ObjectPainter::MadePen& ObjectPainter::madePen(int32_t token, int width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    for (const MadePen& made : pens_)
        if (made.token == token && made.width == width && made.style == style && made.cap == cap) return made;
    return pens_.emplace_back(madeOf(token, colour(token), width, style, cap));
}

const ObjectPainter::MadePen& ObjectPainter::madePen(const QColor& colour, int width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    for (const MadePen& made : pens_)
        if (made.token < 0 && made.width == width && made.style == style && made.cap == cap && made.colour == colour) return made;
    return pens_.emplace_back(madeOf(-1, colour, width, style, cap));
}

const QPen& ObjectPainter::pen(int32_t token, int width, Qt::PenStyle style, Qt::PenCapStyle cap)
{
    return madePen(token, width, style, cap).pen;
}

const QBrush& ObjectPainter::brush(int32_t token)
{
    for (const MadeBrush& made : brushes_)
        if (made.token == token) return made.brush;
    return brushes_.emplace_back(MadeBrush{token, QBrush(colour(token))}).brush;
}

QColor ObjectPainter::colour(int32_t token) const
{
    if (token < 0 || size_t(token) >= colours_.size()) return QColor(0, 0, 0);
    return colours_[token];
}

bool ObjectPainter::outsideRows(uint32_t part, float reach) const
{
    if (rowsTop_ == std::numeric_limits<float>::lowest()) return false;
    if (!partRows_.empty()) return partRows_[part].bottom < rowsTop_ - reach || partRows_[part].top > rowsBottom_ + reach;
    const std::span<const DevicePoint> points = scene_.part(part);
    return std::all_of(points.begin(), points.end(), [&](const DevicePoint& p) { return p.y < rowsTop_ - reach; }) ||
           std::all_of(points.begin(), points.end(), [&](const DevicePoint& p) { return p.y > rowsBottom_ + reach; });
}

const QPolygonF& ObjectPainter::polygon(uint32_t part)
{
    const std::span<const DevicePoint> points = scene_.part(part);
    polygon_.resize(qsizetype(points.size()));
    for (size_t i = 0; i < points.size(); ++i) polygon_[qsizetype(i)] = QPointF(points[i].x, points[i].y);
    return polygon_;
}

const QPolygonF& ObjectPainter::ring(uint32_t part)
{
    const std::span<const DevicePoint> points = scene_.part(part);
    const size_t n = points.size();
    if (rowsTop_ == std::numeric_limits<float>::lowest() || n <= kLeastRingToShorten) return polygon(part);
    // -1 above the rows, 1 below them, 0 near or in them.
    const auto side = [&](const DevicePoint& p) { return p.y < rowsTop_ - kFillReach ? -1 : p.y > rowsBottom_ + kFillReach ? 1 : 0; };
    polygon_.resize(0);
    int before = 0, s = side(points[0]);  // the sides of the points before and at i
    for (size_t i = 0; i < n; ++i) {
        const int after = i + 1 < n ? side(points[i + 1]) : 0;
        if (!(s != 0 && i > 0 && i + 1 < n && before == s && after == s)) polygon_.append(QPointF(points[i].x, points[i].y));
        before = s;
        s = after;
    }
    // A ring of four corners the painter could take for a rectangle, which it fills its own way.
    return polygon_.size() <= qsizetype(kLeastRingToShorten) ? polygon(part) : polygon_;
}

bool ObjectPainter::directFill(const QBrush& fill) const
{
    return areaFill_ && clipKnown_ && plainPainter_ && fill.style() == Qt::SolidPattern && fill.color().alpha() == 255;
}

void ObjectPainter::fillArea(const SceneItem& item, const QBrush& fill)
{
    if (!ownPainter_) {  // the painter left as its fills leave it
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fill);
    }
    // Written into the frame directly where the painter fills the brush's pixels as they are
    // and the area is not a ring the painter may take for a rectangle.
    if (directFill(fill) && (item.partCount > 1 || scene_.part(item.firstPart).size() > kLeastRingToShorten)) {
        // Where the rows of the parts are known, the rings wholly above or below the clip's rows
        // are left out: none of their edges meets those rows, and the closing stays the area's.
        rings_.clear();
        const bool rowsKnown = !partRows_.empty();
        for (uint32_t i = 0; i < item.partCount; ++i)
            if (!(rowsKnown && outsideRows(item.firstPart + i, kFillReach))) rings_.push_back(scene_.part(item.firstPart + i));
        const AreaFill::Closing closing = item.partCount == 1 ? AreaFill::Closing::Polygon : AreaFill::Closing::Path;
        if (areaFill_->fill(rings_, closing, fill.color().rgba())) return;
    }
    if (ownPainter_) {
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(fill);
    }
    if (item.partCount == 1) {  // no holes: the painter's polygon fill, without a path
        painter_.drawPolygon(ring(item.firstPart), Qt::OddEvenFill);
        return;
    }
    // The painter's own path, emptied for each area: its elements' memory is kept.
    path_.clear();
    path_.setFillRule(Qt::OddEvenFill);
    for (uint32_t i = 0; i < item.partCount; ++i) {
        path_.addPolygon(ring(item.firstPart + i));
        path_.closeSubpath();
    }
    painter_.drawPath(path_);
}

void ObjectPainter::lines(uint32_t firstPart, uint32_t partCount, int32_t token, int width, Qt::PenStyle style)
{
    if (!ownPainter_) painter_.setBrush(Qt::NoBrush);  // polylines are not filled: only the painter's state is left so
    stroke(firstPart, partCount, madePen(token, width, style));
}

void ObjectPainter::stroke(uint32_t firstPart, uint32_t partCount, const MadePen& pen)
{
    const int width = pen.width;
    // The pen set where the painter draws (and beforehand where it is left in it).
    bool penSet = false;
    const auto use = [&](const QPen& p) {
        if (!penSet) painter_.setPen(p);
        penSet = true;
    };
    if (width <= 1 || pen.style != Qt::SolidLine) {
        if (!ownPainter_) use(pen.pen);
        const bool direct = width == 1 && directThinLines(pen);
        // The scene's points go to the thin lines as they are; the painter takes them as a polygon.
        for (uint32_t i = 0; i < partCount; ++i)
            if (!outsideRows(firstPart + i, kLineReach) &&
                (!direct || !thinLines_->polyline(scene_.part(firstPart + i), pen.argb, pen.squareEnds, pen.dashes, pen.dashOffset))) {
                use(pen.pen);
                painter_.drawPolyline(polygon(firstPart + i));
            }
        return;
    }
    // A solid line of n pixels as the one-pixel line drawn side by side, a pixel apart, through
    // the painter's fast path for thin lines: for two pixels, once more to the right and once more
    // below (two pixels across in every direction); wider, as an n x n square pen.
    const MadePen& thin = madePen(pen.colour, 1, pen.style, pen.cap);
    if (!ownPainter_) use(thin.pen);
    const bool direct = directThinLines(thin);
    shifts_.clear();
    const double first = -(width - 1) / 2.0;
    for (int dy = 0; dy < width; ++dy)
        for (int dx = 0; dx < width; ++dx)
            if (width > 2 || dx + dy < 2) shifts_.emplace_back(first + dx, first + dy);
    // The shifted copies are drawn from shifted points rather than through a translated painter:
    // the same device positions, without changing the painter's transform twice for each.
    for (uint32_t i = 0; i < partCount; ++i) {
        const uint32_t part = firstPart + i;
        if (outsideRows(part, kLineReach + float(width))) continue;
        for (const QPointF& shift : shifts_)
            if (!direct || !thinLines_->polyline(scene_.part(part), thin.argb, thin.squareEnds, {}, 0, shift)) {
                const QPolygonF& points = polygon(part);
                shifted_.resize(points.size());
                for (qsizetype k = 0; k < points.size(); ++k) shifted_[k] = points[k] + shift;
                use(thin.pen);
                painter_.drawPolyline(shifted_);
            }
    }
}

void ObjectPainter::soundings(const SceneItem& item)
{
    if (item.partCount == 0) return;
    const std::span<const DevicePoint> points = scene_.part(item.firstPart);
    const MadePen &shallow = madePen(SNDG2, 1), &deep = madePen(SNDG1, 1);
    // The figures written into the frame from the process's shared glyphs where the painter
    // would write their pixels as they are, else painted.
    if (!sharedLooked_) {
        sharedLooked_ = true;
        sharedMetres_ = AliasedTexts::of(soundingFont(kSoundingMetresPixels));
        sharedTenths_ = sharedMetres_ ? AliasedTexts::of(soundingFont(kSoundingTenthsPixels)) : nullptr;
    }
    const bool direct = sharedTenths_ && directThinLines(shallow) && directThinLines(deep);
    AliasedTexts* metres = direct ? sharedMetres_ : nullptr;
    AliasedTexts* tenths = direct ? sharedTenths_ : nullptr;
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i].y < rowsTop_ - kFigureReach || points[i].y > rowsBottom_ + kFigureReach) continue;  // beyond the clip
        const QPointF at(points[i].x, points[i].y);
        const double value = scene_.values[item.firstValue + i];
        const SoundingFigures figures = soundingFigures(value);
        const MadePen& figurePen = value <= depths_.safetyDepth ? shallow : deep;
        const AliasedTexts::Text* whole = tenths ? metres->text(figures.metres) : nullptr;
        const AliasedTexts::Text* part = whole && !figures.tenths.isEmpty() ? tenths->text(figures.tenths) : nullptr;
        const bool written = whole && whole->pictured && (figures.tenths.isEmpty() || (part && part->pictured));
        // The whole metres centred on the sounding, the tenths beside them, set low.
        const double w = written ? whole->width : soundingTexts_.width(figures.metres);
        const double base = at.y() + (written ? metres->ascent() : soundingTexts_.ascent()) / 2 - 1;
        const double tenthsDrop = (written ? tenths->ascent() : tenthsTexts_.ascent()) / 3;
        const uint32_t argb = figurePen.argb;
        if (!ownPainter_ || !written || value < 0) painter_.setPen(figurePen.pen);
        if (written)
            AliasedTexts::draw(*thinLines_, QPointF(at.x() - w / 2, base), *whole, argb);
        else
            soundingTexts_.draw(painter_, QPointF(at.x() - w / 2, base), figures.metres);
        double right = at.x() + w / 2;
        if (!figures.tenths.isEmpty()) {
            if (written)
                AliasedTexts::draw(*thinLines_, QPointF(right, base + tenthsDrop), *part, argb);
            else
                tenthsTexts_.draw(painter_, QPointF(right, base + tenthsDrop), figures.tenths);
            right += written ? part->width : tenthsTexts_.width(figures.tenths);
        }
        if (value < 0) {  // drying height: underlined
            const double y = base + 2 + (figures.tenths.isEmpty() ? 0 : tenthsDrop);
            painter_.drawLine(QPointF(at.x() - w / 2, y), QPointF(right, y));
        }
    }
}

const QPainterPath& ObjectPainter::dangerCircleOutline()
{
    static const QPainterPath outline = [] {
        QPainterPath circle;
        circle.addEllipse(QPointF(0, 0), kDangerCircleRadius, kDangerCircleRadius);
        const QPainterPath stroked =
            QPainterPathStroker(QPen(Qt::black, kDangerCircleWidth, Qt::SolidLine, Qt::SquareCap)).createStroke(circle);
        // Its curves made into lines as the painter makes them when it fills (a quarter pixel
        // from the curve at most): made at twice the size, at the half pixel polygons are made
        // at, and halved, which changes no point but its exponent.
        QPainterPath lines;
        lines.setFillRule(Qt::WindingFill);
        for (QPolygonF polygon : stroked.toSubpathPolygons(QTransform::fromScale(2, 2))) {
            for (QPointF& point : polygon) point /= 2;
            lines.addPolygon(polygon);
        }
        return lines;
    }();
    return outline;
}

const SmallOutline& ObjectPainter::dangerCircleFill()
{
    static const SmallOutline outline(dangerCircleOutline());
    return outline;
}

void ObjectPainter::knowSymbolClip()
{
    if (!symbolFrame_) symbolFrame_.emplace(*static_cast<QImage*>(painter_.device()));
    if (!symbolClipSet_) {
        symbolClip_.set(symbolRegion_, symbolFrame_->width, symbolFrame_->height);
        symbolBox_ = SmallOutline::boxOf(symbolRegion_, symbolFrame_->width, symbolFrame_->height);
        symbolClipSet_ = true;
    }
}

bool ObjectPainter::fillDirectly(const SmallOutline& outline, QPointF at, const QBrush& fill)
{
    if (!directFill(fill)) return false;
    knowSymbolClip();
    return outline.fill(*symbolFrame_, symbolClip_, symbolBox_, at, fill.color().rgba());
}

void ObjectPainter::symbolLine(QPointF a, QPointF b, const QPen& pen)
{
    if (directFill(pen.brush()) && pen.style() == Qt::SolidLine && pen.capStyle() == Qt::SquareCap && !pen.isCosmetic()) {
        knowSymbolClip();
        if (fillSquareCappedLine(*symbolFrame_, symbolClip_, symbolBox_, a, b, pen.widthF(), pen.color().rgba())) return;
    }
    painter_.drawLine(a, b);
}

void ObjectPainter::danger(QPointF at, const Presentation& p)
{
    if (p.group == kIsolatedDangerGroup) {
        // Isolated danger: a circle with a cross.
        // The circle is the outline its pen strokes round the origin, made once into lines,
        // moved to the anchor and filled: the pixels the painter gives when it strokes the
        // circle there, without stroking and flattening the circle's curves for each. Filled
        // straight into the frame where the painter would fill the same pixels, else by it.
        const QPen& ring = pen(ISDNG, kDangerCircleWidth);
        if (!fillDirectly(dangerCircleFill(), at, ring.brush())) {
            const QPainterPath& stroked = dangerCircleOutline();
            if (dangerCircle_.elementCount() != stroked.elementCount()) dangerCircle_ = stroked;
            for (int i = 0; i < stroked.elementCount(); ++i) {
                const QPainterPath::Element& e = stroked.elementAt(i);
                dangerCircle_.setElementPositionAt(i, e.x + at.x(), e.y + at.y());
            }
            painter_.fillPath(dangerCircle_, ring.brush());
        }
        // The cross's lines go straight into the frame too, as the painter draws them.
        painter_.setPen(ring);
        painter_.setBrush(Qt::NoBrush);
        symbolLine(at + QPointF(-4, -4), at + QPointF(4, 4), ring);
        symbolLine(at + QPointF(-4, 4), at + QPointF(4, -4), ring);
        return;
    }
    painter_.setPen(pen(p.colour, 1));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawEllipse(at, 4.0, 4.0);
    painter_.drawLine(at + QPointF(-3, 0), at + QPointF(3, 0));
    painter_.drawLine(at + QPointF(0, -3), at + QPointF(0, 3));
}

void ObjectPainter::light(const SceneItem& item, QPointF at)
{
    const ColourToken c = lightColourOfCode(item.colourCode);
    const double s1 = scene_.values[item.firstValue], s2 = scene_.values[item.firstValue + 1];
    const double rotation = ctx_.viewport ? ctx_.viewport->rotationDeg() : 0.0;
    if (!std::isnan(s1) && !std::isnan(s2)) {
        // Sector bearings are taken from seaward: the sector lies on the opposite bearings.
        const double from = s1 + 180.0 - rotation, to = s2 + 180.0 - rotation;
        double span = std::fmod(to - from + 720.0, 360.0);
        if (span == 0) span = 360.0;
        const double r = 25.0;
        const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(pen(c, 3, Qt::SolidLine, Qt::FlatCap));
        // Qt angles: counter-clockwise from east, in 1/16 degree.
        painter_.drawArc(box, int((90.0 - from) * 16), int(-span * 16));
        painter_.setPen(pen(CHBLK, 1, Qt::DashLine));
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
    painter_.setPen(pen(CHBLK, 1));
    painter_.setBrush(brush(c));
    painter_.drawPolygon(flare);
}

void ObjectPainter::buoyOrBeacon(const SceneItem& item, QPointF at, bool buoy)
{
    const ColourToken fill = colourOfCode(item.colourCode);
    painter_.setPen(pen(CHBLK, 1));
    painter_.setBrush(brush(fill));
    if (buoy) {
        painter_.drawEllipse(at + QPointF(0, -4), 5.0, 4.0);
        painter_.drawLine(at + QPointF(-7, 0), at + QPointF(7, 0));
    } else {
        painter_.drawRect(QRectF(at.x() - 2, at.y() - 12, 4, 12));
        painter_.drawLine(at + QPointF(-5, 0), at + QPointF(5, 0));
    }
}

void ObjectPainter::paint(const SceneItem& item, const Presentation& p, ItemPart part)
{
    const QPointF anchor(item.anchor.x, item.anchor.y);
    const uint32_t first = item.firstPart, parts = item.partCount;
    switch (p.style) {
    case Style::None: break;
    case Style::DepthArea:
    case Style::Fill:
        if (parts == 0) break;
        fillArea(item, brush(p.style == Style::DepthArea ? depthShade(item.traits.depth1, item.traits.depth2, depths_) : p.colour));
        break;
    case Style::Outline: lines(first, parts, p.colour, p.width, Qt::DashLine); break;
    case Style::Line:
    case Style::DepthContour: lines(first, parts, p.colour, p.width); break;
    case Style::DashedLine: lines(first, parts, p.colour, p.width, Qt::DashLine); break;
    case Style::Soundings: soundings(item); break;
    case Style::Danger:
        if (part != ItemPart::Symbol) lines(first, parts, p.group == kIsolatedDangerGroup ? ISDNG : CHGRD, 1, Qt::DotLine);
        if (part != ItemPart::Lines) danger(anchor, p);
        break;
    case Style::Light: light(item, anchor); break;
    case Style::Buoy: buoyOrBeacon(item, anchor, true); break;
    case Style::Beacon: buoyOrBeacon(item, anchor, false); break;
    case Style::Generic:
        if (parts == 0) {  // a point
            painter_.setPen(pen(p.colour, 1));
            painter_.setBrush(Qt::NoBrush);
            painter_.drawEllipse(anchor, 3.0, 3.0);
        } else {
            lines(first, parts, p.colour, 1);
        }
        break;
    case Style::Piracy: PaintPiracySymbol(painter_, anchor, item.incidentType, colour(p.colour), colour(CHBLK)); break;
    }
}

}  // namespace ce
