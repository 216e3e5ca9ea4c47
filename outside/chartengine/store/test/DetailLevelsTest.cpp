#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <set>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/store/ObjectNumbers.h"
#include "outside/chartengine/store/PackedGeometry.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "outside/sqlite/Connection.h"
#include "tests/TestSupport.h"

namespace ce::store {
namespace {

using namespace korvan::win;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }

// A coastline-like chain: `n` points along a degree of longitude at 50 N, with wiggles of a few
// metres to a few hundred (the small ones vanish at the first levels, the large at the last).
GeoChain wiggly(size_t n, double lon0 = -0.5)
{
    GeoChain c;
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / double(n - 1);
        const double lat = 50.5 + 0.002 * std::sin(t * 40) + 0.0002 * std::sin(t * 900) + 0.00002 * std::sin(t * 7000);
        c.push_back(pt(lon0 + t, lat));
    }
    return c;
}

// A point on the thinning plane (longitude units both ways, the latitude as a Mercator northing).
struct Plane {
    double x, y;
};
Plane plane(const GeoPoint& p, const GeoPoint& origin)
{
    const double phi = double(p.lat) / geo::kUnitsPerRadian;
    return {double(int32_t(uint32_t(p.lon) - uint32_t(origin.lon))),
            std::log(std::tan(std::numbers::pi / 4 + phi / 2)) * geo::kUnitsPerRadian};
}

// The farthest any point of `full` lies from the polyline `thin`, on the plane.
double farthestFrom(const GeoChain& full, const GeoChain& thin)
{
    double worst = 0;
    for (const GeoPoint& g : full) {
        const Plane p = plane(g, full.front());
        double best = HUGE_VAL;
        for (size_t i = 0; i + 1 < thin.size(); ++i) {
            const Plane a = plane(thin[i], full.front()), b = plane(thin[i + 1], full.front());
            const double dx = b.x - a.x, dy = b.y - a.y, l = dx * dx + dy * dy;
            const double t = l > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        }
        worst = std::max(worst, best);
    }
    return worst;
}

size_t pointsOf(const ObjectGeometry& g)
{
    size_t n = 0;
    for (const GeoChain& e : g.edges) n += e.size();
    for (const GeoFace& f : g.faces)
        for (const GeoChain& r : f) n += r.size();
    return n;
}

TEST(DetailLevels, AFrameDrawsFromTheCoarsestLevelItsScaleAllows)
{
    const struct {
        uint32_t scale, level;
    } cases[] = {{0, 0}, {12000, 0}, {60000, 0}, {159999, 0}, {160000, 1}, {200000, 1}, {639999, 1}, {1500000, 2},
                 {2560000, 3}, {500000000, 3}};
    for (const auto& c : cases) EXPECT_EQ(detailLevelFor(c.scale), c.level) << c.scale;
}

TEST(DetailLevels, LinesStayWithinHalfAPixelOfTheLevelsScaleAndKeepTheirEnds)
{
    const GeoChain full = wiggly(6000);
    const std::vector<ThinnedLevel> levels = thinnedLevels(kGeomLine, packLineMetrics(std::vector<GeoChain>{full}));
    ASSERT_FALSE(levels.empty());
    size_t before = full.size();
    for (const ThinnedLevel& l : levels) {
        SCOPED_TRACE(l.level);
        ObjectGeometry g;
        ASSERT_TRUE(readGeometry(l.metrics, g));
        ASSERT_EQ(g.kind, kGeomLine);
        ASSERT_EQ(g.edges.size(), 1u);
        const GeoChain& thin = g.edges.front();
        EXPECT_EQ(thin.front(), full.front());
        EXPECT_EQ(thin.back(), full.back());
        EXPECT_LT(thin.size(), before) << "a level is given only where it holds fewer than the one before";
        before = thin.size();
        const uint32_t scale = kDetailLevels[l.level - 1].fromScale;
        EXPECT_LE(farthestFrom(full, thin), levelToleranceUnits(scale) * 1.0001);
    }
    EXPECT_GE(levels.size(), 2u);
    EXPECT_LT(before * 20, full.size()) << "the last level drops nearly all of the wiggles";
}

TEST(DetailLevels, AreasKeepTheirRingsClosedAndTheirHoles)
{
    GeoChain outer = wiggly(4000);
    GeoChain back = wiggly(4000);
    for (GeoPoint& p : back) p.lat -= pt(0, 0.05).lat;
    outer.insert(outer.end(), back.rbegin(), back.rend());
    outer.push_back(outer.front());
    const GeoChain hole{pt(-0.2, 50.48), pt(-0.1, 50.48), pt(-0.1, 50.47), pt(-0.2, 50.48)};
    const std::vector<GeoFace> faces{{outer, hole}};
    const std::vector<ThinnedLevel> levels = thinnedLevels(kGeomArea, packAreaMetrics(faces));
    ASSERT_FALSE(levels.empty());
    for (const ThinnedLevel& l : levels) {
        SCOPED_TRACE(l.level);
        ObjectGeometry g;
        ASSERT_TRUE(readGeometry(l.metrics, g));
        ASSERT_EQ(g.kind, kGeomArea);
        ASSERT_EQ(g.faces.size(), 1u);
        ASSERT_EQ(g.faces[0].size(), 2u);
        EXPECT_EQ(g.faces[0][0].front(), g.faces[0][0].back());
        EXPECT_LT(g.faces[0][0].size(), outer.size());
        EXPECT_EQ(g.faces[0][1], hole) << "a ring with nothing to drop stays as it is";
    }
}

TEST(DetailLevels, OnlyLinesAndAreasThatLosePointsGetLevels)
{
    const GeoChain straight{pt(0, 50), pt(0.1, 50.1), pt(0.2, 50.0)};
    EXPECT_TRUE(thinnedLevels(kGeomLine, packLineMetrics(std::vector<GeoChain>{straight})).empty()) << "nothing to drop";
    EXPECT_TRUE(thinnedLevels(kGeomLine, packLineMetrics(std::vector<GeoChain>{{pt(0, 50), pt(1, 51)}})).empty());
    EXPECT_TRUE(thinnedLevels(kGeomPoint, packPointMetrics(pt(0, 50))).empty());
    const std::vector<GeoPoint3D> soundings(500, GeoPoint3D{pt(0, 50).lon, pt(0, 50).lat, 5.0});
    EXPECT_TRUE(thinnedLevels(kGeomPoints3D, packPoints3DMetrics(soundings)).empty());
    EXPECT_TRUE(thinnedLevels(kGeomLine, std::vector<uint8_t>{1, 2, 3}).empty()) << "damaged metrics";
}

// An object of `acronym` whose rectangle is `widthMetres` east-west and `heightMetres`
// north-south on the ground, its south-west corner at lon, lat.
LevelledObject sized(const char* acronym, int32_t primitive, double lon, double lat, double widthMetres, double heightMetres,
                     bool named = false)
{
    constexpr double kMetresPerDegree = 6378137.0 * std::numbers::pi / 180;
    const double dLat = heightMetres / kMetresPerDegree, dLon = widthMetres / (kMetresPerDegree * std::cos(lat * std::numbers::pi / 180));
    const GeoPoint sw = pt(lon, lat), ne = pt(lon + dLon, lat + dLat);
    return {classCodeOf(acronym), primitive, {sw.lon, sw.lat, ne.lon, ne.lat}, named};
}

// A level leaves out a plain line or area narrower and lower than one of its pixels (at
// 1:640 000 some 162 m at the equator, at 1:2 560 000 648 m), measured so that it is smaller
// than a pixel at every latitude; never a named object, a danger or a depth area.
TEST(DetailLevels, ALevelLeavesOutPlainObjectsSmallerThanItsPixel)
{
    ASSERT_GT(classCodeOf("COALNE"), 0) << "the S-57 dictionary is installed";
    const struct {
        const char* what;
        LevelledObject object;
        uint32_t firstLevel;
    } cases[] = {
        {"a coastline piece of 30 m", sized("COALNE", kGeomLine, 0, 0, 30, 30), 1},
        {"a coastline piece of 100 m", sized("COALNE", kGeomLine, 0, 0, 100, 100), 2},
        {"a pier of 500 m", sized("SLCONS", kGeomLine, 0, 0, 500, 10), 3},
        {"a coastline of 1 km", sized("COALNE", kGeomLine, 0, 0, 1000, 10), 0},
        {"a long thin islet", sized("LNDARE", kGeomArea, 0, 0, 10, 1000), 0},
        {"100 m at 50 N (155 m on the plane)", sized("LNDARE", kGeomArea, 0, 50, 100, 100), 2},
        {"120 m at 60 N (240 m on the plane)", sized("LNDARE", kGeomArea, 0, 60, 120, 120), 3},
        {"an islet of 30 m by 30 m south of the equator", sized("LNDARE", kGeomArea, 10, -40, 30, 30), 1},
        {"a piece over the 180th meridian", sized("COALNE", kGeomLine, 179.9995, 10, 100, 100), 2},
        {"a named islet", sized("LNDARE", kGeomArea, 0, 0, 30, 30, true), 0},
        {"an islet as a point", sized("LNDARE", kGeomPoint, 0, 0, 0, 0), 0},
        {"an obstruction area", sized("OBSTRN", kGeomArea, 0, 0, 30, 30), 0},
        {"a wreck area", sized("WRECKS", kGeomArea, 0, 0, 30, 30), 0},
        {"a depth area", sized("DEPARE", kGeomArea, 0, 0, 30, 30), 0},
        {"a depth contour", sized("DEPCNT", kGeomLine, 0, 0, 30, 30), 0},
        {"a restricted area (its symbol)", sized("RESARE", kGeomArea, 0, 0, 30, 30), 0},
        {"an unknown class", {99999, kGeomLine, {0, 0, 10, 10}, false}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(firstLevelLeavingOut(c.object), c.firstLevel) << c.what;
    // A frame's own span, half its pixel (at 1:1 500 000 some 190 m at the equator), by the same rule.
    const double halfPixel = levelToleranceUnits(1500000);
    const struct {
        const char* what;
        LevelledObject object;
        bool leftOut;
    } within[] = {
        {"a coastline piece of 150 m", sized("COALNE", kGeomLine, 0, 0, 150, 150), true},
        {"a pier of 250 m", sized("SLCONS", kGeomLine, 0, 0, 250, 10), false},
        {"an islet of 150 m at 40 N (196 m on the plane)", sized("LNDARE", kGeomArea, 0, 40, 150, 150), false},
        {"a named islet", sized("LNDARE", kGeomArea, 0, 0, 30, 30, true), false},
        {"a depth area", sized("DEPARE", kGeomArea, 0, 0, 30, 30), false},
    };
    for (const auto& c : within) EXPECT_EQ(leftOutWithin(c.object, halfPixel), c.leftOut) << c.what;
    EXPECT_TRUE(carriesName(std::vector<AttributeValue>{{133, Variant(int32_t(50000))}, {116, Variant(std::string("Kent Island"))}}));
    EXPECT_FALSE(carriesName(std::vector<AttributeValue>{{133, Variant(int32_t(50000))}}));
}

// A store of one cell with many wiggly lines (enough for a read in runs) and a wreck.
class DetailLevelsStore : public testing::Test {
protected:
    korvan::test::TempProgramFolder home;
    std::filesystem::path folder = home / "charts" / "Levels";
    DataSetRecord set;
    geo::GeoCover here{GeoRect{pt(-1, 49).lon, pt(-1, 49).lat, pt(1, 52).lon, pt(1, 52).lat}};
    static constexpr size_t kLines = 3 * Database::kLeastRowsPerRun;

    void SetUp() override
    {
        auto db = Database::open(folder, true, "Levels");
        set.cellName = "GB4LEVL1";
        set.id = makeDataSetId(0, set.cellName);
        set.info.bounds = here.rects().front();
        set.info.compilationScale = 22000;
        ASSERT_EQ(db->addDataSet(set), S_OK);
        std::vector<ObjectRecord> objects;
        for (size_t i = 0; i < kLines; ++i) objects.push_back(line(uint32_t(i + 1), wiggly(2000, -0.5 + 0.001 * double(i))));
        ASSERT_EQ(db->addObjects(objects), S_OK);
    }

    ObjectRecord line(uint32_t fidn, const GeoChain& chain) const
    {
        ObjectRecord o;
        o.id = makeObjectId(550, fidn, 1, set.cellName);
        o.dataSet = set.id;
        o.classCode = 30;  // COALNE
        o.primitive = kGeomLine;
        const std::vector<GeoChain> edges{chain};
        boundsOfChains(edges, o.bounds);
        o.metrics = packLineMetrics(edges);
        return o;
    }

    // The points of every object a walk in runs hands (drawn at `scale`, 0 for none) and of every
    // object of a walk by place.
    static size_t drawnPoints(Database& db, const geo::GeoCover& cover, const GeoId& dataSet, uint32_t scale)
    {
        std::atomic<size_t> points{0};
        EXPECT_GE(db.forEachObjectInRuns(
                      cover, 0, dataSet,
                      [&](size_t, std::shared_ptr<ChartObject> o) {
                          ObjectGeometry g;
                          EXPECT_TRUE(readGeometry(o->record().metrics, g));
                          points += pointsOf(g);
                          return true;
                      },
                      [](size_t) {}, scale),
                  0);
        return points;
    }
    static size_t placedPoints(Database& db, const geo::GeoCover& cover)
    {
        std::vector<std::shared_ptr<ChartObject>> found;
        EXPECT_EQ(db.objectsIn(cover, found, 200000), S_OK);
        size_t points = 0;
        for (const auto& o : found) {
            ObjectGeometry g;
            EXPECT_TRUE(readGeometry(o->record().metrics, g));
            points += pointsOf(g);
        }
        return points;
    }
};

TEST_F(DetailLevelsStore, OnlyDrawingReadsTheLevelsEverythingElseTheFullGeometry)
{
    auto db = Database::open(folder, false);
    const size_t full = kLines * 2000;
    EXPECT_EQ(drawnPoints(*db, here, set.id, 0), full);
    EXPECT_EQ(placedPoints(*db, here), full);
    const size_t at200k = drawnPoints(*db, here, set.id, 200000), at1500k = drawnPoints(*db, here, set.id, 1500000);
    EXPECT_LT(at200k * 2, full);
    EXPECT_LT(at1500k * 4, at200k);
    EXPECT_EQ(drawnPoints(*db, here, set.id, 60000), full) << "closer than the first level: the full geometry";
    std::shared_ptr<ChartObject> one;
    ASSERT_EQ(db->findObject(makeObjectId(550, 1, 1, set.cellName), one), S_OK);
    EXPECT_EQ(one->record().metrics, line(1, wiggly(2000, -0.5)).metrics);
    // A small walk (no runs) draws from the levels too.
    const geo::GeoCover corner(GeoRect{pt(-0.5, 50).lon, pt(-0.5, 50).lat, pt(-0.4999, 51).lon, pt(-0.4999, 51).lat});
    size_t cornerFull = 0;
    db->forEachObjectIn(corner, 0, &set.id, [&](std::shared_ptr<ChartObject> o) {
        ObjectGeometry g;
        readGeometry(o->record().metrics, g);
        cornerFull += pointsOf(g);
        return true;
    });
    ASSERT_GT(cornerFull, 0u);
    EXPECT_LT(drawnPoints(*db, corner, set.id, 1500000), cornerFull);
}

TEST_F(DetailLevelsStore, ALevelGoesWithEveryWriteOfItsObject)
{
    auto db = Database::open(folder, false);
    const size_t before = drawnPoints(*db, here, set.id, 200000);
    // Replaced by a straight line, through the store and through another connection (as a
    // program that knows nothing of the levels writes it).
    ASSERT_EQ(db->addObject(line(1, {pt(-0.5, 50.5), pt(0.5, 50.5)})), S_OK);
    korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    korvan::sql::Statement straight(other, "UPDATE object SET metrics = ? WHERE id = ?");
    straight.Bind(1, std::span<const uint8_t>(line(2, {pt(-0.5, 50.5), pt(0.5, 50.5)}).metrics));
    straight.Bind(2, std::span<const uint8_t>(makeObjectId(550, 2, 1, set.cellName).bytes)).Run();
    korvan::sql::Statement drop(other, "DELETE FROM object WHERE id = ?");
    drop.Bind(1, std::span<const uint8_t>(makeObjectId(550, 3, 1, set.cellName).bytes)).Run();
    const size_t after = drawnPoints(*db, here, set.id, 200000);
    EXPECT_LT(after, before);
    std::atomic<int> twoPoints{0};
    db->forEachObjectInRuns(here, 0, set.id, [&](size_t, std::shared_ptr<ChartObject> o) {
        ObjectGeometry g;
        readGeometry(o->record().metrics, g);
        if (pointsOf(g) == 2) ++twoPoints;
        return true;
    }, [](size_t) {}, 200000);
    EXPECT_EQ(twoPoints, 2) << "no level of the earlier geometry is drawn";
    korvan::sql::Statement left(other, "SELECT count(*) FROM object_level WHERE row NOT IN (SELECT row FROM object)");
    ASSERT_TRUE(left.Step());
    EXPECT_EQ(left.Int(0), 0) << "no level outlives its object";
    left.Reset();  // the read ends, so that the next sees the removal
    EXPECT_EQ(db->removeDataSet(set.id), S_OK);
    korvan::sql::Statement none(other, "SELECT count(*) FROM object_level");
    ASSERT_TRUE(none.Step());
    EXPECT_EQ(none.Int(0), 0);
}

TEST_F(DetailLevelsStore, AStoreMadeBeforeLevelsDrawsInFullUntilItsLevelsAreMade)
{
    {
        // The store as a program before the levels made it: no table, no triggers, no mark.
        korvan::sql::Connection old(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        old.Exec("DROP TRIGGER object_level_gone; DROP TRIGGER object_level_changed; DROP TABLE object_level;"
                 "DELETE FROM meta WHERE key = 'levels'");
    }
    const size_t full = kLines * 2000;
    auto db = Database::open(folder, false);
    EXPECT_EQ(drawnPoints(*db, here, set.id, 200000), full);
    // Objects written meanwhile get their levels from the maker as well.
    ASSERT_EQ(db->addObject(line(1000, wiggly(2000, 0.2))), S_OK);
    size_t rounds = 0;
    HRESULT hr = S_OK;
    while ((hr = db->makeDetailLevels(100)) == S_OK) ++rounds;
    EXPECT_EQ(hr, S_FALSE);
    EXPECT_EQ(rounds, (kLines + 1 + 99) / 100);
    const size_t levelled = drawnPoints(*db, here, set.id, 200000);
    EXPECT_LT(levelled * 2, full);
    EXPECT_EQ(placedPoints(*db, here), full + 2000) << "the full geometry is unchanged";
    // Marked once done: a store opened again is not read through again.
    auto again = Database::open(folder, false);
    EXPECT_EQ(again->makeDetailLevels(100), S_FALSE);
    EXPECT_EQ(drawnPoints(*again, here, set.id, 200000), levelled);
}

// Small objects beside the lines: a coastline piece of about 100 m (left out from 1:640 000), an
// obstruction area and a named islet as small, which every level keeps.
struct SmallObjects {
    ObjectRecord piece, obstruction, islet;
};
SmallObjects smallObjects(const DataSetRecord& set)
{
    const auto square = [&](uint32_t fidn, const char* acronym, int32_t primitive, double lon) {
        ObjectRecord o;
        o.id = makeObjectId(550, fidn, 1, set.cellName);
        o.dataSet = set.id;
        o.classCode = classCodeOf(acronym);
        o.primitive = primitive;
        const GeoChain ring{pt(lon, 50.2), pt(lon + 0.001, 50.2), pt(lon + 0.001, 50.2006), pt(lon, 50.2)};
        if (primitive == kGeomLine) {
            const std::vector<GeoChain> edges{ring};
            o.metrics = packLineMetrics(edges);
            boundsOfChains(edges, o.bounds);
        } else {
            const std::vector<GeoFace> faces{{ring}};
            o.metrics = packAreaMetrics(faces);
            boundsOfChains(std::vector<GeoChain>{ring}, o.bounds);
        }
        return o;
    };
    SmallObjects s{square(9001, "COALNE", kGeomLine, 0.1), square(9002, "OBSTRN", kGeomArea, 0.2), square(9003, "LNDARE", kGeomArea, 0.3)};
    s.islet.attributes = {{116, Variant(std::string("Little Island"))}};
    return s;
}

// The ids of the objects a walk in runs hands, drawn at `scale`.
std::set<GeoId> drawnIds(Database& db, const geo::GeoCover& cover, const GeoId& dataSet, uint32_t scale)
{
    std::mutex lock;
    std::set<GeoId> ids;
    EXPECT_GE(db.forEachObjectInRuns(
                  cover, 0, dataSet,
                  [&](size_t, std::shared_ptr<ChartObject> o) {
                      std::lock_guard g(lock);
                      ids.insert(o->record().id);
                      return true;
                  },
                  [](size_t) {}, scale),
              0);
    return ids;
}

// What a level leaves out is not drawn from it, in a store that had its levels from the import
// and in one that got them at its opening; picking still finds it, and frames closer than the
// level's scale draw it.
TEST_F(DetailLevelsStore, WhatALevelLeavesOutIsNotDrawnFromItButStillFound)
{
    const SmallObjects small = smallObjects(set);
    for (const bool madeAtOpening : {false, true}) {
        SCOPED_TRACE(madeAtOpening ? "levels made at the opening" : "levels written with the objects");
        auto db = Database::open(folder, false);
        ASSERT_EQ(db->addObjects(std::vector<ObjectRecord>{small.piece, small.obstruction, small.islet}), S_OK);
        if (madeAtOpening) {
            db.reset();
            korvan::sql::Connection old(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
            old.Exec("DROP TRIGGER object_level_gone; DROP TRIGGER object_level_changed; DROP TABLE object_level;"
                     "DELETE FROM meta WHERE key = 'levels'");
            db = Database::open(folder, false);
            while (db->makeDetailLevels(1000) == S_OK) {
            }
        }
        for (const uint32_t scale : {0u, 60000u, 200000u, 1500000u, 3000000u}) {
            SCOPED_TRACE(scale);
            const std::set<GeoId> ids = drawnIds(*db, here, set.id, scale);
            EXPECT_EQ(ids.size(), kLines + (scale >= 640000 ? 2 : 3));
            EXPECT_EQ(ids.count(small.piece.id), scale < 640000 ? 1u : 0u);
            EXPECT_EQ(ids.count(small.obstruction.id), 1u);
            EXPECT_EQ(ids.count(small.islet.id), 1u);
        }
        std::vector<std::shared_ptr<ChartObject>> found;
        ASSERT_EQ(db->objectsIn(here, found, 1500000), S_OK);
        EXPECT_EQ(std::count_if(found.begin(), found.end(), [&](const auto& o) { return o->record().id == small.piece.id; }), 1);
        EXPECT_EQ(found.size(), kLines + 3);
    }
}

TEST_F(DetailLevelsStore, AStoreWithItsLevelsIsNotWrittenAtItsOpening)
{
    auto db = Database::open(folder, false);
    ContentRevision before, after;
    ASSERT_EQ(db->contentRevision(before), S_OK);
    EXPECT_EQ(db->makeDetailLevels(100), S_FALSE);
    ASSERT_EQ(db->contentRevision(after), S_OK);
    EXPECT_EQ(before, after);
}

// Objects written with their levels (lines that have them, a short line and small plain objects
// that have none, or only a level leaving them out) are made: a store whose mark of completeness
// is lost (as when an older program wrote it meanwhile) is not read through and written again.
TEST_F(DetailLevelsStore, ObjectsWrittenWithTheirLevelsAreNotMadeAgain)
{
    const SmallObjects small = smallObjects(set);
    {
        auto db = Database::open(folder, false);
        ASSERT_EQ(db->addObjects(std::vector<ObjectRecord>{line(5000, {pt(0.1, 50.1), pt(0.2, 50.3)}), small.piece,
                                                           small.obstruction, small.islet}),
                  S_OK);
        korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        other.Exec("DELETE FROM meta WHERE key = 'levels'");
    }
    auto db = Database::open(folder, false);
    const size_t levelled = drawnPoints(*db, here, set.id, 200000);
    EXPECT_EQ(db->makeDetailLevels(100), S_FALSE);
    EXPECT_EQ(drawnPoints(*db, here, set.id, 200000), levelled);
    EXPECT_LT(levelled * 2, kLines * 2000) << "the lines are drawn from their levels";
    EXPECT_EQ(drawnIds(*db, here, set.id, 1500000).count(small.piece.id), 0u) << "the piece is still left out";
}

// The ids of the objects a walk by place hands at the display scale (the full geometry, read
// from the store's rows at every scale).
std::set<GeoId> placedIds(Database& db, const geo::GeoCover& cover, uint32_t displayScale)
{
    std::vector<std::shared_ptr<ChartObject>> found;
    EXPECT_GE(db.objectsIn(cover, found, displayScale), 0);
    std::set<GeoId> ids;
    for (const auto& o : found) ids.insert(o->record().id);
    return ids;
}

// The objects of a walk in runs at a display scale, drawn at a detail scale, by id.
using Drawn = std::map<GeoId, std::shared_ptr<ChartObject>>;
Drawn drawnAt(Database& db, const geo::GeoCover& cover, const GeoId& dataSet, uint32_t displayScale, uint32_t detailScale)
{
    std::mutex lock;
    Drawn objects;
    EXPECT_EQ(db.forEachObjectInRuns(
                  cover, displayScale, dataSet,
                  [&](size_t, std::shared_ptr<ChartObject> o) {
                      std::lock_guard g(lock);
                      objects[o->record().id] = std::move(o);
                      return true;
                  },
                  [](size_t) {}, detailScale),
              S_OK);
    return objects;
}

std::set<GeoId> idsOf(const Drawn& drawn)
{
    std::set<GeoId> ids;
    for (const auto& [id, object] : drawn) ids.insert(id);
    return ids;
}

// How many of the objects drawn are the very records of the same objects drawn before.
size_t takenFrom(const Drawn& drawn, const Drawn& before)
{
    size_t taken = 0;
    for (const auto& [id, object] : drawn) {
        const auto earlier = before.find(id);
        taken += earlier != before.end() && &earlier->second->record() == &object->record();
    }
    return taken;
}

// A frame takes the objects a frame before it kept in memory, at the full geometry and at each
// level: the same ones, by SCAMIN and place, that the store's rows give at each display scale
// (also one below the level's own, as a denser screen than the levels' asks); the rows are read
// again after every write, by this program or by another.
TEST_F(DetailLevelsStore, FramesTakeTheObjectsAFrameBeforeReadUntilTheStoreIsWritten)
{
    {
        auto db = Database::open(folder, false);
        std::vector<ObjectRecord> objects;
        // SCAMIN 1:100 000 (at the full geometry only), 1:600 000 (only where a denser screen
        // than the levels' draws 1:500 000 from level 2), 1:1 000 000 and 1:5 000 000.
        const uint32_t scamins[] = {100000, 600000, 1000000, 5000000};
        for (uint32_t i = 0; i < 4 * Database::kLeastRowsPerRun; ++i) {
            ObjectRecord o = line(5000 + i, wiggly(200, 0.2 + 0.0005 * double(i)));
            o.attributes = {{133, Variant(int32_t(scamins[i % 4]))}};
            objects.push_back(std::move(o));
        }
        ASSERT_EQ(db->addObjects(objects), S_OK);
    }
    auto db = Database::open(folder, false);
    const GeoRect half{pt(-1, 49).lon, pt(-1, 49).lat, pt(0.25, 52).lon, pt(0.25, 52).lat};
    struct Read {
        uint32_t displayScale, detailScale;
        const geo::GeoCover* cover;
        bool taken;  // the records a read before kept, else every object read from the rows
    };
    const geo::GeoCover west{half};
    const Read reads[] = {
        {60000, 60000, &here, false},      // the full geometry, read and kept
        {60000, 60000, &here, true},       // the same frame again
        {100000, 100000, &here, true},     // the full geometry at a smaller scale
        {60000, 60000, &west, true},       // part of the cell
        {30000, 30000, &here, false},      // the full geometry at a larger scale: read again
        {200000, 200000, &here, false},    // level 1, read and kept
        {300000, 200000, &here, true},     // level 1, from the kept
        {700000, 700000, &here, false},    // level 2, read and kept
        {1500000, 1500000, &here, true},   // level 2, from the kept
        {1500000, 1500000, &west, true},   // part of the cell
        {500000, 700000, &here, false},    // level 2 at a larger display scale: read again
        {3000000, 3000000, &here, false},  // level 3
        {6000000, 3000000, &here, true},
    };
    Drawn before;  // what every read before handed (their records held, so none's memory is reused)
    for (const Read& r : reads) {
        SCOPED_TRACE(testing::Message() << "1:" << r.displayScale << " drawn at 1:" << r.detailScale);
        const Drawn drawn = drawnAt(*db, *r.cover, set.id, r.displayScale, r.detailScale);
        EXPECT_EQ(idsOf(drawn), placedIds(*db, *r.cover, r.displayScale));
        EXPECT_EQ(takenFrom(drawn, before), r.taken ? drawn.size() : 0u);
        EXPECT_GT(drawn.size(), kLines / 3);
        for (const auto& [id, object] : drawn) before[id] = object;
    }
    // At the full geometry and at a level: an object hidden by another program, which knows
    // nothing of what is kept; then one written through the store.
    korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    korvan::sql::Statement hide(other, "UPDATE object SET flags = flags | 16 WHERE id = ?");
    uint32_t fidn = 1;  // of the lines hidden; those added follow 7000
    for (const uint32_t scale : {60000u, 1500000u}) {
        SCOPED_TRACE(testing::Message() << "1:" << scale);
        const std::set<GeoId> shown = idsOf(drawnAt(*db, here, set.id, scale, scale));
        const GeoId hidden = makeObjectId(550, fidn, 1, set.cellName), added = makeObjectId(550, 7000 + fidn, 1, set.cellName);
        hide.Bind(1, std::span<const uint8_t>(hidden.bytes)).Run();
        std::set<GeoId> after = idsOf(drawnAt(*db, here, set.id, scale, scale));
        EXPECT_EQ(after.size() + 1, shown.size());
        EXPECT_EQ(after.count(hidden), 0u);
        ASSERT_EQ(db->addObject(line(7000 + fidn, wiggly(200, 0.9))), S_OK);
        after = idsOf(drawnAt(*db, here, set.id, scale, scale));
        EXPECT_EQ(after.size(), shown.size());
        EXPECT_EQ(after.count(added), 1u);
        EXPECT_EQ(after, placedIds(*db, here, scale));
        ++fidn;
    }
}

// A frame panned over rows read before takes their objects kept in memory and reads only the
// rows new to it; what it hands is what the store's rows give, and is kept in turn. At the full
// geometry as at a level.
TEST_F(DetailLevelsStore, APannedFrameTakesTheRowsKeptBeforeAndReadsOnlyTheOthers)
{
    {
        auto db = Database::open(folder, false);
        std::vector<ObjectRecord> east;
        for (uint32_t i = 0; i < 2 * Database::kLeastRowsPerRun; ++i) east.push_back(line(8000 + i, wiggly(200, 0.4 + 0.0005 * double(i))));
        ASSERT_EQ(db->addObjects(east), S_OK);
    }
    auto db = Database::open(folder, false);
    const geo::GeoCover west{GeoRect{pt(-1, 49).lon, pt(-1, 49).lat, pt(0.25, 52).lon, pt(0.25, 52).lat}};
    for (const uint32_t scale : {60000u, 200000u}) {  // the full geometry, level 1
        SCOPED_TRACE(testing::Message() << "1:" << scale);
        const Drawn first = drawnAt(*db, west, set.id, scale, scale);
        const Drawn panned = drawnAt(*db, here, set.id, scale, scale);
        EXPECT_EQ(idsOf(panned), placedIds(*db, here, scale));
        EXPECT_EQ(first.size(), kLines);
        EXPECT_EQ(takenFrom(panned, first), first.size());
        EXPECT_EQ(panned.size(), kLines + 2 * Database::kLeastRowsPerRun);
        // Both parts kept: the same view again reads nothing.
        const Drawn again = drawnAt(*db, here, set.id, scale, scale);
        EXPECT_EQ(takenFrom(again, panned), panned.size());
    }
}

}  // namespace
}  // namespace ce::store
