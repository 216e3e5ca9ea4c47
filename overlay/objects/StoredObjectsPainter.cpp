/*
 * Draws the store's objects onto the chart image and, for some kinds, onto an overlay, reading
 * headers by kind and id and points by object. PaintStoredObjects is the full pass: shapes first,
 * then lines, routes, tracks and symbols. Drawing also keeps the store up to date: missing first
 * positions, point counts and lengths are written to the headers, and tracks and lines too short
 * to measure are given up for deletion, unless readOnly_ is set. Headers are therefore gathered
 * into a list before the first one is drawn. filter_, the counters and the painter's state are
 * shared by the methods, so an entry point sets what its walk needs.
 */
#include "overlay/objects/StoredObjectsPainter.h"

#include <QFont>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <vector>

#include "chartview/MapView.h"
#include "core/helpers/GeoSegments.h"
#include "core/helpers/Geometry.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "objects/StoreKeys.h"
#include "objects/list/ObjectFilter.h"
#include "objects/list/ObjectLabels.h"
#include "overlay/OverlayPrimitives.h"
#include "overlay/targets/SymbolGeometry.h"
#include "overlay/objects/ActiveRouteMarks.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "overlay/targets/PenCache.h"
#include "platform/win/Trace.h"

namespace korvan::overlay {

using objects::IdRecord;
using objects::PointRecord;
using objects::StoreKey;
using rec::Bytes;
using rec::kNoError;

namespace {

// A line whose first point carries this value in alarmValue is drawn as a closed area.
constexpr int16_t kAreaMark = 9999;
constexpr int kLastLabelledZoomStep = 14;  // zoom step of 1:500 000
constexpr double kLongestTrackLegNm = 10.0; // a longer leg is a gap in the recording
// At or below these lengths KeepHeader gives up a track or line for deletion when its header is
// not up to date.
constexpr double kLeastTrackNm = 0.1, kLeastLineNm = 0.01;
// A track of fewer points than this over more than kLongestTrackLegNm is suspect of a broken
// recording; a stored length this many tenths off the points' length is rewritten.
constexpr int kSparseTrackPoints = 10;
// Header lengths are tenths of a mile, so 10 allows one mile: a stored 120 stands against 12.8 NM
// measured, but is stale against 13.5 NM.
constexpr int kLengthToleranceTenths = 10;
constexpr int16_t kOwnShipTrack = 1;
// In the user presentation past tracks of these types take the mariner colour of their type.
constexpr int16_t kFirstColouredTrackType = 2, kLastColouredTrackType = 6;
constexpr int kTrackFirstPointRadius = 3;
constexpr int kQuerySquare = 4;
constexpr int kSelectedPen = 3;  // pixels: the selected line or track
constexpr int kLabelOnInterval = 1, kLabelMarkedPoint = 3;  // track time label kinds
// The own-ship track leaves out points this far off the chart image.
constexpr QRect kOwnTrackPixels(QPoint(-4000, -4000), QPoint(6000, 5500));

// Rhumb-line length of a leg; great circle for a route-style leg geometry of 1.
double LegNm(const PointRecord& from, const PointRecord& to)
{
    const ce::GeoPoint a = ChartPositionOf(from.lat, from.lon), b = ChartPositionOf(to.lat, to.lon);
    double nm = 0, bearing = 0;
    // The point a leg starts from decides how it is measured; the value at its end point belongs
    // to the next leg.
    if (from.windDirection == 1) ce::geo::InvPosComputation(a, b, &nm, &bearing);
    else core::RhumbLineDistBrg(nm, bearing, a, b);
    return nm;
}

// Stored routes: points numbered from here on are critical points off the waypoints.
constexpr uint16_t kFirstExtraPoint = 500;
// A route at or below this length gets no length written, but unlike a track or line it is not
// deleted for that.
constexpr double kLeastRouteNm = 0.1;
// Tenths of a mile in a 16-bit length end at 6553.5 NM, so the unit has to change before that:
// 6500 NM still fits as 65000.
constexpr double kWholeMilesAboveNm = 6500;  // longer routes keep their length in whole NM
// This value and the next share the route header's type field, so a route holds only one of them
// at a time.
constexpr int16_t kLengthInWholeMiles = 30;
constexpr int16_t kMarkedForPartner = 27;
constexpr int kMeasuredRouteReplicationTicks = 6;  // one minute of the ten-second tick
constexpr int kWaypointSquare = 6;
constexpr int kDetailedZoomStep = 19, kWideZoomStep = 14;

// Legs longer than this (NM) are drawn as rhumb-line steps of this length, by zoom step.
double LongLegNm(int zoomStep) { return zoomStep == kDetailedZoomStep ? 400 : zoomStep < kWideZoomStep ? 20 : 200; }

// Stored coordinates of 0 and 0 stand for a position that is not set, so a point lying exactly
// there is treated as missing.
bool Empty(int32_t lat, int32_t lon) { return lat == 0 && lon == 0; }

// Points of lines are drawn only this far (pixels, in x and in y) from the chart image's corner:
// 2000 at zoom step 19, else 60 000 000 000 over the chart scale.
constexpr double kWorldViewLimitPixels = 2000, kScaledLimit = 60'000'000'000.0;
// A scale of 500 000 gives 120 000 pixels and one of 30 000 000 gives 2000. A scale that is not
// positive falls back to 2000, which also avoids dividing by zero.
double ScreenLimitPixels(int zoomStep, double scale)
{
    if (zoomStep == kDetailedZoomStep) return kWorldViewLimitPixels;
    return scale > 0 ? kScaledLimit / scale : kWorldViewLimitPixels;
}

// While the query tool is down every drawn point of an object shows as a small square.
void DrawQuerySquares(QPainter& canvas, const QPolygon& points)
{
    for (const QPoint& at : points)
        canvas.drawRect(at.x() - kQuerySquare / 2, at.y() - kQuerySquare / 2, kQuerySquare, kQuerySquare);
}

}  // namespace

// Calls draw for those objects of the kind that have a first position and pass filter_, which the
// caller must have loaded beforehand. painter_.current is set before each call, so that what draw
// asks of the painter goes with the right object.
template <class Draw>
void StoredObjectsPainter::Walk(int16_t kind, Draw&& draw)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    std::vector<IdRecord> headers;
    rec::Status s = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, kind, 0), Bytes(h));
    // ReadNext is given no place to go on from, so the engine keeps it. Drawing reads, updates and
    // deletes through the same engine, and doing that between two reads could lose the place in
    // the index.
    for (; s == kNoError && h.kind == kind; s = engine.ReadNext(objects::KindIdIndex, Bytes(h))) headers.push_back(h);
    for (IdRecord& header : headers) {
        if (!TakeFirstPosition(header)) continue;
        if (!objects::ObjectFilterLets(filter_, header, store_.SelectedObjectId)) continue;
        painter_.current = {header.time, header.type, header.count};
        draw(header);
    }
}

// Gives a header without a position that of the object's first point. False means that point is
// missing or has no position either; Walk then skips the object, while the route and track loops
// go on regardless. Outside a read-only pass the position is also stored, so the next pass finds
// it in the header. A failed write is logged and the object is still drawn.
bool StoredObjectsPainter::TakeFirstPosition(IdRecord& header)
{
    if (!Empty(header.lat1, header.lon1)) return true;
    rec::RecordEngine& engine = store_.Engine();
    PointRecord p;
    // For an object without points the read lands on the next object's point; without the id test
    // that object's position would be taken.
    if (engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, header.id, 0), Bytes(p)) != kNoError ||
        p.id != header.id || Empty(p.lat, p.lon))
        return false;
    header.lat1 = p.lat;
    header.lon1 = p.lon;
    if (readOnly_) return true;
    // The record is read again and only its position changed, so other fields are written back as
    // the store holds them now.
    IdRecord stored;
    if (engine.ReadEqual(objects::KindIdIndex, StoreKey::KindId(engine, header.kind, header.id), Bytes(stored)) != kNoError)
        return true;
    stored.lat1 = p.lat;
    stored.lon1 = p.lon;
    if (engine.UpdateRecord(objects::kIdFile, Bytes(stored)) != kNoError)
        win::LogError("TDbObj::DrawObjects", "the first position of object " + std::to_string(header.id) + " was not stored");
    return true;
}

// The stored objects go first, so the routes of the two route records and then their marks lie
// over them. The current waypoint index goes with the primary route; the secondary route gets 0.
void StoredObjectsPainter::PaintRoutes(QPainter& chartImage)
{
    PaintStoredObjects(chartImage);
    routes_.PaintRoutes(chartImage);
    ActiveRouteMarks marks(painter_, program_);
    marks.DrawActiveRouteMarks(chartImage, core::PrimaryRoute, true, core::CurrentWaypointIndex);
    marks.DrawActiveRouteMarks(chartImage, core::SecondaryRoute, false, 0);
}

// Does not go through Walk: filter_ is not asked, and a route without a position is still passed
// on, since DrawStoredRoute also measures routes that are not shown.
void StoredObjectsPainter::DrawStoredRoutes(QPainter& canvas, const MarinerObjectChoices& choices)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    std::vector<IdRecord> routes;
    for (rec::Status st = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindRoute, 0),
                                             Bytes(h));
         st == kNoError && h.kind == objects::kKindRoute; st = engine.ReadNext(objects::KindIdIndex, Bytes(h)))
        routes.push_back(h);
    for (IdRecord& route : routes) {
        // The routes in the two route records are the route painter's.
        if (route.id == core::PrimaryRoute.routeId || route.id == core::SecondaryRoute.routeId) continue;
        TakeFirstPosition(route);
        DrawStoredRoute(canvas, route, choices);
    }
}

// Reads and measures the whole route first and hands the result to KeepRouteHeader, and only then
// asks whether to draw. A missing count or length is thus filled in even while stored routes are
// hidden.
void StoredObjectsPainter::DrawStoredRoute(QPainter& canvas, const IdRecord& header, const MarinerObjectChoices& choices)
{
    const bool draw = choices.storedRoutesShown, replicate = choices.routeReplicationActive;
    rec::RecordEngine& engine = store_.Engine();
    std::vector<PointRecord> points;
    double lengthNm = 0;
    PointRecord p;
    for (rec::Status s = engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, header.id, 0), Bytes(p));
         s == kNoError && p.id == header.id && p.number < kFirstExtraPoint; s = engine.ReadNext(objects::PointIndex, Bytes(p))) {
        // The first point has no leg behind it. Critical points, numbered from 500, end the loop
        // and add neither length nor legs.
        if (!points.empty()) lengthNm += LegNm(points.back(), p);
        points.push_back(p);
    }
    KeepRouteHeader(header, int(points.size()), lengthNm, replicate);
    if (!draw || points.empty()) return;

    const chartview::MapView* view = program_.MainView();
    const OverlayFrame& frame = program_.Frame();
    const QRect area = choices.chartArea;
    const double longLeg = LongLegNm(frame.zoomStep);
    // Stands in for the previous step when the first step of a long leg is tested below. With a
    // chart area 1200 pixels wide, zoom step 19 gives 400, so a first step of 800 pixels or more
    // is left out.
    const int firstStepPixels = frame.zoomStep == kDetailedZoomStep ? area.width() / 3
                              : int((frame.zoomStep < kWideZoomStep ? 30 : 300) * frame.displaySizeFactor);
    const PrimitiveContext context{.displaySizeFactor = frame.displaySizeFactor, .chartRotation = frame.chartRotation,
                                   .chartArea = area};
    SetPen(canvas, choices.storedRoutesStepBack.value_or(frame.palette.APLRT), 2);
    canvas.setBrush(Qt::NoBrush);
    QPoint previousAt;
    bool previousShown = false;
    for (size_t i = 0; i < points.size(); ++i) {
        const ce::GeoPoint here = ChartPositionOf(points[i].lat, points[i].lon);
        QPoint at;
        const bool shown = view->GeoToScreen(here, at);
        if (i > 0) {
            const ce::GeoPoint from = ChartPositionOf(points[i - 1].lat, points[i - 1].lon);
            double nm = 0, bearingDeg = 0;
            // The bearing is needed for the chevrons too, so it is worked out for short legs as
            // well as for those drawn in steps.
            core::RhumbLineDistBrg(nm, bearingDeg, from, here);
            if (nm > longLeg) {
                // Step by step along the rhumb line, each step projected on its own; a step much
                // longer on screen than the one before has wrapped round the chart and is left out.
                ce::GeoPoint pieceStart = from, pieceEnd = here;
                double course = 0, remaining = nm;
                int lastPixels = firstStepPixels;
                QPoint stepFrom;
                bool stepShown = view->GeoToScreen(from, stepFrom);
                // more is tested only after the body has run, so the piece for which
                // StepAlongRhumbLine returns false is still drawn.
                for (bool more = true; more;) {
                    more = core::StepAlongRhumbLine(from, here, pieceStart, pieceEnd, course, longLeg, remaining);
                    QPoint stepTo;
                    const bool toShown = view->GeoToScreen(pieceEnd, stepTo);
                    const int pixels = std::abs(stepTo.x() - stepFrom.x()) + std::abs(stepTo.y() - stepFrom.y());
                    // Only a drawn step changes lastPixels, so after a wrapped one the next is
                    // still compared with the last step drawn. After 100 pixels, a step of 199 is
                    // drawn and one of 200 is not.
                    if (stepShown && toShown && pixels < 2 * lastPixels) {
                        canvas.drawLine(stepFrom, stepTo);
                        // Never below 1: a step that starts and ends on the same pixel would make
                        // the limit 0, and no later step of the leg could pass.
                        lastPixels = std::max(pixels, 1);
                    }
                    // The start moves on even when the step was left out, so drawing can resume on
                    // the other side of the wrap.
                    stepFrom = stepTo;
                    stepShown = toShown;
                }
            } else if (shown && previousShown) {
                canvas.drawLine(previousAt, at);
            }
            // Both ends must project. The chevrons sit midway between them on screen, also for a
            // leg drawn in steps, whose line may run beside that point.
            if (shown && previousShown) DrawChevrons(canvas, context, 1, (previousAt + at) / 2, bearingDeg * M_PI / 180.0);
        }
        // A waypoint can project and still lie outside the chart area: its legs are drawn, its
        // square is not.
        if (shown && area.contains(at))
            canvas.drawRect(at.x() - kWaypointSquare / 2, at.y() - kWaypointSquare / 2, kWaypointSquare, kWaypointSquare);
        previousAt = at;
        previousShown = shown;
    }
    ++drawn_;
}

// Fills in count and length when the header lacks either; a header holding both is left alone,
// even if the points now measure differently. 123.44 NM is stored as 1234 tenths, while 7000.4 NM
// is stored as 7000 with the whole-mile type. Fewer than two points, or no more than 0.1 NM,
// change nothing.
void StoredObjectsPainter::KeepRouteHeader(const IdRecord& header, int points, double lengthNm, bool replicate)
{
    if (readOnly_ || (header.count != 0 && header.length != 0) || points < 2 || lengthNm <= kLeastRouteNm) return;
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    if (engine.ReadEqual(objects::KindIdIndex, StoreKey::KindId(engine, header.kind, header.id), Bytes(h)) != kNoError)
        return;
    h.count = int16_t(points);
    if (lengthNm > kWholeMilesAboveNm) {
        // The cap keeps an extreme length from wrapping round to a small one in 16 bits.
        h.length = uint16_t(std::min(std::lround(lengthNm), 65535L));
        h.type = kLengthInWholeMiles;
    } else {
        h.length = uint16_t(std::lround(lengthNm * 10.0));
        // A route in whole miles keeps its type: it holds the unit of its length.
        if (replicate) h.type = kMarkedForPartner;
    }
    if (engine.UpdateRecord(objects::kIdFile, Bytes(h)) != kNoError) {
        win::LogError("TDbObj::DrawObjects", "the length of route " + std::to_string(h.id) + " was not stored");
        return;
    }
    // Reached only when the header is in the store, so replication never starts for a mark that
    // failed to be written. A route in whole miles carries no mark and starts none.
    if (replicate && h.type == kMarkedForPartner) program_.StartRouteReplication(kMeasuredRouteReplicationTicks);
}

void StoredObjectsPainter::PaintStoredObjects(QPainter& canvas)
{
    // Cleared before the view is tested, so a pass without a map view leaves zero counts instead
    // of those of the pass before.
    drawn_ = labels_ = 0;
    const chartview::MapView* view = program_.MainView();
    if (!view) return;
    filter_ = objects::CurrentObjectFilter();
    // Holds for this pass only and is cleared on the last line; a return added in between would
    // leave the painter in this state for later drawing.
    painter_.onChartImage = true;
    const MarinerObjectChoices choices = program_.ObjectChoices();
    for (const int16_t kind : {objects::kKindCircle, objects::kKindRectangle, objects::kKindReceived8,
                               objects::kKindIndexLine}) {
        Walk(kind, [&](const IdRecord& h) {
            // These kinds are drawn from two header positions, and Walk vouches only for the
            // first.
            if (Empty(h.lat2, h.lon2) || !Shown(h, choices)) return;
            const ce::GeoPoint first = ChartPositionOf(h.lat1, h.lon1), second = ChartPositionOf(h.lat2, h.lon2);
            painter_.DrawObjectShape(canvas, &first, &second, kind, h.type, 0, 0);
            QPoint at;
            // The painter gets chart positions, not pixels, so the shape is handed over and
            // counted even when its first position does not project; only the label is then left
            // out.
            if (view->GeoToScreen(first, at)) DrawObjectLabel(canvas, h, at + QPoint(11, 5));
            ++drawn_;
        });
    }
    Walk(objects::kKindLine, [&](const IdRecord& h) {
        if (Shown(h, choices)) DrawLine(canvas, h);
    });
    DrawStoredRoutes(canvas, choices);
    // With the track button up the tracks are not read at all, so their headers are not checked
    // and DrawnTracks keeps its earlier totals.
    if (choices.trackButtonDown) DrawTracks(canvas, choices);

    const OverlayFrame& frame = program_.Frame();
    QFont font = canvas.font();
    font.setBold(true);
    // Qt takes only point sizes above zero, and a small display size factor would round down to 0:
    // 15 * 0.05 is 0.75.
    font.setPointSize(std::max(1, int(15 * frame.displaySizeFactor)));
    SetFont(canvas, font);
    const QRect area = program_.ObjectChoices().chartArea;
    Walk(objects::kKindSymbol, [&](const IdRecord& h) {
        QPoint at;
        if (!Shown(h, choices) || !view->GeoToScreen(ChartPositionOf(h.lat1, h.lon1), at) || !area.contains(at)) return;
        painter_.DrawObjectSymbol(canvas, h.count, at, h.type);
        // DrawObjectLabel lifts the text by another 5 pixels, so it ends up 7 pixels below the
        // symbol's position in the first case and 12 above it in the second.
        DrawObjectLabel(canvas, h, at + (h.count >= kSymbolManOverboard ? QPoint(8, 12) : QPoint(10, -7)));
        ++drawn_;
    });
    painter_.onChartImage = false;
}

// Paints tracks, routes or lines on another canvas without changing the stored records; other
// kinds draw nothing. readOnly_ switches off the writes and deletions in TakeFirstPosition,
// KeepRouteHeader, KeepHeader and CheckTrackLength, and the TracksDrawn report.
void StoredObjectsPainter::PaintKindOver(QPainter& overlay, int16_t kind)
{
    if (program_.MainView() == nullptr) return;
    // What the chart image's pass counted stays its own.
    struct Restore {
        StoredObjectsPainter& p;
        int drawn, labels;
        objects::TrackTotals totals;
        // Runs on every way out, so the next full pass can write again. readOnly_ goes back to
        // false, not to its earlier value, so this method must not be nested in another read-only
        // pass.
        ~Restore()
        {
            p.readOnly_ = false;
            p.drawn_ = drawn;
            p.labels_ = labels;
            p.store_.DrawnTracks = totals;
        }
    } restore{*this, drawn_, labels_, store_.DrawnTracks};
    readOnly_ = true;
    filter_ = objects::CurrentObjectFilter();
    const MarinerObjectChoices choices = program_.ObjectChoices();
    switch (kind) {
    case objects::kKindTrack:
        if (choices.trackButtonDown) DrawTracks(overlay, choices);
        break;
    case objects::kKindRoute: DrawStoredRoutes(overlay, choices); break;
    case objects::kKindLine:
        Walk(objects::kKindLine, [&](const IdRecord& h) {
            if (Shown(h, choices)) DrawLine(overlay, h);
        });
        break;
    default: break;
    }
}

// Draws the selected object once more if it is a line; for another kind the read by kind and id
// finds nothing. readOnly_ is not set here, so DrawLine's header upkeep applies as in the full
// pass.
void StoredObjectsPainter::PaintSelectedObject(QPainter& canvas)
{
    const int32_t id = store_.SelectedObjectId;
    if (id <= 0 || program_.MainView() == nullptr) return;
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    if (engine.ReadEqual(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindLine, id), Bytes(h)) != kNoError) return;
    // A header still without a position is passed over; Walk is what fills it in from the points.
    if (Empty(h.lat1, h.lon1) || !objects::ObjectFilterLets(objects::CurrentObjectFilter(), h, id)) return;
    if (!Shown(h, program_.ObjectChoices())) return;
    const int drawn = drawn_, labels = labels_;  // counted once, by the stored objects' pass
    painter_.onChartImage = true;
    painter_.current = {h.time, h.type, h.count};
    DrawLine(canvas, h);
    painter_.onChartImage = false;
    drawn_ = drawn;
    labels_ = labels;
}

// With the symbol button down, everything passes, and index lines pass in any case. Otherwise only
// shapes and lines of types 1 and 31, the man overboard mark and the selected line remain, and a
// line that is shown just for being selected gives way while a line is being drawn. Other kinds
// are hidden.
bool StoredObjectsPainter::Shown(const IdRecord& h, const MarinerObjectChoices& choices) const
{
    if (choices.symbolButtonDown || h.kind == objects::kKindIndexLine) return true;
    const bool danger = h.type == 1 || h.type == 31;
    switch (h.kind) {
    case objects::kKindCircle:
    case objects::kKindRectangle: return danger;
    case objects::kKindLine: return danger || (h.id == store_.SelectedObjectId && !choices.lineBeingDrawn);
    case objects::kKindSymbol: return h.type == 1 && h.count == kSymbolManOverboard;
    default: return false;
    }
}

void StoredObjectsPainter::DrawObjectLabel(QPainter& canvas, const IdRecord& header, QPoint at)
{
    // Object labels are left out beyond 1:500 000, and beyond the chart area.
    if (program_.Frame().zoomStep > kLastLabelledZoomStep) return;
    const MarinerObjectChoices choices = program_.ObjectChoices();
    const QRect area = choices.chartArea;
    // The 50 pixels on the left let a label that starts just off the edge still run into view. The
    // point tested is the one before the lift of 5 pixels below.
    if (at.x() < -50 || at.x() > area.width() || at.y() < 0 || at.y() > area.height()) return;
    rec::RecordEngine& engine = store_.Engine();
    // Only the existence of an info record is asked for; ObjectLabelText works from that, the
    // header and the label choices, and an empty result is neither drawn nor counted.
    const bool ownText = engine.KeyExists(objects::InfoIndex, StoreKey::Info(engine, header.id, 0)) != 0;
    const std::string text = objects::ObjectLabelText(header, ownText, choices.labels);
    if (text.empty()) return;
    ++labels_;
    // The pen is not put back, so the canvas is left with the label colour.
    canvas.setPen(ToQColor(program_.Frame().palette.SNDG2));
    TextOutTopLeft(canvas, at.x(), at.y() - 5, QString::fromStdString(text));
}

// Brings the stored count and length into line with the points just read, or gives up an object
// too short to measure. With 40 in the header, 42 points over 12.34 NM are written as count 42 and
// length 123. The result tells whether the object may still be drawn; a failed read or write also
// returns true, so a store error never hides an object.
bool StoredObjectsPainter::KeepHeader(IdRecord& header, int points, double lengthNm, double leastNm, bool staleLength)
{
    if (readOnly_) return true;
    const bool upToDate = header.count == points && header.count != 0 && header.length != 0;
    const bool measurable = points > 1 && lengthNm > leastNm;
    if (upToDate && !(staleLength && measurable)) return true;  // a stale length is rewritten, never a cause to delete
    if (measurable) {
        rec::RecordEngine& engine = store_.Engine();
        IdRecord h;
        if (engine.ReadEqual(objects::KindIdIndex, StoreKey::KindId(engine, header.kind, header.id), Bytes(h)) != kNoError)
            return true;
        // Both values stop at the top of their fields, 32767 points and 6553.5 NM; without that a
        // long track would wrap round to a negative count or a short length.
        h.count = int16_t(std::min(points, 32767));
        h.length = uint16_t(std::min(std::lround(lengthNm * 10.0), 65535L));
        // After a successful update the caller's header takes the new values as well, and
        // DrawTracks adds up its total from them.
        if (engine.UpdateRecord(objects::kIdFile, Bytes(h)) != kNoError)
            win::LogError("TDbObj::DrawObjects", "the length of object " + std::to_string(h.id) + " was not stored");
        else header = h;
        return true;
    }
    // The store may decline the deletion, so the header is read back: if it is still there, the
    // object is drawn like the others.
    store_.DeleteObject(header.kind, header.id);
    IdRecord left;
    return store_.ReadHeader(header.kind, header.id, left) == kNoError;  // a recent track stays
}

// Chooses the tracks, draws them and sums up those of the time window in store_.DrawnTracks. A
// track must pass the time window, then TrackWalked, and then still be in the store after
// DrawTrack has checked its header.
void StoredObjectsPainter::DrawTracks(QPainter& canvas, const MarinerObjectChoices& choices)
{
    const chartview::MapView* view = program_.MainView();
    const objects::TrackTimeBounds& bounds = choices.trackBounds;
    // With the track tools up every track is drawn; otherwise the time window chooses and counts.
    const bool timeWindow = !choices.trackToolsActive;
    // A recent period shorter than a day: only the tracks shown by pick (and the one being
    // recorded), from the period's start on.
    const bool partOfDay = bounds.after != bounds.afterTime;
    IdRecord h;
    std::vector<IdRecord> tracks;
    rec::RecordEngine& engine = store_.Engine();
    for (rec::Status st = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindTrack, 0),
                                             Bytes(h));
         st == kNoError && h.kind == objects::kKindTrack; st = engine.ReadNext(objects::KindIdIndex, Bytes(h)))
        tracks.push_back(h);
    // Cleared for each pass, and filled only while the time window chooses, so with the track
    // tools up the totals stay zero.
    store_.DrawnTracks = {};
    for (IdRecord& track : tracks) {
        TakeFirstPosition(track);
        if (timeWindow && (!objects::TrackQualifies(store_, track, bounds) || (partOfDay && !store_.IsShown(track.id))))
            continue;
        QPoint first;
        // The first position alone stands for where the track is; a track that starts outside the
        // chart area counts as out of view even if it later crosses it.
        const bool inView =
            view->GeoToScreen(ChartPositionOf(track.lat1, track.lon1), first) && choices.chartArea.contains(first);
        if (!TrackWalked(inView, store_.IsShown(track.id), program_.Frame().zoomStep)) continue;
        // DrawTrack also returns true for a track with no point on the canvas, so such a track is
        // counted too.
        if (!DrawTrack(canvas, track, choices, timeWindow) || !timeWindow) continue;
        ++store_.DrawnTracks.count;
        // The track being recorded keeps no length in its header: its distance run so far.
        const bool current = track.id == choices.currentTrackId && track.id != 0;
        // Header lengths are tenths, so a length of 123 adds 12.3 NM.
        store_.DrawnTracks.lengthNm += current ? store_.track.distanceNm : track.length / 10.0;
    }
    if (timeWindow && !readOnly_) program_.TracksDrawn(store_.DrawnTracks);
}

// Sets staleLength when the stored length is more than a mile off the points' length, which lets
// KeepHeader rewrite an otherwise complete header. It changes no record itself.
void StoredObjectsPainter::CheckTrackLength(IdRecord& header, int counted, double lengthNm, bool& staleLength)
{
    if (readOnly_) return;
    // Without points, or with no length on either side, there is nothing to compare.
    if (counted < 1 || (header.length == 0 && lengthNm == 0)) return;
    // A sparse track over a long way is left in the store: a past track is the ship's record and
    // goes only by the operator's Delete.
    if (counted < kSparseTrackPoints && lengthNm > kLongestTrackLegNm && reportedSparse_.insert(header.id).second) {
        // insert succeeds only for an id not seen before and is tried last, so a sparse track is
        // logged once and not at each repaint.
        char text[160];
        std::snprintf(text, sizeof text, "past track %d has only %d points over %.1f NM: kept in the store", header.id,
                      counted, lengthNm);
        win::LogError("TDbObj::DrawObjects", text);
    }
    staleLength = std::abs(header.length - 10.0 * lengthNm) > kLengthToleranceTenths;
}

// Reads every point once, both to measure the track and to pick what is drawn. Returns false only
// when KeepHeader finds that the track has left the store.
bool StoredObjectsPainter::DrawTrack(QPainter& canvas, IdRecord& header, const MarinerObjectChoices& choices,
                                     bool timeWindow)
{
    const bool partOfDay = timeWindow && choices.trackBounds.after != choices.trackBounds.afterTime;
    rec::RecordEngine& engine = store_.Engine();
    const chartview::MapView* view = program_.MainView();
    const bool current = header.id == choices.currentTrackId;
    PointRecord p, previous;
    QPolygon points;
    std::vector<PointRecord> labelled;  // the drawn points, for their time labels
    const bool timeLabels = (choices.trackTimeLabels && store_.IsShown(header.id)) || choices.recentPeriodLabels;
    const bool queried = header.id != 0 && header.id == choices.queriedTrackId;
    // 0 stands for no queried point, so a point numbered 0 cannot get its label this way.
    const uint16_t queriedPoint = queried && choices.trackTimeLabels ? choices.queriedTrackPoint : 0;
    int counted = 0;
    double lengthNm = 0;
    for (rec::Status s = engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, header.id, 0), Bytes(p));
         s == kNoError && p.id == header.id; s = engine.ReadNext(objects::PointIndex, Bytes(p))) {
        if (counted++ > 0) {
            const double leg = LegNm(previous, p);
            // A gap adds no length, but the points at both its ends count: legs of 4, 15 and 3 NM
            // give 4 points and 7 NM.
            if (leg <= kLongestTrackLegNm) lengthNm += leg;
        }
        previous = p;
        // From here on a point is only left out of the picture. It has already been counted and
        // measured, as it must be, or KeepHeader would store the figures of the visible part.
        if (p.time > choices.trackRingLimit) continue;
        if (partOfDay && p.time < choices.trackBounds.afterTime) continue;
        QPoint at;
        if (Empty(p.lat, p.lon) || !view->GeoToScreen(ChartPositionOf(p.lat, p.lon), at)) continue;
        if (header.type == kOwnShipTrack && !kOwnTrackPixels.contains(at)) continue;
        // Neighbouring points on the same pixel go into the line once, while labelled takes them
        // all.
        if (points.isEmpty() || points.back() != at) points << at;
        if (timeLabels || (queriedPoint != 0 && p.number == queriedPoint)) labelled.push_back(p);
    }
    bool staleLength = false;
    // Outside this case staleLength stays false, so a length that is merely off is left alone; a
    // wrong count or a missing length is still seen by KeepHeader.
    if (!current && timeWindow && choices.pastTracksWindowOpen) CheckTrackLength(header, counted, lengthNm, staleLength);
    // While a line is drawn or edited the stored headers are left as they are.
    if (!current && !choices.lineBeingDrawn && !KeepHeader(header, counted, lengthNm, kLeastTrackNm, staleLength))
        return false;
    // Nothing visible is no failure: the track is still in the store.
    if (points.isEmpty()) return true;
    const bool selected = header.id == store_.SelectedObjectId;
    const OverlayFrame& frame = program_.Frame();
    const bool typeColour = choices.userPresentation && header.type >= kFirstColouredTrackType &&
                            header.type <= kLastColouredTrackType;
    // The first match wins: a queried track shows as queried even when it is also selected, and
    // selection goes before the colour of the type.
    const Colour colour = queried      ? frame.palette.NINFO
                          : selected   ? ObjectColour(frame, choices.currentLineColour)
                          : typeColour ? ObjectColour(frame, header.type)
                                       : frame.palette.PSTRK;
    SetPen(canvas, colour, selected ? kSelectedPen : 2);
    if (points.size() > 1) canvas.drawPolyline(points);
    // This is the first point drawn, which is not the start of the track when earlier points were
    // left out.
    if (choices.chartArea.contains(points.front())) {
        canvas.drawEllipse(points.front(), kTrackFirstPointRadius, kTrackFirstPointRadius);
        DrawObjectLabel(canvas, header, points.front() + QPoint(5, -7));
    }
    if (choices.queryButtonDown) DrawQuerySquares(canvas, points);
    // Labels need course, time and mark, which the pixel list lacks, so the records were kept and
    // are projected again here.
    for (const PointRecord& point : labelled) {
        QPoint at;
        if (view->GeoToScreen(ChartPositionOf(point.lat, point.lon), at))
            program_.DrawTrackTimeLabel(canvas, at, point.course, int32_t(point.time),
                                        point.mark != 0 ? kLabelMarkedPoint : kLabelOnInterval);
    }
    ++drawn_;
    return true;
}

// Draws a line, or an area when its first point is marked so, after measuring all its points and
// checking its header. Points that are left out of the picture still count towards the length.
void StoredObjectsPainter::DrawLine(QPainter& canvas, const IdRecord& header)
{
    rec::RecordEngine& engine = store_.Engine();
    const chartview::MapView* view = program_.MainView();
    const MarinerObjectChoices choices = program_.ObjectChoices();
    PointRecord p, previous;
    QPolygon points;
    bool area = false;
    int counted = 0;
    double lengthNm = 0;
    const double limit = ScreenLimitPixels(program_.Frame().zoomStep, view->GetScale());
    rec::Status s = engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, header.id, 0), Bytes(p));
    for (; s == kNoError && p.id == header.id; s = engine.ReadNext(objects::PointIndex, Bytes(p))) {
        if (counted == 0) area = p.alarmValue == kAreaMark;
        if (counted++ > 0) lengthNm += LegNm(previous, p);
        previous = p;
        QPoint at;
        if (Empty(p.lat, p.lon) || !view->GeoToScreen(ChartPositionOf(p.lat, p.lon), at)) continue;
        if (std::abs(at.x()) > limit || std::abs(at.y()) > limit) continue;  // far off the chart image
        if (points.isEmpty() || points.back() != at) points << at;
    }
    // KeepHeader may change the header it is given and the caller's is const. The copy is then
    // dropped, as drawing needs neither count nor length.
    IdRecord kept = header;
    if (!choices.lineBeingDrawn && !KeepHeader(kept, counted, lengthNm, kLeastLineNm, false)) return;
    // Comes after the header check, so a line that shrinks to one pixel or lies out of range is
    // still kept up to date.
    if (points.size() < 2) return;
    // Types 10..19 are hatched areas (outlined with a thin pen), 20 and above outlines; the
    // colour is the type without its tens.
    const int type = header.type > 99 ? header.type - 100 : header.type;
    const bool selected = header.id == store_.SelectedObjectId;
    const Colour colour = ObjectColour(program_.Frame(), selected ? choices.currentLineColour : type % 10);
    const bool hatched = area && type >= 10 && type < 20;
    SetPen(canvas, colour, selected ? kSelectedPen : hatched ? 1 : 2);
    if (area) {
        canvas.setBrush(hatched ? QBrush(ToQColor(colour), Qt::BDiagPattern) : QBrush(Qt::NoBrush));
        canvas.drawPolygon(points);
        // Without this the hatching would also fill the squares and handles drawn next.
        canvas.setBrush(Qt::NoBrush);
    } else {
        canvas.drawPolyline(points);
    }
    // Lines of types 1, 11 and 21 show their points as handles, and so does the selected line
    // while the line tool's colour is 1.
    if (type == 1 || type == 11 || type == 21 || (selected && choices.currentLineColour == 1))
        for (const QPoint& at : points) painter_.DrawObjectSymbol(canvas, kSymbolHandle, at, 1);
    if (choices.queryButtonDown) {
        // The outline may have been 1 or 3 pixels wide; the squares are drawn with 2 in each case.
        SetPen(canvas, colour, 2);
        DrawQuerySquares(canvas, points);
    }
    DrawObjectLabel(canvas, header, points.front() + QPoint(10, -7));
    ++drawn_;
}

}  // namespace korvan::overlay
