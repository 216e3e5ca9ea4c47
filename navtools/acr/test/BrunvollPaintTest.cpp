// The reported routes drawn on an image: legs and turn arcs in the given colour while the path
// is shown, route P dashed, the dirty rectangle around what was drawn, and nothing without the
// path, without the ACR or outside the chart area.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <atomic>
#include <cmath>
#include <string>

#include "navtools/acr/ACRManager.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::navtools {
namespace {

// A plain projection of the waters at 60 N, 5 E onto 400 x 400 pixels.
class PlainChart final : public ChartForAcrPaint {
public:
    bool GeoToScreen(const ce::GeoPoint& p, QPoint& out) const override
    {
        out = {int(std::lround((ce::geo::nrm2deg(p.lon) - 4.9) * 500.0)),
               int(std::lround((60.3 - ce::geo::nrm2deg(p.lat)) * 1000.0))};
        return true;
    }
    QRect ChartArea() const override { return area; }
    void AddDirtyRect(int left, int top, int right, int bottom) override
    {
        dirty = dirty.united(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
    QRect area{0, 0, 400, 400};
    QRect dirty;
};

class BrunvollPaint : public ::testing::Test {
protected:
    BrunvollPaint() { acr.SetConnection(true, int(RouteControllerKind::BrunvollAcr)); }
    // Route D north from 60.0 N, 5.0 E, turning east at 60.1 N with the radius given (metres),
    // and route P 0.15 degrees further east.
    void Report(const std::string& radius)
    {
        for (const char* r : {"D", "P"}) {
            const std::string lon = std::string(r) == "D" ? "00500.000" : "00509.000";
            acr.brunvoll.ParseSentence(std::string("$PBRV") + r + "P,03,01,01,A,2,A");
            acr.brunvoll.ParseSentence(std::string("$PBRV") + r + "W,03,01,01,6000.000,N," + lon + ",E,,,");
            acr.brunvoll.ParseSentence(std::string("$PBRV") + r + "W,03,02,01,6006.000,N," + lon + ",E," + radius + ",,");
            acr.brunvoll.ParseSentence(std::string("$PBRV") + r + "W,03,03,01,6006.000,N,00530.000,E,,,");
        }
    }
    QImage Paint()
    {
        QImage image(400, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setPen(QPen(Qt::black, 1));
        if (byPainter) p.setClipRect(image.rect());  // not written straight: stroked
        acr.PaintRoutes(p, QColor(Qt::blue), chart);
        EXPECT_EQ(p.pen().color(), QColor(Qt::black)) << "the pen is restored";
        EXPECT_EQ(p.pen().width(), 1);
        return image;
    }
    static int BluePixels(const QImage& image, QRect in)
    {
        int n = 0;
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.left(); x <= in.right(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::blue)) ++n;
        return n;
    }
    std::atomic<int32_t> countdown{-1};
    ACRManager acr{countdown, [] { return 0.0; }};
    PlainChart chart;
    bool byPainter = false;
};

TEST_F(BrunvollPaint, BothRoutesWithTheirTurnsWhileThePathIsShown)
{
    Report("1852");
    EXPECT_EQ(BluePixels(Paint(), {0, 0, 400, 400}), 0) << "the path is not shown";
    acr.showPath = true;
    for (const bool painter : {false, true}) {
    SCOPED_TRACE(painter ? "stroked by the painter" : "written into the image");
    byPainter = painter;
    const QImage image = Paint();
    // Route D's first leg at x = 50 (3 pixels wide), route P's at x = 125, dashed.
    const int solid = BluePixels(image, {48, 250, 5, 40});
    EXPECT_GE(solid, 3 * 40);
    const int dashed = BluePixels(image, {123, 250, 5, 40});
    EXPECT_GT(dashed, 30);
    EXPECT_LT(dashed, 2 * 40) << "route P has gaps";
    // The turn of one mile (about 17 pixels) cuts the corner at (50, 200): the corner stays
    // white, the arc passes inside it.
    EXPECT_EQ(BluePixels(image, {46, 196, 6, 6}), 0);
    EXPECT_GT(BluePixels(image, {52, 203, 12, 12}), 0);
    // The outgoing leg east at y = 200.
    EXPECT_GT(BluePixels(image, {250, 198, 30, 5}), 30);
    EXPECT_TRUE(chart.dirty.contains(QRect(300 - 6, 200 - 6, 12, 12)));
    EXPECT_TRUE(chart.dirty.contains(QRect(50 - 6, 300 - 6, 12, 12)));
    EXPECT_TRUE(chart.dirty.contains(QPoint(55, 205))) << "the arc's points";
    }
}

TEST_F(BrunvollPaint, StraightWithoutRadiusAndNothingForOtherKinds)
{
    Report("");
    acr.showPath = true;
    const QImage image = Paint();
    EXPECT_GT(BluePixels(image, {46, 196, 6, 6}), 0) << "the corner is drawn";
    EXPECT_EQ(BluePixels(image, {52, 203, 12, 12}), 0);
    acr.SetConnection(true, int(RouteControllerKind::Ncs));
    EXPECT_EQ(BluePixels(Paint(), {0, 0, 400, 400}), 0);
}

TEST_F(BrunvollPaint, ArcPointsOutsideTheChartAreaAreLeftOut)
{
    Report("1852");
    acr.showPath = true;
    chart.area = {0, 0, 40, 400};  // the turns lie right of the area
    const QImage image = Paint();
    EXPECT_EQ(BluePixels(image, {52, 203, 12, 12}), 0) << "no arc drawn";
    EXPECT_GT(BluePixels(image, {250, 198, 30, 5}), 30) << "the legs are";
}

}  // namespace
}  // namespace korvan::navtools
