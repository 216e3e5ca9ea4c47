// Route 1's routing result on the chart after the program's real start-up on the NOAA cell, by
// day and by night: its legs coloured in the chart image by the limits while the routing window
// shows, and the route position marker that the graph's cursor puts at the route's position at
// the cursor's time, drawn on the overlay at once and taken off when the window hides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ChartProbes.h"
#include "mainwindow/test/NoaaChartFixture.h"
#include "outside/chartengine/geo/GreatCircle.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "objects/windows/TWpDlg.h"
#include "overlay/OverlayPainter.h"
#include "routingformats/test/SWRoutingFixtures.h"
#include "tests/TestSupport.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"

namespace korvan::mainwindow::test {
namespace {

using namespace routingformats::SWRouting::test;

class RoutingColouringChartTest : public NoaaChartStartupTest {
protected:
    ~RoutingColouringChartTest() override
    {
        window.reset();
        core::PrimaryRoute.routeId = 0;
    }
    // A routed route of four waypoints across the view's centre, an hour apart, its middle leg
    // in 50 kn of wind (over the 40 kn limit), the others in 20 kn.
    std::string ResponseAcross(const ce::GeoPoint& centre)
    {
        std::string waypoints;
        const char* times[4] = {"2024-03-05T00:00:00", "2024-03-05T01:00:00", "2024-03-05T02:00:00", "2024-03-05T03:00:00"};
        for (int i = 0; i < 4; ++i) {
            ce::GeoPoint p{};
            const double east = -0.6 + 0.4 * i;  // NM
            ce::geo::DirPosComputation(centre, p, ce::geo::deg2rad(east < 0 ? 270 : 90), std::abs(east));
            FixtureWaypoint w;
            w.lat = ce::geo::nrm2deg(p.lat);
            w.lon = ce::geo::nrm2deg(p.lon);
            w.time = times[i];
            w.windSpeed = i == 1 ? 50 : 20;
            w.speed = 0.4;  // 0.4 NM in the hour
            waypoints += PerformanceWaypointXml(w, i + 1);
        }
        return ResponseXml("REQ-CHART", "EvaluateRoute", "<RouteId>Chart run (evaluated)</RouteId>", waypoints,
                           "<TotalDistance>1.2</TotalDistance>");
    }
    std::unique_ptr<weatherrouting::TSWRoutingDlg> window;
};

int Differing(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST_F(RoutingColouringChartTest, TheGraphCursorMarksRouteOnesPositionOnTheChart)
{
    if (!StartOnTheNoaaCell()) GTEST_SKIP() << "KORVAN_SHARED_DATA with the NOAA cell is missing";
    home().write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\n");
    window = std::make_unique<weatherrouting::TSWRoutingDlg>();
    const ce::GeoPoint centre = chartview::test::firstCellCentre(*db);
    core::PrimaryRoute.routeId = 4711;
    form->iTimers1Timer3(nullptr);  // route 1 followed: the ticks leave slot 1 as loaded below
    home().write("Routing/REQ-CHART.prc", FullRequest());
    ASSERT_TRUE(window->Manager()->LoadResponseFile(home().write("Routing/REQ-CHART.rsp", ResponseAcross(centre)), 1))
        << window->Manager()->GetLastError();
    ASSERT_FALSE(window->Manager()->GetRoutePoints(1)->empty());
    form->OwnShipDataReady = true;  // the route markers are drawn with own-ship data
    form->PaintOverlay(false);  // measures the view

    // The colouring points of slot 1: within limits, then over the wind limit on the middle leg.
    const std::vector<core::TWRoutePoint>& points = *window->Manager()->GetRoutePoints(1);
    EXPECT_EQ(points.front().AlarmResult, weatherrouting::kWithinLimits);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(),
                            [](const core::TWRoutePoint& p) { return p.AlarmResult == weatherrouting::kOverLimit; }));

    for (const int scheme : {core::kSchemeDay, core::kSchemeNight}) {
        ASSERT_TRUE(ChooseScheme(*form, *harness, scheme));
        // The coloured legs go into the chart image under the overlay, only while the window shows.
        window->hide();
        form->RepaintChart();
        const QImage plain = form->OverlayPainter_->ChartImage();
        window->ShowTable();
        ASSERT_TRUE(window->isVisible());
        form->RepaintChart();
        const QImage coloured = form->OverlayPainter_->ChartImage();
        EXPECT_GT(Differing(plain, coloured), 100) << "scheme " << scheme << ": the coloured legs";
        const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
        const std::filesystem::path review = std::filesystem::path(dir ? dir : ".") / "review";
        std::filesystem::create_directories(review);
        coloured.save(QString::fromStdString(
            (review / (scheme == core::kSchemeNight ? "chart-image-routing-night.png" : "chart-image-routing-day.png")).string()));
        window->ShowGraph();
        form->PaintOverlay(false);
        const QImage before = form->OverlayPainter_->OverlayImage();
        // The graph's cursor on the middle leg: route 1's marker there, on the overlay at once.
        window->CMapWeatherGraph->MoveCursorTo(window->TimeSeriesProvider->Series(4, 15).at(1).time + 0.5 / 24);
        EXPECT_TRUE(form->WpDlg->Table().PlannedPos1Valid);
        const QImage marked = form->OverlayPainter_->OverlayImage();
        EXPECT_GT(Differing(before, marked), 15) << "scheme " << scheme << ": the route position marker";
        form->ChartViewChanged();
        form->RepaintChart();
        SaveReview(scheme == core::kSchemeNight ? "chart-routing-night.png" : "chart-routing-day.png");
        window->hide();
        EXPECT_FALSE(form->WpDlg->Table().PlannedPos1Valid) << "hidden, the window takes its markers off";
    }
    window->hide();
}

}  // namespace
}  // namespace korvan::mainwindow::test
