#include "outside/chartengine/draw/Draw.h"

#include <QPolygonF>
#include <array>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/CoverageRegion.h"
#include "outside/chartengine/draw/DeviceShapes.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/draw/RegionClip.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"
#include "platform/win/Trace.h"

namespace ce {

using korvan::win::E_INVALIDARG;
using korvan::win::E_POINTER;
using korvan::win::S_OK;

namespace {

constexpr int kPriorities = 10;
constexpr int kSafetyContourPriority = 8;
constexpr int kSafetyContourWidth = 2;
constexpr int32_t kSafetyContourGroup = 13010;

void traceUnreadable(const ChartObject& object)
{
    korvan::win::Trace("Draw::collect", "unreadable geometry of an object of class " + std::to_string(object.classCode()));
}

}  // namespace

Draw::Draw() { setColours(colourTable(kDayBright)); }

HRESULT Draw::collect(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                      const PropertyTable& /*properties*/)
{
    if (!ctx.projection) return E_POINTER;
    std::lock_guard g(lock_);
    pendingLayers_.clear();
    for (const auto& query : queries)
        if (query && query->drawnLayer()) pendingLayers_.push_back(query);
    SceneKey key;
    const bool keyed = sceneKeyOf(queries, ctx, key);
    if (keyed && hasKept_ && key == keptKey_) {
        pendingIsKept_ = true;
        return S_OK;
    }
    // The kept scene goes before a new one is read, so that the two are never held at once.
    kept_ = Scene{};
    hasKept_ = pendingIsKept_ = false;
    pending_ = Scene{};
    const HRESULT hr = collectScene(queries, pending_, [&ctx](Scene& into) -> ItemReader {
        // Each part of the scene has its own shapes (their clip keeps scratch space).
        auto shapes = std::make_shared<DeviceShapes>(ctx, into);
        return [&ctx, &into, shapes](const std::shared_ptr<ChartObject>& object, SceneItem& item) {
            const Style style = presentationOf(item.traits, DepthSettings{}, std::numeric_limits<double>::quiet_NaN()).style;
            const DeviceShapes::Result added = shapes->add(*object, style, item);
            if (added == DeviceShapes::Result::Unreadable) traceUnreadable(*object);
            if (added != DeviceShapes::Result::Added) return false;
            SceneText text;
            text.item = uint32_t(into.items.size());
            if (sceneTextOf(*object, shapes->geometry(), ctx, text)) into.texts.push_back(std::move(text));
            return true;
        };
    });
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    for (SceneDataSet& s : pending_.dataSets) s.coverage = coverageRegion(s.record, ctx) & screen;
    pendingKey_ = std::move(key);
    pendingKeepable_ = keyed && hr == S_OK;
    return hr;
}

void Draw::endDrawing()
{
    std::lock_guard g(lock_);
    pending_ = Scene{};
    pendingLayers_.clear();
    pendingIsKept_ = false;
}

size_t Draw::keptSceneBytes() const
{
    std::lock_guard g(lock_);
    return hasKept_ ? kept_.bytes() : 0;
}

bool Draw::lastPlayReusedScene() const
{
    std::lock_guard g(lock_);
    return lastPlayReused_;
}

HRESULT Draw::setProperty(int32_t id, const korvan::win::Variant& value)
{
    if (id < 1 || id > 5) return E_INVALIDARG;
    std::lock_guard g(lock_);
    properties_[id] = value;
    return S_OK;
}

korvan::win::Variant Draw::property(int32_t id) const
{
    std::lock_guard g(lock_);
    const auto it = properties_.find(id);
    return it == properties_.end() ? korvan::win::Variant{} : it->second;
}

void Draw::setColours(const std::vector<uint32_t>& colorRefs)
{
    std::lock_guard g(lock_);
    colours_.clear();
    for (uint32_t c : colorRefs) colours_.push_back(fromColorRef(c));
}

std::vector<uint32_t> Draw::colours() const
{
    std::lock_guard g(lock_);
    std::vector<uint32_t> out;
    for (const QColor& c : colours_) out.push_back(uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16);
    return out;
}

int Draw::connect(DrawEvents* sink)
{
    if (!sink) return 0;
    std::lock_guard g(lock_);
    sinks_[nextCookie_] = sink;
    return nextCookie_++;
}

void Draw::disconnect(int cookie)
{
    std::lock_guard g(lock_);
    sinks_.erase(cookie);
}

void Draw::phase(QPainter& dc, const std::map<int, DrawEvents*>& sinks, int32_t value)
{
    for (const auto& [cookie, sink] : sinks) {
        dc.save();
        sink->onPhase(dc, value);
        dc.restore();
    }
}

HRESULT Draw::play(DrawContext& ctx, const PropertyTable& properties)
{
    if (!ctx.dc || !ctx.projection) return E_POINTER;
    // The pending scene, colours and sinks are taken under the lock; painting and the sinks run
    // without it, so a sink may call back into the draw object.
    Scene scene;
    SceneKey key;
    bool keepable = false;
    std::vector<QColor> colours;
    std::map<int, DrawEvents*> sinks;
    std::vector<std::shared_ptr<Query>> layers;
    {
        std::lock_guard g(lock_);
        layers.swap(pendingLayers_);
        lastPlayReused_ = pendingIsKept_;
        if (pendingIsKept_) {
            scene = std::move(kept_);
            key = std::move(keptKey_);
            keepable = true;
        } else {
            scene = std::move(pending_);
            key = std::move(pendingKey_);
            keepable = pendingKeepable_;
        }
        kept_ = pending_ = Scene{};
        hasKept_ = pendingIsKept_ = pendingKeepable_ = false;
        colours = colours_;
        sinks = sinks_;
    }
    const DepthSettings depths = depthSettingsOf(properties);
    const std::vector<Presentation> shown = resolveScene(scene, depths);

    // Clip regions: each data set within its own coverage, where no larger-scale data set
    // covers the screen.
    std::vector<QRegion> clip(scene.dataSets.size());
    // Whether a data set is drawn through its clip region: unless it covers the whole screen.
    std::vector<bool> cut(scene.dataSets.size());
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    bool overlapping = false;
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        clip[i] = scene.dataSets[i].coverage;
        cut[i] = clip[i] != screen;
        const int32_t usage = usageOf(scene.dataSets[i].record);
        for (size_t j = i + 1; j < scene.dataSets.size(); ++j) {
            const QRegion& other = scene.dataSets[j].coverage;
            if (usageOf(scene.dataSets[j].record) <= usage || !clip[i].intersects(other)) continue;
            overlapping = true;
            cut[i] = true;
            clip[i] -= other;
        }
    }

    std::array<std::vector<uint32_t>, kPriorities> byPriority;
    for (size_t i = 0; i < scene.items.size(); ++i)
        if (shown[i].style != Style::None) byPriority[std::clamp(shown[i].priority, 0, kPriorities - 1)].push_back(uint32_t(i));

    QPainter& dc = *ctx.dc;
    dc.save();
    ObjectPainter painter(ctx, scene, colours, depths);
    for (int p = 0; p < kPriorities; ++p) {
        if (p == kSafetyContourPriority) paintSafetyContours(ctx, scene, shown, clip, cut, painter, colours);
        {
            RegionClip clipped(dc);
            size_t current = SIZE_MAX;
            for (uint32_t i : byPriority[p]) {
                const SceneItem& item = scene.items[i];
                if (item.dataSet != current) {
                    current = item.dataSet;
                    clipped.set(cut[current] ? &clip[current] : nullptr);
                    painter.clipTo(cut[current] ? &clip[current] : nullptr);
                }
                if (!clip[current].isEmpty()) painter.paint(item, shown[i]);
            }
        }
        painter.clipTo(nullptr);
        phase(dc, sinks, p * 1000 + 100);
    }
    drawChartTexts(dc, scene, shown, clip, colours, properties);
    for (const auto& layer : layers) {
        dc.save();
        if (layer->drawnLayer()->paintLayer(ctx, properties, *layer) < 0)
            korvan::win::Trace("Draw::play", "a drawn layer failed to paint");
        dc.restore();
    }
    dc.restore();

    if (ctx.info) {
        for (size_t i = 0; i < scene.dataSets.size(); ++i) {
            const SceneDataSet& s = scene.dataSets[i];
            if (clip[i].isEmpty()) continue;
            ctx.info->add(DrawnDataSet{s.database, s.record.id, usageOf(s.record), clip[i], clip[i], s.safetyContour});
        }
        ctx.info->setLastDrawState(overlapping ? kDrawStateOverlapping : 0);
    }

    if (keepable && scene.bytes() <= kMaxKeptSceneBytes) {
        std::lock_guard g(lock_);
        kept_ = std::move(scene);
        keptKey_ = std::move(key);
        hasKept_ = true;
    }
    return S_OK;
}

void Draw::paintSafetyContours(const DrawContext& ctx, Scene& scene, const std::vector<Presentation>& shown,
                               const std::vector<QRegion>& clip, const std::vector<bool>& cut, ObjectPainter& painter,
                               const std::vector<QColor>& colours)
{
    // The safety contour of each data set along the edges of its safe depth areas, shown where
    // the data set shows anything and its viewing groups hold the safety contour's.
    std::vector<bool> showing(scene.dataSets.size());
    for (size_t i = 0; i < scene.items.size(); ++i)
        if (shown[i].style != Style::None) showing[scene.items[i].dataSet] = true;
    QPainter& dc = *ctx.dc;
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        SceneDataSet& s = scene.dataSets[i];
        if (std::isnan(s.safetyContour) || clip[i].isEmpty() || !showing[i]) continue;
        if (s.groups && !s.groups->visible(kSafetyContourGroup)) continue;
        if (s.contourLinesFor != s.safetyContour) {  // lines on the device for this contour, made once per scene
            const auto lines = SafetyContourCache::instance().lines(*s.database, s.record, s.safetyContour);
            DeviceShapes(ctx, scene).addChains(*lines, s.contourFirstPart, s.contourPartCount);
            s.contourLinesFor = s.safetyContour;
        }
        if (s.contourPartCount == 0) continue;
        RegionClip clipped(dc);
        clipped.set(cut[i] ? &clip[i] : nullptr);
        painter.clipTo(cut[i] ? &clip[i] : nullptr);
        painter.lines(s.contourFirstPart, s.contourPartCount, QPen(colours[DEPSC], kSafetyContourWidth));
        painter.clipTo(nullptr);
    }
}

}  // namespace ce
