#include <gtest/gtest.h>

#include <QPainter>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <thread>

#include "outside/chartengine/draw/ChartSnapshot.h"
#include "outside/chartengine/draw/ChartTexts.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/FramePreparation.h"
#include "outside/chartengine/draw/KeptDataSetScenes.h"
#include "outside/chartengine/draw/pictures/KeptDataSetPictures.h"
#include "outside/chartengine/draw/CoverageRegion.h"
#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/draw/PresentationLibrary.h"
#include "outside/chartengine/draw/SafetyContourLine.h"
#include "outside/chartengine/draw/test/PixelDifferences.h"
#include "outside/chartengine/draw/Symbolisation.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/Query.h"
#include "outside/chartengine/view/ViewGeometry.h"
#include "outside/chartengine/view/ViewingGroupFilter.h"
#include "outside/chartengine/import/CatalogueManager.h"
#include "outside/chartengine/store/ContourIndex.h"
#include "outside/chartengine/store/DetailLevels.h"
#include "outside/chartengine/store/EngineInstall.h"
#include "outside/chartengine/store/Notifier.h"
#include "outside/sqlite/Connection.h"
#include "platform/threads/PartPool.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/MovedCells.h"

namespace ce {
namespace {

using korvan::win::S_OK;
using korvan::win::Variant;

GeoPoint pt(double lon, double lat) { return geo::toGeoPoint(lon, lat); }

// Whether a colour occurs within `radius` pixels of a point.
bool near(const QImage& image, QPoint at, QColor colour, int radius = 8)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) == colour) return true;
    return false;
}

// A cell of the given usage whose one depth area (DRVAL1, DRVAL2) fills its rectangle from
// (west, south) to (east, north); east below west crosses 180 degrees.
DataSetRecord addDepthCell(Database& db, const std::string& name, int32_t usage, double west, double south,
                           double east, double north, double drval1, double drval2)
{
    DataSetRecord set;
    set.cellName = name;
    set.id = makeDataSetId(0, name);
    set.intendedUsage = usage;
    set.info.bounds = {pt(west, south).lon, pt(west, south).lat, pt(east, north).lon, pt(east, north).lat};
    EXPECT_EQ(db.addDataSet(set), S_OK);
    const GeoFace face{GeoChain{pt(west, south), pt(east, south), pt(east, north), pt(west, north), pt(west, south)}};
    ObjectRecord o;
    o.id = makeObjectId(550, 99, 1, name);
    o.dataSet = set.id;
    o.classCode = classCodeOf("DEPARE");
    o.primitive = kGeomArea;
    o.bounds = set.info.bounds;
    o.metrics = packAreaMetrics(std::span(&face, 1));
    o.attributes = {{kAttrDrval1, Variant(drval1)}, {kAttrDrval2, Variant(drval2)}};
    EXPECT_EQ(db.addObject(o), S_OK);
    return set;
}

// A usage-3 cell `name` over 0..0.2 E, 50..50.2 N, its one depth area (0-1 m) over the whole
// cell and its data coverage (M_COVR) the western half, 0..0.1 E.
DataSetRecord addWestCoveredCell(Database& db, const std::string& name)
{
    DataSetRecord set = addDepthCell(db, name, 3, 0.0, 50.0, 0.2, 50.2, 0.0, 1.0);
    set.coverage = {0, 1, 0, 5};
    for (const GeoPoint& p : {pt(0.0, 50.0), pt(0.1, 50.0), pt(0.1, 50.2), pt(0.0, 50.2), pt(0.0, 50.0)}) {
        set.coverage.push_back(p.lon);
        set.coverage.push_back(p.lat);
    }
    EXPECT_EQ(db.addDataSet(set), S_OK);
    return set;
}

// A usage-3 cell over 0..0.1 E, 50..50.1 N: shallow water (0-5 m) in the west half, deeper
// water (10-20 m) in the east half, the 10 m contour between them, two soundings, a wreck of
// 3.5 m in the deeper water and a red light.
class DrawScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = Database::open(home.path() / "charts" / "Test", true, "Test");
        DataSetRecord set;
        set.cellName = "TE300001";
        set.id = makeDataSetId(0, set.cellName);
        set.intendedUsage = 3;
        set.info.level = 4;
        set.info.compilationScale = 22000;
        set.info.bounds = {pt(0, 50).lon, pt(0, 50).lat, pt(0.1, 50.1).lon, pt(0.1, 50.1).lat};
        ASSERT_EQ(db->addDataSet(set), S_OK);
        uint32_t fidn = 1;
        auto add = [&](const char* acronym, int32_t primitive, std::vector<uint8_t> metrics, GeoRect bounds,
                       std::vector<AttributeValue> attrs) {
            ObjectRecord o;
            o.id = makeObjectId(550, fidn++, 1, set.cellName);
            o.dataSet = set.id;
            o.classCode = classCodeOf(acronym);
            ASSERT_GT(o.classCode, 0) << acronym;
            o.primitive = primitive;
            o.bounds = bounds;
            o.metrics = std::move(metrics);
            o.attributes = std::move(attrs);
            ASSERT_EQ(db->addObject(o), S_OK);
        };
        auto box = [](double w, double s, double e, double n) {
            return GeoFace{GeoChain{pt(w, s), pt(e, s), pt(e, n), pt(w, n), pt(w, s)}};
        };
        auto rect = [](double w, double s, double e, double n) {
            return GeoRect{pt(w, s).lon, pt(w, s).lat, pt(e, n).lon, pt(e, n).lat};
        };
        const GeoFace west = box(0, 50, 0.05, 50.1), east = box(0.05, 50, 0.1, 50.1);
        add("DEPARE", kGeomArea, packAreaMetrics(std::span(&west, 1)), rect(0, 50, 0.05, 50.1),
            {{kAttrDrval1, Variant(0.0)}, {kAttrDrval2, Variant(5.0)}});
        add("DEPARE", kGeomArea, packAreaMetrics(std::span(&east, 1)), rect(0.05, 50, 0.1, 50.1),
            {{kAttrDrval1, Variant(10.0)}, {kAttrDrval2, Variant(20.0)}});
        const GeoChain contour{pt(0.05, 50), pt(0.05, 50.1)};
        add("DEPCNT", kGeomLine, packLineMetrics(std::span(&contour, 1)), rect(0.05, 50, 0.05, 50.1),
            {{kAttrValdco, Variant(10.0)}});
        const GeoPoint3D soundings[] = {{pt(0.02, 50.05).lon, pt(0.02, 50.05).lat, 3.5},
                                        {pt(0.08, 50.05).lon, pt(0.08, 50.05).lat, 15.0}};
        add("SOUNDG", kGeomPoints3D, packPoints3DMetrics(soundings), rect(0.02, 50.05, 0.08, 50.05), {});
        add("WRECKS", kGeomPoint, packPointMetrics(pt(0.08, 50.07)), rect(0.08, 50.07, 0.08, 50.07),
            {{kAttrValsou, Variant(3.5)}});
        add("LIGHTS", kGeomPoint, packPointMetrics(pt(0.02, 50.03)), rect(0.02, 50.03, 0.02, 50.03),
            {{kAttrColour, Variant(std::vector<int32_t>{3})}});
        request.geometry.center = pt(0.05, 50.05);
        request.geometry.scale = 100000;
        request.size = QSize(400, 300);
        request.properties = {{kPropShallowContour, Variant(2.0)}, {kPropSafetyContour, Variant(8.0)},
                              {kPropDeepContour, Variant(30.0)}, {kPropSafetyDepth, Variant(8.0)}};
        request.info = &info;
    }

    QPoint pixelOf(double lon, double lat) const
    {
        Projection p;
        p.setScreenSize(request.size);
        p.put(request.geometry);
        const QPointF plane = p.toPlaneF(pt(lon, lat));
        return QPoint(int(std::lround(plane.x() + 200)), int(std::lround(150 - plane.y())));
    }

    QPoint pixelOfAt(double lon, double lat, int32_t scale)
    {
        const int32_t keep = request.geometry.scale;
        request.geometry.scale = scale;
        const QPoint p = pixelOf(lon, lat);
        request.geometry.scale = keep;
        return p;
    }

    QPoint clientToCentredForTest(QPoint pixel) const { return clientToCentred(pixel, request.size); }

    // A second data set, TE300002 of usage 3, over the 0.1 degree square east and north of (lon, 50).
    DataSetRecord addSecondDataSet(double lon)
    {
        DataSetRecord set;
        set.cellName = "TE300002";
        set.id = makeDataSetId(0, set.cellName);
        set.intendedUsage = 3;
        set.info.bounds = {pt(lon, 50).lon, pt(lon, 50).lat, pt(lon + 0.1, 50.1).lon, pt(lon + 0.1, 50.1).lat};
        EXPECT_EQ(db->addDataSet(set), S_OK);
        return set;
    }

    korvan::test::TempProgramFolder home;
    std::shared_ptr<Database> db;
    DisplayList info;
    SnapshotRequest request;
};

TEST_F(DrawScene, DepthShadesSafetyContourSoundingsAndDangers)
{
    for (int scheme : {kDayBright, kNight}) {
        request.scheme = scheme;
        const QImage image = drawChart(db, request);
        ASSERT_FALSE(image.isNull());
        auto c = [&](int token) { return tokenColour(token, scheme); };
        EXPECT_EQ(image.pixelColor(pixelOf(0.01, 50.06)), c(DEPVS)) << scheme;  // 0-5 m: shallower than 2 m
        EXPECT_EQ(image.pixelColor(pixelOf(0.095, 50.06)), c(DEPMD)) << scheme;  // 10-20 m: safety to deep
        EXPECT_EQ(image.pixelColor(pixelOf(0.05, 50.06)), c(DEPSC)) << scheme;  // the displayed safety contour
        EXPECT_EQ(image.pixelColor(5, 5), c(NODTA)) << scheme;                  // outside the cell
        EXPECT_TRUE(near(image, pixelOf(0.02, 50.05), c(SNDG2))) << scheme;     // 3.5 m: black
        EXPECT_FALSE(near(image, pixelOf(0.08, 50.05), c(SNDG2))) << scheme;    // 15 m: grey
        EXPECT_TRUE(near(image, pixelOf(0.08, 50.05), c(SNDG1))) << scheme;
        EXPECT_TRUE(near(image, pixelOf(0.08, 50.07), c(ISDNG))) << scheme;     // wreck above the contour
        EXPECT_TRUE(near(image, pixelOf(0.02, 50.03), c(LITRD), 16)) << scheme;
    }
    ASSERT_EQ(info.databases().size(), 1u);
    const GeoId cell = makeDataSetId(0, "TE300001");
    Variant contour;
    EXPECT_EQ(info.dataSetValue(*db, cell, 1, contour), S_OK);
    EXPECT_EQ(contour, Variant(10.0));
    GeoId at;
    EXPECT_EQ(info.dataSetAt(*db, QPoint(200, 150), at), S_OK);
    EXPECT_EQ(at, cell);
    EXPECT_EQ(info.dataSetAt(*db, QPoint(2, 2), at), korvan::win::S_FALSE);
}

// An obstruction area smaller than a pixel thins away on the device; its danger symbol still
// stands where it lies, and nothing is drawn at the screen's corner in its place.
TEST_F(DrawScene, TheSymbolOfAnAreaSmallerThanAPixelStandsWhereTheAreaLies)
{
    const double w = 0.08, s = 50.03, e = 0.08 + 1e-5, n = 50.03 + 1e-5;
    const GeoFace tiny{GeoChain{pt(w, s), pt(e, s), pt(e, n), pt(w, n), pt(w, s)}};
    ObjectRecord o;
    o.id = makeObjectId(550, 100, 1, "TE300001");
    o.dataSet = makeDataSetId(0, "TE300001");
    o.classCode = classCodeOf("OBSTRN");
    o.primitive = kGeomArea;
    o.bounds = GeoRect{pt(w, s).lon, pt(w, s).lat, pt(e, n).lon, pt(e, n).lat};
    o.metrics = packAreaMetrics(std::span(&tiny, 1));
    o.attributes = {{kAttrValsou, Variant(3.5)}};
    ASSERT_EQ(db->addObject(o), S_OK);
    const QImage image = drawChart(db, request);
    ASSERT_FALSE(image.isNull());
    const QColor danger = tokenColour(ISDNG, kDayBright);
    EXPECT_TRUE(near(image, pixelOf(0.08, 50.03), danger, 9));
    EXPECT_FALSE(near(image, QPoint(0, 0), danger, 9));
}

TEST_F(DrawScene, WithoutADeeperContourTheWreckIsNoDangerAndTheContourPlain)
{
    request.properties[kPropSafetyContour] = Variant(25.0);  // no depth of 25 m or more: nothing displayed
    const QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(pixelOf(0.05, 50.06)), tokenColour(DEPCN, kDayBright));
    EXPECT_EQ(image.pixelColor(pixelOf(0.095, 50.06)), tokenColour(DEPMS, kDayBright));  // 10 m below 25 m
    EXPECT_TRUE(near(image, pixelOf(0.08, 50.07), tokenColour(ISDNG, kDayBright)));     // 3.5 m < 25 m
    Variant contour;
    EXPECT_EQ(info.dataSetValue(*db, makeDataSetId(0, "TE300001"), 1, contour), korvan::win::S_FALSE);
}

TEST_F(DrawScene, ViewingGroupsAndTheFilterCallbackDecideWhatIsDrawn)
{
    ViewingGroupFilter base;
    base.setGroup(0, 10000, kGroupCategory);  // display base only: no soundings, no lights
    request.groups = &base;
    QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(pixelOf(0.01, 50.06)), tokenColour(DEPVS, kDayBright));
    EXPECT_FALSE(near(image, pixelOf(0.02, 50.05), tokenColour(SNDG2, kDayBright)));
    EXPECT_FALSE(near(image, pixelOf(0.02, 50.03), tokenColour(LITRD, kDayBright), 16));
    EXPECT_TRUE(near(image, pixelOf(0.08, 50.07), tokenColour(ISDNG, kDayBright)));  // 14010 is in the base
    base.setGroup(1, 27070, 0);
    EXPECT_TRUE(drawChart(db, request).pixelColor(pixelOf(0.01, 50.06)) == tokenColour(DEPVS, kDayBright));
    EXPECT_TRUE(near(drawChart(db, request), pixelOf(0.02, 50.03), tokenColour(LITRD, kDayBright), 16));
    request.groups = nullptr;

    struct Filter : QueryFilter {
        int calls = 0;
        int32_t hideClass = -1, stopAt = -1;
        HRESULT filter(Query&, const ChartObject& o, int32_t& result) override
        {
            result = ++calls == stopAt ? kFilterStop : o.classCode() == hideClass ? kFilterHide : kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return false; }
    } filter;
    filter.hideClass = classCodeOf("DEPARE");
    request.filter = &filter;
    image = drawChart(db, request);
    EXPECT_EQ(filter.calls, 6);  // every object of the area
    EXPECT_EQ(image.pixelColor(pixelOf(0.01, 50.06)), tokenColour(NODTA, kDayBright));
    filter = Filter{};
    filter.stopAt = 1;
    image = drawChart(db, request);
    EXPECT_EQ(filter.calls, 1);
}

// A read that fails part of the way through a data set leaves nothing of that data set in the
// scene: not the runs read before the failure, whichever thread read them.
TEST_F(DrawScene, AReadFailingInADataSetLeavesNoneOfItsObjects)
{
    const DataSetRecord set = addSecondDataSet(0);
    const size_t objects = (Database::kMaxObjectRuns + 2) * Database::kLeastRowsPerRun;
    {
        Database::Batch batch(*db);
        for (size_t i = 0; i < objects; ++i) {
            const GeoPoint at = pt(0.001 + 0.098 * double(i) / double(objects), 50.06);
            ObjectRecord o;
            o.id = makeObjectId(550, uint32_t(100 + i), 1, set.cellName);
            o.dataSet = set.id;
            o.classCode = classCodeOf("WRECKS");
            o.primitive = kGeomPoint;
            o.bounds = {at.lon, at.lat, at.lon, at.lat};
            o.metrics = packPointMetrics(at);
            ASSERT_EQ(db->addObject(o), S_OK);
        }
        ASSERT_EQ(batch.commit(), S_OK);
    }
    const auto collect = [&](Scene& scene) {
        auto query = std::make_shared<Query>(db);
        query->setScaleRange(geo::GeoCover(set.info.bounds), 22000, 22000, -1);
        query->setDataSetNames({set.cellName});
        return collectScene({query}, scene, [](Scene& into) -> ItemReader {
            return [&into](const std::shared_ptr<ChartObject>& object, SceneItem&) {
                into.objects.push_back(object);
                return true;
            };
        });
    };
    Scene whole;
    ASSERT_EQ(collect(whole), S_OK);
    ASSERT_EQ(whole.items.size(), objects);
    ASSERT_EQ(whole.dataSets.size(), 1u);

    // The last object's attributes are cut short: its run fails after the others were read.
    korvan::sql::Connection other(home.path() / "charts" / "Test" / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    other.Exec("UPDATE object SET attrs = x'05000000' WHERE row = (SELECT max(row) FROM object)");
    Scene failed;
    EXPECT_LT(collect(failed), 0);
    EXPECT_TRUE(failed.dataSets.empty());
    EXPECT_TRUE(failed.items.empty());
    EXPECT_TRUE(failed.objects.empty());
    EXPECT_TRUE(failed.points.empty());
}

TEST_F(DrawScene, SafetyContourFollowsTheDepthAreasWithoutAContourLine)
{
    struct NoContours : QueryFilter {
        HRESULT filter(Query&, const ChartObject& o, int32_t& result) override
        {
            result = o.classCode() == classCodeOf("DEPCNT") ? kFilterHide : kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return false; }
    } noContours;
    request.filter = &noContours;
    const QPoint edge = pixelOf(0.05, 50.06);
    const QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(edge), tokenColour(DEPSC, kDayBright));                  // on the edge
    EXPECT_EQ(image.pixelColor(edge + QPoint(-2, 0)), tokenColour(DEPVS, kDayBright));  // unsafe side
    EXPECT_EQ(image.pixelColor(edge + QPoint(6, 0)), tokenColour(DEPMD, kDayBright));
}

TEST_F(DrawScene, ARotatedViewTurnsTheChart)
{
    request.rotationDeg = 90;  // course east: east is up
    const QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(200, 30), tokenColour(DEPMD, kDayBright));   // the deeper east half
    EXPECT_EQ(image.pixelColor(200, 270), tokenColour(DEPVS, kDayBright));  // the shallow west half
    EXPECT_EQ(image.pixelColor(200, 150 - 2), tokenColour(DEPSC, kDayBright));
}

TEST_F(DrawScene, PhasesRiseThroughTheHooksOfEachPass)
{
    struct Sink : DrawEvents {
        std::vector<int32_t> phases;
        void onPhase(QPainter&, int32_t phase) override { phases.push_back(phase); }
        std::vector<int32_t> levelsPaintedAfter() const override { return {}; }
    } sink;
    request.events = &sink;
    drawChart(db, request);
    ASSERT_EQ(sink.phases.size(), 10u);
    EXPECT_TRUE(std::is_sorted(sink.phases.begin(), sink.phases.end()));
    for (int32_t hook : {4099, 5099, 8099})
        EXPECT_TRUE(std::any_of(sink.phases.begin(), sink.phases.end(), [&](int32_t p) { return p > hook; })) << hook;
}

TEST_F(DrawScene, ASinkPaintsOverWhatTheScenePaintedBelowItsLevel)
{
    // The sink reads the frame at its level and paints over it; the chart's lines painted above
    // the level lie on top. The display list already lists what the scene shows.
    struct Sink : DrawEvents {
        QPoint probe;
        QColor seen;
        size_t listed = 0;
        const DisplayList* info = nullptr;
        void onPhase(QPainter& dc, int32_t phase) override
        {
            if (phase < 4100 || seen.isValid()) return;
            const QImage& frame = *static_cast<QImage*>(dc.device());
            seen = frame.pixelColor(probe);
            listed = info->entries().size();
            dc.fillRect(frame.rect(), Qt::magenta);
        }
        std::vector<int32_t> levelsPaintedAfter() const override { return {4099}; }
    } sink;
    DisplayList info;
    sink.info = &info;
    sink.probe = pixelOf(0.03, 50.03);
    request.events = &sink;
    request.info = &info;
    const QImage image = drawChart(db, request);
    EXPECT_EQ(sink.seen, tokenColour(DEPVS, kDayBright)) << "the area fills were painted before the sink";
    EXPECT_EQ(sink.listed, 1u);
    EXPECT_EQ(image.pixelColor(sink.probe), QColor(Qt::magenta));
    EXPECT_NE(image.pixelColor(pixelOf(0.05, 50.06)), QColor(Qt::magenta)) << "the contour lies over the sink's paint";
}

TEST_F(DrawScene, VisibleObjectsUnderAPickSquare)
{
    Projection projection;
    projection.setScreenSize(request.size);
    projection.put(request.geometry);
    const QPoint wreck = pixelOf(0.08, 50.07);
    const QPoint centred = clientToCentredForTest(wreck);
    DrawContext ctx{nullptr, QRect(centred - QPoint(5, 5), centred + QPoint(5, 5)), nullptr, &projection, nullptr, nullptr};
    auto query = std::make_shared<Query>(db);
    GeoRect area{};
    projection.viewRect(area);
    query->setScaleRange(geo::GeoCover(area), 83333, 100000, -1);
    PresentationLibrary library;
    std::vector<std::shared_ptr<ChartObject>> found;
    ASSERT_EQ(library.visibleObjects({query}, ctx, request.properties, found), S_OK);
    std::vector<int32_t> classes;
    for (const auto& o : found) classes.push_back(o->classCode());
    EXPECT_EQ(classes, (std::vector<int32_t>{classCodeOf("DEPARE"), classCodeOf("WRECKS")}));

    // Only what is drawn under the square counts: the soundings' rectangle runs from one sounding
    // to the other across the contour, the soundings themselves lie far from it.
    const auto picked = [&](double lon, double lat) {
        const QPoint at = clientToCentredForTest(pixelOf(lon, lat));
        DrawContext square{nullptr, QRect(at - QPoint(5, 5), at + QPoint(5, 5)), nullptr, &projection, nullptr, nullptr};
        std::vector<std::shared_ptr<ChartObject>> objects;
        EXPECT_EQ(library.visibleObjects({query}, square, request.properties, objects), S_OK);
        std::multiset<int32_t> codes;
        for (const auto& o : objects) codes.insert(o->classCode());
        return codes;
    };
    const int32_t depare = classCodeOf("DEPARE"), depcnt = classCodeOf("DEPCNT"), soundg = classCodeOf("SOUNDG");
    EXPECT_EQ(picked(0.05, 50.05), (std::multiset<int32_t>{depare, depare, depcnt})) << "on the contour";
    EXPECT_EQ(picked(0.03, 50.08), (std::multiset<int32_t>{depare})) << "inside the west area only";
    EXPECT_EQ(picked(0.08, 50.05), (std::multiset<int32_t>{depare, soundg})) << "on the deeper sounding";

    ViewingGroupFilter lights;
    lights.setGroup(0, 10000, kGroupCategory);
    lights.setGroup(1, 27070, 0);
    query->setViewingGroups(&lights);
    ctx.rect = projection.screenRect();
    ASSERT_EQ(library.visibleObjects({query}, ctx, request.properties, found), S_OK);
    classes.clear();
    for (const auto& o : found) classes.push_back(o->classCode());
    EXPECT_EQ(std::count(classes.begin(), classes.end(), classCodeOf("LIGHTS")), 1);
    EXPECT_EQ(std::count(classes.begin(), classes.end(), classCodeOf("SOUNDG")), 0);
}

TEST(DrawAcross180, AnAreaOverThe180thMeridianIsDrawnOnBothSides)
{
    korvan::test::TempProgramFolder home;
    auto db = Database::open(home.path() / "charts" / "Pacific", true, "Pacific");
    addDepthCell(*db, "FJ300001", 3, 179.9, -17.1, -179.9, -16.9, 0.0, 1.0);
    SnapshotRequest request;
    request.geometry.center = pt(180.0, -17.0);
    request.geometry.scale = 100000;
    request.size = QSize(400, 300);
    const QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(150, 150), tokenColour(DEPVS, kDayBright));  // west of 180
    EXPECT_EQ(image.pixelColor(250, 150), tokenColour(DEPVS, kDayBright));  // east of 180
}

// Soundings read as on a chart: whole metres, the tenths as a smaller figure beside them, never
// deeper than the depth.
TEST(Soundings, WholeMetresAndTheTenthsBeside)
{
    const struct {
        double depth;
        SoundingFigures figures;
    } cases[] = {{3.5, {"3", "5"}},   {4.0, {"4", ""}},  {12.39, {"12", "3"}}, {0.04, {"0", ""}},
                 {30.96, {"30", "9"}}, {31.7, {"31", ""}}, {-1.2, {"1", "2"}},  {2.3, {"2", "3"}}};
    for (const auto& c : cases) EXPECT_EQ(soundingFigures(c.depth), c.figures) << c.depth;
}

// A data set shows only inside its data coverage (M_COVR), even where its objects reach beyond
// it: a depth area over 0..0.2 E of a cell whose coverage is the western half, day and night.
TEST(DrawCoverage, ADataSetIsDrawnOnlyInsideItsCoverage)
{
    korvan::test::TempProgramFolder home;
    auto db = Database::open(home.path() / "charts" / "Covered", true, "Covered");
    const DataSetRecord set = addWestCoveredCell(*db, "TE300009");
    ASSERT_FALSE(::testing::Test::HasFailure());
    for (int32_t scheme : {kDayBright, kNight}) {
        SnapshotRequest request;
        request.geometry.center = pt(0.1, 50.1);
        request.geometry.scale = 150000;
        request.size = QSize(400, 300);
        request.scheme = scheme;
        const QImage image = drawChart(db, request);
        ASSERT_FALSE(image.isNull());
        const QColor depth = tokenColour(DEPVS, scheme);
        for (int y : {20, 150, 280}) {
            EXPECT_EQ(image.pixelColor(150, y), depth) << scheme << " inside the coverage";
            EXPECT_NE(image.pixelColor(250, y), depth) << scheme << " outside the coverage";
            EXPECT_NE(image.pixelColor(390, y), depth) << scheme << " outside the coverage";
        }
    }
}

// Data sets read at once, each on a thread of its own, come into the scene in their drawing
// order as a walk of one after another puts them (a filter asked on the calling thread only
// makes that walk): the same data sets, items and points, and the same picture.
TEST(DrawCoverage, DataSetsReadAtOnceMakeTheSceneOfOneAfterAnother)
{
    korvan::test::TempProgramFolder home;
    auto db = Database::open(home.path() / "charts" / "Several", true, "Several");
    addDepthCell(*db, "TE300001", 3, -0.2, 49.9, 0.0, 50.1, 0.0, 1.0);
    addDepthCell(*db, "TE300002", 3, 0.0, 49.9, 0.2, 50.1, 20.0, 30.0);
    addDepthCell(*db, "TE200003", 2, -0.4, 49.8, 0.4, 50.2, 5.0, 10.0);
    addDepthCell(*db, "TE300004", 3, -0.1, 50.0, 0.1, 50.2, 2.0, 5.0);
    ASSERT_FALSE(::testing::Test::HasFailure());
    struct OnTheCallingThread : QueryFilter {
        HRESULT filter(Query&, const ChartObject&, int32_t& result) override
        {
            result = kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return false; }
    } oneAfterAnother;
    const auto collect = [&](QueryFilter* filter, Scene& scene) {
        auto query = std::make_shared<Query>(db);
        query->setScaleRange(geo::GeoCover(GeoRect{pt(-0.5, 49.7).lon, pt(-0.5, 49.7).lat, pt(0.5, 50.3).lon, pt(0.5, 50.3).lat}),
                             100000, 100000, -1);
        query->setFilter(filter);
        return collectScene({query}, scene, [](Scene& into) -> ItemReader {
            return [&into](const std::shared_ptr<ChartObject>& object, SceneItem&) {
                into.objects.push_back(object);
                return true;
            };
        });
    };
    Scene atOnce, walked;
    ASSERT_EQ(collect(nullptr, atOnce), S_OK);
    ASSERT_EQ(collect(&oneAfterAnother, walked), S_OK);
    ASSERT_EQ(atOnce.dataSets.size(), 4u);
    ASSERT_EQ(atOnce.dataSets.size(), walked.dataSets.size());
    for (size_t i = 0; i < atOnce.dataSets.size(); ++i) EXPECT_EQ(atOnce.dataSets[i].record.cellName, walked.dataSets[i].record.cellName);
    ASSERT_EQ(atOnce.items.size(), walked.items.size());
    for (size_t i = 0; i < atOnce.items.size(); ++i) {
        EXPECT_EQ(atOnce.items[i].dataSet, walked.items[i].dataSet);
        EXPECT_EQ(atOnce.objects[i]->id(), walked.objects[i]->id());
    }

    SnapshotRequest request;
    request.geometry.center = pt(0.0, 50.0);
    request.geometry.scale = 300000;
    request.size = QSize(400, 300);
    const QImage fresh = drawChart(db, request);
    request.filter = &oneAfterAnother;
    EXPECT_EQ(fresh, drawChart(db, request));
}

// The coverage a drawing works out on the screen while it looks for hidden data sets is taken
// again for the data sets it reads, but only for the very record it was worked out from: a
// record whose coverage or bounds changed meanwhile (a chart update) gets its own.
TEST(DrawCoverage, ACoverageWorkedOutOnTheScreenServesOnlyTheSameRecord)
{
    korvan::test::TempProgramFolder home;
    auto db = Database::open(home.path() / "charts" / "Worked", true, "Worked");
    const DataSetRecord set = addWestCoveredCell(*db, "TE300011");
    ASSERT_FALSE(::testing::Test::HasFailure());
    Projection projection;
    projection.setScreenSize(QSize(400, 300));
    ProjectionInit geometry;
    geometry.center = pt(0.1, 50.1);
    geometry.scale = 150000;
    ASSERT_GE(projection.put(geometry), 0);
    QImage image(400, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    Draw draw;
    const DrawContext ctx{&painter, projection.screenRect(), &draw, &projection, nullptr, nullptr};
    const QRegion screen(0, 0, 400, 300);

    auto query = std::make_shared<Query>(db);
    GeoRect area{};
    ASSERT_GE(projection.planeToRect(Viewport().screenRectToPlane(ctx.rect), area), 0);
    query->setScaleRange(geo::GeoCover(area), 120000, 150000, -1);
    query->open();
    ScreenCoverages worked;
    EXPECT_TRUE(hiddenDataSets({query}, ctx, screen, worked).empty());
    const auto it = worked.find({db.get(), set.id});
    ASSERT_NE(it, worked.end());
    const QRegion west = coverageRegion(set, ctx) & screen;
    EXPECT_EQ(it->second.region, west);
    EXPECT_TRUE(west.contains(QPoint(150, 150)));
    EXPECT_FALSE(west.contains(QPoint(250, 150)));
    EXPECT_EQ(screenCoverage(db.get(), set, ctx, screen, worked), west);

    // What is kept is what is served: a marked region shows it is not worked out again.
    const QRegion marked(5, 5, 1, 1);
    it->second.region = marked;
    EXPECT_EQ(screenCoverage(db.get(), set, ctx, screen, worked), marked);

    DataSetRecord wider = set;  // its coverage widened to the whole cell
    for (size_t i = 4; i < wider.coverage.size(); i += 2)
        if (wider.coverage[i] == pt(0.1, 50.0).lon) wider.coverage[i] = pt(0.2, 50.0).lon;
    DataSetRecord moved = set;  // its bounds changed
    moved.info.bounds.east += 1000;
    DataSetRecord other = set;  // another data set
    other.id.bytes[15] ^= 1;
    for (const DataSetRecord* changed : {&wider, &moved, &other})
        EXPECT_EQ(screenCoverage(db.get(), *changed, ctx, screen, worked), coverageRegion(*changed, ctx) & screen);
    EXPECT_TRUE(screenCoverage(db.get(), wider, ctx, screen, worked).contains(QPoint(250, 150)));
}

// A cell a degree across, drawn from its middle at every scale down to the largest, 1:1500,
// where its coverage's corners lie some hundred thousand pixels off the screen: the view is
// the cell's depth area, not "no data".
TEST(DrawCoverage, ALargeCellIsDrawnAtTheLargestScales)
{
    korvan::test::TempProgramFolder home;
    auto db = Database::open(home.path() / "charts" / "Wide", true, "Wide");
    DataSetRecord set = addDepthCell(*db, "TE400010", 4, -0.1, 50.0, 1.0, 51.0, 0.0, 1.0);
    set.coverage = {0, 1, 0, 5};  // slanted sides
    for (const GeoPoint& p : {pt(0.0, 50.0), pt(1.0, 50.1), pt(0.9, 51.0), pt(-0.1, 50.9), pt(0.0, 50.0)}) {
        set.coverage.push_back(p.lon);
        set.coverage.push_back(p.lat);
    }
    ASSERT_EQ(db->addDataSet(set), S_OK);
    for (const int32_t scale : {150000, 3000, 1500}) {
        SnapshotRequest request;
        request.geometry.center = pt(0.5, 50.5);
        request.geometry.scale = scale;
        request.size = QSize(400, 300);
        const QImage image = drawChart(db, request);
        ASSERT_FALSE(image.isNull());
        for (const QPoint at : {QPoint(200, 150), QPoint(1, 1), QPoint(398, 298)})
            EXPECT_EQ(image.pixelColor(at), tokenColour(DEPVS, kDayBright)) << "1:" << scale << " at " << at.x() << "," << at.y();
    }
}

TEST_F(DrawScene, LargerScaleDataHidesSmallerScaleDataUnderIt)
{
    // A usage-2 cell over the whole screen whose only depth area says 0-1 m: under the usage-3
    // cell it must not show; beside it, it does.
    const DataSetRecord coarse = addDepthCell(*db, "TE200001", 2, -0.5, 49.5, 0.5, 50.5, -1.0, 0.0);

    request.geometry.scale = 150000;  // the test cell's 0.1 degrees take the middle of the screen
    const QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(10, 150), tokenColour(DEPIT, kDayBright));
    EXPECT_EQ(image.pixelColor(pixelOfAt(0.01, 50.06, 150000)), tokenColour(DEPVS, kDayBright));
    EXPECT_EQ(info.lastDrawState(), kDrawStateOverlapping);
    GeoId at;
    ASSERT_EQ(info.dataSetAt(*db, QPoint(200, 150), at), S_OK);
    EXPECT_EQ(at, makeDataSetId(0, "TE300001"));
    ASSERT_EQ(info.dataSetAt(*db, QPoint(10, 150), at), S_OK);
    EXPECT_EQ(at, coarse.id);

    QRegion region;
    ASSERT_EQ(info.region(*db, coarse.id, region), S_OK);
    EXPECT_FALSE(region.contains(QPoint(200, 150)));
    const QRegion spot(0, 0, 3, 3);
    ASSERT_EQ(info.setRegion(*db, coarse.id, &spot), S_OK);
    ASSERT_EQ(info.region(*db, coarse.id, region), S_OK);
    EXPECT_EQ(region, spot);
    ASSERT_EQ(info.setRegion(*db, coarse.id, nullptr), S_OK);
    ASSERT_EQ(info.region(*db, coarse.id, region), S_OK);
    EXPECT_TRUE(region.contains(QPoint(10, 150)));
}

// Where the larger-scale cell covers the whole screen, the smaller-scale cell under it is not
// read (the filter callback is asked about none of its objects), and the picture is the one
// drawn without it; beside the larger-scale cell both are read.
TEST_F(DrawScene, ADataSetHiddenUnderLargerScaleDataOnTheWholeScreenIsNotRead)
{
    request.geometry.scale = 5000;  // the screen lies inside TE300001
    request.info = nullptr;
    const QImage alone = drawChart(db, request);
    const DataSetRecord coarse = addDepthCell(*db, "TE200003", 2, -0.5, 49.5, 0.5, 50.5, -1.0, 0.0);
    struct Seen : QueryFilter {
        std::mutex lock;
        std::set<GeoId> dataSets;
        HRESULT filter(Query&, const ChartObject& o, int32_t& result) override
        {
            std::lock_guard g(lock);
            dataSets.insert(o.record().dataSet);
            result = kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return true; }
    } seen;
    request.filter = &seen;
    EXPECT_EQ(drawChart(db, request), alone);
    EXPECT_EQ(seen.dataSets, std::set<GeoId>{makeDataSetId(0, "TE300001")});
    seen.dataSets.clear();
    request.geometry.scale = 150000;  // the larger-scale cell takes the middle of the screen
    drawChart(db, request);
    EXPECT_EQ(seen.dataSets, (std::set<GeoId>{makeDataSetId(0, "TE300001"), coarse.id}));
}

// The smaller-scale cell's contour runs across the whole screen, through the larger-scale cell:
// it is drawn beside that cell, never over it, though the contours come in a later pass than
// the depth areas, after the clip of the first pass was taken off.
TEST_F(DrawScene, ALaterPassOfSmallerScaleDataStaysOutsideTheLargerScaleCell)
{
    const DataSetRecord coarse = addDepthCell(*db, "TE200002", 2, -0.5, 49.5, 0.5, 50.5, 10.0, 20.0);
    ObjectRecord o;
    o.id = makeObjectId(550, 100, 1, "TE200002");
    o.dataSet = coarse.id;
    o.classCode = classCodeOf("DEPCNT");
    o.primitive = kGeomLine;
    const GeoChain contour{pt(-0.4, 50.04), pt(0.4, 50.04)};
    o.bounds = {pt(-0.4, 50.04).lon, pt(-0.4, 50.04).lat, pt(0.4, 50.04).lon, pt(0.4, 50.04).lat};
    o.metrics = packLineMetrics(std::span(&contour, 1));
    o.attributes = {{kAttrValdco, Variant(15.0)}};
    ASSERT_EQ(db->addObject(o), S_OK);

    request.geometry.scale = 150000;
    for (int32_t scheme : {kDayBright, kNight}) {
        request.scheme = scheme;
        const QImage image = drawChart(db, request);
        const QColor line = tokenColour(DEPCN, scheme);
        const int y = pixelOfAt(0.0, 50.04, 150000).y();
        EXPECT_TRUE(near(image, QPoint(20, y), line, 1)) << scheme << " beside the larger-scale cell";
        for (double lon : {0.01, 0.03, 0.07, 0.09}) {
            const QPoint inside = pixelOfAt(lon, 50.04, 150000);
            EXPECT_FALSE(near(image, inside, line, 1)) << scheme << " over the larger-scale cell at " << lon;
        }
    }
}

// A draw object keeps its scene: a redraw of the same view paints it again without reading the
// store, with the same pixels as a drawing from the store, under any colour scheme, depth
// setting or viewing-group choice; a change of the view or of the database's contents (through
// this database object or another connection to its file) makes a new scene.
TEST_F(DrawScene, AKeptSceneRedrawsTheSamePicturesUntilTheViewOrTheChartChanges)
{
    Draw draw;
    auto drawn = [&](bool kept) {
        request.draw = kept ? &draw : nullptr;
        QImage image = drawChart(db, request);
        request.draw = nullptr;
        return image;
    };
    const QImage first = drawn(true);
    EXPECT_FALSE(draw.lastPlayReusedScene());
    EXPECT_GT(draw.keptSceneBytes(), 0u);
    EXPECT_EQ(drawn(true), first);
    EXPECT_TRUE(draw.lastPlayReusedScene());

    ViewingGroupFilter groups;
    request.groups = &groups;
    drawn(true);  // another viewing-group object: a new scene
    EXPECT_FALSE(draw.lastPlayReusedScene());
    struct Change {
        const char* what;
        std::function<void()> change;
        bool reused;
    };
    const Change changes[] = {
        {"night colours", [&] { request.scheme = kNight; }, true},
        {"safety contour 25 m", [&] { request.properties[kPropSafetyContour] = Variant(25.0); }, true},
        {"base display only", [&] { groups.setGroup(0, 10000, kGroupCategory); }, true},
        {"no texts", [&] { request.properties[kPropTextFlags] = Variant(0); }, true},
        {"rotation", [&] { request.rotationDeg = 30; }, false},
        {"north up again", [&] { request.rotationDeg = 0; }, false},
        {"pan", [&] { request.geometry.center = pt(0.06, 50.05); }, false},
        {"zoom", [&] { request.geometry.scale = 50000; }, false},
        {"a new light",
         [&] {
             ObjectRecord o;
             o.id = makeObjectId(550, 100, 1, "TE300001");
             o.dataSet = makeDataSetId(0, "TE300001");
             o.classCode = classCodeOf("LIGHTS");
             o.primitive = kGeomPoint;
             o.bounds = GeoRect{pt(0.07, 50.04).lon, pt(0.07, 50.04).lat, pt(0.07, 50.04).lon, pt(0.07, 50.04).lat};
             o.metrics = packPointMetrics(pt(0.07, 50.04));
             o.attributes = {{kAttrColour, Variant(std::vector<int32_t>{4})}};
             ASSERT_EQ(db->addObject(o), S_OK);
         },
         false},
        {"a cell written by another connection",
         [&] {
             const auto other = Database::open(db->folder(), false);
             addDepthCell(*other, "TE400001", 4, 0.04, 50.04, 0.06, 50.06, 30.0, 40.0);
         },
         false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.change();
        const QImage kept = drawn(true);
        EXPECT_EQ(draw.lastPlayReusedScene(), c.reused);
        EXPECT_EQ(kept, drawn(false));
        EXPECT_EQ(drawn(true), kept);
        EXPECT_TRUE(draw.lastPlayReusedScene());
    }
    // The last changes show: the new light (its group shown again) and the deep water of the
    // other connection's cell.
    groups.setGroup(1, 27070, 0);
    EXPECT_TRUE(near(drawn(true), pixelOf(0.07, 50.04), tokenColour(LITGN, kNight), 16));
    EXPECT_EQ(drawn(true).pixelColor(pixelOf(0.05, 50.05)), tokenColour(DEPDW, kNight));

    // A drawing through a filter callback is not kept: the callback sees every object of each drawing.
    struct ShowAll : QueryFilter {
        int calls = 0;
        HRESULT filter(Query&, const ChartObject&, int32_t& result) override
        {
            ++calls;
            result = kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return false; }
    } all;
    request.filter = &all;
    drawn(true);
    EXPECT_EQ(draw.keptSceneBytes(), 0u);
    const int calls = all.calls;
    drawn(true);
    EXPECT_FALSE(draw.lastPlayReusedScene());
    EXPECT_EQ(all.calls, 2 * calls);

    // A callback that names its choices: the same choices draw the kept scene, others read again.
    struct HideClass : NamedChoicesFilter {
        int32_t hidden = -1;
        HRESULT filter(Query&, const ChartObject& o, int32_t& result) override
        {
            result = o.classCode() == hidden ? kFilterHide : kFilterShow;
            return S_OK;
        }
        bool callableOnAnyThread() const override { return false; }
        std::string choices() const override { return std::to_string(hidden); }
    } hide;
    request.filter = &hide;
    drawn(true);
    EXPECT_EQ(drawn(true), drawn(false));
    EXPECT_TRUE(draw.lastPlayReusedScene());
    hide.hidden = classCodeOf("LIGHTS");
    const QImage noLights = drawn(true);
    EXPECT_FALSE(draw.lastPlayReusedScene());
    EXPECT_FALSE(near(noLights, pixelOf(0.07, 50.04), tokenColour(LITGN, kNight), 16));
}

// The contour runs along the edges that safe water shares with unsafe water or land, joined
// where they run on, and nowhere else.
TEST(SafetyContourLines, SharedEdgesOfSafeAndUnsafeAreas)
{
    auto square = [](double w, double s, double e, double n) {
        return std::vector<GeoFace>{{{pt(w, s), pt(e, s), pt(e, n), pt(w, n), pt(w, s)}}};
    };
    const auto deep = square(0, 0, 1, 1), shallow = square(1, 0, 2, 1), land = square(0, 1, 1, 2);
    const auto far = square(5, 5, 6, 6);
    EXPECT_TRUE(safetyContourLines({{deep, true}, {far, false}}).empty());        // no shared edge
    EXPECT_TRUE(safetyContourLines({{deep, true}, {shallow, true}}).empty());    // both safe
    const ContourLines east = safetyContourLines({{deep, true}, {shallow, false}});
    ASSERT_EQ(east.size(), 1u);
    EXPECT_EQ(east[0], (GeoChain{pt(1, 0), pt(1, 1)}));
    // Land to the north as well: the east and north edges join into one line.
    const ContourLines corner = safetyContourLines({{deep, true}, {shallow, false}, {land, false}});
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_EQ(corner[0], (GeoChain{pt(1, 0), pt(1, 1), pt(0, 1)}));
}

// One reading of the areas serves every contour: at each, the lines are those of the areas
// taken as safe (their depth at least the contour) or unsafe.
TEST(SafetyContourLines, OneIndexServesEveryContour)
{
    auto square = [](double w, double s, double e, double n) {
        return std::vector<GeoFace>{{{pt(w, s), pt(e, s), pt(e, n), pt(w, n), pt(w, s)}}};
    };
    const double kLand = -std::numeric_limits<double>::infinity();
    // West to east 0, 5 and 10 m; land north of the 5 m area.
    const std::vector<std::pair<std::vector<GeoFace>, double>> areas{
        {square(0, 0, 1, 1), 0.0}, {square(1, 0, 2, 1), 5.0}, {square(2, 0, 3, 1), 10.0}, {square(1, 1, 2, 2), kLand}};
    ContourIndex index;
    for (const auto& [faces, depth] : areas) index.add(faces, depth);
    index.finish();
    for (const double contour : {0.0, 3.0, 5.0, 7.0, 10.0, 12.0}) {
        std::vector<ContourArea> classified;
        for (const auto& [faces, depth] : areas) classified.push_back({faces, depth >= contour});
        EXPECT_EQ(index.linesAt(contour), safetyContourLines(classified)) << contour;
    }
    EXPECT_EQ(index.linesAt(7.0), (ContourLines{{pt(2, 1), pt(2, 0)}}));  // 10 m beside 5 m
    EXPECT_EQ(index.linesAt(3.0), (ContourLines{{pt(2, 1), pt(1, 1), pt(1, 0)}}));  // 5 m beside land and 0 m
    EXPECT_TRUE(index.linesAt(12.0).empty());  // no safe water
    // Finished on threads, with fewer rings than threads too, it gives the same lines.
    for (const size_t helpers : {1u, 2u, 7u}) {
        korvan::threads::PartPool pool(helpers, 0);
        ContourIndex shared;
        for (const auto& [faces, depth] : areas) shared.add(faces, depth);
        shared.finish(&pool);
        for (const double contour : {0.0, 3.0, 5.0, 7.0, 10.0, 12.0})
            EXPECT_EQ(shared.linesAt(contour), index.linesAt(contour)) << helpers << " helpers, contour " << contour;
    }
}

// The contours of a store's data sets are built ahead when it is opened for drawing, and again
// once a chart load into it is stored.
TEST_F(DrawScene, TheSafetyContoursAreBuiltAheadAndAgainAfterAChartLoad)
{
    SafetyContourCache& cache = SafetyContourCache::instance();
    const GeoId set = makeDataSetId(0, "TE300001");
    EXPECT_FALSE(cache.holds(*db, set));
    cache.prepare(db);
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.holds(*db, set));
    Notifier::instance().notify(updatingNotificationName(db->identity()), kNotifyUpdating);  // a load begins
    EXPECT_FALSE(cache.holds(*db, set));
    Notifier::instance().notify(updatingNotificationName(db->identity()), kNotifyLoaded);
    cache.waitUntilIdle();
    EXPECT_TRUE(cache.holds(*db, set));
    // The frame draws the contour from what was built, as it does without.
    const QImage image = drawChart(db, request);
    EXPECT_EQ(image.pixelColor(pixelOf(0.05, 50.06)), tokenColour(DEPSC, kDayBright));
}

// Past the cache's budget the indexes used longest ago go first: the lines made from them stay
// and serve their contour without an index built again.
TEST_F(DrawScene, ContourLinesOutlastTheirIndexInTheBudget)
{
    // A second data set beside the first: a 2 m area west of a 12 m one.
    const DataSetRecord second = addSecondDataSet(1);
    for (uint32_t i = 0; i < 2; ++i) {
        const GeoFace face{GeoChain{pt(1 + 0.05 * i, 50), pt(1.05 + 0.05 * i, 50), pt(1.05 + 0.05 * i, 50.1),
                                    pt(1 + 0.05 * i, 50.1), pt(1 + 0.05 * i, 50)}};
        ObjectRecord o;
        o.id = makeObjectId(550, 100 + i, 1, second.cellName);
        o.dataSet = second.id;
        o.classCode = classCodeOf("DEPARE");
        o.primitive = kGeomArea;
        o.bounds = {pt(1 + 0.05 * i, 50).lon, pt(1, 50).lat, pt(1.05 + 0.05 * i, 50.1).lon, pt(1, 50.1).lat};
        o.metrics = packAreaMetrics(std::span(&face, 1));
        o.attributes = {{kAttrDrval1, Variant(i == 0 ? 2.0 : 12.0)}, {kAttrDrval2, Variant(20.0)}};
        ASSERT_EQ(db->addObject(o), S_OK);
    }
    DataSetRecord first;
    first.id = makeDataSetId(0, "TE300001");
    // Room for either index and a few lines, not for both indexes.
    const auto bytesOf = [&](const GeoId& set) {
        const auto index = readContourIndex(*db, set, nullptr);
        return index ? index->bytes() : 0;
    };
    const size_t a = bytesOf(first.id), b = bytesOf(second.id);
    ASSERT_GT(std::min(a, b), 64u);  // half of either more than the lines of both
    SafetyContourCache cache(std::max(a, b) + std::min(a, b) / 2);
    const auto lines = cache.lines(*db, first, 10.0);
    ASSERT_FALSE(lines->empty());
    EXPECT_TRUE(cache.holds(*db, first.id));
    EXPECT_FALSE(cache.lines(*db, second, 10.0)->empty());
    EXPECT_FALSE(cache.holds(*db, first.id)) << "its index went for the other's";
    EXPECT_EQ(cache.lines(*db, first, 10.0), lines) << "the lines kept";
    EXPECT_FALSE(cache.holds(*db, first.id));
    EXPECT_NE(cache.lines(*db, first, 5.0), lines);  // another contour: the index built again
    EXPECT_TRUE(cache.holds(*db, first.id));
}

TEST(ColourTable, TokensInTableOrderAndFiveSchemes)
{
    EXPECT_EQ(colourTokenName(0), "NODTA");
    EXPECT_EQ(colourTokenName(62), "BKAJ2");
    EXPECT_EQ(colourTokenName(63), "LAND2");
    EXPECT_EQ(colourTokenOf("RES04"), 61);
    EXPECT_EQ(colourTokenOf("BKAJ1"), 61);
    EXPECT_EQ(colourTokenOf("DEPSC"), DEPSC);
    EXPECT_EQ(colourTokenOf("depsc"), -1);
    for (int32_t t = 0; t < kColourTableSize; ++t) EXPECT_EQ(colourTokenOf(colourTokenName(t)), t == 58 + 3 ? 61 : t);
    for (int s = 0; s < kColourSchemeCount; ++s) {
        const auto table = colourTable(s);
        ASSERT_EQ(table.size(), size_t(kColourTableSize));
        // Depth shades get deeper-lighter in day schemes and stay distinct in all.
        EXPECT_NE(table[DEPVS], table[DEPMS]) << s;
        EXPECT_NE(table[DEPMS], table[DEPMD]) << s;
        EXPECT_NE(table[SNDG1], table[SNDG2]) << s;
    }
    EXPECT_EQ(colourTable(kDayBright)[CHRED], toColorRef(QColor(235, 60, 60)));
    EXPECT_LT(tokenColour(DEPDW, kNight).lightness(), tokenColour(DEPDW, kDayBright).lightness());
}

// The cells of a folder imported into a new chart database; null when the import fails.
std::shared_ptr<Database> imported(const std::filesystem::path& folder)
{
    import::CatalogueManager manager;
    if (manager.selectDatabase("(S57-imported)") != S_OK || manager.importFolder(folder.string()) != S_OK) return {};
    return manager.database();
}

// The middle of the first cell's bounds.
bool centreOfFirstCell(Database& db, GeoPoint& out)
{
    std::shared_ptr<DataSetIterator> it;
    std::shared_ptr<DataSet> set;
    uint32_t got = 0;
    if (db.dataSets(it) != S_OK || it->next(1, &set, &got) != S_OK || !set) return false;
    const GeoRect b = set->record().info.bounds;
    out = GeoPoint{int32_t(b.west + (int64_t(b.east) - b.west) / 2), int32_t((int64_t(b.south) + b.north) / 2)};
    return true;
}

TEST(ImportedCell, DrawsAnImportedCellWithDepthShading)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "s57/AA500003/ENC_ROOT");
    korvan::test::TempProgramFolder home;
    const auto db = imported(folder);
    ASSERT_TRUE(db);
    SnapshotRequest request;
    ASSERT_TRUE(centreOfFirstCell(*db, request.geometry.center));
    request.geometry.scale = 12000;
    request.size = QSize(640, 480);
    DisplayList info;
    request.info = &info;
    const QImage image = drawChart(db, request);
    ASSERT_FALSE(image.isNull());
    int depthPixels = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            for (int token : {DEPIT, DEPVS, DEPMS, DEPMD, DEPDW})
                depthPixels += image.pixelColor(x, y) == tokenColour(token, kDayBright);
    EXPECT_GT(depthPixels, 100);
    EXPECT_EQ(info.dataSets(*db).size(), 1u);
}

// The NOAA chart (usage 4, compiled at 1:80 000) with a 10 m safety contour: the contour runs
// at its known place between the 9.1 m and 10.9 m depth areas, a buoy shows at large scales and
// gives way to its SCAMIN at small ones, and at 1:200 000, where no smaller-scale chart covers
// the view, the chart is drawn rather than a "no data" picture.
// A chart load keeps each data set's safety contour index in the store: the contours drawn from
// it are those its areas give, and a store made before indexes were kept draws the very same
// frame from its areas.
TEST(ImportedCell, AChartLoadKeepsTheSafetyContoursItsAreasGive)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "s57/AA500003/ENC_ROOT");
    korvan::test::TempProgramFolder home;
    std::shared_ptr<Database> db;
    {
        import::CatalogueManager manager;
        ASSERT_EQ(manager.selectDatabase("(S57-kept)"), S_OK);
        ASSERT_EQ(manager.importFolder(folder.string()), S_OK);
        ASSERT_EQ(manager.finalize({}), S_OK);
        db = manager.database();
    }
    std::vector<Database::DataSetSummary> sets;
    ASSERT_EQ(db->dataSetSummaries(sets), S_OK);
    size_t lines = 0;
    for (const Database::DataSetSummary& set : sets) {
        const auto kept = keptContourIndex(*db, set.id);
        const auto read = readContourIndex(*db, set.id, nullptr);
        ASSERT_TRUE(kept && read);
        for (const double contour : {2.0, 5.0, 10.0, 20.0, 30.0}) {
            EXPECT_EQ(kept->linesAt(contour), read->linesAt(contour)) << contour;
            lines += kept->linesAt(contour).size();
        }
    }
    EXPECT_GT(lines, 0u);

    SnapshotRequest request;
    ASSERT_TRUE(centreOfFirstCell(*db, request.geometry.center));
    request.geometry.scale = 12000;
    request.size = QSize(640, 480);
    request.properties = {{kPropSafetyContour, Variant(10.0)}};
    const QImage fromKept = drawChart(db, request);
    ASSERT_FALSE(fromKept.isNull());
    const std::filesystem::path store = db->folder();
    const std::string identity = db->identity();
    db.reset();
    korvan::sql::Connection(store / Database::kFileName, {}).Exec("DROP TABLE contour_index");
    Notifier::instance().notify(updatingNotificationName(identity), kNotifyUpdating);  // the cache forgets
    const std::shared_ptr<Database> before = Database::open(store, false);
    EXPECT_FALSE(keptContourIndex(*before, sets.front().id));
    EXPECT_EQ(drawChart(before, request), fromKept);
}

TEST(ImportedCell, RealChartAtEveryScale)
{
    KORVAN_SHARED_DATA_OR_SKIP(folder, "enc-noaa/US4MD81M");
    korvan::test::TempProgramFolder home;
    const auto db = imported(folder);
    ASSERT_TRUE(db);
    auto c = [](int token) { return tokenColour(token, kDayBright); };

    SnapshotRequest request;
    request.size = QSize(400, 300);
    const QPoint centre(200, 150);
    request.properties = {{kPropSafetyContour, Variant(10.0)}, {kPropSafetyDepth, Variant(10.0)}};
    for (int32_t scale : {12000, 60000}) {
        SCOPED_TRACE(scale);
        request.geometry.scale = scale;
        request.geometry.center = pt(-76.3230036, 38.8416232);  // a vertex the 9.1 m and 10.9 m areas share
        const QImage edge = drawChart(db, request);
        EXPECT_TRUE(near(edge, centre, c(DEPSC), 1));
        EXPECT_TRUE(near(edge, centre, c(DEPMS), 6));  // 9.1 m: shallower than the contour
        EXPECT_TRUE(near(edge, centre, c(DEPMD), 6));  // 10.9 m: deeper
        request.geometry.center = pt(-76.1708806, 38.8672694);  // Wye East River Buoy 3, green, SCAMIN 179999
        EXPECT_TRUE(near(drawChart(db, request), centre, c(CHGRN), 6));
    }

    request.geometry.scale = 200000;
    EXPECT_FALSE(near(drawChart(db, request), centre, c(CHGRN), 6));
    request.geometry.center = pt(-76.31, 38.70);  // the middle of the cell
    const QImage small = drawChart(db, request);
    int chart = 0, samples = 0;
    for (int y = 0; y < small.height(); y += 4)
        for (int x = 0; x < small.width(); x += 4, ++samples)
            for (int token : {DEPIT, DEPVS, DEPMS, DEPMD, DEPDW, LANDA})
                chart += small.pixelColor(x, y) == c(token);
    EXPECT_GT(chart, samples * 3 / 4);
    EXPECT_TRUE(near(small, centre, c(DEPSC), 200));

    // Kept and played again, the scene gives the same pictures, in either colour scheme.
    Draw draw;
    request.draw = &draw;
    EXPECT_EQ(drawChart(db, request), small);
    for (int scheme : {kNight, kDayBright}) {
        request.scheme = scheme;
        const QImage kept = drawChart(db, request);
        EXPECT_TRUE(draw.lastPlayReusedScene());
        request.draw = nullptr;
        EXPECT_EQ(kept, drawChart(db, request)) << scheme;
        request.draw = &draw;
    }
}


// The levels of an imported store taken away, as in a store made before them: every frame from
// the store, opened anew, then draws the full geometry, thinned on the screen alone and leaving
// nothing out (nothing makes the levels without prepareFrames).
void takeAwayTheLevels(std::shared_ptr<Database>& db)
{
    const std::filesystem::path folder = db->folder();
    db.reset();
    korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
    korvan::sql::Statement levels(other, "SELECT count(*) FROM object_level WHERE level > 0");
    ASSERT_TRUE(levels.Step());
    ASSERT_GT(levels.Int(0), 1000) << "the import keeps the levels";
    levels.Reset();
    other.Exec("DROP TRIGGER object_level_gone; DROP TRIGGER object_level_changed; DROP TABLE object_level;"
               "DELETE FROM meta WHERE key = 'levels'");
    db = Database::open(folder, false);
    ASSERT_TRUE(db);
}

// The NOAA cell imported, and a 1280 x 1024 frame on its middle with a 10 m safety contour and depth.
class NoaaFrame : public testing::Test {
protected:
    void SetUp() override
    {
        KORVAN_SHARED_DATA_OR_SKIP(folder, "enc-noaa/US4MD81M");
        db = imported(folder);
        ASSERT_TRUE(db);
        request.size = QSize(1280, 1024);
        request.properties = {{kPropSafetyContour, Variant(10.0)}, {kPropSafetyDepth, Variant(10.0)}};
        ASSERT_TRUE(centreOfFirstCell(*db, request.geometry.center));
    }

    QImage drawnBy(const std::shared_ptr<Database>& store) { return drawChart(store, request).convertToFormat(QImage::Format_RGB32); }
    // The frame of the store opened anew, which keeps nothing of earlier frames.
    QImage freshly() { return drawnBy(Database::open(db->folder(), false)); }

    korvan::test::TempProgramFolder home;
    std::shared_ptr<Database> db;
    SnapshotRequest request;
};

// At 1:200 000 the NOAA cell covers only part of the screen: nothing of it, no symbol outline,
// sounding or text, reaches a pixel outside the coverage the drawing recorded for it.
TEST_F(NoaaFrame, NothingIsDrawnOutsideTheCoverage)
{
    request.geometry.scale = 200000;
    DisplayList info;
    request.info = &info;
    for (int32_t scheme : {kDayBright, kNight}) {
        request.scheme = scheme;
        const QImage image = drawChart(db, request);
        QRegion covered;
        for (const DrawnDataSet& d : info.entries()) covered += d.region;
        ASSERT_FALSE(covered.isEmpty());
        ASSERT_NE(covered, QRegion(0, 0, 1280, 1024));
        const QColor none = tokenColour(NODTA, scheme);
        int outside = 0, stray = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!covered.contains(QPoint(x, y))) {
                    ++outside;
                    stray += image.pixelColor(x, y) != none;
                }
        EXPECT_GT(outside, 10000) << scheme;
        EXPECT_EQ(stray, 0) << scheme;
    }
}


// Drawn from the detail levels, the NOAA chart differs from its full-detail picture only where a
// thinned line falls within half a pixel of the full one or a level left out a line or an area
// smaller than its pixel: at every benchmarked scale and at one the coarsest level serves, by day
// and at night, no more than 0.5 % of the pixels differ by more than 40 levels in any channel.
// At small scales the cell covers little of a 1280 x 1024 frame, so the bound is also held on
// frames the size of the cell, each pixel of them chart, as dense as a frame of many cells side
// by side: there a line thinned twice (at the level and again on the screen) moves pixels of the
// whole frame.
TEST_F(NoaaFrame, DetailLevelsDrawThePictureOfTheFullGeometry)
{
    struct Frame {
        int32_t scale;
        QSize size;
        bool wholeChart;  // the frame about the cell's size: nearly every pixel chart
    };
    const Frame frames[] = {
        {12000, {1280, 1024}, false},  {30000, {1280, 1024}, false},   {60000, {1280, 1024}, false},
        {200000, {1280, 1024}, false}, {1500000, {1280, 1024}, false}, {3000000, {1280, 1024}, false},
        {200000, {900, 1024}, true},   {1500000, {120, 180}, true},    {3000000, {60, 90}, true},
    };
    const int32_t schemes[] = {kDayBright, kNight};
    const auto drawn = [&](const Frame& frame, int32_t scheme) {
        request.geometry.scale = frame.scale;
        request.size = frame.size;
        request.scheme = scheme;
        return drawChart(db, request).convertToFormat(QImage::Format_RGB32);
    };
    std::vector<QImage> levelled;
    for (const Frame& frame : frames)
        for (int32_t scheme : schemes) levelled.push_back(drawn(frame, scheme));
    ASSERT_NO_FATAL_FAILURE(takeAwayTheLevels(db));
    size_t at = 0;
    for (const Frame& frame : frames)
        for (int32_t scheme : schemes) {
            SCOPED_TRACE(testing::Message() << "1:" << frame.scale << " " << frame.size.width() << "x"
                                            << frame.size.height() << " scheme " << scheme);
            const QImage full = drawn(frame, scheme);
            const QImage& thin = levelled[at++];
            ASSERT_EQ(full.size(), thin.size());
            const QRgb none = tokenColour(NODTA, scheme).rgb();
            int64_t differing = 0, changed = 0, outside = 0;
            for (int y = 0; y < full.height(); ++y) {
                const QRgb* a = reinterpret_cast<const QRgb*>(full.constScanLine(y));
                const QRgb* b = reinterpret_cast<const QRgb*>(thin.constScanLine(y));
                for (int x = 0; x < full.width(); ++x) {
                    const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                            std::abs(qBlue(a[x]) - qBlue(b[x]))});
                    differing += d > 40;
                    changed += d > 0;
                    outside += (a[x] | 0xFF000000u) == (none | 0xFF000000u);
                }
            }
            const int64_t pixels = int64_t(full.width()) * full.height();
            if (frame.wholeChart) {
                EXPECT_LE(outside * 10, pixels) << outside << " pixels outside the cell";
            }
            EXPECT_LE(differing * 1000, pixels * 5) << differing << " of " << pixels << " pixels (" << changed << " changed at all)";
            if (frame.scale >= 200000) {
                EXPECT_GT(changed, 0) << "the levels are drawn from";
            }
        }
}

// Many cells in view far below their compilation scale, with no smaller-scale cell over them, as
// the benchmark of 80 cells shows them: four copies of the NOAA cell edge to edge, two by two, at
// 1:1 500 000 on a frame of about their size on the screen, centred where the four meet (nearly
// every pixel chart, the cells' edges among them). Drawn from the levels, without what lies
// within half a frame pixel, they differ from the full-detail picture by no more than the levels'
// bound (0.5 % of the pixels by more than 40 levels), by day and at night.
// Four copies of the NOAA cell edge to edge, two by two, imported under the program folder; the
// point where the four meet. Null when the NOAA cell is missing (the test is then skipped) or the
// import fails.
std::shared_ptr<Database> fourCellsSideBySide(const korvan::test::TempProgramFolder& home, GeoPoint& meeting)
{
    const std::filesystem::path noaa = korvan::test::sharedDataFile("enc-noaa/US4MD81M");
    if (noaa.empty()) return {};
    const korvan::s57gen::CellMover mover(noaa / "US4MD81M.000");
    const korvan::s57gen::Tile b = mover.bounds();
    const double w = b.east - b.west, h = b.north - b.south;
    const std::filesystem::path cells = std::filesystem::path(home.path()) / "cells";
    std::filesystem::create_directories(cells);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            mover.write({"KM40000" + std::to_string(r * 2 + c), 4, mover.compilationScale(), b, {b.west + c * w, b.south + r * h}, 1.0},
                        cells);
    meeting = {geo::deg2nrm(b.east), geo::deg2nrm(b.north)};
    return imported(cells);
}

// `centre` moved by plane pixels at the scale.
GeoPoint pannedFrom(GeoPoint centre, int32_t scale, QPointF by)
{
    Projection p;
    ProjectionInit init;
    init.scale = scale;
    init.center = centre;
    p.put(init);
    return p.toGeoF(by);
}

// The four cells side by side, and a request at 1:1 500 000 on where they meet with a 10 m safety
// contour and depth.
class ManyCellsFrame : public testing::Test {
protected:
    void SetUp() override
    {
        KORVAN_SHARED_DATA_OR_SKIP(folder, "enc-noaa/US4MD81M");
        db = fourCellsSideBySide(home, meeting);
        ASSERT_TRUE(db);
        request.geometry.scale = 1500000;
        request.geometry.center = meeting;
        request.properties = {{kPropSafetyContour, Variant(10.0)}, {kPropSafetyDepth, Variant(10.0)}};
    }
    // The frame of the store opened anew, which keeps nothing of earlier frames.
    QImage fresh() { return drawChart(Database::open(db->folder(), false), request).convertToFormat(QImage::Format_RGB32); }

    korvan::test::TempProgramFolder home;
    GeoPoint meeting{};
    std::shared_ptr<Database> db;
    SnapshotRequest request;
};

// How many pixels of two frames of one size differ by more than 40 levels, and how many are
// chart (not the no-data fill) in the first.
struct FrameDifference {
    int64_t beyond = 0, chart = 0;
};
FrameDifference frameDifference(const QImage& full, const QImage& other, int32_t scheme)
{
    const QRgb none = tokenColour(NODTA, scheme).rgb() | 0xFF000000u;
    FrameDifference d;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) d.chart += (full.pixel(x, y) | 0xFF000000u) != none;
    d.beyond = ce::test::pixelsDifferingBeyond(full, other, 40);
    return d;
}

// Many cells in view far below their compilation scale, with no smaller-scale cell over them, as
// the benchmark of 80 cells shows them: four copies of the NOAA cell edge to edge, two by two, at
// 1:1 500 000 on a frame of about their size on the screen, centred where the four meet (nearly
// every pixel chart, the cells' edges among them). Drawn from the levels, without what lies
// within half a frame pixel, they differ from the full-detail picture by no more than the levels'
// bound (0.5 % of the pixels by more than 40 levels), by day and at night: drawn afresh, drawn
// again from the pixels kept of each cell, and on a larger frame that holds the cells whole,
// panned by whole pixels (the kept pixels moved) and by fractions of a pixel (painted anew).
TEST_F(ManyCellsFrame, FromTheLevelsCellsSideBySideDrawThePictureOfTheFullGeometry)
{
    struct Frame {
        const char* what;
        QSize size;
        QPointF pan;  // plane pixels from where the cells meet
        bool pixelsTaken;
    };
    const QSize dense(200, 300), whole(480, 720);
    const Frame frames[] = {
        {"dense", dense, {}, false},
        {"dense again", dense, {}, true},
        {"whole", whole, {}, false},
        {"whole, panned 3 pixels east", whole, {3, 0}, true},
        {"whole, panned 5 pixels west", whole, {-2, 0}, true},
        {"whole, panned half a pixel north", whole, {-2, 0.5}, false},
    };
    const int32_t schemes[] = {kDayBright, kNight};
    const auto drawn = [&](const Frame& frame, int32_t scheme) {
        request.scheme = scheme;
        request.size = frame.size;
        request.geometry.center = pannedFrom(meeting, request.geometry.scale, frame.pan);
        return drawChart(db, request).convertToFormat(QImage::Format_RGB32);
    };
    std::vector<QImage> levelled;
    for (int32_t scheme : schemes)
        for (const Frame& frame : frames) {
            const uint64_t before = KeptDataSetPictures::instance().taken();
            levelled.push_back(drawn(frame, scheme));
            EXPECT_EQ(KeptDataSetPictures::instance().taken() - before, frame.pixelsTaken ? 4u : 0u) << frame.what << " " << scheme;
        }
    ASSERT_NO_FATAL_FAILURE(takeAwayTheLevels(db));
    size_t at = 0;
    for (int32_t scheme : schemes)
        for (const Frame& frame : frames) {
            SCOPED_TRACE(testing::Message() << frame.what << ", scheme " << scheme);
            const QImage full = drawn(frame, scheme);
            const QImage& thin = levelled[at++];
            const FrameDifference d = frameDifference(full, thin, scheme);
            const int64_t pixels = int64_t(full.width()) * full.height();
            if (frame.size == dense) {
                EXPECT_GE(d.chart * 4, pixels * 3) << d.chart << " pixels of chart";
            }
            EXPECT_LE(d.beyond * 1000, pixels * 5) << d.beyond << " of " << pixels << " pixels (" << d.chart << " of chart)";
            EXPECT_NE(full, thin) << "the levels are drawn from";
        }
}

// Far below the cells' scale a frame paints each cell where it alone paints, over the cleared
// frame, and keeps its pixels: a later frame of the same look whose plane lies whole pixels from
// the first copies them in instead of painting the cell, where they hold all it shows of the cell
// (a frame that cuts the cell takes those of one that held it wholly, not the other way round),
// and draws the picture a store just opened draws for the same view. Every change of the look
// (scheme, safety contour, display category), a pan by a fraction of a pixel and a write to the
// store by another program has the cells painted anew.
TEST_F(ManyCellsFrame, KeptPixelsOfCellsServeOnlyFramesThatPaintThemAlike)
{
    struct Case {
        const char* what;
        QSize size;
        int32_t scheme;
        double safetyContour;
        bool displayBase;
        QPointF pan;  // plane pixels from where the cells meet
        uint64_t pixelsTaken;
    };
    const QSize cut(200, 300), whole(480, 720);
    const Case cases[] = {
        {"whole", whole, kDayBright, 10.0, false, {}, 0},
        {"whole again", whole, kDayBright, 10.0, false, {}, 4},
        {"at night", whole, kNight, 10.0, false, {}, 0},
        {"at night again", whole, kNight, 10.0, false, {}, 4},
        {"safety contour 5 m", whole, kDayBright, 5.0, false, {}, 0},
        {"display base", whole, kDayBright, 10.0, true, {}, 0},
        {"by day again", whole, kDayBright, 10.0, false, {}, 4},
        {"panned 4 pixels east", whole, kDayBright, 10.0, false, {4, 0}, 4},
        {"panned a fraction of a pixel", whole, kDayBright, 10.0, false, {4.5, 0}, 0},
        {"cut by the screen", cut, kDayBright, 10.0, false, {}, 4},
        {"cut by the screen, at dusk", cut, kDusk, 10.0, false, {}, 0},
        {"cut by the screen, at dusk again", cut, kDusk, 10.0, false, {}, 4},
        {"cut, panned 2 pixels east: the western cells", cut, kDusk, 10.0, false, {2, 0}, 2},
        {"at dusk on the larger screen", whole, kDusk, 10.0, false, {}, 0},
        {"cut, panned 2 pixels east again", cut, kDusk, 10.0, false, {2, 0}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request.size = c.size;
        request.scheme = c.scheme;
        request.properties = {{kPropSafetyContour, Variant(c.safetyContour)}, {kPropSafetyDepth, Variant(10.0)}};
        ViewingGroupFilter groups;
        if (c.displayBase) groups.setGroup(0, 10000, kGroupCategory);
        request.groups = c.displayBase ? &groups : nullptr;
        request.geometry.center = pannedFrom(meeting, request.geometry.scale, c.pan);
        const uint64_t before = KeptDataSetPictures::instance().taken();
        const QImage kept = drawChart(db, request).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(KeptDataSetPictures::instance().taken() - before, c.pixelsTaken);
        const QImage afresh = fresh();
        // The store opened anew reads the cells the screen cuts whole, on devices of their own,
        // whose points come to the frame's rounded apart: only the same pixels nearly.
        if (c.pan.isNull() && c.size == whole) {
            EXPECT_EQ(kept, afresh);
        } else {
            const FrameDifference d = frameDifference(afresh, kept, c.scheme);
            EXPECT_LE(d.beyond * 1000, d.chart * 5) << d.beyond << " of " << d.chart << " pixels of chart";
        }
        request.groups = nullptr;
    }
    request.size = whole;
    request.scheme = kDayBright;
    request.properties = {{kPropSafetyContour, Variant(10.0)}, {kPropSafetyDepth, Variant(10.0)}};
    request.geometry.center = meeting;
    const QImage before = drawChart(db, request).convertToFormat(QImage::Format_RGB32);
    {
        // The depth areas hidden by a program that knows nothing of what is kept.
        korvan::sql::Connection other(db->folder() / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        other.Exec("UPDATE object SET flags = flags | 16 WHERE class = 42");
    }
    const uint64_t taken = KeptDataSetPictures::instance().taken();
    const QImage after = drawChart(db, request).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(KeptDataSetPictures::instance().taken(), taken);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, fresh());
}

// After a frame keeps the part of the scene made of each cell, a frame at another display scale of
// the same level, which no part serves (a zoom step out, taken from the objects the store kept; a
// step in, whose SCAMIN those do not serve, read again), draws the picture a store just opened
// draws, as does the first scale again.
TEST_F(ManyCellsFrame, AFrameAtAnotherScaleOfTheLevelAfterTheCellsPartsAreKeptDrawsAsAStoreJustOpened)
{
    request.size = QSize(480, 720);
    const auto drawn = [&](int32_t scale) {
        request.geometry.scale = scale;
        return drawChart(db, request).convertToFormat(QImage::Format_RGB32);
    };
    drawn(1500000);  // the cells' parts kept
    for (const int32_t scale : {1800000, 1200000, 1500000}) {
        SCOPED_TRACE(scale);
        ASSERT_EQ(store::detailLevelFor(uint32_t(scale)), store::detailLevelFor(1500000u));
        const QImage kept = drawn(scale);
        EXPECT_EQ(kept, fresh());
    }
}

// Cells taken without their geometry, their kept pixels standing for it, are given it where the
// frame paints them after all: a draw object's scene played again in another scheme. Where a sink
// paints between the priorities, the kept pixels serve the priorities below it alone and the
// cells' later priorities are painted over what the sink painted. Each frame draws the picture a
// store just opened draws.
TEST_F(ManyCellsFrame, CellsTakenForTheirPixelsArePaintedWhereThePixelsDoNotServe)
{
    request.size = QSize(480, 720);
    const auto drawn = [&] { return drawChart(db, request).convertToFormat(QImage::Format_RGB32); };
    drawn();  // the cells' parts and pixels kept
    {
        Draw draw;
        request.draw = &draw;
        uint64_t before = KeptDataSetPictures::instance().taken();
        const QImage day = drawn();
        EXPECT_EQ(KeptDataSetPictures::instance().taken() - before, 4u);
        request.scheme = kNight;
        before = KeptDataSetPictures::instance().taken();
        const QImage night = drawn();
        EXPECT_TRUE(draw.lastPlayReusedScene());
        EXPECT_EQ(KeptDataSetPictures::instance().taken(), before);
        request.draw = nullptr;
        EXPECT_EQ(night, fresh());
        request.scheme = kDayBright;
        EXPECT_EQ(day, fresh());
    }
    // A sink that paints a square after the priorities below 8.
    struct Square : DrawEvents {
        void onPhase(QPainter& dc, int32_t phase) override
        {
            if (phase == 8100) dc.fillRect(QRect(120, 180, 240, 360), QColor(255, 0, 255));
        }
        std::vector<int32_t> levelsPaintedAfter() const override { return {8099}; }
    } square;
    request.events = &square;
    const QImage first = drawn();
    const uint64_t before = KeptDataSetPictures::instance().taken();
    const QImage again = drawn();
    EXPECT_EQ(KeptDataSetPictures::instance().taken() - before, 4u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again, fresh());
    int64_t over = 0;  // pixels of the square that the cells' last priority painted over
    for (int y = 180; y < 540; ++y)
        for (int x = 120; x < 360; ++x) over += again.pixelColor(x, y) != QColor(255, 0, 255);
    EXPECT_GT(over, 0);
    EXPECT_LT(over, 240 * 360 / 2);
}

// Frames at the small scales take what the store keeps of a cell at their level after the first
// such frame: its objects (store), and, once the cell lay wholly on the screen, the part of the
// scene made of them, moved to the frame's plane (also when a pan cuts the cell). Each frame draws the picture a store just
// opened draws (its first frame reads the rows): the same pixels for the same view, whatever the
// scheme, safety contour or display category, and within the detail levels' bound (0.5 % of the
// pixels by more than 40 levels) for a view panned over the same cell. A write to the cell's
// objects by another program is seen in the next frame.
TEST_F(NoaaFrame, SmallScaleFramesFromWhatIsKeptDrawWhatAFreshStoreDraws)
{
    const std::filesystem::path folder = db->folder();
    const GeoPoint centre = request.geometry.center;
    struct Case {
        const char* what;
        int32_t scale;
        QSize size;
        int32_t scheme;
        double safetyContour;
        bool displayBase;  // the display base alone, else every category
        QPointF pan;       // plane pixels from the cell's middle
        bool partTaken;    // a part of the cell kept by a frame that held it wholly: the cell drawn as that frame made it
    };
    const QSize whole(1280, 1024), dense(120, 180);
    const Case cases[] = {
        {"dense, day", 1500000, dense, kDayBright, 10.0, false, {}, false},
        {"dense, night", 1500000, dense, kNight, 10.0, false, {}, false},
        {"dense, safety contour 5 m", 1500000, dense, kDayBright, 5.0, false, {}, false},
        {"dense, display base", 1500000, dense, kDayBright, 10.0, true, {}, false},
        {"whole, day", 1500000, whole, kDayBright, 10.0, false, {}, false},
        {"whole, night", 1500000, whole, kNight, 10.0, false, {}, true},
        {"whole, safety contour 5 m", 1500000, whole, kDayBright, 5.0, false, {}, true},
        {"whole, display base", 1500000, whole, kDayBright, 10.0, true, {}, true},
        {"panned a little", 1500000, whole, kDayBright, 10.0, false, {37.3, -23.6}, true},
        {"panned north, at night", 1500000, whole, kNight, 10.0, false, {-210, 150.5}, true},
        {"panned until the cell is cut", 1500000, whole, kDayBright, 10.0, false, {600, 0}, true},
        {"coarsest level", 3000000, whole, kDusk, 20.0, false, {}, false},
        {"coarsest level again", 3000000, whole, kDusk, 20.0, false, {5, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        request.geometry.scale = c.scale;
        request.geometry.center = pannedFrom(centre, c.scale, c.pan);
        request.size = c.size;
        request.scheme = c.scheme;
        request.properties[kPropSafetyContour] = Variant(c.safetyContour);
        ViewingGroupFilter groups;
        if (c.displayBase) groups.setGroup(0, 10000, kGroupCategory);
        request.groups = c.displayBase ? &groups : nullptr;
        const uint64_t before = KeptDataSetScenes::instance().taken();
        const QImage kept = drawnBy(db);
        EXPECT_EQ(KeptDataSetScenes::instance().taken() - before, c.partTaken ? 1u : 0u);
        const QImage fresh = freshly();
        if (c.pan.isNull()) {
            EXPECT_EQ(kept, fresh);
        } else {
            const int64_t beyond = test::pixelsDifferingBeyond(kept, fresh, 40);
            EXPECT_LE(beyond * 1000, int64_t(kept.width()) * kept.height() * 5) << beyond << " pixels";
        }
        EXPECT_EQ(drawnBy(db), kept);
    }
    request.groups = nullptr;
    request.geometry.scale = 1500000;
    request.geometry.center = centre;
    request.size = whole;
    request.scheme = kDayBright;
    const QImage before = drawnBy(db);
    {
        // The depth areas hidden by a program that knows nothing of what is kept.
        korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        other.Exec("UPDATE object SET flags = flags | 16 WHERE class = 42");
    }
    const uint64_t taken = KeptDataSetScenes::instance().taken();
    const QImage after = drawnBy(db);
    EXPECT_EQ(KeptDataSetScenes::instance().taken(), taken);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, freshly());
}

// The safety contour's lines of a cell wholly on the screen at a small scale are made once for
// each displayed contour and taken, moved to the frame's plane, by the frames after it (where
// the cell's pixels painted with them are not copied in): they lie where a store just opened
// draws them, the same pixels for the same view, and nearly all the same after a pan.
TEST_F(NoaaFrame, KeptSafetyContourLinesLieWhereFreshOnesDo)
{
    const GeoPoint centre = request.geometry.center;
    request.geometry.scale = 1500000;
    const QRgb contour = tokenColour(DEPSC, kDayBright).rgb();
    const auto onContour = [&](const QImage& image, int x, int y) { return image.pixel(x, y) == contour; };
    struct Case {
        QPointF pan;           // plane pixels from the cell's middle
        double safetyContour;  // metres
        bool linesTaken;       // made by a frame before for this contour: the lines, or the cell's pixels with them
    };
    const Case cases[] = {
        {{}, 10.0, false}, {{}, 10.0, true}, {{37.3, -23.6}, 10.0, true}, {{-210, 150.5}, 10.0, true},
        {{-210, 150.5}, 5.0, false}, {{12, 9.5}, 5.0, true}, {{}, 10.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pan.x() << "," << c.pan.y() << " contour " << c.safetyContour);
        request.geometry.center = pannedFrom(centre, request.geometry.scale, c.pan);
        request.properties[kPropSafetyContour] = Variant(c.safetyContour);
        const uint64_t before = KeptDataSetScenes::instance().contourLinesTaken(), picturesBefore = KeptDataSetPictures::instance().taken();
        const QImage kept = drawnBy(db);
        EXPECT_EQ(KeptDataSetScenes::instance().contourLinesTaken() - before + KeptDataSetPictures::instance().taken() - picturesBefore,
                  c.linesTaken ? 1u : 0u);
        const QImage fresh = freshly();
        int64_t lines = 0, apart = 0;
        for (int y = 0; y < fresh.height(); ++y)
            for (int x = 0; x < fresh.width(); ++x) {
                lines += onContour(fresh, x, y);
                apart += onContour(fresh, x, y) != onContour(kept, x, y);
            }
        EXPECT_GT(lines, 100) << "the contour is drawn";
        if (c.pan.isNull())
            EXPECT_EQ(kept, fresh);
        else
            EXPECT_LE(apart * 20, lines) << apart << " of " << lines << " contour pixels apart";
    }
}

// A store made before the detail levels gets them once it is opened for drawing, in the
// background, and draws from them then; the objects that picking hands (visibleObjects) carry
// their full geometry all the while.
TEST_F(NoaaFrame, AStoreMadeBeforeTheLevelsGetsThemWhenOpenedForDrawing)
{
    const std::filesystem::path folder = db->folder();
    const auto levelRows = [&] {
        korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        korvan::sql::Statement count(other, "SELECT count(*) FROM sqlite_master WHERE name = 'object_level'");
        if (!count.Step() || count.Int(0) == 0) return int64_t(-1);
        korvan::sql::Statement rows(other, "SELECT count(*) FROM object_level WHERE level > 0");
        return rows.Step() ? rows.Int(0) : int64_t(-1);
    };
    const int64_t made = levelRows();
    ASSERT_GT(made, 0);
    db.reset();
    {
        korvan::sql::Connection old(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        old.Exec("DROP TRIGGER object_level_gone; DROP TRIGGER object_level_changed; DROP TABLE object_level;"
                 "DELETE FROM meta WHERE key = 'levels'");
    }
    ASSERT_EQ(levelRows(), -1);
    db = Database::open(folder, false);
    prepareFrames(db);
    // The levels come in the background; a minute is far more than they take.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const auto marked = [&] {
        korvan::sql::Connection other(folder / Database::kFileName, {.busyTimeout = std::chrono::milliseconds(5000)});
        korvan::sql::Statement mark(other, "SELECT count(*) FROM meta WHERE key = 'levels' AND value = 'made'");
        return mark.Step() && mark.Int(0) == 1;
    };
    while (!marked() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(marked());
    EXPECT_EQ(levelRows(), made) << "the levels an import makes";

    request.geometry.scale = 200000;
    Projection projection;
    projection.setScreenSize(request.size);
    ASSERT_EQ(projection.put(request.geometry), S_OK);
    Viewport viewport;
    DrawContext ctx{nullptr, projection.screenRect(), nullptr, &projection, &viewport, nullptr};
    GeoRect area{};
    projection.planeToRect(viewport.screenRectToPlane(ctx.rect), area);
    auto query = std::make_shared<Query>(db);
    query->setScaleRange(geo::GeoCover(area), 160000, 200000, -1);
    query->open();
    std::vector<std::shared_ptr<ChartObject>> visible;
    PresentationLibrary library;
    ASSERT_EQ(library.visibleObjects({query}, ctx, request.properties, visible), S_OK);
    ASSERT_GT(visible.size(), 100u);
    size_t compared = 0;
    for (const auto& object : visible) {
        if (object->primitive() != kGeomLine && object->primitive() != kGeomArea) continue;
        std::shared_ptr<ChartObject> stored;
        ASSERT_EQ(db->findObject(object->record().id, stored), S_OK);
        EXPECT_EQ(object->record().metrics, stored->record().metrics);
        ++compared;
    }
    EXPECT_GT(compared, 100u);
}

// drawChart's picture painted in one piece: its painter clipped to the whole picture, which
// painting in bands of rows does not take.
// How many pixels of two frames of one size differ.
int differingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

// The chart of the request played onto `painter`'s picture by a draw object of its own, its
// scene collected unless `collect` is false, the context given to `prepare` before the play and
// to `played` after it: the play's result.
HRESULT playedOnto(QPainter& painter, const std::shared_ptr<Database>& db, const SnapshotRequest& request, bool collect,
                   const std::function<void(DrawContext&)>& prepare, const std::function<void(const DrawContext&)>& played)
{
    Projection projection;
    projection.setScreenSize(request.size);
    if (projection.put(request.geometry) < 0) return korvan::win::E_INVALIDARG;
    Viewport viewport;
    PresentationLibrary library;
    Draw draw;
    std::vector<uint32_t> colours;
    library.colours(request.scheme, colours);
    draw.setColours(colours);
    DrawContext ctx{&painter, projection.screenRect(), &draw, &projection, &viewport, nullptr};
    if (collect) {
        GeoRect area{};
        projection.planeToRect(viewport.screenRectToPlane(ctx.rect), area);
        auto query = std::make_shared<Query>(db);
        query->setScaleRange(geo::GeoCover(area), uint32_t(projection.scale() * 0.83333333333333336), uint32_t(projection.scale()), -1);
        query->open();
        if (const HRESULT hr = library.queryDraw({query}, ctx, request.properties); hr < 0) return hr;
    }
    prepare(ctx);
    const HRESULT hr = draw.play(ctx, request.properties);
    played(ctx);
    draw.endDrawing();
    return hr;
}

QImage drawnInOnePiece(const std::shared_ptr<Database>& db, const SnapshotRequest& request)
{
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(tokenColour(NODTA, request.scheme));
    QPainter painter(&image);
    painter.setClipRect(image.rect());
    return playedOnto(painter, db, request, true, [](DrawContext&) {}, [](const DrawContext&) {}) < 0 ? QImage() : image;
}

// Painted in bands of rows on the paint threads, the NOAA chart gives the pixels of one painter,
// with the isolated dangers' symbols, lines, areas and soundings that straddle the band edges,
// the whole screen covered (a large frame at 1:60 000) or the cell's coverage cut out
// (1:200 000); frames of fewer points (1:30 000, 1:60 000 on 1280 x 1024) are painted in one
// piece either way.
TEST_F(NoaaFrame, BandsPaintThePixelsOfOnePainter)
{
    struct Case {
        int32_t scale;
        QSize size;
        bool wholeScreenCovered;
    };
    for (const Case& c : {Case{30000, {1280, 1024}, true}, Case{60000, {1280, 1024}, true},
                          Case{60000, {2000, 1600}, true}, Case{200000, {1280, 1024}, false}})
        for (int32_t scheme : {kDayBright, kNight}) {
            SCOPED_TRACE(testing::Message() << "1:" << c.scale << " " << c.size.width() << " x " << c.size.height() << " scheme " << scheme);
            request.geometry.scale = c.scale;
            request.size = c.size;
            request.scheme = scheme;
            DisplayList info;
            request.info = &info;
            const QImage banded = drawChart(db, request);
            request.info = nullptr;
            QRegion covered;
            for (const DrawnDataSet& d : info.entries()) covered += d.region;
            ASSERT_EQ(covered == QRegion(QRect(QPoint(0, 0), c.size)), c.wholeScreenCovered);
            const QImage whole = drawnInOnePiece(db, request);
            ASSERT_FALSE(whole.isNull());
            EXPECT_EQ(differingPixels(banded, whole), 0);
        }
}

// The chart of the request played over a picture of stale pixels that the play is to clear first
// (DrawContext::clearFirst), its scene collected unless `collect` is false, the projection taken
// from the context (a play refused) where `refused`: the play's result, and whether the context
// still asks for the clear afterwards, in `result` and `stillToClear`.
QImage playedOverStalePixels(const std::shared_ptr<Database>& db, const SnapshotRequest& request, bool collect, bool refused,
                             HRESULT& result, bool& stillToClear)
{
    QImage image(request.size, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    const auto prepare = [&](DrawContext& ctx) {
        ctx.clearedTo = FrameBackground::plain(tokenColour(NODTA, request.scheme).rgba());
        ctx.clearFirst = tokenColour(NODTA, request.scheme).rgba();
        if (refused) ctx.projection = nullptr;
    };
    result = playedOnto(painter, db, request, collect, prepare, [&](const DrawContext& ctx) { stillToClear = ctx.clearFirst.has_value(); });
    return image;
}

// A play clears a picture still to be cleared before it paints anything: painted in bands, every
// band's rows (the frame is the one painted in one piece over a cleared picture); with nothing to
// paint, the whole picture; and it says so by taking the request back. A play refused before it
// paints leaves the picture and the request to its caller.
TEST_F(NoaaFrame, APlayClearsThePictureStillToBeClearedBeforeItPaints)
{
    request.geometry.scale = 200000;
    for (int32_t scheme : {kDayBright, kNight}) {
        SCOPED_TRACE(testing::Message() << "scheme " << scheme);
        request.scheme = scheme;
        const QRgb none = tokenColour(NODTA, scheme).rgb();
        HRESULT result = korvan::win::S_FALSE;
        bool stillToClear = true;
        const QImage banded = playedOverStalePixels(db, request, true, false, result, stillToClear);
        EXPECT_EQ(result, S_OK);
        EXPECT_FALSE(stillToClear);
        const QImage whole = drawnInOnePiece(db, request);
        ASSERT_FALSE(whole.isNull());
        EXPECT_EQ(differingPixels(banded, whole), 0);

        const QImage empty = playedOverStalePixels(db, request, false, false, result, stillToClear);
        EXPECT_EQ(result, S_OK);
        EXPECT_FALSE(stillToClear);
        int notCleared = 0;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x) notCleared += empty.pixel(x, y) != none;
        EXPECT_EQ(notCleared, 0);

        const QImage refused = playedOverStalePixels(db, request, false, true, result, stillToClear);
        EXPECT_EQ(result, korvan::win::E_POINTER);
        EXPECT_TRUE(stillToClear);
        EXPECT_EQ(refused.pixel(0, 0), QColor(255, 0, 255).rgb());
        EXPECT_EQ(refused.pixel(refused.width() - 1, refused.height() - 1), QColor(255, 0, 255).rgb());
    }
}

// Cells side by side, whose clips share no pixel, are painted at once, each by a painter of its
// own (the busiest cut into bands of its rows): the frame is the one painted in one piece.
TEST(DrawApart, CellsSideBySidePaintTheFrameOfOnePiece)
{
    korvan::test::TempProgramFolder home;
    auto db = Database::open(home.path() / "charts" / "SideBySide", true, "SideBySide");
    // Four cells in a row, each of shallow and deep rings, the third with many more points.
    for (int c = 0; c < 4; ++c) {
        const double west = -0.2 + 0.1 * c;
        const std::string name = "TE40000" + std::to_string(c);
        const DataSetRecord set = addDepthCell(*db, name, 4, west, 49.9, west + 0.1, 50.1, 20.0, 30.0);
        const int rings = c == 2 ? 12 : 2, corners = c == 2 ? 400 : 40;
        for (int r = 0; r < rings; ++r) {
            GeoChain ring;
            for (int k = 0; k <= corners; ++k) {
                const double a = 2 * M_PI * (k % corners) / corners, radius = 0.045 * (rings - r) / rings;
                ring.push_back(pt(west + 0.05 + radius * std::cos(a) * (1 + 0.1 * std::sin(7 * a)), 50.0 + 1.4 * radius * std::sin(a)));
            }
            const GeoFace face{ring};
            ObjectRecord o;
            o.id = makeObjectId(550, uint32_t(100 + r), 1, name);
            o.dataSet = set.id;
            o.classCode = classCodeOf("DEPARE");
            o.primitive = kGeomArea;
            o.bounds = set.info.bounds;
            o.metrics = packAreaMetrics(std::span(&face, 1));
            o.attributes = {{kAttrDrval1, Variant(r % 2 ? 2.0 : 10.0)}, {kAttrDrval2, Variant(r % 2 ? 5.0 : 20.0)}};
            ASSERT_EQ(db->addObject(o), S_OK);
        }
    }
    // and a cell of a smaller usage under all of them and beyond.
    addDepthCell(*db, "TE200009", 2, -0.4, 49.7, 0.4, 50.3, 0.0, 1.0);
    ASSERT_FALSE(::testing::Test::HasFailure());
    SnapshotRequest request;
    request.geometry.center = pt(0.0, 50.0);
    request.properties = {{kPropSafetyContour, Variant(10.0)}, {kPropSafetyDepth, Variant(10.0)}};
    for (int32_t scale : {60000, 120000})
        for (int32_t scheme : {kDayBright, kNight}) {
            SCOPED_TRACE(testing::Message() << "1:" << scale << " scheme " << scheme);
            request.geometry.scale = scale;
            request.size = QSize(1280, 1024);
            request.scheme = scheme;
            const QImage apart = drawChart(db, request).convertToFormat(QImage::Format_RGB32);
            const QImage whole = drawnInOnePiece(db, request);
            ASSERT_FALSE(whole.isNull());
            EXPECT_EQ(differingPixels(apart, whole), 0);
        }
}


// Kept pixels moved onto a frame lie over what they were painted over: the same plain colour
// anywhere; over a tile, where the shift moves the tile's phase with them (the anchor moved with
// the chart, or a shift of whole tiles under an anchor fixed to the screen).
TEST(FrameBackgroundTest, PixelsMovedLieOverTheSameBackgroundOnlyWhereTheTilesPhaseMovesWithThem)
{
    const FrameBackground grey = FrameBackground::plain(0xff808080), dark = FrameBackground::plain(0xff202020);
    const FrameBackground tile{0x1234, 8, QPoint(3, 5)};
    struct Case {
        const char* what;
        FrameBackground was, now;
        QPoint shift;
        bool alike;
    };
    const Case cases[] = {
        {"plain, unmoved", grey, grey, {}, true},
        {"plain, moved", grey, grey, QPoint(-13, 7), true},
        {"another colour", grey, dark, {}, false},
        {"a tile over a plain colour", grey, tile, {}, false},
        {"tile, unmoved", tile, tile, {}, true},
        {"anchor moved with the chart", tile, FrameBackground{0x1234, 8, QPoint(-10, 12)}, QPoint(-13, 7), true},
        {"anchor moved otherwise", tile, FrameBackground{0x1234, 8, QPoint(-9, 12)}, QPoint(-13, 7), false},
        {"anchor fixed, whole tiles", tile, tile, QPoint(16, -8), true},
        {"anchor fixed, a part of a tile", tile, tile, QPoint(3, 0), false},
        {"another tile", tile, FrameBackground{0x4321, 8, QPoint(3, 5)}, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.now.liesUnderAlike(c.was, c.shift), c.alike) << c.what;
}

}  // namespace
}  // namespace ce
