#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <limits>
#include <optional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/sqlite/BlobReader.h"
#include "outside/sqlite/Connection.h"
#include "tests/TestSupport.h"

namespace ce {
namespace {

using namespace korvan::win;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }
GeoRect rect(double w, double s, double e, double n) { return {pt(w, s).lon, pt(w, s).lat, pt(e, n).lon, pt(e, n).lat}; }

DataSetRecord cell(const std::string& name, GeoRect bounds, int32_t scale, int32_t kind = 0)
{
    DataSetRecord r;
    r.cellName = name;
    r.id = makeDataSetId(0, name);
    r.info.bounds = bounds;
    r.info.compilationScale = scale;
    r.info.kind = kind;
    r.info.level = 5;
    setRecordName(r.info, name);
    r.coverage = {0, 1, 0, 2, bounds.west, bounds.south, bounds.east, bounds.north};
    r.parameters = {2, 17, 23, 1, 1, 1, 10000000, 10, "comment of " + name};
    return r;
}

ObjectRecord wreck(const DataSetRecord& set, uint32_t fidn, GeoPoint at)
{
    ObjectRecord o;
    o.id = makeObjectId(550, fidn, 1, set.cellName);
    o.dataSet = set.id;
    o.classCode = 159;  // WRECKS
    o.primitive = kGeomPoint;
    o.bounds = {at.lon, at.lat, at.lon, at.lat};
    o.metrics = packPointMetrics(at);
    o.attributes = {{179, Variant(3.5)}, {75, Variant(std::vector<int32_t>{1, 3})}};
    return o;
}

class DatabaseTest : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::shared_ptr<Database> db = Database::open(home / "charts" / "Demo", true, "Demo");
    DataSetRecord harbour = cell("GB5HARB1", rect(-1, 50, 0, 51), 22000);
    DataSetRecord pacific = cell("FJ3PACF1", rect(179, -18, -179, -16), 350000);  // over 180 degrees
    DataSetRecord overview = cell("GB1OVER1", rect(-10, 45, 10, 60), 3000000, 183);

    void SetUp() override
    {
        for (const auto* set : {&harbour, &pacific, &overview}) ASSERT_EQ(db->addDataSet(*set), S_OK);
        ASSERT_EQ(db->addObject(wreck(harbour, 1, pt(-0.5, 50.5))), S_OK);
        ASSERT_EQ(db->addObject(wreck(pacific, 2, GeoPoint{std::numeric_limits<int32_t>::min(), pt(0, -17).lat})), S_OK);
        ObjectRecord coverage = wreck(pacific, 3, pt(179.5, -17));
        coverage.classCode = kClassCoverage;
        coverage.primitive = kGeomArea;
        coverage.bounds = pacific.info.bounds;
        ASSERT_EQ(db->addObject(coverage), S_OK);
    }

    std::vector<std::string> cellsMatching(const geo::GeoCover& cover, uint32_t minScale, uint32_t maxScale,
                                           int32_t kind = -1)
    {
        std::shared_ptr<DataSetIterator> it;
        EXPECT_EQ(db->dataSets(it), S_OK);
        it->setFilter(cover, minScale, maxScale);
        it->setKindFilter(kind);
        std::vector<std::string> names;
        GeoId id;
        uint32_t got = 0;
        while (it->nextIds(1, &id, &got) == S_OK) names.push_back(cellNameOf(id));
        EXPECT_EQ(got, 0u);
        return names;
    }
};

TEST_F(DatabaseTest, DataSetIteratorFilters)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(cellsMatching(geo::GeoCover(kWorldRect), 0, 100000000), (V{"GB5HARB1", "FJ3PACF1", "GB1OVER1"}));
    EXPECT_EQ(cellsMatching(geo::GeoCover(rect(-0.5, 50.5, -0.5, 50.5)), 0, 100000000), (V{"GB5HARB1", "GB1OVER1"}));
    EXPECT_EQ(cellsMatching(geo::GeoCover(rect(-0.5, 50.5, -0.5, 50.5)), 0, 100000), (V{"GB5HARB1"}));
    EXPECT_EQ(cellsMatching(geo::GeoCover(kWorldRect), 0, 0xFFFFFFFF, 183), (V{"GB1OVER1"}));
    // A point just west of 180 degrees and one just east both find the cell over 180.
    EXPECT_EQ(cellsMatching(geo::GeoCover(rect(-179.5, -17, -179.5, -17)), 0, 100000000), (V{"FJ3PACF1"}));
    EXPECT_EQ(cellsMatching(geo::GeoCover(rect(179.5, -17, 179.5, -17)), 0, 100000000), (V{"FJ3PACF1"}));
    EXPECT_EQ(cellsMatching(geo::GeoCover(rect(100, -17, 101, -16)), 0, 100000000), V{});
}

TEST_F(DatabaseTest, IteratorCountsSkipAndClone)
{
    std::shared_ptr<DataSetIterator> it;
    ASSERT_EQ(db->dataSets(it), S_OK);
    std::shared_ptr<DataSet> sets[4];
    uint32_t got = 0;
    EXPECT_EQ(it->next(4, sets, &got), S_FALSE);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(it->reset(), S_OK);
    EXPECT_EQ(it->skip(2), S_OK);
    auto copy = it->clone();
    GeoId id;
    EXPECT_EQ(copy->nextIds(1, &id, &got), S_OK);
    EXPECT_EQ(cellNameOf(id), "GB1OVER1");
    EXPECT_EQ(it->skip(5), S_FALSE);
    EXPECT_EQ(it->nextIds(1, nullptr, &got), E_POINTER);
}

TEST_F(DatabaseTest, SummariesHoldWhatTheIteratorHandsInItsOrder)
{
    pacific.flags = 3;
    pacific.outdated = 7;
    ASSERT_EQ(db->addDataSet(pacific), S_OK);  // replaced, with its properties 257 and 261
    std::vector<Database::DataSetSummary> summaries;
    ASSERT_EQ(db->dataSetSummaries(summaries), S_OK);
    std::shared_ptr<DataSetIterator> it;
    ASSERT_EQ(db->dataSets(it), S_OK);
    std::shared_ptr<DataSet> set;
    uint32_t got = 0;
    size_t i = 0;
    for (; it->next(1, &set, &got) == S_OK; ++i) {
        ASSERT_LT(i, summaries.size());
        const DataSetRecord& r = set->record();
        EXPECT_EQ(summaries[i].id, r.id);
        EXPECT_EQ(std::memcmp(&summaries[i].info, &r.info, sizeof r.info), 0) << cellNameOf(r.id);
        EXPECT_EQ(summaries[i].flags, r.flags);
        EXPECT_EQ(summaries[i].outdated, r.outdated);
    }
    EXPECT_EQ(i, 3u);
    EXPECT_EQ(summaries.size(), 3u);
    const auto replaced = std::find_if(summaries.begin(), summaries.end(), [&](const auto& s) { return s.id == pacific.id; });
    ASSERT_NE(replaced, summaries.end());
    EXPECT_EQ(replaced->flags, 3u);
    EXPECT_EQ(replaced->outdated, 7);

    auto empty = Database::open(home / "charts" / "Empty", true, "Empty");
    EXPECT_EQ(empty->dataSetSummaries(summaries), S_FALSE);
    EXPECT_TRUE(summaries.empty());
}

TEST_F(DatabaseTest, DataSetInfoAndProperties)
{
    std::vector<uint8_t> info;
    ASSERT_EQ(db->datasetInfo(pacific.id, info), S_OK);
    ASSERT_EQ(info.size(), 576u);
    EXPECT_EQ(std::memcmp(info.data(), &pacific.info, 576), 0);
    EXPECT_EQ(db->datasetInfo(makeDataSetId(0, "NOSUCH"), info), E_INVALIDARG);

    Variant v;
    ASSERT_EQ(db->datasetProperty(pacific.id, kPropCoverage, v), S_OK);
    EXPECT_EQ(*v.Get<std::vector<int32_t>>(), pacific.coverage);
    ASSERT_EQ(db->datasetProperty(pacific.id, kPropOutdated, v), S_OK);
    EXPECT_EQ(*v.Get<int32_t>(), -1);
    EXPECT_EQ(db->datasetProperty(pacific.id, 9999, v), E_INVALIDARG);

    std::shared_ptr<DataSet> set;
    ASSERT_EQ(db->dataSet(pacific.id, set), S_OK);
    EXPECT_EQ(set->record().parameters, pacific.parameters);
    std::shared_ptr<ObjectIterator> objects, coverage;
    ASSERT_EQ(set->objects(objects), S_OK);
    std::vector<int32_t> classes;
    for (std::shared_ptr<ChartObject> o; objects->next(o) == S_OK;) classes.push_back(o->classCode());
    EXPECT_EQ(classes, (std::vector<int32_t>{159, kClassCoverage}));
    objects->reset();
    std::shared_ptr<ChartObject> first;
    ASSERT_EQ(objects->next(first), S_OK);
    EXPECT_EQ(first->classCode(), 159);
    ASSERT_EQ(set->coverageObjects(coverage), S_OK);
    std::shared_ptr<ChartObject> o;
    ASSERT_EQ(coverage->next(o), S_OK);
    EXPECT_EQ(o->classCode(), kClassCoverage);
    EXPECT_EQ(coverage->next(o), S_FALSE);
    EXPECT_FALSE(o);
}

TEST_F(DatabaseTest, ObjectsByIdAndAttributes)
{
    std::shared_ptr<ChartObject> o;
    ASSERT_EQ(db->findObject(makeObjectId(550, 1, 1, "GB5HARB1"), o), S_OK);
    EXPECT_EQ(o->classCode(), 159);
    EXPECT_EQ(o->primitive(), kGeomPoint);
    Variant v;
    ASSERT_EQ(o->attribute(179, v), S_OK);
    EXPECT_EQ(*v.Get<double>(), 3.5);
    EXPECT_EQ(o->attribute(87, v), S_FALSE);
    EXPECT_TRUE(v.IsEmpty());
    std::vector<uint8_t> metrics;
    ASSERT_EQ(o->metrics(metrics), S_OK);
    EXPECT_EQ(metrics, packPointMetrics(pt(-0.5, 50.5)));
    std::shared_ptr<DataSet> set;
    ASSERT_EQ(o->dataSet(set), S_OK);
    EXPECT_EQ(set->id(), harbour.id);
    ASSERT_EQ(o->property(5, v), S_OK);
    EXPECT_EQ(*v.Get<int32_t>(), 0);
    EXPECT_EQ(db->findObject(makeObjectId(1, 1, 1, "X"), o), E_INVALIDARG);
    EXPECT_FALSE(o);
}

TEST_F(DatabaseTest, ObjectIteratorWalksEveryObjectOnce)
{
    {
        Database::Batch batch(*db);
        for (uint32_t i = 100; i < 700; ++i) ASSERT_EQ(db->addObject(wreck(harbour, i, pt(-0.5, 50.5))), S_OK);
        ASSERT_EQ(batch.commit(), S_OK);
    }
    std::shared_ptr<DataSet> set;
    ASSERT_EQ(db->dataSet(harbour.id, set), S_OK);
    std::shared_ptr<ObjectIterator> objects;
    ASSERT_EQ(set->objects(objects), S_OK);
    std::set<GeoId> seen;
    for (std::shared_ptr<ChartObject> o; objects->next(o) == S_OK;) EXPECT_TRUE(seen.insert(o->id()).second);
    EXPECT_EQ(seen.size(), 601u);
    std::shared_ptr<ChartObject> o;
    EXPECT_EQ(objects->next(o), S_FALSE);
    objects->reset();
    EXPECT_EQ(objects->next(o), S_OK);
}

TEST_F(DatabaseTest, LightOnItsStructure)
{
    ObjectRecord light = wreck(harbour, 20, pt(-0.4, 50.4));
    light.classCode = 75;  // LIGHTS
    ObjectRecord beacon = wreck(harbour, 21, pt(-0.4, 50.4));
    beacon.classCode = 7;  // BCNLAT
    beacon.related = {{light.id, kRelationSlave}};
    ASSERT_EQ(db->addObject(light), S_OK);
    ASSERT_EQ(db->addObject(beacon), S_OK);

    std::shared_ptr<ChartObject> o, parent;
    ASSERT_EQ(db->findObject(light.id, o), S_OK);
    ASSERT_EQ(o->parent(parent), S_OK);
    EXPECT_EQ(parent->classCode(), 7);
    std::vector<ObjectRelation> related;
    ASSERT_EQ(parent->related(related), S_OK);
    EXPECT_EQ(related, beacon.related);
    EXPECT_EQ(parent->parent(o), S_FALSE);
    EXPECT_FALSE(o);

    // Replacing the structure without the pointer leaves the light without a parent.
    beacon.related.clear();
    ASSERT_EQ(db->addObject(beacon), S_OK);
    ASSERT_EQ(db->findObject(light.id, o), S_OK);
    EXPECT_EQ(o->parent(parent), S_FALSE);
}

TEST_F(DatabaseTest, SpatialSearchAcross180)
{
    std::vector<std::shared_ptr<ChartObject>> found;
    // A small window east of 180 finds the wreck on the meridian and the coverage over it.
    ASSERT_EQ(db->objectsIn(geo::GeoCover(rect(-179.9, -17.5, -179.8, -16.5)), found), S_OK);
    EXPECT_EQ(found.size(), 1u);  // only the coverage area reaches there
    ASSERT_EQ(db->objectsIn(geo::GeoCover(rect(179.9, -17.5, -179.9, -16.5)), found), S_OK);
    EXPECT_EQ(found.size(), 2u);
    EXPECT_EQ(db->objectsIn(geo::GeoCover(rect(10, 10, 11, 11)), found), S_FALSE);
}

// The places of a search name the objects the search hands, in its order, each once, and each
// reads back as that object.
TEST_F(DatabaseTest, PlacesNameTheObjectsOfTheSameSearch)
{
    for (const GeoRect& r : {rect(-179.9, -17.5, -179.8, -16.5), rect(179.9, -17.5, -179.9, -16.5), rect(-10, 40, 10, 60)}) {
        const geo::GeoCover cover(r);
        std::vector<std::shared_ptr<ChartObject>> found;
        std::vector<Database::ObjectPlace> places;
        ASSERT_GE(db->objectsIn(cover, found), 0);
        ASSERT_EQ(db->placesIn(cover, places), found.empty() ? S_FALSE : S_OK);
        ASSERT_EQ(places.size(), found.size());
        for (size_t i = 0; i < places.size(); ++i) {
            std::shared_ptr<ChartObject> o;
            ASSERT_EQ(db->objectAtRow(places[i].row, o), S_OK);
            EXPECT_EQ(o->id(), found[i]->id());
            GeoRect bounds{};
            found[i]->bounds(bounds);
            EXPECT_EQ(places[i].bounds, bounds);
        }
    }
    std::shared_ptr<ChartObject> none;
    EXPECT_EQ(db->objectAtRow(1'000'000, none), E_INVALIDARG);
    EXPECT_FALSE(none);

    // Read in one go, the same rows (asked in any order, with one that holds nothing) come back
    // as the same objects, in storage order.
    const geo::GeoCover all(rect(-180, -90, 180, 90));
    std::vector<Database::ObjectPlace> places;
    ASSERT_EQ(db->placesIn(all, places), S_OK);
    ASSERT_GE(places.size(), 2u);
    std::vector<int64_t> rows{1'000'000};
    for (const Database::ObjectPlace& p : places) rows.insert(rows.begin(), p.row);
    std::vector<int64_t> handed;
    ASSERT_EQ(db->objectsAtRows(rows, [&](int64_t row, std::shared_ptr<ChartObject> object) {
        std::shared_ptr<ChartObject> one;
        ASSERT_EQ(db->objectAtRow(row, one), S_OK);
        EXPECT_EQ(object->id(), one->id());
        handed.push_back(row);
    }), S_OK);
    EXPECT_EQ(handed.size(), places.size());
    EXPECT_TRUE(std::ranges::is_sorted(handed));
    EXPECT_EQ(db->objectsAtRows(std::vector<int64_t>{1'000'000}, [](int64_t, std::shared_ptr<ChartObject>) { FAIL(); }), S_FALSE);
    EXPECT_EQ(db->objectsAtRows({}, [](int64_t, std::shared_ptr<ChartObject>) { FAIL(); }), S_FALSE);

    // Threads reading at once each get every object.
    {
        std::vector<size_t> counts(4, 0);
        std::vector<std::jthread> readers;
        for (size_t& count : counts)
            readers.emplace_back([&] { db->objectsAtRows(rows, [&](int64_t, std::shared_ptr<ChartObject>) { ++count; }); });
        readers.clear();
        EXPECT_EQ(counts, std::vector<size_t>(4, places.size()));
    }

    // Inside a batch, what the batch wrote is read too.
    rows.clear();
    for (int64_t row = 1; row <= 1000; ++row) rows.push_back(row);
    const auto idsAt = [&] {
        std::vector<GeoId> ids;
        EXPECT_EQ(db->objectsAtRows(rows, [&](int64_t, std::shared_ptr<ChartObject> object) { ids.push_back(object->id()); }), S_OK);
        return ids;
    };
    const size_t stored = idsAt().size();
    Database::Batch batch(*db);
    const ObjectRecord added = wreck(harbour, 98, pt(-0.3, 50.3));
    ASSERT_EQ(db->addObject(added), S_OK);
    const std::vector<GeoId> ids = idsAt();
    EXPECT_EQ(ids.size(), stored + 1);
    EXPECT_EQ(std::ranges::count(ids, added.id), 1);
}

// A display scale leaves out the objects whose SCAMIN it passes; objects stored before the store
// kept SCAMIN (a database of the first schema, upgraded on opening) are all found.
TEST_F(DatabaseTest, DisplayScaleLeavesOutObjectsBeyondTheirMinimumScale)
{
    ObjectRecord small = wreck(harbour, 7, pt(-0.51, 50.51));
    small.attributes.push_back({kAttrScamin, Variant(int32_t(20000))});
    ASSERT_EQ(db->addObject(small), S_OK);
    const geo::GeoCover here(rect(-0.6, 50.4, -0.4, 50.6));
    std::vector<std::shared_ptr<ChartObject>> found;
    for (const auto& [scale, count] : {std::pair{0u, 2u}, {20000u, 2u}, {20001u, 1u}}) {
        ASSERT_EQ(db->objectsIn(here, found, scale), S_OK);
        EXPECT_EQ(found.size(), count) << scale;
    }

    db.reset();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((home / "charts" / "Demo" / Database::kFileName).c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "ALTER TABLE object DROP COLUMN scamin; UPDATE meta SET value = '1' WHERE key = 'schema'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    auto old = Database::open(home / "charts" / "Demo", false);
    ASSERT_EQ(old->objectsIn(here, found, 20001), S_OK);
    EXPECT_EQ(found.size(), 2u);
    ASSERT_EQ(old->addObject(small), S_OK);  // written with its SCAMIN again
    ASSERT_EQ(old->objectsIn(here, found, 20001), S_OK);
    EXPECT_EQ(found.size(), 1u);
}

// A walk read in runs on several threads hands the objects of one walk in its order: rows lying
// close together (read over their range) and rows scattered among others (looked up one by one),
// objects of another data set and those beyond their minimum scale passed over. While a
// transaction is open on the store, the walk is read on the calling thread and sees its writes.
// Every object is deleted once the first object is handed, through another connection or through
// the store's own on the reading thread: runs read after it, by a thread whose view of the store
// came before or after the deletion, still see the store as it stood when the rows were found.
TEST_F(DatabaseTest, ObjectsReadInRunsAllSeeTheStoreAsItStoodWhenTheReadBegan)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    const size_t objects = (Database::kMaxObjectRuns + 2) * Database::kLeastRowsPerRun;
    korvan::sql::Connection other(home / "charts" / "Demo" / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    for (const bool throughTheStore : {false, true}) {
        SCOPED_TRACE(throughTheStore);
        const DataSetRecord set = cell(throughTheStore ? "GB5VIEW2" : "GB5VIEW1", harbour.info.bounds, 22000);
        ASSERT_EQ(db->addDataSet(set), S_OK);
        {
            Database::Batch batch(*db);
            for (size_t i = 0; i < objects; ++i)
                ASSERT_EQ(db->addObject(wreck(set, uint32_t(100 + i), pt(-0.85 + 0.8 * double(i) / double(objects), 50.5))), S_OK);
            ASSERT_EQ(batch.commit(), S_OK);
        }
        size_t walked = 0;
        ASSERT_EQ(db->forEachObjectIn(here, 0, &set.id, [&](std::shared_ptr<ChartObject>) { return ++walked, true; }), S_OK);
        ASSERT_GE(walked, 2 * Database::kLeastRowsPerRun);
        std::atomic<size_t> handed{0};
        std::atomic<bool> deleted{false};
        ASSERT_EQ(db->forEachObjectInRuns(
                      here, 0, set.id,
                      [&](size_t, std::shared_ptr<ChartObject>) {
                          ++handed;
                          if (deleted.exchange(true)) return true;
                          if (throughTheStore) {
                              EXPECT_EQ(db->removeDataSet(set.id), S_OK);
                          } else {
                              other.Exec("DELETE FROM object_rtree; DELETE FROM object");
                          }
                          return true;
                      },
                      [](size_t) {}),
                  S_OK);
        EXPECT_TRUE(deleted);
        EXPECT_EQ(handed, walked);
        size_t after = 0;
        db->forEachObjectInRuns(here, 0, set.id, [&](size_t, std::shared_ptr<ChartObject>) { return ++after, true; }, [](size_t) {});
        EXPECT_EQ(after, 0u) << "the next read sees the deletion";
    }
}

// Walks of several data sets over one area, one after the other as a drawing walks them, each
// hand their own objects; what is written between two walks (an object, a data set, through
// the store or another connection) the next walk and the list of data sets see.
TEST_F(DatabaseTest, WalksOfManyDataSetsOverOneAreaEachHandTheirOwnObjects)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    std::vector<DataSetRecord> sets;
    for (int n = 0; n < 5; ++n) {
        sets.push_back(cell("GB5MANY" + std::to_string(n), harbour.info.bounds, 22000));
        ASSERT_EQ(db->addDataSet(sets.back()), S_OK);
        for (int i = 0; i <= n; ++i)
            ASSERT_EQ(db->addObject(wreck(sets.back(), uint32_t(1000 * n + i), pt(-0.5 + 0.01 * i, 50.5))), S_OK);
    }
    const auto walk = [&](const DataSetRecord& set) {
        size_t mine = 0, others = 0;
        db->forEachObjectIn(here, 0, &set.id, [&](std::shared_ptr<ChartObject> o) {
            ++(o->record().dataSet == set.id ? mine : others);
            return true;
        });
        EXPECT_EQ(others, 0u);
        return mine;
    };
    for (int n = 0; n < 5; ++n) EXPECT_EQ(walk(sets[size_t(n)]), size_t(n + 1)) << n;
    ASSERT_EQ(db->addObject(wreck(sets[0], 9000, pt(-0.4, 50.4))), S_OK);
    EXPECT_EQ(walk(sets[0]), 2u);
    korvan::sql::Connection other(home / "charts" / "Demo" / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    other.Exec("DELETE FROM object_rtree; DELETE FROM object");
    EXPECT_EQ(walk(sets[4]), 0u);
    const size_t listed = db->loadDataSets().size();
    ASSERT_EQ(db->addDataSet(cell("GB5MANY9", harbour.info.bounds, 22000)), S_OK);
    EXPECT_EQ(db->loadDataSets().size(), listed + 1);
    other.Exec("DELETE FROM dataset WHERE cell = 'GB5MANY9'");
    EXPECT_EQ(db->loadDataSets().size(), listed);
}

TEST_F(DatabaseTest, ObjectsReadInRunsComeInTheOrderOfOneWalk)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    const uint32_t scale = 30000;
    const size_t objects = 3 * Database::kLeastRowsPerRun;
    for (const size_t between : {size_t(0), size_t(5)}) {  // objects elsewhere between those of the view
        SCOPED_TRACE(between);
        const DataSetRecord set = cell("GB5RUNS" + std::to_string(between), harbour.info.bounds, 22000);
        ASSERT_EQ(db->addDataSet(set), S_OK);
        Database::Batch batch(*db);
        for (size_t i = 0; i < objects; ++i) {
            const double at = 0.8 * double(i) / double(objects);
            ObjectRecord o = wreck(i % 7 == 3 ? overview : set, uint32_t(100 + i), pt(-0.85 + at, 50.15 + at));
            if (i % 11 == 5) o.attributes.push_back({kAttrScamin, Variant(int32_t(scale - 1))});
            if (i % 17 == 8) o.metrics.resize(20'000, 0);  // large objects: the second read cuts its runs by them
            ASSERT_EQ(db->addObject(o), S_OK);
            for (size_t j = 0; j < between; ++j)
                ASSERT_EQ(db->addObject(wreck(set, uint32_t(100'000 + i * 10 + j), pt(-0.05, 50.05))), S_OK);
        }
        ASSERT_EQ(batch.commit(), S_OK);

        std::vector<GeoId> walked;
        ASSERT_EQ(db->forEachObjectIn(here, scale, &set.id, [&](std::shared_ptr<ChartObject> object) {
            walked.push_back(object->id());
            return true;
        }), S_OK);
        for (const int read : {1, 2}) {
            SCOPED_TRACE(read);
            std::vector<std::vector<GeoId>> runs(Database::kMaxObjectRuns);
            std::vector<std::set<std::thread::id>> threads(Database::kMaxObjectRuns);
            std::vector<int> finished(Database::kMaxObjectRuns, 0);
            // The first run to end waits for another to be read (the runs are begun in any order):
            // runs are read on several threads at once. A program that may use one processor only
            // has no frame threads beside its own and reads the rows as one walk.
            const bool several = store::frameThreads().threads() > 1;
            constexpr size_t kNone = SIZE_MAX;
            std::atomic<size_t> waiting{kNone};
            std::atomic<bool> another{false};
            const auto seen = [&](size_t run) {
                const size_t w = waiting.load();
                if (w != kNone && w != run) another = true;
            };
            ASSERT_EQ(db->forEachObjectInRuns(
                          here, scale, set.id,
                          [&](size_t run, std::shared_ptr<ChartObject> object) {
                              if (run >= runs.size()) return ADD_FAILURE() << run, false;
                              seen(run);
                              EXPECT_EQ(finished[run], 0);
                              runs[run].push_back(object->id());
                              threads[run].insert(std::this_thread::get_id());
                              return true;
                          },
                          [&](size_t run) {
                              threads[run].insert(std::this_thread::get_id());
                              ++finished[run];
                              size_t none = kNone;
                              if (!waiting.compare_exchange_strong(none, run)) return seen(run);
                              const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                              while (several && !another && std::chrono::steady_clock::now() < until)
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                          }),
                      S_OK);
            std::vector<GeoId> joined;
            std::set<std::thread::id> all;
            for (size_t run = 0; run < runs.size(); ++run) {
                joined.insert(joined.end(), runs[run].begin(), runs[run].end());
                if (!runs[run].empty()) {
                    EXPECT_EQ(finished[run], 1) << run;
                }
                EXPECT_LE(threads[run].size(), 1u) << run;  // a run is read on one thread
                all.insert(threads[run].begin(), threads[run].end());
            }
            EXPECT_EQ(joined, walked);
            EXPECT_GT(walked.size(), objects / 2);
            EXPECT_GE(std::count_if(runs.begin(), runs.end(), [](const auto& run) { return !run.empty(); }), several ? 2 : 1);
            if (several) {
                EXPECT_GE(all.size(), 2u);
            }
        }
    }

    Database::Batch open(*db);
    ASSERT_EQ(db->addObject(wreck(harbour, 99, pt(-0.2, 50.2))), S_OK);
    std::set<size_t> used;
    size_t handed = 0;
    ASSERT_EQ(db->forEachObjectInRuns(
                  here, 0, harbour.id,
                  [&](size_t run, std::shared_ptr<ChartObject>) {
                      used.insert(run);
                      return ++handed, true;
                  },
                  [&](size_t run) { used.insert(run); }),
              S_OK);
    EXPECT_EQ(used, std::set<size_t>{0});
    EXPECT_GT(handed, 0u);
}

// Foretold from the stored sizes of the rows, a store's first read in runs already cuts them to
// equal work: the run holding a cluster of large objects holds fewer objects than the others
// (equal counts before any read). What the runs hand, and in what order, is the walk's.
TEST_F(DatabaseTest, ForetoldRowWorkCutsTheFirstReadInRunsByTheObjectsSizes)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    const size_t objects = 8 * Database::kLeastRowsPerRun;
    const size_t firstLarge = objects / 2;
    const DataSetRecord set = cell("GB5SIZED", harbour.info.bounds, 22000);
    ASSERT_EQ(db->addDataSet(set), S_OK);
    {
        Database::Batch batch(*db);
        for (size_t i = 0; i < objects; ++i) {
            ObjectRecord o = wreck(set, uint32_t(100 + i), pt(-0.85 + 0.7 * double(i) / double(objects), 50.5));
            if (i >= firstLarge && i < firstLarge + 10) o.metrics.resize(20'000, 0);
            ASSERT_EQ(db->addObject(o), S_OK);
        }
        ASSERT_EQ(batch.commit(), S_OK);
    }
    std::vector<GeoId> walked;
    ASSERT_EQ(db->forEachObjectIn(here, 0, &set.id, [&](std::shared_ptr<ChartObject> object) {
        walked.push_back(object->id());
        return true;
    }), S_OK);
    ASSERT_EQ(walked.size(), objects);
    auto fresh = Database::open(home / "charts" / "Demo", false);  // has read none of the rows
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->foretellRowWork(), S_OK);
    std::vector<std::vector<GeoId>> runs(Database::kMaxObjectRuns);
    std::mutex lock;
    ASSERT_EQ(fresh->forEachObjectInRuns(
                  here, 0, set.id,
                  [&](size_t run, std::shared_ptr<ChartObject> object) {
                      std::lock_guard g(lock);
                      runs.at(run).push_back(object->id());
                      return true;
                  },
                  [](size_t) {}),
              S_OK);
    std::vector<GeoId> joined;
    size_t largeRun = 0;
    for (size_t run = 0; run < runs.size(); ++run) {
        if (std::find(runs[run].begin(), runs[run].end(), walked[firstLarge + 5]) != runs[run].end()) largeRun = run;
        joined.insert(joined.end(), runs[run].begin(), runs[run].end());
    }
    EXPECT_EQ(joined, walked);
    if (store::frameThreads().threads() > 1) {
        EXPECT_LT(runs[largeRun].size(), Database::kLeastRowsPerRun / 2);
    } else {
        EXPECT_EQ(runs[0].size(), objects);  // one processor: one walk
    }
}

// The rows of the data sets listed ahead serve the walks only while the store stands: what is
// written after (through the store or another connection) the next walk sees.
TEST_F(DatabaseTest, DataSetRowsListedAheadServeTheWalksUntilTheStoreIsWritten)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    auto fresh = Database::open(home / "charts" / "Demo", false);
    ASSERT_TRUE(fresh);
    ASSERT_EQ(fresh->foretellDataSetRows(), S_OK);
    const auto walked = [&] {
        std::vector<GeoId> ids;
        fresh->forEachObjectIn(here, 0, &harbour.id, [&](std::shared_ptr<ChartObject> o) {
            ids.push_back(o->id());
            return true;
        });
        return ids;
    };
    EXPECT_EQ(walked(), std::vector<GeoId>{makeObjectId(550, 1, 1, harbour.cellName)});
    ASSERT_EQ(fresh->addObject(wreck(harbour, 7, pt(-0.4, 50.4))), S_OK);
    EXPECT_EQ(walked().size(), 2u);
    ASSERT_EQ(fresh->foretellDataSetRows(), S_OK);
    korvan::sql::Connection other(home / "charts" / "Demo" / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    other.Exec("DELETE FROM object_rtree; DELETE FROM object");
    EXPECT_TRUE(walked().empty());
}

// A walk ended by its visitor (a drawing given up for a newer one) reads no further objects,
// on one thread or on several.
TEST_F(DatabaseTest, AWalkInRunsEndedByItsVisitorReadsNoFurther)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    const size_t objects = 8 * Database::kLeastRowsPerRun;
    const DataSetRecord set = cell("GB5ENDED", harbour.info.bounds, 22000);
    ASSERT_EQ(db->addDataSet(set), S_OK);
    {
        Database::Batch batch(*db);
        for (size_t i = 0; i < objects; ++i)
            ASSERT_EQ(db->addObject(wreck(set, uint32_t(100 + i), pt(-0.85 + 0.7 * double(i) / double(objects), 50.5))), S_OK);
        ASSERT_EQ(batch.commit(), S_OK);
    }
    constexpr size_t kEndAt = 10;
    for (const bool inTransaction : {false, true}) {  // in a transaction the walk is one run on the caller
        SCOPED_TRACE(inTransaction);
        std::optional<Database::Batch> open;
        if (inTransaction) open.emplace(*db);
        std::mutex lock;
        size_t handed = 0;
        std::map<size_t, size_t> handedIn, finishedIn;
        const HRESULT hr = db->forEachObjectInRuns(
            here, 0, set.id,
            [&](size_t run, std::shared_ptr<ChartObject>) {
                std::lock_guard g(lock);
                ++handedIn[run];
                return ++handed < kEndAt;
            },
            [&](size_t run) {
                std::lock_guard g(lock);
                ++finishedIn[run];
            });
        EXPECT_EQ(hr, S_FALSE);
        // Each thread ends with the object in hand.
        EXPECT_GE(handed, kEndAt);
        EXPECT_LT(handed, kEndAt + Database::kReadThreads);
        for (const auto& [run, count] : handedIn) EXPECT_EQ(finishedIn[run], 1u) << run;
    }
}

// The objects a read hands hold their store: read in runs on several threads, and one by one,
// they keep it open and readable after every other hold on it is gone, name it as the store
// itself, and the last of them to go closes it.
TEST_F(DatabaseTest, ObjectsKeepTheirStoreUntilTheLastOfThemGoes)
{
    const geo::GeoCover here(rect(-0.9, 50.1, -0.1, 50.9));
    const size_t objects = 4 * Database::kLeastRowsPerRun;
    const DataSetRecord set = cell("GB5HOLDS", harbour.info.bounds, 22000);
    std::vector<ObjectRecord> wrecks;
    for (size_t i = 0; i < objects; ++i) wrecks.push_back(wreck(set, uint32_t(100 + i), pt(-0.8 + 0.6 * double(i) / double(objects), 50.4)));
    ASSERT_EQ(db->addDataSet(set), S_OK);
    Database::Batch batch(*db);
    for (const ObjectRecord& o : wrecks) ASSERT_EQ(db->addObject(o), S_OK);
    ASSERT_EQ(batch.commit(), S_OK);
    for (const bool inRuns : {true, false}) {
        SCOPED_TRACE(inRuns);
        std::shared_ptr<Database> store = Database::open(home / "charts" / "Demo", false, "Demo");
        ASSERT_TRUE(store);
        Database* const opened = store.get();
        std::mutex lock;
        std::vector<std::shared_ptr<ChartObject>> kept;
        const auto keep = [&](std::shared_ptr<ChartObject> object) {
            std::lock_guard g(lock);
            kept.push_back(std::move(object));
            return true;
        };
        if (inRuns) {
            ASSERT_EQ(store->forEachObjectInRuns(here, 0, set.id, [&](size_t, std::shared_ptr<ChartObject> o) { return keep(o); },
                                                 [](size_t) {}),
                      S_OK);
        } else {
            ASSERT_EQ(store->forEachObjectIn(here, 0, &set.id, keep), S_OK);
        }
        ASSERT_EQ(kept.size(), objects);
        const std::weak_ptr<Database> watch = store;
        store.reset();
        ASSERT_FALSE(watch.expired()) << "the objects hold the store";
        for (const auto& object : kept) ASSERT_EQ(object->database().get(), opened);
        std::shared_ptr<DataSet> ofObject;
        EXPECT_EQ(kept.back()->dataSet(ofObject), S_OK);
        ASSERT_TRUE(ofObject);
        EXPECT_EQ(ofObject->record().cellName, set.cellName);
        ofObject.reset();
        kept.erase(kept.begin() + 1, kept.end());
        EXPECT_FALSE(watch.expired());
        kept.clear();
        EXPECT_TRUE(watch.expired()) << "the last object to go closes the store";
    }
}

TEST_F(DatabaseTest, ReplacingAndRemoving)
{
    // The same object id again replaces the object and its rectangle.
    ASSERT_EQ(db->addObject(wreck(harbour, 1, pt(-0.2, 50.2))), S_OK);
    std::vector<std::shared_ptr<ChartObject>> found;
    EXPECT_EQ(db->objectsIn(geo::GeoCover(rect(-0.6, 50.4, -0.4, 50.6)), found), S_FALSE);
    EXPECT_EQ(db->objectsIn(geo::GeoCover(rect(-0.3, 50.1, -0.1, 50.3)), found), S_OK);

    EXPECT_EQ(db->removeDataSet(pacific.id), S_OK);
    EXPECT_EQ(db->removeDataSet(pacific.id), S_FALSE);
    EXPECT_EQ(db->objectsIn(geo::GeoCover(kWorldRect), found), S_OK);
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(DatabaseTest, BatchesCommitOrUndo)
{
    {
        Database::Batch outer(*db);
        {
            Database::Batch inner(*db);
            ASSERT_EQ(db->addObject(wreck(harbour, 10, pt(-0.9, 50.9))), S_OK);
        }  // not committed: undone
        ASSERT_EQ(db->addObject(wreck(harbour, 11, pt(-0.8, 50.8))), S_OK);
        ASSERT_EQ(outer.commit(), S_OK);
    }
    std::shared_ptr<ChartObject> o;
    EXPECT_EQ(db->findObject(makeObjectId(550, 10, 1, "GB5HARB1"), o), E_INVALIDARG);
    EXPECT_EQ(db->findObject(makeObjectId(550, 11, 1, "GB5HARB1"), o), S_OK);
}

TEST_F(DatabaseTest, UpdateListNamesUpdatedCells)
{
    std::vector<uint8_t> list{9};
    ASSERT_EQ(db->updateList(list), S_OK);
    EXPECT_TRUE(list.empty());  // no cell has updates
    DataSetRecord updated = cell("GB5HARB2", rect(0, 50, 1, 51), 22000);
    updated.info.updateNumber = 0x0103;
    updated.id = makeDataSetId(0x0103, "GB5HARB2");
    ASSERT_EQ(db->addDataSet(updated), S_OK);
    ASSERT_EQ(db->updateList(list), S_OK);
    EXPECT_EQ(list, (std::vector<uint8_t>{'G', 'B', '5', 'H', 'A', 'R', 'B', '2', 0x03, 0x01, 0, 0}));
}

TEST_F(DatabaseTest, UpdateHistory)
{
    // The harbour cell now stands at update 2: update 1 moved wreck 1, update 2 deleted it.
    DataSetRecord now = harbour;
    now.info.updateNumber = 2;
    now.id = makeDataSetId(2, "GB5HARB1");
    ASSERT_EQ(db->removeDataSet(harbour.id), S_OK);
    ASSERT_EQ(db->addDataSet(now), S_OK);
    ObjectRecord base = wreck(harbour, 1, pt(-0.5, 50.5)), moved = wreck(harbour, 1, pt(-0.6, 50.6));
    UpdateStep one{1, 43000.0, {moved}, {base}}, two{2, 43010.0, {moved}, {moved}};
    one.changes[0].flags = kUpdateModified;
    one.changes[0].laterUpdate = 2;
    one.changes[0].dataSet = makeDataSetId(1, "GB5HARB1");
    two.changes[0].flags = kUpdateDeleted;
    two.changes[0].dataSet = makeDataSetId(2, "GB5HARB1");
    ASSERT_EQ(db->setHistory("GB5HARB1", {one, two}), S_OK);

    // The update layer lists one data set per update, dated, with flagged objects.
    std::shared_ptr<DataSetIterator> it;
    ASSERT_EQ(db->updateDataSets(it), S_OK);
    std::shared_ptr<DataSet> sets[3];
    uint32_t got = 0;
    EXPECT_EQ(it->next(3, sets, &got), S_FALSE);
    ASSERT_EQ(got, 2u);
    EXPECT_EQ(sets[0]->id(), makeDataSetId(1, "GB5HARB1"));
    Variant v;
    ASSERT_EQ(sets[0]->property(kPropUpdateDate, v), S_OK);
    EXPECT_NEAR(v.Get<OleDate>()->days, 43000.0, 1e-6);
    std::shared_ptr<ObjectIterator> objects;
    ASSERT_EQ(sets[0]->objects(objects), S_OK);
    std::shared_ptr<ChartObject> o;
    ASSERT_EQ(objects->next(o), S_OK);
    ASSERT_EQ(o->property(0, v), S_OK);
    EXPECT_EQ(uint32_t(*v.Get<int32_t>()), kUpdateModified);
    ASSERT_EQ(o->property(5, v), S_OK);
    EXPECT_EQ(*v.Get<int32_t>(), 2);
    EXPECT_EQ(objects->next(o), S_FALSE);

    // Old versions: the base edition (update number 0xFFFFFFFF) and update 1 hold the states
    // that the following update replaced; the current update has none.
    std::shared_ptr<DataSet> old;
    ASSERT_EQ(db->dataSet(makeDataSetId(kBaseEditionNumber, "GB5HARB1"), old), S_OK);
    ASSERT_EQ(old->object(base.id, o), S_OK);
    EXPECT_EQ(o->record().metrics, base.metrics);
    ASSERT_EQ(db->dataSet(makeDataSetId(1, "GB5HARB1"), old), S_OK);
    ASSERT_EQ(old->object(base.id, o), S_OK);
    EXPECT_EQ(o->record().metrics, moved.metrics);
    EXPECT_EQ(db->dataSet(makeDataSetId(3, "GB5HARB1"), old), E_INVALIDARG);

    // Removing the cell removes its history.
    ASSERT_EQ(db->removeDataSet(now.id), S_OK);
    ASSERT_EQ(db->updateDataSets(it), S_OK);
    EXPECT_EQ(it->next(1, sets, &got), S_FALSE);
    EXPECT_EQ(db->dataSet(makeDataSetId(kBaseEditionNumber, "GB5HARB1"), old), E_INVALIDARG);
}

// Property 3: a chart database is merged with the others (0) until it is enabled; the setting
// is kept in the file.
TEST_F(DatabaseTest, TheEnabledPropertyIsKeptInTheFile)
{
    Variant v;
    int32_t value = -1;
    EXPECT_FALSE(db->enabled());
    ASSERT_EQ(db->property(kDatabaseEnabled, v), S_OK);
    ASSERT_EQ(v.ToInt32(value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(db->setProperty(kDatabaseEnabled, Variant(int32_t(1))), S_OK);
    EXPECT_TRUE(db->enabled());
    EXPECT_EQ(db->property(4, v), E_INVALIDARG);
    EXPECT_EQ(db->setProperty(4, Variant(int32_t(1))), E_INVALIDARG);
    EXPECT_EQ(db->setProperty(kDatabaseEnabled, Variant("on")), E_INVALIDARG);
    EXPECT_TRUE(db->enabled());

    db.reset();
    auto again = Database::open(home / "charts" / "Demo", false);
    EXPECT_TRUE(again->enabled());
    EXPECT_EQ(again->setEnabled(false), S_OK);
    again.reset();
    EXPECT_FALSE(Database::open(home / "charts" / "Demo", false)->enabled());
}

TEST_F(DatabaseTest, ReopensWithItsContents)
{
    const std::string identity = db->identity();
    db.reset();
    EXPECT_THROW(Database::open(home / "charts" / "Missing", false), std::runtime_error);
    auto again = Database::open(home / "charts" / "Demo", false);
    EXPECT_EQ(again->name(), "Demo");
    EXPECT_EQ(again->identity(), identity);
    EXPECT_EQ(GuidToString(again->topic()), kDefaultTopic);
    std::shared_ptr<ChartObject> o;
    EXPECT_EQ(again->findObject(makeObjectId(550, 1, 1, "GB5HARB1"), o), S_OK);

    // The file keeps a write-ahead log, so readers are not blocked by an import.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((home / "charts" / "Demo" / Database::kFileName).c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* mode = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA journal_mode", -1, &mode, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(mode), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal");
    sqlite3_finalize(mode);
    sqlite3_close(raw);
}

// A kept safety contour index goes with every write of its data set or of the data set's
// objects, and only with those; a store made before indexes were kept reads none and takes one.
// Whether one is kept is told alike without its bytes.
TEST_F(DatabaseTest, AKeptContourIndexGoesWithEveryWriteOfItsDataSet)
{
    // Over several of the store's pages, read back in two pieces.
    std::vector<uint8_t> bytes(40000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 % 251);
    const auto keep = [&](const GeoId& set) { return db->keepContourIndex(set, [&] { return bytes; }); };
    const auto kept = [&](const GeoId& set) {
        std::vector<uint8_t> out;
        const HRESULT hr = db->keptContourIndex(set, [&](const korvan::sql::BlobReader& in) {
            out.resize(in.Size());
            const size_t first = std::min<size_t>(out.size(), 17000);
            in.Read(0, std::span(out).first(first));
            in.Read(first, std::span(out).subspan(first));
        });
        EXPECT_EQ(hr == S_OK, !out.empty());
        EXPECT_EQ(db->keptContourIndex(set, nullptr), hr);
        return hr == S_OK && out == bytes;
    };
    ASSERT_EQ(keep(overview.id), S_OK);
    const struct {
        const char* write;
        std::function<HRESULT()> run;
    } writes[] = {
        {"objects added", [&] { return db->addObject(wreck(harbour, 7, pt(-0.4, 50.4))); }},
        {"an object replaced", [&] { return db->addObject(wreck(harbour, 1, pt(-0.3, 50.3))); }},
        {"a manual update's object written",
         [&] {
             db->writeObjectRecord(wreck(harbour, 8, pt(-0.6, 50.6)));
             return S_OK;
         }},
        {"a manual update's object removed",
         [&] {
             db->removeObjectRecord(makeObjectId(550, 8, 1, harbour.cellName));
             return S_OK;
         }},
        {"the data set written again", [&] { return db->addDataSet(harbour); }},
        {"the data set removed", [&] { return db->removeDataSet(harbour.id); }},
    };
    for (const auto& w : writes) {
        ASSERT_EQ(keep(harbour.id), S_OK) << w.write;
        EXPECT_TRUE(kept(harbour.id)) << w.write;
        ASSERT_EQ(w.run(), S_OK) << w.write;
        EXPECT_FALSE(kept(harbour.id)) << w.write;
        EXPECT_TRUE(kept(overview.id)) << w.write;  // another data set's stays
    }
    EXPECT_EQ(db->keepContourIndex(overview.id, [] { return std::vector<uint8_t>{}; }), S_FALSE);  // nothing to keep
    {
        Database::Batch batch(*db);
        EXPECT_EQ(keep(pacific.id), E_UNEXPECTED);  // its reading would not be its own
    }

    // A store made before: no index, writes as before, and the first index kept makes the table.
    db.reset();
    korvan::sql::Connection(home / "charts" / "Demo" / Database::kFileName, {}).Exec("DROP TABLE contour_index");
    db = Database::open(home / "charts" / "Demo", false);
    EXPECT_FALSE(kept(overview.id));
    EXPECT_EQ(db->addObject(wreck(pacific, 9, pt(179.2, -17))), S_OK);
    EXPECT_EQ(db->removeDataSet(overview.id), S_OK);
    ASSERT_EQ(keep(pacific.id), S_OK);
    EXPECT_TRUE(kept(pacific.id));
    EXPECT_EQ(db->addObject(wreck(pacific, 10, pt(179.3, -17))), S_OK);
    EXPECT_FALSE(kept(pacific.id));
}

// A write through another connection while an index is read fails its keeping: the index
// would not be that of the objects stored.
TEST_F(DatabaseTest, AnIndexIsNotKeptWhenAnotherConnectionWroteWhileItWasRead)
{
    korvan::sql::Connection other(home / "charts" / "Demo" / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    const HRESULT hr = db->keepContourIndex(harbour.id, [&] {
        std::vector<std::shared_ptr<ChartObject>> read;
        EXPECT_EQ(db->objectsOfClasses(harbour.id, {159}, read), S_OK);  // the reading takes its view
        other.Exec("INSERT INTO meta(key, value) VALUES('written by another', '1')");
        return std::vector<uint8_t>{1};
    });
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(db->keptContourIndex(harbour.id, [](const korvan::sql::BlobReader&) { ADD_FAILURE() << "none is kept"; }), S_FALSE);
}

}  // namespace
}  // namespace ce
