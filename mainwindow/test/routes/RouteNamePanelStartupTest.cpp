// The route name panel through the program's start-up: a click opens the object information
// window on the monitored waypoint of the stored route being monitored, and does nothing
// without route monitoring.

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "routemonitor/RoutePanelTexts.h"
#include "objects/windows/TQueryDlg.h"
#include "overlay/objects/ObjectStoreWrites.h"
#include "platform/vcl/Panel.h"

namespace korvan::mainwindow {
namespace {

// Holds the window a test starts and clears the global primary route afterwards, so a route loaded
// by one test isn't left for the next.
class RouteNamePanelStartupTest : public test::StartedWindowTest {
protected:
    // The destructor body runs before members are destroyed, so the route is emptied while the
    // form still exists.
    ~RouteNamePanelStartupTest() override { core::PrimaryRoute = {}; }
    std::unique_ptr<TForm1> form;
};

TEST_F(RouteNamePanelStartupTest, AClickOpensTheMonitoredWaypointOfTheStoredRoute)
{
    form = std::make_unique<TForm1>();
    StartShown(*form, false);
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open);
    form->ShowRouteMonitorValues({});  // the panel's labels are made as monitoring first fills them
    // findChild matches both type and object name and gives null otherwise, so the label has to
    // exist before this lookup.
    auto* name = form->WpPanel->findChild<QLabel*>("pnRouteName");
    auto* query = form->findChild<objects::TQueryDlg*>("QueryDlg");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(query, nullptr);

    // A stored route of three waypoints, in route 1.
    constexpr int32_t kRoute = 8201;
    rec::RecordEngine& engine = objects->store.Engine();
    // The points share the route's id and are numbered 1 to 3, at latitudes 59.00, 59.05 and 59.10
    // on one longitude.
    for (int n = 0; n < 3; ++n) {
        objects::PointRecord p;
        p.id = kRoute;
        p.number = uint16_t(n + 1);
        p.lat = objects::StoreUnits(59.0 + 0.05 * n);
        p.lon = objects::StoreUnits(10.5);
        ASSERT_EQ(engine.InsertRecord(objects::kPointFile, rec::Bytes(p)), 0);
        // The header is written once, on the first pass, and takes its position from point 1.
        if (n > 0) continue;
        objects::IdRecord h;
        h.kind = objects::kKindRoute;
        h.id = kRoute;
        h.lat1 = p.lat;
        h.lon1 = p.lon;
        h.type = 2;
        ASSERT_EQ(engine.InsertRecord(objects::kIdFile, rec::Bytes(h)), 0);
    }
    core::PrimaryRoute = {};
    objects::RouteLoadOutcome outcome;
    ASSERT_TRUE(objects->store.LoadStoredRoute(kRoute, core::PrimaryRoute, {}, outcome));
    ASSERT_EQ(core::PrimaryRoute.count, 3);

    // This click comes first because the window is still hidden; after the second click,
    // visibility would prove nothing.
    QTest::mouseClick(name, Qt::LeftButton);
    EXPECT_FALSE(query->isVisible()) << "nothing without route monitoring";

    routemonitor::RouteMonitorState& monitor = form->RouteMonitoringWork().Monitor().MutableState();
    // A full copy, since monitor is a reference to the form's live state.
    const routemonitor::RouteMonitorState saved = monitor;
    monitor.RouteMonitoringOn = true;
    monitor.ToWaypoint = 1;
    QTest::mouseClick(name, Qt::LeftButton);
    // mouseClick delivers its events before returning, so the state can be put back here; a
    // failing ASSERT below leaves the test at once and would skip a later restore.
    monitor = saved;
    ASSERT_TRUE(query->isVisible());
    EXPECT_EQ(query->Pick().header.id, kRoute);
    EXPECT_EQ(query->Pick().waypoint, 1);
    query->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
