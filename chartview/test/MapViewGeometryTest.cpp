#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include <QCoreApplication>

#include "chartview/test/ViewFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/view/Projection.h"

namespace korvan::chartview::test {
namespace {

using ce::geo::nrm2deg;
using ce::geo::toGeoPoint;

// A ready view without charts on a window of the given size (no background drawing: the
// conversions follow the start values each row applies).
class GeometryView : public ::testing::Test {
protected:
    void SetUp() override { startOn(QSize(1280, 1024)); }
    void startOn(QSize size)
    {
        h = std::make_unique<ViewHarness>(size);
        ASSERT_TRUE(h->view.Init(&h->window, kMainView, nullptr));
        h->view.SetMapManager(&h->manager);
        h->view.SetPresentationReady(true);
    }
    void apply(double lonDeg, double latDeg, double scale, double rotation)
    {
        TMapViewInitialValues v = defaultInitialValues();
        v.centre = toGeoPoint(lonDeg, latDeg);
        v.scale = scale;
        v.rotation = rotation;
        v.screenWidth = 1280;  // 19 inch 4:3 at 1280 pixels: 3315 pixels per metre
        ASSERT_EQ(h->view.ApplyInitialValues(&v), 0);
    }
    GeoPoint geo(int x, int y)
    {
        GeoPoint g{};
        EXPECT_TRUE(h->view.ScreenToGeo(QPoint(x, y), g));
        return g;
    }
    std::unique_ptr<ViewHarness> h;
};

TEST_F(GeometryView, PixelDensityOfTheScreen)
{
    // Without start values the 1280-pixel screen is taken as 323.8 mm wide.
    EXPECT_EQ(h->view.pixelsPerMetreX(), 3953);
    EXPECT_EQ(h->view.pixelsPerMetreY(), 3953);
    // A 19-inch 4:3 screen 1280 pixels wide.
    apply(10, 59, 35000, 0);
    EXPECT_EQ(h->view.pixelsPerMetreX(), 3315);
    EXPECT_EQ(h->view.pixelsPerMetreY(), 3315);
}

// One row: a view, a pixel offset from the window centre, and where that pixel must lie.
struct ConversionRow {
    const char* what;
    double lon, lat, scale, rotation;
    int dx, dy;            // pixel offset from the centre (x right, y down)
    double bearingDeg;     // expected bearing from the centre to the pixel's position
};

class Conversions : public GeometryView, public ::testing::WithParamInterface<ConversionRow> {};

// A screen metre shows `scale` metres of ground at the view centre, in the direction the
// rotation puts there, and every pixel converts back to itself.
TEST_P(Conversions, ScaleBearingAndRoundTrip)
{
    const ConversionRow& r = GetParam();
    apply(r.lon, r.lat, r.scale, r.rotation);
    const GeoPoint centre = geo(640, 512);
    EXPECT_NEAR(nrm2deg(centre.lat), r.lat, 1e-6) << r.what;
    EXPECT_NEAR(nrm2deg(int32_t(uint32_t(centre.lon) - uint32_t(toGeoPoint(r.lon, 0).lon))), 0, 1e-6) << r.what;

    const GeoPoint p = geo(640 + r.dx, 512 + r.dy);
    double nm = 0, bearing = 0;
    ASSERT_EQ(ce::geo::InvPosComputation(centre, p, &nm, &bearing), 0);
    const double pixels = std::hypot(r.dx, r.dy);
    const double expectedMetres = pixels / h->view.pixelsPerMetreX() * r.scale;
    EXPECT_NEAR(nm * 1852.0, expectedMetres, expectedMetres * 0.01) << r.what;
    double b = ce::geo::rad2deg(bearing);
    if (b < 0) b += 360;
    EXPECT_NEAR(std::remainder(b - r.bearingDeg, 360.0), 0, 0.5) << r.what;

    for (QPoint pixel : {QPoint(0, 0), QPoint(1279, 0), QPoint(0, 1023), QPoint(1279, 1023), QPoint(640 + r.dx, 512 + r.dy),
                         QPoint(17, 901)}) {
        QPoint back;
        ASSERT_TRUE(h->view.GeoToScreen(geo(pixel.x(), pixel.y()), back));
        EXPECT_LE((back - pixel).manhattanLength(), 0) << r.what << " pixel " << pixel.x() << "," << pixel.y();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Conversions,
    ::testing::Values(ConversionRow{"Oslofjord east", 10.6436, 59.0951, 35000, 0, 400, 0, 90},
                      ConversionRow{"Oslofjord north", 10.6436, 59.0951, 35000, 0, 0, -400, 0},
                      ConversionRow{"equator", 0, 0, 50000, 0, -300, 0, 270},
                      ConversionRow{"Chesapeake Bay", -76.33, 38.75, 20000, 0, 300, 300, 135},
                      ConversionRow{"course up 90", 10.6436, 59.0951, 35000, 90, 0, -400, 90},
                      ConversionRow{"course up 225", -76.33, 38.75, 12000, 225, 0, -300, 225},
                      ConversionRow{"east across 180", 179.99, -17.0, 50000, 0, 500, 0, 90},
                      ConversionRow{"west across 180", -179.99, 52.0, 50000, 0, -500, 0, 270},
                      ConversionRow{"far north", 20.0, 80.5, 10000, 0, 300, 0, 90},
                      ConversionRow{"far south", 166.0, -78.0, 10000, 0, 0, 300, 180}));

TEST_F(GeometryView, PositionsAcrossThe180thMeridianLieBesideEachOther)
{
    apply(179.995, 10, 20000, 0);
    const GeoPoint east = geo(1000, 512);
    EXPECT_LT(nrm2deg(east.lon), -179.9);  // past 180 the longitudes run on from -180
    QPoint a, b;
    ASSERT_TRUE(h->view.GeoToScreen(toGeoPoint(179.99, 10), a));
    ASSERT_TRUE(h->view.GeoToScreen(toGeoPoint(-179.99, 10), b));
    EXPECT_LT(a.x(), 640);
    EXPECT_GT(b.x(), 640);
    EXPECT_NEAR(b.x() - a.x(), ce::geo::deg2rad(0.02) * ce::kEarthRadiusMetres * std::cos(ce::geo::deg2rad(10)) / 20000 * h->view.pixelsPerMetreX(), 2);
    GeoRect r{};
    ASSERT_TRUE(h->view.GetViewRect(r));
    EXPECT_GT(r.west, r.east);  // the visible rectangle crosses 180 degrees
    EXPECT_TRUE(h->view.IsPointVisible(toGeoPoint(-179.995, 10)));
    EXPECT_TRUE(h->view.IsPointVisible(toGeoPoint(179.995, 10)));
    EXPECT_FALSE(h->view.IsPointVisible(toGeoPoint(0, 10)));
}

TEST_F(GeometryView, ScaleClampsAndDrawScaleLimits)
{
    apply(10, 59, 35000, 0);
    MapView& v = h->view;
    struct Row {
        double request;
        bool extended;
        int32_t scale;
        uint32_t limit;
    };
    // Below the smallest scale the view shows 1:25; the draw-scale limit caps at 7200002
    // with the extended limit and 20000000 without.
    for (const Row& r : {Row{0.5, false, 25, 0}, Row{35000.7, false, 35000, 0}, Row{10000000, true, 0, 7200002},
                         Row{10000000, false, 0, 0}, Row{3e7, false, 0, 20000000}}) {
        v.SetExtendedScaleLimit(r.extended);
        ASSERT_TRUE(v.SetScale(r.request, 0));
        if (r.scale) {
            EXPECT_EQ(v.scale(), r.scale) << r.request;
        }
        EXPECT_EQ(v.drawScaleLimit(), r.limit) << r.request << (r.extended ? " extended" : "");
        v.SetScale(35000, 0);
    }
}

TEST_F(GeometryView, WholeWorldScaleIsCutToTheEquatorOnTheScreen)
{
    startOn(QSize(1200, 1000));
    apply(10, 59, 35000, 0);
    h->view.SetPixelDensity(3953, 3953);
    ASSERT_TRUE(h->view.SetScale(300000000, 0));
    EXPECT_EQ(h->view.scale(), 158416540);  // 40075016.68557849 x 3953 / 1000
    EXPECT_EQ(h->view.center().lat, 0);
}

TEST_F(GeometryView, RotationCentreAndLatitudeLimit)
{
    apply(10, 59, 35000, 0);
    MapView& v = h->view;
    EXPECT_TRUE(v.SetRotation(-90));
    EXPECT_DOUBLE_EQ(v.rotation(), 270);
    EXPECT_FALSE(v.SetRotation(360));
    EXPECT_DOUBLE_EQ(v.rotation(), 270);
    EXPECT_FALSE(v.SetCenter(v.center()));  // unchanged: no redraw

    ce::ViewLimits limits;
    limits.latitudeLimit = ce::kLatitude85;
    v.SetLimits(limits);
    v.SetRotation(0);
    ASSERT_TRUE(v.SetCenter(toGeoPoint(10, 89)));
    EXPECT_LE(v.center().lat, ce::kLatitude85);
    GeoRect r{};
    ASSERT_TRUE(v.GetViewRect(r));
    EXPECT_LE(r.north, ce::kLatitude85 + 2);  // the view's top edge stays at 85 degrees
    EXPECT_GT(nrm2deg(v.center().lat), 84.9);
}

TEST_F(GeometryView, AScreenOfNoSizeIsRefused)
{
    apply(10, 59, 35000, 0);
    const struct {
        double diagonal, aspectWidth, aspectHeight;
        int32_t width;
    } noSize[] = {
        {0, 0, 0, 1280},
        {19, 4, 3, 0},
        {-0.2, 4, 3, 1280},  // no monitor size known, less the margin: 0.2 inches, not a screen
        {19, -4, -3, 1280},
    };
    for (const auto& s : noSize) {
        // The refusal is written to the error log, the setting being wrong.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(h->view.SetScreenSize(s.diagonal, s.aspectWidth, s.aspectHeight, s.width, 1024)) << s.diagonal;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("<MapView::SetScreenSize> screen size refused"), std::string::npos)
            << s.diagonal;
    }
    EXPECT_EQ(h->view.pixelsPerMetreX(), 3315);
    ViewHarness other;
    TMapViewInitialValues broken = defaultInitialValues();
    broken.screenDiagonal = 0;
    broken.aspectWidth = 0;
    ASSERT_TRUE(other.view.Init(&other.window, kMainView, &broken));
    EXPECT_EQ(other.view.pixelsPerMetreX(), 3953);  // the screen's own density stays
}

TEST_F(GeometryView, ConversionsWithoutOutputsOrWindow)
{
    int32_t lat = 0, lon = 0;
    EXPECT_EQ(h->view.ScreenToGeoCoords(0, 0, nullptr, &lon), korvan::win::E_POINTER);
    int x = 5;
    EXPECT_EQ(h->view.GeoToScreenCoords(0, 0, &x, nullptr), korvan::win::E_POINTER);
    EXPECT_EQ(x, 0);
    MapView bare;
    EXPECT_EQ(bare.ScreenToGeoCoords(0, 0, &lat, &lon), korvan::win::E_NOINTERFACE);
    EXPECT_FALSE(bare.SetScale(1000, 0));  // not ready
    EXPECT_EQ(bare.GetScale(), 0.0);
}

TEST_F(GeometryView, ZoomToSegmentFitsBothEnds)
{
    apply(10, 59, 35000, 0);
    ASSERT_EQ(h->view.ZoomToSegment(59.0, 10.0, 59.2, 10.4, true), 0);
    h->view.ApplyViewState([&] {
        TMapViewInitialValues v = defaultInitialValues();
        v.centre = h->view.center();
        v.scale = h->view.scale();
        v.screenWidth = 1280;
        return v;
    }());
    QPoint a, b;
    ASSERT_TRUE(h->view.GeoToScreen(toGeoPoint(10.0, 59.0), a));
    ASSERT_TRUE(h->view.GeoToScreen(toGeoPoint(10.4, 59.2), b));
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_TRUE(screen.contains(a) && screen.contains(b));
    EXPECT_GT(std::abs(b.x() - a.x()), 300);  // fills a good part of the window
    // Equal points already on the screen change nothing.
    const GeoPoint before = h->view.center();
    EXPECT_EQ(h->view.ZoomToSegment(59.1, 10.2, 59.1, 10.2, false), 0);
    EXPECT_EQ(h->view.center(), before);
}

// A short segment: its larger extent at the first trial scale (right minus left pixels, as a
// screen rectangle spans them) times 1.25 fills the smaller window side.
TEST_F(GeometryView, ZoomToSegmentTakesTheSegmentsExtentInPixels)
{
    apply(10, 59, 35000, 0);
    const GeoPoint a = toGeoPoint(10.0, 59.0), b = toGeoPoint(10.0011, 59.0003);
    ASSERT_EQ(h->view.ZoomToSegment(59.0, 10.0, 59.0003, 10.0011, true), 0);
    ce::Projection trial;
    trial.setScreenSize(QSize(1280, 1024));
    ce::ProjectionInit at;
    at.scale = 10000;  // the first trial scale, where the segment already spans pixels both ways
    at.center = GeoPoint{int32_t(uint32_t(a.lon) + (uint32_t(b.lon) - uint32_t(a.lon)) / 2), int32_t((int64_t(a.lat) + b.lat) / 2)};
    at.pixelsPerMetreX = at.pixelsPerMetreY = h->view.pixelsPerMetreX();
    ASSERT_EQ(trial.put(at), 0);
    QRect plane;
    ASSERT_EQ(trial.rectToPlane(GeoRect{a.lon, a.lat, b.lon, b.lat}, plane), 0);
    plane = plane.normalized();
    const int width = plane.right() - plane.left(), height = plane.bottom() - plane.top();
    ASSERT_GT(width, 10);
    ASSERT_GT(height, 0);
    EXPECT_EQ(h->view.GetScale(), std::floor(10000.0 * 1.25 * std::max(width, height) / 1024.0));
}

// A tool window of the program over the chart's right part: the uncovered part is what the
// view shows and centres things in.
TEST_F(GeometryView, WindowsOverTheChartNarrowItsVisiblePart)
{
    startOn(QSize(800, 600));
    h->window.move(100, 100);
    apply(10, 59, 35000, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(h->view.GetVisibleMargins(), QMargins());
    GeoRect whole{};
    ASSERT_TRUE(h->view.GetViewRect(whole));
    EXPECT_EQ(h->view.CenterForVisibleArea(toGeoPoint(10, 59)), toGeoPoint(10, 59));

    QWidget panel(&h->window, Qt::Tool);
    const QPoint topLeft = h->window.mapToGlobal(QPoint(800 - 200, 0));
    panel.setGeometry(topLeft.x(), topLeft.y(), 200, 600);
    panel.show();
    QCoreApplication::processEvents();
    // The panel's frame covers too.
    const int right = h->window.mapToGlobal(QPoint(799, 0)).x() - panel.frameGeometry().left() + 1;
    EXPECT_GE(right, 200);
    EXPECT_EQ(h->view.GetVisibleMargins(), QMargins(0, 0, right, 0));
    GeoRect visible{};
    ASSERT_TRUE(h->view.GetViewRect(visible));
    EXPECT_EQ(visible.west, whole.west);
    EXPECT_LT(visible.east, whole.east);
    EXPECT_FALSE(h->view.IsPointVisible(geo(800 - 100, 300)));
    EXPECT_TRUE(h->view.IsPointVisible(geo(100, 300)));
    // A position is centred in the uncovered part: 100 pixels left of the window's centre.
    const GeoPoint centre = h->view.CenterForVisibleArea(toGeoPoint(10, 59));
    EXPECT_GT(centre.lon, toGeoPoint(10, 59).lon);
    EXPECT_NEAR(centre.lat, toGeoPoint(10, 59).lat, ce::geo::deg2nrm(0.0005));

    // A child panel along the top edge narrows it too.
    QWidget strip(&h->window);
    strip.setGeometry(0, 0, 800, 40);
    strip.show();
    EXPECT_EQ(h->view.GetVisibleMargins(), QMargins(0, 40, right, 0));
    strip.hide();

    // A window of another owner does not count.
    const QPoint origin = h->window.mapToGlobal(QPoint(0, 0));
    QWidget stranger(nullptr, Qt::Tool);
    stranger.setGeometry(origin.x(), origin.y(), 100, 600);
    stranger.show();
    EXPECT_EQ(h->view.GetVisibleMargins(), QMargins(0, 0, right, 0));
    // A panel over the centre and the whole left side: measured from the first uncovered point
    // on the walk from the centre towards the bottom right corner.
    panel.setGeometry(origin.x(), origin.y(), 450, 600);
    QCoreApplication::processEvents();
    const int left = panel.frameGeometry().right() - origin.x() + 1;
    EXPECT_GE(left, 450);
    EXPECT_EQ(h->view.GetVisibleMargins(), QMargins(left, 0, 0, 0));
    // A small one over the centre alone reaches no edge.
    const QPoint middle = h->window.mapToGlobal(QPoint(350, 250));
    panel.setGeometry(middle.x(), middle.y(), 100, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(h->view.GetVisibleMargins(), QMargins());
}

// Fill patterns are anchored where the scale last changed, so they move with the chart when it
// is panned, until the anchor lies more than 10000 pixels away.
TEST_F(GeometryView, PatternOriginFollowsPansAndReanchorsFarAway)
{
    apply(10, 59, 35000, 0);
    ASSERT_TRUE(h->view.SetScale(30000, 0));  // the anchor: the centre at this scale change
    h->view.ApplyViewState([&] {              // the shown geometry follows (no drawing here)
        TMapViewInitialValues v = defaultInitialValues();
        v.centre = h->view.center();
        v.scale = h->view.scale();
        v.screenWidth = 1280;
        return v;
    }());
    QPoint origin;
    ASSERT_EQ(h->view.GetPatternOrigin(origin), 0);
    EXPECT_EQ(origin, QPoint(640, 512));
    ASSERT_TRUE(h->view.SetCenterAtScreenPoint(QPoint(740, 462)));
    ASSERT_EQ(h->view.GetPatternOrigin(origin), 0);
    EXPECT_NEAR(origin.x(), 540, 1);
    EXPECT_NEAR(origin.y(), 562, 1);
    // 20000 pixels east: the anchor moves to the new centre.
    GeoPoint far{};
    ASSERT_TRUE(h->view.ScreenToGeo(QPoint(640 + 20000, 512), far));
    ASSERT_TRUE(h->view.SetCenter(far));
    ASSERT_EQ(h->view.GetPatternOrigin(origin), 0);
    EXPECT_EQ(origin, QPoint(640, 512));
    MapView bare;
    EXPECT_EQ(bare.GetPatternOrigin(origin), korvan::win::S_FALSE);
}

}  // namespace
}  // namespace korvan::chartview::test
