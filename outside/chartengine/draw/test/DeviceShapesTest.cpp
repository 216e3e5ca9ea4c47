#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <random>
#include <vector>

#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/draw/DeviceShapes.h"
#include "outside/chartengine/draw/ObjectPainter.h"
#include "outside/chartengine/draw/ViewClip.h"
#include "outside/chartengine/draw/test/PixelDifferences.h"
#include "outside/chartengine/store/PackedMetrics.h"

namespace ce {
namespace {

constexpr QSize kFrame(200, 150);
constexpr uint32_t kBackground = 0xffc9edffu;

// Small areas, as a cell far below its compilation scale has them, at every fraction of a pixel:
// each ring whose fill covers no pixel is left out of the scene and the others kept, and the
// scene's fills are the very pixels of all the rings the view's clip gives, painted alike. An area none of whose
// rings fills a pixel is still added, without parts, so that its text stays.
TEST(DeviceShapes, RingsBetweenThePixelsCentresAreLeftOutAndTheFillsStayThePixelsOfAll)
{
    Projection projection;
    projection.setScreenSize(kFrame);
    ProjectionInit init;
    init.center = GeoPoint{0x071C71C7, 0x26666666};  // about 10 E, 54 N
    init.scale = 10000;
    projection.put(init);
    QImage ours = test::clearedFrame(kFrame, kBackground), painters = test::clearedFrame(kFrame, kBackground);
    QPainter painter(&ours);
    DrawContext ctx;
    ctx.dc = &painter;
    ctx.rect = projection.screenRect();
    ctx.projection = &projection;
    const auto at = [&](double x, double y) { return projection.toGeoF(QPointF(x + ctx.rect.left(), ctx.rect.bottom() - y)); };
    Scene scene;
    scene.dataSets.resize(1);
    DeviceShapes shapes(ctx, scene);
    const ViewClip clip(ctx, 16);
    const Presentation fill{12010, 1, Style::Fill, LANDA, 1};
    const std::vector<QColor> colours = [] {
        std::vector<QColor> c(256, QColor(Qt::gray));
        c[LANDA] = QColor(200, 0, 160);
        return c;
    }();
    // The same areas with every ring the view's clip gives, as the painter's reference.
    Scene all;
    all.dataSets.resize(1);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(10, kFrame.width() - 10), y(10, kFrame.height() - 10), size(0.5, 1.3);
    size_t rings = 0, emptyAreas = 0;
    for (int i = 0; i < 2400; ++i) {
        // Areas of one small square or of two, in faces of their own or in one, some leaning.
        std::vector<GeoFace> faces;
        SceneItem whole;
        whole.firstPart = uint32_t(all.partEnds.size());
        const int count = 1 + i % 2;
        for (int r = 0; r < count; ++r) {
            const double left = x(random), top = y(random), w = size(random), h = size(random), lean = i % 3 == 0 ? 0.3 : 0;
            const GeoChain square{at(left, top), at(left + w, top + lean), at(left + w + lean, top + h), at(left, top + h), at(left, top)};
            if (r == 0 || i % 4 == 1) faces.emplace_back();  // else in the face of the first
            faces.back().push_back(square);
            if (clip.ring(square, all.points)) all.partEnds.push_back(uint32_t(all.points.size()));
        }
        whole.partCount = uint32_t(all.partEnds.size()) - whole.firstPart;
        all.items.push_back(whole);
        ObjectRecord record;
        record.classCode = 71;
        record.primitive = 3;
        record.metrics = packAreaMetrics(faces);
        record.bounds = GeoRect{at(0, kFrame.height()).lon, at(0, kFrame.height()).lat, at(kFrame.width(), 0).lon, at(kFrame.width(), 0).lat};
        const ChartObject object(nullptr, std::move(record));
        SceneItem item;
        ASSERT_EQ(shapes.add(object, Style::Fill, item), DeviceShapes::Result::Added) << "area " << i;
        rings += item.partCount;
        emptyAreas += item.partCount == 0;
        scene.items.push_back(item);
    }
    {
        ObjectPainter paint(ctx, scene, colours, DepthSettings{});
        for (const SceneItem& item : scene.items) paint.paint(item, fill);
        painter.end();
    }
    {
        QPainter reference(&painters);
        DrawContext its = ctx;
        its.dc = &reference;
        ObjectPainter paint(its, all, colours, DepthSettings{});
        for (const SceneItem& item : all.items) paint.paint(item, fill);
    }
    EXPECT_GT(all.partEnds.size(), rings + 200) << "rings between the pixels' centres are left out";
    EXPECT_EQ(test::pixelDifferences(painters, ours), "");
    EXPECT_GT(rings, 400u) << "rings that fill pixels are kept";
    EXPECT_GT(emptyAreas, 40u);
}

}  // namespace
}  // namespace ce
