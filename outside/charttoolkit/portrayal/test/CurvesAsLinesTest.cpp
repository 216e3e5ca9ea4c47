// A path whose curves were split into lines once fills the same pixels, without anti-aliasing on
// a shifted painter, as the path itself: labels' glyphs and halos, large and tiny curves, at
// places all over a pixel.

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRandomGenerator>

#include "outside/charttoolkit/portrayal/CurvesAsLines.h"

namespace sdk::vis::sdl {
namespace {

QImage Filled(const QPainterPath& path, QPointF at)
{
    QImage image(200, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(at);
    painter.fillPath(path, Qt::black);
    return image;
}

TEST(CurvesAsLines, FillTheSamePixelsAsTheCurves)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    struct Case {
        const char* name;
        QPainterPath path;
    };
    std::vector<Case> cases;
    for (const int pixels : {7, 11, 19}) {
        font.setPixelSize(pixels);
        QPainterPath text;
        text.addText(0, 0, font, QStringLiteral("GB 12/26 (EP) Wreck"));
        cases.push_back({"text", text});
        cases.push_back({"halo", QPainterPathStroker(QPen(Qt::black, pixels / 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)).createStroke(text)});
    }
    QPainterPath round;
    round.addEllipse(QPointF(50, -40), 45, 30);
    round.addEllipse(QPointF(20, -20), 0.6, 0.4);  // curves shorter than a pixel
    cases.push_back({"ellipses", round});
    QRandomGenerator random(7);
    for (const Case& c : cases) {
        const QPainterPath lines = CurvesAsLines(c.path);
        EXPECT_EQ(lines.fillRule(), c.path.fillRule());
        for (int i = 0; i < 12; ++i) {
            const QPointF at(20 + random.generateDouble(), 80 + random.generateDouble());
            EXPECT_EQ(Filled(lines, at), Filled(c.path, at)) << c.name << " at " << at.x() << ", " << at.y();
        }
    }
}

}  // namespace
}  // namespace sdk::vis::sdl
