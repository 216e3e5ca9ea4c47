#include <gtest/gtest.h>

#include <QPainter>
#include <limits>
#include <random>
#include <span>
#include <vector>

#include "outside/chartengine/draw/DevicePoint.h"
#include "outside/chartengine/draw/test/PixelDifferences.h"
#include "outside/chartengine/draw/ThinLines.h"

namespace ce {
namespace {

constexpr QSize kFrame(200, 150);
constexpr uint32_t kBackground = 0xffc9edffu, kLine = 0xff7d878cu;

QImage frame() { return test::clearedFrame(kFrame, kBackground); }

// Random polylines of some segments, partly off the frame; the mean step of their points in
// pixels varies from short (a few pixels) to long. `closed`: each ends where it starts.
std::vector<QPolygonF> polylines(unsigned seed, int count, double step, bool closed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-20, kFrame.width() + 20), y(-20, kFrame.height() + 20), d(-step, step);
    std::vector<QPolygonF> out;
    for (int n = 0; n < count; ++n) {
        QPolygonF line;
        QPointF at(x(random), y(random));
        const int points = 2 + int(random() % 8);
        for (int i = 0; i < points; ++i, at += QPointF(d(random), d(random))) line << at;
        if (closed) line << line.front();
        out.push_back(line);
    }
    return out;
}

// Each polyline, open or closed, solid or dashed, of long segments or of segments shorter than a
// pixel, is drawn with the very pixels of the painter's thin pen, with square and with flat ends,
// over the whole frame and clipped to a region of odd shape.
TEST(ThinLines, ThePaintersPixelsForEveryPolylineTaken)
{
    QPolygon triangle;
    triangle << QPoint(10, 5) << QPoint(190, 30) << QPoint(40, 140);
    const QRegion odd = QRegion(triangle) - QRegion(60, 40, 30, 30, QRegion::Ellipse);
    // A band of rows, as a frame painted in bands clips its lines to: lines that leave it and
    // come back, and lines whose later segments lie beyond it.
    const QRegion band(0, 60, kFrame.width(), 24);
    // A rectangle inside the frame, which cuts lines at its columns as well as its rows.
    const QRegion box(40, 30, 100, 60);
    struct Case {
        double step;
        Qt::PenCapStyle cap;
        const QRegion* clip;
        bool closed;
        Qt::PenStyle style = Qt::SolidLine;
        bool devicePoints = false;  // the points as a scene keeps them, single precision
    };
    // Steps below a pixel give segments shorter than one, whose points the painter passes over
    // (the next segment starts from the last point it drew from), but for the first and last.
    const Case cases[] = {{0.3, Qt::SquareCap, nullptr, false},
                          {0.8, Qt::FlatCap, &odd, true},
                          {0.5, Qt::SquareCap, &band, true, Qt::DotLine},
                          {0.5, Qt::FlatCap, &box, false, Qt::DashLine, true},
                          {0.7, Qt::SquareCap, &band, false, Qt::SolidLine, true},
                          {3, Qt::SquareCap, nullptr, false},
                          {30, Qt::SquareCap, nullptr, false},
                          {80, Qt::FlatCap, nullptr, false},
                          {3, Qt::FlatCap, &odd, false},
                          {30, Qt::SquareCap, &odd, false},
                          {1.5, Qt::SquareCap, &odd, false},
                          {3, Qt::SquareCap, nullptr, true},
                          {30, Qt::FlatCap, nullptr, true},
                          {80, Qt::SquareCap, nullptr, true},
                          {3, Qt::SquareCap, &odd, true},
                          {30, Qt::SquareCap, &odd, true},
                          {1.5, Qt::FlatCap, &odd, true},
                          {3, Qt::SquareCap, nullptr, false, Qt::DashLine},
                          {30, Qt::FlatCap, &odd, false, Qt::DotLine},
                          {80, Qt::SquareCap, nullptr, false, Qt::DashDotLine},
                          {30, Qt::SquareCap, nullptr, true, Qt::DashLine},
                          {3, Qt::FlatCap, &odd, true, Qt::DotLine},
                          {80, Qt::SquareCap, &odd, true, Qt::DashDotDotLine},
                          {3, Qt::SquareCap, &band, false},
                          {30, Qt::FlatCap, &band, false},
                          {80, Qt::SquareCap, &band, true},
                          {30, Qt::SquareCap, &band, false, Qt::DotLine},
                          {3, Qt::FlatCap, &band, true, Qt::DashLine},
                          {3, Qt::SquareCap, &box, false},
                          {30, Qt::FlatCap, &box, true, Qt::DotLine},
                          {30, Qt::SquareCap, &band, false, Qt::SolidLine, true},
                          {3, Qt::FlatCap, &odd, true, Qt::DashLine, true},
                          {80, Qt::SquareCap, nullptr, false, Qt::SolidLine, true}};
    unsigned seed = 1;
    for (const Case& c : cases) {
        QPen pen{QColor::fromRgb(kLine), 1, c.style, c.cap};
        const QList<qreal> dashes = c.style == Qt::SolidLine ? QList<qreal>() : pen.dashPattern();
        for (QPolygonF line : polylines(seed++, 400, c.step, c.closed)) {
            std::vector<DevicePoint> device;
            if (c.devicePoints)
                for (QPointF& p : line) {
                    device.push_back({float(p.x()), float(p.y())});
                    p = QPointF(device.back().x, device.back().y);
                }
            QImage painted = frame(), ours = frame();
            {
                QPainter p(&painted);
                if (c.clip) p.setClipRegion(*c.clip);
                p.setPen(pen);
                p.drawPolyline(line);
            }
            ThinLines thin(ours);
            ASSERT_TRUE(thin.usable());
            thin.clipTo(c.clip);
            const bool drawn = c.devicePoints ? thin.polyline(device, kLine, c.cap != Qt::FlatCap, dashes)
                                              : thin.polyline(line, kLine, c.cap != Qt::FlatCap, dashes);
            ASSERT_TRUE(drawn);
            EXPECT_EQ(test::pixelDifferences(painted, ours), "") << "step " << c.step << " clipped " << (c.clip != nullptr) << " closed " << c.closed << " style " << int(c.style) << " device " << c.devicePoints;
        }
    }
}

TEST(ThinLines, RefusesPolylinesWithoutSegmentsOrFinitePointsAndOtherPixelFormats)
{
    QImage image = frame();
    ThinLines thin(image);
    EXPECT_FALSE(thin.polyline(QPolygonF({QPointF(10, 10)}), kLine, true));
    EXPECT_FALSE(thin.polyline(QPolygonF({QPointF(10, 10), QPointF(qInf(), 10.3), QPointF(30, 40)}), kLine, true));
    EXPECT_FALSE(thin.polyline(QPolygonF({QPointF(10, 10), QPointF(qQNaN(), 10.3), QPointF(30, 40)}), kLine, true));
    const std::vector<DevicePoint> device{{10, 10}, {30, 40}, {std::numeric_limits<float>::infinity(), 10.3f}};
    EXPECT_FALSE(thin.polyline(device, kLine, true));
    EXPECT_FALSE(thin.polyline(std::span(device).first(2), kLine, true, {}, 0, QPointF(qQNaN(), 0)));
    EXPECT_EQ(image, frame());
    EXPECT_TRUE(thin.polyline(QPolygonF({QPointF(10, 10), QPointF(50, 10)}), kLine, true));
    EXPECT_EQ(image.pixel(30, 10), kLine);

    QImage indexed(kFrame, QImage::Format_Indexed8);
    EXPECT_FALSE(ThinLines(indexed).usable());
}

}  // namespace
}  // namespace ce
