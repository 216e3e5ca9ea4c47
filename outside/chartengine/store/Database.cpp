#include "outside/chartengine/store/Database.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstring>
#include <exception>
#include <iterator>
#include <optional>
#include <set>
#include <stdexcept>

#include "outside/chartengine/geo/GeoCross.h"
#include "outside/chartengine/store/ByteWriter.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/store/Guarded.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "outside/sqlite/BlobReader.h"
#include "outside/sqlite/Statement.h"
#include "outside/sqlite/Transaction.h"
#include "platform/win/Trace.h"

namespace ce {

using namespace korvan::win;
using store::guarded;
using korvan::sql::Statement;

namespace {

// 2: objects keep their minimum display scale (SCAMIN, 0 none) in a column of their own.
constexpr int kSchemaVersion = 2;
// The R-tree over the objects' rectangles.
const std::string kRTree = "object_rtree";
// The write-ahead log is copied into the file once it holds this much.
constexpr int64_t kCheckpointBytes = int64_t{64} << 20;

constexpr const char* kSchema = R"(
CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE dataset(
  id BLOB PRIMARY KEY, cell TEXT NOT NULL, info BLOB NOT NULL, intu INTEGER NOT NULL,
  flags INTEGER NOT NULL, kind258 INTEGER NOT NULL, outdated INTEGER NOT NULL, coverage BLOB,
  updated BLOB, parameters BLOB, comment TEXT NOT NULL DEFAULT '');
CREATE TABLE object(
  row INTEGER PRIMARY KEY, id BLOB UNIQUE NOT NULL, dataset BLOB NOT NULL,
  class INTEGER NOT NULL, prim INTEGER NOT NULL,
  west INTEGER NOT NULL, south INTEGER NOT NULL, east INTEGER NOT NULL, north INTEGER NOT NULL,
  metrics BLOB, attrs BLOB, flags INTEGER NOT NULL, key TEXT NOT NULL, later INTEGER NOT NULL,
  scamin INTEGER NOT NULL DEFAULT 0);
CREATE INDEX object_by_dataset ON object(dataset, class);
-- Pointers between objects: from an object to the object it names, with the indicator of the
-- named one (1 master, 2 slave, 3 peer).
CREATE TABLE relation(source BLOB NOT NULL, target BLOB NOT NULL, indicator INTEGER NOT NULL);
CREATE INDEX relation_by_source ON relation(source);
CREATE INDEX relation_by_target ON relation(target);
-- The updates of each cell, and the history they made: kind 1 rows are what update `version`
-- inserted, changed or deleted (flags say which); kind 2 rows are objects as they stood after
-- update `version` (0: the base edition) and that a later update replaced.
CREATE TABLE update_set(cell TEXT NOT NULL, version INTEGER NOT NULL, update_date REAL NOT NULL,
  PRIMARY KEY(cell, version));
CREATE TABLE history(
  row INTEGER PRIMARY KEY, kind INTEGER NOT NULL, cell TEXT NOT NULL, version INTEGER NOT NULL,
  id BLOB NOT NULL, dataset BLOB NOT NULL, class INTEGER NOT NULL, prim INTEGER NOT NULL,
  west INTEGER NOT NULL, south INTEGER NOT NULL, east INTEGER NOT NULL, north INTEGER NOT NULL,
  metrics BLOB, attrs BLOB, flags INTEGER NOT NULL, key TEXT NOT NULL, later INTEGER NOT NULL);
CREATE INDEX history_by_set ON history(kind, cell, version, row);
-- An object's rectangle; one over 180 degrees is held as two rows. Row ids are 2 x object row
-- and 2 x object row + 1.
CREATE VIRTUAL TABLE object_rtree USING rtree_i32(id, minlon, maxlon, minlat, maxlat);
)";

// The safety contour index of a data set (store/ContourIndex.h), kept by an import's finalizing.
// Stores made before it get the table when an index is first kept in them.
constexpr const char* kContourIndexTable =
    "CREATE TABLE IF NOT EXISTS contour_index(dataset BLOB PRIMARY KEY, content BLOB NOT NULL)";

// The lines and areas of objects thinned for smaller display scales (store/DetailLevels.h): one
// row an object and level where the level differs from the one before; an object's levels are
// made once it has a row (a row of level 0 without geometry where no level differs). Stores made
// before it get the table when their levels are first made; the triggers keep the levels with
// their objects for any program that writes the store, so that no level outlives or differs from
// the object it was made of.
constexpr const char* kDetailLevelTable = R"(
CREATE TABLE IF NOT EXISTS object_level(row INTEGER NOT NULL, level INTEGER NOT NULL, metrics BLOB,
  PRIMARY KEY(row, level)) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS object_level_gone AFTER DELETE ON object BEGIN
  DELETE FROM object_level WHERE row = old.row;
END;
CREATE TRIGGER IF NOT EXISTS object_level_changed AFTER UPDATE OF metrics, prim ON object BEGIN
  DELETE FROM object_level WHERE row = old.row;
END;
)";

// One connection serves every thread (SQLite serialises the calls); a writer waits up to five
// seconds for a reader's lock.
bool holdsTable(korvan::sql::Connection& db, std::string_view name)
{
    Statement tables(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    tables.Bind(1, name);
    return tables.Step() && tables.Int(0) > 0;
}

bool holdsMetaTable(korvan::sql::Connection& db) { return holdsTable(db, "meta"); }

korvan::sql::OpenOptions openOptions(bool create)
{
    return {.create = create,
            .threading = korvan::sql::Threading::Serialized,
            .busyTimeout = std::chrono::milliseconds(5000),
            .extendedCodes = true};
}

std::span<const uint8_t> bytesOf(const GeoId& id) { return id.bytes; }

GeoId idFrom(std::span<const uint8_t> blob)
{
    GeoId id;
    std::copy_n(blob.begin(), std::min<size_t>(blob.size(), 16), id.bytes.begin());
    return id;
}

// An object's SCAMIN for its column; 0 when it has none.
int64_t minimumScaleOf(const ObjectRecord& r)
{
    for (const AttributeValue& a : r.attributes) {
        int32_t v = 0;
        if (a.code == kAttrScamin && a.value.ToInt32(v) == S_OK && v > 0) return v;
    }
    return 0;
}

std::vector<uint8_t> packWords(const std::vector<int32_t>& words)
{
    store::ByteWriter w;
    for (int32_t v : words) w.i32(v);
    return w.take();
}

std::vector<int32_t> unpackWords(const std::vector<uint8_t>& blob)
{
    std::vector<int32_t> words(blob.size() / 4);
    store::ByteReader r(blob);
    for (int32_t& v : words) v = r.i32();
    return words;
}


DataSetRecord dataSetFromRow(const Statement& s)
{
    DataSetRecord r;
    r.id = idFrom(s.BlobView(0));
    r.cellName = s.Text(1);
    const std::vector<uint8_t> info = s.Blob(2);
    if (info.size() != sizeof(DatasetInfoRecord)) throw std::runtime_error("damaged information record");
    std::memcpy(&r.info, info.data(), sizeof r.info);
    r.intendedUsage = int32_t(s.Int(3));
    r.flags = uint32_t(s.Int(4));
    r.kind258 = int32_t(s.Int(5));
    r.outdated = int32_t(s.Int(6));
    r.coverage = unpackWords(s.Blob(7));
    const std::vector<int32_t> p = unpackWords(s.Blob(9));
    if (p.size() == 8) {
        r.parameters = {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], {}};
    }
    r.parameters.comment = s.Text(10);
    const std::vector<uint8_t> updated = s.Blob(8);
    for (size_t at = 0; at + 16 <= updated.size(); at += 16) {
        GeoId id;
        std::copy_n(updated.begin() + ptrdiff_t(at), 16, id.bytes.begin());
        r.updatedObjects.push_back(id);
    }
    return r;
}

// Objects that manual updates deleted or hid carry the flag 0x10 (removed from display): the
// reads by place, by class and of a data set's objects leave them out; reads by key find them.
const std::string kShown = " AND (flags & 16) = 0";
constexpr const char* kObjectFields = "SELECT row, id, dataset, class, prim, west, south, east, north, metrics, attrs, flags, key, later";
const std::string kObjectColumns = std::string(kObjectFields) + " FROM object";
const std::string kHistoryColumns = std::string(kObjectFields) + " FROM history";
// The same columns with the geometry of the coarsest level the object keeps up to level ?4, where
// it keeps one (a level that would not differ from the one before is not kept), and its SCAMIN.
const std::string kLevelledObjectColumns =
    "SELECT o.row, id, dataset, class, prim, west, south, east, north, coalesce((SELECT l.metrics FROM object_level l "
    "WHERE l.row = o.row AND l.level BETWEEN 1 AND ?4 ORDER BY l.level DESC LIMIT 1), o.metrics), attrs, flags, key, "
    "later, scamin FROM object o";
constexpr int kLevelledScamin = 14;
// The full columns with the SCAMIN at the same place: the rows a frame reads at the full geometry.
const std::string kObjectColumnsWithScamin = std::string(kObjectFields) + ", scamin FROM object";
// Whether a row read with kLevelledObjectColumns is one its level leaves out: its geometry an
// empty blob (not NULL, which an object without geometry has).
bool leftOutAtLevel(const Statement& get) { return !get.IsNull(9) && get.BlobView(9).empty(); }
constexpr int kHistoryChange = 1;
constexpr int kHistoryReplaced = 2;

// An old version's number in the history: the base edition is 0.
int64_t historyVersion(uint32_t updateNumber) { return updateNumber == kBaseEditionNumber ? 0 : updateNumber; }

// The meta key of property 3.
constexpr const char* kEnabledKey = "enabled";
// The meta key set to "made" once every line and area of the store has its detail levels (a
// store made with them, or one whose levels were made at its opening).
constexpr const char* kLevelsKey = "levels";

constexpr const char* kDataSetColumns =
    "SELECT id, cell, info, intu, flags, kind258, outdated, coverage, updated, parameters, comment FROM dataset";

}  // namespace

Database::Database(std::filesystem::path folder, std::unique_ptr<korvan::sql::Connection> db)
    : folder_(std::move(folder)),
      db_(std::move(db)),
      reads_(std::make_unique<store::StatementPool>(*db_)),
      readers_(std::make_unique<store::ReadConnections>(folder_ / kFileName))
{
}

Database::~Database() = default;

std::shared_ptr<Database> Database::open(const std::filesystem::path& folder, bool create, const std::string& name)
{
    const auto file = folder / kFileName;
    const bool exists = std::filesystem::exists(file);
    if (!exists && !create) throw std::runtime_error("no chart database in " + folder.string());
    if (!exists) std::filesystem::create_directories(folder);
    std::shared_ptr<Database> db(new Database(folder, std::make_unique<korvan::sql::Connection>(file, openOptions(!exists))));
    // Readers go on while an import writes; with the write-ahead log a commit is durable at the
    // next checkpoint and the file is never left corrupt. (The journal mode cannot change inside
    // a transaction, so it is set here, before the schema.)
    // The log is copied into the file (a checkpoint, two disk syncs) once it holds 64 MB, not
    // after every cell of a load: the finalizing after an import copies the rest. The journals
    // of savepoints and the sorts of statements stay in memory.
    // A new file takes pages of 16 KB (before the log: its pages have the file's size), in which
    // the packed metrics of most objects fit without overflow pages.
    if (!exists) db->db_->Exec("PRAGMA page_size = 16384");
    db->db_->Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA temp_store = MEMORY");
    {
        // The checkpoint's threshold counts pages: 64 MB in the file's own pages (older files
        // have pages of 4 KB).
        korvan::sql::Statement pageSize(*db->db_, "PRAGMA page_size");
        const int64_t bytes = pageSize.Step() ? std::max<int64_t>(512, pageSize.Int(0)) : 4096;
        db->db_->Exec("PRAGMA wal_autocheckpoint = " + std::to_string(kCheckpointBytes / bytes));
    }
    // A file without the schema is a database whose making was cut short (the program ended
    // before its first commit): it is made now.
    if (!db->hasSchema()) {
        if (!create) throw std::runtime_error("no chart database in " + folder.string());
        db->createSchema(name.empty() ? folder.filename().string() : name);
    }
    db->readMeta();
    db->detailLevels_ = holdsTable(*db->db_, "object_level");
    return db;
}

bool Database::holdsStore(const std::filesystem::path& folder)
{
    const auto file = folder / kFileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    try {
        korvan::sql::Connection db(file, {.create = false,
                                          .threading = korvan::sql::Threading::SingleOwner,
                                          .busyTimeout = std::chrono::milliseconds(5000),
                                          .extendedCodes = true});
        return holdsMetaTable(db);
    } catch (const std::exception&) {
        return false;  // not a database file at all
    }
}

bool Database::hasSchema() const { return holdsMetaTable(*db_); }

void Database::createSchema(const std::string& name)
{
    korvan::sql::Transaction t(*db_, korvan::sql::Transaction::Begin::Immediate);
    if (hasSchema()) return;  // another connection made it meanwhile
    db_->Exec(kSchema);
    db_->Exec(kContourIndexTable);
    db_->Exec(kDetailLevelTable);
    Statement put(*db_, "INSERT INTO meta(key, value) VALUES(?, ?)");
    put.BindAll(std::string_view("name"), std::string_view(name)).Run();
    put.BindAll(std::string_view("topic"), std::string_view(kDefaultTopic)).Run();
    put.BindAll(std::string_view("identity"), std::string_view(GuidToString(NewGuid()))).Run();
    put.BindAll(std::string_view("schema"), std::string_view(std::to_string(kSchemaVersion))).Run();
    put.BindAll(std::string_view(kLevelsKey), std::string_view("made")).Run();
    t.Commit();
}

void Database::readMeta()
{
    Statement get(*db_, "SELECT key, value FROM meta");
    while (get.Step()) {
        const std::string key = get.Text(0), value = get.Text(1);
        if (key == "name") name_ = value;
        if (key == "identity") identity_ = value;
        if (key == "topic") topic_ = GuidFromString(value).value_or(Guid{});
        if (key == kEnabledKey) enabled_ = value != "0";
        if (key == kLevelsKey) levelsComplete_ = value == "made";
        if (key == "schema" && value == "1") upgradeFromSchema1();
        else if (key == "schema" && value != std::to_string(kSchemaVersion))
            throw std::runtime_error("chart database " + folder_.string() + " has schema " + value);
    }
}

void Database::upgradeFromSchema1()
{
    // Objects stored before keep 0 (no minimum scale known to the store); the queries still test
    // each object's own SCAMIN.
    korvan::sql::Transaction t(*db_, korvan::sql::Transaction::Begin::Immediate);
    db_->Exec("ALTER TABLE object ADD COLUMN scamin INTEGER NOT NULL DEFAULT 0");
    Statement put(*db_, "UPDATE meta SET value = ? WHERE key = 'schema'");
    put.Bind(1, std::string_view(std::to_string(kSchemaVersion))).Run();
    t.Commit();
}

HRESULT Database::setEnabled(bool on)
{
    return guarded("Database::setEnabled", [&] {
        Statement put(*db_, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)");
        put.BindAll(std::string_view(kEnabledKey), std::string_view(on ? "1" : "0")).Run();
        enabled_ = on;
        return S_OK;
    });
}

std::shared_ptr<IManualUpdate> Database::manualUpdate() const
{
    std::lock_guard guard(layerLock_);
    return layer_.lock();
}

void Database::setManualUpdate(const std::shared_ptr<IManualUpdate>& layer)
{
    std::lock_guard guard(layerLock_);
    layer_ = layer;
}

HRESULT Database::property(int32_t id, Variant& out) const
{
    if (id != kDatabaseEnabled) return E_INVALIDARG;
    out = Variant(int32_t(enabled_.load() ? 1 : 0));
    return S_OK;
}

HRESULT Database::setProperty(int32_t id, const Variant& value)
{
    int32_t number = 0;
    if (id != kDatabaseEnabled || value.ToInt32(number) != S_OK) return E_INVALIDARG;
    return setEnabled(number != 0);
}

namespace {

// The R-tree's ids (2 x an object's row, and 2 x row + 1 for a second rectangle over the 180th
// meridian) made the objects' rows, each once and in order: through a bit for each row of their
// span where that is not much larger than their count, else sorted.
void objectRowsOf(std::vector<int64_t>& ids)
{
    if (ids.empty()) return;
    int64_t least = ids.front() / 2, most = least;
    for (int64_t& id : ids) {
        id /= 2;
        least = std::min(least, id);
        most = std::max(most, id);
    }
    const uint64_t span = uint64_t(most) - uint64_t(least) + 1;
    if (span / 64 > 4 * ids.size()) {
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return;
    }
    std::vector<uint64_t> bits(size_t(span / 64 + 1), 0);
    for (const int64_t id : ids) {
        const uint64_t at = uint64_t(id) - uint64_t(least);
        bits[size_t(at / 64)] |= uint64_t{1} << (at % 64);
    }
    ids.clear();
    for (size_t word = 0; word < bits.size(); ++word)
        for (uint64_t b = bits[word]; b != 0; b &= b - 1)
            ids.push_back(int64_t(uint64_t(least) + word * 64 + uint64_t(std::countr_zero(b))));
}

// The page cache of a connection (SQLite's default), and while a batch is open: room for the
// pages a large cell writes, so that none is written to the log before the commit and written
// again after it.
constexpr const char* kCachePragma = "PRAGMA cache_size = -2000";
constexpr const char* kBatchCachePragma = "PRAGMA cache_size = -65536";

}  // namespace

// Batches are savepoints of one name: an inner one that is not committed undoes its own writes.
Database::Batch::Batch(Database& db) : db_(*db.db_), outermost_(!db.db_->InTransaction())
{
    if (outermost_) db_.Exec(kBatchCachePragma);
    txn_ = std::make_unique<korvan::sql::Transaction>(db_, std::string("batch"));
}

Database::Batch::~Batch()
{
    txn_.reset();
    if (!outermost_) return;
    try {
        db_.Exec(kCachePragma);
    } catch (const std::exception& e) {
        korvan::win::LogError("Database::Batch", e.what());
    }
}

HRESULT Database::Batch::commit()
{
    if (done_) return S_FALSE;
    done_ = true;
    return guarded("Database::Batch::commit", [&] {
        txn_->Commit();
        // The commit is in the write-ahead log, which the checkpoint syncs: its pages go to disk
        // while the program goes on (the rest of an import, its finalizing's safety contours).
        if (outermost_) db_.StartLogWriteBack();
        return S_OK;
    });
}

HRESULT Database::addDataSet(const DataSetRecord& r)
{
    return guarded("Database::addDataSet", [&] {
        dropKeptContourIndex(r.id);  // first: a failure below leaves no index of other objects
        Statement put(*db_,
                         "INSERT OR REPLACE INTO dataset(id, cell, info, intu, flags, kind258, outdated, coverage, "
                         "updated, parameters, comment) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const DataSetParameters& q = r.parameters;
        const std::vector<int32_t> parameters{q.horizontalDatum, q.verticalDatum,  q.soundingDatum,    q.depthUnits,
                                              q.heightUnits,     q.positionUnits, q.coordinateFactor, q.soundingFactor};
        std::vector<uint8_t> updated;
        for (const GeoId& u : r.updatedObjects) updated.insert(updated.end(), u.bytes.begin(), u.bytes.end());
        put.BindAll(bytesOf(r.id), std::string_view(r.cellName), std::span<const uint8_t>(toBytes(r.info)),
                    r.intendedUsage, r.flags, r.kind258, r.outdated, std::span<const uint8_t>(packWords(r.coverage)),
                    std::span<const uint8_t>(updated), std::span<const uint8_t>(packWords(parameters)),
                    std::string_view(q.comment));
        put.Run();
        return S_OK;
    });
}

HRESULT Database::removeDataSet(const GeoId& id)
{
    return guarded("Database::removeDataSet", [&] {
        {
            // Kept rectangles go into the R-tree first, outside the batch below, so that the
            // removal finds them.
            std::lock_guard g(writerLock_);
            writeKeptPlaces();
        }
        Batch batch(*this);
        Statement rtree(*db_,
                           "DELETE FROM object_rtree WHERE id IN (SELECT row * 2 FROM object WHERE dataset = ?1 "
                           "UNION ALL SELECT row * 2 + 1 FROM object WHERE dataset = ?1)");
        rtree.Bind(1, bytesOf(id)).Run();
        Statement relations(*db_, "DELETE FROM relation WHERE source IN (SELECT id FROM object WHERE dataset = ?)");
        relations.Bind(1, bytesOf(id)).Run();
        Statement objects(*db_, "DELETE FROM object WHERE dataset = ?");
        objects.Bind(1, bytesOf(id)).Run();
        dropKeptContourIndex(id);
        Statement set(*db_, "DELETE FROM dataset WHERE id = ?");
        set.Bind(1, bytesOf(id)).Run();
        const bool existed = db_->Changes() > 0;
        if (existed) clearHistory(cellNameOf(id));
        batch.commit();
        return existed ? S_OK : S_FALSE;
    });
}

struct Database::ObjectWriter {
    explicit ObjectWriter(const korvan::sql::Connection& db)
        : find(db, "SELECT row FROM object WHERE id = ?", korvan::sql::Reuse::Many),
          dropBox(db, "DELETE FROM object_rtree WHERE id IN (?, ?)", korvan::sql::Reuse::Many),
          drop(db, "DELETE FROM object WHERE row = ?", korvan::sql::Reuse::Many),
          dropRelations(db, "DELETE FROM relation WHERE source = ?", korvan::sql::Reuse::Many),
          relate(db, "INSERT INTO relation(source, target, indicator) VALUES(?, ?, ?)", korvan::sql::Reuse::Many),
          put(db,
              "INSERT INTO object(id, dataset, class, prim, west, south, east, north, metrics, attrs, flags, key, "
              "later, scamin) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              korvan::sql::Reuse::Many),
          box(db, "INSERT INTO object_rtree(id, minlon, maxlon, minlat, maxlat) VALUES(?, ?, ?, ?, ?)",
              korvan::sql::Reuse::Many)
    {
    }
    Statement find, dropBox, drop, dropRelations, relate, put, box;
    // Prepared once the store keeps detail levels.
    std::unique_ptr<Statement> level;
};

namespace {

// Whether a row's packed attributes hold a name; attributes that cannot be read count as one, so
// that the object is kept at every level.
bool namedRow(std::span<const uint8_t> attributes)
{
    try {
        return store::carriesName(unpackAttributes(attributes));
    } catch (const std::exception&) {
        return true;
    }
}

// Writes the detail levels of the object at `row` through `put` (an insert of level, row,
// metrics): those it is thinned for, up to the first that leaves it out, which holds no geometry
// (an empty blob: the level and all coarser ones draw nothing of it); the mark only where no
// level is written (any row of an object says that its levels are made).
void writeDetailLevels(Statement& put, int64_t row, const store::LevelledObject& object, std::span<const uint8_t> metrics)
{
    const uint32_t leftOut = store::firstLevelLeavingOut(object);
    bool written = false;
    const auto write = [&](uint32_t level, std::span<const uint8_t> geometry) {
        // Bound without a copy: the geometry outlives the run.
        put.Bind(1, int64_t(level)).Bind(2, row).BindStaticBlob(3, geometry).Run();
        written = true;
    };
    for (const store::ThinnedLevel& level : store::thinnedLevels(object.primitive, metrics))
        if (leftOut == 0 || level.level < leftOut) write(level.level, level.metrics);
    static constexpr uint8_t kNoGeometry[1] = {};
    if (leftOut != 0) write(leftOut, std::span<const uint8_t>(kNoGeometry, 0));  // empty, not NULL
    if (!written) put.Bind(1, int64_t(store::kLevelsMadeMark)).Bind(2, row).BindNull(3).Run();
}

constexpr const char* kPutLevel = "INSERT OR REPLACE INTO object_level(level, row, metrics) VALUES(?, ?, ?)";

}  // namespace

HRESULT Database::addObject(const ObjectRecord& r) { return addObjects(std::span(&r, 1)); }

HRESULT Database::addObjects(std::span<const ObjectRecord> records)
{
    return guarded("Database::addObjects", [&] {
        std::lock_guard g(writerLock_);
        if (!writer_) writer_ = std::make_unique<ObjectWriter>(*db_);
        if (places_ == Places::Armed) places_ = store::isBareRTree(*db_, kRTree) ? Places::Kept : Places::Direct;
        HRESULT hr = E_FAIL;
        try {
            Batch batch(*this);
            for (size_t i = 0; i < records.size(); ++i)
                if (i == 0 || records[i].dataSet != records[i - 1].dataSet) dropKeptContourIndex(records[i].dataSet);
            for (const ObjectRecord& r : records) writeObject(*writer_, r);
            hr = batch.commit();
        } catch (...) {
            if (places_ == Places::Kept) places_ = Places::Broken;  // the kept ones no longer match the rows
            throw;
        }
        if (FAILED(hr) && places_ == Places::Kept) places_ = Places::Broken;
        return hr;
    });
}

void Database::writeObjectRecord(const ObjectRecord& record)
{
    std::lock_guard g(writerLock_);
    if (!writer_) writer_ = std::make_unique<ObjectWriter>(*db_);
    writeKeptPlaces();
    dropKeptContourIndex(record.dataSet);
    writeObject(*writer_, record);
}

void Database::removeObjectRecord(const GeoId& id)
{
    std::lock_guard g(writerLock_);
    if (!writer_) writer_ = std::make_unique<ObjectWriter>(*db_);
    writeKeptPlaces();
    writer_->find.Bind(1, bytesOf(id));
    const bool found = writer_->find.Step();
    const int64_t row = found ? writer_->find.Int(0) : 0;
    writer_->find.Reset();
    if (!found) return;
    Statement set(*db_, "SELECT dataset FROM object WHERE row = ?");
    if (set.Bind(1, row).Step()) dropKeptContourIndex(idFrom(set.BlobView(0)));
    writer_->dropBox.BindAll(row * 2, row * 2 + 1).Run();
    writer_->drop.Bind(1, row).Run();
    writer_->dropRelations.Bind(1, bytesOf(id)).Run();
}

void Database::writeKeptPlaces()
{
    if (places_ != Places::Kept) return;
    places_ = Places::Direct;
    store::writePackedRTree(*db_, kRTree, std::move(keptPlaces_));
    keptPlaces_.clear();
}

Database::PackedPlaces::PackedPlaces(Database& db) : db_(db)
{
    std::lock_guard g(db_.writerLock_);
    if (db_.places_ != Places::Direct) return;
    db_.places_ = Places::Armed;
    owner_ = true;
}

Database::PackedPlaces::~PackedPlaces()
{
    if (!owner_) return;
    std::lock_guard g(db_.writerLock_);
    db_.places_ = Places::Direct;
    db_.keptPlaces_.clear();
}

HRESULT Database::PackedPlaces::commit()
{
    if (!owner_) return S_FALSE;
    owner_ = false;
    std::lock_guard g(db_.writerLock_);
    const HRESULT hr = guarded("Database::PackedPlaces::commit", [&] {
        if (db_.places_ == Places::Broken) throw std::runtime_error("the rectangles of objects whose writing failed are lost");
        db_.writeKeptPlaces();
        return S_OK;
    });
    db_.places_ = Places::Direct;
    db_.keptPlaces_.clear();
    return hr;
}

void Database::writeObject(ObjectWriter& w, const ObjectRecord& r)
{
    const std::vector<uint8_t> attributes = packAttributes(r.attributes);
    auto put = [&] {
        // The bytes are bound without a copy: the object and its packed attributes outlive the run.
        w.put.BindStaticBlob(1, bytesOf(r.id)).BindStaticBlob(2, bytesOf(r.dataSet));
        w.put.Bind(3, r.classCode).Bind(4, r.primitive).Bind(5, r.bounds.west).Bind(6, r.bounds.south);
        w.put.Bind(7, r.bounds.east).Bind(8, r.bounds.north);
        w.put.BindStaticBlob(9, std::span<const uint8_t>(r.metrics)).BindStaticBlob(10, std::span<const uint8_t>(attributes));
        w.put.Bind(11, r.flags).Bind(12, std::string_view(r.key)).Bind(13, r.laterUpdate).Bind(14, minimumScaleOf(r));
        w.put.Run();
    };
    try {
        put();  // the common case: an object new to the store
    } catch (const korvan::sql::Error& e) {
        if ((e.code & 0xFF) != SQLITE_CONSTRAINT) throw;
        // An object with this id is there: it is replaced, with its rectangle and its pointers.
        w.find.Bind(1, bytesOf(r.id));
        if (!w.find.Step()) throw;
        const int64_t old = w.find.Int(0);
        w.find.Reset();
        w.dropBox.BindAll(old * 2, old * 2 + 1).Run();
        std::erase_if(keptPlaces_, [&](const store::RTreeRow& p) { return p.id / 2 == old; });
        w.drop.Bind(1, old).Run();
        w.dropRelations.Bind(1, bytesOf(r.id)).Run();
        put();
    }
    const int64_t row = db_->LastInsertRowId();
    for (const ObjectRelation& rel : r.related)
        w.relate.BindStaticBlob(1, bytesOf(r.id)).BindStaticBlob(2, bytesOf(rel.object)).Bind(3, rel.indicator).Run();
    if (r.primitive == 0) return;  // no geometry: nothing to find by place
    if (detailLevels_ && (r.primitive == kGeomLine || r.primitive == kGeomArea)) {
        if (!w.level) w.level = std::make_unique<Statement>(*db_, kPutLevel, korvan::sql::Reuse::Many);
        writeDetailLevels(*w.level, row, {r.classCode, r.primitive, r.bounds, store::carriesName(r.attributes)}, r.metrics);
    }
    const auto place = [&](int64_t id, const GeoRect& p) {
        if (places_ == Places::Kept) keptPlaces_.push_back({id, p});
        else w.box.BindAll(id, p.west, p.east, p.south, p.north).Run();
    };
    if (r.bounds.west <= r.bounds.east) {  // the common case: one piece
        place(row * 2, r.bounds);
        return;
    }
    const geo::GeoCover pieces(r.bounds);
    int64_t piece = 0;
    for (const GeoRect& p : pieces.rects()) place(row * 2 + piece++, p);
}

bool Database::keepsContourIndexes()
{
    if (!contourIndexTable_ && holdsTable(*db_, "contour_index")) contourIndexTable_ = true;
    return contourIndexTable_;
}

void Database::dropKeptContourIndex(const GeoId& dataSet)
{
    if (!keepsContourIndexes()) return;
    Statement drop(*db_, "DELETE FROM contour_index WHERE dataset = ?");
    drop.Bind(1, bytesOf(dataSet)).Run();
}

HRESULT Database::keptContourIndex(const GeoId& dataSet, const std::function<void(const korvan::sql::BlobReader&)>& read)
{
    return guarded("Database::keptContourIndex", [&] {
        if (!keepsContourIndexes()) return S_FALSE;
        // Through a connection of its own: the store's connection, which every thread shares,
        // is not held while the index is read, nor its page cache filled with it.
        const store::ReadConnections::Lease reader = readers_->lease();
        const store::StatementPool::Lease get = reader.reads().lease("SELECT rowid FROM contour_index WHERE dataset = ?");
        get->Bind(1, bytesOf(dataSet));
        const bool found = get->Step();
        // Opened while the row's read stands, so that it reads the row found; its bytes go to
        // `read` piece by piece, not copied whole into a column's value first.
        if (found && read) read(korvan::sql::BlobReader(reader.connection(), "contour_index", "content", get->Int(0)));
        get->Reset();
        return found ? S_OK : S_FALSE;
    });
}

HRESULT Database::keepContourIndex(const GeoId& dataSet, const std::function<std::vector<uint8_t>()>& make)
{
    if (db_->InTransaction()) return E_UNEXPECTED;
    return guarded("Database::keepContourIndex", [&] {
        std::lock_guard g(writerLock_);
        Batch batch(*this);
        const std::vector<uint8_t> bytes = make();
        if (bytes.empty()) return S_FALSE;
        db_->Exec(kContourIndexTable);
        Statement put(*db_, "INSERT OR REPLACE INTO contour_index(dataset, content) VALUES(?, ?)");
        put.BindAll(bytesOf(dataSet), std::span<const uint8_t>(bytes)).Run();
        return batch.commit();
    });
}

HRESULT Database::finalize()
{
    return guarded("Database::finalize", [&] {
        // Every table and index analysed (what an optimize pragma would then look at is up to
        // date), the log copied into the file and emptied.
        db_->Exec("ANALYZE; PRAGMA wal_checkpoint(TRUNCATE)");
        return S_OK;
    });
}

bool Database::loadOldVersion(const GeoId& id, DataSetRecord& out)
{
    // A cell as it stood after an update that a later update followed (or its base edition).
    const std::string cell = cellNameOf(id);
    Statement later(*db_, "SELECT 1 FROM update_set WHERE cell = ? AND version > ? LIMIT 1");
    later.BindAll(std::string_view(cell), historyVersion(leadingWord(id)));
    if (!later.Step()) return false;
    Statement find(*db_, std::string(kDataSetColumns) + " WHERE cell = ?");
    find.Bind(1, std::string_view(cell));
    if (!find.Step()) return false;
    out = dataSetFromRow(find);
    out.layer = DataSetLayer::OldVersion;
    out.id = id;
    out.info.updateNumber = uint16_t(historyVersion(leadingWord(id)));
    out.updatedObjects.clear();
    return true;
}

std::vector<DataSetRecord> Database::loadDataSets() { return *currentDataSets(); }

std::shared_ptr<const std::vector<DataSetRecord>> Database::currentDataSets()
{
    const ContentRevision before = revisionNow();
    {
        std::lock_guard g(dataSetsLock_);
        if (dataSets_ && dataSetsRevision_ == before) return dataSets_;
    }
    static const std::string sql = std::string(kDataSetColumns) + " ORDER BY rowid";
    auto out = std::make_shared<std::vector<DataSetRecord>>();
    {
        const store::StatementPool::Lease get = reads_->lease(sql);
        while (get->Step()) out->push_back(dataSetFromRow(*get));
        get->Reset();
    }
    // Kept only when nothing was written while they were read.
    if (revisionNow() == before) {
        std::lock_guard g(dataSetsLock_);
        dataSets_ = out;
        dataSetsRevision_ = before;
    }
    return out;
}

bool Database::loadCurrentOfCell(const std::string& cell, DataSetRecord& out)
{
    static const std::string sql = std::string(kDataSetColumns) + " WHERE cell = ?";
    const store::StatementPool::Lease get = reads_->lease(sql);
    get->Bind(1, std::string_view(cell));
    if (!get->Step()) return false;
    out = dataSetFromRow(*get);
    return true;
}

bool Database::loadDataSet(const GeoId& id, DataSetRecord& out)
{
    static const std::string sql = std::string(kDataSetColumns) + " WHERE id = ?";
    const store::StatementPool::Lease get = reads_->lease(sql);
    get->Bind(1, bytesOf(id));
    if (!get->Step()) return false;
    out = dataSetFromRow(*get);
    return true;
}

std::shared_ptr<Database> Database::holdForOneRead()
{
    Database* const self = this;
    return std::shared_ptr<Database>(self, [store = shared_from_this()](Database*) {});
}

std::shared_ptr<ChartObject> Database::objectFromRow(const Statement& get, std::shared_ptr<Database> owner)
{
    return std::make_shared<ChartObject>(std::move(owner), recordFromRow(get));
}

ObjectRecord Database::recordFromRow(const Statement& get)
{
    ObjectRecord r;
    r.id = idFrom(get.BlobView(1));
    r.dataSet = idFrom(get.BlobView(2));
    r.classCode = int32_t(get.Int(3));
    r.primitive = int32_t(get.Int(4));
    r.bounds = {int32_t(get.Int(5)), int32_t(get.Int(6)), int32_t(get.Int(7)), int32_t(get.Int(8))};
    r.metrics = get.Blob(9);
    r.attributes = unpackAttributes(get.BlobView(10));
    r.flags = uint32_t(get.Int(11));
    r.key = get.Text(12);
    r.laterUpdate = uint32_t(get.Int(13));
    return r;
}

std::vector<std::shared_ptr<ChartObject>> Database::objectsAfter(const DataSetRecord& set, bool coverageOnly,
                                                                 int64_t afterRow, int limit, int64_t& lastRow)
{
    constexpr const char* kPage = " AND row > ? AND (? = 0 OR class IN (?, ?)) ORDER BY row LIMIT ?";
    static const std::string currentSql = kObjectColumns + " WHERE dataset = ?" + kShown + kPage;
    static const std::string historySql = kHistoryColumns + " WHERE kind = ? AND cell = ? AND version = ?" + kPage;
    const store::StatementPool::Lease get = reads_->lease(set.layer == DataSetLayer::Current ? currentSql : historySql);
    if (set.layer == DataSetLayer::Current) {
        get->Bind(1, bytesOf(set.id));
    } else {
        const bool update = set.layer == DataSetLayer::Update;
        get->BindAll(update ? kHistoryChange : kHistoryReplaced, std::string_view(set.cellName),
                     update ? int64_t(leadingWord(set.id)) : historyVersion(leadingWord(set.id)));
    }
    const int first = set.layer == DataSetLayer::Current ? 2 : 4;
    get->Bind(first, afterRow).Bind(first + 1, coverageOnly ? 1 : 0).Bind(first + 2, kClassCoverage);
    get->Bind(first + 3, kClassEngineCoverage).Bind(first + 4, limit);
    std::vector<std::shared_ptr<ChartObject>> out;
    while (get->Step()) {
        lastRow = get->Int(0);
        out.push_back(objectFromRow(*get));
    }
    return out;
}

HRESULT Database::objectOf(const DataSetRecord& set, const GeoId& id, std::shared_ptr<ChartObject>& out)
{
    out.reset();
    return guarded("Database::objectOf", [&] {
        std::unique_ptr<Statement> get;
        if (set.layer == DataSetLayer::Current) {
            get = std::make_unique<Statement>(*db_, kObjectColumns + " WHERE dataset = ? AND id = ?");
            get->BindAll(bytesOf(set.id), bytesOf(id));
        } else {
            const bool update = set.layer == DataSetLayer::Update;
            get = std::make_unique<Statement>(*db_, kHistoryColumns + " WHERE kind = ? AND cell = ? AND version = ? AND id = ?");
            get->BindAll(update ? kHistoryChange : kHistoryReplaced, std::string_view(set.cellName),
                         update ? int64_t(leadingWord(set.id)) : historyVersion(leadingWord(set.id)), bytesOf(id));
        }
        if (!get->Step()) return E_INVALIDARG;
        out = objectFromRow(*get);
        return S_OK;
    });
}

void Database::clearHistory(const std::string& cell)
{
    Statement sets(*db_, "DELETE FROM update_set WHERE cell = ?");
    sets.Bind(1, std::string_view(cell)).Run();
    Statement rows(*db_, "DELETE FROM history WHERE cell = ?");
    rows.Bind(1, std::string_view(cell)).Run();
}

HRESULT Database::setHistory(const std::string& cell, const std::vector<UpdateStep>& steps)
{
    return guarded("Database::setHistory", [&] {
        Batch batch(*this);
        clearHistory(cell);
        Statement set(*db_, "INSERT INTO update_set(cell, version, update_date) VALUES(?, ?, ?)");
        Statement row(*db_,
                         "INSERT INTO history(kind, cell, version, id, dataset, class, prim, west, south, east, north, "
                         "metrics, attrs, flags, key, later) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        auto put = [&](int kind, int64_t version, const ObjectRecord& o) {
            row.BindAll(kind, std::string_view(cell), version, bytesOf(o.id), bytesOf(o.dataSet), o.classCode,
                        o.primitive, o.bounds.west, o.bounds.south, o.bounds.east, o.bounds.north,
                        std::span<const uint8_t>(o.metrics), std::span<const uint8_t>(packAttributes(o.attributes)),
                        o.flags, std::string_view(o.key), o.laterUpdate);
            row.Run();
        };
        for (const UpdateStep& step : steps) {
            set.BindAll(std::string_view(cell), step.updateNumber, step.updateDate).Run();
            for (const ObjectRecord& o : step.changes) put(kHistoryChange, step.updateNumber, o);
            for (const ObjectRecord& o : step.replaced) put(kHistoryReplaced, int64_t(step.updateNumber) - 1, o);
        }
        return batch.commit();
    });
}

HRESULT Database::dataSet(const GeoId& id, DataSetLayer layer, std::shared_ptr<DataSet>& out)
{
    if (layer != DataSetLayer::Update) return dataSet(id, out);
    out.reset();
    return guarded("Database::dataSet", [&] {
        DataSetRecord r;
        if (!loadUpdateDataSet(id, r)) return E_INVALIDARG;
        out = std::make_shared<DataSet>(shared_from_this(), std::move(r));
        return S_OK;
    });
}

bool Database::loadUpdateDataSet(const GeoId& id, DataSetRecord& out)
{
    const std::string cell = cellNameOf(id);
    Statement get(*db_, "SELECT update_date FROM update_set WHERE cell = ? AND version = ?");
    get.BindAll(std::string_view(cell), int64_t(leadingWord(id)));
    if (!get.Step()) return false;
    Statement find(*db_, std::string(kDataSetColumns) + " WHERE cell = ?");
    find.Bind(1, std::string_view(cell));
    if (!find.Step()) return false;
    out = dataSetFromRow(find);
    out.layer = DataSetLayer::Update;
    out.info.updateNumber = uint16_t(leadingWord(id));
    out.info.updateDate = fileTimeFromOleDate(get.Real(0));
    out.id = id;
    out.updatedObjects.clear();
    return true;
}

std::vector<DataSetRecord> Database::loadUpdateDataSets()
{
    std::vector<DataSetRecord> out;
    Statement get(*db_, "SELECT cell, version, update_date FROM update_set ORDER BY cell, version");
    DataSetRecord current;
    while (get.Step()) {
        const std::string cell = get.Text(0);
        if (current.cellName != cell) {
            Statement find(*db_, std::string(kDataSetColumns) + " WHERE cell = ?");
            find.Bind(1, std::string_view(cell));
            if (!find.Step()) continue;
            current = dataSetFromRow(find);
        }
        DataSetRecord r = current;
        r.layer = DataSetLayer::Update;
        r.info.updateNumber = uint16_t(get.Int(1));
        r.info.updateDate = fileTimeFromOleDate(get.Real(2));
        r.id = makeDataSetId(uint32_t(get.Int(1)), cell);
        r.updatedObjects.clear();
        out.push_back(std::move(r));
    }
    return out;
}

HRESULT Database::relationsOf(const GeoId& id, std::vector<ObjectRelation>& out)
{
    out.clear();
    return guarded("Database::relationsOf", [&] {
        static const std::string sql = "SELECT target, indicator FROM relation WHERE source = ? ORDER BY rowid";
        const store::StatementPool::Lease rel = reads_->lease(sql);
        rel->Bind(1, bytesOf(id));
        while (rel->Step()) out.push_back({idFrom(rel->BlobView(0)), int32_t(rel->Int(1))});
        return out.empty() ? S_FALSE : S_OK;
    });
}

HRESULT Database::contentRevision(ContentRevision& out)
{
    return guarded("Database::contentRevision", [&] {
        out = revisionNow();
        return S_OK;
    });
}

ContentRevision Database::revisionNow()
{
    static const std::string sql = "PRAGMA data_version";
    const store::StatementPool::Lease version = reads_->lease(sql);
    if (!version->Step()) throw std::runtime_error("the store's data version is not known");
    return {version->Int(0), sqlite3_total_changes64(db_->Handle())};
}

HRESULT Database::dataSets(std::shared_ptr<DataSetIterator>& out)
{
    out = std::make_shared<DataSetIterator>(shared_from_this());
    return S_OK;
}

HRESULT Database::dataSetSummaries(std::vector<DataSetSummary>& out)
{
    out.clear();
    return guarded("Database::dataSetSummaries", [&] {
        // The columns before the coverage only: the rest of a row is not read.
        static const std::string sql = "SELECT id, info, flags, outdated FROM dataset ORDER BY rowid";
        const store::StatementPool::Lease get = reads_->lease(sql);
        while (get->Step()) {
            DataSetSummary& s = out.emplace_back();
            s.id = idFrom(get->BlobView(0));
            const std::vector<uint8_t> info = get->Blob(1);
            if (info.size() != sizeof(DatasetInfoRecord)) throw std::runtime_error("damaged information record");
            std::memcpy(&s.info, info.data(), sizeof s.info);
            s.flags = uint32_t(get->Int(2));
            s.outdated = int32_t(get->Int(3));
        }
        return out.empty() ? S_FALSE : S_OK;
    });
}

HRESULT Database::updateDataSets(std::shared_ptr<DataSetIterator>& out)
{
    out = std::make_shared<DataSetIterator>(shared_from_this(), DataSetLayer::Update);
    return S_OK;
}

HRESULT Database::dataSet(const GeoId& id, std::shared_ptr<DataSet>& out)
{
    out.reset();
    return guarded("Database::dataSet", [&] {
        DataSetRecord r;
        if (!loadDataSet(id, r) && !loadOldVersion(id, r)) return E_INVALIDARG;
        out = std::make_shared<DataSet>(shared_from_this(), std::move(r));
        return S_OK;
    });
}

HRESULT Database::datasetInfo(const GeoId& id, std::vector<uint8_t>& out)
{
    return guarded("Database::datasetInfo", [&] {
        DataSetRecord r;
        if (!loadDataSet(id, r) && !(isDatasetKey(id) && loadCurrentOfCell(cellNameOf(id), r))) return E_INVALIDARG;
        out = toBytes(r.info);
        return S_OK;
    });
}

HRESULT Database::datasetProperty(const GeoId& id, int32_t property, Variant& out)
{
    return guarded("Database::datasetProperty", [&] {
        DataSetRecord r;
        if (!loadDataSet(id, r)) return E_INVALIDARG;
        return dataSetRecordProperty(r, property, out);
    });
}

HRESULT Database::findObject(const GeoId& id, std::shared_ptr<ChartObject>& out)
{
    out.reset();
    return guarded("Database::findObject", [&] {
        static const std::string sql = kObjectColumns + " WHERE id = ?";
        const store::StatementPool::Lease get = reads_->lease(sql);
        get->Bind(1, bytesOf(id));
        if (!get->Step()) return E_INVALIDARG;
        out = objectFromRow(*get);
        return S_OK;
    });
}

HRESULT Database::objectsOfClasses(const GeoId& dataSet, const std::vector<int32_t>& classes,
                                   std::vector<std::shared_ptr<ChartObject>>& out)
{
    out.clear();
    const HRESULT hr = forEachObjectOfClasses(dataSet, classes, [&](std::shared_ptr<ChartObject> object) {
        out.push_back(std::move(object));
        return true;
    });
    return hr < 0 ? hr : out.empty() ? S_FALSE : S_OK;
}

HRESULT Database::forEachObjectOfClasses(const GeoId& dataSet, const std::vector<int32_t>& classes,
                                         const ObjectVisitor& visit)
{
    return guarded("Database::objectsOfClasses", [&] {
        static const std::string sql = kObjectColumns + " WHERE dataset = ? AND class = ?" + kShown + " ORDER BY row";
        const store::StatementPool::Lease get = reads_->lease(sql);
        bool any = false;
        for (int32_t c : classes) {
            get->BindAll(bytesOf(dataSet), c);
            while (get->Step()) {
                any = true;
                if (!visit(objectFromRow(*get))) return S_FALSE;
            }
            get->Reset();
        }
        return any ? S_OK : S_FALSE;
    });
}

HRESULT Database::objectsIn(const geo::GeoCover& cover, std::vector<std::shared_ptr<ChartObject>>& out,
                            uint32_t displayScale)
{
    out.clear();
    const HRESULT hr = forEachObjectIn(cover, displayScale, nullptr, [&](std::shared_ptr<ChartObject> object) {
        out.push_back(std::move(object));
        return true;
    });
    return hr < 0 ? hr : out.empty() ? S_FALSE : S_OK;
}

HRESULT Database::forEachOfDataSetIn(const GeoRect& window, uint32_t displayScale, uint32_t level, bool drawing,
                                     const GeoId& dataSet, const ObjectVisitor& visit)
{
    // One data set of a walk over several: its rows in the rectangle, the R-tree searched once
    // for them all.
    return guarded("Database::objectsIn", [&] {
        store::ReadConnections::Lease reader = readers_->lease();
        const ContentRevision version = revisionNow();
        reader.holdView();
        const std::vector<int64_t> rows = rowsOfDataSetIn(reader.reads(), window, dataSet, version);
        if (rows.empty()) return S_FALSE;
        bool coversAll = false;
        const store::KeptLevelRecords::Kept kept =
            drawing ? keptAtLevel(rows, dataSet, level, displayScale, version, coversAll) : nullptr;
        std::vector<uint32_t> geometryBytes(rows.size());
        std::atomic<bool> ended{false};
        // For drawing, what is read is kept.
        std::vector<store::KeptObject> gathered;
        const bool gather = drawing && !coversAll;
        const auto handed = [&](std::shared_ptr<ChartObject> object) {
            if (visit(std::move(object))) return true;
            ended = true;
            return false;
        };
        // Where the kept objects hold every row, they are taken without looking each row up among them.
        const bool any = coversAll ? readKeptRows(*kept, rows, displayScale, handed, ended, geometryBytes, nullptr)
                                   : readRows(reader.reads(), rows, displayScale, level, dataSet, kept.get(), handed, ended,
                                              geometryBytes, gather ? &gathered : nullptr);
        if (gather && !ended) keepRead(std::move(gathered), rows, dataSet, level, displayScale, version);
        return any && !ended ? S_OK : S_FALSE;
    });
}

HRESULT Database::forEachObjectIn(const geo::GeoCover& cover, uint32_t displayScale, const GeoId* dataSet,
                                  const ObjectVisitor& visit)
{
    if (dataSet && cover.rects().size() == 1 && !db_->InTransaction())
        return forEachOfDataSetIn(cover.rects().front(), displayScale, 0, false, *dataSet, visit);
    return guarded("Database::objectsIn", [&] {
        // One query per piece of the cover; an object that two pieces find is taken once (with a
        // single piece, no object comes twice and none is remembered).
        std::set<int64_t> rows;
        const bool pieces = cover.rects().size() > 1;
        static const std::string sql =
            kObjectColumns +
            " WHERE row IN (SELECT id / 2 FROM object_rtree WHERE maxlon >= ? AND minlon <= ? "
            "AND maxlat >= ? AND minlat <= ?) AND (?5 = 0 OR scamin = 0 OR scamin >= ?5)" + kShown + " ORDER BY row";
        const store::StatementPool::Lease get = reads_->lease(sql);
        bool any = false;
        for (const GeoRect& r : cover.rects()) {
            get->BindAll(r.west, r.east, r.south, r.north, int64_t(displayScale));
            while (get->Step()) {
                if (dataSet && idFrom(get->BlobView(2)) != *dataSet) continue;  // here: in the statement it keeps SQLite off the R-tree
                if (pieces && !rows.insert(get->Int(0)).second) continue;
                any = true;
                if (!visit(objectFromRow(*get))) return S_FALSE;
            }
            get->Reset();
        }
        return any ? S_OK : S_FALSE;
    });
}

HRESULT Database::forEachObjectInRuns(const geo::GeoCover& cover, uint32_t displayScale, const GeoId& dataSet,
                                      const RunVisitor& visit, const RunFinished& finished, uint32_t drawnAtScale)
{
    const uint32_t level = detailLevelAt(drawnAtScale);
    const bool drawing = drawnAtScale != 0;
    const auto whole = [&] {
        const ObjectVisitor inRunZero = [&](std::shared_ptr<ChartObject> object) { return visit(0, std::move(object)); };
        const HRESULT hr = cover.rects().size() == 1 && !db_->InTransaction()
                               ? forEachOfDataSetIn(cover.rects().front(), displayScale, level, drawing, dataSet, inRunZero)
                               : forEachObjectIn(cover, displayScale, &dataSet, inRunZero);
        finished(0);
        return hr;
    };
    if (cover.rects().size() != 1 || db_->InTransaction()) return whole();
    // What any connection wrote since the rows were found changes the revision: equal before
    // the R-tree is read in a view of its own and after, that view is the revision's; equal once
    // a thread holds its view, that view is the one the rows came from.
    std::vector<int64_t> rows;
    ContentRevision version;
    store::KeptLevelRecords::Kept kept;
    bool gather = false;     // for drawing: what the runs read is kept
    bool coversAll = false;  // the kept objects hold every row: the runs take them, reading nothing
    bool oneView = false;
    const HRESULT found = guarded("Database::objectsIn", [&] {
        store::ReadConnections::Lease reader = readers_->lease();
        version = revisionNow();
        reader.holdView();
        rows = rowsOfDataSetIn(reader.reads(), cover.rects().front(), dataSet, version);
        if (!rows.empty() && drawing) kept = keptAtLevel(rows, dataSet, level, displayScale, version, coversAll);
        gather = drawing && !coversAll;
        oneView = revisionNow() == version;
        return S_OK;
    });
    if (found < 0) return found;
    if (!oneView) return whole();
    const size_t runs = std::min(kMaxObjectRuns, rows.size() / kLeastRowsPerRun);
    korvan::threads::PartPool& pool = store::frameThreads();
    const size_t threads = std::min({pool.threads(), runs, std::max<size_t>(2, rowWork_.threadsWorth(rows, kRowsPerReadThread))});
    if (threads < 2) return whole();
    // The runs are cut to about equal work by the sizes of the rows read before; as their work
    // still differs, each thread takes the next run to be read when it is done with one. A thread
    // whose view is not the rows' one (a write came in between) reads none and leaves the runs to
    // the others; when no thread held that view, nothing was handed and the store is read once
    // more, as one walk. Runs of kept objects alone need no view: they are the store's contents
    // as the rows' view held them.
    const store::RowWork::Runs cut = rowWork_.cut(rows, runs);
    std::vector<uint32_t> geometryBytes(rows.size(), store::RowWork::kNotRead);
    std::vector<std::vector<store::KeptObject>> gathered(gather ? runs : 0);
    std::atomic<size_t> next{0};
    std::atomic<bool> viewHeld{false}, ended{false};
    const HRESULT read = guarded("Database::objectsIn", [&] {
        std::vector<char> any(runs, 0);
        pool.run(threads, [&](size_t) {
            if (next.load() >= runs) return;  // the runs were read meanwhile: no view is needed
            std::optional<store::ReadConnections::Lease> reader;
            if (!coversAll) {
                reader.emplace(readers_->lease());
                reader->holdView();
                if (revisionNow() != version) return;
            }
            viewHeld = true;
            try {
                for (size_t taken = next++; taken < runs; taken = next++) {
                    const size_t run = cut.order[taken];
                    const size_t first = cut.edges[run], count = cut.edges[run + 1] - first;
                    const std::span<const int64_t> some = std::span(rows).subspan(first, count);
                    const std::span<uint32_t> bytes = std::span(geometryBytes).subspan(first, count);
                    const auto handed = [&](std::shared_ptr<ChartObject> object) {
                        if (visit(run, std::move(object))) return true;
                        ended = true;
                        next = runs;  // no run is begun after the end
                        return false;
                    };
                    any[run] = reader ? readRows(reader->reads(), some, displayScale, level, dataSet, kept.get(), handed, ended,
                                                 bytes, gather ? &gathered[run] : nullptr)
                                      : readKeptRows(*kept, some, displayScale, handed, ended, bytes, nullptr);
                    finished(run);
                }
            } catch (...) {
                next = runs;  // the other threads stop after their run
                throw;
            }
        });
        rowWork_.record(rows, geometryBytes);
        // Every row read: the runs, cut in the rows' order, give the objects in turn.
        if (gather && !ended && std::find(geometryBytes.begin(), geometryBytes.end(), store::RowWork::kNotRead) == geometryBytes.end()) {
            std::vector<store::KeptObject> objects;
            size_t count = 0;
            for (const std::vector<store::KeptObject>& run : gathered) count += run.size();
            objects.reserve(count);
            for (std::vector<store::KeptObject>& run : gathered) std::move(run.begin(), run.end(), std::back_inserter(objects));
            keepRead(std::move(objects), rows, dataSet, level, displayScale, version);
        }
        return !ended && std::find(any.begin(), any.end(), 1) != any.end() ? S_OK : S_FALSE;
    });
    return read >= 0 && !viewHeld ? whole() : read;
}

namespace {

// Whether the store holds no more rows than its opening reads through ahead of its first frames.
bool fewEnoughToForetell(store::StatementPool& reads)
{
    static const std::string last = "SELECT max(row) FROM object";
    const store::StatementPool::Lease get = reads.lease(last);
    const int64_t lastRow = get->Step() ? get->Int(0) : 0;
    get->Reset();
    return lastRow <= Database::kMostForetoldRows;
}

}  // namespace

HRESULT Database::makeDetailLevels(size_t mostObjects)
{
    if (levelsComplete_) return S_FALSE;
    return guarded("Database::makeDetailLevels", [&] {
        // A connection of the maker's own: its writes never join a transaction that the store's
        // shared connection holds open for another thread.
        korvan::sql::Connection db(folder_ / kFileName, {.create = false,
                                                         .threading = korvan::sql::Threading::SingleOwner,
                                                         .busyTimeout = std::chrono::milliseconds(5000),
                                                         .extendedCodes = true});
        const bool table = holdsTable(db, "object_level");
        const std::string left =
            std::string("SELECT row, prim, metrics, class, west, south, east, north, attrs FROM object WHERE row > ?1 AND prim IN (2, 3)") +
            (table ? " AND NOT EXISTS (SELECT 1 FROM object_level l WHERE l.row = object.row)" : "") +
            " ORDER BY row LIMIT ?2";
        const auto markComplete = [&] {
            Statement put(db, std::string("INSERT OR REPLACE INTO meta(key, value) VALUES('") + kLevelsKey + "', 'made')");
            put.Run();
            levelsComplete_ = true;
        };
        {
            // Whether anything is left is read first: a store whose levels are all made is not written.
            Statement any(db, left);
            if (!any.BindAll(levelsMadeAfter_.load(), int64_t(1)).Step()) {
                any.Reset();
                korvan::sql::Transaction t(db, korvan::sql::Transaction::Begin::Immediate);
                markComplete();
                t.Commit();
                return S_FALSE;
            }
        }
        // The objects are read within the transaction that writes their levels, so that a write
        // of another connection meanwhile cannot leave a level of an object's earlier geometry.
        korvan::sql::Transaction t(db, korvan::sql::Transaction::Begin::Immediate);
        db.Exec(kDetailLevelTable);
        Statement get(db, left);
        Statement put(db, kPutLevel);
        get.BindAll(levelsMadeAfter_.load(), int64_t(mostObjects));
        int64_t last = levelsMadeAfter_;
        while (get.Step()) {
            last = get.Int(0);
            const store::LevelledObject object{int32_t(get.Int(3)), int32_t(get.Int(1)),
                                               {int32_t(get.Int(4)), int32_t(get.Int(5)), int32_t(get.Int(6)), int32_t(get.Int(7))},
                                               namedRow(get.BlobView(8))};
            writeDetailLevels(put, last, object, get.BlobView(2));
        }
        get.Reset();
        t.Commit();
        levelsMadeAfter_ = last;
        detailLevels_ = true;
        return S_OK;
    });
}

HRESULT Database::foretellRowWork()
{
    return guarded("Database::foretellRowWork", [&] {
        static const std::string sizes =
            "SELECT row, length(metrics) FROM object WHERE row > ?1 ORDER BY row LIMIT " + std::to_string(kForetoldRowsAtOnce);
        store::ReadConnections::Lease reader = readers_->lease();
        if (!fewEnoughToForetell(reader.reads())) return S_FALSE;
        // In pieces, each its own short read: what is held stays small, and a store being written
        // meanwhile is never held up.
        std::vector<int64_t> rows;
        std::vector<uint32_t> bytes;
        int64_t after = -1;
        do {
            rows.clear();
            bytes.clear();
            const store::StatementPool::Lease get = reader.reads().lease(sizes);
            get->Bind(1, after);
            while (get->Step()) {
                rows.push_back(get->Int(0));
                bytes.push_back(uint32_t(std::clamp<int64_t>(get->Int(1), 0, store::RowWork::kNotRead - 1)));
            }
            get->Reset();
            rowWork_.foretell(rows, bytes);
            if (!rows.empty()) after = rows.back();
        } while (rows.size() == kForetoldRowsAtOnce);
        return S_OK;
    });
}

HRESULT Database::foretellDataSetRows()
{
    return guarded("Database::foretellDataSetRows", [&] {
        store::ReadConnections::Lease reader = readers_->lease();
        if (!fewEnoughToForetell(reader.reads())) return S_FALSE;
        const ContentRevision version = revisionNow();
        reader.holdView();
        const store::SetPlaces::Revision revision{version.otherWrites, version.ownWrites};
        for (const DataSetRecord& set : *currentDataSets()) {
            if (setPlaces_.ofDataSet(revision, set.id)) continue;
            store::SetPlaces::Rows rows = rowsOfDataSet(reader.reads(), set.id);
            // Kept only while nothing was written since the view was taken: then the data sets
            // and their rows are the revision's.
            if (revisionNow() != version) return S_FALSE;
            setPlaces_.keepDataSet(revision, set.id, std::move(rows));
        }
        return S_OK;
    });
}

HRESULT Database::openReadConnections()
{
    return guarded("Database::openReadConnections", [&] {
        readers_->openAhead(kReadThreads);
        return S_OK;
    });
}

store::SetPlaces::Rows Database::rowsOfDataSet(store::StatementPool& reads, const GeoId& dataSet)
{
    static const std::string sql = "SELECT row FROM object WHERE dataset = ?1";
    std::vector<int64_t> rows;
    const store::StatementPool::Lease get = reads.lease(sql);
    get->Bind(1, bytesOf(dataSet));
    while (get->Step()) rows.push_back(get->Int(0));
    get->Reset();
    std::sort(rows.begin(), rows.end());
    return std::make_shared<const std::vector<int64_t>>(std::move(rows));
}

std::vector<int64_t> Database::rowsOfDataSetIn(store::StatementPool& reads, const GeoRect& window, const GeoId& dataSet,
                                               const ContentRevision& version)
{
    const store::SetPlaces::Revision revision{version.otherWrites, version.ownWrites};
    store::SetPlaces::Rows found = setPlaces_.search(revision, window);
    store::SetPlaces::Rows ofSet = setPlaces_.ofDataSet(revision, dataSet);
    const bool searched = !found, listed = !ofSet;
    if (!found) {
        std::vector<int64_t> ids;
        store::searchRTree(reads, kRTree, window, ids);
        objectRowsOf(ids);
        found = std::make_shared<const std::vector<int64_t>>(std::move(ids));
    }
    if (!ofSet) ofSet = rowsOfDataSet(reads, dataSet);
    // Kept only when nothing was written meanwhile: then the view they were read in is the revision's.
    if ((searched || listed) && revisionNow() == version) {
        if (searched) setPlaces_.keepSearch(revision, window, found);
        if (listed) setPlaces_.keepDataSet(revision, dataSet, ofSet);
    }
    return store::SetPlaces::common(*found, *ofSet);
}

store::KeptLevelRecords::Kept Database::keptAtLevel(std::span<const int64_t> rows, const GeoId& dataSet, uint32_t level,
                                                   uint32_t displayScale, const ContentRevision& version, bool& coversAll)
{
    coversAll = false;
    const store::KeptLevelRecords::Kept kept = keptLevels_.find({version.otherWrites, version.ownWrites}, dataSet, level);
    if (!kept || !kept->servesScale(displayScale)) return nullptr;
    coversAll = kept->serves(displayScale, rows);
    return kept;
}

store::KeptObject Database::keptObjectOf(const Statement& get, uint32_t level)
{
    store::KeptObject o;
    o.row = get.Int(0);
    o.scamin = get.Int(kLevelledScamin);
    if (level == 0 || !leftOutAtLevel(get)) o.record = std::make_shared<const ObjectRecord>(recordFromRow(get));
    return o;
}

void Database::keepRead(std::vector<store::KeptObject>&& objects, std::span<const int64_t> rows, const GeoId& dataSet,
                        uint32_t level, uint32_t displayScale, const ContentRevision& version)
{
    store::KeptDataSet read;
    read.objects = std::move(objects);
    read.objects.shrink_to_fit();  // kept long: no room beyond what was read
    read.covered.assign(rows.begin(), rows.end());
    read.shownFrom = displayScale;
    // Kept only when nothing was written meanwhile: then the view they were read in is the revision's.
    if (revisionNow() == version) keptLevels_.keep({version.otherWrites, version.ownWrites}, dataSet, level, std::move(read));
}

bool Database::readRows(store::StatementPool& reads, std::span<const int64_t> rows, uint32_t displayScale,
                        uint32_t level, const GeoId& dataSet, const store::KeptDataSet* kept,
                        const std::function<bool(std::shared_ptr<ChartObject>)>& visit,
                        const std::atomic<bool>& ended, std::span<uint32_t> geometryBytes,
                        std::vector<store::KeptObject>* gather)
{
    if (kept) {
        // The rows in runs of those the kept objects cover and those they do not, in their order:
        // the first taken from the kept, the others read.
        std::fill(geometryBytes.begin(), geometryBytes.end(), store::RowWork::kNotRead);
        bool any = false;
        for (size_t begin = 0, end = 0; begin < rows.size() && !ended.load(std::memory_order_relaxed); begin = end) {
            const bool covered = kept->covers(rows[begin]);
            for (end = begin + 1; end < rows.size() && kept->covers(rows[end]) == covered;) ++end;
            const std::span<const int64_t> some = rows.subspan(begin, end - begin);
            const std::span<uint32_t> bytes = geometryBytes.subspan(begin, end - begin);
            if (covered ? readKeptRows(*kept, some, displayScale, visit, ended, bytes, gather)
                        : readRows(reads, some, displayScale, level, dataSet, nullptr, visit, ended, bytes, gather))
                any = true;
        }
        return any;
    }
    // Rows lying close together are read in one pass over their range of the table, passing over
    // the rows between; scattered rows are looked up one by one.
    constexpr int64_t kDenseSpan = 4;  // at most this many table rows for each row read
    bool any = false;
    const std::shared_ptr<Database> hold = holdForOneRead();
    // False once the walk is to end.
    const auto take = [&](const Statement& get, size_t at) {
        if (idFrom(get.BlobView(2)) != dataSet) return true;
        any = true;
        if (gather) {
            // Kept as it is handed: the record shared.
            gather->push_back(keptObjectOf(get, level));
            const std::shared_ptr<const ObjectRecord>& record = gather->back().record;
            if (!record) return true;  // nothing of it is drawn at the level
            geometryBytes[at] = uint32_t(std::min<size_t>(record->metrics.size(), store::RowWork::kNotRead - 1));
            return visit(std::make_shared<ChartObject>(hold, record));
        }
        if (level && leftOutAtLevel(get)) return true;  // nothing of it is drawn at the level
        std::shared_ptr<ChartObject> object = objectFromRow(get, hold);
        geometryBytes[at] = uint32_t(std::min<size_t>(object->record().metrics.size(), store::RowWork::kNotRead - 1));
        return visit(std::move(object));
    };
    const auto goOn = [&] { return !ended.load(std::memory_order_relaxed); };
    // A row passed over (beyond its scale, of another data set) costs little: 0 bytes. Rows not
    // reached before the walk ended are not recorded.
    std::fill(geometryBytes.begin(), geometryBytes.end(), 0);
    size_t reached = 0;  // the rows before it were read or passed over
    if (rows.back() - rows.front() < int64_t(rows.size()) * kDenseSpan) {
        static const std::string full = kObjectColumnsWithScamin + " WHERE row BETWEEN ?1 AND ?2 AND (?3 = 0 OR scamin = 0 OR scamin >= ?3)" + kShown;
        static const std::string thinned =
            kLevelledObjectColumns + " WHERE o.row BETWEEN ?1 AND ?2 AND (?3 = 0 OR scamin = 0 OR scamin >= ?3)" + kShown;
        const store::StatementPool::Lease get = reads.lease(level ? thinned : full);
        get->BindAll(rows.front(), rows.back(), int64_t(displayScale));
        if (level) get->Bind(4, int64_t(level));
        size_t at = 0;
        for (;;) {
            if (!goOn()) break;
            if (!get->Step()) {
                reached = rows.size();
                break;
            }
            const int64_t row = get->Int(0);
            while (rows[at] < row) ++at;  // the last row read is rows.back()
            reached = at;
            if (rows[at] != row) continue;
            reached = at + 1;
            if (!take(*get, at)) break;
        }
    } else {
        static const std::string full = kObjectColumnsWithScamin + " WHERE row = ?1 AND (?2 = 0 OR scamin = 0 OR scamin >= ?2)" + kShown;
        static const std::string thinned =
            kLevelledObjectColumns + " WHERE o.row = ?1 AND (?2 = 0 OR scamin = 0 OR scamin >= ?2)" + kShown;
        const store::StatementPool::Lease get = reads.lease(level ? thinned : full);
        for (; reached < rows.size() && goOn(); ++reached) {
            get->BindAll(rows[reached], int64_t(displayScale));
            if (level) get->Bind(4, int64_t(level));
            const bool more = !get->Step() || take(*get, reached);
            get->Reset();
            if (!more) {
                ++reached;
                break;
            }
        }
    }
    std::fill(geometryBytes.begin() + ptrdiff_t(reached), geometryBytes.end(), store::RowWork::kNotRead);
    return any;
}

bool Database::readKeptRows(const store::KeptDataSet& kept, std::span<const int64_t> rows, uint32_t displayScale,
                            const std::function<bool(std::shared_ptr<ChartObject>)>& visit, const std::atomic<bool>& ended,
                            std::span<uint32_t> geometryBytes, std::vector<store::KeptObject>* gather)
{
    // Both lists rise: the rows are looked up in the kept objects as the two are walked.
    bool any = false;
    const std::shared_ptr<Database> hold = holdForOneRead();
    std::fill(geometryBytes.begin(), geometryBytes.end(), store::RowWork::kNotRead);
    auto at = kept.objects.begin();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (ended.load(std::memory_order_relaxed)) break;
        geometryBytes[i] = 0;
        at = std::lower_bound(at, kept.objects.end(), rows[i], [](const store::KeptObject& o, int64_t row) { return o.row < row; });
        if (at == kept.objects.end()) {
            std::fill(geometryBytes.begin() + ptrdiff_t(i), geometryBytes.end(), 0);
            break;
        }
        if (at->row != rows[i] || !at->shownAt(displayScale)) continue;
        any = true;
        if (gather) gather->push_back(*at);
        if (!at->record) continue;  // nothing of it is drawn at the level
        geometryBytes[i] = uint32_t(std::min<size_t>(at->record->metrics.size(), store::RowWork::kNotRead - 1));
        if (!visit(std::make_shared<ChartObject>(hold, at->record))) break;
    }
    return any;
}

HRESULT Database::placesIn(const geo::GeoCover& cover, std::vector<ObjectPlace>& out)
{
    out.clear();
    return guarded("Database::placesIn", [&] {
        // As forEachObjectIn, reading the columns before the geometry and attributes only.
        std::set<int64_t> rows;
        const bool pieces = cover.rects().size() > 1;
        static const std::string sql =
            std::string("SELECT row, west, south, east, north FROM object WHERE row IN (SELECT id / 2 FROM object_rtree "
                        "WHERE maxlon >= ? AND minlon <= ? AND maxlat >= ? AND minlat <= ?)") +
            kShown + " ORDER BY row";
        const store::StatementPool::Lease get = reads_->lease(sql);
        for (const GeoRect& r : cover.rects()) {
            get->BindAll(r.west, r.east, r.south, r.north);
            while (get->Step()) {
                const int64_t row = get->Int(0);
                if (pieces && !rows.insert(row).second) continue;
                out.push_back({row, {int32_t(get->Int(1)), int32_t(get->Int(2)), int32_t(get->Int(3)), int32_t(get->Int(4))}});
            }
            get->Reset();
        }
        return out.empty() ? S_FALSE : S_OK;
    });
}

HRESULT Database::objectAtRow(int64_t row, std::shared_ptr<ChartObject>& out)
{
    out.reset();
    return guarded("Database::objectAtRow", [&] {
        static const std::string sql = kObjectColumns + " WHERE row = ?";
        const store::StatementPool::Lease get = reads_->lease(sql);
        get->Bind(1, row);
        if (!get->Step()) return E_INVALIDARG;
        out = objectFromRow(*get);
        return S_OK;
    });
}

HRESULT Database::objectsAtRows(std::span<const int64_t> rows, const RowVisitor& visit)
{
    return guarded("Database::objectsAtRows", [&] {
        if (rows.empty()) return S_FALSE;
        // The rows as one JSON array bound to one statement: one read of the file, not one a row.
        static const std::string sql = [] {
            std::string text = kObjectColumns;
            text.append(" WHERE row IN (SELECT value FROM json_each(?))" + kShown + " ORDER BY row");
            return text;
        }();
        std::vector<char> list(rows.size() * 21 + 2);  // a sign and 19 digits and a comma a row
        char* at = list.data();
        *at++ = '[';
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0) *at++ = ',';
            at = std::to_chars(at, list.data() + list.size(), rows[i]).ptr;
        }
        *at++ = ']';
        const auto read = [&](store::StatementPool& reads) {
            const store::StatementPool::Lease get = reads.lease(sql);
            get->BindText(1, std::string_view(list.data(), size_t(at - list.data())));
            bool any = false;
            while (get->Step()) {
                visit(get->Int(0), objectFromRow(*get));
                any = true;
            }
            return any ? S_OK : S_FALSE;
        };
        if (db_->InTransaction()) return read(*reads_);
        const store::ReadConnections::Lease reader = readers_->lease();
        return read(reader.reads());
    });
}

HRESULT Database::updateList(std::vector<uint8_t>& out)
{
    out.clear();
    return guarded("Database::updateList", [&] {
        for (const DataSetRecord& d : loadDataSets()) {
            if (d.info.updateNumber == 0) continue;
            out.insert(out.end(), d.id.bytes.begin() + 8, d.id.bytes.end());
            const uint32_t update = d.info.updateNumber;
            for (int i = 0; i < 4; ++i) out.push_back(uint8_t(update >> (8 * i)));
        }
        return S_OK;
    });
}

HRESULT Database::parentOf(const GeoId& id, std::shared_ptr<ChartObject>& out)
{
    out.reset();
    return guarded("Database::parentOf", [&] {
        static const std::string sql = "SELECT source FROM relation WHERE target = ? AND indicator = ? ORDER BY rowid";
        GeoId parent;
        {
            const store::StatementPool::Lease get = reads_->lease(sql);
            get->BindAll(bytesOf(id), kRelationSlave);
            if (!get->Step()) return S_FALSE;
            parent = idFrom(get->BlobView(0));
        }
        return findObject(parent, out) == S_OK ? S_OK : S_FALSE;
    });
}

HRESULT dataSetRecordProperty(const DataSetRecord& r, int32_t property, Variant& out)
{
    switch (property) {
    case kPropUpdateNumber: out = Variant(int32_t(r.info.updateNumber)); return S_OK;
    case kPropLevel: out = Variant(int32_t(r.info.level)); return S_OK;
    case kPropCoverage: out = Variant(r.coverage); return S_OK;
    case kPropFlags: out = Variant(int32_t(r.flags)); return S_OK;
    case kPropKind: out = Variant(r.kind258); return S_OK;
    case kPropUpdateDate: out = Variant(OleDate{oleDateFromFileTime(r.info.updateDate)}); return S_OK;
    case kPropOutdated: out = Variant(r.outdated); return S_OK;
    default: return E_INVALIDARG;
    }
}

}  // namespace ce
