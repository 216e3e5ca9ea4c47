/*
 * Checks fitRect by projecting the fitted extent again and comparing it with the target rectangle
 * in plane pixels. Each case starts from a projection made by screenAt, which fitRect changes in
 * place. The second test covers the input that fitRect turns down and the two ends of the scale
 * range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/ObjectFit.h"

namespace ce {
namespace {

GeoRect rectOf(double west, double south, double east, double north)
{
    // For an extent over the 180th meridian west ends up numerically greater than east, as with
    // 179.5 and -179.7.
    const GeoPoint sw = geo::toGeoPoint(west, south), ne = geo::toGeoPoint(east, north);
    return {sw.lon, sw.lat, ne.lon, ne.lat};
}

Projection screenAt(double lon, double lat, int32_t scale)
{
    Projection p;
    p.setScreenSize(QSize(1280, 1024));
    ProjectionInit init;
    init.center = geo::toGeoPoint(lon, lat);
    init.scale = scale;
    p.put(init);
    return p;
}

// The plane rectangle of the extent after the fit, in floating pixels.
QRectF planeOf(const Projection& p, const GeoRect& r)
{
    // Unrounded plane points are used so that the comparison sees the error of the fit and not
    // that of whole pixels.
    const QPointF sw = p.toPlaneF(GeoPoint{r.west, r.south}), ne = p.toPlaneF(GeoPoint{r.east, r.north});
    return QRectF(sw, ne).normalized();
}

TEST(ObjectFit, TheExtentFillsTheTargetOnItsLargerSideAndSitsOnItsMiddle)
{
    struct Row {
        const char* legend;
        GeoRect extent;
        QRect target;  // plane pixels, y upwards
    } rows[] = {
        {"wide, whole screen", rectOf(10.0, 59.0, 10.4, 59.05), QRect(QPoint(-640, -512), QPoint(639, 511))},
        {"tall, whole screen", rectOf(10.0, 59.0, 10.02, 59.3), QRect(QPoint(-640, -512), QPoint(639, 511))},
        {"a target off the middle (covered margins)", rectOf(10.0, 59.0, 10.2, 59.1), QRect(QPoint(-400, -512), QPoint(639, 300))},
        {"over the 180th meridian", rectOf(179.5, -17.0, -179.7, -16.5), QRect(QPoint(-640, -512), QPoint(639, 511))},
        {"far from the view, near 80 N", rectOf(-20.0, 79.0, -10.0, 80.0), QRect(QPoint(-640, -512), QPoint(639, 511))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.legend);
        // The view starts at 0, 0, far from the extents, so the fit has to find both the centre
        // and the scale.
        Projection p = screenAt(0, 0, 35000);
        ASSERT_EQ(fitRect(row.extent, row.target, p), korvan::win::S_OK);
        const QRectF fitted = planeOf(p, row.extent);
        // As a QRectF the target keeps its pixel count: -400 to 639 is 1040 wide, with its middle
        // at 120.
        const QRectF target(row.target);
        // One side matches within a pixel, the other lies within the target.
        const bool byWidth = std::abs(fitted.width() - target.width()) < 1.5;
        const bool byHeight = std::abs(fitted.height() - target.height()) < 1.5;
        EXPECT_TRUE(byWidth || byHeight) << fitted.width() << " x " << fitted.height();
        EXPECT_LE(fitted.width(), target.width() + 1.5);
        EXPECT_LE(fitted.height(), target.height() + 1.5);
        EXPECT_NEAR(fitted.center().x(), target.center().x(), 1.0);
        EXPECT_NEAR(fitted.center().y(), target.center().y(), 1.0);
    }
}

TEST(ObjectFit, APointOrAnEmptyTargetLeavesTheProjectionAndTheScaleStaysInRange)
{
    Projection p = screenAt(10, 59, 35000);
    const ProjectionInit before = p.get();
    const QRect screen(QPoint(-640, -512), QPoint(639, 511));
    const GeoPoint point = geo::toGeoPoint(10.1, 59.1);
    // A point has no size to scale by: the answer is S_FALSE, while the empty target is an error.
    // Neither may touch the projection.
    EXPECT_EQ(fitRect(GeoRect{point.lon, point.lat, point.lon, point.lat}, screen, p), korvan::win::S_FALSE);
    EXPECT_EQ(fitRect(rectOf(10, 59, 11, 60), QRect(), p), korvan::win::E_INVALIDARG);
    EXPECT_EQ(p.get(), before);

    // A tiny extent would need a scale below 1:1; the whole world one above the largest.
    ASSERT_EQ(fitRect(GeoRect{point.lon, point.lat, point.lon + 1, point.lat + 1}, screen, p), korvan::win::S_OK);
    // One GeoPoint unit of latitude is 90 / 0x40000000 degrees, about 9 mm of ground, much less
    // than the screen's own height.
    EXPECT_EQ(p.scale(), kMinProjectionScale);
    ASSERT_EQ(fitRect(rectOf(-180, -80, 179.999, 80), QRect(QPoint(-2, -2), QPoint(2, 2)), p), korvan::win::S_OK);
    // The target is only five pixels wide and high. The extent ends at 179.999 because 180 is the
    // same meridian as -180 and would leave it no width.
    EXPECT_EQ(p.scale(), kMaxProjectionScale);
}

}  // namespace
}  // namespace ce
