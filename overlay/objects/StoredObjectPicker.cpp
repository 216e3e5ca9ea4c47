#include "overlay/objects/StoredObjectPicker.h"

#include <QLineF>

#include <cmath>
#include <numbers>
#include <vector>

#include "chartview/MapView.h"
#include "core/state/RouteRecord.h"
#include "objects/StoreKeys.h"
#include "objects/list/ObjectFilter.h"
#include "objects/tracks/TrackSelection.h"
#include "overlay/objects/ObjectStoreWrites.h"

namespace korvan::overlay {

using objects::IdRecord;
using objects::PointRecord;
using objects::StoreKey;

namespace {

constexpr int kHitPixels = 10;
constexpr double kLegDirectionRad = 0.4;

bool Near(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= kHitPixels && std::abs(a.y() - b.y()) <= kHitPixels; }

bool DangerShape(int16_t type) { return type == 1 || type == 31; }

// The mouse lies within 10 pixels of the leg line, within the leg's length from its start and
// less than 0.4 rad off the leg's direction seen from its start.
bool NearLeg(QPoint from, QPoint to, QPoint mouse)
{
    const QLineF leg(from, to), toMouse(from, mouse);
    const double length = leg.length();
    if (length <= 0 || toMouse.length() > length) return false;
    const double dx = to.x() - from.x(), dy = to.y() - from.y();
    const double across = std::abs(dx * (mouse.y() - from.y()) - dy * (mouse.x() - from.x())) / length;
    if (across > kHitPixels) return false;
    if (toMouse.length() == 0) return true;
    double off = std::abs(std::atan2(mouse.y() - from.y(), mouse.x() - from.x()) - std::atan2(dy, dx));
    if (off > std::numbers::pi) off = 2 * std::numbers::pi - off;
    return off < kLegDirectionRad;
}

}  // namespace

// What the mariner-object selection hides is not deleted by a click, nor, but for lines, picked:
// a line is walked for a pick or a selection while lines are shown at all.
bool StoredObjectPicker::SelectionLets(const objects::ObjectFilter& filter, const IdRecord& h, StoredObjectAction action) const
{
    if (h.kind == objects::kKindLine && action != kActionDelete) return !filter.ObjectFilterOn || filter.ObjectFilterLines;
    return objects::ObjectFilterLets(filter, h, store_.SelectedObjectId);
}

bool StoredObjectPicker::Taken(const IdRecord& h, StoredObjectAction action, const StoredObjectPickChoices& choices,
                               const MarinerObjectChoices& shown) const
{
    switch (h.kind) {
    case objects::kKindTrack: {
        if (!choices.trackButton) return false;
        // The delete tool takes only the tracks of the past tracks window's time window; while
        // that shows less than a day the tracks are drawn only as the window's view, never taken.
        const objects::TrackTimeBounds& bounds = shown.trackBounds;
        if (action == kActionDelete &&
            (bounds.after != bounds.afterTime || !objects::TrackQualifies(store_, h, bounds)))
            return false;
        QPoint first;
        const bool inArea = program_.MainView()->GeoToScreen(ChartPositionOf(h.lat1, h.lon1), first) &&
                            shown.chartArea.contains(first);
        return TrackWalked(inArea, store_.IsShown(h.id), program_.Frame().zoomStep);
    }
    case objects::kKindRoute:
    case objects::kKindLine: return true;
    case objects::kKindIndexLine: {
        // Only the index lines of the route in hand are picked or deleted; those of the other
        // stored routes are drawn but never taken by a click.
        const core::R_typ& route = core::ActiveRoute != nullptr ? *core::ActiveRoute : core::PrimaryRoute;
        return route.routeId != 0 && int32_t(h.time) == route.routeId;
    }
    case objects::kKindCircle:
    case objects::kKindRectangle: return choices.symbolButton || DangerShape(h.type);
    case objects::kKindSymbol: return choices.symbolButton || (h.type == 1 && h.count == kSymbolManOverboard);
    default: return choices.symbolButton;
    }
}

bool StoredObjectPicker::HitsHeader(const IdRecord& h, QPoint mouse, const QRect& chartArea) const
{
    const chartview::MapView* view = program_.MainView();
    QPoint first;
    if (!view->GeoToScreen(ChartPositionOf(h.lat1, h.lon1), first)) return false;
    // Marks count only inside the chart area; shapes anywhere.
    if (h.kind == objects::kKindSymbol && !chartArea.contains(first)) return false;
    if (Near(first, mouse)) return true;
    QPoint second;
    return h.kind == objects::kKindIndexLine && view->GeoToScreen(ChartPositionOf(h.lat2, h.lon2), second) &&
           Near(second, mouse);
}

bool StoredObjectPicker::HitsPoints(const IdRecord& h, QPoint mouse, StoredObjectHit& hit) const
{
    rec::RecordEngine& engine = store_.Engine();
    const chartview::MapView* view = program_.MainView();
    std::vector<QPoint> points;
    PointRecord p;
    for (rec::Status s = engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, h.id, 0), rec::Bytes(p));
         s == rec::kNoError && p.id == h.id; s = engine.ReadNext(objects::PointIndex, rec::Bytes(p))) {
        if (h.kind == objects::kKindRoute && p.number >= core::kRouteExtraFirstSlot) break;
        QPoint at;
        if (!view->GeoToScreen(ChartPositionOf(p.lat, p.lon), at)) continue;
        if (Near(at, mouse)) {
            hit.pointIndex = static_cast<int>(points.size());
            return true;
        }
        points.push_back(at);
    }
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (NearLeg(points[i], points[i + 1], mouse)) {
            hit.leg = static_cast<int>(i);
            return true;
        }
    return false;
}

StoredObjectHit StoredObjectPicker::PickObjects(int16_t kind, StoredObjectAction action, QPoint mouse,
                                                const StoredObjectPickChoices& choices)
{
    StoredObjectHit hit;
    if (!program_.MainView()) return hit;
    rec::RecordEngine& engine = store_.Engine();
    std::vector<IdRecord> headers;
    IdRecord h;
    for (rec::Status s = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, kind, 0),
                                            rec::Bytes(h));
         s == rec::kNoError && h.kind == kind; s = engine.ReadNext(objects::KindIdIndex, rec::Bytes(h)))
        headers.push_back(h);
    const objects::ObjectFilter filter = objects::CurrentObjectFilter();
    const MarinerObjectChoices shown = program_.ObjectChoices();
    const QRect chartArea = shown.chartArea;
    for (const IdRecord& header : headers) {
        if (!Taken(header, action, choices, shown) || !SelectionLets(filter, header, action)) continue;
        const bool hitNow =
            kind <= objects::kKindLine ? HitsPoints(header, mouse, hit) : HitsHeader(header, mouse, chartArea);
        if (!hitNow) continue;
        hit.hit = true;
        hit.header = header;
        Act(action, kind, choices, hit);
        return hit;
    }
    return hit;
}

StoredObjectHit StoredObjectPicker::TestObject(int32_t id, QPoint mouse)
{
    StoredObjectHit hit;
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    if (!program_.MainView() || engine.ReadEqual(objects::IdIndex, StoreKey::Id(engine, id), rec::Bytes(h)) != rec::kNoError)
        return hit;
    hit.hit = h.kind <= objects::kKindLine ? HitsPoints(h, mouse, hit)
                                           : HitsHeader(h, mouse, program_.ObjectChoices().chartArea);
    if (hit.hit) hit.header = h;
    return hit;
}

void StoredObjectPicker::Act(StoredObjectAction action, int16_t kind, const StoredObjectPickChoices& choices,
                             StoredObjectHit& hit)
{
    switch (action) {
    case kActionPick:
        store_.PickedHeader = hit.header;
        // The index tool moves the line it picks: the line goes, its copy in PickedHeader is
        // the template of the one the next click places. Only routes in hand reach here.
        if (kind == objects::kKindIndexLine && !choices.queryButton) {
            store_.DeleteObject(kind, hit.header.id);
            hit.removed = true;
        }
        break;
    case kActionDelete:
        store_.DeleteObject(kind, hit.header.id);
        hit.removed = true;
        break;
    case kActionSelect:
        if (kind == objects::kKindTrack) store_.AddToShownList(hit.header.id);
        else store_.SelectedObjectId = hit.header.id;
        break;
    }
}

}  // namespace korvan::overlay
