// The update lock, the background draw thread, the scene drawing and the painting of the
// shown scene into the window.
#include <QPainter>
#include <QPainterPath>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <numbers>
#include <optional>
#include <thread>

#include "chartsupport/ChartSupportHelpers.h"
#include "chartview/AioLayers.h"
#include "chartview/CXChartCatalogue.h"
#include "chartview/DrawingHelpers.h"
#include "chartview/GeoDrawSink.h"
#include "chartview/MapView.h"
#include "chartview/NoDataBackground.h"
#include "chartview/SceneWindowHook.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/CoverageRegion.h"
#include "outside/chartengine/draw/bands/FrameBands.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "viewinggroups/ObjectMetrics.h"

namespace korvan::chartview {

using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

// No-data background colour of each colour scheme.
const QColor backgroundColours[] = {QColor(171, 192, 177), QColor(136, 152, 139), QColor(149, 166, 153),
                                     QColor(56, 61, 55), QColor(0, 0, 0)};
constexpr int kSceneGrow = 10;
constexpr const char* kNoDataPresentation = "S52";  // the presentation whose no-data fill is drawn
constexpr int kPartMargin = 64;  // how far beyond a part of the screen its objects are taken, pixels
// A window of at most this many pixels both ways gets no scene (nor one without any pixels).
constexpr int kSmallestScene = 3;
constexpr int kOwnShipDiamondStep = 20, kOwnShipDiamondBase = 12;  // pixels per pixel-per-millimetre, and fixed
constexpr int32_t kRedrawNever = 3;
constexpr int32_t kRedrawOffOwnShip = 2;
constexpr int32_t kRedrawAlways = 1;
// The lowest of the ordinary thread priorities, below the window thread, not the idle class:
// the chart must still be drawn on a busy machine.
constexpr int kDrawThreadNiceness = 10;
constexpr int kStopWaitMs = 5000;        // how long a stop waits before it says so
// The value the draw thread's traces of its loop (entering, a crash, leaving) carry to the owner;
// those of its start and end carry 0.
constexpr int32_t kTraceInLoop = 1;

// The properties each drawing adds to the view's table.
enum DrawProperty : int32_t {
    kProp27 = 27, kProp12 = 12, kPropSceneWidth = 90, kPropSceneHeight = 91, kPropViewSwitch = 71,
    kProp31 = 31, kPropRadarOverlay = 118, kPropTextFlags = 131,
};

// North arrow geometry (pixels, radians).
constexpr double kArrowOrigin = 50.0, kArrowTail = 31.0, kArrowLength = 62.0, kArrowHeadBase = 42.0;
constexpr double kArrowHeadAngle = 0.1206236685801;         // atan(4/33)
constexpr double kLetterLowAngle = 0.3217505543966422;      // atan(1/3)
constexpr double kLetterHighAngle = 0.19739555984988075;    // atan(0.2)
constexpr double kLetterLow = 21.0, kLetterHigh = 35.0;
constexpr int32_t kArrowColourToken = ce::CHWHT + 2;        // entry 13 of the colour table
// The chart-data boundary's line and its casing on either side: entries 53, 2 and 2 of the
// colour table.
constexpr std::array<int32_t, 3> kBoundaryColourTokens{ce::UINFM, ce::CHBLK, ce::CHBLK};
static_assert(ce::UINFM == 53 && ce::CHBLK == 2);
constexpr int32_t kHighlightColourToken = 36;               // NINFO
// The catalogue overlay's outline, reserved and label colours.
constexpr std::array<int32_t, 3> kCatalogueColourTokens{ce::CHMGD, ce::CHGRD, ce::CHBLK};
constexpr double kMarkerMm = 11.74, kHighlightPenMm = 1.2;
// Named soundings deeper than the safety depth (view property 1) are not marked; without it,
// those down to 999 m are.
constexpr int32_t kClassSoundings = 129;
constexpr int32_t kPropHighlightDepthLimit = 1;
constexpr double kNoDepthLimit = 999.0;
// Where the north arrow may paint, whatever the rotation (its lines reach 93 pixels from its
// origin, with the pen's width).
const QRect kNorthArrowArea(QPoint(-50, -50), QPoint(150, 150));

}  // namespace

HRESULT MapView::ViewQueryFilter::filter(ce::Query&, const ce::ChartObject& object, int32_t& result)
{
    const bool stopped = generation_ != 0 ? view_.superseded(generation_) : view_.bgDrawStopped.load() && view_.backgroundDrawing();
    return FilterObject(settings_, stopped, &object, result, view_.filteredCount_);
}

std::string MapView::ViewQueryFilter::choicesOf(const ObjectFilterSettings& s)
{
    std::string out;
    auto add = [&](const auto& value) { out.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
    add(s.classFilterActive);
    if (s.classFilterActive)
        for (int32_t cell : s.objectClassFilter.cells) add(cell);
    add(s.dateFilterOn);
    if (s.dateFilterOn) {
        add(s.dateFrom);
        add(s.dateTo);
        for (bool shown : s.typeShown) add(shown);
    }
    return out;
}

HRESULT MapView::FilterCallback(const ce::ChartObject* object, int32_t& result)
{
    return FilterObject(filterSettings_, bgDrawStopped && backgroundDrawing(), object, result, filteredCount_);
}

void MapView::SetObjectClassFilter(const TMapObjectClassFilter* filter)
{
    if (!ready() || !filter) return;
    BeginUpdate();
    filterSettings_.objectClassFilter = *filter;
    filterSettings_.classFilterActive = TMapObjectClassFilter::IsAnySet(*filter);
    EndUpdate();
}

void MapView::SetPiracyLayerShown(bool shown)
{
    if (shown == filterSettings_.dateFilterOn) return;
    BeginUpdate();
    filterSettings_.dateFilterOn = shown;
    EndUpdate();
}

void MapView::SetPiracyFilter(const PiracyFilter& filter)
{
    if (filter == GetPiracyFilter()) return;
    // Under the update lock: the next drawing draws the chart anew with the filter.
    BeginUpdate();
    filterSettings_.typeShown = filter.typeShown;
    filterSettings_.dateFrom = filter.periodFrom;
    filterSettings_.dateTo = filter.periodTo;
    EndUpdate();
}

// ---- Update lock -------------------------------------------------------------------------------

HRESULT MapView::BeginUpdate()
{
    ++updateLockCount;
    return S_OK;
}

HRESULT MapView::EndUpdate(bool noRedraw)
{
    if (updateLockCount == 0) return S_FALSE;
    --updateLockCount;
    if (noRedraw) return S_OK;
    if (mapManager) {
        const int32_t mode = mapManager->RedrawMode();
        if (mode == kRedrawNever) return S_OK;
        if (mode == kRedrawOffOwnShip) {
            if (ownShipValid_ && IsPointVisible(ownShipPosition)) return S_OK;
            if (viewKind_ == kMainView) mapManager->SetRedrawMode(kRedrawAlways);
        }
    }
    {
        std::lock_guard g(sceneLock);
        scene1.dirty = true;
        committedScene.dirty = true;
    }
    if (updateLockCount == 0) {
        // Only the main view carries the radar overlay.
        if (radarOverlay_) radarOverlay_->ChartChanging();
        filteredCount_ = 0;
        publish();
        if (redrawEvent) redrawEvent->Set();
    }
    return S_OK;
}

void MapView::Refresh()
{
    if (!initialized_ || !presentationReady) return;
    BeginUpdate();
    EndUpdate(false);
}

void MapView::publish()
{
    int32_t textFlags = 0;
    if (presentationObject) ApplyViewingGroups(&textFlags);
    PropertyTable table;
    MergePropertyTables(&table, propertyTable, drawPropertyTable_);
    ce::PropertyTable properties = toEngineTable(table);
    const QSize c = client();
    properties[kProp27] = Variant(int32_t(0));
    properties[kProp12] = Variant(int32_t(0));
    properties[kPropSceneWidth] = Variant(int32_t(c.width() - 1));
    properties[kPropSceneHeight] = Variant(int32_t(c.height() - 1));
    properties[kPropViewSwitch] = Variant(int32_t(viewSwitch71_ ? 1 : 0));
    properties[kProp31] = Variant(0.0);
    properties[kPropRadarOverlay] = Variant(int32_t(radarOverlayOn_ ? 1 : 0));
    properties[kPropTextFlags] = Variant(textFlags);

    std::lock_guard g(frameLock_);
    DrawRequest& r = published_;
    r.init = init_;
    r.init.extent[0] = r.init.extent[1] = 2000;
    r.rotation = rotation_;
    r.frame = currentFrame();
    r.properties = std::move(properties);
    r.databases = databases_;
    r.drawScaleLimit = drawScaleLimit_;
    r.extended = extendedScaleLimit;
    r.mixed = mixedDatabases_;
    r.weather = weatherLayer_;
    r.northArrow = northArrowOn_;
    r.noDataPattern = !noDataPatternOff_;
    QPoint origin;
    r.patternOrigin = GetPatternOrigin(origin) == S_OK ? std::optional<QPoint>(origin) : std::nullopt;
    // Own ship is written on this (the window) thread only.
    r.ownShip = ownShipValid_ ? std::optional<GeoPoint>(ownShipPosition) : std::nullopt;
    r.scaleLevelsAt = r.ownShip && ownShipForScaleLevels && IsPointVisible(*r.ownShip) ? r.ownShip : std::nullopt;
    r.radar = radarOverlayOn_ ? radarOverlay_ : nullptr;
    r.aio = aioAttached_ && aioShown_;
    r.scheme = colourScheme_;
    r.arrowColour = NorthArrowColour();
    r.patternAnchor = scaleChangeCenter;  // as GetPatternOrigin left it
    r.boundary = boundaryObject;
    for (size_t i = 0; i < kBoundaryColourTokens.size(); ++i) r.boundaryColours[i] = PaletteColour(kBoundaryColourTokens[i]);
    uint32_t held = 0;
    r.catalogue = chartCatalogue && chartCatalogue->GetCount(held) == S_OK && held != 0 ? chartCatalogue : nullptr;
    for (size_t i = 0; i < kCatalogueColourTokens.size(); ++i) r.catalogueColours[i] = PaletteColour(kCatalogueColourTokens[i]);
    r.draw = drawObject_;
    r.library = presentationLibrary_;
    r.filter = filterSettings_;
    r.review = updateReview_;
    r.generation = ++generation_;
}

// ---- Background drawing ------------------------------------------------------------------------

bool MapView::StartBackgroundDrawing()
{
    if (drawThread.joinable()) return false;
    redrawEvent = std::make_unique<korvan::win::Event>("redraw", true, false);
    readyEvent = std::make_unique<korvan::win::Event>("ready", true, false);
    bgDrawStopped = false;
    publish();
    drawThreadEnded_ = false;
    drawThread = std::jthread([this](std::stop_token stop) {
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kDrawThreadNiceness);
        BK_Execute(stop);
        drawThreadEnded_ = true;
    });
    return true;
}

bool MapView::StopBackgroundDrawing()
{
    if (!drawThread.joinable()) return false;
    drawThread.request_stop();
    bgDrawStopped = true;
    readyEvent->Set();
    redrawEvent->Set();
    // A drawing in flight ends at its next object: the query filter answers "stop". The view
    // and its events outlive the thread, so a drawing that has not ended in time is waited
    // for, with a word in the log.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitMs);
    while (!drawThreadEnded_ && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!drawThreadEnded_) trace("StopBackgroundDrawing", "the draw thread still runs after 5000 ms; waiting for it to end");
    drawThread.join();
    redrawEvent.reset();
    readyEvent.reset();
    return true;
}

void MapView::BK_Execute(std::stop_token stop)
{
    trace("BK_Execute", "BK_Execute started");
    readyEvent->Wait();
    ce::Projection threadProjection;
    ce::Viewport threadViewport;
    NoDataBackground scene3;
    trace("BK_Execute", "Entering main loop", kTraceInLoop);
    uint64_t drawnGeneration = 0;  // the request whose scene was committed last
    std::optional<DrawnChart> last;  // the chart of that scene
    bool settleDue = false;          // that scene was shifted: draw it whole once the view rests
    while (!stop.stop_requested()) {
        drawInProgress = false;
        bool settling = false;
        if (settleDue)
            settling = redrawEvent->Wait(std::chrono::milliseconds(kSettleDelayMs)) == korvan::win::WaitResult::Timeout;
        else
            redrawEvent->Wait();
        if (stop.stop_requested()) break;
        drawInProgress = true;
        redrawEvent->Reset();
        settleDue = false;
        auto request = std::make_shared<DrawRequest>();
        {
            std::lock_guard g(frameLock_);
            *request = published_;
        }
        // A request published between the wake-up and the reset sets the event once more for a
        // scene that is already drawn.
        if (request->generation == drawnGeneration && !settling) continue;
        const QSize size = request->frame.client;
        if (size.isEmpty() || (size.width() <= kSmallestScene && size.height() <= kSmallestScene)) continue;
        DrawnChart chart;
        bool shifted = false;
        try {
            threadProjection.setScreenSize(size);
            threadProjection.put(request->init);
            threadViewport.setRotation(request->rotation);
            Scene scene;
            chart.request = request;
            chart.info = scene.info;
            for (const TMapViewDatabase& d : request->databases) {
                ce::ContentRevision revision;
                if (d.database) d.database->contentRevision(revision);
                chart.revisions.push_back(revision);
            }
            const std::optional<QPoint> shift =
                last && !settling ? panShift(*last, *request, chart.revisions, threadProjection, threadViewport, chart.drift) : std::nullopt;
            if (shift) {
                chart.patternAnchor = last->patternAnchor + *shift;
                chart.chart = drawShiftedChart(*last, *shift, *request, threadProjection, threadViewport, scene3, *scene.info);
                shifted = true;
            } else {
                ce::DrawContext at{nullptr, threadProjection.screenRect(), nullptr, &threadProjection, &threadViewport, nullptr};
                const QPointF anchor = at.toDevice(request->patternAnchor);
                constexpr double kFarthest = 1e9;
                // The anchor is the screen's middle where the scale last changed: a whole or half
                // pixel. Taken to the pixel a quarter past it, the projection's rounding errors do
                // not move it a pixel, so a view panned away and back lays the very pattern.
                constexpr double kPastAnchor = 0.25;
                chart.patternAnchor = std::abs(anchor.x()) < kFarthest && std::abs(anchor.y()) < kFarthest
                                          ? QPoint(int(std::floor(anchor.x() + kPastAnchor)), int(std::floor(anchor.y() + kPastAnchor)))
                                          : QPoint();
                chart.chart = drawWholeChart(*request, threadProjection, threadViewport, scene3, *scene.info, chart.patternAnchor);
                chart.drift = 0;
            }
            if (request->northArrow) {
                // What the arrow covers is kept, for the next pan to shift the chart without it.
                const QRect covered = kNorthArrowArea & chart.chart.rect();
                chart.underArrow = chart.chart.copy(covered);
                chart.arrowCorner = covered.topLeft();
                try {
                    QPainter painter(&chart.chart);
                    DrawNorthArrow(painter, threadViewport.rotationRad(), request->arrowColour);
                } catch (const std::exception& e) {
                    // The chart stays shown without its arrow.
                    traceArrow("BackgroundDraw", std::string("North Arrow Drawing exception: ") + e.what());
                }
            }
            scene.image = chart.chart;
            if (stop.stop_requested()) break;
            scene.frame = request->frame;
            scene.generation = request->generation;
            scene.valid = true;
            scene.dirty = false;
            std::lock_guard g(sceneLock);
            scene2 = std::move(scene);
        } catch (const std::exception& e) {
            trace("BK_Execute", "CRASHED!!", kTraceInLoop);
            trace("BK_Execute", std::string("exception: ") + e.what(), kTraceInLoop);
            drawThreadCrashed = true;
            last.reset();
            continue;
        }
        if (!superseded(request->generation)) {
            // Drawn before it is shown: the paint that the commit asks for draws the overlays
            // (danger highlights, route findings) on it.
            drawInProgress = false;
            CommitScene(request->radar);
            drawnGeneration = request->generation;
            last = std::move(chart);
            if (shifted) ++shifted_;
            settleDue = shifted;
        }
        drawInProgress = false;
    }
    drawInProgress = false;
    trace("BK_Execute", "Exited main loop", kTraceInLoop);
    trace("BK_Execute", "Terminated");
}

QImage MapView::drawWholeChart(const DrawRequest& r, const ce::Projection& projection, const ce::Viewport& viewport,
                               NoDataBackground& noData, ce::DisplayList& info, QPoint anchor)
{
    QImage image(r.frame.client, QImage::Format_RGB32);
    const std::optional<ce::FrameBackground> cleared = DrawNoDataBackground(image, projection.screenRect(), r, noData, anchor);
    QPainter painter(&image);
    ce::DrawContext drawContext{&painter, projection.screenRect(), r.draw.get(), &projection, &viewport, &info};
    // Over one plain colour, or the pattern copied whole, the engine keeps what each cell paints
    // for the frames after over the same background.
    drawContext.clearedTo = cleared;
    BackgroundDraw(painter, drawContext.rect, drawContext, r);
    return image;
}

std::optional<ce::FrameBackground> MapView::DrawNoDataBackground(QImage& dc, const QRect& screen, const DrawRequest& r,
                                                      NoDataBackground& scene3, QPoint anchor) const
{
    // The presentation's no-data fill and its pattern, laid over every pixel where it can be,
    // else painted over the background colour; with or without charts, as the switch says. Only
    // the S-52 presentation has that fill; under any other the background colour stands.
    const bool pattern = r.noDataPattern && r.library && r.library->name() == kNoDataPresentation;
    if (pattern && scene3.fill(dc, screen, r.library, r.scheme, anchor)) return scene3.filled(anchor);
    const QColor background = BackgroundColour(r.scheme);
    ce::fillFrame(dc, background);
    if (!pattern) return ce::FrameBackground::plain(background.rgba());
    QPainter painter(&dc);
    scene3.paint(painter, screen, r.library, r.scheme, anchor);
    return std::nullopt;
}

QColor MapView::BackgroundColour(int32_t scheme) { return backgroundColours[std::clamp(scheme, 0, 4)]; }

void MapView::FillBackground(QPainter& dc, const QRect* rect) const
{
    const QRect area = rect ? *rect : QRect(QPoint(0, 0), QSize(dc.device()->width(), dc.device()->height()));
    dc.fillRect(area, BackgroundColour(colourScheme_));
}

void MapView::SetRadarOverlay(RadarOverlayForView* radar, bool on)
{
    const bool shown = radar && on;
    const bool highlighted = routeEngineHighlight_ || dangerEngineHighlight_;
    if (shown == radarOverlayOn_ && radar == radarOverlay_ && !highlighted) return;
    BeginUpdate();
    radarOverlay_ = radar;
    radarOverlayOn_ = shown;
    routeEngineHighlight_ = dangerEngineHighlight_ = false;  // the echoes replace the danger highlights
    EndUpdate();
}

namespace {

// One drawing's own layers (the radar echo image, the AIO layers), slotted into the chart by the
// draw event sink at the stages the engine reports.
class DrawingLayers final : public LayersForDrawSink, public ce::DrawEvents {
public:
    DrawingLayers(MapView& view, const ce::DrawContext& ctx, RadarOverlayForView* radar, bool aio)
        : view_(view), radar_(radar), geoInfo_(ctx.info ? std::optional<ce::GeoInfo>(std::in_place, *ctx.info) : std::nullopt)
    {
        canvas_.context = ctx;
        canvas_.geoInfo = geoInfo_ ? &*geoInfo_ : nullptr;
        // A picture without a notice in it is drawn as with the layers off: the engine's bands
        // then join only once.
        aio_ = aio && view_.AioNoticesInView(canvas_);
    }
    bool AioShown() const override { return aio_; }
    bool RadarShown() const override { return radar_ != nullptr; }
    void RenderAioLayer(QPainter& dc, AioLayer layer) override
    {
        canvas_.context.dc = &dc;
        view_.DrawAioLayer(layer, dc, canvas_);
    }
    HRESULT DrawRadarOverlay(QPainter& dc) override
    {
        if (radar_) radar_->DrawToView(dc);
        return S_OK;
    }
    void onPhase(QPainter& dc, int32_t phase) override { drawSink.StageReached(dc, phase); }
    std::vector<int32_t> levelsPaintedAfter() const override { return drawSink.Levels(); }
    bool wanted() const { return radar_ != nullptr || aio_; }

    GeoDrawSink drawSink{*this};

private:
    MapView& view_;
    RadarOverlayForView* radar_;
    bool aio_ = false;
    std::optional<ce::GeoInfo> geoInfo_;
    AioCanvas canvas_;
};

// The layers connected to a draw object as its sink while it lives, or until end().
class ConnectedLayers {
public:
    ConnectedLayers(ce::Draw& draw, DrawingLayers* layers) : draw_(draw), cookie_(layers ? draw.connect(layers) : 0) {}
    ~ConnectedLayers() { end(); }
    ConnectedLayers(const ConnectedLayers&) = delete;
    ConnectedLayers& operator=(const ConnectedLayers&) = delete;
    bool any() const { return cookie_ != 0; }
    void end()
    {
        if (cookie_ != 0) draw_.disconnect(cookie_);
        cookie_ = 0;
    }

private:
    ce::Draw& draw_;
    int cookie_;
};

}  // namespace

void MapView::BackgroundDraw(QPainter& dc, const QRect& rect, ce::DrawContext& ctx, const DrawRequest& r)
{
    const ce::Projection& projection = *ctx.projection;
    // The centre the drawing is made for, as its traces tell it.
    const auto drawnAt = [&r] { return chartsupport::FormatLatLonText(ce::geo::nrm2deg(r.init.center.lat), ce::geo::nrm2deg(r.init.center.lon)); };
    const QRect screen = projection.screenRect();
    const bool rotated = ctx.viewport && ctx.viewport->rotationDeg() != 0.0;
    QRect clip = screen;
    QRect queryRect = clip;
    if (rotated) {
        const int half = int(std::floor(std::hypot(clip.width(), clip.height()))) / 2;
        queryRect = QRect(QPoint(-half, -half), QPoint(half, half));
    }
    clip.adjust(-kSceneGrow, -kSceneGrow, kSceneGrow, kSceneGrow);
    queryRect.adjust(-kSceneGrow, -kSceneGrow, kSceneGrow, kSceneGrow);
    const QRect part = rect & screen;
    if (part != screen) {
        // A part of the screen: the objects whose symbols or lines may reach into it, among
        // those a drawing of the whole screen takes.
        const QRect around = part.adjusted(-kPartMargin, -kPartMargin, kPartMargin, kPartMargin);
        queryRect &= rotated ? ctx.viewport->screenRectToPlane(around) : around;
    }
    ctx.rect = screen;

    if (ctx.draw) putDrawProperties(*ctx.draw, ctx, clip, r);

    TMapViewQueries filed;
    QueryParams params{r.databases, r.drawScaleLimit, r.extended, r.mixed, r.weather,
                       r.scaleLevelsAt ? &*r.scaleLevelsAt : nullptr};
    ViewQueryFilter filter(*this, r.generation, r.filter);
    if (!r.databases.empty() && buildQueries(filed, queryRect, projection, kQueryDrawing, params) == S_OK) {
        const std::vector<std::shared_ptr<ce::Query>> queries = filed.all();
        for (const auto& q : queries) q->setFilter(&filter);
        if (ctx.info) {
            try {
                ctx.info->clear();
            } catch (const std::exception& e) {
                traceArrow("BackgroundDraw", std::string("IGeoInfo::Clear exception: ") + e.what());
            }
        }
        // Each stage that fails is traced and the drawing goes on with the next, so that a failing
        // symbolisation still leaves the engine's picture and the updated objects drawn.
        try {
            if (r.library && ctx.draw) {
                const auto playThrew = [&](const std::exception& e) {
                    char text[160];
                    std::snprintf(text, sizeof text, "Play threw an exception (Pos=%s Scl=%d)", drawnAt().c_str(), int(r.init.scale));
                    traceArrow("BackgroundDraw", std::string(text) + ": " + e.what());
                };
                // The layers are connected before the scene is collected, so that it is collected
                // for the priorities the play paints before and after them (what a cell's kept
                // pixels can stand for).
                std::optional<DrawingLayers> layers;
                try {
                    layers.emplace(*this, ctx, r.radar, r.aio);
                } catch (const std::exception& e) {
                    playThrew(e);
                }
                ConnectedLayers connected(*ctx.draw, layers && layers->wanted() ? &*layers : nullptr);
                try {
                    if (const HRESULT hr = r.library->queryDraw(queries, ctx, r.properties); hr < 0) {
                        char text[96];
                        std::snprintf(text, sizeof text, "QueryDrawExt FAILED (Array size=%d Result=0x%8x", int(queries.size()),
                                      unsigned(hr));
                        traceArrow("BackgroundDraw", text);
                    }
                } catch (const std::exception& e) {
                    char text[160];
                    std::snprintf(text, sizeof text, "QueryDraw exception Pos=%s Scl=%d", drawnAt().c_str(), int(r.init.scale));
                    traceArrow("BackgroundDraw", std::string(text) + ": " + e.what());
                }
                try {
                    if (layers) {
                        layers->drawSink.BeginPass();
                        const HRESULT hr = ctx.draw->play(ctx, r.properties);
                        if (connected.any()) {
                            connected.end();
                            layers->drawSink.EndPass(dc);
                        }
                        if (hr < 0) {
                            char text[160];
                            std::snprintf(text, sizeof text, "Play FAILED (Result=%#8.8x Pos=%s Scl=%d)", unsigned(hr),
                                          drawnAt().c_str(), int(r.init.scale));
                            traceArrow("BackgroundDraw", text);
                        }
                    }
                } catch (const std::exception& e) {
                    playThrew(e);
                }
                connected.end();  // the updated objects are drawn without the layers
                if (r.review.on && ctx.info) {
                    std::vector<UpdatedObject> updated;
                    std::vector<std::shared_ptr<ce::ChartObject>> oldVersions;
                    CollectUpdatedObjects(updated, oldVersions, *ctx.info, r.databases, r.review);
                    if (!updated.empty() || !oldVersions.empty())
                        DrawUpdatedObjects(*ctx.draw, ctx, r.properties, r.filter, updated, oldVersions);
                }
            }
        } catch (const std::exception& e) {
            // A database that went away while drawing leaves what was drawn so far, not a crash.
            traceArrow("BackgroundDraw", std::string("QueryDraw Common exception: ") + e.what());
        }
        if (ctx.draw) ctx.draw->endDrawing();
        for (const auto& q : queries) q->setFilter(nullptr);
    }
    if (r.boundary && !r.databases.empty()) {
        // The chart-data boundary over the chart.
        std::vector<std::shared_ptr<ce::Database>> databases;
        for (const TMapViewDatabase& d : r.databases) databases.push_back(d.database);
        r.boundary->attach(std::move(databases));
        try {
            r.boundary->draw(ctx, part, r.boundaryColours[0], r.boundaryColours[1], r.boundaryColours[2]);
        } catch (const std::exception& e) {
            traceArrow("BackgroundDraw", std::string("Boundary Drawing exception: ") + e.what());
        }
    }
    // The catalogue overlay's chart boundaries; its labels are placed for the whole screen, so a
    // scene with the overlay is never drawn in parts (see sameExceptCentre).
    if (r.catalogue && part == screen) {
        const auto& c = r.catalogueColours;
        if (r.catalogue->Draw(dc, ctx, QRect(QPoint(0, 0), r.frame.client), c[0], c[1], c[2]) < 0)
            traceArrow("BackgroundDraw", "Chart catalogue Draw FAILED");
    }
}

void MapView::putDrawProperties(ce::Draw& draw, const ce::DrawContext& ctx, const QRect& clip, const DrawRequest& r) const
{
    if (r.patternOrigin) {
        draw.setProperty(ce::kDrawPatternOriginX, Variant(int32_t(r.patternOrigin->x())));
        draw.setProperty(ce::kDrawPatternOriginY, Variant(int32_t(r.patternOrigin->y())));
        draw.setProperty(ce::kDrawOption4, Variant(int32_t(1)));
    }
    // Own ship's diamond on the device, when own ship lies in the drawn area: its corners as
    // x, y pairs (none: 0).
    Variant diamond(int32_t(0));
    if (r.ownShip && ctx.projection) {
        const QPointF plane = ctx.viewport ? ctx.viewport->planeToScreenF(ctx.projection->toPlaneF(*r.ownShip))
                                           : ctx.projection->toPlaneF(*r.ownShip);
        if (clip.contains(plane.toPoint())) {
            const QPoint d = ctx.toDevice(*r.ownShip).toPoint();
            const int s = (r.init.pixelsPerMetreY / 1000) * kOwnShipDiamondStep + kOwnShipDiamondBase;
            diamond = Variant(std::vector<int32_t>{d.x() - s, d.y(), d.x(), d.y() + s, d.x() + s, d.y(), d.x(), d.y() - s});
        }
    }
    draw.setProperty(ce::kDrawOwnShipRegion, diamond);
}

void MapView::CommitScene(RadarOverlayForView* radar)
{
    {
        // The window thread shows it once it takes it (syncCanvas); a later commit before that
        // replaces it.
        std::lock_guard g(sceneLock);
        committedScene = std::move(scene2);
        scene2 = Scene{};
        if (radar) radar->SceneCommitted(committedScene.image);
    }
    ++committed_;
    if (hook_) hook_->postSceneCommitted();
}

void MapView::PlaceInFrame(ce::Projection& projection, const SceneFrame& frame)
{
    ce::ProjectionInit p = projection.get();
    p.center = frame.centre;
    p.scale = frame.scale;
    p.pixelsPerMetreX = p.pixelsPerMetreY = frame.pixelsPerMetreX;
    projection.setScreenSize(frame.client);
    projection.put(p);
}

void MapView::syncCanvas()
{
    SceneFrame frame;
    uint64_t generation = 0;
    {
        // The picture, its display list and its geometry reach the window together.
        std::lock_guard g(sceneLock);
        if (committedScene.valid) {
            scene1 = std::move(committedScene);
            committedScene = Scene{};
        } else if (!scene1.valid) {
            return;
        }
        frame = scene1.frame;
        generation = scene1.generation;
    }
    if (canvasProjection) PlaceInFrame(*canvasProjection, frame);
    if (canvasViewport) canvasViewport->setRotation(frame.rotation);
    if (canvasProjection) conversion_.put(*canvasProjection, canvasViewport.get());
    canvasFrame_ = frame;
    canvasGeneration_ = generation;
    const bool radarShowsIt = radarOverlayOn_ && radarOverlay_ && radarOverlay_->OverlayActive();
    if (!radarShowsIt) log(kLogNewScene, 1, nullptr, 0, std::string());
    if (readyEvent) readyEvent->Set();
    if (window_) window_->update();
}

// ---- Painting ----------------------------------------------------------------------------------

QImage MapView::ShownImage() const
{
    std::lock_guard g(sceneLock);
    return scene1.valid ? scene1.image : QImage();
}

HRESULT MapView::Paint(QPainter* dc)
{
    if (!dc || !window_) return S_FALSE;
    const QSize size = client();
    if (initialized_ && presentationLibrary_ && canvasProjection) {
        QImage shown;
        bool stale = false;
        {
            std::lock_guard g(sceneLock);
            const SceneFrame now = currentFrame();
            const auto current = [&](const Scene& scene) { return scene.matches(now) && scene.generation == generation_; };
            // A committed scene not yet taken is on its way: no drawing for it.
            stale = !current(scene1) && !current(committedScene);
            if (scene1.valid) shown = scene1.image;
        }
        if (stale && !drawInProgress && redrawEvent && updateLockCount == 0) {
            publish();
            redrawEvent->Set();
        }
        if (!shown.isNull() && shown.size() == size) {
            std::unique_lock<std::mutex> radarLock;
            if (radarOverlayOn_ && radarOverlay_) radarLock = std::unique_lock(radarOverlay_->DrawingLock());
            PaintScene(*dc, shown);
        } else if (shown.isNull()) {
            // Until the window has taken its first drawing it shows the background colour.
            const QRect clientRect(QPoint(0, 0), size);
            FillBackground(*dc, &clientRect);
        }
        return S_OK;
    }
    const QRect clientRect(QPoint(0, 0), size);
    FillBackground(*dc, &clientRect);
    return S_OK;
}

void MapView::PaintScene(QPainter& dc, const QImage& scene) const
{
    if (fillBeforePaint_) {
        const QRect sceneRect(QPoint(0, 0), scene.size());
        FillBackground(dc, &sceneRect);
    }
    dc.drawImage(0, 0, scene);
    // The route checks' highlights, then the own-ship check's over them, each with the engine's
    // highlight under its outlines; the picked object last.
    paintEngineHighlights(dc, EngineHighlights::RouteFindings);
    paintRouteFindings(dc);
    paintEngineHighlights(dc, EngineHighlights::OwnShip);
    paintOwnShipDangers(dc);
    DrawObjectHighlight(dc);
}

// ---- North arrow and highlight -----------------------------------------------------------------

QColor MapView::NorthArrowColour() const { return PaletteColour(kArrowColourToken); }

void MapView::DrawNorthArrow(QPainter& dc, double a, const QColor& colour)
{
    const QPoint s(int(kArrowOrigin + kArrowTail * std::sin(a)), int(kArrowOrigin + kArrowTail * std::cos(a)));
    auto at = [&](double length, double f) {
        return QPoint(int(s.x() - length / std::cos(f) * std::sin(a + f)), int(s.y() - length / std::cos(f) * std::cos(a + f)));
    };
    dc.save();
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setPen(QPen(colour, 3));
    dc.setBrush(colour);
    dc.drawLine(s, at(kArrowLength, 0));
    dc.drawPolygon(QPolygon({at(kArrowLength, 0), at(kArrowHeadBase, kArrowHeadAngle), at(kArrowHeadBase, -kArrowHeadAngle)}));
    dc.drawPolyline(QPolygon({at(kLetterLow, kLetterLowAngle), at(kLetterHigh, kLetterHighAngle), at(kLetterLow, -kLetterLowAngle),
                              at(kLetterHigh, -kLetterHighAngle)}));
    dc.restore();
}

void MapView::ClipToDatasetArea(QPainter& dc, const ce::ChartObject& object) const
{
    QRegion region;
    if (const std::shared_ptr<const ce::DisplayList> cells = shownCells(); cells && object.database()) {
        cells->region(*object.database(), object.record().dataSet, region);
    } else if (std::shared_ptr<ce::DataSet> dataSet; canvasProjection && object.dataSet(dataSet) == S_OK && dataSet) {
        const ce::DrawContext ctx{nullptr, canvasProjection->screenRect(), nullptr, canvasProjection.get(), canvasViewport.get(), nullptr};
        region = ce::coverageRegion(dataSet->record(), ctx);
    }
    if (!region.isEmpty()) dc.setClipRegion(region, Qt::IntersectClip);
}

void MapView::DrawObjectHighlight(QPainter& dc) const
{
    if (highlightGuid_.isZero()) return;
    std::shared_ptr<ce::ChartObject> object;
    if (FindObjectByGuid(highlightGuid_, &object) != S_OK || !object) return;
    std::vector<uint8_t> metrics;
    ce::ObjectGeometry g;
    if (object->metrics(metrics) != S_OK || !ce::readGeometry(metrics, g)) return;
    const QColor colour = PaletteColour(kHighlightColourToken);
    const int marker = int(pixelsPerMetreY() * 0.001 * kMarkerMm);
    const int pen = std::max(1, int(pixelsPerMetreY() * 0.001 * kHighlightPenMm));
    auto screen = [&](const GeoPoint& p) {
        QPoint s;
        GeoToScreen(p, s);
        return s;
    };
    dc.save();
    ClipToDatasetArea(dc, *object);
    const QPen outline(colour, pen);
    dc.setPen(outline);
    dc.setBrush(Qt::NoBrush);
    auto square = [&](QPoint c) { DrawSquareMarker(dc, c, marker, outline, nullptr, QBrush(Qt::NoBrush)); };
    // An exception ends the drawing; the painter is restored all the same.
    try {
        switch (g.kind) {
        case ce::kGeomPoint: square(screen(g.point)); break;
        case ce::kGeomLine:
            for (const QPolygon& poly : ScreenLines(g, screen)) dc.drawPolyline(poly);
            break;
        case ce::kGeomArea: {
            const QPainterPath path = ScreenArea(g, Qt::OddEvenFill, screen);
            // A see-through dot pattern: the chart shows between the dots.
            FillRegionTransparent(dc, path, highlightDotBrush(colour));
            dc.drawPath(path);
            break;
        }
        case ce::kGeomPoints3D: {
            // Of a sounding set only the soundings named with the highlight are marked, else
            // those inside the latest object search.
            if (!highlightSoundings_.empty()) {
                const bool soundings = object->classCode() == kClassSoundings;
                double limit = kNoDepthLimit;
                Variant property;
                double depth = 0;
                // Read as the 4-byte float the display parameters store.
                if (soundings && GetProperty(kPropHighlightDepthLimit, &property) == S_OK && property.ToDouble(depth) == S_OK)
                    limit = float(depth);
                // The named points are read in the object's packed metrics and projected to the
                // view's centred plane (y up), which the painter takes as window pixels.
                const viewinggroups::C3DObjectHelper points(object);
                const QRect logical = canvasProjection ? canvasProjection->screenRect() : QRect();
                for (const uint32_t i : highlightSoundings_) {
                    double pointDepth = 0;
                    if (soundings && (points.GetPoint(i, pointDepth) != S_OK || pointDepth > limit)) continue;
                    QPoint at;
                    if (points.ProjectPoint(at, i, canvasProjection.get(), canvasViewport.get()) == S_OK)
                        square(QPoint(at.x() - logical.left(), logical.bottom() - at.y()));
                }
                break;
            }
            // The latest search's rectangle as the window shows it (on a turned chart the bounds
            // of the turned rectangle), bounds included.
            if (!canvasProjection) break;
            QRect plane;
            if (canvasProjection->rectToPlane(searchRect_, plane) != S_OK) break;
            const QRect turned = canvasViewport ? canvasViewport->planeRectToScreen(plane) : plane.normalized();
            const QRect logical = canvasProjection->screenRect();
            const int64_t left = int64_t(turned.left()) - logical.left(), right = int64_t(turned.right()) - logical.left();
            const int64_t top = int64_t(logical.bottom()) - turned.bottom(), bottom = int64_t(logical.bottom()) - turned.top();
            for (const ce::GeoPoint3D& p : g.points3D) {
                const QPoint at = screen(GeoPoint{p.lon, p.lat});
                if (at.x() >= left && at.x() <= right && at.y() >= top && at.y() <= bottom) square(at);
            }
            break;
        }
        default: break;
        }
    } catch (const std::exception& e) {
        traceArrow("DrawObjectHighlight", e.what());
    }
    dc.restore();
}

}  // namespace korvan::chartview
