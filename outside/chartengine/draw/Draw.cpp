#include "outside/chartengine/draw/Draw.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <array>
#include <atomic>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/CoverageRegion.h"
#include "outside/chartengine/draw/DeviceShapes.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/KeptDataSetScenes.h"
#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/store/PiracyCodes.h"
#include "outside/chartengine/draw/bands/FrameBands.h"
#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "platform/threads/PartPool.h"
#include "outside/chartengine/draw/bands/ScenePainting.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/pictures/FramePictures.h"
#include "outside/chartengine/draw/pictures/PaintedLook.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"
#include "platform/win/Trace.h"

namespace ce {

using korvan::win::E_INVALIDARG;
using korvan::win::E_POINTER;
using korvan::win::S_OK;

namespace {

// The lowest band of rows worth a thread of its own.
constexpr int kLeastBandRows = 64;
// The most painters that share a frame's items (bandShares cuts their work into eight bands):
// each band repeats the setup of every item it meets, and past eight bands that repetition costs
// more processor time than the further painters gain in the frame's time.
constexpr size_t kMostItemPainters = 7;
// The painters of data sets painted apart. More cost more processor time than they gain:
// measured with nine cells of a portfolio in view on a busy machine, three painted them as soon
// as nine did.
constexpr size_t kDataSetPainters = 3;

// The phase a sink is told of after the scene's priority p (0..9) is painted.
constexpr int32_t phaseOf(int p) { return p * 1000 + 100; }

// After which priorities the painting must stand complete in the frame: the last, and each
// first priority whose phase lies above a level that a sink paints after.
std::array<bool, ScenePainting::kPriorities> joinsAfter(const std::map<int, DrawEvents*>& sinks)
{
    std::array<bool, ScenePainting::kPriorities> joins{};
    joins.back() = true;
    for (const auto& [cookie, sink] : sinks)
        for (const int32_t level : sink->levelsPaintedAfter())
            for (int p = 0; p < ScenePainting::kPriorities; ++p)
                if (phaseOf(p) > level) {
                    joins[size_t(p)] = true;
                    break;
                }
    return joins;
}

// Half the frame's pixel on the detail levels' thinning plane (longitude units: the Mercator
// plane is linear, so a pixel spans as much of it anywhere on the frame; the pixel of the denser
// axis, the smaller); 0 where the frame's scale reads no store at a level.
double leavingOutSpan(const DrawContext& ctx)
{
    if (store::detailLevelFor(ctx.detailScale()) == 0) return 0;
    const double pixelsPerMetre = std::max(ctx.projection->pixelsPerMercatorMetreX(), ctx.projection->pixelsPerMercatorMetreY());
    return pixelsPerMetre > 0 ? 0.5 * geo::kUnitsPerRadian / (kEarthRadiusMetres * pixelsPerMetre) : 0;
}

// Whether a frame that reads the object's store at a detail level leaves the object out: a plain
// line or area within `span` (half the frame's pixel) both ways (store::leftOutWithin), which
// the level kept, being larger than a pixel of the level's own scale. Far below a cell's
// compilation scale a frame meets many of them (pieces of coastline between their nodes, small
// shoreline constructions), and what it would draw of one lies on the pixels where its neighbours
// join it. A store without levels gives every object, as at full detail.
bool leftOutByFrame(const ChartObject& object, double span, uint32_t detailScale)
{
    const ObjectRecord& r = object.record();
    return span > 0 && store::leftOutWithin({r.classCode, r.primitive, r.bounds, false}, span) &&
           !store::carriesName(r.attributes) && object.database()->detailLevelAt(detailScale) > 0;
}

// The frame of 32-bit pixels the painter paints as it is (no clip, transform or antialiasing),
// which painters of its bands and data sets paint into directly; null when it does not.
QImage* plainFrameOf(QPainter& dc)
{
    QImage* frame = dc.device() && dc.device()->devType() == QInternal::Image ? static_cast<QImage*>(dc.device()) : nullptr;
    const bool plain = frame && (frame->format() == QImage::Format_RGB32 || frame->format() == QImage::Format_ARGB32_Premultiplied) &&
                       !dc.hasClipping() && ObjectPainter::paintsPlain(dc);
    return plain ? frame : nullptr;
}

// Sets the pixels of the painter's picture to `colour`: a picture as fillFrame sets it, another
// device's through the painter (inside its clip), over whatever they hold.
void clearPicture(QPainter& dc, const QColor& colour)
{
    QPaintDevice* const device = dc.device();
    if (!device) return;
    if (device->devType() == QInternal::Image) return fillFrame(*static_cast<QImage*>(device), colour);
    dc.save();
    dc.resetTransform();
    dc.setCompositionMode(QPainter::CompositionMode_Source);
    dc.fillRect(QRect(0, 0, device->width(), device->height()), colour);
    dc.restore();
}

// The look of a frame over a picture cleared to `cleared` whose first priorities, up to the first a
// sink paints after, are painted before any sink paints.
FrameLook frameLookOf(const std::vector<QColor>& colours, const FrameBackground& cleared, const DepthSettings& depths,
                      const std::map<int, DrawEvents*>& sinks)
{
    const std::array<bool, ScenePainting::kPriorities> joins = joinsAfter(sinks);
    int end = 1;
    while (!joins[size_t(end - 1)]) ++end;
    return {colours, cleared.pixels, cleared.period, depths, end};
}

void traceUnreadable(const ChartObject& object)
{
    korvan::win::Trace("Draw::collect", "unreadable geometry of an object of class " + std::to_string(object.classCode()));
}

}  // namespace

Draw::Draw() { setColours(colourTable(kDayBright)); }

HRESULT Draw::collect(const std::vector<std::shared_ptr<Query>>& queries, const DrawContext& ctx,
                      const PropertyTable& properties)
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
    // A data set the drawing shows nothing of (larger-scale data covers it on the whole screen)
    // is not read.
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    ScreenCoverages coverages;
    const HiddenDataSets hidden = hiddenDataSets(queries, ctx, screen, coverages);
    const DataSetPassOver passOver = [&hidden](const Query& query, const DataSetRecord& set) {
        return hidden.count({query.database().get(), set.id}) != 0;
    };
    // Far below the cells' scales the frame leaves out what lies within half of its pixel.
    const double leftOutSpan = leavingOutSpan(ctx);
    // The objects that go into a part of the scene, on the device of `within` (the frame's, or
    // one round a data set read whole).
    const KeptPartsOfFrame::ItemReaderWithin readerWithin = [leftOutSpan](Scene& into, const DrawContext& within) -> ItemReader {
        // Each part of the scene has its own shapes (their clip keeps scratch space).
        auto shapes = std::make_shared<DeviceShapes>(within, into);
        return [&within, &into, shapes, leftOutSpan](const std::shared_ptr<ChartObject>& object, SceneItem& item) {
            if (leftOutByFrame(*object, leftOutSpan, within.detailScale())) return false;
            const Style style = presentationOf(item.traits, DepthSettings{}, std::numeric_limits<double>::quiet_NaN()).style;
            const DeviceShapes::Result added = shapes->add(*object, style, item);
            if (added == DeviceShapes::Result::Unreadable) traceUnreadable(*object);
            if (added != DeviceShapes::Result::Added) return false;
            SceneText text;
            text.item = uint32_t(into.items.size());
            if (sceneTextOf(*object, shapes->geometry(), within, text)) into.texts.push_back(std::move(text));
            return true;
        };
    };
    // At the kept levels a data set is taken as an earlier frame made it; over a cleared frame,
    // where pixels kept of it serve the frame's look, without its geometry.
    std::optional<KeptPartsOfFrame> keeper;
    std::optional<FrameLook> look;
    if (ctx.clearedTo && ctx.dc && plainFrameOf(*ctx.dc)) look = frameLookOf(colours_, *ctx.clearedTo, depthSettingsOf(properties), sinks_);
    if (look && look->endPriority != ScenePainting::kPriorities) look.reset();  // the later priorities need the geometry
    if (KeptPartsOfFrame::serves(ctx)) keeper.emplace(ctx, coverages, readerWithin, look ? &*look : nullptr);
    const HRESULT hr = collectScene(queries, pending_, [&ctx, &readerWithin](Scene& into) { return readerWithin(into, ctx); },
                                    hidden.empty() ? DataSetPassOver{} : passOver, ctx.detailScale(), keeper ? &*keeper : nullptr);
    for (SceneDataSet& s : pending_.dataSets) s.coverage = screenCoverage(s.database.get(), s.record, ctx, screen, coverages);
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
    layOutChartTexts(*ctx.dc, scene, shown, properties);  // while the items are painted

    // Clip regions: each data set within its own coverage, where no larger-scale data set
    // covers the screen.
    std::vector<QRegion> clip(scene.dataSets.size());
    // Whether a data set is drawn through its clip region: unless it covers the whole screen.
    std::vector<bool> cut(scene.dataSets.size());
    const QRegion screen(0, 0, ctx.rect.width(), ctx.rect.height());
    bool overlapping = false;
    // A data set of piracy reports has no coverage of its own: it lies over the charts, uncut,
    // and cuts none of them.
    const auto overTheCharts = [&](size_t i) { return scene.dataSets[i].record.info.kind == kDataSetKindPiracy; };
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        if (overTheCharts(i)) {
            clip[i] = screen;
            continue;
        }
        clip[i] = scene.dataSets[i].coverage;
        cut[i] = clip[i] != screen;
        const int32_t usage = usageOf(scene.dataSets[i].record);
        for (size_t j = i + 1; j < scene.dataSets.size(); ++j) {
            if (overTheCharts(j)) continue;
            const QRegion& other = scene.dataSets[j].coverage;
            if (usageOf(scene.dataSets[j].record) <= usage || !clip[i].intersects(other)) continue;
            overlapping = true;
            cut[i] = true;
            clip[i] -= other;
        }
    }

    // The data sets painted apart over the cleared frame whose pixels are kept for their looks
    // in this frame have them held, to be copied in; those taken without their geometry for pixels
    // that no longer serve (the look changed since) have it given now.
    // Where a sink paints between the priorities, the pixels serve the first priorities alone.
    const std::vector<bool> contoursWanted = contoursShown(scene, shown, clip);
    KeptPixels kept{scene, clip};
    bool allPriorities = false;  // the pixels held stand for all the data set paints
    if (plainFrameOf(*ctx.dc) && ctx.clearedTo && paintedApart(clip, cut) &&
        std::any_of(scene.dataSets.begin(), scene.dataSets.end(), [](const SceneDataSet& s) { return s.pixelsKept != nullptr; })) {
        const FrameLook look = frameLookOf(colours, *ctx.clearedTo, depths, sinks);
        allPriorities = look.endPriority == ScenePainting::kPriorities;
        kept.looks = paintedLooks(scene, shown, contoursWanted, look);
        kept.held = holdKeptPixels(scene, clip, kept.looks);
    }
    std::vector<char> pictured(scene.dataSets.size(), 0);  // painted by the pixels held alone
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        const auto& pixels = scene.dataSets[i].pixelsKept;
        pictured[i] = allPriorities && i < kept.held.size() && kept.held[i];
        if (pixels && pixels->geometryLeftOut() && !pictured[i]) pixels->addGeometry(scene, uint32_t(i));
    }
    const std::vector<bool> contours = prepareSafetyContours(ctx, scene, contoursWanted, pictured);
    // The display list is complete before the painting, so that the sinks that paint between the
    // priorities see what the scene shows.
    if (ctx.info) {
        for (size_t i = 0; i < scene.dataSets.size(); ++i) {
            const SceneDataSet& s = scene.dataSets[i];
            if (clip[i].isEmpty()) continue;
            ctx.info->add(DrawnDataSet{s.database, s.record.id, usageOf(s.record), clip[i], clip[i], s.safetyContour});
        }
        ctx.info->setLastDrawState(overlapping ? kDrawStateOverlapping : 0);
    }
    QPainter& dc = *ctx.dc;
    dc.save();
    ScenePainting painting(scene, shown, clip, cut, contours, colours, depths);
    paintItems(ctx, painting, sinks, kept, std::exchange(ctx.clearFirst, std::nullopt));
    drawChartTexts(dc, scene, shown, clip, colours, properties);
    for (const auto& layer : layers) {
        dc.save();
        if (layer->drawnLayer()->paintLayer(ctx, properties, *layer) < 0)
            korvan::win::Trace("Draw::play", "a drawn layer failed to paint");
        dc.restore();
    }
    dc.restore();

    if (keepable && scene.bytes() <= kMaxKeptSceneBytes) {
        std::lock_guard g(lock_);
        kept_ = std::move(scene);
        keptKey_ = std::move(key);
        hasKept_ = true;
    }
    return S_OK;
}

std::vector<bool> Draw::contoursShown(const Scene& scene, const std::vector<Presentation>& shown, const std::vector<QRegion>& clip)
{
    // The safety contour of each data set along the edges of its safe depth areas, shown where
    // the data set shows anything and its viewing groups hold the safety contour's.
    std::vector<bool> showing(scene.dataSets.size());
    for (size_t i = 0; i < scene.items.size(); ++i)
        if (shown[i].style != Style::None) showing[scene.items[i].dataSet] = true;
    std::vector<bool> contours(scene.dataSets.size());
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        const SceneDataSet& s = scene.dataSets[i];
        contours[i] = showsContourLines(s.safetyContour, !clip[i].isEmpty(), showing[i], s.groups);
    }
    return contours;
}

std::vector<bool> Draw::prepareSafetyContours(const DrawContext& ctx, Scene& scene, const std::vector<bool>& shown,
                                              const std::vector<char>& pictured)
{
    std::vector<bool> contours = shown;
    // The data sets whose lines for their contour are not in the scene (nor in pixels copied in):
    // taken where they are kept, else made, on the frame threads, each into a scene of its own,
    // and appended in the data sets' order.
    std::vector<size_t> made;
    for (size_t i = 0; i < scene.dataSets.size(); ++i) {
        const SceneDataSet& s = scene.dataSets[i];
        if (contours[i] && s.contourLinesFor != s.safetyContour && !(i < pictured.size() && pictured[i])) made.push_back(i);
    }
    struct Made {
        Scene lines;
        uint32_t firstPart = 0, partCount = 0;
        bool taken = false;  // from where they are kept
        bool any = false;    // lines came (none may be a storage failure, which is not kept)
    };
    std::vector<Made> own(made.size());
    std::atomic<size_t> next{0};  // taken by whichever thread is free
    korvan::threads::PartPool& pool = store::frameThreads();
    pool.run(std::min(pool.threads(), made.size()), [&](size_t) {
        for (size_t k = next++; k < made.size(); k = next++) {
            const SceneDataSet& s = scene.dataSets[made[k]];
            own[k].taken = s.contourLinesKept && s.contourLinesKept->take(s.safetyContour, own[k].lines, own[k].firstPart, own[k].partCount);
            if (own[k].taken) continue;
            const auto lines = SafetyContourCache::instance().lines(*s.database, s.record, s.safetyContour);
            DeviceShapes(ctx, own[k].lines).addChains(*lines, own[k].firstPart, own[k].partCount);
            own[k].any = !lines->empty();
        }
    });
    // The scene grows once, to what the lines add: grown line by line, its points would be
    // held twice at some step, in a buffer up to twice as large as they need.
    size_t points = scene.points.size(), parts = scene.partEnds.size();
    for (const Made& m : own) {
        points += m.lines.points.size();
        parts += m.lines.partEnds.size();
    }
    scene.points.reserve(points);
    scene.partEnds.reserve(parts);
    for (size_t k = 0; k < made.size(); ++k) {
        SceneDataSet& s = scene.dataSets[made[k]];
        const uint32_t pointBase = uint32_t(scene.points.size());
        s.contourFirstPart = uint32_t(scene.partEnds.size());
        s.contourPartCount = own[k].partCount;
        scene.points.insert(scene.points.end(), own[k].lines.points.begin(), own[k].lines.points.end());
        for (const uint32_t end : own[k].lines.partEnds) scene.partEnds.push_back(pointBase + end);
        if (s.contourLinesKept && !own[k].taken && own[k].any)
            s.contourLinesKept->keep(s.safetyContour, scene, s.contourFirstPart, s.contourPartCount);
        s.contourLinesFor = s.safetyContour;
    }
    for (size_t i = 0; i < scene.dataSets.size(); ++i)
        contours[i] = contours[i] && (scene.dataSets[i].contourPartCount > 0 || (i < pictured.size() && pictured[i]));
    return contours;
}

void Draw::paintItems(const DrawContext& ctx, ScenePainting& painting, const std::map<int, DrawEvents*>& sinks, const KeptPixels& kept,
                      std::optional<uint32_t> clearFirst)
{
    QPainter& dc = *ctx.dc;
    korvan::threads::PartPool& pool = store::frameThreads();
    // Bands need much to paint, and a frame of 32-bit pixels painted as it is.
    QImage* frame = dc.device() && dc.device()->devType() == QInternal::Image ? static_cast<QImage*>(dc.device()) : nullptr;
    const size_t painters = painting.paintersWorth(std::min(pool.threads(), kMostItemPainters));
    const bool plainFrame = plainFrameOf(dc) != nullptr;
    // Data sets whose pixels are kept for later frames, painted apart over the cleared frame, have
    // them copied in where a frame before painted them alike, and are painted apart: by as many
    // painters as bands would be.
    const bool pixelsKept = !kept.looks.empty();
    const bool banded = painters > 1 && plainFrame && !pixelsKept;
    // About a band for each painter, eight at most, the bands cut to their shares of the work:
    // each band repeats some of the work of the items it meets (the walk of a line or an area's
    // edge up to its rows), so more and lower bands cost more than they even out.
    std::vector<int> edges;
    if (banded && painting.prepareBands(frame->rect()))
        edges = bandEdges(painting.rowWork(), bandShares(painters), kLeastBandRows);
    // Else data sets whose clips share no pixel (cells side by side) are painted at once, each
    // by a painter of its own: each paints only its own clip's pixels, as in one piece.
    const bool apart = pixelsKept || (edges.size() <= 2 && plainFrame && pool.threads() > 1 && painting.dataSetsApart());
    const size_t apartPainters = pixelsKept ? std::max<size_t>(painters, kDataSetPainters) : kDataSetPainters;
    std::vector<ScenePainting::DataSetPart> parts;
    if (apart) parts = painting.dataSetParts(frame->rect(), std::min(pool.threads(), apartPainters), kLeastBandRows);
    // Paints `count` parts at once on up to `most` threads, each through a painter of its own over
    // the frame's pixels, in the state of the context's.
    const auto onOwnPainters = [&](size_t count, size_t most, const std::function<void(const DrawContext& own, size_t part)>& paint) {
        uchar* bits = frame->bits();
        const QPainter::RenderHints hints = dc.renderHints();
        const size_t threads = std::min(count, most);
        const std::vector<QFont> fonts(threads, dc.font());  // a copy for each thread
        std::atomic<size_t> next{0};  // the part to be painted next, taken by whichever thread is free
        pool.run(threads, [&](size_t t) {
            QImage view(bits, frame->width(), frame->height(), frame->bytesPerLine(), frame->format());
            for (size_t part = next++; part < count; part = next++) {
                QPainter own(&view);  // each part's painter as fresh as the first
                own.setRenderHints(hints);
                own.setFont(fonts[t]);
                DrawContext its = ctx;
                its.dc = &own;
                paint(its, part);
            }
        });
    };
    // The sinks paint between priorities through the context's painter: the bands join only after
    // the priorities whose phases the sinks paint at, and once at the end.
    const std::array<bool, ScenePainting::kPriorities> joins = joinsAfter(sinks);
    // The picture still to be cleared is cleared here, or band by band by the band's painter.
    const QColor clearTo = clearFirst ? QColor::fromRgba(*clearFirst) : QColor();
    if (clearFirst && edges.size() <= 2) clearPicture(dc, clearTo);
    uchar* const pixels = clearFirst && edges.size() > 2 ? frame->bits() : nullptr;  // the frame's own, detached here on the caller
    for (int first = 0, end = 0; first < ScenePainting::kPriorities; first = end) {
        end = first + 1;
        while (!joins[size_t(end - 1)]) ++end;
        if (edges.size() > 2) {
            onOwnPainters(edges.size() - 1, edges.size() - 1, [&](const DrawContext& own, size_t b) {
                const QRect rows(0, edges[b], frame->width(), edges[b + 1] - edges[b]);
                // The band's rows are cleared by the painter that paints them, before the first
                // priorities: that costs no painter's waking of its own.
                if (clearFirst && first == 0) {
                    QImage band(pixels + qsizetype(rows.top()) * frame->bytesPerLine(), rows.width(), rows.height(),
                                frame->bytesPerLine(), frame->format());
                    band.fill(clearTo);
                }
                painting.paint(own, first, end, &rows);
            });
        } else if (apart) {
            // Only the first priorities are painted over the cleared frame alone.
            const bool pictures = pixelsKept && first == 0;
            const std::vector<uint64_t>& looks = kept.looks;
            const std::vector<char> copied =
                pictures ? takeKeptPixels(kept.scene, kept.clip, looks, kept.held, *frame) : std::vector<char>(kept.scene.dataSets.size(), 0);
            std::vector<const ScenePainting::DataSetPart*> painted;
            for (const ScenePainting::DataSetPart& part : parts)
                if (!copied[part.dataSet]) painted.push_back(&part);
            onOwnPainters(painted.size(), apartPainters,
                          [&](const DrawContext& own, size_t s) { painting.paintDataSet(own, first, end, *painted[s]); });
            if (pictures) keepPaintedPixels(kept.scene, kept.clip, looks, copied, *frame);
        } else {
            painting.paint(ctx, first, end, nullptr);
        }
        for (int p = first; p < end; ++p) phase(dc, sinks, phaseOf(p));
    }
}

}  // namespace ce
