// The routing window against the stand-in routing service run as its own process on a
// temporary exchange folder, through the program's real start-up: "Send Request" writes the
// current route's request, the service answers it, one poll collects and imports the answer,
// "Yes" takes it as route 1; its graph and tables show the service's values and the chart
// colours the route; a second, optimising request becomes route 2 and the comparison marks the
// better values.

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/weatherrouting/RoutingButton.h"
#include "mainwindow/links/overlay/ForRoutePainting.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "outside/chartengine/weathergraph/WeatherGraph.h"
#include "platform/vcl/StringGrid.h"
#include "routingformats/SWRoutingAcceptor.h"
#include "weatherrouting/SWRoutingManager.h"
#include "weatherrouting/window/TSWRoutingDlg.h"
#include "xmlbinding/xmlBContext.h"
#include "xmlbinding/xmlTextFile.h"

namespace korvan::mainwindow {
namespace {

namespace fs = std::filesystem;
namespace SW = routingformats::SWRouting;
using weatherrouting::TSWRoutingDlg;

// The service on the folder, ended with the test.
class RoutingService {
public:
    explicit RoutingService(const fs::path& folder)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(ROUTINGSVC_PROGRAM, {"--folder", QString::fromStdString(folder.string()), "--poll-ms", "50"});
        ready_ = process_.waitForStarted(5000) && !Expect("ready").empty();
    }
    ~RoutingService()
    {
        process_.write("quit\n");
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
    bool Ready() const { return ready_; }
    // The line that begins with `prefix`, within `ms`; empty when none came.
    std::string Expect(const std::string& prefix, int ms = 15000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            while (process_.canReadLine()) {
                const std::string line = process_.readLine().trimmed().toStdString();
                if (line.rfind(prefix, 0) == 0) return line;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            process_.waitForReadyRead(20);
        }
        return {};
    }

private:
    QProcess process_;
    bool ready_ = false;
};

class RoutingServiceEndToEndTest : public test::StartedWindowTest {
protected:
    ~RoutingServiceEndToEndTest() override
    {
        core::PrimaryRoute.routeId = core::SecondaryRoute.routeId = 0;
        core::ActiveRoute = &core::PrimaryRoute;
    }
    fs::path Exchange() { return home().path() / "exchange"; }
    // The current route, route 2: three waypoints down the Chesapeake Bay.
    static void SetCurrentRoute()
    {
        core::ActiveRoute = &core::SecondaryRoute;
        core::R_typ& route = *core::ActiveRoute;
        route.routeId = 7;
        route.count = 3;
        route.defaultSpeed = 120;
        std::snprintf(route.name, sizeof route.name, "%s", "Bay run");
        for (int i = 0; i < route.count; ++i) {
            route.waypoints[i].lat = ce::geo::deg2nrm(38.9 - 0.1 * i);
            route.waypoints[i].lon = ce::geo::deg2nrm(-76.4);
            route.waypoints[i].legDistance = 6;
            route.waypoints[i].legCourse = 180;
        }
    }
    // "Send Request" with the goal; the service's answer collected by one poll and taken with
    // "Yes", its result loaded with it.
    void RequestAndTake(weatherrouting::RoutingGoal goal, const std::string& id, RoutingService& service)
    {
        window->NextRequestId = [id] { return id; };
        // The routing button opens the request page while the selected slot has no result.
        if (window->Manager()->HasRouteData(0)) window->ShowRequestPage();
        else form.btnSWRouting->click();
        ASSERT_TRUE(window->IsRequestPageActive());
        window->cmbReqPriority->setCurrentIndex(int(goal));
        window->btnReqSend->click();
        EXPECT_EQ(form.PanelMessageLine1->text(), "Request has been created and sent to SeaWare.");
        form.PanelMessageButton1->click();
        ASSERT_EQ(service.Expect("answered "), "answered " + id);
        form.iTimers1Timer4(nullptr);
        ASSERT_TRUE(form.IsMessagePanelShown()) << "collected within one poll";
        form.PanelMessageButton1->click();  // "Yes"
    }
    std::unique_ptr<SW::Response> Answer(const std::string& id)
    {
        std::string text;
        EXPECT_TRUE(xmlb::LoadTextFile(home().path() / "Routing" / (id + ".rsp"), text));
        xmlb::xmlBStringContext context;
        context.Append(text);
        return std::unique_ptr<SW::Response>(SW::SWRoutingAcceptor().AcceptResponse(context));
    }

    TForm1 form;
    std::unique_ptr<TSWRoutingDlg> window;
};

TEST_F(RoutingServiceEndToEndTest, RequestsAnsweredByTheServiceBecomeRouteOneAndRouteTwo)
{
    home().write("SWRouting.ini", "[Settings]\r\nEnabled=1\r\nNavboxDir=" + Exchange().string() + "\r\n");
    fs::create_directories(Exchange());
    StartShown(form, true);
    window = std::make_unique<TSWRoutingDlg>();
    test::OfferRoutingButton(form);
    RoutingService service(Exchange());
    ASSERT_TRUE(service.Ready());
    SetCurrentRoute();

    // An evaluation of route 2: route 1 (free), with the service's values on the graph and the tables.
    const std::string first = "6a1b2c3d-0000-4000-8000-000000000001";
    RequestAndTake(weatherrouting::RoutingGoal::EvaluateRoute, first, service);
    ASSERT_NE(core::PrimaryRoute.routeId, 0);
    EXPECT_STREQ(core::PrimaryRoute.name, "Bay run (evaluated)");
    ASSERT_TRUE(window->Manager()->HasRouteData(1)) << "the route's {SW} id names the service's answer";
    const std::unique_ptr<SW::Response> answer = Answer(first);
    ASSERT_TRUE(answer);
    const SW::PerformanceWaypoint& leg = *answer->GetEvaluatedRoute()->WaypointAt(0);
    form.btnSWRouting->click();
    ASSERT_EQ(window->PageControlMain->currentWidget(), window->TabSheetTable);
    EXPECT_EQ(window->sgRouteSum->Cells(1, 1), "Bay run") << "the route asked for";
    EXPECT_EQ(window->sgRouteTab->RowCount(), 4) << "the header and the three waypoints";
    window->btnGraph->click();
    ASSERT_EQ(window->PageControlMain->currentWidget(), window->TabSheetGraph);
    const std::vector<ce::weather::GraphPoint> wind = window->TimeSeriesProvider->Series(4, 15);
    ASSERT_EQ(wind.size(), 2u) << "a point per leg";
    EXPECT_NEAR(wind[0].value, leg.GetLegWeather()->WindSpeed * 1852 / 3600, 1e-9);
    window->CMapWeatherGraph->MoveCursorTo(wind[0].time);
    EXPECT_EQ(window->sgParams->Cells(2, 5).left(4).toStdString(),
              QString::asprintf("%.1f", leg.GetLegWeather()->WindSpeed).left(4).toStdString())
        << window->sgParams->Cells(0, 5).toStdString();
    const MainWindowForRoutePainting painting(form);
    EXPECT_TRUE(painting.Choices().weatherRoutingShown);
    ASSERT_NE(painting.WeatherWindowRoute(true), nullptr);
    EXPECT_FALSE(painting.WeatherWindowRoute(true)->empty()) << "the chart colours route 1";
    window->hide();

    // An optimisation of route 1, route 2 given up: route 2, compared with route 1.
    core::SecondaryRoute.routeId = 0;
    core::ActiveRoute = &core::PrimaryRoute;
    const std::string second = "6a1b2c3d-0000-4000-8000-000000000002";
    RequestAndTake(weatherrouting::RoutingGoal::ShortestSailingTime, second, service);
    ASSERT_NE(core::SecondaryRoute.routeId, 0);
    EXPECT_EQ(Answer(second)->GetEvaluatedRoute()->RouteId.value_or(""), window->edtReqRtName->text().toStdString() + " (optimized)");
    EXPECT_EQ(std::string(core::SecondaryRoute.name).rfind("Bay run", 0), 0u) << core::SecondaryRoute.name;
    ASSERT_TRUE(window->Manager()->HasRouteData(2));
    form.btnSWRouting->click();
    ASSERT_EQ(window->PageControlMain->currentWidget(), window->TabSheetTable);
    ASSERT_EQ(window->sgRouteSum->ColCount(), 3) << "both routes compared";
    bool better = false;
    for (int row = 0; row < window->sgRouteSum->RowCount(); ++row)
        better = better || window->sgRouteSum->Objects(1, row) == 2 || window->sgRouteSum->Objects(2, row) == 2;
    EXPECT_TRUE(better) << "the better values marked";
    window->hide();
}

TEST_F(RoutingServiceEndToEndTest, TheDemosCannedAnswerWithoutTheService)
{
    // The demo installation's files: routing on, no exchange folder named, the canned pairs.
    const fs::path demo = KORVAN_DEMO_HOME;
    fs::copy_file(demo / "SWRouting.ini", home().path() / "SWRouting.ini");
    fs::copy(demo / "Routing Demo", home().path() / "Routing Demo");
    StartShown(form, true);
    window = std::make_unique<TSWRoutingDlg>();
    test::OfferRoutingButton(form);
    ASSERT_TRUE(window->DemoMode);
    ASSERT_TRUE(window->IsRoutingEnabled());
    SetCurrentRoute();
    form.btnSWRouting->click();
    window->edtReqRtName->setText("Case1 EU-US Bay");
    window->btnReqSend->click();
    EXPECT_EQ(form.PanelMessageLine1->text(), "Request has been created and sent to SeaWare.");
    // The next poll collects the answer while the notice still shows: it gives way to the answer.
    form.iTimers1Timer4(nullptr);
    ASSERT_TRUE(form.IsMessagePanelShown());
    EXPECT_EQ(form.PanelMessageLine1->text().toStdString(), "Route 'Case1 EU-US Bay (evaluated)'");
    form.PanelMessageButton1->click();
    ASSERT_TRUE(window->Manager()->HasRouteData(1));
    form.btnSWRouting->click();
    window->btnGraph->click();
    EXPECT_EQ(window->TimeSeriesProvider->Series(4, 15).size(), 4u) << "the demo route's four legs";
    window->hide();
}

}  // namespace
}  // namespace korvan::mainwindow
