#pragma once
// One chart database: a folder holding "chart.sqlite" with the data sets, the chart objects
// (class, attributes, packed metrics) and an R-tree over the objects' rectangles.
//
// Reading and writing calls are safe from several threads (one serialised connection; a read
// split over threads takes further connections of its own). They return HRESULTs; a storage
// failure is logged and answered with E_FAIL.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "outside/chartengine/geo/GeoCover.h"
#include "outside/chartengine/store/Dictionary.h"
#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/store/KeptLevelRecords.h"
#include "outside/chartengine/store/PackedRTree.h"
#include "outside/chartengine/store/ReadConnections.h"
#include "outside/chartengine/store/Records.h"
#include "outside/chartengine/store/RowWork.h"
#include "outside/chartengine/store/SetPlaces.h"
#include "outside/chartengine/store/StatementPool.h"
#include "platform/win/Com.h"

namespace korvan::sql {
class BlobReader;
class Connection;
class Statement;
class Transaction;
}  // namespace korvan::sql

namespace ce {

using korvan::win::HRESULT;
using korvan::win::Variant;

class DataSet;
class ChartObject;
class DataSetIterator;
class ObjectIterator;
class IManualUpdate;

// The default presentation topic of chart databases.
inline constexpr const char* kDefaultTopic = "{4C0D7C80-BE95-11D2-8D71-008048C219D3}";

// Data-set properties.
enum DataSetProperty : int32_t {
    kPropUpdateNumber = 2,
    kPropLevel = 4,
    kPropCoverage = 13,
    kPropFlags = 257,
    kPropKind = 258,
    kPropUpdateDate = 260,
    kPropOutdated = 261,
};

// Numbered properties of a database.
enum DatabaseProperty : int32_t {
    kDatabaseEnabled = 3,  // 32-bit unsigned; not 0: drawn on its own
};

// Where a database's contents stand: it changes with every write, through this database object
// or through any other connection to its file.
struct ContentRevision {
    int64_t otherWrites = 0;  // the file's data version as this connection sees it
    int64_t ownWrites = 0;    // rows this connection has changed
    friend bool operator==(const ContentRevision&, const ContentRevision&) = default;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    static constexpr const char* kFileName = "chart.sqlite";

    // Opens the database in `folder`. With `create` a missing database is made (folder, file
    // and schema) under the given name. Throws std::runtime_error when it cannot.
    static std::shared_ptr<Database> open(const std::filesystem::path& folder, bool create,
                                          const std::string& name = {});
    // Whether `folder` holds a chart database: its file with the tables. A file whose making was
    // cut short before its tables were committed is no database (the next create makes them).
    static bool holdsStore(const std::filesystem::path& folder);
    ~Database();

    std::string name() const { return name_; }
    korvan::win::Guid topic() const { return topic_; }
    std::string identity() const { return identity_; }  // stable for the database's life
    const std::filesystem::path& folder() const { return folder_; }
    // Whether the database takes part in drawing on its own (property 3 not 0). A chart
    // database is disabled unless it was enabled: its data is drawn merged with the other
    // disabled databases' data into one order across them by the view; an enabled database is
    // drawn on its own. The setting is kept in the database file.
    bool enabled() const { return enabled_.load(); }
    HRESULT setEnabled(bool on);
    // The numbered properties of the database (kDatabaseEnabled); E_INVALIDARG for another
    // number or, when setting, a value that is not a number.
    HRESULT property(int32_t id, Variant& out) const;
    HRESULT setProperty(int32_t id, const Variant& value);
    std::shared_ptr<const Dictionary> dictionary() const { return Dictionary::standard(); }
    // The manual-update layer put on this database (IManualUpdate::attach); null when none.
    // The database does not keep the layer alive: its opener does.
    std::shared_ptr<IManualUpdate> manualUpdate() const;
    void setManualUpdate(const std::shared_ptr<IManualUpdate>& layer);

    // Writing. A data set replaces one with the same id; removing a data set removes its objects.
    HRESULT addDataSet(const DataSetRecord& record);
    HRESULT removeDataSet(const GeoId& id);
    HRESULT addObject(const ObjectRecord& record);
    // Several objects in one go (one savepoint): all of them, or none on a failure.
    HRESULT addObjects(std::span<const ObjectRecord> records);
    // Groups writes into one transaction (far faster for an import); batches nest, and a
    // batch that is not committed undoes its own writes only. While the outermost batch is open
    // the pages it writes stay in memory until its commit (an import's cell is written once),
    // whose pages then start on their way to disk while the program goes on (the checkpoint that
    // makes them durable waits only for the last ones).
    class Batch {
    public:
        explicit Batch(Database& db);
        ~Batch();  // rolls back unless committed
        HRESULT commit();

    private:
        korvan::sql::Connection& db_;
        bool outermost_;
        std::unique_ptr<korvan::sql::Transaction> txn_;
        bool done_ = false;
    };

    // Within a batch that writes many objects into a store that does not yet hold any
    // rectangle (a new store's first cell), the rectangles of the objects written from then on
    // wait and go into the R-tree at commit() as one packed tree, far faster than one by one;
    // in a store that holds rectangles they go in as they are written (and a removal of a data
    // set meanwhile first puts the waiting ones in). Until commit()
    // those objects are not found by place through this database object. Without a commit the
    // rectangles are dropped: the batch it runs in must then be undone too. commit() fails when
    // a write of objects failed meanwhile. One at a time; a second one while the first is open
    // changes nothing.
    class PackedPlaces {
    public:
        explicit PackedPlaces(Database& db);
        ~PackedPlaces();
        HRESULT commit();

    private:
        Database& db_;
        bool owner_ = false;
    };

    // Replaces the update history of a cell (its update data sets and the states they replaced).
    // Removing the cell's data set removes its history too.
    HRESULT setHistory(const std::string& cell, const std::vector<UpdateStep>& steps);

    // The safety contour index kept with a data set (store/ContourIndex.h packs it), handed to
    // `read` as a reader of its bytes, which `read` takes in pieces straight from the store's
    // pages (the reader goes when it returns): S_FALSE (`read` not called) when none is kept, as
    // in a store made before they were kept; every write of the data set or of its objects drops
    // it. Read through a read connection of its own (store/ReadConnections.h). A null `read`: only
    // whether one is kept, its bytes not read.
    HRESULT keptContourIndex(const GeoId& dataSet, const std::function<void(const korvan::sql::BlobReader&)>& read);
    // Keeps what `make` gives (nothing when empty: S_FALSE) as the index of the data set. What
    // `make` reads through this database and the keeping are one transaction, so that a write
    // through another connection meanwhile fails the keeping (E_FAIL, nothing kept); writes of
    // objects through this database object wait for it. E_UNEXPECTED inside a batch.
    HRESULT keepContourIndex(const GeoId& dataSet, const std::function<std::vector<uint8_t>()>& make);

    // Brings the statistics and the write-ahead log up to date after an import.
    HRESULT finalize();

    // Reading.
    HRESULT contentRevision(ContentRevision& out);
    HRESULT dataSets(std::shared_ptr<DataSetIterator>& out);
    // What lists of the data sets show of each: its key, information record and properties 257
    // and 261, for every data set of the current layer in the order dataSets() hands them, read
    // without their coverage and update lists; S_FALSE when there is none.
    struct DataSetSummary {
        GeoId id;
        DatasetInfoRecord info{};
        uint32_t flags = 0;
        int32_t outdated = kNotOutdated;
    };
    HRESULT dataSetSummaries(std::vector<DataSetSummary>& out);
    // The update layer: one data set per update of a cell, holding the objects that update
    // inserted, changed or deleted (property 0: kUpdate* flags; property 5: the later update
    // that changed the object again), with the update's date as property 260.
    HRESULT updateDataSets(std::shared_ptr<DataSetIterator>& out);
    // A data set by id: a current cell, or an old version of one (bytes 0..3 = an update number
    // that a later update followed, kBaseEditionNumber for the base edition).
    HRESULT dataSet(const GeoId& id, std::shared_ptr<DataSet>& out);
    // A data set by id in a layer: of the update layer, the update of that number of the cell;
    // otherwise as above.
    HRESULT dataSet(const GeoId& id, DataSetLayer layer, std::shared_ptr<DataSet>& out);
    // The information record of a data set by id, or of the current data set of a cell by its
    // data-set key (isDatasetKey).
    HRESULT datasetInfo(const GeoId& id, std::vector<uint8_t>& out);
    HRESULT datasetProperty(const GeoId& id, int32_t property, Variant& out);
    HRESULT findObject(const GeoId& id, std::shared_ptr<ChartObject>& out);
    // The update list: a 12-byte record per cell that updates have changed: the cell name
    // (bytes 8..15 of its ids), then its latest update number (u32).
    HRESULT updateList(std::vector<uint8_t>& out);
    // The objects this one points to; S_FALSE when none.
    HRESULT relationsOf(const GeoId& id, std::vector<ObjectRelation>& out);
    // The object whose slave this one is (a light's structure); S_FALSE (out null) when none.
    HRESULT parentOf(const GeoId& id, std::shared_ptr<ChartObject>& out);
    // The objects of a data set of the current layer that belong to the classes, class by
    // class in storage order; S_FALSE when none.
    HRESULT objectsOfClasses(const GeoId& dataSet, const std::vector<int32_t>& classes,
                             std::vector<std::shared_ptr<ChartObject>>& out);
    // The same objects handed one at a time (none is kept); `visit` returns false to end the walk.
    // S_FALSE when none was handed or the walk was ended.
    using ObjectVisitor = std::function<bool(std::shared_ptr<ChartObject> object)>;
    HRESULT forEachObjectOfClasses(const GeoId& dataSet, const std::vector<int32_t>& classes, const ObjectVisitor& visit);
    // Objects whose rectangles meet the cover, in storage order; S_FALSE when none. With a
    // display scale, objects whose SCAMIN is below it (not to be shown) are left out.
    HRESULT objectsIn(const geo::GeoCover& cover, std::vector<std::shared_ptr<ChartObject>>& out,
                      uint32_t displayScale = 0);
    // The same objects handed one at a time (none is kept), only those of `dataSet` when given;
    // `visit` returns false to end the walk. S_FALSE when none was handed or the walk was ended.
    HRESULT forEachObjectIn(const geo::GeoCover& cover, uint32_t displayScale, const GeoId* dataSet,
                            const ObjectVisitor& visit);
    // The objects forEachObjectIn(cover, displayScale, &dataSet, ...) hands, in its order, split
    // into up to kMaxObjectRuns runs of storage rows, read on up to kReadThreads threads at once,
    // one for each kRowsPerReadThread rows but no more than their foretold work is worth
    // (RowWork::threadsWorth), and two at least (the caller's and the frame threads,
    // store/FrameThreads.h), each thread through a
    // connection of its own (none where the objects kept for drawing hold every row: the threads
    // take them from memory) and taking the next run when it is done with one (the runs cut and
    // begun by the sizes of the rows the reads before met, store/RowWork.h): visit(run, object)
    // is called on the run's thread, each run's objects in storage order, and the runs one after
    // the other give forEachObjectIn's order; finished(run) follows on the same thread after the
    // run's last object. Fewer than kLeastRowsPerRun rows a run, a cover of more than one
    // rectangle, or a transaction open on the store's connection read everything as run 0 on the
    // calling thread. Every run sees the store as it stood when the rows were found: a thread
    // whose view of the store was taken after a write (through any connection) reads no run, and
    // when no thread holds the rows' view the whole read goes to run 0 on the calling thread
    // instead. `visit` returns false to end the walk: no run is begun after it, and the threads
    // read no further object (each ends with the one in hand); finished still follows each run
    // begun. Returns when every thread is done; S_FALSE when none was handed or the walk was
    // ended.
    static constexpr size_t kMaxObjectRuns = 16;
    // Has the first reads in runs cut their runs by the sizes of the rows' stored geometry (as
    // later reads cut them by what the reads before met), read now through a read connection of
    // its own, which is then kept for the reads. For a worker, when the store is opened.
    // S_FALSE, and nothing read, for a store of more than kMostForetoldRows rows: reading through
    // all of it would cost more at its opening than its first frame gains (the reads record what
    // they meet, as ever).
    HRESULT foretellRowWork();
    // Has the read connections of a read in runs (one for each of kReadThreads threads) opened
    // now, on as many threads at once, so that the first such read finds them open. For a
    // worker, when the store is opened.
    HRESULT openReadConnections();
    // Has the rows of each current data set's objects, which the first walks over an area look
    // up, read now and kept while the store's contents stand. For a worker, when the store is
    // opened; S_FALSE, and nothing kept, for a store of more than kMostForetoldRows rows, or when
    // the store was written while they were read.
    HRESULT foretellDataSetRows();
    static constexpr int64_t kMostForetoldRows = int64_t(1) << 18;
    static constexpr size_t kForetoldRowsAtOnce = 16384;
    // Some 350 rows make a view at 1:30 000: in runs of 64 they are read, and the caller's work on
    // each object done, on several threads.
    static constexpr size_t kLeastRowsPerRun = 64;
    // Each thread holds the memory of the largest object it reads while it reads, and the
    // allocator keeps some of it for the thread's next use (some 2.5 MB a thread at 1:200 000).
    // With the frame painted in as many bands on the same threads, ten take a frame at
    // 1:200 000 in about 8.2 ms against 8.7 for eight (the peak memory of the frame benchmark
    // 66-71 MB against 58-62); twelve in 7.5 ms, but at 73 MB. At 1:60 000 and closer the
    // number makes little difference.
    static constexpr size_t kReadThreads = 10;
    // Each thread more costs processor time (its connection's view, its share of the caller's
    // work, every core at work running slower) and pays only with rows and work enough to share
    // (for the work, RowWork::kWorkPerThread): at
    // 1:30 000 (some 350 rows) two threads read the view as soon as five, for 0.25-0.4 ms less
    // processor time a frame; at 1:60 000 (some 960) four to ten took the same time, two
    // 0.5-0.9 ms longer.
    static constexpr size_t kRowsPerReadThread = 160;
    using RunVisitor = std::function<bool(size_t run, std::shared_ptr<ChartObject> object)>;
    using RunFinished = std::function<void(size_t run)>;
    // With `drawnAtScale` (a frame's display scale denominator; 0 for none) the lines and areas
    // come at the detail level that scale draws from (store/DetailLevels.h) where the store keeps
    // one: their geometry is for drawing only, and the objects the level leaves out (too small
    // for a pixel to show, store/DetailLevels.h) do not come; what the read hands is kept in
    // memory for the frames after it (store/KeptLevelRecords.h), at the full geometry too. Without
    // it, every object has its full geometry and comes from the store's rows.
    HRESULT forEachObjectInRuns(const geo::GeoCover& cover, uint32_t displayScale, const GeoId& dataSet,
                                const RunVisitor& visit, const RunFinished& finished, uint32_t drawnAtScale = 0);
    // The detail level (store/DetailLevels.h) a read for drawing at 1:drawnAtScale takes the
    // lines and areas from: 0, the full geometry, for a store that keeps no levels.
    uint32_t detailLevelAt(uint32_t drawnAtScale) const { return detailLevels_ ? store::detailLevelFor(drawnAtScale) : 0; }

    // Makes the detail levels of up to `mostObjects` more lines and areas that have none (a
    // store made before they were kept, or objects another program wrote), through a connection
    // of its own, in one transaction. For a worker, when the store is opened: S_OK when some
    // were made (call again for more), S_FALSE when none is left (and the store is marked so,
    // then never read through again for it).
    HRESULT makeDetailLevels(size_t mostObjects);
    static constexpr size_t kLevelsMadeAtOnce = 512;

    // Where an object is kept: its storage row, and its rectangle.
    struct ObjectPlace {
        int64_t row = 0;
        GeoRect bounds{};
    };
    // The places of the objects forEachObjectIn(cover, 0, nullptr, ...) hands, in its order,
    // without reading the objects; S_FALSE when none. objectAtRow reads one of them.
    HRESULT placesIn(const geo::GeoCover& cover, std::vector<ObjectPlace>& out);
    // The object kept at a storage row; E_INVALIDARG when there is none.
    HRESULT objectAtRow(int64_t row, std::shared_ptr<ChartObject>& out);
    // The objects kept at several rows, read in one go and handed with their rows in storage
    // order; rows that hold none are passed over. S_FALSE when none was handed. Read through a
    // read connection of the caller's own, so that several threads read at once, unless a
    // transaction is open on the store's connection (whose writes the read then sees).
    using RowVisitor = std::function<void(int64_t row, std::shared_ptr<ChartObject> object)>;
    HRESULT objectsAtRows(std::span<const int64_t> rows, const RowVisitor& visit);

    // Internal to the store's own classes.
    std::vector<DataSetRecord> loadDataSets();
    // The same data sets, read once while the store's contents stand where they stood (a
    // drawing and each piece of a route check go through all of a portfolio's data sets). Throws
    // when the store cannot be read, as loadDataSets.
    std::shared_ptr<const std::vector<DataSetRecord>> currentDataSets();
    bool loadDataSet(const GeoId& id, DataSetRecord& out);
    bool loadCurrentOfCell(const std::string& cell, DataSetRecord& out);
    std::vector<DataSetRecord> loadUpdateDataSets();
    bool loadUpdateDataSet(const GeoId& id, DataSetRecord& out);
    // Up to `limit` objects of a data set after the given storage row, in storage order.
    std::vector<std::shared_ptr<ChartObject>> objectsAfter(const DataSetRecord& set, bool coverageOnly,
                                                           int64_t afterRow, int limit, int64_t& lastRow);
    HRESULT objectOf(const DataSetRecord& set, const GeoId& id, std::shared_ptr<ChartObject>& out);
    // The connection of the store's own writes (the manual-update layer's transactions).
    korvan::sql::Connection& connection() { return *db_; }
    // Writes an object (replacing one of the same id, its rectangle and its pointers), or removes
    // one with its rectangle and its pointers; within the caller's transaction.
    void writeObjectRecord(const ObjectRecord& record);
    void removeObjectRecord(const GeoId& id);

private:
    Database(std::filesystem::path folder, std::unique_ptr<korvan::sql::Connection> db);
    bool hasSchema() const;
    void createSchema(const std::string& name);
    void readMeta();
    void upgradeFromSchema1();
    bool loadOldVersion(const GeoId& id, DataSetRecord& out);
    // Drops the kept safety contour index of a data set, within the caller's writes.
    void dropKeptContourIndex(const GeoId& dataSet);
    // Whether the store has the table of kept indexes (stores made before it have none until an
    // index is kept); once seen, it stays.
    bool keepsContourIndexes();
    std::atomic<bool> contourIndexTable_{false};
    void clearHistory(const std::string& cell);
    // Where the contents stand now (contentRevision); throws when it cannot be read.
    ContentRevision revisionNow();
    std::shared_ptr<ChartObject> objectFromRow(const korvan::sql::Statement& row) { return objectFromRow(row, shared_from_this()); }
    // The same, the object holding the store through `owner`.
    std::shared_ptr<ChartObject> objectFromRow(const korvan::sql::Statement& row, std::shared_ptr<Database> owner);
    static ObjectRecord recordFromRow(const korvan::sql::Statement& row);
    // A hold on this store with a count of its own, which keeps the store as long as any copy
    // of it lives: the objects of one read each hold it, so that threads reading at once count
    // their objects' holds apart instead of all on the store's one count.
    std::shared_ptr<Database> holdForOneRead();
    // The sorted rows of `dataSet`'s objects, read through `reads`.
    store::SetPlaces::Rows rowsOfDataSet(store::StatementPool& reads, const GeoId& dataSet);
    // The sorted rows of `dataSet`'s objects whose rectangles meet `window`, read through `reads`
    // (whose view is held) from the kept rows where they are kept; `version` is the revision
    // taken before the view was, and what was read is kept when the revision still stands.
    std::vector<int64_t> rowsOfDataSetIn(store::StatementPool& reads, const GeoRect& window, const GeoId& dataSet,
                                         const ContentRevision& version);
    // Reads the objects of `dataSet` at the sorted rows through `reads` (lines and areas at the
    // detail level `level`, 0 the full geometry), until `visit` returns
    // false or `ended` is set; true when any was handed. geometryBytes[i] (of rows[i], the same
    // length) becomes the geometry bytes of a row handed, 0 for a row passed over and
    // RowWork::kNotRead for a row not reached.
    // With `kept` (the data set's objects at the level, kept in memory) the rows it covers are
    // taken from there and the others read; with `gather` (for drawing, the rows read at
    // the level) each row handed or left out by its level is added to it as it is kept.
    bool readRows(store::StatementPool& reads, std::span<const int64_t> rows, uint32_t displayScale, uint32_t level,
                  const GeoId& dataSet, const store::KeptDataSet* kept,
                  const std::function<bool(std::shared_ptr<ChartObject>)>& visit, const std::atomic<bool>& ended,
                  std::span<uint32_t> geometryBytes, std::vector<store::KeptObject>* gather = nullptr);
    // readRows of rows that `kept` covers.
    bool readKeptRows(const store::KeptDataSet& kept, std::span<const int64_t> rows, uint32_t displayScale,
                      const std::function<bool(std::shared_ptr<ChartObject>)>& visit, const std::atomic<bool>& ended,
                      std::span<uint32_t> geometryBytes, std::vector<store::KeptObject>* gather);
    // The data set's objects kept at a level (0: the full geometry) for drawing that serve a read
    // at 1:displayScale as the store stands at `version`, and whether they cover all of its sorted
    // `rows` (else the read takes those they cover and reads the others, and keeps what it hands:
    // keepRead); null where none do (the read then keeps what it reads).
    store::KeptLevelRecords::Kept keptAtLevel(std::span<const int64_t> rows, const GeoId& dataSet, uint32_t level,
                                              uint32_t displayScale, const ContentRevision& version, bool& coversAll);
    // Keeps the objects a read of the sorted rows at the level and display scale handed or left
    // out, read at `version` (when it still stands).
    void keepRead(std::vector<store::KeptObject>&& objects, std::span<const int64_t> rows, const GeoId& dataSet,
                  uint32_t level, uint32_t displayScale, const ContentRevision& version);
    // A row read at the level (kLevelledObjectColumns; at level 0 the full columns with SCAMIN)
    // as it is kept.
    static store::KeptObject keptObjectOf(const korvan::sql::Statement& row, uint32_t level);

    std::filesystem::path folder_;
    std::unique_ptr<korvan::sql::Connection> db_;
    // The reads asked for on every draw and check, prepared once (after db_: they go before
    // the connection).
    std::unique_ptr<store::StatementPool> reads_;
    // The connections of reads split over threads.
    std::unique_ptr<store::ReadConnections> readers_;
    // Where the reads in runs cut their runs.
    store::RowWork rowWork_;
    // The rows of the last rectangles searched and of the data sets walked there.
    store::SetPlaces setPlaces_;
    // The objects of the data sets drawn, at each level and at the full geometry.
    store::KeptLevelRecords keptLevels_;
    // currentDataSets' data sets and the revision they were read at.
    std::mutex dataSetsLock_;
    std::shared_ptr<const std::vector<DataSetRecord>> dataSets_;
    ContentRevision dataSetsRevision_{-1, -1};
    std::string name_;
    std::string identity_;
    korvan::win::Guid topic_;
    // The object writer's statements, prepared once (after db_: they go before the connection).
    struct ObjectWriter;
    void writeObject(ObjectWriter& writer, const ObjectRecord& record);
    std::mutex writerLock_;
    std::unique_ptr<ObjectWriter> writer_;
    // Where the rectangles of written objects go (under writerLock_): into the R-tree as each
    // object is written; waiting for a PackedPlaces to find out whether the R-tree is bare at its
    // first write; kept for it; or lost to a failed write, which its commit reports.
    enum class Places { Direct, Armed, Kept, Broken };
    Places places_ = Places::Direct;
    std::vector<store::RTreeRow> keptPlaces_;
    void writeKeptPlaces();
    // The walk of one data set's objects in a rectangle: at a detail level (0 the full geometry);
    // `drawing`: for a frame, which takes and keeps the objects kept for drawing (keptAtLevel).
    HRESULT forEachOfDataSetIn(const GeoRect& window, uint32_t displayScale, uint32_t level, bool drawing,
                               const GeoId& dataSet, const ObjectVisitor& visit);
    // Whether the store has the table of detail levels; whether every line and area has its
    // levels; the last row makeDetailLevels went through.
    std::atomic<bool> detailLevels_{false};
    std::atomic<bool> levelsComplete_{false};
    std::atomic<int64_t> levelsMadeAfter_{0};
    std::atomic<bool> enabled_{false};
    mutable std::mutex layerLock_;
    std::weak_ptr<IManualUpdate> layer_;
};

// A property of a data-set record as its VARIANT (see DataSetProperty); E_INVALIDARG for an
// unknown property.
HRESULT dataSetRecordProperty(const DataSetRecord& r, int32_t property, Variant& out);

}  // namespace ce
