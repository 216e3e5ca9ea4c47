#include "outside/chartengine/draw/Draw.h"

#include <QPolygonF>
#include <array>
#include <algorithm>
#include <cmath>
#include <limits>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/ObjectPainter.h"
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

// A data set's coverage on the device: its coverage polygons (property 13 layout), or its
// bounding rectangle when it has none.
QRegion coverageRegion(const DataSetRecord& r, const DrawContext& ctx)
{
    QRegion region;
    const std::vector<int32_t>& c = r.coverage;
    size_t pos = 1;
    auto ring = [&](QPolygon& out) {
        if (pos >= c.size()) return false;
        const int32_t n = c[pos++];
        if (n < 0 || c.size() - pos < size_t(n) * 2) return false;
        for (int32_t i = 0; i < n; ++i, pos += 2) out << ctx.toDevice(GeoPoint{c[pos], c[pos + 1]}).toPoint();
        return true;
    };
    if (c.size() >= 2) {
        const int32_t polygons = c[pos++];
        for (int32_t p = 0; p < polygons && pos < c.size(); ++p) {
            const int32_t holes = c[pos++];
            QPolygon outer;
            if (!ring(outer)) break;
            QRegion piece(outer, Qt::OddEvenFill);
            for (int32_t h = 0; h < holes; ++h) {
                QPolygon hole;
                if (!ring(hole)) break;
                piece -= QRegion(hole, Qt::OddEvenFill);
            }
            region += piece;
        }
    }
    if (region.isEmpty()) {
        const GeoRect& b = r.info.bounds;
        QPolygon box;
        for (const GeoPoint& p : {GeoPoint{b.west, b.south}, GeoPoint{b.east, b.south}, GeoPoint{b.east, b.north},
                                  GeoPoint{b.west, b.north}})
            box << ctx.toDevice(p).toPoint();
        region = QRegion(box);
    }
    return region;
}

// The display priorities at and below which objects are painted as they are read: no shown
// object has a lower one, and none of them depends on the displayed safety contour.
constexpr int kPaintedAsReadPriority = 1;

// Whether data set i is cut by a larger-scale one: another data set of higher usage whose
// coverage meets its own on the screen. `coverage` and `usage` by data set.
bool isCut(size_t i, const std::vector<QRegion>& coverage, const std::vector<int32_t>& usage)
{
    for (size_t j = 0; j < coverage.size(); ++j)
        if (usage[j] > usage[i] && coverage[i].intersects(coverage[j])) return true;
    return false;
}

void traceUnreadable(const ChartObject& object)
{
    korvan::win::Trace("Draw::play", "unreadable geometry of an object of class " + std::to_string(object.classCode()));
}

}  // namespace

Draw::Draw() { setColours(colourTable(kDayBright)); }

HRESULT Draw::collect(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                      const PropertyTable& properties)
{
    std::lock_guard g(lock_);
    if (!ctx.dc || !ctx.projection) return collectScene(queries, pending_);

    // The data sets painted as read: on the screen, and cut by no other data set the queries
    // choose (so neither by one of those the scene will hold).
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    std::vector<std::pair<const Database*, GeoId>> chosen;
    std::vector<QRegion> coverage;
    std::vector<int32_t> usage;
    for (const auto& query : queries) {
        std::vector<DataSetRecord> sets;
        if (!query || query->dataSets(sets) < 0) continue;
        for (const DataSetRecord& r : sets) {
            chosen.emplace_back(query->database().get(), r.id);
            coverage.push_back(coverageRegion(r, ctx) & screen);
            coverage_.emplace(chosen.back(), coverage.back());
            usage.push_back(usageOf(r));
        }
    }
    std::vector<std::pair<const Database*, GeoId>> uncut;
    for (size_t i = 0; i < chosen.size(); ++i)
        if (!coverage[i].isEmpty() && !isCut(i, coverage, usage)) uncut.push_back(chosen[i]);

    const DepthSettings depths = depthSettingsOf(properties);
    QPainter& dc = *ctx.dc;
    dc.save();
    ObjectPainter painter(ctx, colours_, depths);
    std::vector<int> paintsAsRead;  // by scene data set: -1 unknown, 0 no, 1 yes
    const HRESULT hr = collectScene(queries, pending_, [&](const ChartObject& object, size_t dataSet,
                                                          const ViewingGroupFilter* groups) {
        if (paintsAsRead.size() <= dataSet) paintsAsRead.resize(dataSet + 1, -1);
        if (paintsAsRead[dataSet] < 0) {
            const SceneDataSet& s = pending_.dataSets[dataSet];
            const std::pair<const Database*, GeoId> key(s.database.get(), s.record.id);
            paintsAsRead[dataSet] = std::find(uncut.begin(), uncut.end(), key) != uncut.end();
        }
        if (!paintsAsRead[dataSet]) return ReadObject::Keep;
        const Presentation p = presentationOf(object, depths, std::numeric_limits<double>::quiet_NaN());
        if (p.style == Style::DepthContour || p.style == Style::Danger) return ReadObject::Keep;
        if (p.style == Style::None || (groups && !groups->visible(p.group))) return ReadObject::Drop;
        if (p.priority > kPaintedAsReadPriority) return ReadObject::Keep;
        if (!painter.paint(object, p)) traceUnreadable(object);
        return mayShowText(object) ? ReadObject::KeepPainted : ReadObject::Drop;
    });
    dc.restore();
    return hr;
}

void Draw::endDrawing()
{
    std::lock_guard g(lock_);
    pending_ = Scene{};
    coverage_.clear();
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
    std::vector<QColor> colours;
    std::map<int, DrawEvents*> sinks;
    std::map<std::pair<const Database*, GeoId>, QRegion> known;
    {
        std::lock_guard g(lock_);
        scene = std::move(pending_);
        pending_ = Scene{};
        known.swap(coverage_);
        colours = colours_;
        sinks = sinks_;
    }
    const DepthSettings depths = depthSettingsOf(properties);
    resolveScene(scene, depths);

    // Clip regions: each data set where no larger-scale data set covers the screen.
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    std::vector<QRegion> coverage, clip(scene.dataSets.size());
    // Whether larger-scale data took part of a data set's coverage: only then is it drawn
    // through its clip region (its objects lie within its coverage anyway).
    std::vector<bool> cut(scene.dataSets.size());
    for (const SceneDataSet& s : scene.dataSets) {
        const auto it = known.find({s.database.get(), s.record.id});
        coverage.push_back(it != known.end() ? it->second : coverageRegion(s.record, ctx) & screen);
    }
    bool overlapping = false;
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        clip[i] = coverage[i];
        const int32_t usage = usageOf(scene.dataSets[i].record);
        for (size_t j = i + 1; j < scene.dataSets.size(); ++j) {
            if (usageOf(scene.dataSets[j].record) <= usage || !clip[i].intersects(coverage[j])) continue;
            overlapping = true;
            cut[i] = true;
            clip[i] -= coverage[j];
        }
    }

    std::array<std::vector<SceneItem*>, kPriorities> byPriority;
    for (SceneItem& item : scene.items)
        byPriority[std::clamp(item.presentation.priority, 0, kPriorities - 1)].push_back(&item);

    QPainter& dc = *ctx.dc;
    dc.save();
    ObjectPainter painter(ctx, colours, depths);
    for (int p = 0; p < kPriorities; ++p) {
        if (p == kSafetyContourPriority) {
            // The safety contour of each data set along the edges of its safe depth areas.
            std::vector<const ViewingGroupFilter*> groupsOf(scene.dataSets.size());
            std::vector<bool> shown(scene.dataSets.size());
            for (const SceneItem& item : scene.items) {
                if (shown[item.dataSet]) continue;
                shown[item.dataSet] = true;
                groupsOf[item.dataSet] = item.groups;
            }
            for (size_t i = 0; i < scene.dataSets.size(); ++i) {
                const SceneDataSet& s = scene.dataSets[i];
                if (std::isnan(s.safetyContour) || clip[i].isEmpty() || !shown[i]) continue;
                if (groupsOf[i] && !groupsOf[i]->visible(kSafetyContourGroup)) continue;
                const auto lines = SafetyContourCache::instance().lines(*s.database, s.record, s.safetyContour);
                if (lines->empty()) continue;
                if (cut[i]) dc.setClipRegion(clip[i]);
                painter.chains(*lines, QPen(colours[DEPSC], kSafetyContourWidth));
                dc.setClipping(false);
            }
        }
        size_t current = SIZE_MAX;
        for (SceneItem* item : byPriority[p]) {
            if (item->dataSet != current) {
                current = item->dataSet;
                if (cut[current]) {
                    dc.setClipRegion(clip[current]);
                } else {
                    dc.setClipping(false);
                }
            }
            if (clip[current].isEmpty() || item->painted) continue;
            if (!painter.paint(*item->object, item->presentation)) traceUnreadable(*item->object);
            // Once drawn, an object's geometry is freed unless its text is still to come.
            if (!mayShowText(*item->object)) item->object.reset();
        }
        dc.setClipping(false);
        phase(dc, sinks, p * 1000 + 100);
    }
    drawChartTexts(dc, scene, clip, ctx, colours, properties);
    dc.restore();

    if (ctx.info) {
        for (size_t i = 0; i < scene.dataSets.size(); ++i) {
            const SceneDataSet& s = scene.dataSets[i];
            if (clip[i].isEmpty()) continue;
            ctx.info->add(DrawnDataSet{s.database, s.record.id, usageOf(s.record), clip[i], clip[i], s.safetyContour});
        }
        ctx.info->setLastDrawState(overlapping ? kDrawStateOverlapping : 0);
    }
    return S_OK;
}

}  // namespace ce
