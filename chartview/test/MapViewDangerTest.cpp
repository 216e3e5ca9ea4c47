#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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
    const uint64_t scenesBefore = v.committedScenes();
    ASSERT_EQ(v.SetOwnShip(toGeoPoint(10, 59), 45, 0.3, false, 0), 0);
    EXPECT_DOUBLE_EQ(v.ownShipCourse(), 45);
    ASSERT_TRUE(h.waitForScene());
    EXPECT_GT(v.committedScenes(), scenesBefore);  // the first position redraws (perhaps done already)
    v.SetOwnShip(toGeoPoint(10, 59.001), 90, 0.1, false, 0);
    EXPECT_DOUBLE_EQ(v.ownShipCourse(), 45);
    EXPECT_TRUE(v.IsSceneCurrent(1));  // later positions do not
    EXPECT_EQ(v.ClearOwnShip(), 0);
    EXPECT_FALSE(v.ownShipValid());
    EXPECT_DOUBLE_EQ(v.ownShipDistance(), 99999.0);
}

TEST_F(OwnShip, DangerCheckParametersAreClamped)
{
    MapView& v = h.view;
    ASSERT_EQ(v.SetDangerCheckParameters(10, 30, 0.5, 75, 0.2, false), 0);
    EXPECT_DOUBLE_EQ(v.dangerCheckWidth(), 0.5);
    EXPECT_EQ(v.dangerCheckTime(), 60);
    v.SetDangerCheckParameters(10, 30, 10.0, -3, 0.2, false);
    EXPECT_DOUBLE_EQ(v.dangerCheckWidth(), 0.5);
    EXPECT_EQ(v.dangerCheckTime(), 0);
    v.SetDangerCheckParameters(10, 30, -1.0, 5, 0.2, false);
    EXPECT_DOUBLE_EQ(v.dangerCheckWidth(), 0.5);
    MapView bare;
    EXPECT_EQ(bare.SetDangerCheckParameters(10, 30, 0.5, 5, 0.2, false), korvan::win::S_FALSE);
    EXPECT_TRUE(bare.GetDangerZonePoints().empty());
}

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
    ASSERT_EQ(h.view.SetOwnShip(c, 0, 5, false, 0), 0);
    ASSERT_TRUE(h.waitForScene());
    std::vector<TMapLightRecord> lights;
    std::vector<std::string> names;
    std::vector<GeoPoint> positions;
    ASSERT_TRUE(h.view.GetLights(lights, names, positions, 1.0));
    ASSERT_FALSE(lights.empty());
    std::vector<goGUID> found;
    ASSERT_TRUE(h.view.GetObjectsAt(lights.front().position, 3, found));

    DangerCollection& zone = zoneDangerObjects();
    {
        std::lock_guard g(zone.lock);
        const GeoPoint p = lights.front().position;
        const int32_t d = ce::geo::deg2nrm(0.01);
        zone.set.SetCheckGeometry({{p.lon - d, p.lat - d}, {p.lon + d, p.lat - d}, {p.lon + d, p.lat + d}, {p.lon - d, p.lat + d}});
        zone.set.first = found;
        zone.set.second = found;
    }
    QPoint at;
    ASSERT_TRUE(h.view.GeoToScreen(lights.front().position, at));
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
    const uint32_t all = 0x20000 | 0xFFFF;
    h.view.SetDangerHighlight(int32_t(all), 0);
    EXPECT_GT(marked(18), 20);  // first pass
    EXPECT_GT(marked(16), 20);  // second pass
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
        std::lock_guard g(zone.lock);
        zone.set.Clear();
        zone.showZoneOutline = true;
    }
    h.view.SetDangerHighlight(1, 0);
    EXPECT_GT(marked(4), 100);  // the zone as a dot hatch
    std::lock_guard g(zone.lock);
    zone.set = ZoneDangerObjects{};
    zone.showZoneOutline = false;
}

}  // namespace
}  // namespace korvan::chartview::test
