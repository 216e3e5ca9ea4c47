/*
 * Exercises the layer that puts a user's own chart updates over official objects, with a real
 * database file in a temporary folder. The fixture stores two cells and three objects and attaches
 * a layer to the database; apply and relate then gather changes, finish writes them and reject
 * takes them back. Results are read through the database by key and by place, and through the
 * layer's list of update objects. Later tests bring in a second connection, a killed process and a
 * replaced cell to check that updates stay complete.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/ManualUpdate.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/store/manual/ManualUpdateTables.h"
#include "outside/sqlite/Connection.h"
#include "outside/sqlite/Statement.h"
#include "outside/sqlite/Transaction.h"
#include "tests/TestSupport.h"

namespace ce {
namespace {

using namespace korvan::win;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }
// Arguments run west, south, east, north in degrees; the two corners are converted separately and
// give the four sides.
GeoRect rect(double w, double s, double e, double n) { return {pt(w, s).lon, pt(w, s).lat, pt(e, n).lon, pt(e, n).lat}; }

constexpr int32_t kObstruction = 86;  // OBSTRN
constexpr int32_t kValsou = 179;

DataSetRecord cell(const std::string& name, GeoRect bounds, int32_t scale)
{
    DataSetRecord r;
    r.cellName = name;
    // The first argument follows the cell's update number: 0 here, and 1 where a later test
    // replaces the harbour cell.
    r.id = makeDataSetId(0, name);
    r.info.bounds = bounds;
    r.info.compilationScale = scale;
    setRecordName(r.info, name);
    return r;
}

ObjectRecord official(const DataSetRecord& set, uint32_t fidn, int32_t classCode, std::vector<uint8_t> metrics, GeoRect bounds,
                      int32_t primitive)
{
    ObjectRecord o;
    // The key is built from numbers and the cell name, not from the data set id, so an object
    // keeps its key when an official update replaces its cell.
    o.id = makeObjectId(550, fidn, 1, set.cellName);
    o.dataSet = set.id;
    o.classCode = classCode;
    o.primitive = primitive;
    o.bounds = bounds;
    o.metrics = std::move(metrics);
    // Every official object starts with the value 7.5, so the 2.5 written by the tests can only
    // come from a manual update.
    o.attributes = {{kValsou, Variant(7.5)}};
    return o;
}

// Splits the pairs into two parallel arrays: codes[i] belongs to values[i], so both must always
// grow together.
AttributeArrays arrays(std::vector<std::pair<int32_t, Variant>> values)
{
    AttributeArrays a;
    for (auto& [code, value] : values) {
        a.codes.push_back(code);
        a.values.push_back(std::move(value));
    }
    return a;
}

// Member order matters here. The folder is built from home and the database from the folder, and
// destruction runs backwards, so the fixture lets go of layer and database before the temporary
// folder goes.
class ManualUpdateLayerTest : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::filesystem::path folder = home / "charts" / "Demo";
    std::shared_ptr<Database> db = Database::open(folder, true, "Demo");
    std::shared_ptr<IManualUpdate> layer = makeManualUpdateLayer();
    // The harbour lies wholly inside the approach cell and has the smaller scale number, 22000
    // against 90000, which makes it the more detailed of the two.
    DataSetRecord harbour = cell("GB5HARB1", rect(-1, 50, 0, 51), 22000);
    DataSetRecord approach = cell("GB4APPR1", rect(-2, 49, 1, 52), 90000);
    ObjectRecord point = official(harbour, 1, 159, packPointMetrics(pt(-0.5, 50.5)), rect(-0.5, 50.5, -0.5, 50.5), kGeomPoint);
    ObjectRecord line = official(harbour, 2, 122, packLineMetrics(std::vector<GeoChain>{{pt(-0.9, 50.1), pt(-0.8, 50.2)}}),
                                 rect(-0.9, 50.1, -0.8, 50.2), kGeomLine);
    ObjectRecord area = official(harbour, 3, 42,
                                 packAreaMetrics(std::vector<GeoFace>{{{pt(-0.3, 50.3), pt(-0.3, 50.4), pt(-0.2, 50.4), pt(-0.3, 50.3)}}}),
                                 rect(-0.3, 50.3, -0.2, 50.4), kGeomArea);
    // This key is made from the cell name alone and differs from harbour.id, so it still names the
    // cell after an update has given it a new data set id.
    GeoId harbourKey = makeDatasetKey("GB5HARB1");

    void SetUp() override
    {
        ASSERT_EQ(db->addDataSet(harbour), S_OK);
        ASSERT_EQ(db->addDataSet(approach), S_OK);
        ASSERT_EQ(db->addObjects(std::vector<ObjectRecord>{point, line, area}), S_OK);
        ASSERT_EQ(layer->attach(db), S_OK);
    }

    // The objects a read by place finds in the harbour.
    std::vector<GeoId> shown()
    {
        std::vector<std::shared_ptr<ChartObject>> found;
        // S_FALSE, the answer for an empty place, is a success too, so only negative results count
        // as failures.
        EXPECT_GE(db->objectsIn(geo::GeoCover(harbour.info.bounds), found), 0);
        std::vector<GeoId> ids;
        for (const auto& o : found) ids.push_back(o->id());
        return ids;
    }
    bool isShown(const GeoId& id)
    {
        const std::vector<GeoId> ids = shown();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    uint32_t flagsOf(const GeoId& id)
    {
        std::shared_ptr<ChartObject> o;
        // All bits set stands for an object that cannot be found, as against 0 for an official
        // object without manual updates.
        if (db->findObject(id, o) != S_OK) return 0xFFFFFFFF;
        return o->record().flags;
    }
    std::vector<std::shared_ptr<ChartObject>> updatesOf(const GeoId& dataSetKey)
    {
        std::shared_ptr<UpdateObjectIterator> it;
        EXPECT_EQ(layer->updateObjects(dataSetKey, it), S_OK);
        std::vector<std::shared_ptr<ChartObject>> out;
        std::shared_ptr<ChartObject> u;
        while (it && it->next(u) == S_OK) out.push_back(u);
        return out;
    }
    // Applies one change and finishes it at once. A refused change returns its own error and
    // finish is not called; otherwise the caller gets the result of finish.
    HRESULT commit(const GeoId& object, UpdateOperation op, const AttributeArrays* attrs = nullptr, uint32_t kind = 0,
                   std::span<const uint8_t> geometry = {}, GeoId* out = nullptr)
    {
        const HRESULT hr = layer->apply(&harbourKey, object, op, 0, attrs, kind, geometry, out);
        return hr < 0 ? hr : layer->finish(harbourKey);
    }
};

// Each operation on a point, a line and an area, read back by key, by place and as update objects.
TEST_F(ManualUpdateLayerTest, EveryOperationOnEachKindOfObjectIsReadBack)
{
    // The steps depend on each other: change, move, hide, show and delete act on the state left by
    // the step before. Each pass ends with a delete, so the next object starts with the eastern
    // area empty.
    for (const ObjectRecord* object : {&point, &line, &area}) {
        SCOPED_TRACE(object->classCode);
        const AttributeArrays changed = arrays({{kValsou, Variant(2.5)}, {kAttrUpdateUserCode, Variant("Officer")}});
        ASSERT_EQ(commit(object->id, UpdateOperation::ModifyAttributes, &changed), S_OK);
        std::shared_ptr<ChartObject> read;
        ASSERT_EQ(db->findObject(object->id, read), S_OK);
        Variant value;
        ASSERT_EQ(read->attribute(kValsou, value), S_OK);
        EXPECT_EQ(value, Variant(2.5));
        EXPECT_EQ(read->record().metrics, object->metrics);  // no geometry given: it stays
        EXPECT_EQ(flagsOf(object->id), kUpdateObject | kUpdateAttributesModified);

        // Moved a degree east.
        std::vector<uint8_t> moved = object->primitive == kGeomPoint ? packPointMetrics(pt(0.5, 50.5))
                                     : object->primitive == kGeomLine
                                         ? packLineMetrics(std::vector<GeoChain>{{pt(0.1, 50.1), pt(0.2, 50.2)}})
                                         : packAreaMetrics(std::vector<GeoFace>{{{pt(0.7, 50.3), pt(0.7, 50.4), pt(0.8, 50.4), pt(0.7, 50.3)}}});
        ASSERT_EQ(commit(object->id, UpdateOperation::ModifyGeometry, &changed, uint32_t(object->primitive), moved), S_OK);
        ASSERT_EQ(db->findObject(object->id, read), S_OK);
        EXPECT_EQ(read->record().metrics, moved);
        EXPECT_GT(read->record().bounds.west, pt(0, 0).lon);
        EXPECT_FALSE(isShown(object->id));  // out of the harbour now
        std::vector<std::shared_ptr<ChartObject>> east;
        ASSERT_EQ(db->objectsIn(geo::GeoCover(rect(0, 50, 1, 51)), east), S_OK);
        // Exactly one, since the objects of earlier passes were moved here too but have been
        // deleted.
        ASSERT_EQ(east.size(), 1u);
        EXPECT_EQ(east[0]->id(), object->id);

        ASSERT_EQ(commit(object->id, UpdateOperation::Hide), S_OK);
        EXPECT_EQ(db->objectsIn(geo::GeoCover(rect(0, 50, 1, 51)), east), S_FALSE);
        EXPECT_EQ(flagsOf(object->id) & (kUpdateRemovedFromDisplay | kUpdateNotEditable), kUpdateRemovedFromDisplay | kUpdateNotEditable);
        // A hidden object can be neither hidden again nor edited. These calls go straight to apply
        // because a refusal leaves nothing to finish.
        EXPECT_EQ(layer->apply(&harbourKey, object->id, UpdateOperation::Hide, 0, nullptr, 0, {}, nullptr), E_INVALIDARG);
        EXPECT_EQ(layer->apply(&harbourKey, object->id, UpdateOperation::ModifyAttributes, 0, &changed, 0, {}, nullptr), E_INVALIDARG);
        ASSERT_EQ(commit(object->id, UpdateOperation::Show), S_OK);
        EXPECT_EQ(db->objectsIn(geo::GeoCover(rect(0, 50, 1, 51)), east), S_OK);
        // Show is accepted only for a hidden object, so a second one is refused.
        EXPECT_EQ(layer->apply(&harbourKey, object->id, UpdateOperation::Show, 0, nullptr, 0, {}, nullptr), E_INVALIDARG);

        ASSERT_EQ(commit(object->id, UpdateOperation::Delete), S_OK);
        EXPECT_EQ(db->objectsIn(geo::GeoCover(rect(0, 50, 1, 51)), east), S_FALSE);
        EXPECT_EQ(flagsOf(object->id) & (kUpdateWasDeleted | kUpdateRemovedFromDisplay), kUpdateWasDeleted | kUpdateRemovedFromDisplay);
        // A deleted object cannot be brought back with Show; the way back is to reject the delete.
        EXPECT_EQ(layer->apply(&harbourKey, object->id, UpdateOperation::Show, 0, nullptr, 0, {}, nullptr), E_INVALIDARG);
    }
    // Five updates of each object, oldest first, each naming its object.
    const std::vector<std::shared_ptr<ChartObject>> updates = updatesOf(harbourKey);
    ASSERT_EQ(updates.size(), 15u);
    // One entry per operation, in the order of the loop above. Update 9, for example, has 9 % 5 =
    // 4, the delete, and falls in the block 5 to 9, the line. Show leaves no flag beyond
    // kUpdateObject.
    const uint32_t expected[] = {kUpdateAttributesModified, kUpdateMoved, kUpdateRemovedFromDisplay | kUpdateNotEditable, 0,
                                 kUpdateWasDeleted | kUpdateRemovedFromDisplay | kUpdateFixedDisplay};
    for (size_t i = 0; i < updates.size(); ++i) {
        Variant flags, key, date, type, user;
        ASSERT_EQ(updates[i]->property(0, flags), S_OK);
        EXPECT_EQ(flags, Variant(int32_t(kUpdateObject | expected[i % 5]))) << i;
        ASSERT_EQ(updates[i]->property(2, key), S_OK);
        const ObjectRecord& concerned = i < 5 ? point : i < 10 ? line : area;
        // Property 2 holds the key of the changed object as GUID text, which ties an update to its
        // object.
        EXPECT_EQ(key, Variant(GuidToString(toGuid(concerned.id))));
        EXPECT_EQ(updates[i]->attribute(kAttrUpdateDate, date), S_OK);
        EXPECT_TRUE(date.Is<OleDate>());
        EXPECT_EQ(updates[i]->attribute(kAttrUpdateType, type), S_OK);
        EXPECT_EQ(type, Variant(int32_t(0)));
        // Only the first two operations passed a user code. Hide, show and delete passed no
        // attributes, yet their updates carry the code as well.
        EXPECT_EQ(updates[i]->attribute(kAttrUpdateUserCode, user), S_OK);
        EXPECT_EQ(user, Variant("Officer"));
    }
    std::shared_ptr<DataSetKeyIterator> sets;
    ASSERT_EQ(layer->updatedDataSets(sets), S_OK);
    GeoId key;
    ASSERT_EQ(sets->next(key), S_OK);
    EXPECT_EQ(key, harbourKey);
    // Fifteen updates of one cell give a single entry: the iterator lists data sets, not updates.
    EXPECT_EQ(sets->next(key), S_FALSE);

    // Taking one update back: the line's delete; then all of them: the official objects again.
    ASSERT_EQ(layer->reject(RejectMode::OneUpdate, harbourKey, &updates[9]->id()), S_OK);
    // Without its delete the line is back in the state its Show left, so the removed and deleted
    // flags are gone.
    EXPECT_EQ(flagsOf(line.id), kUpdateObject);
    ASSERT_EQ(layer->reject(RejectMode::AllOfDataSet, harbourKey, nullptr), S_OK);
    // Nothing is left to take back, which is reported as S_FALSE and not as an error.
    EXPECT_EQ(layer->reject(RejectMode::AllOfDataSet, harbourKey, nullptr), S_FALSE);
    for (const ObjectRecord* object : {&point, &line, &area}) {
        std::shared_ptr<ChartObject> read;
        ASSERT_EQ(db->findObject(object->id, read), S_OK);
        EXPECT_EQ(read->record().metrics, object->metrics);
        EXPECT_EQ(read->record().attributes, object->attributes);
        // Flags of 0 show that the object is purely official again; even kUpdateObject is cleared.
        EXPECT_EQ(read->record().flags, 0u);
        EXPECT_TRUE(isShown(object->id));
    }
    EXPECT_TRUE(updatesOf(harbourKey).empty());
}

TEST_F(ManualUpdateLayerTest, AnAddedObjectGetsANewKeyInTheMostDetailedCellAndSurvivesARestart)
{
    const AttributeArrays attrs = arrays({{kValsou, Variant(1.0)}});
    const std::vector<uint8_t> at = packPointMetrics(pt(-0.25, 50.75));
    GeoId added;
    // With no data set key the layer picks the cell from the position. Both cells contain the
    // point -0.25, 50.75, so the scale has to decide.
    ASSERT_EQ(layer->apply(nullptr, GeoId{}, UpdateOperation::Add, kObstruction, &attrs, kGeomPoint, at, &added), S_OK);
    EXPECT_EQ(cellNameOf(added), "GB5HARB1");  // the harbour, not the approach cell around it
    EXPECT_FALSE(isDatasetKey(added));
    EXPECT_FALSE(isShown(added));  // not before finish
    ASSERT_EQ(layer->finish(harbourKey), S_OK);
    // The first finish took everything pending, so the second has nothing to write.
    EXPECT_EQ(layer->finish(harbourKey), S_FALSE);
    EXPECT_TRUE(isShown(added));

    // The fixture gives up the layer and the database before opening the folder again, so the
    // checks below go through newly made objects.
    layer.reset();
    db.reset();
    db = Database::open(folder, false);
    layer = makeManualUpdateLayer();
    ASSERT_EQ(layer->attach(db), S_OK);
    // Attaching also registers the layer with the database, so users of the database can reach it
    // from there.
    EXPECT_EQ(db->manualUpdate(), layer);
    std::shared_ptr<ChartObject> read;
    ASSERT_EQ(db->findObject(added, read), S_OK);
    EXPECT_EQ(read->classCode(), kObstruction);
    EXPECT_EQ(read->record().flags, kUpdateObject | kUpdateAdded);
    EXPECT_EQ(read->record().dataSet, harbour.id);
    ASSERT_EQ(updatesOf(harbourKey).size(), 1u);
    // Taken back, it is gone.
    ASSERT_EQ(layer->reject(RejectMode::OneUpdate, harbourKey, &updatesOf(harbourKey)[0]->id()), S_OK);
    EXPECT_EQ(db->findObject(added, read), E_INVALIDARG);
}

TEST_F(ManualUpdateLayerTest, BadInputIsRefusedAndNothingIsWritten)
{
    const std::vector<uint8_t> good = packPointMetrics(pt(-0.25, 50.75));
    // Five bytes short, the array ends before the contents it announces.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 5);
    std::vector<uint8_t> garbled = packLineMetrics(std::vector<GeoChain>{{pt(-0.9, 50.1), pt(-0.8, 50.2)}});
    // Bytes 8 to 11 hold the count, lowest byte first. Changing the two outer bytes of 1 gives
    // 0x7F0000FF, about 2.1 thousand million edges, still positive as a signed number. The reader
    // has to check it against the bytes left.
    garbled[8] = 0xFF;  // an edge count far beyond the array
    garbled[11] = 0x7F;
    std::vector<uint8_t> reserved = good;
    // The first word must be 0, as the array is otherwise intact and is still refused.
    reserved[0] = 1;
    // A key made for the approach cell, used below together with the harbour's data set key; the
    // two must match.
    const GeoId elsewhere = makeObjectId(550, 1, 1, "GB4APPR1");
    struct Case {
        const char* what;
        UpdateOperation op;
        GeoId object;
        uint32_t kind;
        std::vector<uint8_t> geometry;
    } cases[] = {
        {"truncated", UpdateOperation::Add, {}, kGeomPoint, truncated},
        {"garbled", UpdateOperation::Add, {}, kGeomLine, garbled},
        {"reserved word", UpdateOperation::Add, {}, kGeomPoint, reserved},
        {"kind differs", UpdateOperation::Add, {}, kGeomArea, good},
        {"no geometry", UpdateOperation::Add, {}, kGeomPoint, {}},
        {"outside every cell", UpdateOperation::Add, {}, kGeomPoint, packPointMetrics(pt(40, 10))},
        {"unknown object", UpdateOperation::Delete, makeObjectId(550, 99, 1, "GB5HARB1"), 0, {}},
        {"object of another cell", UpdateOperation::Delete, elsewhere, 0, {}},
        {"a data set key", UpdateOperation::Delete, harbourKey, 0, {}},
        {"move without geometry", UpdateOperation::ModifyGeometry, point.id, 0, {}},
        {"move to garbled geometry", UpdateOperation::ModifyGeometry, point.id, kGeomLine, garbled},
    };
    for (const Case& c : cases) {
        // The output starts as a valid key, so finding it zero proves that a refused call clears
        // it and leaves no stale key with the caller.
        GeoId out = makeDatasetKey("X");
        // Additions pass no data set key, which makes the layer search for a cell. The point at
        // 40, 10 lies in neither and is refused for that reason.
        EXPECT_EQ(layer->apply(c.op == UpdateOperation::Add ? nullptr : &harbourKey, c.object, c.op, kObstruction, nullptr, c.kind,
                               c.geometry, &out),
                  E_INVALIDARG)
            << c.what;
        EXPECT_TRUE(out.isZero()) << c.what;
    }
    // Numbers outside the accepted operations and reject modes are refused like any other bad
    // argument.
    EXPECT_EQ(layer->apply(&harbourKey, point.id, UpdateOperation(7), 0, nullptr, 0, {}, nullptr), E_INVALIDARG);
    EXPECT_EQ(layer->reject(RejectMode(3), harbourKey, nullptr), E_INVALIDARG);
    // S_FALSE proves that none of the refused calls left a pending change that a later finish
    // would write.
    EXPECT_EQ(layer->finish(harbourKey), S_FALSE);
    EXPECT_TRUE(updatesOf(harbourKey).empty());
    EXPECT_EQ(shown().size(), 3u);
}

TEST_F(ManualUpdateLayerTest, ARelatedPartPointsFromItsParent)
{
    const std::vector<uint8_t> at = packPointMetrics(pt(-0.25, 50.75));
    GeoId parent, part;
    // Parent and part are both still pending when they are related: relate accepts keys handed out
    // by apply before finish has run.
    ASSERT_EQ(layer->apply(&harbourKey, GeoId{}, UpdateOperation::Add, 90, nullptr, kGeomPoint, at, &parent), S_OK);
    ASSERT_EQ(layer->apply(&harbourKey, GeoId{}, UpdateOperation::Add, 75, nullptr, kGeomPoint, at, &part), S_OK);
    // The key names the right cell but no object in it, so no relation is made.
    EXPECT_EQ(layer->relate(harbourKey, parent, makeObjectId(1, 2, 3, "GB5HARB1")), E_INVALIDARG);
    ASSERT_EQ(layer->relate(harbourKey, parent, part), S_OK);
    ASSERT_EQ(layer->finish(harbourKey), S_OK);
    std::shared_ptr<ChartObject> structure;
    ASSERT_EQ(db->parentOf(part, structure), S_OK);
    EXPECT_EQ(structure->id(), parent);
    ASSERT_EQ(layer->reject(RejectMode::AllOfDataSet, harbourKey, nullptr), S_OK);
    // Rejecting the additions removes the relation with them, so no parent is found for the part.
    EXPECT_EQ(db->parentOf(part, structure), S_FALSE);
}

// The caches that keep what they read of the database hear of every commit and reject.
TEST_F(ManualUpdateLayerTest, CommitsAndRejectsAreAnnounced)
{
    std::vector<int32_t> heard;
    // The name contains the database's identity, so changes to another database are not heard
    // here.
    const int token = Notifier::instance().subscribe(updatingNotificationName(db->identity()), [&](int32_t code) { heard.push_back(code); });
    ContentRevision before;
    ASSERT_EQ(db->contentRevision(before), S_OK);
    ASSERT_EQ(commit(point.id, UpdateOperation::Hide), S_OK);
    ContentRevision after;
    ASSERT_EQ(db->contentRevision(after), S_OK);
    // A cache can also compare revisions to learn that what it holds is out of date.
    EXPECT_NE(before, after);
    ASSERT_EQ(layer->reject(RejectMode::AllOfDataSet, harbourKey, nullptr), S_OK);
    // The notifier is shared by the whole process and the listener refers to a local vector, so it
    // must be gone before the test returns.
    Notifier::instance().unsubscribe(token);
    // One message for the commit and one for the reject.
    EXPECT_EQ(heard, (std::vector<int32_t>{kNotifyChanged, kNotifyChanged}));
}

// A commit while another connection (the chart loader) writes waits for it, then is written whole.
TEST_F(ManualUpdateLayerTest, ACommitWaitsForAnImportOfAnotherConnection)
{
    std::atomic<bool> holding{false};
    std::thread importer([&] {
        korvan::sql::Connection other(folder / Database::kFileName, {.create = false, .busyTimeout = std::chrono::milliseconds(5000)});
        // An immediate transaction takes the write lock at its start, so the lock is already held
        // when the flag is set.
        korvan::sql::Transaction t(other, korvan::sql::Transaction::Begin::Immediate);
        other.Exec("INSERT INTO meta(key, value) VALUES('import', 'running')");
        holding = true;
        // The lock is kept for 300 ms after the flag releases the main thread, which gives the
        // commit below a held lock to wait for. A commit that gave up at once on a busy file would
        // fail the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        t.Commit();
    });
    while (!holding) std::this_thread::yield();
    EXPECT_EQ(commit(point.id, UpdateOperation::Hide), S_OK);
    importer.join();
    EXPECT_FALSE(isShown(point.id));
    EXPECT_EQ(updatesOf(harbourKey).size(), 1u);
}

// A program killed while it commits leaves the commit whole or absent.
TEST_F(ManualUpdateLayerTest, AKilledCommitLeavesTheUpdatesWholeOrAbsent)
{
    constexpr int kObjects = 300;
    const std::vector<uint8_t> at = packPointMetrics(pt(-0.25, 50.75));
    for (int round = 0; round < 6; ++round) {
        // The child sends one byte through this pipe when its changes are applied and only finish
        // remains, so the kill is timed from that point and not from the start of the process.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child opens its own database after the fork, because an SQLite connection must
            // not be used across one.
            std::shared_ptr<Database> own = Database::open(folder, false);
            std::shared_ptr<IManualUpdate> writer = makeManualUpdateLayer();
            const GeoId key = makeDatasetKey("GB5HARB1");
            // _exit ends the child without running the destructors and exit handlers it shares
            // with the test process, which would otherwise remove the parent's files. The
            // different codes tell the failed steps apart.
            if (writer->attach(own) != S_OK) _exit(2);
            for (int i = 0; i < kObjects; ++i)
                if (writer->apply(&key, GeoId{}, UpdateOperation::Add, kObstruction, nullptr, kGeomPoint, at, nullptr) != S_OK) _exit(3);
            const char go = 1;
            if (write(ready[1], &go, 1) != 1) _exit(4);
            _exit(writer->finish(key) == S_OK ? 0 : 5);
        }
        // The parent closes its copy of the writing end, so that a child that dies early ends the
        // read with 0 bytes instead of blocking it forever.
        close(ready[1]);
        char go = 0;
        ASSERT_EQ(read(ready[0], &go, 1), 1);
        close(ready[0]);
        // The kill comes 0, 400, 800 up to 2000 microseconds after the signal, to strike at
        // different stages of the commit.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 400));
        // A child that has already finished still keeps its process id until waitpid, so the
        // signal cannot reach another process.
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // What this connection reads of the file now: every update of a commit with its object, or none.
        std::shared_ptr<Database> after = Database::open(folder, false);
        korvan::sql::Connection check(folder / Database::kFileName, {.create = false});
        // Class 86 is kObstruction. The fixture's objects have other classes, so the second number
        // counts just the objects added by the children.
        korvan::sql::Statement count(check, "SELECT (SELECT count(*) FROM manual_update), (SELECT count(*) FROM object WHERE class = 86)");
        ASSERT_TRUE(count.Step());
        // Completed rounds add up in the same file: after two whole commits the count is 600, and
        // 600 % 300 = 0. A partial commit would leave a remainder.
        EXPECT_EQ(count.Int(0) % kObjects, 0) << "round " << round;
        EXPECT_EQ(count.Int(0), count.Int(1)) << "round " << round;
    }
}

// An official update that replaces the cell keeps the manual updates of its objects; those of an
// object the official update removed are kept, not shown, and reported.
TEST_F(ManualUpdateLayerTest, AnOfficialUpdateOfTheCellKeepsItsManualUpdates)
{
    const AttributeArrays changed = arrays({{kValsou, Variant(2.5)}});
    ASSERT_EQ(commit(point.id, UpdateOperation::ModifyAttributes, &changed), S_OK);
    ASSERT_EQ(commit(line.id, UpdateOperation::Hide), S_OK);
    GeoId added;
    const std::vector<uint8_t> at = packPointMetrics(pt(-0.25, 50.75));
    ASSERT_EQ(layer->apply(&harbourKey, GeoId{}, UpdateOperation::Add, kObstruction, &changed, kGeomPoint, at, &added), S_OK);
    ASSERT_EQ(layer->finish(harbourKey), S_OK);

    // Update 1 of the cell: the line is gone, the area changed.
    DataSetRecord update = harbour;
    update.id = makeDataSetId(1, "GB5HARB1");
    update.info.updateNumber = 1;
    ObjectRecord newPoint = point, newArea = area;
    // The new objects keep their keys and change only their data set, which is how the manual
    // updates find them again.
    newPoint.dataSet = newArea.dataSet = update.id;
    newArea.attributes = {{kValsou, Variant(9.0)}};
    std::vector<GeoId> orphaned;
    {
        // Removal, new content and the manual updates go into one batch, so the cell is not
        // committed without its updates. reapply comes after addObjects because it needs the new
        // objects to work on.
        Database::Batch batch(*db);
        ASSERT_EQ(db->removeDataSet(harbour.id), S_OK);
        ASSERT_EQ(db->addDataSet(update), S_OK);
        ASSERT_EQ(db->addObjects(std::vector<ObjectRecord>{newPoint, newArea}), S_OK);
        // The three updates are the point's change, the line's hiding and the added obstruction.
        // The line's counts too, although its object is gone and its key is returned as orphaned.
        EXPECT_EQ(store::ManualUpdateTables(*db).reapply("GB5HARB1", orphaned), 3u);
        ASSERT_EQ(batch.commit(), S_OK);
    }
    EXPECT_EQ(orphaned, std::vector<GeoId>{line.id});
    std::shared_ptr<ChartObject> read;
    ASSERT_EQ(db->findObject(point.id, read), S_OK);
    Variant value;
    ASSERT_EQ(read->attribute(kValsou, value), S_OK);
    EXPECT_EQ(value, Variant(2.5));
    EXPECT_EQ(read->record().dataSet, update.id);
    EXPECT_TRUE(isShown(added));
    EXPECT_EQ(db->findObject(line.id, read), E_INVALIDARG);
    // The orphaned update is still listed, so the user can see it and take it back.
    EXPECT_EQ(updatesOf(harbourKey).size(), 3u);
    // Taken back, the point is the official update's point.
    ASSERT_EQ(layer->reject(RejectMode::AllOfDataSet, harbourKey, nullptr), S_OK);
    ASSERT_EQ(db->findObject(point.id, read), S_OK);
    EXPECT_EQ(read->record().attributes, newPoint.attributes);
    EXPECT_EQ(db->findObject(added, read), E_INVALIDARG);
    // Rejecting the orphaned update does not bring back an object that the official update
    // removed.
    EXPECT_EQ(db->findObject(line.id, read), E_INVALIDARG);
}

}  // namespace
}  // namespace ce
