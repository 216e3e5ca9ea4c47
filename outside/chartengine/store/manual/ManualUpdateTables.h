#pragma once
// Where a database keeps its manual updates, beside the official data:
//   manual_update: one row per update, in the order written: its key, cell, the key of the
//                  object it concerns, operation, UpdateFlags, date, and the object's state after it
//   manual_base:   for each object that updates changed, its official state before them (or
//                  that it had none: an added object)
//   manual_relation: the pointers from an object to its parts that updates made
// The object table holds each changed object in the state its latest update left (the reads
// overlay the updates through it); taking updates back writes the state before them again.
//
// Every call runs inside the caller's transaction on the database's connection and throws on
// a storage failure.

#include <cstdint>
#include <string>
#include <vector>

#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/Records.h"

namespace ce {
class Database;
}

namespace ce::store {

// One update: what it did and the object's state after it (its key is the object's key).
struct ManualUpdateRow {
    GeoId id;            // the update's key
    std::string cell;
    UpdateOperation operation = UpdateOperation::Add;
    uint32_t flags = 0;  // UpdateFlags of the update
    double date = 0;     // OLE date (UTC) when it was written
    ObjectRecord state;  // id = the object's key; its attributes as the caller gave them
};

// A pointer from an object to a part that an update made.
struct ManualRelation {
    GeoId parent;
    GeoId part;
};

class ManualUpdateTables {
public:
    explicit ManualUpdateTables(Database& db) : db_(db) {}

    // Makes the tables when the database has none.
    void ensure();
    // Writes updates of one cell with their pointers, then the objects they leave.
    void write(const std::vector<ManualUpdateRow>& updates, const std::vector<ManualRelation>& relations);
    // The cells that hold updates, in the order of their first update.
    std::vector<std::string> cells();
    // The updates of a cell, oldest first.
    std::vector<ManualUpdateRow> updatesOfCell(const std::string& cell);
    // The latest update of an object; false when it has none.
    bool latestOf(const GeoId& object, ManualUpdateRow& out);
    // Takes back every update of a cell; the number taken.
    size_t rejectCell(const std::string& cell);
    // Takes back one update; false when there is none of that key in the cell.
    bool rejectUpdate(const std::string& cell, const GeoId& update);
    // After an official update of the cell replaced its objects: the official states become the
    // states before the updates, and every object the updates changed is written again as they
    // left it. The objects that the official update removed keep their updates, which are then
    // not shown; their keys are appended to `orphaned`. Gives the number of objects kept.
    size_t reapply(const std::string& cell, std::vector<GeoId>& orphaned);

private:
    // Writes the object as its updates leave it, or its official state when it has none left.
    void settle(const std::string& cell, const GeoId& object);
    void keepBase(const std::string& cell, const GeoId& object);
    Database& db_;
};

// The flags an object carries once an update of these flags changed it, from its official flags.
uint32_t changedObjectFlags(uint32_t officialFlags, uint32_t updateFlags);
// The UpdateFlags of an update of that operation.
uint32_t updateFlagsOf(UpdateOperation operation);

}  // namespace ce::store
