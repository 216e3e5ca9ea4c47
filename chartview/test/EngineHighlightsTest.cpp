// The danger objects drawn through the engine in its highlight style: which lists and classes a
// drawing takes, that an object found in two route pieces is drawn once, and that the zone clip
// goes through the drawing's display list.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <utility>

#include "chartview/DangerHighlights.h"
#include "chartview/DangerSet.h"
#include "chartview/EngineObject.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/DisplayList.h"
#include "outside/chartengine/draw/Draw.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/store/DataSet.h"
#include "outside/chartengine/store/Database.h"
#include "outside/chartengine/store/PackedMetrics.h"
#include "tests/TestSupport.h"
#include "tools/s57gen/TestCells.h"

namespace korvan::chartview::test {
namespace {

using ce::geo::toGeoPoint;

enum : int32_t { kDepthArea = 42, kDredgedArea = 46, kLand = 71, kUnsurveyed = 154, kWreck = 159, kObstruction = 86 };

TEST(EngineHighlights, OnlyAreasOfDepthDredgingLandAndUnsurveyedWaterAreDepthOrLand)
{
    struct Case {
        int32_t classCode, primitive;
        bool notDepthOrLand;
    };
    const Case cases[] = {
        {kDepthArea, ce::kGeomArea, false}, {kDredgedArea, ce::kGeomArea, false}, {kLand, ce::kGeomArea, false},
        {kUnsurveyed, ce::kGeomArea, false}, {kDepthArea, ce::kGeomLine, true}, {kLand, ce::kGeomPoint, true},
        {kWreck, ce::kGeomArea, true},       {kObstruction, ce::kGeomPoint, true},
    };
    for (const Case& c : cases) {
        ce::ObjectRecord record;
        record.classCode = c.classCode;
        record.primitive = c.primitive;
        const ce::ChartObject object(nullptr, record);
        EXPECT_EQ(IsNotDepthOrLandArea(&object), c.notDepthOrLand) << c.classCode << "/" << c.primitive;
    }
    EXPECT_TRUE(IsNotDepthOrLandArea(nullptr));
}

// A view over the generated cells, a zone over the whole window and one object of each class
// the cases use.
class EngineHighlightDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        static korvan::test::TempProgramFolder home;
        static const bool written = [] {
            korvan::s57gen::writeTestCells(home / "cells");
            return true;
        }();
        (void)written;
        db = importedDatabase(home / "cells", "(S57-gen)");
        ASSERT_TRUE(db);
        h.start(db, toGeoPoint(10.2, 54.05), 200000);
        ASSERT_TRUE(h.waitForScene());
        std::shared_ptr<ce::DataSetIterator> sets;
        ASSERT_EQ(db->dataSets(sets), korvan::win::S_OK);
        std::shared_ptr<ce::DataSet> set;
        for (uint32_t got = 0; sets->next(1, &set, &got) == korvan::win::S_OK && got == 1;) {
            std::shared_ptr<ce::ObjectIterator> objects;
            if (set->objects(objects) != korvan::win::S_OK) continue;
            for (std::shared_ptr<ce::ChartObject> o; objects->next(o) == korvan::win::S_OK && o;) {
                if (o->classCode() == kWreck && !wreck.database) wreck = {db, o->id()};
                if (o->classCode() == kDepthArea && o->primitive() == ce::kGeomArea && !depthArea.database)
                    depthArea = {db, o->id()};
            }
        }
        ASSERT_TRUE(wreck.database && depthArea.database);
        const QSize size = h.window.size();
        for (QPoint p : {QPoint(0, 0), QPoint(size.width() - 1, 0), QPoint(size.width() - 1, size.height() - 1),
                         QPoint(0, size.height() - 1), QPoint(0, 0)}) {
            GeoPoint g{};
            ASSERT_TRUE(h.view.ScreenToGeo(p, g));
            zoneGeometry.push_back(g);
        }
    }
    void TearDown() override { h.view.UnInit(); }

    // The pixels of the danger colour a drawing of the set leaves on a white image.
    // The lists as the checks file them: the listed classes (the wreck) and the others (the
    // depth area).
    int drawn(std::vector<goGUID> listed, std::vector<goGUID> other, uint32_t flags, int32_t mode,
              HighlightedObjects* highlighted = nullptr, bool route = false)
    {
        return drawnIn(std::move(listed), std::move(other), flags, mode, highlighted, route, nullptr, zoneGeometry).first;
    }
    // The same with the drawing's display list and a zone of its own; also the image.
    std::pair<int, QImage> drawnIn(std::vector<goGUID> listed, std::vector<goGUID> other, uint32_t flags, int32_t mode,
                                   HighlightedObjects* highlighted, bool route, ce::DisplayList* info,
                                   const std::vector<GeoPoint>& zoneAt)
    {
        ZoneDangerObjects set;
        set.SetCheckGeometry(zoneAt);
        set.second = std::move(listed);
        set.first = std::move(other);
        set.dataSetsUsed[db.get()] = std::make_shared<ce::DataSetIterator>(db);
        QImage image(h.window.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EngineObject held;
        EXPECT_EQ(h.view.GetInterface(kInterfaceProjection, &held), korvan::win::S_OK);
        const std::shared_ptr<ce::Projection> projection = engineObjectAs<ce::Projection>(held);
        if (!projection) return {-1, image};
        const ce::DrawContext ctx{&painter, projection->screenRect(), &draw, projection.get(), nullptr, info};
        DangerHighlightCall call;
        call.set = &set;
        for (const GeoPoint& g : zoneAt) {
            QPoint p;
            h.view.GeoToScreen(g, p);
            call.zone << p;
        }
        call.flags = flags;
        call.mode = mode;
        call.routeFlag = route;
        HighlightedObjects none;
        DrawDangerHighlights(draw, ctx, call, highlighted ? *highlighted : none);
        painter.end();
        return {dangerRightOf(image, 0), image};
    }
    // The danger colour's pixels from column x on.
    static int dangerRightOf(const QImage& image, int x)
    {
        const QRgb want = ce::tokenColour(ce::DNGHL, ce::kDayBright).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int c = x; c < image.width(); ++c) n += (image.pixel(c, y) & 0xFFFFFF) == want;
        return n;
    }
    // The window left of column x as a zone.
    std::vector<GeoPoint> zoneLeftOf(int x) const
    {
        const QSize size = h.window.size();
        std::vector<GeoPoint> zone;
        for (QPoint p : {QPoint(0, 0), QPoint(x, 0), QPoint(x, size.height() - 1), QPoint(0, size.height() - 1), QPoint(0, 0)}) {
            GeoPoint g{};
            EXPECT_TRUE(h.view.ScreenToGeo(p, g));
            zone.push_back(g);
        }
        return zone;
    }

    std::shared_ptr<ce::Database> db;
    ViewHarness h;
    ce::Draw draw;
    goGUID wreck, depthArea;
    std::vector<GeoPoint> zoneGeometry;
};

TEST_F(EngineHighlightDrawing, TheListsTheFlagsChooseAndTheModeThatLeavesOutDepthAreas)
{
    const int wreckAlone = drawn({wreck}, {}, 0x1FFFF, 1);
    const int areaAlone = drawn({}, {depthArea}, 0x3FFFF, 1);
    ASSERT_GT(wreckAlone, 0);
    ASSERT_GT(areaAlone, 0);
    // Mode 2 leaves the depth area out and draws the wreck.
    EXPECT_EQ(drawn({wreck}, {depthArea}, 0x3FFFF, 2), wreckAlone);
    // Bit 17 alone draws the other identifiers only; without it, the listed ones only.
    EXPECT_EQ(drawn({wreck}, {depthArea}, 0x20000, 1), areaAlone);
    EXPECT_EQ(drawn({wreck}, {depthArea}, 0x1FFFF, 1), wreckAlone);
    // A wreck falls to the default bit (16): without it, it is not drawn.
    EXPECT_EQ(drawn({wreck}, {}, 0xFFFF, 1), 0);
    // The highlight property is off again after the drawing.
    double on = 1;
    EXPECT_EQ(draw.property(ce::kDrawHighlight).ToDouble(on), korvan::win::S_OK);
    EXPECT_EQ(on, 0.0);
}

TEST_F(EngineHighlightDrawing, AnObjectOfTwoRoutePiecesIsDrawnOnce)
{
    HighlightedObjects highlighted;
    EXPECT_GT(drawn({wreck}, {}, 0x1FFFF, 1, &highlighted, true), 0);
    ASSERT_EQ(highlighted.size(), 1u);
    EXPECT_EQ(drawn({wreck}, {}, 0x1FFFF, 1, &highlighted, true), 0);
    // Outside a route drawing nothing is remembered.
    HighlightedObjects own;
    EXPECT_GT(drawn({wreck}, {}, 0x1FFFF, 1, &own, false), 0);
    EXPECT_TRUE(own.empty());
}

// With the drawing's display list, the objects of a data set are drawn only in the part of the
// zone it covers: the list holds that part as the data set's region for the drawing and gets
// back the region it had; without a display list nothing is clipped.
TEST_F(EngineHighlightDrawing, TheZoneClipGoesThroughTheDisplayListAndIsGivenBack)
{
    std::shared_ptr<ce::ChartObject> area;
    ASSERT_EQ(db->findObject(depthArea.id, area), korvan::win::S_OK);
    const ce::GeoId dataSet = area->record().dataSet;
    const QSize size = h.window.size();
    const QRegion window(QRect(QPoint(0, 0), size));
    // The zone ends in the middle of the area as the window's zone draws it.
    const auto [whole, drawnWhole] = drawnIn({}, {depthArea}, 0x3FFFF, 1, nullptr, false, nullptr, zoneGeometry);
    ASSERT_GT(whole, 0);
    int left = size.width(), right = 0;
    for (int x = 0; x < size.width(); ++x)
        if (dangerRightOf(drawnWhole.copy(x, 0, 1, size.height()), 0) > 0) {
            left = std::min(left, x);
            right = x;
        }
    ASSERT_GT(right - left, 20);
    const int middle = (left + right) / 2;
    const std::vector<GeoPoint> zone = zoneLeftOf(middle);
    struct Case {
        const char* name;
        bool displayList;
        std::optional<QRegion> givenBefore;  // a region the list held for the data set already
    } cases[] = {{"no display list", false, std::nullopt},
                 {"the drawing's region", true, std::nullopt},
                 {"a region given before", true, window}};
    for (const Case& c : cases) {
        ce::DisplayList info;
        info.add(ce::DrawnDataSet{db, dataSet, 3, window, window, 0.0});
        if (c.givenBefore) {
            ASSERT_EQ(info.setRegion(*db, dataSet, &*c.givenBefore), korvan::win::S_OK);
        }
        const auto [count, image] = drawnIn({}, {depthArea}, 0x3FFFF, 1, nullptr, false, c.displayList ? &info : nullptr, zone);
        if (!c.displayList) {
            EXPECT_EQ(count, whole) << c.name;
            continue;
        }
        EXPECT_GT(count, 0) << c.name;
        EXPECT_EQ(dangerRightOf(image, middle + 2), 0) << c.name;
        QRegion after;
        if (c.givenBefore) {
            ASSERT_EQ(info.replacedRegion(*db, dataSet, after), korvan::win::S_OK) << c.name;
            EXPECT_EQ(after, *c.givenBefore) << c.name;
        } else {
            EXPECT_EQ(info.replacedRegion(*db, dataSet, after), korvan::win::S_FALSE) << c.name;
        }
    }
}

}  // namespace
}  // namespace korvan::chartview::test
