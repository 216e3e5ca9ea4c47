// Our route engine on the generated cells: every computed path keeps to water deep enough for
// the draught, off the island, the dangers, the restriction boxes and the closed passages, and
// where none exists the engine says so. The checks use the cells' own layout, not the engine's
// grid.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/croutes/ChartRouteEngine.h"
#include "outside/croutes/EngineData.h"
#include "outside/croutes/PointRecord.h"
#include "outside/croutes/RouteGrid.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::croutes {
namespace {

using namespace korvan::win;

// Longitude comes first here, while ComputePath takes latitude first, so calls swap the two.
struct Deg {
    double lon, lat;
};

// The least depth of the generated cells at a place; nullopt on land or outside the cells.
std::optional<double> CellDepth(Deg p)
{
    // The order of the tests matters: the island lies within the 10 m band and must be ruled out
    // before the bands are tried. A longitude right on a band's edge takes the deeper band, so
    // 10.10 gives 10 m.
    if (p.lat < 54.0 || p.lat > 54.1 || p.lon < 10.0 || p.lon > 10.4) return std::nullopt;
    if (p.lon >= 10.30 && p.lon <= 10.34 && p.lat >= 54.04 && p.lat <= 54.07) return std::nullopt;  // the island
    if (p.lon < 10.05) return 0.0;
    if (p.lon < 10.10) return 5.0;
    return 10.0;
}

// A flat approximation with the cosine fixed at the middle latitude of the generated cells, close
// enough over their 0.1 degree of height. There 0.01 degree of longitude is about 652 m.
double MetresBetween(Deg a, Deg b)
{
    const double dy = (a.lat - b.lat) * 111120.0, dx = (a.lon - b.lon) * 111120.0 * std::cos(ce::geo::deg2rad(54.05));
    return std::hypot(dx, dy);
}

// Two segments cross when each one's ends lie on opposite sides of the other. A product of zero
// counts as well, so a leg that merely touches a restriction line is reported as crossing it.
bool SegmentsCross(Deg a, Deg b, Deg c, Deg d)
{
    auto side = [](Deg p, Deg q, Deg r) { return (q.lon - p.lon) * (r.lat - p.lat) - (q.lat - p.lat) * (r.lon - p.lon); };
    return side(a, b, c) * side(a, b, d) <= 0 && side(c, d, a) * side(c, d, b) <= 0;
}

// The cells are generated and imported once, and both tests of the suite share the resulting
// database. Each test attaches it to an engine of its own, so options and restrictions do not pass
// from one to the other.
class ChartRouteEngineTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home = new korvan::test::TempProgramFolder;
        s57gen::writeTestCells(*home / "cells");
        ce::import::CatalogueManager manager;
        ASSERT_EQ(manager.selectDatabase("(S57-KV)"), S_OK);
        ASSERT_EQ(manager.importFolder((*home / "cells").string()), S_OK);
        // The copied shared_ptr keeps the database alive after the manager goes out of scope at
        // the end of this function.
        db = new std::shared_ptr<ce::Database>(manager.database());
    }
    static void TearDownTestSuite()
    {
        // The reverse of the order of creation. Deleting null does nothing, so this also works
        // when an ASSERT stopped the set-up halfway.
        delete db;
        delete home;
    }
    static inline korvan::test::TempProgramFolder* home = nullptr;
    static inline std::shared_ptr<ce::Database>* db = nullptr;
};

// The path's points in degrees.
std::vector<Deg> Points(const std::vector<uint8_t>& bytes)
{
    std::vector<Deg> out;
    // The whole-number division ignores a partial record at the end; the path test checks the
    // length separately.
    for (std::size_t i = 0; i < bytes.size() / kPointRecordSize; ++i) {
        const PointRecord r = ReadPointRecord(bytes, i);
        out.push_back({ce::geo::nrm2deg(r.position.lon), ce::geo::nrm2deg(r.position.lat)});
    }
    return out;
}

// Runs each case on a real engine and compares the result code first; only an accepted path is
// then walked in small steps and measured against the layout of the cells.
TEST_F(ChartRouteEngineTest, PathsKeepToSafeWaterOrAreRefused)
{
    struct Case {
        const char* what;
        double draughtM;
        Deg from, to;
        std::vector<std::pair<Deg, Deg>> restrictions;  // lines drawn by the officer
        HRESULT expected;
    };
    // The expected codes separate two kinds of refusal. E_INVALIDARG is for an unusable end: 10.07
    // lies about 1960 m from the 10 m band, and 10.32 at least 1300 m inside the island, both
    // beyond 500 m. E_FAIL is for good ends with no way between them: the line from 53.99 to 54.11
    // overshoots the water at both sides, whereas the one from 54.03 to 54.09 leaves gaps to pass
    // through.
    const std::vector<Case> cases = {
        {"open deep water past the wreck and the shallow sounding", 7.0, {10.12, 54.05}, {10.19, 54.05}, {}, S_OK},
        {"round the island", 7.0, {10.25, 54.055}, {10.38, 54.055}, {}, S_OK},
        {"from the second cell into the first", 7.0, {10.36, 54.09}, {10.12, 54.01}, {}, S_OK},
        {"into the 5-10 m band at 4 m", 4.0, {10.15, 54.08}, {10.07, 54.08}, {}, S_OK},
        {"into the 5-10 m band at 7 m: no water near the end", 7.0, {10.15, 54.08}, {10.07, 54.08}, {}, E_INVALIDARG},
        {"an end on the island is moved no further than 500 m", 7.0, {10.25, 54.055}, {10.32, 54.055}, {}, E_INVALIDARG},
        {"a restriction across the direct line", 7.0, {10.12, 54.06}, {10.19, 54.06},
         {{{10.16, 54.03}, {10.16, 54.09}}}, S_OK},
        {"a restriction from shore to shore leaves no way", 7.0, {10.12, 54.06}, {10.19, 54.06},
         {{{10.16, 53.99}, {10.16, 54.11}}}, E_FAIL},
        {"equal ends", 7.0, {10.12, 54.06}, {10.12, 54.06}, {}, E_INVALIDARG},
        {"outside the chart", 7.0, {11.5, 54.06}, {11.6, 54.06}, {}, E_INVALIDARG},
        {"a latitude out of range", 7.0, {10.12, 95.0}, {10.19, 54.06}, {}, E_INVALIDARG},
    };
    for (const Case& c : cases) {
        // A new engine for each case, so that restrictions added for one cannot affect the next.
        ChartRouteEngine engine(*home / "none");
        ASSERT_EQ(engine.AttachDatabase(*db), S_OK);
        ASSERT_EQ(engine.SetOption(int32_t(EngineOption::Draught), c.draughtM), S_OK);
        std::unique_ptr<RouteTable> table;
        ASSERT_EQ(engine.OpenRestrictions(table), S_OK);
        for (const auto& [a, b] : c.restrictions) {
            // A thin box round the line, as the program sends it.
            const double w = 0.00002;
            // Five corners, the first repeated to close the ring, as longitude and latitude pairs:
            // ten integers. The box widens the line in longitude only, which suits the north-south
            // lines used in the cases; it is under 3 m wide.
            std::vector<int32_t> ring;
            for (Deg p : {Deg{a.lon + w, a.lat}, Deg{a.lon - w, a.lat}, Deg{b.lon - w, b.lat}, Deg{b.lon + w, b.lat}, Deg{a.lon + w, a.lat}})
                ring.insert(ring.end(), {ce::geo::deg2nrm(p.lon), ce::geo::deg2nrm(p.lat)});
            ASSERT_EQ(table->AddRecord(), S_OK);
            ASSERT_EQ(table->WriteField(int32_t(kRestrictionOutline), Variant(ring)), S_OK);
        }
        std::optional<std::vector<uint8_t>> answer;
        const HRESULT hr = engine.ComputePath(c.from.lat, c.from.lon, c.to.lat, c.to.lon, answer);
        ASSERT_EQ(hr, c.expected) << c.what;
        if (hr != S_OK) {
            // A refusal must leave the answer empty, so a caller cannot take an old or partial
            // path for a result.
            EXPECT_FALSE(answer) << c.what;
            continue;
        }
        ASSERT_TRUE(answer) << c.what;
        ASSERT_EQ(answer->size() % kPointRecordSize, 0u) << c.what;
        const std::vector<Deg> path = Points(*answer);
        ASSERT_GE(path.size(), 2u) << c.what;
        // The engine may move an end to usable water, so the ends are compared within a tolerance
        // and not for equality.
        EXPECT_LT(MetresBetween(path.front(), c.from), 100.0) << c.what;
        EXPECT_LT(MetresBetween(path.back(), c.to), 100.0) << c.what;
        EXPECT_TRUE(ReadPointRecord(*answer, 0).flags & kPointStop) << c.what;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const Deg a = path[i], b = path[i + 1];
            // A sample about every 5 m, far finer than the 652 m of 0.01 degree of longitude. A
            // leg of that length gives 130 steps and 131 points, as both ends are included; a very
            // short leg still gets its middle tested.
            const int samples = std::max(2, int(MetresBetween(a, b) / 5.0));
            for (int s = 0; s <= samples; ++s) {
                const Deg p{a.lon + (b.lon - a.lon) * s / samples, a.lat + (b.lat - a.lat) * s / samples};
                const auto depth = CellDepth(p);
                // A missing depth means land or a place off the cells and fails just as shallow
                // water does.
                ASSERT_TRUE(depth && *depth >= c.draughtM) << c.what << ": leg " << i << " at " << p.lon << " " << p.lat;
                // The wreck (3.5 m) and the soundings shallower than the draught and its margin.
                if (c.draughtM + kDangerMarginM > 3.5) {
                    // The grid keeps a disc of kDangerRadiusM, 30 m, closed; asking for only 20 m
                    // here leaves room for the rounding to cells. The wreck counts in all cases,
                    // since even a draught of 4 m gives a limit of 5 m.
                    EXPECT_GT(MetresBetween(p, {s57gen::kWreck.lonDeg, s57gen::kWreck.latDeg}), 20.0) << c.what;
                }
                for (const auto& sounding : s57gen::kSoundings) {
                    // The same strict comparison as for the danger points in RouteGrid::Build, so
                    // a sounding exactly at the limit may be passed over.
                    if (sounding.depthMetres < c.draughtM + kDangerMarginM) {
                        EXPECT_GT(MetresBetween(p, {sounding.lonDeg, sounding.latDeg}), 20.0) << c.what;
                    }
                }
            }
            // Tested against the officer's own line, not the thin box made from it, so the check
            // does not depend on the box.
            for (const auto& [ra, rb] : c.restrictions) EXPECT_FALSE(SegmentsCross(a, b, ra, rb)) << c.what << ": leg " << i;
        }
        const int32_t lane = ReadPointRecord(*answer, 0).laneWidthM;
        EXPECT_GT(lane, 0) << c.what;
        EXPECT_LE(lane, kMaxLaneWidthM) << c.what;
    }
}

TEST_F(ChartRouteEngineTest, AClosedPassageIsKeptOutOfAndAnOpenOneUsed)
{
    // A passage across the direct line, closed from shore to shore: no way; opened: the line.
    home->write("data/passages.txt", "# name;closed;outline\nNarrows;1;53.99 10.155 54.11 10.155 54.11 10.165 53.99 10.165\n");
    // The outline in the text file is written latitude first. It makes a strip from 10.155 to
    // 10.165, about 650 m wide, that runs past the water to the north and south, so there is no
    // way round it.
    ChartRouteEngine engine(*home / "data");
    ASSERT_EQ(engine.AttachDatabase(*db), S_OK);
    ASSERT_EQ(engine.SetOption(int32_t(EngineOption::Draught), 7.0), S_OK);
    std::optional<std::vector<uint8_t>> answer;
    // Both ends lie in open water outside the strip, hence E_FAIL and not E_INVALIDARG.
    EXPECT_EQ(engine.ComputePath(54.06, 10.12, 54.06, 10.19, answer), E_FAIL);
    std::unique_ptr<RouteTable> passages;
    ASSERT_EQ(engine.OpenPassages(passages), S_OK);
    // The file holds a single passage, so the write needs no move to another row. The same engine
    // must take up the change in its next ComputePath, without being made or attached again.
    ASSERT_EQ(passages->WriteField(int32_t(kPassageClosed), Variant(int32_t(0))), S_OK);
    ASSERT_EQ(engine.ComputePath(54.06, 10.12, 54.06, 10.19, answer), S_OK);
    EXPECT_EQ(Points(*answer).size(), 2u) << "open water: one straight leg";
}

// Checks each option by reading it back: an accepted value must return as it was given, and a
// refused one must leave the earlier value in place.
TEST(RouteEngineOptions, TheEngineHoldsWhatItTakesAndRefusesTheRest)
{
    korvan::test::TempProgramFolder home;
    ChartRouteEngine engine(home / "none");
    struct Case {
        EngineOption option;
        Variant value;
        HRESULT expected;
    };
    // The type counts as well as the range. A draught of 7 is refused as an integer though 7.5 is
    // taken as a double, and Inshore refuses the double 1.0. A draught of 0 is valid and the lower
    // end of the range.
    const Case cases[] = {
        {EngineOption::Draught, 7.5, S_OK},           {EngineOption::Draught, 0.0, S_OK},
        {EngineOption::Draught, 100.0, E_INVALIDARG}, {EngineOption::Draught, -1.0, E_INVALIDARG},
        {EngineOption::Draught, int32_t(7), E_INVALIDARG}, {EngineOption::Rivers, int32_t(1), S_OK},
        {EngineOption::Inshore, 1.0, E_INVALIDARG},   {EngineOption(2), int32_t(1), E_INVALIDARG},
    };
    for (const Case& c : cases) {
        // Read before the attempt, because a refused value is compared with whatever the engine
        // held then, including what earlier cases set.
        Variant before;
        engine.GetOption(int32_t(c.option), before);
        EXPECT_EQ(engine.SetOption(int32_t(c.option), c.value), c.expected) << int(c.option);
        Variant after;
        engine.GetOption(int32_t(c.option), after);
        if (c.expected == S_OK) EXPECT_EQ(after, c.value) << int(c.option);
        else EXPECT_EQ(after, before) << "a refused value changes nothing";
    }
    std::optional<std::vector<uint8_t>> answer;
    // No database was attached to this engine, and that has its own code, distinct from bad ends
    // and from a missing way.
    EXPECT_EQ(engine.ComputePath(54.0, 10.0, 54.1, 10.1, answer), OLE_E_BLANK) << "no database";
}

// One bad line must not cost the rest of the file, so good and bad lines are mixed and the
// surviving rows are counted.
TEST(RouteEngineData, BrokenLinesAreLeftOutAndTheRestRead)
{
    korvan::test::TempProgramFolder home;
    home.write("data/ports.txt",
               "# name;country;lat;lon;depth;size;flags;web;email\n"
               "ROTTERDAM;NETHERLANDS;51.9;4.1;24.0;8;3;www.port.nl;info@port.nl\n"
               "BROKEN;NOWHERE;north;4.1;24.0;8;3\n"
               "FAR;NOWHERE;95.0;4.1;24.0;8;3\n"
               "HAMBURG;GERMANY;53.54;9.97;15.1;8;1\n"
               "SHORT;GERMANY;53.5\n");
    home.write("data/passages.txt", "Kiel Canal;0;54.3 10.1 54.0 9.3 53.9 9.1\nOdd;0;54.3 10.1 54.0\n");
    const TableRecords ports = ReadPorts(home / "data/ports.txt");
    // Left out are a latitude that is no number, a latitude of 95 and a line with too few fields.
    // The line for HAMBURG ends after its flags and still counts, with the absent fields read as
    // empty text.
    ASSERT_EQ(ports.rows.size(), 2u);
    EXPECT_EQ(ports.rows[0][kPortName], Variant("ROTTERDAM"));
    EXPECT_EQ(ports.rows[0][kPortEmail], Variant("info@port.nl"));
    EXPECT_EQ(ports.rows[1][kPortWeb], Variant(""));
    const TableRecords passages = ReadPassages(home / "data/passages.txt");
    // The second outline has three numbers, so its last latitude has no longitude and the whole
    // passage goes. The first has six numbers, three points, which are stored as six integers.
    ASSERT_EQ(passages.rows.size(), 1u);
    EXPECT_EQ(passages.rows[0][kPassageOutline].Get<std::vector<int32_t>>()->size(), 6u);
    // A missing file gives an empty table and not an error.
    EXPECT_TRUE(ReadPorts(home / "data/missing.txt").rows.empty());
}

}  // namespace
}  // namespace korvan::croutes

namespace korvan::croutes {
namespace {

// The NOAA chart of the demo: the demo route's first and last waypoints at 7 m, every leg over
// charted water at least that deep as the engine's own grid sees it at its finest.
TEST(RouteEngineOnTheNoaaChart, AcrossTheBayAtSevenMetres)
{
    KORVAN_SHARED_DATA_OR_SKIP(cells, "enc-noaa/US4MD81M");
    korvan::test::TempProgramFolder home;
    ce::import::CatalogueManager manager;
    ASSERT_EQ(manager.selectDatabase("NOAA"), S_OK);
    // Any success code will do here, whereas the generated cells must import with exactly S_OK.
    ASSERT_GE(manager.importFolder(cells.string()), 0);
    const std::shared_ptr<ce::Database> db = manager.database();
    ChartRouteEngine engine(home / "none");
    ASSERT_EQ(engine.AttachDatabase(db), S_OK);
    ASSERT_EQ(engine.SetOption(int32_t(EngineOption::Draught), 7.0), S_OK);
    std::optional<std::vector<uint8_t>> answer;
    ASSERT_EQ(engine.ComputePath(38.86, -76.4124, 38.50, -76.42, answer), S_OK);
    const std::vector<Deg> path = Points(*answer);
    ASSERT_GE(path.size(), 2u);
    GridRules rules;
    rules.draughtM = 7.0;
    // The box order is west, south, east, north, and it holds both ends with room to spare. It
    // measures about 61 by 35 km, for which the cell limit asks for some 23 m, so the requested 30
    // m is kept.
    const RouteGrid grid = RouteGrid::Build(ChartShapes::Read(*db), {-76.6, 38.4, -76.2, 38.95}, 30.0, rules);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        for (int s = 0; s <= 100; ++s) {
            // Each leg is cut into 100 steps whatever its length, so the spacing grows with the
            // leg: 100 m on a leg of 10 km.
            const Deg p{path[i].lon + (path[i + 1].lon - path[i].lon) * s / 100, path[i].lat + (path[i + 1].lat - path[i].lat) * s / 100};
            const GridCell c = grid.CellOf(p.lon, p.lat);
            // Must come before DepthM, which indexes the grid without a check.
            ASSERT_TRUE(grid.Inside(c));
            // Tests the depth and not Blocked, because the grid also closes deep cells beside a
            // blocked one, and those keep their depth. A cell painted as no water holds 0 and
            // fails.
            EXPECT_GE(grid.DepthM(c), 7.0f) << "leg " << i << " at " << p.lon << " " << p.lat;
        }
}

}  // namespace
}  // namespace korvan::croutes
