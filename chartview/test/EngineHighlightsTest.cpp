// The danger objects drawn through the engine in its highlight style: which lists and classes a
// drawing takes, and that an object found in two route pieces is drawn once.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "chartview/DangerHighlights.h"
#include "chartview/DangerSet.h"
#include "chartview/EngineObject.h"
#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/draw/ColourTable.h"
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
        ZoneDangerObjects set;
        set.SetCheckGeometry(zoneGeometry);
        set.second = std::move(listed);
        set.first = std::move(other);
        QImage image(h.window.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EngineObject held;
        EXPECT_EQ(h.view.GetInterface(kInterfaceProjection, &held), korvan::win::S_OK);
        const std::shared_ptr<ce::Projection> projection = engineObjectAs<ce::Projection>(held);
        if (!projection) return -1;
        const ce::DrawContext ctx{&painter, projection->screenRect(), &draw, projection.get(), nullptr, nullptr};
        DangerHighlightCall call;
        call.set = &set;
        for (const GeoPoint& g : zoneGeometry) {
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
        const QRgb want = ce::tokenColour(ce::DNGHL, ce::kDayBright).rgb() & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == want) ++n;
        return n;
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

}  // namespace
}  // namespace korvan::chartview::test
