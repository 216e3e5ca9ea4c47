/*
 * Keeps manual updates as rows in three SQLite tables and derives the stored record of each
 * changed object from those rows. write, rejectCell, rejectUpdate and reapply share one pattern:
 * they change the rows first, then call settle, which rebuilds an object from its base row, its
 * latest update and its relation rows. keepBase copies the official record before the first update
 * overwrites it in the object table, and reapply renews that copy after an official update. The
 * class holds no state beside the database, so the tables must exist (ensure) before any other
 * call.
 */
#include "outside/chartengine/store/manual/ManualUpdateTables.h"

#include <algorithm>
#include <set>

#include "outside/chartengine/store/ByteWriter.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"

namespace ce::store {

using korvan::sql::Statement;

namespace {

// The inserts give no seq, so SQLite assigns the largest one present plus one; that makes seq the
// order of writing, on which "first" and "latest" rest. In manual_base the columns from dataset on
// may be null, because a row with present = 0 has no official state to hold. manual_relation
// accepts the same pair twice; settle drops the repeats.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS manual_update(
  seq INTEGER PRIMARY KEY, id BLOB UNIQUE NOT NULL, cell TEXT NOT NULL, object BLOB NOT NULL,
  op INTEGER NOT NULL, flags INTEGER NOT NULL, updated REAL NOT NULL,
  class INTEGER NOT NULL, prim INTEGER NOT NULL,
  west INTEGER NOT NULL, south INTEGER NOT NULL, east INTEGER NOT NULL, north INTEGER NOT NULL,
  metrics BLOB, attrs BLOB, key TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS manual_update_by_cell ON manual_update(cell, seq);
CREATE INDEX IF NOT EXISTS manual_update_by_object ON manual_update(object, seq);
CREATE TABLE IF NOT EXISTS manual_base(
  object BLOB PRIMARY KEY, cell TEXT NOT NULL, present INTEGER NOT NULL,
  dataset BLOB, class INTEGER, prim INTEGER, west INTEGER, south INTEGER, east INTEGER, north INTEGER,
  metrics BLOB, attrs BLOB, flags INTEGER, key TEXT, later INTEGER, relations BLOB);
CREATE INDEX IF NOT EXISTS manual_base_by_cell ON manual_base(cell);
CREATE TABLE IF NOT EXISTS manual_relation(cell TEXT NOT NULL, parent BLOB NOT NULL, part BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS manual_relation_by_parent ON manual_relation(parent);
)";

// updateFromRow reads these columns by position, so a change of order here must be made there too.
// Callers append their own WHERE and ORDER BY.
constexpr const char* kUpdateColumns =
    "SELECT id, cell, object, op, flags, updated, class, prim, west, south, east, north, metrics, attrs, key "
    "FROM manual_update";

// The flags of an object that are the manual updates' own.
constexpr uint32_t kManualFlags = kUpdateNotEditable | kUpdateFixedDisplay | kUpdateRemovedFromDisplay | kUpdateObject |
                                  kUpdateAdded | kUpdateWasDeleted | kUpdateMoved | kUpdateAttributesModified;

// Copies at most 16 bytes: a longer blob is cut, and a shorter one leaves the remaining bytes as a
// new GeoId has them.
GeoId idFrom(std::span<const uint8_t> blob)
{
    GeoId id;
    std::copy_n(blob.begin(), std::min<size_t>(blob.size(), 16), id.bytes.begin());
    return id;
}

// The span points into the id itself, so the GeoId must outlive every use of it.
std::span<const uint8_t> bytesOf(const GeoId& id) { return id.bytes; }

// Fills only what a manual_update row stores. The state's data set, object flags, later update and
// pointers are not in the row; settle supplies them before the record is written.
ManualUpdateRow updateFromRow(const Statement& s)
{
    ManualUpdateRow u;
    u.id = idFrom(s.BlobView(0));
    u.cell = s.Text(1);
    u.state.id = idFrom(s.BlobView(2));
    u.operation = UpdateOperation(s.Int(3));
    u.flags = uint32_t(s.Int(4));
    u.date = s.Real(5);
    u.state.classCode = int32_t(s.Int(6));
    u.state.primitive = int32_t(s.Int(7));
    u.state.bounds = {int32_t(s.Int(8)), int32_t(s.Int(9)), int32_t(s.Int(10)), int32_t(s.Int(11))};
    u.state.metrics = s.Blob(12);
    u.state.attributes = unpackAttributes(s.BlobView(13));
    u.state.key = s.Text(14);
    return u;
}

// Writes the 16 bytes of the key and then the indicator for each pointer, with no count in front;
// unpackRelations must keep the same layout.
std::vector<uint8_t> packRelations(const std::vector<ObjectRelation>& relations)
{
    ByteWriter w;
    for (const ObjectRelation& r : relations) {
        w.bytes(r.object.bytes);
        w.i32(r.indicator);
    }
    return w.take();
}

std::vector<ObjectRelation> unpackRelations(std::span<const uint8_t> blob)
{
    std::vector<ObjectRelation> out;
    // Steps through whole entries of 20 bytes, a key of 16 and an indicator of 4. A blob of 50
    // bytes gives the entries at 0 and 20; the last 10 bytes are ignored, and an empty blob gives
    // none.
    for (size_t at = 0; at + 20 <= blob.size(); at += 20) {
        ObjectRelation r{idFrom(blob.subspan(at, 16)), 0};
        ByteReader reader(blob.subspan(at + 16, 4));
        r.indicator = reader.i32();
        out.push_back(r);
    }
    return out;
}

// The official state kept for an object; false when none is kept.
bool loadBase(korvan::sql::Connection& db, const GeoId& object, bool& present, ObjectRecord& out)
{
    Statement get(db,
                  "SELECT present, dataset, class, prim, west, south, east, north, metrics, attrs, flags, key, later, "
                  "relations FROM manual_base WHERE object = ?");
    get.Bind(1, bytesOf(object));
    if (!get.Step()) return false;
    present = get.Int(0) != 0;
    out = {};
    out.id = object;
    // Kept, but as "there was no official object": the caller gets true with present false, and
    // only the id is set in the record.
    if (!present) return true;
    out.dataSet = idFrom(get.BlobView(1));
    out.classCode = int32_t(get.Int(2));
    out.primitive = int32_t(get.Int(3));
    out.bounds = {int32_t(get.Int(4)), int32_t(get.Int(5)), int32_t(get.Int(6)), int32_t(get.Int(7))};
    out.metrics = get.Blob(8);
    out.attributes = unpackAttributes(get.BlobView(9));
    out.flags = uint32_t(get.Int(10));
    out.key = get.Text(11);
    out.laterUpdate = uint32_t(get.Int(12));
    out.related = unpackRelations(get.BlobView(13));
    return true;
}

// The object is the primary key, so storing again replaces its earlier row. A null official
// records that the object has no official state.
void storeBase(korvan::sql::Connection& db, const std::string& cell, const GeoId& object, const ObjectRecord* official)
{
    Statement put(db,
                  "INSERT OR REPLACE INTO manual_base(object, cell, present, dataset, class, prim, west, south, east, north, "
                  "metrics, attrs, flags, key, later, relations) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    put.BindAll(bytesOf(object), std::string_view(cell), int32_t(official ? 1 : 0));
    if (!official) {
        // Parameters 4 to 16 are the 13 columns from dataset to relations; 1 to 3 are already
        // bound.
        for (int i = 4; i <= 16; ++i) put.BindNull(i);
        put.Run();
        return;
    }
    const ObjectRecord& r = *official;
    put.Bind(4, bytesOf(r.dataSet)).Bind(5, r.classCode).Bind(6, r.primitive);
    put.Bind(7, r.bounds.west).Bind(8, r.bounds.south).Bind(9, r.bounds.east).Bind(10, r.bounds.north);
    put.Bind(11, std::span<const uint8_t>(r.metrics)).Bind(12, std::span<const uint8_t>(packAttributes(r.attributes)));
    put.Bind(13, r.flags).Bind(14, std::string_view(r.key)).Bind(15, r.laterUpdate);
    put.Bind(16, std::span<const uint8_t>(packRelations(r.related)));
    put.Run();
}

// The object's state in the object table with its pointers; false when the table has none.
bool loadObject(Database& db, const GeoId& object, ObjectRecord& out)
{
    std::shared_ptr<ChartObject> found;
    if (db.findObject(object, found) != korvan::win::S_OK || !found) return false;
    out = found->record();
    std::vector<ObjectRelation> related;
    // When the pointers can't be read, the record keeps whatever pointers it came with and the
    // object still counts as found.
    if (db.relationsOf(object, related) == korvan::win::S_OK) out.related = std::move(related);
    return true;
}

// A data set's key changes with its update number, so a key saved in an earlier row may be out of
// date; settle asks for the current one each time it writes. Without a current data set the key is
// made from the cell name.
GeoId currentDataSet(Database& db, const std::string& cell)
{
    DataSetRecord set;
    return db.loadCurrentOfCell(cell, set) ? set.id : makeDatasetKey(cell);
}

}  // namespace

// The manual bits are replaced, not accumulated. If the last update set kUpdateMoved and the new
// one carries kUpdateObject | kUpdateAttributesModified, the result has no kUpdateMoved, while
// official bits outside kManualFlags pass through unchanged.
uint32_t changedObjectFlags(uint32_t officialFlags, uint32_t updateFlags) { return (officialFlags & ~kManualFlags) | updateFlags; }

uint32_t updateFlagsOf(UpdateOperation operation)
{
    switch (operation) {
    case UpdateOperation::Add: return kUpdateObject | kUpdateAdded;
    case UpdateOperation::Delete: return kUpdateObject | kUpdateWasDeleted | kUpdateRemovedFromDisplay | kUpdateFixedDisplay;
    case UpdateOperation::ModifyAttributes: return kUpdateObject | kUpdateAttributesModified;
    case UpdateOperation::ModifyGeometry: return kUpdateObject | kUpdateMoved;
    case UpdateOperation::Hide: return kUpdateObject | kUpdateRemovedFromDisplay | kUpdateNotEditable;
    // No display bit is set here, and changedObjectFlags clears the old manual bits, so these
    // flags undo the kUpdateRemovedFromDisplay of an earlier Hide.
    case UpdateOperation::Show: return kUpdateObject;
    }
    return kUpdateObject;
}

// Each statement has IF NOT EXISTS, so running this again does nothing; it also means that a table
// already there is not altered when its definition above changes.
void ManualUpdateTables::ensure() { db_.connection().Exec(kTables); }

void ManualUpdateTables::keepBase(const std::string& cell, const GeoId& object)
{
    bool present = false;
    ObjectRecord kept;
    // The first copy stays. At a second update the object table already holds the result of the
    // first, which would otherwise be saved as the official state.
    if (loadBase(db_.connection(), object, present, kept)) return;
    ObjectRecord official;
    storeBase(db_.connection(), cell, object, loadObject(db_, object, official) ? &official : nullptr);
}

// Inserts all rows before settling anything, so that settle sees the final latest update and every
// pointer. Three updates of one object give three rows but one rewrite of its record.
void ManualUpdateTables::write(const std::vector<ManualUpdateRow>& updates, const std::vector<ManualRelation>& relations)
{
    korvan::sql::Connection& db = db_.connection();
    Statement put(db,
                  "INSERT INTO manual_update(id, cell, object, op, flags, updated, class, prim, west, south, east, north, "
                  "metrics, attrs, key) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  korvan::sql::Reuse::Many);
    std::vector<std::pair<std::string, GeoId>> touched;
    for (const ManualUpdateRow& u : updates) {
        // The official state is kept before the first update of the object changes it.
        keepBase(u.cell, u.state.id);
        const ObjectRecord& s = u.state;
        put.BindAll(bytesOf(u.id), std::string_view(u.cell), bytesOf(s.id), int32_t(u.operation), u.flags, u.date);
        put.Bind(7, s.classCode).Bind(8, s.primitive).Bind(9, s.bounds.west).Bind(10, s.bounds.south);
        put.Bind(11, s.bounds.east).Bind(12, s.bounds.north).Bind(13, std::span<const uint8_t>(s.metrics));
        put.Bind(14, std::span<const uint8_t>(packAttributes(s.attributes))).Bind(15, std::string_view(s.key));
        put.Run();
        touched.emplace_back(u.cell, s.id);
    }
    Statement relate(db, "INSERT INTO manual_relation(cell, parent, part) VALUES(?, ?, ?)", korvan::sql::Reuse::Many);
    for (const ManualRelation& r : relations) {
        relate.BindAll(std::string_view(cellNameOf(r.parent)), bytesOf(r.parent), bytesOf(r.part)).Run();
        // Only the parent's record carries the pointer, so the part needs no rewrite. The parent
        // must have a manual_base row, made by an update of its own, or settle leaves its record
        // as it is.
        touched.emplace_back(cellNameOf(r.parent), r.parent);
    }
    std::set<GeoId> settled;
    for (const auto& [cell, object] : touched)
        if (settled.insert(object).second) settle(cell, object);
}

// Works from the tables alone, whatever change led here, so calling it again gives the same
// result. With no update left it restores the official record or removes an added object;
// otherwise it writes the latest state, or removes the object when there is nothing official to
// apply the updates to.
void ManualUpdateTables::settle(const std::string& cell, const GeoId& object)
{
    korvan::sql::Connection& db = db_.connection();
    bool present = false;
    ObjectRecord base;
    if (!loadBase(db, object, present, base)) return;  // never changed
    ManualUpdateRow latest;
    const bool updated = latestOf(object, latest);
    if (!updated) {
        // Every update was taken back: the official state again, and nothing kept of it.
        if (present) {
            base.dataSet = currentDataSet(db_, cell);
            db_.writeObjectRecord(base);
        } else {
            db_.removeObjectRecord(object);
        }
        // With the base row gone, the next update of this object makes keepBase copy the official
        // state afresh.
        Statement drop(db, "DELETE FROM manual_base WHERE object = ?");
        drop.Bind(1, bytesOf(object)).Run();
        Statement unrelate(db, "DELETE FROM manual_relation WHERE parent = ? OR part = ?");
        unrelate.BindAll(bytesOf(object), bytesOf(object)).Run();
        return;
    }
    if (!present) {
        // An object that was not official: added by an update, or one an official update removed.
        Statement first(db, "SELECT op FROM manual_update WHERE object = ? ORDER BY seq LIMIT 1");
        // The first update decides, not the latest: an object added and then moved has Add first
        // and ModifyGeometry last, and must be shown. One that starts with ModifyGeometry has lost
        // its official object; it leaves the object table, but its rows stay so that reapply can
        // find it should the object return.
        first.Bind(1, bytesOf(object));
        if (!first.Step() || UpdateOperation(first.Int(0)) != UpdateOperation::Add) {
            db_.removeObjectRecord(object);
            return;
        }
    }
    // Each update row holds the object's whole state after it, so the latest row is enough and
    // earlier ones need not be replayed.
    ObjectRecord state = latest.state;
    state.dataSet = currentDataSet(db_, cell);
    state.flags = changedObjectFlags(present ? base.flags : 0, latest.flags);
    state.laterUpdate = present ? base.laterUpdate : 0;
    // Pointers start from the official ones, and those made by updates are added in the order they
    // were inserted.
    state.related = present ? base.related : std::vector<ObjectRelation>{};
    Statement parts(db, "SELECT part FROM manual_relation WHERE parent = ? ORDER BY rowid");
    parts.Bind(1, bytesOf(object));
    while (parts.Step()) {
        // A part related again by a later update of the object is held once.
        const ObjectRelation part{idFrom(parts.BlobView(0)), kRelationSlave};
        if (std::find(state.related.begin(), state.related.end(), part) == state.related.end()) state.related.push_back(part);
    }
    db_.writeObjectRecord(state);
}

std::vector<std::string> ManualUpdateTables::cells()
{
    // With updates 1 in cell A, 2 in B and 3 in A the order is A, B; once update 1 is taken back
    // it is B, A.
    Statement get(db_.connection(), "SELECT cell FROM manual_update GROUP BY cell ORDER BY min(seq)");
    std::vector<std::string> out;
    while (get.Step()) out.push_back(get.Text(0));
    return out;
}

std::vector<ManualUpdateRow> ManualUpdateTables::updatesOfCell(const std::string& cell)
{
    Statement get(db_.connection(), std::string(kUpdateColumns) + " WHERE cell = ? ORDER BY seq");
    get.Bind(1, std::string_view(cell));
    std::vector<ManualUpdateRow> out;
    while (get.Step()) out.push_back(updateFromRow(get));
    return out;
}

bool ManualUpdateTables::latestOf(const GeoId& object, ManualUpdateRow& out)
{
    // Leaves the caller's row untouched when the object has no update.
    Statement get(db_.connection(), std::string(kUpdateColumns) + " WHERE object = ? ORDER BY seq DESC LIMIT 1");
    get.Bind(1, bytesOf(object));
    if (!get.Step()) return false;
    out = updateFromRow(get);
    return true;
}

size_t ManualUpdateTables::rejectCell(const std::string& cell)
{
    korvan::sql::Connection& db = db_.connection();
    // The keys are collected first because settle deletes from manual_base, which must not change
    // under a statement still reading it. Taking them from manual_base also reaches objects that
    // are currently not shown.
    std::vector<GeoId> objects;
    {
        Statement get(db, "SELECT object FROM manual_base WHERE cell = ?");
        get.Bind(1, std::string_view(cell));
        while (get.Step()) objects.push_back(idFrom(get.BlobView(0)));
    }
    Statement drop(db, "DELETE FROM manual_update WHERE cell = ?");
    drop.Bind(1, std::string_view(cell)).Run();
    // Read straight after the delete, because the statements that settle runs would replace the
    // count.
    const size_t taken = size_t(db.Changes());
    for (const GeoId& object : objects) settle(cell, object);
    return taken;
}

bool ManualUpdateTables::rejectUpdate(const std::string& cell, const GeoId& update)
{
    korvan::sql::Connection& db = db_.connection();
    // Matching the cell as well means that a key belonging to another cell's update gives false
    // and changes nothing.
    Statement find(db, "SELECT object FROM manual_update WHERE id = ? AND cell = ?");
    find.BindAll(bytesOf(update), std::string_view(cell));
    if (!find.Step()) return false;
    // The key is copied out before Reset ends the read, and before the delete removes the row that
    // names the object.
    const GeoId object = idFrom(find.BlobView(0));
    find.Reset();
    Statement drop(db, "DELETE FROM manual_update WHERE id = ?");
    drop.Bind(1, bytesOf(update)).Run();
    settle(cell, object);
    return true;
}

// Run after the official objects were replaced, it sorts each object with a base row into one of
// three cases: gone from the object table, present as an official record, or still the record an
// update left. The base is renewed in the first two, and every object is then settled, which also
// gives it the current data set key.
size_t ManualUpdateTables::reapply(const std::string& cell, std::vector<GeoId>& orphaned)
{
    korvan::sql::Connection& db = db_.connection();
    std::vector<std::pair<GeoId, bool>> objects;  // with whether it was official
    {
        Statement get(db, "SELECT object, present FROM manual_base WHERE cell = ?");
        get.Bind(1, std::string_view(cell));
        while (get.Step()) objects.emplace_back(idFrom(get.BlobView(0)), get.Int(1) != 0);
    }
    for (const auto& [object, wasOfficial] : objects) {
        ObjectRecord found;
        if (!loadObject(db_, object, found)) {
            // Gone with the official update: an added object is written again; a changed one
            // keeps its updates, not shown.
            if (wasOfficial) orphaned.push_back(object);
            // This sets present to 0, so an object reported as orphaned now is not reported again
            // by the next reapply unless it was official in between.
            storeBase(db, cell, object, nullptr);
        } else if ((found.flags & kUpdateObject) == 0) {
            // A record without kUpdateObject came from the official data. One that has it is the
            // work of settle, and storing it here would turn a manual change into the official
            // state.
            storeBase(db, cell, object, &found);  // the new official state
        }  // else not replaced: the state kept before stays
        settle(cell, object);
    }
    // Counts every object that had a base row in the cell, the orphaned ones included.
    return objects.size();
}

}  // namespace ce::store
