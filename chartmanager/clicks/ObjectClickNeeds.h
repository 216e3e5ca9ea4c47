#pragma once
// What the chart clicks need of the mariner-object store and of the windows over it: the store's
// walks that find, select, pick or delete the object under the pointer, the marks, shapes and
// line points the tools write, the symbol and line tool bars' choices, and the data transfer
// that takes its limited area from two clicks on the chart. The main window implements it; tests
// pass their own.

#include <QPoint>

#include <cstdint>

#include "chartmanager/clicks/ChartClickState.h"
#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/GeoTypes.h"

namespace korvan::chartmanager::clicks {

// The store's object kinds the chart tools act on.
enum StoredKind : int16_t {
    kStoredTrack = 1,
    kStoredRoute = 2,
    kStoredLine = 3,
    kStoredSymbol = 5,
    kStoredCircle = 6,
    kStoredRectangle = 7,
    kStoredPositionLine = 8,
    kStoredCurrentArrow = 9,
    kStoredIndexLine = 10,
};

// What a store walk does with the first object of a kind under the pointer.
enum class StoreWalk { Select, Delete, Pick };

struct StoredObjectUnderPointer {
    bool hit = false;
    int32_t id = 0;
    int16_t type = 0;   // the stored colour (1 red .. 6 black; above 10 an area)
    int point = -1;     // 0-based point under the pointer; -1 none
    int leg = -1;       // 0-based leg under the pointer (from point `leg` to the next); -1 none
};

// The symbol tool bar's modes and choices.
struct SymbolToolChoices {
    bool place = false;   // SymbolPlaceMode
    bool move = false;    // SymbolMoveMode
    int symbol = 51;      // SymbolKind
    int colour = 4;       // SymbolColour
};

// A two-click shape as the store keeps it: kind 6 circle .. 10 second current arrow.
struct ShapeObject {
    int16_t kind = kStoredCircle;
    ce::GeoPoint first{};
    ce::GeoPoint second{};
    int colour = 1;               // ObjectColour
    int16_t bearingTenths = 0;    // rhumb-line bearing first -> second, 0.1 degree, truncated
};

class ObjectStoreForChartClicks {
public:
    virtual ~ObjectStoreForChartClicks() = default;

    // ---- Store walks under the pointer (pixel `at`) ----
    // The first object of `kind` under the pointer, acted on as `walk` says; nothing while the
    // store is closed.
    virtual StoredObjectUnderPointer WalkStoredObjects(int16_t kind, StoreWalk walk, QPoint at) = 0;
    // The point or leg of the stored object `id` (a line) under the pointer.
    virtual StoredObjectUnderPointer TestObjectUnderPointer(int32_t id, QPoint at) = 0;
    // The critical point of `route` (its extra entries) under the pointer, as a hit on the stored
    // route the entry names, `point` its slot (501 and on); nothing when none lies within 10 px.
    virtual StoredObjectUnderPointer RouteCriticalPointUnderPointer(const core::R_typ& route, QPoint at) = 0;
    // The line being drawn or edited (the store's current object); 0 none.
    virtual int32_t CurrentLineId() const = 0;
    virtual void SetCurrentLineId(int32_t id) = 0;

    // ---- Marks and shapes ----
    virtual bool LineBarShown() const = 0;
    virtual SymbolToolChoices SymbolTool() const = 0;
    virtual void StoreMarkerPoint(const ce::GeoPoint& at, int symbol, int colour) = 0;
    // The symbol `id` moved to `at` with the symbol number, colour and the current time; false
    // when it is not stored.
    virtual bool MoveSymbol(int32_t id, const ce::GeoPoint& at, int symbol, int colour) = 0;
    // Adds a shape; its new id, 0 when the write failed (nothing is stored then).
    virtual int32_t AddShape(const ShapeObject& shape) = 0;
    // The track picked last (`id`) takes the track window's colour.
    virtual void RecolourTrack(int32_t id) = 0;
    // The past tracks window's delete notice, armed by its Delete button, is disarmed.
    virtual void DisarmTrackDeleteNotice() = 0;
    // The line tool bar's colour button for a stored colour is pressed (none for other types).
    virtual void PressLineColour(int16_t type) = 0;
    // The object window is hidden after a selection.
    virtual void HideObjectWindow() = 0;
    // The object window's list, when it shows sorted with entries, is filled again at its next
    // pass (sorted by distance, it follows a moved chart); a cancelled selection drops the
    // pending refill.
    virtual void RefreshSortedObjectList() = 0;
    virtual void DropObjectListRefresh() = 0;
    // The position line's value entry opened next to a click.
    virtual void OpenPositionLineEntry(QPoint at) = 0;
    virtual void ClosePositionLineEntry() = 0;
    // The symbol and line tools' Finish buttons.
    virtual void FinishSymbols() = 0;
    virtual void FinishLine() = 0;

    // ---- Routes ----
    // Closes the gaps in the stored numbering of route `id` (waypoints 1, 2, ..., extra entries
    // from 501): the first number given to a renumbered point, 0 when the numbering was whole.
    virtual int RepairRoutePointNumbers(int32_t id) = 0;
    // The past track just picked (`id`, the store's picked header) turned into a new stored
    // route within the past tracks window's maximum deviation: the route's id, 0 when it could
    // not be stored.
    virtual int32_t RouteFromTrack(int32_t id) = 0;

    // ---- Route index lines ----
    // The fields of the index line `id` that the last pick walk took (it keeps them when the
    // pick moved the line out of the store); false when that walk took another object.
    virtual bool ReadIndexLine(int32_t id, IndexLineFields& line) = 0;
    // A new index line with `line`'s fields, centred on `at` and running along `bearingDeg` as
    // far as the tool's preview shows it; false when the write failed (nothing is stored then).
    virtual bool AddIndexLine(const IndexLineFields& line, const ce::GeoPoint& at, double bearingDeg) = 0;
    // The index line a pick moved out of the store and no click placed again goes back where it
    // was (a move given up); nothing when no line is in hand.
    virtual void PutBackMovedIndexLine() = 0;

    // ---- Line points ----
    // Point `number` (1-based) of line `id` moved to `at`; false when it is not stored.
    virtual bool MoveLinePoint(int32_t id, int32_t number, const ce::GeoPoint& at) = 0;
    // A point inserted after point `number` (1-based) of the edited line or route at `at`, or
    // point `number` deleted.
    virtual void InsertPointAfter(int32_t number, const ce::GeoPoint& at) = 0;
    virtual void DeleteLinePoint(int32_t number) = 0;

    // ---- Object information ----
    // The object information window shows the stored object (kind, id); for a route the slot
    // of the waypoint picked and the number of its text (slot + 1).
    virtual void ShowObjectInformation(int16_t kind, int32_t id, int waypoint, int infoNumber) = 0;
    virtual void HideObjectInformation() = 0;
    // The object information window shows the point of the recent own track drawn under the
    // pointer (pixel `at`); false when no drawn own-track point lies there.
    virtual bool ShowOwnTrackPointAt(QPoint at) = 0;

    // ---- Data transfer's limited area ----
    // The Data tab waits for its limited area to be drawn on the chart (AreaSelectActive).
    virtual bool DataAreaSelectionActive() const = 0;
    // The area drawn: the Data tab's function runs on it.
    virtual void DataAreaSelected(const SelectedArea& area) = 0;
    // An area may start at this first corner: the weather download area only inside the weather
    // model's coverage.
    virtual bool AreaMayStartAt(const ce::GeoPoint& first) const = 0;
    // After the first corner, the pointer moved: the rectangle from `first` to `pointer` is
    // being drawn.
    virtual void AreaCornerFollows(const ce::GeoPoint& first, const ce::GeoPoint& pointer) = 0;
    // The Data tab's function "Delete" is chosen.
    virtual bool DataDeleteChosen() const = 0;
    // A right click while "Delete" is chosen: the function goes back to "Copy IN from file".
    virtual void CancelDataDelete() = 0;
};

}  // namespace korvan::chartmanager::clicks
