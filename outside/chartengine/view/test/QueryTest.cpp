/*
 * Runs queries against a small database made anew for each test and checks which data sets and
 * objects come out, and in which order. The fixture's cells() and wrecks() reduce a query's answer
 * to cell names and object numbers. Scale, band, name and id limits are tested first, then SCAMIN
 * and the filter callback, also with objects read in runs on several threads. The last test covers
 * ViewingGroupFilter alone, without a database.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/FrameThreads.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"
#include "tests/TestSupport.h"

namespace ce {
namespace {

using korvan::win::S_FALSE;
using korvan::win::S_OK;
using korvan::win::Variant;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }

// Three cells over one harbour (usages 2, 5 and 3, stored in that order) and one elsewhere;
// each holds a wreck, the usage-5 cell a second one with SCAMIN 20000.
class Queries : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(home.path() / "charts" / "Q", true, "Q");
        // The cells are added out of usage order, so a result in drawing order cannot come from
        // the order of storage.
        addCell("GB200001", 2, pt(-1, 50), 1);
        addCell("GB500001", 5, pt(-1, 50), 2);
        addCell("GB300001", 3, pt(-1, 50), 3);
        addCell("US500001", 5, pt(-70, 40), 4);
        ObjectRecord small = wreck("GB500001", 10, pt(-0.99, 50.01));
        small.attributes.push_back({kAttrScamin, Variant(int32_t(20000))});
        ASSERT_EQ(db->addObject(small), S_OK);
        // This area reaches 0.1 degrees each way from the harbour and the cells 0.17, so each of
        // the three covers it alone.
        here = geo::GeoCover(GeoRect{pt(-1.1, 49.9).lon, pt(-1.1, 49.9).lat, pt(-0.9, 50.1).lon, pt(-0.9, 50.1).lat});
    }

    ObjectRecord wreck(const std::string& cell, uint32_t fidn, GeoPoint at)
    {
        ObjectRecord o;
        o.id = makeObjectId(550, fidn, 1, cell);
        o.dataSet = makeDataSetId(0, cell);
        o.classCode = 159;
        o.primitive = kGeomPoint;
        // A point's bounds are a rectangle without size, both corners on the point.
        o.bounds = {at.lon, at.lat, at.lon, at.lat};
        o.metrics = packPointMetrics(at);
        return o;
    }

    void addCell(const std::string& name, int32_t usage, GeoPoint at, uint32_t fidn)
    {
        DataSetRecord set;
        set.cellName = name;
        set.id = makeDataSetId(0, name);
        set.intendedUsage = usage;
        set.info.level = usage + 1;
        set.info.bounds = {at.lon - 2000000, at.lat - 2000000, at.lon + 2000000, at.lat + 2000000};  // 0.17 degrees
        ASSERT_EQ(db->addDataSet(set), S_OK);
        ASSERT_EQ(db->addObject(wreck(name, fidn, at)), S_OK);
    }

    std::vector<std::string> cells(Query& q)
    {
        std::vector<DataSetRecord> sets;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(q.dataSets(sets), S_OK);
        std::vector<std::string> names;
        for (const auto& s : sets) names.push_back(s.cellName);
        return names;
    }

    std::vector<uint32_t> wrecks(Query& q)
    {
        std::vector<uint32_t> fidns;
        q.forEachObject([&](const std::shared_ptr<ChartObject>& o, const DataSetRecord&) {
            // One byte of the id is enough to tell the small numbers used here apart; it would not
            // be for numbers above 255.
            fidns.push_back(o->id().bytes[2]);
            // Returning true asks for the next object.
            return true;
        });
        return fidns;
    }

    korvan::test::TempProgramFolder home;
    std::shared_ptr<Database> db;
    geo::GeoCover here;
};

TEST_F(Queries, ScaleRangesAndBandsChooseDataSetsInDrawingOrder)
{
    Query q(db);
    struct Case {
        uint32_t queryScale;
        std::vector<std::string> cells;
    };
    // Smaller scales come first, so larger-scale data is drawn over them. A larger query scale,
    // such as 8000 after 40000, adds cells and drops none.
    const Case ranges[] = {{400000, {"GB200001"}},
                           {40000, {"GB200001", "GB300001"}},
                           {8000, {"GB200001", "GB300001", "GB500001"}},
                           {9000000, {"GB200001"}}};  // no smaller-scale data: the smallest there is
    for (const Case& c : ranges) {
        q.setScaleRange(here, c.queryScale, c.queryScale, -1);
        EXPECT_EQ(cells(q), c.cells) << c.queryScale;
    }
    q.setBandRange(here, 4, 3, 4);
    // Only the usage-3 cell lies within bands 3 to 4; usages 2 and 5 fall outside.
    EXPECT_EQ(cells(q), std::vector<std::string>{"GB300001"});
    q.setBandRange(here, 8, 8, 8);  // the world bands take the overview-to-general data
    EXPECT_EQ(cells(q), std::vector<std::string>{});
    EXPECT_EQ(q.setBandRange(here, 0, 0, 0), korvan::win::E_INVALIDARG);

    q.setScaleRange(here, 8000, 8000, -1);
    q.setDataSetNames({"GB500001", "GB200001"});
    // The list of names only selects: the cells still come in drawing order, not in the order of
    // the list.
    EXPECT_EQ(cells(q), (std::vector<std::string>{"GB200001", "GB500001"}));
    // An empty list lifts the restriction, so the next check sees the effect of restrictTo alone.
    q.setDataSetNames({});
    const korvan::win::Guid id = toGuid(makeDataSetId(0, "GB300001"));
    char text[64];
    // The id is written as a GUID in braces, 38 characters, which fits the buffer with its closing
    // zero.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1, id.data2, id.data3,
                  id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
    EXPECT_EQ(q.restrictTo({text}), S_OK);
    EXPECT_EQ(cells(q), std::vector<std::string>{"GB300001"});
    EXPECT_EQ(q.restrictTo({"not a guid"}), korvan::win::E_INVALIDARG);
}

// Where the data sets of the query's scale leave part of the area empty, the next larger scales
// fill it, usage by usage, until the area is covered; their SCAMIN still applies.
TEST_F(Queries, LargerScaleDataFillsWhereNoSmallerScaleDataIs)
{
    Query q(db);
    const geo::GeoCover there(GeoRect{pt(-70.05, 39.95).lon, pt(-70.05, 39.95).lat, pt(-69.95, 40.05).lon, pt(-69.95, 40.05).lat});
    // This area reaches 0.3 degrees each way, beyond the 0.17 of the cells, so some of it stays
    // empty whichever of them are taken.
    const geo::GeoCover wide(GeoRect{pt(-1.3, 49.7).lon, pt(-1.3, 49.7).lat, pt(-0.7, 50.3).lon, pt(-0.7, 50.3).lat});
    const geo::GeoCover nowhere(GeoRect{pt(100, 0).lon, pt(100, 0).lat, pt(101, 1).lon, pt(101, 1).lat});
    struct Case {
        const geo::GeoCover* area;
        std::vector<std::string> cells;
    };
    const Case cases[] = {{&there, {"US500001"}},
                          {&here, {"GB200001"}},  // covered by the usage-2 cell
                          {&wide, {"GB200001", "GB300001", "GB500001"}},  // none covers it all
                          {&nowhere, {}}};
    for (const Case& c : cases) {
        q.setScaleRange(*c.area, 400000, 400000, -1);
        EXPECT_EQ(cells(q), c.cells);
    }
    q.setScaleRange(wide, 400000, 400000, -1);
    // The order is that of the cells, usages 2, 3 and 5, not that of the object numbers.
    EXPECT_EQ(wrecks(q), (std::vector<uint32_t>{1, 3, 2}));  // the wreck with SCAMIN 20000 stays off
    q.setBandRange(there, 2, 1, 2);  // a band query takes its bands only
    // The usage-5 cell does lie in this area, but a band query does not fill gaps from bands
    // outside its range.
    EXPECT_EQ(cells(q), std::vector<std::string>{});
}

TEST_F(Queries, ScaminAndTheFilterCallback)
{
    Query q(db);
    q.setScaleRange(here, 8000, 8000, -1);
    // Object 10 shows because 8000 is not above its SCAMIN of 20000.
    EXPECT_EQ(wrecks(q), (std::vector<uint32_t>{1, 3, 2, 10}));
    // Only the second scale changes: the cells are still chosen for 8000, while SCAMIN is now
    // compared with 25000.
    q.setScaleRange(here, 8000, 25000, -1);  // above SCAMIN 20000
    EXPECT_EQ(wrecks(q), (std::vector<uint32_t>{1, 3, 2}));

    struct Filter : QueryFilter {
        std::vector<uint32_t> seen;
        HRESULT filter(Query&, const ChartObject& o, int32_t& result) override
        {
            seen.push_back(o.id().bytes[2]);
            // The first object is hidden, the second shown and the third ends the walk. So 1, 3
            // and 2 are asked about, only 3 is handed on, and 10 is never reached.
            result = seen.size() == 1 ? kFilterHide : seen.size() == 3 ? kFilterStop : kFilterShow;
            return S_OK;
        }
        // With false the callback stays on the walking thread, so the plain vector needs no lock.
        bool callableOnAnyThread() const override { return false; }
    } filter;
    q.setFilter(&filter);
    std::vector<uint32_t> shown;
    EXPECT_EQ(q.forEachObject([&](const std::shared_ptr<ChartObject>& o, const DataSetRecord&) {
        shown.push_back(o->id().bytes[2]);
        return true;
    }), S_FALSE);
    EXPECT_EQ(filter.seen, (std::vector<uint32_t>{1, 3, 2}));
    EXPECT_EQ(shown, std::vector<uint32_t>{3});
}

// A filter callback callable on any thread is asked on the threads that read a drawing's runs;
// another only on the walking thread, every object in run 0. Both hide the same objects, and an
// end asked for hands no further object.
TEST_F(Queries, AFilterCallableOnAnyThreadIsAskedWhereTheRunsAreRead)
{
    constexpr int32_t kHidden = 86;
    // Enough rows for the cell to be split into several runs.
    const size_t objects = 3 * Database::kLeastRowsPerRun;
    {
        Database::Batch batch(*db);
        for (size_t i = 0; i < objects; ++i) {
            // The longitudes run from -1.09 to just short of -0.91, so every object lies inside
            // the query area.
            ObjectRecord o = wreck("GB200001", uint32_t(1000 + i), pt(-1.09 + 0.18 * double(i) / double(objects), 50.0));
            // Every second object gets the class the filter hides.
            if (i % 2 == 1) o.classCode = kHidden;
            ASSERT_EQ(db->addObject(o), S_OK);
        }
        // The batch is committed before any query reads the objects.
        ASSERT_EQ(batch.commit(), S_OK);
    }
    struct Filter : QueryFilter {
        explicit Filter(bool anyThread) : anyThread(anyThread) {}
        const bool anyThread;
        // Taken when the filter is made, on the test's thread, which is also the one that starts
        // the walk.
        const std::thread::id walker = std::this_thread::get_id();
        // The counters are atomic because several reading threads may call one filter at once. A
        // stopAt of 0 never matches, as the first call already counts 1.
        std::atomic<size_t> calls{0}, elsewhere{0}, stopAt{0};
        HRESULT filter(Query&, const ChartObject& o, int32_t& result) override
        {
            if (std::this_thread::get_id() != walker) ++elsewhere;
            // The increment and its result are one atomic step, so exactly one call can meet
            // stopAt, whichever thread makes it.
            result = ++calls == stopAt ? kFilterStop : o.classCode() == kHidden ? kFilterHide : kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return anyThread; }
    };
    struct Walk {
        HRESULT result = S_OK;
        size_t handed = 0, hiddenHanded = 0, inLaterRuns = 0, done = 0;
    };
    const auto walk = [&](Filter& filter) {
        Query q(db);
        q.setScaleRange(here, 400000, 400000, -1);  // the usage-2 cell only
        q.setFilter(&filter);
        Walk w;
        std::mutex lock;
        w.result = q.forEachObjectInRuns(
            [&](size_t run, const std::shared_ptr<ChartObject>& o, const DataSetRecord&) {
                // Objects of different runs may be handed over at the same time, so the tallies
                // are changed under a lock.
                std::lock_guard g(lock);
                ++w.handed;
                if (o->classCode() == kHidden) ++w.hiddenHanded;
                if (run > 0) ++w.inLaterRuns;
            },
            [](size_t) {}, [&](const DataSetRecord&) { ++w.done; });
        return w;
    };
    const size_t shown = objects / 2 + 1;  // with the cell's own wreck
    for (const bool anyThread : {true, false}) {
        SCOPED_TRACE(anyThread);
        Filter filter(anyThread);
        const Walk all = walk(filter);
        EXPECT_EQ(all.result, S_OK);
        // Every object is asked about exactly once: the added ones and the cell's own wreck.
        EXPECT_EQ(filter.calls, objects + 1);
        EXPECT_EQ(all.handed, shown);
        EXPECT_EQ(all.hiddenHanded, 0u);
        EXPECT_EQ(all.done, 1u);
        if (anyThread && store::frameThreads().threads() > 1) {  // else one walk on the program's one processor
            EXPECT_GT(all.inLaterRuns, 0u) << "read in runs";
        } else {
            EXPECT_EQ(all.inLaterRuns, 0u);
            // A filter tied to its thread must not be called anywhere else, even when more threads
            // are there.
            EXPECT_EQ(filter.elsewhere, 0u);
        }

        Filter ending(anyThread);
        ending.stopAt = 10;
        const Walk ended = walk(ending);
        // The tenth call ends the walk, which S_FALSE reports. The data set being read at that
        // moment still gets its one closing call.
        EXPECT_EQ(ended.result, S_FALSE);
        EXPECT_LT(ended.handed, shown);
        EXPECT_EQ(ended.done, 1u) << "the data set it ended in";
    }
}

TEST(ViewingGroupFilter, CategoriesAndGroups)
{
    ViewingGroupFilter f;
    EXPECT_TRUE(f.visible(33010));
    // From here only groups 10000 to 19999 show: 13010 / 10000 * 10000 is 10000, while 33010 gives
    // 30000 and is hidden.
    f.setGroup(0, 10000, kGroupCategory);
    // This has to follow the category call, which clears the entries of single groups.
    f.setGroup(1, 27070, 0);
    const std::pair<int32_t, bool> lights[] = {{13010, true}, {14010, true}, {27070, true}, {27010, false}, {33010, false}};
    for (auto [group, shown] : lights) EXPECT_EQ(f.visible(group), shown) << group;
    f.setGroup(1, 30000, kGroupCategory);
    EXPECT_TRUE(f.visible(33010));
    f.setGroup(0, 13010, 0);
    // The group's own entry wins although its category is still shown.
    EXPECT_FALSE(f.visible(13010));
    f.reset();
    // After the reset 27010 shows again, although no call ever named it: the filter is no longer
    // exclusive.
    EXPECT_TRUE(f.visible(27010));
    EXPECT_EQ(f.setGroup(1, -1, 0), korvan::win::E_INVALIDARG);
}

}  // namespace
}  // namespace ce
