/*
 * Checks how a view keeps own ship and the danger check parameters, and how it paints and jumps to
 * the dangers found. The highlight tests share one path: fill the danger set returned by
 * zoneDangerObjects, switch highlighting on, then count pixels of a given colour in a picture of
 * the window. That set is shared by the whole process and guarded by danger_cs, so each test that
 * fills it takes the lock for every access and empties it at the end. Scenes must be finished
 * before a picture is taken, since no danger highlights appear while one is being drawn.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chartview/DangerCheckWorker.h"
#include "chartview/DangerSet.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"

namespace korvan::chartview::test {
namespace {

using ce::geo::toGeoPoint;

// Starts a view without a chart database; own ship and the check parameters need none.
class OwnShip : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.start(nullptr, toGeoPoint(10, 59), 35000);
        ASSERT_TRUE(h.waitForScene());
    }
    ViewHarness h;
};

TEST_F(OwnShip, CourseFollowsOnlyAboveTheMinimumSpeedAndTheFirstFixRedraws)
{
    MapView& v = h.view;
    EXPECT_EQ(v.ClearOwnShip(), -1);  // none known: no redraw
    EXPECT_TRUE(v.IsSceneCurrent(1));
    // The count is taken before the position is set, because the redraw may already be done when
    // the test looks. Comparing counts catches it either way.
    const uint64_t scenesBefore = v.committedScenes();
    ASSERT_EQ(v.SetOwnShip(toGeoPoint(10, 59), 45, 0.3, false, 0), 0);
    EXPECT_DOUBLE_EQ(v.ownShipCourse(), 45);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GT(v.committedScenes(), scenesBefore);  // the first position redraws (perhaps done already)
    // A speed of 0.1 is too slow to give a usable course, so 45 stays although 90 is passed; the
    // 0.3 above was enough. The position moves too, and still no redraw follows.
    v.SetOwnShip(toGeoPoint(10, 59.001), 90, 0.1, false, 0);
    EXPECT_DOUBLE_EQ(v.ownShipCourse(), 45);
    EXPECT_TRUE(v.IsSceneCurrent(1));  // later positions do not
    EXPECT_EQ(v.ClearOwnShip(), 0);
    EXPECT_FALSE(v.ownShipValid());
    // With no own ship the distance reads 99999.0, which a caller must not take for a measured
    // value.
    EXPECT_DOUBLE_EQ(v.ownShipDistance(), 99999.0);
}

TEST_F(OwnShip, DangerCheckParametersAreClamped)
{
    MapView& v = h.view;
    // The time is limited to 0 to 60, so 75 becomes 60 and the -3 below becomes 0. Widths of 10.0
    // and -1.0 leave the width at 0.5.
    ASSERT_EQ(v.SetDangerCheckParameters(10, 30, 0.5, 75, 0.2, false), 0);
    EXPECT_DOUBLE_EQ(v.dangerCheckWidth(), 0.5);
    EXPECT_EQ(v.dangerCheckTime(), 60);
    v.SetDangerCheckParameters(10, 30, 10.0, -3, 0.2, false);
    EXPECT_DOUBLE_EQ(v.dangerCheckWidth(), 0.5);
    EXPECT_EQ(v.dangerCheckTime(), 0);
    v.SetDangerCheckParameters(10, 30, -1.0, 5, 0.2, false);
    EXPECT_DOUBLE_EQ(v.dangerCheckWidth(), 0.5);
    // A check time of 0 keeps the worker's look-ahead time.
    EXPECT_EQ(v.DangerCheckInput().lookAheadSeconds, 30);
    // This time the second argument is 0, and the 30 seconds of the worker still hold.
    v.SetDangerCheckParameters(10, 0, 0.5, 5, 0.2, false);
    EXPECT_EQ(v.DangerCheckInput().lookAheadSeconds, 30);
    // A view that was never initialised answers with S_FALSE and an empty zone.
    MapView bare;
    EXPECT_EQ(bare.SetDangerCheckParameters(10, 30, 0.5, 5, 0.2, false), korvan::win::S_FALSE);
    EXPECT_TRUE(bare.GetDangerZonePoints().empty());
}

// Each class listens to its own bit: 42 to bit 17, 4 to bit 10, 150 to bit 1. An unlisted class
// such as 999 falls to bit 16. Class 112 without an object to look at is shown even with no bit
// set.
TEST(DangerClasses, FlagBitOfEachClass)
{
    struct Row {
        int32_t classCode;
        uint32_t flags;
        bool shown;
    };
    for (const Row& r : {Row{42, 1u << 17, true}, Row{42, 1u << 16, false}, Row{4, 1u << 10, true}, Row{150, 1u << 1, true},
                         Row{999, 1u << 16, true}, Row{999, 1u << 17, false}, Row{112, 0, true}})
        EXPECT_EQ(IsDangerClassShown(nullptr, r.flags, r.classCode), r.shown) << r.classCode;

    korvan::test::TempProgramFolder home;
    auto db = ce::Database::open(home / "charts" / "x", true, "x");
    ce::ObjectRecord o;
    o.id = ce::makeObjectId(550, 1, 1, "XX000001");
    o.classCode = 112;
    // For class 112 the object's own attribute 131 picks the bit, so the same class can be shown
    // or hidden depending on its values.
    o.attributes = {{131, korvan::win::Variant(std::vector<int32_t>{2, 14})}};
    const ce::ChartObject restricted(db, o);
    EXPECT_TRUE(IsDangerClassShown(&restricted, 1u << 6, 112));   // entry restricted: bit 6
    EXPECT_FALSE(IsDangerClassShown(&restricted, 1u << 3, 112));
}

// The own-ship danger set over the NOAA cell: its objects are marked at each paint.
TEST(DangerHighlights, ObjectsOfTheZoneAreMarkedInTwoPasses)
{
    auto db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    const GeoPoint c = firstCellCentre(*db);
    ViewHarness h;
    h.start(db, c, 30000);
    ASSERT_TRUE(h.waitForScene());
    // The first own-ship position triggers a redraw, so a second wait follows before anything is
    // measured.
    ASSERT_EQ(h.view.SetOwnShip(c, 0, 5, false, 0), 0);
    ASSERT_TRUE(h.waitForScene());
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> positions;
    ASSERT_TRUE(h.view.GetLights(lights, names, positions, 1.0));
    ASSERT_FALSE(lights.empty());
    std::vector<goGUID> found;
    ASSERT_TRUE(h.view.GetObjectsAt(lights.front().position, 3, found));

    MapAGNDData& zone = zoneDangerObjects();
    {
        // The lock covers only the filling. It is released at the end of this block, before the
        // window is painted and the set is read.
        std::lock_guard g(zone.danger_cs);
        const GeoPoint p = lights.front().position;
        // Half the side of the square zone, in the engine's own units; the square reaches 0.01
        // degrees from the light each way.
        const int32_t d = ce::geo::deg2nrm(0.01);
        zone.set.SetCheckGeometry({{p.lon - d, p.lat - d}, {p.lon + d, p.lat - d}, {p.lon + d, p.lat + d}, {p.lon - d, p.lat + d}});
        // The same objects go into both lists, so that both passes have something to draw at the
        // same place.
        zone.set.first = found;
        zone.set.second = found;
    }
    QPoint at;
    ASSERT_TRUE(h.view.GeoToScreen(lights.front().position, at));
    // Counts the pixels of one colour token within 40 pixels of the light. Token 18 is the first
    // pass's colour and token 16 the second's.
    auto marked = [&](int32_t token) {
        EXPECT_TRUE(h.waitForScene());  // no danger highlights while a scene is being drawn
        const QImage img = h.window.grab().toImage();
        const QRgb want = ce::tokenColour(token, ce::kDayBright).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = at.y() - 40; y <= at.y() + 40; ++y)
            for (int x = at.x() - 40; x <= at.x() + 40; ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == want) ++n;
        return n;
    };
    // Bit 17 switches the first pass and the low sixteen bits the second, as the call with 0x20000
    // alone shows further down: token 18 remains and token 16 disappears.
    const uint32_t all = 0x20000 | 0xFFFF;
    h.view.SetDangerHighlight(int32_t(all), 0);
    const int firstPass = marked(18), secondPass = marked(16);
    EXPECT_GT(firstPass, 20);
    EXPECT_GT(secondPass, 20);
    // The engine's own highlight of the same objects (in the first pass's colour) lies under the
    // second pass.
    h.view.SetDangerHighlightOptions(false, true);
    EXPECT_GT(marked(18), firstPass);
    EXPECT_EQ(marked(16), secondPass);
    h.view.SetDangerHighlightOptions(false, false);
    // The picture is kept for viewing only when this variable is set; the result of the test does
    // not depend on it.
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        h.window.grab().save(QString::fromStdString((std::filesystem::path(dir) / "review" / "noaa-danger-highlight.png").string()));
    }
    h.view.SetDangerHighlight(0x20000, 0);
    EXPECT_GT(marked(18), 20);
    EXPECT_EQ(marked(16), 0);
    h.view.SetDangerHighlight(0, 0);
    EXPECT_EQ(marked(18), 0);
    {
        std::lock_guard g(zone.danger_cs);
        // Clear drops the listed objects but keeps the checked geometry, which the hatch below
        // still needs.
        zone.set.Clear();
        zone.showZoneOutline = true;
    }
    h.view.SetDangerHighlight(1, 0);
    EXPECT_GT(marked(4), 100);  // the zone as a dot hatch
    // Restores the shared set and the outline switch, so that later tests in the same process
    // start without this zone.
    std::lock_guard g(zone.danger_cs);
    zone.set = ZoneDangerObjects{};
    zone.showZoneOutline = false;
}

// An alert's "show" centres the view where the checked geometry meets the danger object.
TEST(DangerHighlights, TheViewCentresWhereTheCheckMeetsADanger)
{
    auto db = noaaDatabase();
    if (!db) GTEST_SKIP() << korvan::test::sharedDataMissing("enc-noaa/US4MD81M");
    const GeoPoint c = firstCellCentre(*db);
    ViewHarness h;
    h.start(db, c, 30000);
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> positions;
    ASSERT_TRUE(h.view.GetLights(lights, names, positions, 1.0));
    ASSERT_FALSE(lights.empty());
    const GeoPoint light = lights.front().position;
    std::vector<goGUID> found;
    ASSERT_TRUE(h.view.GetObjectsAt(light, 3, found));
    ASSERT_FALSE(found.empty());
    MapAGNDData& zone = zoneDangerObjects();
    {
        std::lock_guard g(zone.danger_cs);
        const int32_t d = ce::geo::deg2nrm(0.01);
        zone.set.SetCheckGeometry({{light.lon - d, light.lat - d}, {light.lon + d, light.lat - d},
                                   {light.lon + d, light.lat + d}, {light.lon - d, light.lat + d}});
        // Only the first list is filled, so the flag that selects the list decides between success
        // and failure below.
        zone.set.first = found;
    }
    const ce::GeoId id = found.front().id;
    EXPECT_FALSE(h.view.IntersectLegWithDanger(id, false, 0, 0, 0));  // not in the second list
    EXPECT_FALSE(h.view.IntersectLegWithDanger(id, true, 1, 0, 0));   // route 1 has no such piece
    // The failed calls must leave the view where it was.
    EXPECT_EQ(h.view.center(), c);
    ASSERT_TRUE(h.view.IntersectLegWithDanger(id, true, 0, 0, 0));
    const GeoPoint moved = h.view.center();
    EXPECT_NE(moved, c);
    // The zone lies round the object's position: the meeting point is near it.
    EXPECT_LT(std::abs(ce::geo::nrm2deg(moved.lon) - ce::geo::nrm2deg(light.lon)), 0.011);
    // The bound of 0.011 is the zone's half side of 0.01 degrees plus a little room for rounding.
    EXPECT_LT(std::abs(ce::geo::nrm2deg(moved.lat) - ce::geo::nrm2deg(light.lat)), 0.011);
    // Success means that a meeting point was found, not that the view had to move.
    EXPECT_TRUE(h.view.IntersectLegWithDanger(id, true, 0, 0, 0));  // already centred there
    EXPECT_EQ(h.view.center(), moved);
    std::lock_guard g(zone.danger_cs);
    zone.set = ZoneDangerObjects{};
}

// Two cells side by side on the screen: a harbour cell over the east half of an approach cell.
// A danger area of the approach cell is highlighted only where the approach cell shows.
class CellClipping : public ::testing::Test {
protected:
    // Comes before the database, which is opened inside this folder; members are initialised in
    // the order they are declared.
    korvan::test::TempProgramFolder home;
    std::shared_ptr<ce::Database> db = ce::Database::open(home / "charts" / "clip", true, "clip");
    ce::DataSetRecord approach = cell("CL300001", 3, 90000, 5.0);
    ce::DataSetRecord harbour = cell("CL500001", 5, 12000, 5.1);
    uint32_t fidn = 1;
    ViewHarness h;

    // Builds a record without storing it. The east edge is fixed at 5.2, so the approach cell
    // covers 5.0 to 5.2 and the harbour cell its east half, 5.1 to 5.2.
    ce::DataSetRecord cell(const char* name, int32_t usage, int32_t scale, double west)
    {
        ce::DataSetRecord set;
        set.cellName = name;
        set.id = ce::makeDataSetId(0, set.cellName);
        set.intendedUsage = usage;
        set.info.compilationScale = scale;
        const GeoPoint sw = toGeoPoint(west, 55.0), ne = toGeoPoint(5.2, 55.2);
        set.info.bounds = {sw.lon, sw.lat, ne.lon, ne.lat};
        return set;
    }
    // A depth area (shallower than any safety contour) over the rectangle.
    std::shared_ptr<ce::ChartObject> depthArea(const ce::DataSetRecord& set, double w, double s, double e, double n)
    {
        // The object is stored in whatever database the db member holds at the time, which the
        // last test uses by swapping it.
        ce::ObjectRecord o;
        o.id = ce::makeObjectId(550, fidn++, 1, set.cellName);
        o.dataSet = set.id;
        o.classCode = 42;
        o.primitive = ce::kGeomArea;
        // The ring repeats its first corner to close itself, unlike the check geometry, which is
        // given as four corners.
        const std::vector<ce::GeoFace> faces{{{toGeoPoint(w, s), toGeoPoint(e, s), toGeoPoint(e, n), toGeoPoint(w, n), toGeoPoint(w, s)}}};
        o.metrics = ce::packAreaMetrics(faces);
        o.bounds = {toGeoPoint(w, s).lon, toGeoPoint(w, s).lat, toGeoPoint(e, n).lon, toGeoPoint(e, n).lat};
        o.attributes = {{87, korvan::win::Variant(0.0)}, {88, korvan::win::Variant(2.0)}};
        // An EXPECT is used since the function returns a value, and a fatal ASSERT works only in
        // functions returning void.
        EXPECT_EQ(db->addObject(o), 0);
        std::shared_ptr<ce::ChartObject> object;
        EXPECT_EQ(db->findObject(o.id, object), 0);
        return object;
    }
    void SetUp() override
    {
        ASSERT_EQ(db->addDataSet(approach), 0);
        ASSERT_EQ(db->addDataSet(harbour), 0);
        // The harbour cell gets an area over its whole extent, so it has a drawn surface that
        // covers the approach cell.
        depthArea(harbour, 5.1, 55.0, 5.2, 55.2);
        h.start(db, toGeoPoint(5.1, 55.1), 60000);
        ASSERT_TRUE(h.waitForScene());
        MapAGNDData& zone = zoneDangerObjects();
        std::lock_guard g(zone.danger_cs);
        // Reaches from 5.03 to 5.17 across the boundary at 5.1, with 0.07 degrees on either side.
        zone.set.SetCheckGeometry({toGeoPoint(5.03, 55.06), toGeoPoint(5.17, 55.06), toGeoPoint(5.17, 55.14), toGeoPoint(5.03, 55.14)});
    }
    // Runs even after a failed assertion in the test body, so the shared set is emptied in every
    // case.
    void TearDown() override
    {
        MapAGNDData& zone = zoneDangerObjects();
        std::lock_guard g(zone.danger_cs);
        zone.set = ZoneDangerObjects{};
    }
    // Makes one object the only entry of the first list. Setting own ship for the first time
    // forces a redraw, and waiting for it also brings in objects added after the fixture's scene.
    void mark(const std::shared_ptr<ce::ChartObject>& object)
    {
        MapAGNDData& zone = zoneDangerObjects();
        {
            std::lock_guard g(zone.danger_cs);
            zone.set.first = {goGUID{db, object->id()}};
        }
        h.view.SetDangerHighlight(0x20000, 0);
        h.view.SetOwnShip(toGeoPoint(5.1, 55.1), 0, 5, false, 0);
        ASSERT_TRUE(h.waitForScene());
    }
    // Pixels of the first pass's colour in the screen rectangle between two positions.
    int marked(double west, double east, double south, double north)
    {
        // Screen rows grow downwards, so the north-west position gives the top left corner and the
        // south-east one the bottom right.
        QPoint a, b;
        h.view.GeoToScreen(toGeoPoint(west, north), a);
        h.view.GeoToScreen(toGeoPoint(east, south), b);
        const QImage img = h.window.grab().toImage();
        const QRgb want = ce::tokenColour(18, ce::kDayBright).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = a.y(); y <= b.y(); ++y)
            for (int x = a.x(); x <= b.x(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) == want) ++n;
        return n;
    }
};

TEST_F(CellClipping, AreasAreHighlightedOnlyWhereTheirCellShows)
{
    // The area is wider than the zone on every side, so the zone and the cells alone set the
    // limits of the highlight.
    mark(depthArea(approach, 5.02, 55.05, 5.18, 55.15));
    EXPECT_GT(marked(5.04, 5.09, 55.07, 55.13), 100);  // the approach cell shows here
    EXPECT_EQ(marked(5.11, 5.16, 55.07, 55.13), 0);    // the harbour cell covers this
    if (const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR")) {
        std::filesystem::create_directories(std::filesystem::path(dir) / "review");
        h.window.grab().save(QString::fromStdString((std::filesystem::path(dir) / "review" / "danger-clipped-to-cell.png").string()));
    }
}

TEST_F(CellClipping, AnAreaWithNothingShownIsMarkedWhereTheZoneMeetsIt)
{
    // Wholly under the harbour cell: its highlight region is empty, so a marker stands at the
    // middle of the zone's part inside it.
    mark(depthArea(approach, 5.14, 55.09, 5.16, 55.11));
    EXPECT_GT(marked(5.14, 5.16, 55.09, 55.11), 10);
    // The marker must stay with the danger and not stray to the west, where the approach cell
    // shows.
    EXPECT_EQ(marked(5.04, 5.09, 55.07, 55.13), 0);
}

TEST_F(CellClipping, HighlightsStayInsideTheDataSetsTheCheckSearched)
{
    // A database the view does not draw, so only the check's data-set regions cut its objects:
    // its cell covers the west half of the zone, its area reaches across the whole zone.
    std::shared_ptr<ce::Database> other = ce::Database::open(home / "charts" / "other", true, "other");
    ce::DataSetRecord west = cell("OT300001", 3, 90000, 5.0);
    // Cut back from 5.2 to 5.1, so that this cell ends in the middle of the zone while its area
    // runs on to 5.18.
    west.info.bounds.east = toGeoPoint(5.1, 55.0).lon;
    ASSERT_EQ(other->addDataSet(west), 0);
    // While swapped, depthArea stores into the other database and mark records that one as the
    // object's owner. The swap is undone right after.
    std::swap(db, other);
    mark(depthArea(west, 5.02, 55.05, 5.18, 55.15));
    std::swap(db, other);
    EXPECT_GT(marked(5.11, 5.16, 55.07, 55.13), 100);  // no data sets named: the zone alone

    {
        MapAGNDData& zone = zoneDangerObjects();
        std::lock_guard g(zone.danger_cs);
        // Naming the database with its data sets turns on the cutting: the east half, highlighted
        // a moment ago, must now be empty, and the west half stays.
        zone.set.dataSetsUsed[other.get()] = std::make_shared<ce::DataSetIterator>(other);
    }
    EXPECT_GT(marked(5.04, 5.09, 55.07, 55.13), 100);
    EXPECT_EQ(marked(5.11, 5.16, 55.07, 55.13), 0);
}

}  // namespace
}  // namespace korvan::chartview::test
