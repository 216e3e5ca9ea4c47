/*
 * Turns drawing and editing steps into object store records: one header per object, points keyed
 * by id and number, and texts for waypoints. The storing, moving and recolouring calls open a
 * Transaction, which remembers the first failure and commits or rolls back when it goes out of
 * scope. Inserting or deleting a waypoint touches points, texts, extra entries and index lines,
 * which have to change together because they refer to each other by number. New records are built
 * in the store's shared HeaderBuffer and PointBuffer, so their content lasts only until the next
 * such call. Route edits are also carried into the route held in memory.
 */
#include "overlay/objects/ObjectStoreWrites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/helpers/Geometry.h"
#include "objects/StoreKeys.h"
#include "objects/StoreRecords.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Trace.h"

namespace korvan::overlay {

using objects::IdRecord;
using objects::InfoHead;
using objects::PointRecord;
using objects::StoreKey;
using rec::Bytes;
using rec::kDuplicateKey;
using rec::kNoError;
using rec::Status;

namespace {

constexpr int kExtraFirst = 500;   // point numbers above it are a route's extra entries
constexpr int kAreaMark = 9999;    // closes a polygon
constexpr int kManOverboard = 50;
constexpr int kEstimatedPosition = 54;
constexpr int kYellow = 4;
constexpr int kPlaceTries = 10000;  // places one unit apart tried for a new object

}  // namespace

// The store unit nearest to the chart position (a chart unit is a twentieth of a store unit, so
// truncating would move a position entered as 59.25 degrees to 59.2499983).
int32_t StoreLatitude(const ce::GeoPoint& p) { return int32_t(std::lround(ce::geo::nrm2deg(p.lat) * 600000.0)); }
// The store counts 600000 units to a degree: 10.5 degrees is 6300000, and 180 degrees is
// 108000000, which fits well into 32 bits.
int32_t StoreLongitude(const ce::GeoPoint& p) { return int32_t(std::lround(ce::geo::nrm2deg(p.lon) * 600000.0)); }
// The parameters come latitude first, but a GeoPoint is filled longitude first.
ce::GeoPoint ChartPositionOf(int32_t storeLat, int32_t storeLon)
{
    return {ce::geo::deg2nrm(storeLon / 600000.0), ce::geo::latDeg2nrm(storeLat / 600000.0)};
}

// One store transaction per call: committed at the end, rolled back when a write failed.
class ObjectStoreWrites::Transaction {
public:
    // When the engine is already in a transaction, this one joins it: it neither begins, commits
    // nor aborts, and leaves that to whoever opened the outer one.
    Transaction(ObjectStoreWrites& writes, const char* what)
        : writes_(writes), what_(what), own_(!writes.store_.Engine().InTransaction())
    {
        if (own_) writes_.store_.Engine().Begin();
    }
    // Commits for callers that return without doing so themselves. An early return that did not go
    // through Check or Failed therefore keeps what was written before it; a call that wants its
    // writes undone has to report the failure first.
    ~Transaction()
    {
        Commit();
        if (!failed_) return;
        rec::RecordEngine& engine = writes_.store_.Engine();
        if (own_) engine.Abort();
        const std::string text = std::string(what_) + ": the object store could not be written (status " +
                                 std::to_string(status_) + "); nothing was changed.";
        win::LogError("ObjectStoreWrites", text);
        writes_.window_.StoreWriteFailed(text);
    }
    // True when `s` is a success; else the whole call fails.
    bool Check(Status s)
    {
        if (s != kNoError) Failed(s);
        return s == kNoError;
    }
    void Failed(Status s)
    {
        // The first status is kept for the message, as later failures may be mere consequences of
        // it.
        if (!failed_) status_ = s;
        failed_ = true;
    }
    // Commits the writes now (once), so that the call's answer says whether they were stored.
    bool Commit()
    {
        if (own_ && !failed_ && !committed_) {
            // Set before the attempt, so that the destructor does not commit a second time after a
            // commit that failed.
            committed_ = true;
            rec::RecordEngine& engine = writes_.store_.Engine();
            if (engine.Commit() != kNoError) Failed(engine.LastIsamError());
        }
        return !failed_;
    }

private:
    ObjectStoreWrites& writes_;
    const char* what_;
    bool own_;
    bool failed_ = false;
    bool committed_ = false;
    Status status_ = kNoError;
};

namespace {

// Adds the point record, or rewrites it when (id, number) is stored.
Status WritePoint(rec::RecordEngine& engine, const PointRecord& point)
{
    // The stored record is read into a buffer of its own so that it does not overwrite the new
    // values. The read is needed even when its content is not: UpdateRecord takes no key and works
    // on the record last read, here and throughout these functions.
    PointRecord stored;
    if (engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, point.id, point.number), Bytes(stored)) == kNoError)
        return engine.UpdateRecord(objects::kPointFile, Bytes(point));
    return engine.InsertRecord(objects::kPointFile, Bytes(point));
}

}  // namespace

// Makes sure that an object just stored can be seen: when the colour filter would hide it, its
// colour and the marks are switched on and the chart is repainted. True means that the filter was
// changed.
bool ObjectStoreWrites::UpdateColourFilter(int colour)
{
    ObjectColourFilter filter = window_.ColourFilter();
    // With the filter off there is nothing to open up, and colours outside 1 to 6 have no bit in
    // it.
    if (!filter.on || colour < 1 || colour > 6) return false;
    // Colour 1 is bit 0, so colour 3 gives the value 4.
    const uint32_t bit = 1u << (colour - 1);
    if ((filter.shownColours & bit) != 0 && filter.marksShown) return false;
    filter.marksShown = true;
    filter.shownColours |= bit;
    window_.SetColourFilter(filter);
    window_.RequestChartRepaint();
    return true;
}

void ObjectStoreWrites::StoreMarkerPoint(const ce::GeoPoint& position, int symbolCode, int colour, double dateTime)
{
    IdRecord& h = store_.HeaderBuffer;
    {
        // The block ends the transaction before the colour filter and the information window are
        // touched; both are reached only when the mark is in the store.
        Transaction t(*this, "Mark");
        const int32_t id = store_.NewObjectId(objects::kKindSymbol);
        h = {};
        h.kind = objects::kKindSymbol;
        h.id = id;
        h.lat1 = StoreLatitude(position);
        h.lon1 = StoreLongitude(position);
        // A dateTime of 0 means that no time was given, and the mark gets the present one.
        h.time = dateTime != 0 ? window_.DateTimeToTimeValue(dateTime) : window_.Now();
        h.type = int16_t(colour);
        // A mark has no point records, so its count field is free to hold the symbol code.
        h.count = int16_t(symbolCode);
        if (symbolCode == kManOverboard && colour == 1) win::StoreFixedText(h.text, sizeof h.text, "MOB");
        // A second mark at the same place (a ship lying still) goes one unit east, as objects do.
        if (!t.Check(store_.AddHeaderNudged(h, false, kPlaceTries)) || !t.Commit()) return;
    }
    UpdateColourFilter(colour);
    const bool automaticFix = symbolCode == kEstimatedPosition && colour == kYellow && window_.AutomaticDeadReckoningFix();
    // The window does not open for an automatic fix, for a mark that already has a text, or while
    // a repaint is pending, such as the one the filter change above asks for.
    if (automaticFix || h.text[0] != '\0' || window_.ChartRepaintRequested()) return;
    // SetStoredPointType finds its object through PickedHeader, so the new mark must be put there
    // before the window opens.
    store_.PickedHeader = h;
    window_.ShowInformationWindow();
}

// An id that is not stored returns false before a transaction is opened, so no write failure is
// reported for it. The mark's time becomes that of the move.
bool ObjectStoreWrites::MoveMarkerPoint(int32_t id, const ce::GeoPoint& position, int symbolCode, int colour)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    if (engine.ReadEqual(objects::IdIndex, StoreKey::Id(engine, id), Bytes(h)) != kNoError) return false;
    Transaction t(*this, "Move mark");
    h.lat1 = StoreLatitude(position);
    h.lon1 = StoreLongitude(position);
    h.type = int16_t(colour);
    h.time = window_.Now();
    // Only a mark keeps its symbol in count; for other kinds the field means something else, such
    // as an index line's offset, and is left alone.
    if (h.kind == objects::kKindSymbol) h.count = int16_t(symbolCode);
    return t.Check(engine.UpdateRecord(objects::kIdFile, Bytes(h))) && t.Commit();
}

// Both ends of the shape fit into the header, so no point records are written. When this returns
// false after a failed write, the transaction has already logged it and told the window.
bool ObjectStoreWrites::StoreShape(int16_t kind, const ce::GeoPoint& first, const ce::GeoPoint& second, int colour,
                                   int16_t bearingTenths)
{
    // Shapes take their ids from one common range, whatever their kind.
    constexpr int kShapeIdRange = 3;
    IdRecord& h = store_.HeaderBuffer;
    {
        Transaction t(*this, "Shape");
        h = {};
        h.kind = kind;
        h.id = store_.NewObjectId(kShapeIdRange);
        h.lat1 = StoreLatitude(first);
        h.lon1 = StoreLongitude(first);
        h.lat2 = StoreLatitude(second);
        h.lon2 = StoreLongitude(second);
        h.time = window_.Now();
        h.type = int16_t(colour);
        h.length = uint16_t(bearingTenths);  // the shape's bearing field
        if (!t.Check(store_.AddHeaderNudged(h, false, kPlaceTries)) || !t.Commit()) return false;
    }
    UpdateColourFilter(colour);
    return true;
}

// Opens no transaction and hands back the status, so that the caller can make the marking part of
// its own. The search is by kind and id together: an id that belongs to another kind of object is
// not found and not changed.
rec::Status ObjectStoreWrites::MarkRoute(int32_t routeId)
{
    constexpr int16_t kReplicatedRouteType = 27;
    rec::RecordEngine& engine = store_.Engine();
    IdRecord route;
    const rec::Status read =
        engine.ReadEqual(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindRoute, routeId), Bytes(route));
    if (read != kNoError) return read;
    route.type = kReplicatedRouteType;
    return engine.UpdateRecord(objects::kIdFile, Bytes(route));
}

bool ObjectStoreWrites::MarkRouteForPartner(int32_t routeId)
{
    Transaction t(*this, "Route replication");
    return t.Check(MarkRoute(routeId)) && t.Commit();
}

// Index lines reuse header fields: time holds the route id, type the leg, count the offset in
// hundredths of a mile. MoveIndexLines and RemoveIndexLines rely on the first two. As type is a
// leg and not a colour here, the colour filter is not consulted.
bool ObjectStoreWrites::StoreIndexLine(const ce::GeoPoint& first, const ce::GeoPoint& second, int32_t routeId,
                                       int16_t leg, int16_t bearingDeg, int16_t offsetHundredths, bool replicateRoute)
{
    constexpr int kIndexLineIdRange = 5;
    IdRecord& h = store_.HeaderBuffer;
    Transaction t(*this, "Index line");
    // Marked within the same transaction, so that the route is not left marked when the index line
    // cannot be stored.
    if (replicateRoute && !t.Check(MarkRoute(routeId))) return false;
    h = {};
    h.kind = objects::kKindIndexLine;
    h.id = store_.NewObjectId(kIndexLineIdRange);
    h.lat1 = StoreLatitude(first);
    h.lon1 = StoreLongitude(first);
    h.lat2 = StoreLatitude(second);
    h.lon2 = StoreLongitude(second);
    h.time = uint32_t(routeId);
    h.type = leg;
    h.length = uint16_t(bearingDeg);
    h.count = offsetHundredths;
    return t.Check(store_.AddHeaderNudged(h, false, kPlaceTries)) && t.Commit();
}

// Expects the header ready in HeaderBuffer. `duplicate` separates a place that is already taken
// from a real write failure, so that the caller can treat the first as an answer and not as an
// error.
bool ObjectStoreWrites::AddFirstHeader(bool failOnDuplicate, bool& duplicate)
{
    IdRecord& h = store_.HeaderBuffer;
    if (failOnDuplicate) {
        const Status s = store_.Engine().InsertRecord(objects::kIdFile, Bytes(h));
        duplicate = s == kDuplicateKey;
        return s == kNoError;
    }
    // Another object starts at the same place: one unit further east until the place is free.
    duplicate = false;
    // When the tries are used up this returns false with `duplicate` still false, and the caller
    // reports it as a failed write.
    return store_.AddHeaderNudged(h, false, kPlaceTries) == kNoError;
}

// Stores one point of an object being drawn. Point number 1 also creates the header and fixes the
// object's id; later points are filed under that id. The store is written and committed first, and
// only then do the filter, the information window and the waypoint's place in the route table
// follow.
bool ObjectStoreWrites::StoreObjectPoint(const ce::GeoPoint& position, int kindCode, bool failOnDuplicate)
{
    const StoreDrawingState drawing = window_.DrawingState();
    const bool sar = kindCode > kSarKindOffset;
    const bool underName = kindCode == kRouteUnderItsName;
    // A search pattern's code carries its kind above the offset; the code for a route under its
    // own name stands for an ordinary route.
    const int kind = sar ? kindCode - kSarKindOffset : underName ? objects::kKindRoute : kindCode;
    const bool route = kind == objects::kKindRoute;
    core::R_typ& active = core::ActiveRoute ? *core::ActiveRoute : core::PrimaryRoute;

    // The line bar's area tool shapes what is drawn with the line tool only: a search pattern
    // is stored as the line or route the search window asked for, whatever tool was last chosen.
    const bool polygon = drawing.polygonTool && !sar;
    window_.RememberStoredPoint(position, window_.ClickPoint());
    const int number = drawing.pointNumber;
    bool openInformation = false;
    // The id left by point 1: a route keeps it in the route record, other objects in the window's
    // current object id. For point 1 itself it is replaced below.
    int32_t objectId = route ? active.routeId : drawing.currentObjectId;
    {
        Transaction t(*this, "Object point");
        if (number == 1) {
            const int32_t id = store_.NewObjectId(kind);
            IdRecord& h = store_.HeaderBuffer;
            h = {};
            h.kind = int16_t(kind);
            h.id = id;
            h.lat1 = StoreLatitude(position);
            h.lon1 = StoreLongitude(position);
            h.time = window_.Now();
            const int colour = sar ? drawing.sarDrawingColour : drawing.drawingColour;
            // A polygon adds 10 to its colour, so colour 3 is stored as 13 and the remainder by 10
            // gives 3 back for the filter. A route gets 2 whatever the drawing colour.
            h.type = int16_t(route ? 2 : colour + (polygon ? 10 : 0));
            if (sar) win::StoreFixedText(h.text, sizeof h.text, "S.A.R.");
            // Copies at most one byte less than the field holds; the header was cleared above, so
            // the name stays terminated.
            if (underName) std::memcpy(h.text, active.name, std::min(sizeof h.text - 1, std::strlen(active.name)));
            bool duplicate = false;
            if (!AddFirstHeader(failOnDuplicate, duplicate)) {
                // A taken place is not marked as a failure: the caller gets false and `duplicate`
                // ends the matter without a message, as nothing was written.
                if (!duplicate) t.Failed(store_.Engine().LastIsamError());
                return false;
            }
            objectId = id;
            if (route) {
                active.routeId = id;
                const NewRouteDefaults defaults = window_.RouteDefaults();
                // Kept in tenths: 12.5 knots becomes 125. The turn value below is scaled in the
                // same way.
                active.defaultSpeed = int16_t(std::lround(defaults.standardSpeedKn * 10));
                active.defaultXtd = int16_t(defaults.standardIndex);
                active.defaultRadius = int16_t(std::lround(defaults.standardTurn * 10));
                openInformation = !underName && id != kNoRouteId && !window_.WaypointDialogVisible();
            } else {
                window_.SetCurrentObjectId(id);
                openInformation = kind == objects::kKindLine;
            }
        }

        PointRecord& p = store_.PointBuffer;
        p = {};
        p.id = objectId;
        p.number = uint16_t(number);
        p.lat = StoreLatitude(position);
        p.lon = StoreLongitude(position);
        p.time = window_.Now();
        // Must come before the route fields, since a route's first point puts its default speed
        // into alarmValue and that value has to win.
        if (drawing.drawingMode == 2) {
            p.speed = drawing.pointTableValue;
            p.alarmValue = int16_t(polygon ? kAreaMark : 0);
        }
        // The first point of a route carries the route's defaults in fields that hold other things
        // at later points.
        if (route && number == 1) {
            const NewRouteDefaults defaults = window_.RouteDefaults();
            p.alarmValue = active.defaultSpeed;
            p.mark = active.defaultXtd;
            p.depth = uint16_t(active.defaultRadius);
            // The safety contour and the world check share one field: 10 m is stored as 10 with
            // the check on and as 110 with it off.
            p.course = int16_t(defaults.safetyContourM + (defaults.worldCheck ? 0 : 100));
        } else if (underName) {
            // The course field names the waypoint here; RenumberExtraEntries reads the same field
            // to find what an extra entry is attached to.
            p.course = int16_t(drawing.currentWaypointIndex);
        }
        if (!t.Check(WritePoint(store_.Engine(), p)) || !t.Commit()) return false;
    }
    if (number == 1) {
        // A route's subtype (2) names no colour: routes are drawn whatever the selection.
        if (!route) UpdateColourFilter(store_.HeaderBuffer.type % 10);
        if (openInformation) {
            store_.PickedHeader = store_.HeaderBuffer;
            window_.ShowInformationWindow();
        }
    } else if (window_.InformationWindowVisible()) {
        window_.HideInformationWindow();
    }
    // Point number n belongs in slot n - 1. Numbers beyond the waypoint table are stored but not
    // entered in it.
    if (route && number >= 1 && number <= core::kRouteMaxWaypoints) {
        core::WP_typ& wp = active.waypoints[number - 1];
        wp.lon = position.lon;
        wp.lat = position.lat;
        const QPoint click = window_.ClickPoint();
        wp.screenX = click.x();
        wp.screenY = click.y();
        // The count follows the number just stored, so points have to arrive in ascending order
        // for it to be the length of the route.
        active.count = number;
    }
    return true;
}

// Gives the numbers in ascending order. Callers renumber from this list and not during the walk,
// because a changed number moves the record within the very index being walked.
bool ObjectStoreWrites::ObjectPointNumbers(int32_t id, std::vector<uint16_t>& numbers)
{
    rec::RecordEngine& engine = store_.Engine();
    PointRecord p;
    numbers.clear();
    Status s = engine.ReadAtLeast(objects::PointIndex, StoreKey::Point(engine, id, 0), Bytes(p));
    while (s == kNoError && p.id == id) {
        numbers.push_back(p.number);
        s = engine.ReadNext(objects::PointIndex, Bytes(p));
    }
    return true;
}

// Keeps a waypoint's text with its point: the text goes to `newNumber`, or is removed when that is
// negative. A point without a text counts as success.
bool ObjectStoreWrites::MoveWaypointText(int32_t id, int oldNumber, int newNumber)
{
    rec::RecordEngine& engine = store_.Engine();
    InfoHead head;
    const Status found = engine.ReadEqual(objects::InfoIndex, StoreKey::Info(engine, id, uint16_t(oldNumber)), Bytes(head));
    if (found != kNoError) return true;  // no text: nothing to move
    if (newNumber < 0) return engine.RemoveVarRecord(objects::kInfoFile) == kNoError;
    const long length = engine.VarRecordLength(objects::kInfoFile);
    // A record shorter than its head has no number field that could be rewritten.
    if (length < long(sizeof(InfoHead))) return false;
    std::vector<uint8_t> record(static_cast<size_t>(length));
    if (engine.ReadVarRecord(objects::kInfoFile, record) != kNoError) return false;
    if (record.size() > objects::kInfoRecordMax) {
        record.resize(objects::kInfoRecordMax);
        record.back() = 0;  // the text stays terminated
    }
    // Only the number in the head changes. The head is copied out and back because the bytes in
    // the vector are not an InfoHead object that could be accessed directly.
    InfoHead moved;
    std::memcpy(&moved, record.data(), sizeof moved);
    moved.number = uint16_t(newNumber);
    std::memcpy(record.data(), &moved, sizeof moved);
    return engine.UpdateVarRecord(objects::kInfoFile, record) == kNoError;
}

// An extra entry keeps its own point number; what changes is the waypoint it is attached to. This
// is why RenumberPoints is told to skip these entries for an edited route.
bool ObjectStoreWrites::RenumberExtraEntries(int32_t id, int n, bool insert)
{
    rec::RecordEngine& engine = store_.Engine();
    core::R_typ& route = core::ActiveRoute ? *core::ActiveRoute : core::PrimaryRoute;
    bool ok = true;
    for (int i = core::kRouteExtraFirstSlot; i < core::kRouteExtraFirstSlot + route.extraCount; ++i) {
        if (!insert && i < core::kRouteSlots && route.waypoints[i].number == n) route.waypoints[i].alarmType = 0;
        PointRecord p;
        if (engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, uint16_t(i)), Bytes(p)) != kNoError)
            continue;
        // The waypoint an extra entry is attached to is kept in its course field.
        const int attached = uint16_t(p.course);
        if (insert) {
            if (attached < n) continue;
            p.course = int16_t(attached + 1);
            // After a failure `ok` stays false and stops further updates and removals, and the
            // caller then rolls back the whole edit.
            ok = ok && engine.UpdateRecord(objects::kPointFile, Bytes(p)) == kNoError;
        } else if (attached == n) {
            ok = ok && engine.RemoveRecord(objects::kPointFile) == kNoError;
        } else if (attached > n) {
            p.course = int16_t(attached - 1);
            ok = ok && engine.UpdateRecord(objects::kPointFile, Bytes(p)) == kNoError;
        }
    }
    return ok;
}

// Leg k runs from point k + 1 to point k + 2. Inserting after point 3 splits leg 2, so its lines
// go and leg 3 becomes 4. Deleting point 3 ends legs 1 and 2, and leg 3 becomes 2.
bool ObjectStoreWrites::MoveIndexLines(int32_t routeId, int n, bool insert)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    Status s = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindIndexLine, 0), Bytes(h));
    // Index lines lie together in this index, so the walk starts at id 0 of their kind and stops
    // at the first record of another. Changing the leg does not disturb it, since the key is made
    // of kind and id.
    for (; s == kNoError && h.kind == objects::kKindIndexLine; s = engine.ReadNext(objects::KindIdIndex, Bytes(h))) {
        if (static_cast<int32_t>(h.time) != routeId) continue;
        const int leg = h.type;
        Status w = kNoError;
        if (insert) {
            if (leg == n - 1) {
                w = engine.RemoveRecord(objects::kIdFile);
            } else if (leg > n - 1) {
                h.type = int16_t(leg + 1);
                w = engine.UpdateRecord(objects::kIdFile, Bytes(h));
            }
        } else {
            if (leg == n - 1 || leg == n - 2) {
                w = engine.RemoveRecord(objects::kIdFile);
            } else if (leg > n - 1) {
                h.type = int16_t(leg - 1);
                w = engine.UpdateRecord(objects::kIdFile, Bytes(h));
            }
        }
        if (w != kNoError) return false;
    }
    return true;
}

// Both ends of the leg range are included. Unlike MoveIndexLines this renumbers nothing: the route
// keeps its number of legs.
bool ObjectStoreWrites::RemoveIndexLines(int32_t routeId, int firstLeg, int lastLeg)
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    Status s = engine.ReadAtLeast(objects::KindIdIndex, StoreKey::KindId(engine, objects::kKindIndexLine, 0), Bytes(h));
    for (; s == kNoError && h.kind == objects::kKindIndexLine; s = engine.ReadNext(objects::KindIdIndex, Bytes(h))) {
        if (static_cast<int32_t>(h.time) != routeId || h.type < firstLeg || h.type > lastLeg) continue;
        if (engine.RemoveRecord(objects::kIdFile) != kNoError) return false;
    }
    return true;
}

// Moves the point first and its text after it. The number `to` has to be free, which callers
// ensure by the order in which they go through the points.
bool ObjectStoreWrites::MovePointNumber(int32_t id, uint16_t from, int to)
{
    rec::RecordEngine& engine = store_.Engine();
    PointRecord p;
    if (engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, from), Bytes(p)) != kNoError) return false;
    p.number = uint16_t(to);
    if (engine.UpdateRecord(objects::kPointFile, Bytes(p)) != kNoError) return false;
    return MoveWaypointText(id, from, to);
}

// Closes gaps in the numbering and returns the first number given anew, or 0 when nothing changed.
// Points 1, 2, 4, 5 and 503 become 1, 2, 3, 4 and 501, and the result is 3.
int ObjectStoreWrites::RepairPointNumbers(int32_t id)
{
    std::vector<uint16_t> numbers;
    ObjectPointNumbers(id, numbers);
    // In stored order every point's expected number is at most its own, so each renumbering
    // moves a point down onto a number no other point holds.
    int expected = 1;
    int firstRepaired = 0;
    for (const uint16_t number : numbers) {
        if (number == 0) continue;  // a header position, not a point of the route
        // The extra entries count from 501, also when 501 itself is not stored.
        if (number > kExtraFirst && expected <= kExtraFirst) expected = kExtraFirst + 1;
        if (number != expected) {
            if (!MovePointNumber(id, number, expected)) continue;  // a point that cannot be rewritten keeps its number
            if (firstRepaired == 0) firstRepaired = expected;
        }
        ++expected;
    }
    return firstRepaired;
}

// Makes room after point n or closes the gap left by it. When deleting, point n must already be
// gone, because the next point takes its number.
bool ObjectStoreWrites::RenumberPoints(int32_t id, int n, bool insert, bool skipExtras)
{
    std::vector<uint16_t> numbers;
    ObjectPointNumbers(id, numbers);
    auto move = [&](uint16_t from, int to) { return MovePointNumber(id, from, to); };
    if (insert) {
        // From the highest number down, so that the target is free each time: with points 1 to 5
        // and n = 3, 5 goes to 6 and then 4 to 5, which leaves 4 for the new point.
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
            if (*it <= n || (skipExtras && *it > kExtraFirst)) continue;
            if (!move(*it, *it + 1)) return false;
        }
        return true;
    }
    // Here the order is ascending for the same reason: 4 goes to 3 before 5 goes to 4.
    for (const uint16_t number : numbers) {
        if (number <= n || (skipExtras && number > kExtraFirst)) continue;
        if (!move(number, number - 1)) return false;
    }
    return true;
}

// Carries an insert or delete into the route in memory. `slot` counts from 0 in the table's own
// order, which may run against the stored one; the caller converts it.
void ObjectStoreWrites::MoveRouteTable(int slot, bool insert, const ce::GeoPoint& at)
{
    core::R_typ& route = core::ActiveRoute ? *core::ActiveRoute : core::PrimaryRoute;
    const int count = std::clamp(route.count, 0, core::kRouteMaxWaypoints);
    if (insert) {
        // An insert needs a free slot and a waypoint before it to copy speed and xtd from, hence
        // at least slot 1. A slot equal to the count appends.
        if (count >= core::kRouteMaxWaypoints || slot < 1 || slot > count) return;
        // Moved from the end backwards because source and target overlap: with 4 waypoints and
        // slot 2, slot 3 goes to 4 before slot 2 goes to 3.
        std::move_backward(route.waypoints + slot, route.waypoints + count, route.waypoints + count + 1);
        const core::WP_typ& before = route.waypoints[slot - 1];
        core::WP_typ added;
        added.lon = at.lon;
        added.lat = at.lat;
        added.screenX = before.screenX;
        added.screenY = before.screenY;
        added.legSpeed = before.legSpeed;
        added.xtd = before.xtd;
        route.waypoints[slot] = std::move(added);
        route.count = count + 1;
    } else {
        if (slot < 0 || slot >= count) return;
        std::move(route.waypoints + slot + 1, route.waypoints + count, route.waypoints + slot);
        // Moving the others down leaves a leftover in the last slot, which is cleared.
        route.waypoints[count - 1] = {};
        route.count = count - 1;
    }
    // A leg's course and distance are kept at the waypoint where it starts. They are worked out
    // again for the whole route; the last waypoint starts no leg and is passed over.
    for (int i = 1; i < route.count; ++i) {
        core::WP_typ& from = route.waypoints[i - 1];
        core::RhumbLineDistBrg(from.legDistance, from.legCourse, {from.lon, from.lat},
                               {route.waypoints[i].lon, route.waypoints[i].lat});
    }
}

// Works on the object being edited in drawing mode 3, else on the route in hand. The table in
// memory is changed only for a route in state 3. No commit is written out: the transaction does it
// on return, and a failure marked on the way rolls back the store's records together.
void ObjectStoreWrites::InsertDeleteWaypoint(int n, bool insert)
{
    const StoreDrawingState drawing = window_.DrawingState();
    core::R_typ& route = core::ActiveRoute ? *core::ActiveRoute : core::PrimaryRoute;
    const bool editing = drawing.drawingMode == 3;
    const int32_t id = editing ? drawing.currentObjectId : route.routeId;
    const bool editedRoute = !editing && route.state == 3;
    Transaction t(*this, insert ? "Insert waypoint" : "Delete waypoint");
    // With 5 waypoints shown against the stored order, deleting shown number 2 means stored point
    // 5 - 2 + 1 = 4.
    if (!editing) {
        // A delete counts in the shown order; the index lines keep their legs in stored order.
        if (!insert && !drawing.routeOrder) n = route.count - n + 1;
        if (!MoveIndexLines(id, n, insert)) return t.Failed(store_.Engine().LastIsamError());
    }
    rec::RecordEngine& engine = store_.Engine();
    if (insert) {
        if (!RenumberPoints(id, n, true, editedRoute)) return t.Failed(engine.LastIsamError());
        if (editedRoute && route.extraCount > 0 && !RenumberExtraEntries(id, n, true))
            return t.Failed(engine.LastIsamError());
        // In a table running against the stored order, 5 waypoints lie as points 5, 4, 3, 2, 1.
        // Inserting after point 2 then means slot 5 - 2 = 3, between points 3 and 2.
        if (editedRoute) MoveRouteTable(drawing.routeOrder ? n : route.count - n, true, drawing.insertPosition);
        PointRecord& p = store_.PointBuffer;
        p = {};
        p.id = id;
        // The number n + 1 was freed by RenumberPoints above; without that step WritePoint would
        // find the old point there and overwrite it.
        p.number = uint16_t(n + 1);
        p.lat = StoreLatitude(drawing.insertPosition);
        p.lon = StoreLongitude(drawing.insertPosition);
        p.time = window_.Now();
        t.Check(WritePoint(engine, p));
        return;
    }
    // The deleted point first (its place then takes the next point).
    PointRecord p;
    // The points behind are moved down only when point n was really stored; otherwise there is no
    // gap to close.
    if (engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, uint16_t(n)), Bytes(p)) == kNoError) {
        if (!t.Check(engine.RemoveRecord(objects::kPointFile))) return;
        if (!MoveWaypointText(id, n, -1)) return t.Failed(engine.LastIsamError());
        if (!RenumberPoints(id, n, false, editedRoute)) return t.Failed(engine.LastIsamError());
    }
    // Extra entries are a route's: a point taken off an edited line leaves the route's alone.
    if (!editing && !RenumberExtraEntries(id, n, false)) return t.Failed(engine.LastIsamError());
    // The count still includes the deleted waypoint here, as MoveRouteTable lowers it. Of 5
    // waypoints in reverse, stored point 4 lies in slot 5 - 4 = 1.
    if (editedRoute) MoveRouteTable(drawing.routeOrder ? n - 1 : route.count - n, false, {});
}

// Without `route` only the position changes. With it the leg geometry is rewritten too, and the
// index lines of the adjoining legs are removed: moving point 3 drops those of legs 1 and 2. For
// point 1 the range starts at -1, which matches no leg.
bool ObjectStoreWrites::MoveStoredPoint(int32_t id, int number, const ce::GeoPoint& at, const RoutePointMove* route)
{
    rec::RecordEngine& engine = store_.Engine();
    PointRecord p;
    if (number < 1 || engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, uint16_t(number)), Bytes(p)) != kNoError)
        return false;
    Transaction t(*this, "Move point");
    p.lat = StoreLatitude(at);
    p.lon = StoreLongitude(at);
    if (route) p.windDirection = route->legGeometry;
    if (!t.Check(engine.UpdateRecord(objects::kPointFile, Bytes(p))) || route == nullptr) return t.Commit();
    PointRecord before;
    // The geometry of the leg into the moved point is kept at the point before it. That record is
    // rewritten only when a value is given, such a point is stored and the value differs.
    if (route->previousLegGeometry && number > 1 &&
        engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, uint16_t(number - 1)), Bytes(before)) == kNoError &&
        before.windDirection != *route->previousLegGeometry) {
        before.windDirection = *route->previousLegGeometry;
        if (!t.Check(engine.UpdateRecord(objects::kPointFile, Bytes(before)))) return false;
    }
    // The index lines of the legs that end and start at the moved waypoint no longer fit. They
    // name their legs in stored order (leg k runs from point k + 1 to point k + 2), whichever
    // way the route in hand runs.
    if (!RemoveIndexLines(id, number - 2, number - 1)) t.Failed(engine.LastIsamError());
    // Returns false after a failure noted just above, so an index line that could not be removed
    // undoes the move of the point as well.
    return t.Commit();
}

// A route point keeps its turn radius in depth and its lane in speed. Other fields are written
// back as they were read; a number below 1 or a point that is not stored returns false with
// nothing written.
bool ObjectStoreWrites::RewriteLegValues(int32_t id, int number, uint16_t turnRadius, uint16_t lane)
{
    rec::RecordEngine& engine = store_.Engine();
    PointRecord p;
    if (number < 1 || engine.ReadEqual(objects::PointIndex, StoreKey::Point(engine, id, uint16_t(number)), Bytes(p)) != kNoError)
        return false;
    Transaction t(*this, "Turn and lane");
    p.depth = turnRadius;
    p.speed = int16_t(lane);
    return t.Check(engine.UpdateRecord(objects::kPointFile, Bytes(p))) && t.Commit();
}

// Recolours the picked object. The header is read afresh by its id, so changes stored since it was
// picked are not overwritten by the older copy. The write is committed when the transaction goes
// out of scope.
void ObjectStoreWrites::SetStoredPointType()
{
    rec::RecordEngine& engine = store_.Engine();
    IdRecord h;
    if (engine.ReadEqual(objects::IdIndex, StoreKey::Id(engine, store_.PickedHeader.id), Bytes(h)) != kNoError) return;
    Transaction t(*this, "Object colour");
    h.type = int16_t(window_.TrackWindowColour());
    t.Check(engine.UpdateRecord(objects::kIdFile, Bytes(h)));
}

}  // namespace korvan::overlay
