/*
 * Answers hit tests from a list of objects a test fills in pixels, and keeps what the click tools
 * write so the test can check it after the click. A walk or a test by id goes through Test, which
 * looks for a near point first and then for a near leg. Part of the writes change state that later
 * calls read: a deleting walk shrinks the object list, an accepted area ends the pending
 * selection, and an inserted point goes into the route from WorkedRoute(). The rest are appended
 * to typed lists or, as text, to one call list that keeps their order.
 */
#pragma once
// The object store's side of the chart clicks, recorded: stored objects as a list of headers
// with their pixels, and every write the tools ask for as a named call.

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "chartmanager/clicks/ChartClicks.h"
#include "chartmanager/clicks/ObjectClickNeeds.h"
#include "core/state/RouteRecord.h"

namespace korvan::chartmanager::clicks::test {

class FakeStoreForClicks : public ObjectStoreForChartClicks {
public:
    // Points stand in drawing order, because a hit reports positions in this list: point i is
    // points[i], and leg i joins points[i] and points[i + 1].
    struct Object {
        int16_t kind = 0;
        int32_t id = 0;
        int16_t type = 1;
        std::vector<QPoint> points;  // a symbol or shape has one
    };

    StoredObjectUnderPointer WalkStoredObjects(int16_t kind, StoreWalk walk, QPoint at) override
    {
        // Noted before anything is tested, so a walk that finds nothing still shows which kind was
        // asked for and in which order.
        walks.push_back(kind);
        // The first match in list order wins: of two overlapping objects of one kind, the one
        // pushed earlier is returned, and erased or selected.
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            if (it->kind != kind) continue;
            StoredObjectUnderPointer hit = Test(*it, at);
            if (!hit.hit) continue;
            // The erase invalidates the iterator. That does no harm here because the hit was
            // already built as a separate value and the loop is left two lines below.
            if (walk == StoreWalk::Delete) objects.erase(it);
            if (walk == StoreWalk::Select) selected = hit.id;
            return hit;
        }
        return {};
    }
    StoredObjectUnderPointer TestObjectUnderPointer(int32_t id, QPoint at) override
    {
        // The kind is not compared, so a test needs ids that differ across kinds. The first object
        // with the id decides, even when the pointer misses it.
        for (const Object& o : objects)
            if (o.id == id) return Test(o, at);
        return {};
    }
    StoredObjectUnderPointer RouteCriticalPointUnderPointer(const core::R_typ& route, QPoint at) override
    {
        // Covers just the extra points, which sit in the same waypoint array from
        // kRouteExtraFirstSlot on. The reported point is the array slot, not the position within
        // the extra run: the second extra point gives kRouteExtraFirstSlot + 1.
        for (int slot = core::kRouteExtraFirstSlot; slot < core::kRouteExtraFirstSlot + route.extraCount; ++slot) {
            const core::WP_typ& wp = route.waypoints[slot];
            if (WithinObjectHit({wp.screenX, wp.screenY}, at)) return {.hit = true, .id = wp.id, .point = slot};
        }
        return {};
    }
    int32_t CurrentLineId() const override { return currentLine; }
    void SetCurrentLineId(int32_t id) override { currentLine = id; }
    bool LineBarShown() const override { return lineBar; }
    SymbolToolChoices SymbolTool() const override { return symbols; }
    void StoreMarkerPoint(const ce::GeoPoint& at, int symbol, int colour) override
    {
        marks.push_back({at, symbol, colour});
    }
    bool MoveSymbol(int32_t id, const ce::GeoPoint& at, int symbol, int colour) override
    {
        moved.push_back({id, at, symbol, colour});
        return true;
    }
    int32_t AddShape(const ShapeObject& shape) override
    {
        shapes.push_back(shape);
        // The id is the count after the push, so the first shape gets 1 and 0 is not handed out.
        return int32_t(shapes.size());
    }
    void RecolourTrack(int32_t id) override { Called("recolour " + std::to_string(id)); }
    void PressLineColour(int16_t type) override { pressedColour = type; }
    void HideObjectWindow() override { Called("hide object window"); }
    void RefreshSortedObjectList() override { Called("refresh object list"); }
    void DropObjectListRefresh() override { Called("drop object list refresh"); }
    void DisarmTrackDeleteNotice() override { Called("disarm track delete notice"); }
    void OpenPositionLineEntry(QPoint) override { Called("position line entry"); }
    void ClosePositionLineEntry() override {}
    void FinishSymbols() override { Called("finish symbols"); }
    void FinishLine() override { Called("finish line"); }
    bool MoveLinePoint(int32_t id, int32_t number, const ce::GeoPoint&) override
    {
        Called("move " + std::to_string(id) + ":" + std::to_string(number));
        return true;
    }
    // The contract of the store's insert: an edited route in hand takes the point too.
    void InsertPointAfter(int32_t number, const ce::GeoPoint& at) override
    {
        Called("insert after " + std::to_string(number));
        core::R_typ& route = WorkedRoute();
        if (route.state != kRouteEditing) return;
        // The number counts from 1, so it is also the slot of the new point. With three waypoints
        // and number 1, slots 1 and 2 move to 2 and 3, slot 1 is filled and the count becomes 4.
        // The move runs from the back because the ranges overlap; a forward one would overwrite
        // slots not yet moved. The array needs one free slot behind the last waypoint.
        std::move_backward(route.waypoints + number, route.waypoints + route.count, route.waypoints + route.count + 1);
        // After the shift this slot still holds the waypoint that moved on, so it is reset first;
        // otherwise the new point would keep that one's other fields.
        route.waypoints[number] = core::WP_typ{};
        route.waypoints[number].lon = at.lon;
        route.waypoints[number].lat = at.lat;
        ++route.count;
    }
    void DeleteLinePoint(int32_t number) override { Called("delete point " + std::to_string(number)); }
    bool DataAreaSelectionActive() const override { return areaPending; }
    void DataAreaSelected(const SelectedArea& area) override
    {
        areas.push_back(area);
        // Ends the selection, so DataAreaSelectionActive answers false until a test sets the flag
        // again.
        areaPending = false;
    }
    void AreaCornerFollows(const ce::GeoPoint&, const ce::GeoPoint&) override {}
    // With no function set, every start is allowed. The check comes first because calling an empty
    // std::function throws.
    bool AreaMayStartAt(const ce::GeoPoint& first) const override { return !areaStartRefused || !areaStartRefused(first); }
    std::function<bool(const ce::GeoPoint&)> areaStartRefused;
    bool DataDeleteChosen() const override { return deleteChosen; }
    void CancelDataDelete() override { deleteChosen = false; }
    int RepairRoutePointNumbers(int32_t id) override
    {
        repairedRoutes.push_back(id);
        return repairAnswer;
    }
    int32_t RouteFromTrack(int32_t id) override
    {
        convertedTracks.push_back(id);
        return conversionAnswer;
    }
    void ShowObjectInformation(int16_t kind, int32_t id, int waypoint, int infoNumber) override
    {
        Called("information " + std::to_string(kind) + " " + std::to_string(id) + " " + std::to_string(waypoint) + " " +
               std::to_string(infoNumber));
    }
    void HideObjectInformation() override { Called("hide information"); }
    bool ReadIndexLine(int32_t id, IndexLineFields& line) override
    {
        // On an unknown id the caller's line is left as it was and the answer is false.
        for (const auto& [lineId, fields] : indexLineFields)
            if (lineId == id) {
                line = fields;
                return true;
            }
        return false;
    }
    bool ShowOwnTrackPointAt(QPoint at) override
    {
        for (size_t i = 0; i < ownTrack.size(); ++i)
            if (Near(ownTrack[i], at)) {
                Called("own track point " + std::to_string(i));
                return true;
            }
        return false;
    }
    bool AddIndexLine(const IndexLineFields& line, const ce::GeoPoint& at, double bearingDeg) override
    {
        addedIndexLines.push_back({line, at, bearingDeg});
        return true;
    }
    void PutBackMovedIndexLine() override { Called("put back index line"); }

    // Compares whole strings, numbers included: "move 7:2" is found, "move 7" is not. It tells
    // neither how often nor in which order a call came; read the list itself for that.
    bool Was(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    struct Mark {
        ce::GeoPoint at;
        int symbol, colour;
    };
    struct Move {
        int32_t id;
        ce::GeoPoint at;
        int symbol, colour;
    };
    struct AddedIndexLine {
        IndexLineFields fields;
        ce::GeoPoint at;
        double bearingDeg;
    };
    std::vector<Object> objects;
    std::vector<std::pair<int32_t, IndexLineFields>> indexLineFields;  // of the stored index lines
    std::vector<AddedIndexLine> addedIndexLines;
    std::vector<int16_t> walks;
    std::vector<Mark> marks;
    std::vector<Move> moved;
    std::vector<ShapeObject> shapes;
    std::vector<SelectedArea> areas;
    std::vector<std::string> calls;
    SymbolToolChoices symbols;
    std::vector<QPoint> ownTrack;  // the drawn own-track points by ring slot
    int32_t currentLine = 0, selected = 0;
    std::vector<int32_t> repairedRoutes;
    int repairAnswer = 0;
    std::vector<int32_t> convertedTracks;  // the tracks turned into routes
    int32_t conversionAnswer = 0;          // the id of the route made of a track
    int16_t pressedColour = 0;
    bool lineBar = false, areaPending = false, deleteChosen = false;

private:
    // A square, not a circle: an offset of (10, 10) is near, (11, 0) is not.
    static bool Near(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 10 && std::abs(a.y() - b.y()) <= 10; }
    // A point within 10 px, else a leg whose middle third lies within 10 px (enough for tests).
    static StoredObjectUnderPointer Test(const Object& o, QPoint at)
    {
        StoredObjectUnderPointer hit{.hit = true, .id = o.id, .type = o.type};
        // Points go before legs, so a click near an end is a point even where the leg would match
        // too. On a leg 16 px long along one axis the middle is 8 px from both ends, and a click
        // there reports a point.
        for (size_t i = 0; i < o.points.size(); ++i)
            if (Near(o.points[i], at)) {
                hit.point = int(i);
                return hit;
            }
        // Written as i + 1 < size because size() - 1 would wrap round on an empty list. An object
        // with one point has no leg to test. The test is made at the leg's midpoint: for (100,
        // 300) to (500, 300) that is (300, 300), so (300, 305) hits leg 0 and (200, 300) misses.
        for (size_t i = 0; i + 1 < o.points.size(); ++i)
            if (Near((o.points[i] + o.points[i + 1]) / 2, at)) {
                hit.leg = int(i);
                return hit;
            }
        return {};
    }
    void Called(const std::string& call) { calls.push_back(call); }
};

}  // namespace korvan::chartmanager::clicks::test
