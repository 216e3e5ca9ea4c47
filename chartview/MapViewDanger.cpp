// Own ship, the danger-check parameters and results, and the drawing of danger highlights.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "chartview/DangerHighlights.h"
#include "chartview/DangerSet.h"
#include "chartview/DrawingHelpers.h"
#include "chartview/MapView.h"
#include "chartview/RastrTool.h"
#include "chartview/RouteCheck.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/geo/GeoRects.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "viewinggroups/ObjectMeeting.h"

namespace korvan::chartview {

using korvan::win::E_UNEXPECTED;
using korvan::win::S_FALSE;
using korvan::win::S_OK;

namespace {

// Longest check time SetDangerCheckParameters stores: a larger value is cut to 60, a negative one
// is raised to 0.
constexpr int32_t kMaxCheckTime = 60;
// The bound itself is outside the range: a width of 9.9 is stored, while 10.0 is ignored and the
// earlier width stays.
constexpr double kMaxCheckWidth = 10.0;
// Without this bit the first list is not outlined. With this bit alone the second list is left
// out, so the bit on its own outlines the first list only.
constexpr uint32_t kFirstPassBit = 0x20000;
// In pixels, and both sides of the zone's box must exceed it: a box of 6 by 6 is drawn, one of 40
// by 5 is not.
constexpr int kSmallestZone = 5;
constexpr int32_t kClassSoundings = 129;
// Colour table entries of the danger highlights.
constexpr int32_t kZoneColour = 4, kFirstPassColour = 18, kSecondPassColour = 16, kFrameColour = 2;
constexpr double kFirstPassPenMm = 0.9, kFirstPassMarkerMm = 10.0;
constexpr double kSecondPassPenMm = 0.6, kFramePenMm = 1.2, kSecondPassMarkerMm = 11.74;

}  // namespace

// ---- Own ship and parameters -------------------------------------------------------------------

int32_t MapView::SetOwnShip(const GeoPoint& p, double course, double speed, bool forScaleLevels, double turnAngle)
{
    // Nothing is stored and 1 is returned while the view has no projection yet, or once background
    // drawing has been stopped.
    if (!ready() || !canvasProjection || bgDrawStopped) return 1;
    // A unique_lock, because it is released by hand before the update below: EndUpdate publishes a
    // drawing request and need not run under this lock.
    std::unique_lock g(dangerLock);
    ownShipLongitude = ce::geo::nrm2deg(p.lon);
    ownShipLatitude = ce::geo::nrm2deg(p.lat);
    // At or below the minimum speed the last course is kept. With a minimum of 0.5, a ship
    // reported at 0.5 keeps the heading it had when it was faster.
    if (speed > minCourseSpeed) ownShipCourse_ = course;
    ownShipSpeed = speed;
    ownShipPosition = p;
    ownShipForScaleLevels = forScaleLevels;
    ownShipTurnAngle = turnAngle;
    const bool was = ownShipValid_;
    ownShipValid_ = true;
    g.unlock();
    // Only the first position after own ship was unset asks for a new drawing; later ones just
    // update the stored values.
    if (!was) {
        BeginUpdate();
        EndUpdate(false);
    }
    return 0;
}

int32_t MapView::ClearOwnShip()
{
    bool was = false;
    {
        // The old state is read and cleared under one lock, so that two callers cannot both see
        // own ship as set.
        std::lock_guard g(dangerLock);
        was = ownShipValid_;
        ownShipValid_ = false;
    }
    // Put back even when own ship was not set, before the early return.
    ownShipDistance_ = 99999.0;
    if (!was) return -1;
    // The flag must be cleared by now: in the redraw mode that spares a visible own ship,
    // EndUpdate would otherwise return without asking for a drawing.
    BeginUpdate();
    return EndUpdate(false);
}

HRESULT MapView::StartDangerCheck(int32_t periodMs)
{
    if (!ready()) return S_FALSE;
    {
        std::lock_guard g(dangerLock);
        // A started check begins with width 0, so a caller that wants another width sets it after
        // this call, not before.
        dangerCheckWidth_ = 0.0;
    }
    // The period goes in before the worker is switched on. If it is not accepted with S_OK, that
    // result is returned and the worker option is left as it was.
    if (const HRESULT hr = SetOption(kOptionDangerPeriod, periodMs); hr != S_OK) return hr;
    return SetOption(kOptionDangerWorker, 1);
}

HRESULT MapView::PauseDangerCheck()
{
    if (!ready()) return S_FALSE;
    // Only the period option changes; the worker option is not touched. StartDangerCheck sets a
    // period again, but also resets the width to 0.
    return SetOption(kOptionDangerPeriod, -1);
}

HRESULT MapView::SetDangerCheckParameters(int32_t shipHeight, int32_t lookAheadSeconds, double width, int32_t time,
                                          double minSpeed, bool nonEnc)
{
    if (!ready()) return S_FALSE;
    try {
        // Lock order is dangerLock first, then danger_cs. Code that needs both must take them in
        // this order, or two threads can block each other.
        std::lock_guard own(dangerLock);
        // Out-of-range times are cut rather than refused: 90 becomes 60 and -5 becomes 0.
        dangerCheckTime_ = std::clamp(time, 0, kMaxCheckTime);
        // A check time of 0 keeps the worker's look-ahead time.
        if (lookAheadSeconds != 0) lookAheadSeconds_ = lookAheadSeconds;
        minCourseSpeed = minSpeed;
        nonEncFlag = nonEnc;
        MapAGNDData& c = zoneDangerObjects();
        size_t count = 0;
        {
            std::lock_guard g(c.danger_cs);
            dangerCheckShipHeight = shipHeight;
            // A width outside 0 up to, but not including, 10 leaves the old one in place without
            // an error, so a negative width can be passed to change only the other parameters.
            if (width >= 0 && width < kMaxCheckWidth) dangerCheckWidth_ = width;
            // Counted before the clearing, since afterwards the set could no longer tell whether
            // anything shown has gone.
            count = c.set.objectCount();
            c.set.Clear();
        }
        // A redraw is needed only when results were dropped. danger_cs is released here but
        // dangerLock is still held, so nothing that EndUpdate calls may take dangerLock.
        if (count != 0) {
            BeginUpdate();
            EndUpdate();
        }
        return S_OK;
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}

std::vector<GeoPoint> MapView::GetDangerZonePoints() const
{
    if (!ready()) return {};
    try {
        MapAGNDData& c = zoneDangerObjects();
        std::lock_guard g(c.danger_cs);
        // The returned copy is made before the guard is released, so the caller can use the points
        // without a lock.
        return c.set.checkGeometry;
    } catch (const std::exception& e) {
        trace("GetDangerZonePoints", e.what());
        return {};
    }
}

void MapView::SetDangerHighlight(int32_t mode, int32_t flags)
{
    // The mode is stored without a redraw and is read when the window is next painted; only a
    // change of the route flags below asks for a new drawing.
    dangerHighlightMode = mode;
    const bool changed = flags != routeHighlightFlags_;
    routeHighlightFlags_ = flags;
    if (changed && ready()) {
        BeginUpdate();
        EndUpdate();
    }
}

void MapView::SetDangerHighlightOptions(bool route, bool danger)
{
    // The route highlight goes on only while the radar overlay is off. Each branch first checks
    // the present state, so repeating a call causes no further drawing.
    if (route && !radarOverlayOn_) {
        if (!routeEngineHighlight_) {
            BeginUpdate();
            routeEngineHighlight_ = true;
            EndUpdate();
        }
    } else if (routeEngineHighlight_) {
        BeginUpdate();
        routeEngineHighlight_ = false;
        EndUpdate();
    }
    // Set without an update, so it shows at the next paint. SetRadarOverlay clears both highlight
    // flags when it changes the overlay, so they must be requested again afterwards.
    dangerEngineHighlight_ = danger && !radarOverlayOn_;
}

bool MapView::IsDangerResultShown(const ce::GeoId& id, uint32_t flags, int32_t classCode) const
{
    if (!ready()) return true;
    try {
        std::shared_ptr<ce::ChartObject> object;
        // For these two codes the object itself is looked up; for others the code alone is passed
        // on, with a null object. A failed lookup counts as shown, so that it does not hide a
        // result.
        if (classCode == 0 || classCode == 112) {
            if (FindObjectByGuid(id, &object) != S_OK || !object) return true;
        }
        return IsDangerClassShown(object.get(), flags, classCode);
    } catch (const std::exception& e) {
        // A result whose object cannot be read is shown.
        trace("IsDangerResultShown", e.what());
        return true;
    }
}

namespace {

// Where the set's check geometry meets the entry of that identifier in one of its lists.
bool meetingPointOf(const ZoneDangerObjects& set, const ce::GeoId& id, bool firstList, GeoPoint& at)
{
    // Entries with another identifier, without a database or whose object cannot be found are
    // passed over. The first one that is found settles the answer, even if the geometry does not
    // meet it.
    for (const goGUID& entry : firstList ? set.first : set.second) {
        std::shared_ptr<ce::ChartObject> object;
        if (entry.id != id || !entry.database || entry.database->findObject(id, object) != S_OK || !object) continue;
        return viewinggroups::IntersectRouteLegWithObject(set.checkGeometry, object.get(), set.safetyDepth, at);
    }
    return false;
}

}  // namespace

bool MapView::IntersectLegWithDanger(const ce::GeoId& id, bool firstList, int32_t route, int32_t legIndex, int32_t partIndex)
{
    if (!ready()) return false;
    GeoPoint at{};
    try {
        // Routes 1 and 2 use the route worker's finding for that leg and part. With another route
        // number the own-ship set is searched under its lock, and legIndex and partIndex are
        // ignored.
        if (route == 1 || route == 2) {
            const auto set = routeCheckWorker->FindingOf(route, legIndex, partIndex);
            if (!set || !meetingPointOf(*set, id, firstList, at)) return false;
        } else {
            MapAGNDData& c = zoneDangerObjects();
            std::lock_guard g(c.danger_cs);
            if (!meetingPointOf(c.set, id, firstList, at)) return false;
        }
    } catch (const std::exception& e) {
        trace("IntersectLegWithDanger", e.what());
        return false;
    }
    // Reached with danger_cs released, so the view does not move under that lock. A view already
    // centred on the point counts as success without another SetCenter.
    return at == init_.center || SetCenter(at);
}

bool MapView::GetObjectSelection(const std::string& name, const ce::GeoId& id, goGUID& out) const
{
    // Emptied first, so that the early returns leave no earlier selection in the caller's
    // variable.
    out = goGUID{};
    const auto d = std::find_if(databases_.begin(), databases_.end(), [&](const TMapViewDatabase& e) { return e.name == name; });
    if (d == databases_.end() || !d->database) return false;
    std::shared_ptr<ce::ChartObject> object;
    if (d->database->findObject(id, object) != S_OK || !object) return false;
    // The database comes from the object found, not from the list entry. If the object has none
    // the result is false, though out then already holds the identifier.
    out = goGUID{object->database(), id};
    return out.database != nullptr;
}

// ---- Drawing -----------------------------------------------------------------------------------

bool MapView::dangerSetVisible(const ZoneDangerObjects& set, QPolygon& screen) const
{
    GeoRect view{};
    // A cheap test on geographic bounds before the polygon is projected. When the view rectangle
    // cannot be had, the test is skipped and the screen polygon decides.
    if (GetViewRect(view) && !ce::RectsMeet(view, set.bounds)) return false;
    // Also fills the caller's polygon, which the drawing methods use as the zone. It is meaningful
    // only when the method returns true.
    if (!BuildPolygonRegions(set.checkGeometry, *this, screen)) return false;
    const QRect box = screen.boundingRect();
    return box.width() > kSmallestZone && box.height() > kSmallestZone && box.intersects(QRect(QPoint(0, 0), client()));
}

void MapView::DrawDangerArea(const ZoneDangerObjects& set, QPainter& dc) const
{
    QPolygon zone;
    // The point count is tested first: fewer than three points enclose no area to fill.
    if (set.checkGeometry.size() < 3 || !dangerSetVisible(set, zone)) return;
    QPainterPath path;
    path.addPolygon(zone);
    path.closeSubpath();
    FillRegionTransparent(dc, path, dangerDotBrush(PaletteColour(kZoneColour)));
}

// Gives the size in pixels of twice the highlight distance: a second point is computed that far
// from the first check point, both are projected, and the screen distance is rounded up. Offsets
// of 3 and 4 pixels give 5, offsets of 1 and 1 give 2. The result is 0 when there is nothing to
// measure or the zone is not visible.
int32_t MapView::MeasureDangerHighlight(const ZoneDangerObjects& set) const
{
    QPolygon zone;
    if (set.checkGeometry.size() <= 2 || set.highlightDistance <= 0 || !canvasProjection || !dangerSetVisible(set, zone)) return 0;
    GeoPoint q{};
    if (ce::geo::DirPosComputation(set.checkGeometry.front(), q, 0, 2 * set.highlightDistance) != 0) return 0;
    QPoint a, b;
    GeoToScreen(set.checkGeometry.front(), a);
    GeoToScreen(q, b);
    return int32_t(std::ceil(std::hypot(b.x() - a.x(), b.y() - a.y())));
}

void MapView::DrawDangerOutline(const ZoneDangerObjects& set, bool firstPass, QPainter& dc, uint32_t flags) const
{
    // Pixels per millimetre. At 4000 pixels per metre this is 4, so the first pass gets a pen of
    // int(3.6) = 3 pixels and a marker of 40. The pens are held to at least 1 pixel because the
    // truncation could give 0 on a coarse screen.
    const double mm = pixelsPerMetreY() * 0.001;
    if (firstPass) {
        if (!(flags & kFirstPassBit)) return;
        const QColor colour = PaletteColour(kFirstPassColour);
        const QPen pen(colour, std::max(1, int(kFirstPassPenMm * mm)));
        const QBrush brush = dangerDotBrush(colour);
        DrawDangerObjects(set, true, dc, pen, nullptr, &brush, int(kFirstPassMarkerMm * mm), flags);
    } else {
        // The second list needs some flag other than the first-pass bit.
        if (flags == 0 || flags == kFirstPassBit) return;
        const QPen pen(PaletteColour(kSecondPassColour), std::max(1, int(kSecondPassPenMm * mm)));
        const QPen frame(PaletteColour(kFrameColour), std::max(1, int(kFramePenMm * mm)));
        // Without a map manager there is no frame. With one, the frame is drawn when its switch
        // reads 0.
        const bool framed = mapManager && mapManager->FrameSwitch() == 0;
        DrawDangerObjects(set, false, dc, pen, framed ? &frame : nullptr, nullptr, int(kSecondPassMarkerMm * mm), flags);
    }
}

std::shared_ptr<const ce::DisplayList> MapView::shownCells() const
{
    std::lock_guard g(sceneLock);
    // Null when the shown scene was made for another position, scale or size, since its cell
    // regions would then cut at the wrong pixels. The shared pointer keeps the list alive after
    // the lock is released.
    return scene1.matches(currentFrame()) ? scene1.info : nullptr;
}

void MapView::DrawDangerObjects(const ZoneDangerObjects& set, bool firstList, QPainter& dc, const QPen& pen,
                                const QPen* framePen, const QBrush* brush, int marker, uint32_t flags) const
{
    const std::vector<goGUID>& list = firstList ? set.first : set.second;
    QPolygon zone;
    // The visibility test also fills the zone polygon that the clips below start from.
    if (list.empty() || !dangerSetVisible(set, zone)) return;
    QPainterPath zonePath;
    zonePath.addPolygon(zone);
    zonePath.closeSubpath();
    const QBrush fill = brush ? *brush : QBrush(Qt::NoBrush);
    auto screen = [&](const GeoPoint& p) {
        QPoint s;
        GeoToScreen(p, s);
        return s;
    };
    auto drawMarker = [&](QPoint at) { DrawSquareMarker(dc, at, marker, pen, framePen, fill); };
    // Each object is drawn only inside the zone, inside the region of its own data set among those
    // the check searched, and where its cell shows in the shown scene: the zone cut to these,
    // worked out once per data set and call.
    ce::DrawContext regionsContext{nullptr, canvasProjection ? canvasProjection->screenRect() : QRect(), nullptr,
                                   canvasProjection.get(), canvasViewport.get(), nullptr};
    const DataSetRegions regions(set.dataSetsUsed, regionsContext);
    const std::shared_ptr<const ce::DisplayList> cells = shownCells();
    // One pixel larger than the zone on each side, so that cutting a region to this box does not
    // shave the zone's own edge.
    const QRect zoneBox = zone.boundingRect().adjusted(-1, -1, 1, 1);
    // Keyed by database as well as data set, so equal identifiers in two databases keep separate
    // clips. References handed out by clipOf stay valid as the map grows, because std::map does
    // not move its entries.
    std::map<std::pair<const ce::Database*, ce::GeoId>, QPainterPath> cellClips;
    auto clipOf = [&](const ce::ChartObject& object) -> const QPainterPath& {
        const auto key = std::make_pair(object.database().get(), object.record().dataSet);
        auto it = cellClips.find(key);
        if (it == cellClips.end()) {
            QPainterPath clip = zonePath;
            // A region's rectangles become its outline (holes kept) before the cut.
            auto cut = [&](const QRegion& region) {
                clip = clip.intersected(CreateSpanRegion(regionRects(region.intersected(zoneBox))).simplified());
            };
            std::shared_ptr<ce::DataSet> dataSet;
            // A data set that cannot be read or has no region among those searched skips this cut,
            // and the clip stays as wide as the zone.
            if (object.dataSet(dataSet) == S_OK && dataSet)
                if (const QRegion* region = regions.GetRegion(*dataSet)) cut(*region);
            QRegion drawn;
            if (cells && key.first && cells->region(*key.first, key.second, drawn) == S_OK) cut(drawn);
            it = cellClips.emplace(key, std::move(clip)).first;
        }
        return it->second;
    };
    dc.save();
    // An exception ends the drawing; the painter is restored all the same.
    try {
        for (const goGUID& entry : list) {
            std::shared_ptr<ce::ChartObject> object;
            if (!entry.database || entry.database->findObject(entry.id, object) != S_OK || !object) continue;
            if (!IsDangerClassShown(object.get(), flags, 0)) continue;
            std::vector<uint8_t> metrics;
            ce::ObjectGeometry g;
            if (object->metrics(metrics) != S_OK || !ce::readGeometry(metrics, g)) continue;
            // The clip of an earlier line must not cut this object's markers. Only the line case
            // sets a clip on the painter.
            dc.setClipping(false);
            switch (g.kind) {
            case ce::kGeomPoint: drawMarker(screen(g.point)); break;
            case ce::kGeomLine: {
                dc.setClipPath(clipOf(*object));
                const std::vector<QPolygon> lines = ScreenLines(g, screen);
                // The wider frame goes first and the pen over it: a 4-pixel frame under a 2-pixel
                // pen leaves a 1-pixel edge on either side.
                for (const QPen* p : {framePen, &pen}) {
                    if (!p) continue;
                    dc.setPen(*p);
                    for (const QPolygon& line : lines) dc.drawPolyline(line);
                }
                break;
            }
            case ce::kGeomArea: {
                const QPainterPath area = ScreenArea(g, Qt::WindingFill, screen);
                // The shape itself is cut instead of clipping the painter, so the outline also
                // runs along the cut edge and the box below measures just the visible part.
                const QPainterPath inside = area.intersected(clipOf(*object));
                const QRectF box = inside.boundingRect();
                if (inside.isEmpty()) {
                    // Nothing of it shows: mark where the checked geometry meets it.
                    GeoPoint at{};
                    if (viewinggroups::IntersectRouteLegWithObject(set.checkGeometry, object.get(), set.safetyDepth, at)) drawMarker(screen(at));
                    break;
                }
                // A visible part of at most 2 pixels both ways would be lost as an outline, so a
                // marker is drawn at its centre.
                if (std::max(box.width(), box.height()) <= 2) {
                    drawMarker(box.center().toPoint());
                    break;
                }
                if (brush) FillRegionTransparent(dc, inside, *brush);
                dc.setBrush(Qt::NoBrush);
                if (framePen) {
                    dc.setPen(*framePen);
                    dc.drawPath(inside);
                }
                dc.setPen(pen);
                dc.drawPath(inside);
                break;
            }
            case ce::kGeomPoints3D: {
                // Only the points the check recorded for this object are marked; an object without
                // recorded indexes gets none.
                const auto indexes = set.pointIndexes.find(entry.id);
                if (indexes == set.pointIndexes.end()) break;
                for (int32_t i : indexes->second) {
                    // The geometry is read anew here, so an index is tested against its present
                    // number of points.
                    if (i < 0 || size_t(i) >= g.points3D.size()) continue;
                    const ce::GeoPoint3D& p = g.points3D[size_t(i)];
                    // Soundings deeper than the safety depth are left out: at a depth of 10, a
                    // sounding of 10.0 is marked and one of 10.1 is not. Other classes are not
                    // tested.
                    if (object->classCode() == kClassSoundings && p.value > set.safetyDepth) continue;
                    drawMarker(screen(GeoPoint{p.lon, p.lat}));
                }
                break;
            }
            default: break;
            }
        }
    } catch (const std::exception& e) {
        trace("DrawDangerObjects", e.what());
    }
    dc.restore();
}

void MapView::paintEngineHighlights(QPainter& dc, EngineHighlights which) const
{
    // While a drawing is in progress no highlights are painted. BK_Execute clears the flag before
    // it commits a scene, so the paint that follows can draw them.
    if (drawInProgress || !canvasProjection || !drawViewport) return;
    // The shown drawing's display list: a zone's part of each data set is given to it for the
    // drawing of that data set's objects.
    std::shared_ptr<ce::DisplayList> shown;
    {
        std::lock_guard g(sceneLock);
        if (scene1.matches(currentFrame())) shown = scene1.info;
    }
    const ce::DrawContext paintContext{&dc, canvasProjection->screenRect(), drawViewport.get(), canvasProjection.get(),
                              canvasViewport.get(), shown.get()};
    // Drawn with the view's own display parameters over the highlight's defaults.
    const ce::PropertyTable parameters = toEngineTable(propertyTable);
    const auto draw = [&](const ZoneDangerObjects& set, uint32_t flags, bool route, bool option,
                          HighlightedObjects& highlighted) {
        DangerHighlightCall call;
        call.set = &set;
        // Fills the zone of the call as well as testing it, so it must come before the drawing.
        if (!dangerSetVisible(set, call.zone)) return;
        call.flags = flags;
        call.routeFlag = route;
        call.parameters = &parameters;
        call.mode = option ? 1 : 0;
        DrawDangerHighlights(*drawViewport, paintContext, call, highlighted);
    };
    // The route checks' pieces, each object once however many pieces found it.
    const int32_t routeFlags = routeHighlightFlags_;
    if (which == EngineHighlights::RouteFindings && routeFlags != 0 && routeEngineHighlight_ && !radarOverlayOn_ &&
        routeHighlightsShown()) {
        // Shared by the pieces of both loops; a fresh one per piece would draw an object again for
        // each piece that found it.
        HighlightedObjects highlighted;
        for (const std::shared_ptr<const RouteFindingMap>& map : routeCheckWorker->ShownFindings()) {
            if (!map) continue;
            for (const auto& [leg, parts] : *map)
                for (const auto& [part, set] : parts)
                    if (set && !set->checkFailure && !set->area)
                        draw(*set, uint32_t(routeFlags), true, routeEngineHighlight_, highlighted);
        }
    }
    // The own-ship check's set.
    if (which == EngineHighlights::OwnShip && dangerHighlightMode != 0 && ownShipValid_ && dangerEngineHighlight_ &&
        !radarOverlayOn_) {
        MapAGNDData& c = zoneDangerObjects();
        // Held through the drawing, because the set is used in place and SetDangerCheckParameters
        // may clear it from elsewhere.
        std::lock_guard g(c.danger_cs);
        HighlightedObjects none;
        if (c.set.objectCount() > 0) draw(c.set, uint32_t(dangerHighlightMode), false, dangerEngineHighlight_, none);
    }
}

void MapView::paintOwnShipDangers(QPainter& dc) const
{
    if (drawInProgress || dangerHighlightMode == 0 || !ownShipValid_) return;
    MapAGNDData& c = zoneDangerObjects();
    std::lock_guard g(c.danger_cs);
    // With objects found, the second list is outlined over the first. Without any, the bare zone
    // is filled instead, if that is switched on.
    if (c.set.objectCount() > 0) {
        DrawDangerOutline(c.set, true, dc, uint32_t(dangerHighlightMode));
        DrawDangerOutline(c.set, false, dc, uint32_t(dangerHighlightMode));
    } else if (c.showZoneOutline) {
        DrawDangerArea(c.set, dc);
    }
}

}  // namespace korvan::chartview
