#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "chartview/ScreenGeoConversion.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/ViewGeometry.h"

namespace korvan::chartview::test {
namespace {

using ce::GeoPoint;
using ce::geo::toGeoPoint;

struct Frame {
    const char* name;
    double lonDeg, latDeg;
    int32_t scale;
    double rotationDeg;
};

// High latitudes up to the Mercator limit, the 180th meridian on either side of the centre,
// turned views, and the smallest and largest scales.
const Frame kFrames[] = {
    {"Bay", -76.4, 38.9, 60000, 0}, {"Turned", -76.4, 38.9, 30000, 37.5}, {"Harbour", 10.0, 53.5, 1000, 0},
    {"Arctic", 20.0, 80.0, 50000, 0}, {"NearLimit", -45.0, -84.9, 200000, 270}, {"DateLineEast", 179.99, -17.0, 12000, 0},
    {"DateLineWest", -179.99, 65.0, 100000, 12}, {"World", 0.0, 0.0, 100000000, 0}, {"Equator", 0.0, 0.0, 1, 0},
};

class ScreenGeoConversionTest : public ::testing::TestWithParam<Frame> {
protected:
    void SetUp() override
    {
        const Frame& f = GetParam();
        ce::ProjectionInit init;
        init.center = toGeoPoint(f.lonDeg, f.latDeg);
        init.scale = f.scale;
        init.pixelsPerMetreX = init.pixelsPerMetreY = 3315;
        projection.setScreenSize(client);
        projection.put(init);
        viewport.setRotation(f.rotationDeg);
        conversion.put(projection, &viewport);
    }
    // The conversions through the projection and the viewport, as the view made them before.
    GeoPoint oldGeo(QPoint pixel) const
    {
        return projection.toGeoF(viewport.screenToPlaneF(QPointF(ce::clientToCentred(pixel, client))));
    }
    QPoint oldScreen(const GeoPoint& g) const
    {
        const QPointF c = viewport.planeToScreenF(projection.toPlaneF(g));
        return QPoint(int(std::lround(c.x())) + (client.width() >> 1), (client.height() >> 1) - int(std::lround(c.y())));
    }

    const QSize client{1280, 1024};
    ce::Projection projection;
    ce::Viewport viewport;
    ScreenGeoConversion conversion;
};

TEST_P(ScreenGeoConversionTest, MatchesTheProjectionAndRoundTrips)
{
    // Pixels over the window and well beyond it.
    for (int y = -3000; y <= 4000; y += 97)
        for (int x = -3000; x <= 4000; x += 89) {
            const QPoint pixel(x, y);
            const GeoPoint g = conversion.toGeo(pixel, client);
            const GeoPoint old = oldGeo(pixel);
            ASSERT_EQ(g.lat, old.lat) << x << "," << y;
            ASSERT_EQ(g.lon, old.lon) << x << "," << y;
            const QPoint back = conversion.toScreen(g, client);
            ASSERT_EQ(back, oldScreen(g)) << x << "," << y;
            const bool clampedAtALimit = std::abs(ce::geo::nrm2deg(g.lat)) >= ce::kMercatorLimitDeg - 1e-6;
            if (GetParam().scale >= 100 && GetParam().scale <= 1000000 && !clampedAtALimit) {
                EXPECT_EQ(back, pixel) << x << "," << y;
            }
        }
}

TEST_P(ScreenGeoConversionTest, PositionsRoundTheWorldMatchTheProjection)
{
    // Positions from pole to pole and all round the circle, the 180th meridian among them.
    for (double lat = -90.0; lat <= 90.0; lat += 7.25)
        for (double lon = -180.0; lon <= 180.0; lon += 11.5) {
            const GeoPoint g = toGeoPoint(lon, lat);
            ASSERT_EQ(conversion.toScreen(g, client), oldScreen(g)) << lon << "," << lat;
        }
    for (const GeoPoint g : {toGeoPoint(180.0, 0.0), toGeoPoint(-180.0, 45.0), GeoPoint{INT32_MIN, 0}, GeoPoint{INT32_MAX, 0x40000000}})
        EXPECT_EQ(conversion.toScreen(g, client), oldScreen(g));
}

TEST_P(ScreenGeoConversionTest, WindowOfAnotherSizeMatchesTheProjection)
{
    // The window was resized after the frame was taken: its rows are not those of the tables.
    const QSize other(800, 601);
    for (int y = -50; y <= 700; y += 13)
        for (int x = -50; x <= 900; x += 71) {
            const QPoint pixel(x, y);
            const GeoPoint g = conversion.toGeo(pixel, other);
            const GeoPoint old = projection.toGeoF(viewport.screenToPlaneF(QPointF(ce::clientToCentred(pixel, other))));
            ASSERT_EQ(g.lat, old.lat) << x << "," << y;
            ASSERT_EQ(g.lon, old.lon) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenGeoConversionTest, ::testing::ValuesIn(kFrames),
                         [](const ::testing::TestParamInfo<Frame>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace korvan::chartview::test
