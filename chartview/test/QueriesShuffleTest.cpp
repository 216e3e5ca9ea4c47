#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <tuple>

#include "chartview/MapView.h"
#include "chartview/QueriesShuffle.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/view/Query.h"

namespace korvan::chartview {
namespace {

using Entry = CM93v3_QueriesShuffle_dataset;

Entry entry(uint32_t query, uint32_t scale, bool official = true, uint8_t classByte = 0, uint32_t level = 3)
{
    Entry e;
    e.queryIndex = query;
    e.compilationScale = scale;
    e.infoFlag = official ? 0 : 1;
    e.dataType = 550;
    e.classByte = classByte;
    e.level = level;
    return e;
}

TEST(QueriesShuffle, ComparatorRules)
{
    struct {
        const char* what;
        Entry a, b;
        uint32_t threshold;
        bool mixed;
        bool aFirst, bFirst;
    } cases[] = {
        {"10000 and 12000 tie: the class decides", entry(0, 12000, true, 5), entry(1, 10000, true, 7), 0x7FFFFFFF, false, true, false},
        {"9000 before 12000", entry(0, 12000), entry(1, 9000), 0x7FFFFFFF, false, false, true},
        {"non-official at the threshold: official first", entry(0, 50000, false, 0, 7), entry(1, 900000, true, 0, 1), 40000, false, false, true},
        {"low band before high", entry(0, 1000, true, 100), entry(1, 900000, true, 99), 0, false, false, true},
        {"class 189 after 0..99", entry(0, 10000, true, 189), entry(1, 10000, true, 99), 0, false, false, true},
        {"class 189 before 100", entry(0, 10000, true, 189), entry(1, 10000, true, 100), 0, false, true, false},
        {"neither official, not mixed: larger level first", entry(0, 5000, false, 0, 2), entry(1, 90000, false, 0, 5), 0, false, false, true},
        {"neither official, mixed: tolerance", entry(0, 5000, false, 0, 2), entry(1, 90000, false, 0, 5), 0, true, true, false},
        {"ties: the smaller query first", entry(0, 10000), entry(1, 10000), 0, false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QueriesShuffleBefore(c.a, c.b, c.threshold, c.mixed), c.aFirst) << c.what;
        EXPECT_EQ(QueriesShuffleBefore(c.b, c.a, c.threshold, c.mixed), c.bFirst) << c.what;
    }
    Entry unofficial = entry(0, 1000);
    unofficial.dataType = 0xFFFF;
    EXPECT_FALSE(unofficial.official());
}

std::shared_ptr<ce::Database> database(const std::filesystem::path& folder,
                                       const std::vector<std::pair<std::string, int32_t>>& cells, int32_t level = 0)
{
    auto db = ce::Database::open(folder, true, folder.filename().string());
    for (const auto& [name, scale] : cells) {
        ce::DataSetRecord r;
        r.id = ce::makeDataSetId(0, name);
        r.cellName = name;
        r.info.compilationScale = scale;
        r.info.level = level;
        r.info.agency = 550;
        r.info.kind = name.back() == 'X' ? 3 : 0;  // kind 3 is not chart data
        r.info.bounds = {0, 0, 1000, 1000};
        db->addDataSet(r);
    }
    db->finalize();
    return db;
}

TEST(QueriesShuffle, InterleavedDatabasesAreSplitIntoRuns)
{
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto a = database(root / "A", {{"A1", 5000}, {"A2", 100000}, {"A3X", 1000}});
    auto b = database(root / "B", {{"B1", 20000}});
    std::vector<std::shared_ptr<ce::Query>> sources(2), result;
    ASSERT_GE(ce::Query::create(a, sources[0]), 0);
    ASSERT_GE(ce::Query::create(b, sources[1]), 0);
    ASSERT_EQ(CM93v3_QueriesShuffle(&sources, &result, 0x7FFFFFFF, false), korvan::win::S_OK);
    ASSERT_EQ(result.size(), 3u);
    const char* expected[] = {"A1", "B1", "A2"};
    for (size_t i = 0; i < 3; ++i) {
        std::vector<ce::DataSetRecord> sets;
        ASSERT_GE(result[i]->dataSets(sets), 0);
        ASSERT_EQ(sets.size(), 1u) << i;
        EXPECT_EQ(sets[0].cellName, expected[i]);
    }

    // Already in order: the sources come back.
    auto c = database(root / "C", {{"C1", 200000}});
    std::vector<std::shared_ptr<ce::Query>> ordered(2);
    ce::Query::create(b, ordered[0]);
    ce::Query::create(c, ordered[1]);
    EXPECT_EQ(CM93v3_QueriesShuffle(&ordered, &result, 0x7FFFFFFF, false), korvan::win::S_FALSE);
    EXPECT_EQ(result, ordered);

    // A single query comes back unchanged; no chart data at all is a failure.
    auto empty = database(root / "D", {{"D1X", 1000}});
    std::vector<std::shared_ptr<ce::Query>> one(1), two(2);
    ce::Query::create(empty, one[0]);
    EXPECT_EQ(CM93v3_QueriesShuffle(&one, &result, 0, false), korvan::win::S_FALSE);
    EXPECT_EQ(result, one);
    two[0] = two[1] = one[0];
    EXPECT_EQ(CM93v3_QueriesShuffle(&two, &result, 0, false), korvan::win::E_FAIL);
    EXPECT_EQ(CM93v3_QueriesShuffle(&two, nullptr, 0, false), korvan::win::E_POINTER);
}

TEST(QueriesShuffle, AClassValueThatIsNoByteReadsAsZero)
{
    // Same scale, both official: the smaller class byte goes first. 300 is no byte: it reads as
    // 0 (first), not as its low byte 44 (after 10).
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    auto a = database(root / "A", {{"A1", 10000}}, 300);
    auto b = database(root / "B", {{"B1", 10000}}, 10);
    std::vector<std::shared_ptr<ce::Query>> sources(2), result;
    ASSERT_GE(ce::Query::create(a, sources[0]), 0);
    ASSERT_GE(ce::Query::create(b, sources[1]), 0);
    EXPECT_EQ(CM93v3_QueriesShuffle(&sources, &result, 0x7FFFFFFF, false), korvan::win::S_FALSE);
    EXPECT_EQ(result, sources);
}

// The weather overlay, as the test sets it.
class TestWeather final : public WeatherLayerForView {
public:
    explicit TestWeather(std::shared_ptr<ce::Database> db) : db_(std::move(db)) {}
    bool OverlayShown() const override { return shown; }
    korvan::win::Guid LayerKey() const override { return key; }
    std::shared_ptr<ce::Query> LayerQuery(const ce::GeoRect&, uint32_t displayScale) override
    {
        asked.push_back(displayScale);
        made = std::make_shared<ce::Query>(db_);
        return made;
    }
    bool shown = true;
    std::vector<uint32_t> asked;
    korvan::win::Guid key = *korvan::win::GuidFromString("{0E1F2A3B-4C5D-6E7F-8091-A2B3C4D5E6F7}");
    std::shared_ptr<ce::Query> made;

private:
    std::shared_ptr<ce::Database> db_;
};

struct MergeFixture : ::testing::Test {
    QTemporaryDir dir;
    std::filesystem::path root{dir.path().toStdString()};
    std::vector<std::string> traces;  // the view traces until it is gone
    MapView view;

    MergeFixture()
    {
        view.SetLogCallback([this](int32_t code, int32_t, MapView*, int32_t, const std::string& text) {
            if (code == kLogTrace) traces.push_back(text);
        });
    }
    void add(const std::string& name, const std::shared_ptr<ce::Database>& db) { view.AddDatabase({name, {}, db, true, false, {}}); }
    // The queries of a drawing (or another kind) of the whole screen at the scale, each as the
    // names of its database and cells.
    std::vector<std::string> queries(int32_t kind = kQueryDrawing, int32_t scale = 30000, HRESULT* result = nullptr)
    {
        ce::Projection projection;
        projection.setScreenSize(QSize(1280, 1024));
        ce::ProjectionInit init;
        init.scale = scale;
        init.center = {500, 500};
        projection.put(init);
        TMapViewQueries made;
        const HRESULT hr = view.createQueries(made, projection.screenRect(), projection, kind);
        if (result) *result = hr;
        lastFiled = made;
        std::vector<std::string> out;
        for (const auto& q : made.all()) {
            std::string text = q->database()->name() + ":";
            std::vector<ce::DataSetRecord> sets;
            if (q->dataSets(sets) >= 0)
                for (const ce::DataSetRecord& r : sets) text += " " + r.cellName;
            out.push_back(text);
        }
        view.ReleaseQueries(made, false, nullptr);
        return out;
    }
    TMapViewQueries lastFiled;  // the queries of the last call, as filed
};

TEST_F(MergeFixture, DisabledDatabasesAreMergedIntoOneOrderAcrossTheDatabases)
{
    auto a = database(root / "A", {{"A1", 5000}, {"A2", 100000}});
    auto b = database(root / "B", {{"B1", 20000}});
    add("A", a);
    add("B", b);  // other names go to the front: B, A

    // Chart databases are disabled as made: the data sets in one order, split into runs per
    // database.
    EXPECT_EQ(queries(), (std::vector<std::string>{"A: A1", "B: B1", "A: A2"}));

    // Enabled: one query per database, in the list's order.
    a->setEnabled(true);
    b->setEnabled(true);
    EXPECT_EQ(queries(), (std::vector<std::string>{"B: B1", "A: A1 A2"}));

    // Both disabled again.
    a->setEnabled(false);
    b->setEnabled(false);
    EXPECT_EQ(queries(), (std::vector<std::string>{"A: A1", "B: B1", "A: A2"}));
    EXPECT_EQ(queries(kQuerySearch).size(), 3u);

    // One disabled: it is merged on its own, after the enabled one.
    b->setEnabled(true);
    EXPECT_EQ(queries(), (std::vector<std::string>{"B: B1", "A: A1 A2"}));

    // A single database is queried directly even when disabled.
    view.RemoveDatabase("B");
    EXPECT_EQ(queries(), (std::vector<std::string>{"A: A1 A2"}));
}

TEST_F(MergeFixture, AFailedMergeIsTracedAndLeavesTheDirectQueries)
{
    auto a = database(root / "A", {{"A1", 5000}});
    auto noCharts = database(root / "N", {{"N1X", 5000}});
    auto noCharts2 = database(root / "M", {{"M1X", 5000}});
    add("A", a);
    add("N", noCharts);
    add("M", noCharts2);
    a->setEnabled(true);  // drawn on its own; the two others merged
    HRESULT hr = -1;
    EXPECT_EQ(queries(kQueryDrawing, 30000, &hr), (std::vector<std::string>{"A: A1"}));
    EXPECT_EQ(hr, korvan::win::S_OK);
    ASSERT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const std::string& t) { return t.find("CM93v3_QueriesShuffle FAILED (cQueries=2") != std::string::npos; }),
              1);

    // With only merged databases and a failed merge there is no query at all.
    view.RemoveDatabase("A");
    EXPECT_TRUE(queries(kQueryDrawing, 30000, &hr).empty());
    EXPECT_EQ(hr, korvan::win::E_NOINTERFACE);
}

TEST_F(MergeFixture, TheWeatherLayerIsQueriedByMainViewDrawingsAboveHalfAMillion)
{
    auto a = database(root / "A", {{"A1", 5000}});
    add("A", a);
    TestWeather weather(a);
    view.SetWeatherLayer(&weather);
    struct {
        const char* what;
        int32_t kind, scale;
        bool shown;
        size_t queries;
    } cases[] = {
        {"drawing at 1:500 000", kQueryDrawing, 500000, true, 2},
        {"drawing at 1:499 999", kQueryDrawing, 499999, true, 1},
        {"overlay hidden", kQueryDrawing, 2000000, false, 1},
        {"object search", kQuerySearch, 2000000, true, 1},
        {"lights", kQueryLights, 2000000, true, 1},
    };
    for (const auto& c : cases) {
        weather.shown = c.shown;
        EXPECT_EQ(queries(c.kind, c.scale).size(), c.queries) << c.what;
    }
    EXPECT_EQ(weather.asked, std::vector<uint32_t>{500000});

    // The weather query is filed under the layer's key, the chart's under its database's topic.
    queries(kQueryDrawing, 600000);
    const TMapViewQueryEntry* filed = lastFiled.Find(weather.key);
    ASSERT_NE(filed, nullptr);
    EXPECT_EQ(filed->queries, std::vector<std::shared_ptr<ce::Query>>{weather.made});
    const TMapViewQueryEntry* chart = lastFiled.Find(a->topic());
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(chart->queries.size(), 1u);
    EXPECT_EQ(chart->queries.front()->database(), a);
    EXPECT_EQ(lastFiled.entries().size(), 2u);

    // A query without a database has no class identifier: let go. A finished list hands its
    // queries to the consumer and closes them when released; without either they stay open.
    for (bool release : {false, true}) {
        TMapViewQueries own;
        EXPECT_FALSE(own.AddQuery(std::make_shared<ce::Query>(nullptr)));
        auto query = std::make_shared<ce::Query>(a);
        ASSERT_EQ(query->open(), korvan::win::S_OK);
        EXPECT_TRUE(own.AddQuery(query));
        EXPECT_EQ(own.size(), 1u);
        QueryConsumer consumer;
        own.FinishQueries(release, release ? &consumer : nullptr);
        EXPECT_EQ(query->isOpen(), !release);
        EXPECT_EQ(consumer.size(), release ? 1u : 0u);
        EXPECT_TRUE(own.empty());
    }

    // No weather overlay connected: none.
    view.SetWeatherLayer(nullptr);
    EXPECT_EQ(queries(kQueryDrawing, 2000000).size(), 1u);
}

// The official charts at the centre set where the merge stops putting official data first: a
// harbour plan of other data at 1:10 000 lies below half the 1:50 000 official chart, so the
// larger level (the plan) is drawn first. Taken over every chart, the plan itself would set the
// limit (5 000) and the official chart would be put first.
TEST_F(MergeFixture, OnlyTheOfficialChartsAtTheCentreSetWhereOfficialDataComesFirst)
{
    const auto chart = [&](const char* folder, const char* name, int32_t scale, int32_t level, int32_t marker) {
        auto db = ce::Database::open(root / folder, true, folder);
        ce::DataSetRecord r;
        r.id = ce::makeDataSetId(0, name);
        r.cellName = name;
        r.info.compilationScale = scale;
        r.info.level = level;
        r.info.marker = marker;
        r.info.agency = 550;
        r.info.bounds = {0, 0, 1000, 1000};
        db->addDataSet(r);
        db->finalize();
        return db;
    };
    add("A", chart("A", "OFFICIAL", 50000, 5, 0));
    add("B", chart("B", "PLAN", 10000, 6, 1));  // other data; at the front: B, A
    EXPECT_EQ(queries(), (std::vector<std::string>{"B: PLAN", "A: OFFICIAL"}));
}

// At 1:20 000 over an approach chart of 1:40 000 and a harbour chart of 1:12 000 the drawing
// takes the harbour chart's band; a search, the lights and the danger check made afterwards must
// see the same charts, not only the approach chart.
TEST_F(MergeFixture, EveryKindOfQueryTakesTheChartsOfTheLastDrawing)
{
    auto db = ce::Database::open(root / "H", true, "H");
    for (const auto& [name, scale, usage, bounds] :
         {std::tuple{"APPROACH", 40000, 4, ce::GeoRect{-100000000, -100000000, 100000000, 100000000}},
          std::tuple{"HARBOUR", 12000, 5, ce::GeoRect{0, 0, 1000, 1000}}}) {
        ce::DataSetRecord r;
        r.id = ce::makeDataSetId(0, name);
        r.cellName = name;
        r.intendedUsage = usage;
        r.info.level = usage + 1;
        r.info.compilationScale = scale;
        r.info.agency = 550;
        r.info.bounds = bounds;
        db->addDataSet(r);
    }
    db->finalize();
    add("H", db);
    const std::vector<std::string> both{"H: APPROACH HARBOUR"};
    ASSERT_EQ(queries(kQueryDrawing, 20000), both);
    for (int32_t kind : {kQuerySearch, kQueryLights, kQueryDanger}) EXPECT_EQ(queries(kind, 20000), both) << kind;
}

}  // namespace
}  // namespace korvan::chartview
