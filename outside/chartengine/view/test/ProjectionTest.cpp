/*
 * Tests the way from a view's parameters to pixels: the clamps on the projection record, the
 * projection itself, the chart rotation and the scale bands. Most cases build a record with at(),
 * put it into a Projection and compare plane pixels or GeoPoint units with figures worked out by
 * hand. Tolerances allow for rounding to whole pixels or units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"
#include "outside/chartengine/view/ScaleBands.h"
#include "outside/chartengine/view/ViewGeometry.h"
#include "outside/chartengine/view/Viewport.h"

namespace ce {
namespace {

// The default density is the one defaultPixelsPerMetre gives for a screen 1280 pixels wide:
// 12800000 / 3238 = 3953.06.
ProjectionInit at(double lonDeg, double latDeg, int32_t scale, int32_t ppm = 3953)
{
    ProjectionInit p;
    p.center = geo::toGeoPoint(lonDeg, latDeg);
    p.scale = scale;
    p.pixelsPerMetreX = p.pixelsPerMetreY = ppm;
    return p;
}

TEST(ViewGeometry, FiguresOfTheViewGeometry)
{
    EXPECT_EQ(kLatitude85, mulDiv(85, 0x40000000, 90));
    EXPECT_EQ(defaultPixelsPerMetre(1280), 3953);
    EXPECT_EQ(screenPixelDensity(19.0, 4.0, 3.0, 1600), 4144);  // 1600 / (4 * 3.8 * 0.0254) = 4144.2
    // -21 / 2 is -10.5, which rounds away from zero to -11.
    EXPECT_EQ(mulDiv(-7, 3, 2), -11);
    EXPECT_EQ(mulDiv(1, 1, 0), -1);
    EXPECT_EQ(clientToCentred(QPoint(0, 0), QSize(1280, 1024)), QPoint(-640, 512));
    EXPECT_EQ(centredToClient(QPoint(-640, 512), QSize(1280, 1024)), QPoint(0, 0));
}

TEST(ViewGeometry, ClampsOfTheViewParameters)
{
    struct Case {
        const char* what;
        ProjectionInit in;
        ViewLimits limits;
        QSize client;
        int32_t scale;
        double latDeg;  // NaN: only checked to lie within 85 degrees of view edges
    };
    // The world walk is off in these cases, so that it cannot move a centre latitude the other
    // clamps are checked on.
    ViewLimits noWorld;
    noWorld.keepInsideWorld = false;
    ViewLimits lat85 = noWorld;
    lat85.latitudeLimit = kLatitude85;
    const Case cases[] = {
        {"world clamp", at(10, 40, 300000000), noWorld, QSize(1000, 1200), 158416540, 0.0},
        {"below the minimum", at(10, 40, 3), noWorld, QSize(1000, 1000), 25, 40.0},
        {"above the maximum", at(10, 40, 600000000), ViewLimits{0, 25, 1000000, false}, QSize(1000, 1000), 1000000, 40.0},
        {"latitude limit", at(10, 89, 50000), lat85, QSize(1000, 1000), 50000, 85.0},
        {"small scale that fits", at(10, 0, 20000000), noWorld, QSize(1000, 1000), 20000000, 0.0},
    };
    for (const Case& c : cases) {
        // The clamp works in place, so each case runs on a copy.
        ProjectionInit rec = c.in;
        clampViewParameters(rec, c.limits, c.client);
        // World clamp: the smaller side is 1000 / 3953 = 0.25297 m of screen, and 40075016.69 /
        // 0.25297 truncates to 158416540. The last case is above 10000000 too, but shows only
        // about 5060 km of the equator and keeps its scale.
        EXPECT_EQ(rec.scale, c.scale) << c.what;
        EXPECT_NEAR(geo::nrm2deg(rec.center.lat), c.latDeg, 1e-6) << c.what;
    }
}

TEST(ViewGeometry, KeepInsideWorldMovesTheCentreUntilTheViewEndsAt85Degrees)
{
    // The two signs make first the north edge, then the south edge, pass the limit.
    for (double lat : {84.0, -84.0}) {
        ProjectionInit rec = at(0, lat, 20000000);
        keepInsideWorld(rec, QSize(1280, 1024));
        Projection p;
        p.setScreenSize(QSize(1280, 1024));
        p.put(rec);
        GeoRect view{};
        ASSERT_EQ(p.viewRect(view), 0);
        // The slack of 2000 units is about 0.00017 degrees.
        EXPECT_LE(view.north, kLatitude85 + 2000) << lat;
        EXPECT_GE(view.south, -kLatitude85 - 2000) << lat;
        // The centre must really have moved towards the equator; a record left as it was would
        // fail here.
        EXPECT_LT(std::abs(geo::nrm2deg(rec.center.lat)), std::abs(lat)) << lat;
    }
    ProjectionInit inside = at(5, 50, 50000);
    keepInsideWorld(inside, QSize(1280, 1024));
    // A view some 13 km high at 50 degrees is far from either limit, so its centre must not change
    // by even one unit.
    EXPECT_EQ(inside.center, at(5, 50, 50000).center);
}

TEST(Projection, TrueScaleAtTheCentre)
{
    // One screen metre (3953 pixels) shows `scale` metres of ground east-west and north-south.
    for (double lat : {0.0, 45.0, 60.0, -70.0}) {
        Projection p;
        ASSERT_EQ(p.put(at(10, lat, 10000)), 0);
        const double metres = 100.0;  // ground; one centimetre of screen at 1:10000
        // A degree of longitude shrinks with the cosine of the latitude, so at 60 degrees the same
        // 100 m take twice the longitude they take at the equator.
        const double dLon = metres / (kEarthRadiusMetres * std::cos(geo::deg2rad(lat))) * 180 / M_PI;
        const double dLat = metres / kEarthRadiusMetres * 180 / M_PI;
        // 100 m at 1:10000 are 0.01 m of screen, and 0.01 * 3953 = 39.53 pixels.
        EXPECT_NEAR(p.toPlaneF(geo::toGeoPoint(10 + dLon, lat)).x(), 39.53, 0.01) << lat;
        EXPECT_NEAR(p.toPlaneF(geo::toGeoPoint(10, lat + dLat)).y(), 39.53, 0.05) << lat;
    }
}

TEST(Projection, RoundTripsAndThe180thMeridian)
{
    Projection p;
    p.setScreenSize(QSize(1280, 1024));
    ASSERT_EQ(p.put(at(179.99, -17, 50000)), 0);
    const GeoPoint east = geo::toGeoPoint(-179.99, -17.01);  // across 180 degrees
    const QPointF plane = p.toPlaneF(east);
    // The point lies 0.02 degrees east of the centre, about 168 pixels. Taken the long way round
    // it would fall far to the left.
    EXPECT_GT(plane.x(), 0);
    EXPECT_LT(plane.x(), 1280);
    for (const GeoPoint& g : {east, geo::toGeoPoint(179.98, -16.99), geo::toGeoPoint(180.0, -17)}) {
        QPoint pt;
        GeoPoint back{};
        ASSERT_EQ(p.toPlane(&g, &pt, 1), 0);
        ASSERT_EQ(p.toGeo(&pt, &back, 1), 0);
        // One pixel at 1:50000 is about 13 m: within 1e-3 minutes of arc after rounding to a pixel
        EXPECT_LE(std::abs(int32_t(uint32_t(back.lon) - uint32_t(g.lon))), 3000);
        EXPECT_LE(std::abs(back.lat - g.lat), 3000);
        // Without rounding to a pixel the latitude comes back to the very same unit.
        EXPECT_EQ(p.toGeoF(p.toPlaneF(g)).lat, g.lat);
    }
    const GeoPoint line[] = {geo::toGeoPoint(179.99, -17), east};
    geo::MapMetrics metrics;
    ASSERT_EQ(p.projectPolyline(line, 2, metrics), 0);
    EXPECT_EQ(metrics.type, geo::kMetricsLine);
    EXPECT_EQ(metrics.partCounts, std::vector<int32_t>{2});
    // The line starts at the view's centre, which is the plane's origin, and runs east, so its
    // second point is the right edge of the cover.
    EXPECT_EQ(metrics.points[0], (geo::PlanePoint{0, 0}));
    EXPECT_EQ(metrics.cover.right, metrics.points[1].x);
    // A line needs at least two points.
    EXPECT_EQ(p.projectPolyline(line, 1, metrics), korvan::win::E_INVALIDARG);
    GeoRect view{};
    ASSERT_EQ(p.viewRect(view), 0);
    EXPECT_GT(view.west, view.east);  // crosses 180 degrees
    QRect plane2;
    ASSERT_EQ(p.rectToPlane(view, plane2), 0);
    // Although west is greater than east, the rectangle must come out one screen wide and not as
    // the rest of the world.
    EXPECT_NEAR(plane2.width(), 1280, 2);
}

TEST(Projection, FitShowsTheRectangle)
{
    Projection p;
    p.setScreenSize(QSize(1000, 800));
    ASSERT_EQ(p.put(at(0, 0, 10000)), 0);
    ASSERT_EQ(p.fit(QRect(QPoint(100, 100), QPoint(2099, 599)), 0), 0);  // 2000 x 500 pixels
    // The width needs 2000 / 1000 = 2 times the scale, the height only 500 / 800. The larger
    // factor wins, so 10000 becomes 20000.
    EXPECT_EQ(p.scale(), 20000);
    EXPECT_EQ(p.fit(QRect(), 0), korvan::win::E_INVALIDARG);
}

TEST(Viewport, RotationPutsTheHeadingUp)
{
    Viewport v;
    v.setRotation(-90);
    EXPECT_DOUBLE_EQ(v.rotationDeg(), 270);
    v.setRotation(90);  // course east: east is up
    // A point due east on the plane lands straight above the centre.
    const QPointF up = v.planeToScreenF(QPointF(100, 0));
    EXPECT_NEAR(up.x(), 0, 1e-9);
    EXPECT_NEAR(up.y(), 100, 1e-9);
    QPoint pts[2] = {QPoint(37, -12), QPoint(-400, 250)};
    v.setRotation(33);
    v.planeToScreen(pts, 2);
    v.screenToPlane(pts, 2);
    // Each conversion rounds, so an exact return holds for these points but not for every point.
    EXPECT_EQ(pts[0], QPoint(37, -12));
    EXPECT_EQ(pts[1], QPoint(-400, 250));
    const QRect r = v.screenRectToPlane(QRect(-10, -10, 20, 20));
    // The corners run from -10 to 9; turned by 33 degrees they span -13.8 to 12.4, which gives 28
    // pixels after rounding outwards.
    EXPECT_GE(r.width(), 26);
}

TEST(ScaleBands, BandsOfLimits)
{
    const std::pair<uint32_t, int32_t> cases[] = {{1000000, 1}, {2000000, 8}, {50000, 4}, {5000001, 7},
                                                  {5000, 6},    {5001, 5},     {150001, 2}, {150000, 3}};
    // A limit belongs to the band of the larger scale: 150000 gives 3 and 150001 gives 2. Band
    // numbers do not simply follow the scale, as 2000000 gives 8 and 5000001 gives 7.
    for (auto [scale, band] : cases) EXPECT_EQ(scaleBandOf(scale), band) << scale;
    EXPECT_EQ(usageOfBand(8), 1);
    EXPECT_EQ(usageOfBand(0), 0);
}

}  // namespace
}  // namespace ce
