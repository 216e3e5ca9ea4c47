#include "outside/chartengine/draw/ChartTexts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "outside/chartengine/draw/LaidOutTexts.h"
#include "outside/chartengine/draw/LightText.h"
#include "outside/chartengine/draw/RegionClip.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/draw/glyphs/GlyphThread.h"
#include "outside/chartengine/store/PackedGeometry.h"

namespace ce {

namespace {

constexpr int32_t kAllTextGroups = 0xFFF;
constexpr int32_t kAttrVerclr = 181;
constexpr int kTextPixels = 11;
constexpr double kPointOffset = 8.0;  // text beside a point symbol, pixels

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

class TextPlacer {
public:
    TextPlacer(QPainter& dc, QColor colour)
        : dc_(dc), colour_(colour), clipped_(dc), plain_(LaidOutTexts::of(textFont(false))),
          italic_(LaidOutTexts::of(textFont(true)))
    {
    }
    // Draws the text with its box's left middle (beside) or centre at `at`, unless it would
    // overlap a text already drawn or its centre fall outside the clip; what of it lies outside
    // the clip is not drawn.
    void place(const QString& text, QPointF at, bool beside, bool italic, const QRegion& clip)
    {
        if (text.isEmpty()) return;
        LaidOutTexts& font = italic ? italic_ : plain_;
        const QSizeF size(font.width(text), font.height());
        const QPointF topLeft = beside ? QPointF(at.x() + kPointOffset, at.y() - size.height() / 2)
                                       : QPointF(at.x() - size.width() / 2, at.y() - size.height() / 2);
        const QRectF box(topLeft, size);
        if (!clip.contains(box.center().toPoint())) return;
        for (const QRectF& r : placed_)
            if (r.intersects(box)) return;
        placed_.push_back(box.adjusted(-2, -1, 2, 1));
        if (&clip != clip_) {
            clip_ = &clip;
            clipped_.set(&clip);
            dc_.setPen(colour_);
        }
        font.draw(dc_, QPointF(box.left(), box.top() + font.ascent()), text);
    }

private:
    QPainter& dc_;
    QColor colour_;
    RegionClip clipped_;
    const QRegion* clip_ = nullptr;  // the region clipped to
    LaidOutTexts& plain_;
    LaidOutTexts& italic_;
    std::vector<QRectF> placed_;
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

namespace {

// The text groups shown; 0 when none of the drawn groups is.
int32_t shownTextGroups(const PropertyTable& properties)
{
    const int32_t flags = int32_t(propertyNumber(properties, kPropTextFlags, kAllTextGroups));
    return flags & (kTextImportant | kTextPositionNames | kTextLightDescription | kTextGeographicNames) ? flags : 0;
}

// A picture's painter paints on any thread, one at a time; another device's only on its own.
bool paintsOnPicture(const QPainter& dc) { return dc.device() && dc.device()->devType() == QInternal::Image; }

}  // namespace

void layOutChartTexts(const QPainter& dc, const Scene& scene, const std::vector<Presentation>& shown,
                      const PropertyTable& properties)
{
    const int32_t flags = shownTextGroups(properties);
    if (!flags || !paintsOnPicture(dc)) return;
    std::vector<std::pair<QString, bool>> texts;  // each with whether it is in italics
    for (const SceneText& text : scene.texts)
        if ((flags & text.group) && shown[text.item].style != Style::None) texts.emplace_back(text.text, text.italic);
    if (texts.empty()) return;
    GlyphThread::texts().post(
        [texts = std::move(texts)] {
            LaidOutTexts& plain = LaidOutTexts::of(textFont(false));
            LaidOutTexts& italic = LaidOutTexts::of(textFont(true));
            for (const auto& [text, inItalics] : texts) (inItalics ? italic : plain).width(text);
        },
        true);  // ahead of the letters pictured in advance: these are the frame's
}

void drawChartTexts(QPainter& dc, const Scene& scene, const std::vector<Presentation>& shown,
                    const std::vector<QRegion>& clip, const std::vector<QColor>& colours,
                    const PropertyTable& properties)
{
    const int32_t flags = shownTextGroups(properties);
    if (!flags) return;
    const auto place = [&] {
        TextPlacer placer(dc, size_t(CHBLK) < colours.size() ? colours[CHBLK] : QColor(Qt::black));
        // Larger-scale data sets first, so that their texts win the places.
        for (size_t n = scene.texts.size(); n-- > 0;) {
            const SceneText& text = scene.texts[n];
            if (!(flags & text.group) || shown[text.item].style == Style::None) continue;
            const uint32_t dataSet = scene.items[text.item].dataSet;
            if (dataSet >= clip.size() || clip[dataSet].isEmpty()) continue;
            placer.place(text.text, QPointF(text.at.x, text.at.y), text.beside, text.italic, clip[dataSet]);
        }
    };
    if (!paintsOnPicture(dc) || !GlyphThread::texts().runAndWait(place)) place();
}

void prepareChartTexts()
{
    // Each font loaded, and then its letters pictured, as jobs of their own: a frame's texts,
    // laid out and drawn ahead of them, wait for no more than the fonts' loading.
    for (const bool italic : {false, true}) GlyphThread::texts().post([italic] { LaidOutTexts::of(textFont(italic)); }, false);
    for (const bool italic : {false, true})
        GlyphThread::texts().post(
            [italic] {
                const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:;()/-'&");
                QImage scratch(2, 2, QImage::Format_RGB32);
                QPainter painter(&scratch);
                LaidOutTexts::of(textFont(italic)).draw(painter, QPointF(0, 0), sample);
            },
            false);
}

}  // namespace ce
