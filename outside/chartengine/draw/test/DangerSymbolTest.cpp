#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <vector>

#include "outside/chartengine/draw/ObjectPainter.h"

namespace ce {
namespace {

constexpr int32_t kIsolatedDanger = 14010;

// The isolated danger as the painter strokes it: a circle and a cross in a pen two pixels wide.
void strokedDanger(QPainter& p, QPointF at, const QColor& colour)
{
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 7.0, 7.0);
    p.drawLine(at + QPointF(-4, -4), at + QPointF(4, 4));
    p.drawLine(at + QPointF(-4, 4), at + QPointF(4, -4));
}

// The symbol's circle is filled from an outline made once round the origin and moved to each
// anchor: at anchors of every fraction of a pixel (a scene's are floats), near the picture's edges
// and through a clip of several rectangles, it is the very pixels the painter strokes there.
TEST(DangerSymbol, TheIsolatedDangerIsThePaintersStrokedCircleAndCross)
{
    const std::vector<QColor> colours(256, QColor(200, 0, 160));
    const Presentation shown{kIsolatedDanger, 5, Style::Danger, ISDNG, 1};
    const QRegion clip = QRegion(0, 0, 60, 96) | QRegion(0, 0, 96, 40) | QRegion(70, 60, 20, 9);
    int differing = 0, compared = 0;
    for (int i = 0; i < 3000; ++i) {
        // Fractions from the golden ratio's multiples, some anchors so near the edges that part of
        // the circle lies beyond them.
        const double fx = double(i) * 0.6180339887 - int(double(i) * 0.6180339887);
        const double fy = double(i) * 0.7548776662 - int(double(i) * 0.7548776662);
        const DevicePoint anchor{float(-4 + (i % 13) * 8 + fx), float(-4 + (i / 13 % 13) * 8 + fy)};
        const bool clipped = i % 3 == 0;
        Scene scene;
        scene.dataSets.resize(1);
        SceneItem item;
        item.anchor = anchor;
        scene.items.push_back(item);
        QImage ours(96, 96, QImage::Format_RGB32), painters(96, 96, QImage::Format_RGB32);
        ours.fill(Qt::white);
        painters.fill(Qt::white);
        {
            QPainter painter(&ours);
            if (clipped) painter.setClipRegion(clip);
            const DrawContext ctx{&painter, QRect(-48, -48, 96, 96)};
            ObjectPainter(ctx, scene, colours, DepthSettings{}).paint(scene.items[0], shown);
        }
        {
            QPainter painter(&painters);
            if (clipped) painter.setClipRegion(clip);
            strokedDanger(painter, QPointF(anchor.x, anchor.y), colours[ISDNG]);
        }
        ++compared;
        if (ours != painters) {
            ++differing;
            ADD_FAILURE() << "anchor " << anchor.x << ", " << anchor.y << (clipped ? " clipped" : "");
            if (differing > 5) break;
        }
    }
    EXPECT_EQ(compared, 3000);
}

}  // namespace
}  // namespace ce
