#include "outside/chartengine/draw/ChartTexts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "outside/chartengine/draw/LaidOutTexts.h"
#include "outside/chartengine/draw/LightText.h"
#include "outside/chartengine/draw/RegionClip.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

namespace {

constexpr int32_t kAllTextGroups = 0xFFF;
constexpr int32_t kAttrVerclr = 181;
constexpr int kTextPixels = 11;
constexpr double kPointOffset = 8.0;  // text beside a point symbol, pixels
constexpr double kTextReach = 3.0;    // how far beyond its box a text's pixels may lie, and more

struct TextClasses {
    int32_t lights = classCodeOf("LIGHTS");
    int32_t soundings = classCodeOf("SOUNDG");
    int32_t bridge = classCodeOf("BRIDGE");
    std::vector<int32_t> geographic;
    TextClasses()
    {
        for (const char* a : {"SEAARE", "LNDRGN", "LNDARE", "BUAARE", "RIVERS", "LAKARE", "CANALS", "ADMARE"})
            if (const int32_t code = classCodeOf(a); code >= 0) geographic.push_back(code);
    }
    bool isGeographic(int32_t code) const { return std::find(geographic.begin(), geographic.end(), code) != geographic.end(); }
};

const TextClasses& textClasses()
{
    static const TextClasses classes;
    return classes;
}

std::string textAttribute(const ChartObject& object, int32_t code)
{
    for (const AttributeValue& a : object.record().attributes)
        if (a.code == code)
            if (const auto* t = a.value.Get<std::string>()) return *t;
    return {};
}

// Where a text of the object is anchored: a point itself, the middle of an area's outline box,
// the middle point of a line.
bool anchorOf(const ObjectGeometry& g, const DrawContext& ctx, QPointF& out, bool& isPoint)
{
    isPoint = g.kind == kGeomPoint;
    if (g.kind == kGeomPoint) {
        out = ctx.toDevice(g.point);
        return true;
    }
    if (g.kind == kGeomArea && !g.faces.empty() && !g.faces.front().empty()) {
        QRectF box;
        for (const GeoChain& ring : g.faces.front())
            for (const GeoPoint& p : ring) {
                const QPointF d = ctx.toDevice(p);
                box = box.isNull() ? QRectF(d, QSizeF(0.01, 0.01)) : box.united(QRectF(d, QSizeF(0.01, 0.01)));
            }
        out = box.center();
        return !box.isNull();
    }
    if (g.kind == kGeomLine && !g.edges.empty() && !g.edges.front().empty()) {
        const GeoChain& e = g.edges.front();
        out = ctx.toDevice(e[e.size() / 2]);
        return true;
    }
    return false;
}

QFont textFont(bool italic)
{
    QFont font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kTextPixels);
    font.setItalic(italic);
    return font;
}

// The places of the texts, one after the other: a text that would overlap one already placed,
// or whose centre falls outside its data set's clip, is left out.
class TextPlacer {
public:
    TextPlacer() : plain_(LaidOutTexts::of(textFont(false))), italic_(LaidOutTexts::of(textFont(true))) {}
    // Places the text with its box's left middle (beside) or centre at `at`.
    void place(const QString& text, QPointF at, bool beside, bool italic, uint32_t dataSet, const QRegion& clip)
    {
        if (text.isEmpty()) return;
        LaidOutTexts& font = italic ? italic_ : plain_;
        const QSizeF size(font.width(text), font.height());
        const QPointF topLeft = beside ? QPointF(at.x() + kPointOffset, at.y() - size.height() / 2)
                                       : QPointF(at.x() - size.width() / 2, at.y() - size.height() / 2);
        const QRectF box(topLeft, size);
        if (!clip.contains(box.center().toPoint())) return;
        for (const QRectF& r : taken_)
            if (r.intersects(box)) return;
        taken_.push_back(box.adjusted(-2, -1, 2, 1));
        placed_.push_back({text, QPointF(box.left(), box.top() + font.ascent()), box, italic, dataSet});
    }
    std::vector<PlacedText> placed() { return std::move(placed_); }

private:
    LaidOutTexts& plain_;
    LaidOutTexts& italic_;
    std::vector<QRectF> taken_;
    std::vector<PlacedText> placed_;
};

}  // namespace

bool sceneTextOf(const ChartObject& object, const ObjectGeometry& geometry, const DrawContext& ctx, SceneText& out)
{
    const TextClasses& classes = textClasses();
    const int32_t code = object.classCode();
    if (code == classes.soundings) return false;
    if (code == classes.lights) {
        const LightAttributes a = lightAttributesOf(object);
        if (a.character == kLightFloodCharacter) return false;
        out.group = kTextLightDescription;
        out.text = QString::fromStdString(lightDescription(a.character, a.group, a.period, a.height, a.range, a.flags));
    } else if (code == classes.bridge) {
        const double clearance = numberAttribute(object, kAttrVerclr);
        if (std::isnan(clearance)) return false;
        out.group = kTextImportant;
        out.text = QStringLiteral("clr %1").arg(clearance, 0, 'g', 4);
    } else {
        const std::string name = textAttribute(object, kAttrObjnam);
        if (name.empty()) return false;
        out.italic = classes.isGeographic(code);
        out.group = out.italic ? kTextGeographicNames : kTextPositionNames;
        out.text = QString::fromStdString(name);
    }
    out.text = out.text.trimmed();
    QPointF at;
    if (out.text.isEmpty() || !anchorOf(geometry, ctx, at, out.beside)) return false;
    out.at = {float(at.x()), float(at.y())};
    return true;
}

std::vector<PlacedText> placeChartTexts(const Scene& scene, const std::vector<Presentation>& shown,
                                        const std::vector<QRegion>& clip, const PropertyTable& properties)
{
    const int32_t flags = int32_t(propertyNumber(properties, kPropTextFlags, kAllTextGroups));
    if ((flags & (kTextImportant | kTextPositionNames | kTextLightDescription | kTextGeographicNames)) == 0) return {};
    TextPlacer placer;
    // Larger-scale data sets first, so that their texts win the places.
    for (size_t n = scene.texts.size(); n-- > 0;) {
        const SceneText& text = scene.texts[n];
        if (!(flags & text.group) || shown[text.item].style == Style::None) continue;
        const uint32_t dataSet = scene.items[text.item].dataSet;
        if (dataSet >= clip.size() || clip[dataSet].isEmpty()) continue;
        placer.place(text.text, QPointF(text.at.x, text.at.y), text.beside, text.italic, dataSet, clip[dataSet]);
    }
    return placer.placed();
}

void drawPlacedTexts(QPainter& dc, const std::vector<PlacedText>& texts, const std::function<const QRegion&(uint32_t)>& clipOf,
                     const std::vector<QColor>& colours, const QRect* rows)
{
    RegionClip clipped(dc);
    const QRegion* current = nullptr;
    const QColor colour = size_t(CHBLK) < colours.size() ? colours[CHBLK] : QColor(Qt::black);
    LaidOutTexts& plain = LaidOutTexts::of(textFont(false));
    LaidOutTexts& italic = LaidOutTexts::of(textFont(true));
    for (const PlacedText& t : texts) {
        // A glyph's pixels lie within a pixel or two of its text's box.
        if (rows && (t.box.bottom() + kTextReach < rows->top() || t.box.top() - kTextReach > rows->bottom() + 1)) continue;
        const QRegion& clip = clipOf(t.dataSet);
        if (clip.isEmpty()) continue;
        if (&clip != current) {
            current = &clip;
            clipped.set(&clip);
            dc.setPen(colour);
        }
        (t.italic ? italic : plain).draw(dc, t.baseline, t.text);
    }
}

}  // namespace ce
