// Route monitoring through the program's start-up: a route file of the route library named in
// the settings becomes the primary route, monitoring starts on its own with rt_activate, own
// ship from the position sentences is followed along it, and APB leaves on the output port.

#include <QToolButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "chartmanager/clicks/ChartClickState.h"
#include "chartmanager/clicks/ChartClicks.h"
#include "chartview/MapView.h"
#include "chartview/test/ViewFixture.h"
#include "core/settings/IniGlobals.h"
#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "alerts/AlarmManager.h"
#include "platform/win/Paths.h"
#include "core/colours/ColourArithmetic.h"
#include "core/colours/ColourScheme.h"
#include "core/colours/SysColours.h"
#include "routemonitor/RoutePanelTexts.h"
#include "sentences/autopilot/AutopilotState.h"
#include "core/helpers/Geometry.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/links/chartmanager/ForDangerHighlight.h"
#include "mainwindow/links/navtools/ForEtaList.h"
#include "mainwindow/routes/RouteBarSteps.h"
#include "mainwindow/routes/RouteCheckPanel.h"
#include "core/helpers/Formatting.h"
#include "mainwindow/routes/RoutePanelCycling.h"
#include "mainwindow/loop/ChartCursor.h"
#include "mainwindow/TForm1.h"
#include "objects/windows/TWpDlg.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/ownship/OwnShipUpdate.h"
#include "mainwindow/ticks/MainLoopParts.h"
#include "mainwindow/loop/ViewScale.h"
#include "mainwindow/test/DemoRoute.h"
#include "mainwindow/test/OwnShipFeed.h"
#include "outside/chartengine/geo/RhumbLine.h"
#include "outside/chartengine/geo/Units.h"
#include "overlay/OverlayPainter.h"
#include "overlay/routes/RouteCheckStarter.h"
#include "chartview/RouteCheck.h"
#include "alerts/windows/TAlarmDlg.h"
#include "core/helpers/ManagerCallbacks.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/UpDown.h"
#include "sentences/output/OutputCycle.h"
#include "sentences/output/RouteSentences.h"
#include "sentences/output/OutputState.h"
#include "sentences/output/test/PtyPorts.h"
#include "sentences/targets/ArpaRecord.h"
#include "targets/RdvTargets.h"
#include "mainwindow/links/navtools/ForDocking.h"
#include "mainwindow/test/ProgramEntry.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/TestRoutes.h"
#include "chartmanager/clicks/ChartClickState.h"
#include "navtools/docking/TDockingForm.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/links/core/ForSettings.h"
#include "mainwindow/links/objects/ForQueryWindow.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "objects/windows/TQueryDlg.h"

namespace korvan::mainwindow {
namespace {

using test::kDemoRoute;
using test::ReviewFolder;
using test::Rmc;

// A route file of three waypoints with 0.05 NM turn radius and corridor.
std::string RouteFile(const ce::GeoPoint (&points)[3])
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
        "<routeInfo routeName=\"Chart route\"/>\n<waypoints>\n<defaultWaypoint radius=\"0.05\"><leg portsideXTD=\"0.05\" "
        "starboardXTD=\"0.05\" planSpeedMax=\"10\"/></defaultWaypoint>\n";
    for (int k = 0; k < 3; ++k) {
        char line[160];
        std::snprintf(line, sizeof line, "<waypoint id=\"%d\"><position lat=\"%.7f\" lon=\"%.7f\"/></waypoint>\n", k + 1,
                      ce::geo::nrm2deg(points[k].lat), ce::geo::nrm2deg(points[k].lon));
        text += line;
    }
    return text + "</waypoints></route>\n";
}

class RouteMonitoringStartupTest : public core::test::StartupTest {
protected:
    RouteMonitoringStartupTest() { sentences::ResetDecoder(); }
    ~RouteMonitoringStartupTest() override
    {
        if (form) form->MapBoxView = nullptr;
        form.reset();
        core::PrimaryRoute.routeId = 0;
        core::PrimaryRoute.count = 0;
        core::RouteMonitoringActive = false;
    }

    // `joinPick`: [Setup] select_wp_access, the operator may pick where to join a route that
    // own ship is far off at activation.
    void StartUp(bool activate, const std::string& routeFile = kDemoRoute, bool joinPick = false)
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        test::PositionFromRmcOnChannelOne(block);
        block.rt_activate = activate ? 1 : 0;
        block.select_wp_access = joinPick ? 1 : 0;
        block.wol_dist = 20;
        block.port_xmit[0] = sentences::kXmitApb;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        home().write("Routes/demo.rtz", routeFile);
        WriteMainIni("[MenuSetup]\nrt_activate=" + std::string(activate ? "1" : "0") +
                                         "\nwol_dist=20\n[NmeaPort]\nport_xmit_1=1\n[RouteLib]\nroute_lib_enabled=1\n"
                                         "route_lib_route_folder=" + (home().path() / "Routes").string() +
                                         "/\nroute_lib_active_route=demo.rtz\n[Setup]\nselect_wp_access=" +
                                         (joinPick ? "1" : "0") + "\n");
        test::EnterAsTheProgram();
        form = std::make_unique<TForm1>();
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);
        ASSERT_TRUE(core::StartupComplete);
    }
    // Main loop passes with own ship at the position; enough for two display updates.
    void Sail(double latDeg, double lonDeg, double cogDeg, int passes = 25)
    {
        const std::string rmc = Rmc(latDeg, lonDeg, cogDeg);
        for (int pass = 0; pass < passes; ++pass) {
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
    }
    const routemonitor::RouteMonitor& Monitor() { return form->RouteMonitoringWork().Monitor(); }
    // Chooses the colour scheme; the 100 ms pass recolours the window once the main view
    // reports its change.
    void SwitchScheme(int item)
    {
        form->Daylight->setCurrentIndex(item);
        emit form->Daylight->activated(item);
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             form->AppearanceChanged && std::chrono::steady_clock::now() < until;) {
            form->iTimers1Timer1(nullptr);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // South to north through `centre`, then east: 0.6 NM legs.
    static void LegsThrough(const ce::GeoPoint& centre, ce::GeoPoint (&points)[3])
    {
        ce::geo::RL_DirPosComputation(centre, points[0], M_PI, 0.3);
        ce::geo::RL_DirPosComputation(centre, points[1], 0.0, 0.3);
        ce::geo::RL_DirPosComputation(points[1], points[2], M_PI / 2, 0.6);
    }

    // The NOAA chart's first cell, and a route of three waypoints through its centre; null when
    // the chart is not available.
    std::shared_ptr<ce::Database> RouteOnTheNoaaChart()
    {
        std::shared_ptr<ce::Database> db = chartview::test::noaaDatabase();
        if (db) {
            noaaCentre = chartview::test::firstCellCentre(*db);
            LegsThrough(noaaCentre, noaaPoints);
        }
        return db;
    }
    // The one-second timer's share of the route check, once a second, until `done` or `seconds`
    // have passed.
    void RunRouteCheckSeconds(int seconds, const std::function<bool()>& done)
    {
        for (int second = 0; second < seconds && !done(); ++second) {
            for (int i = 0; i < 20; ++i) {
                QCoreApplication::processEvents();
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            form->RouteChecks().OnceASecond();
        }
    }
    // The started window shown, its chart box drawing the cell at 1:15000 through `harness`.
    void ShowTheChart(const std::shared_ptr<ce::Database>& db)
    {
        form->show();
        QCoreApplication::processEvents();
        harness = std::make_unique<chartview::test::ViewHarness>(form->MapBox->size());
        harness->start(db, noaaCentre, 15000);
        ASSERT_TRUE(harness->waitForScene());
        form->MapBoxView = &harness->view;
    }

    // The program started with the route through the NOAA chart's centre loaded, the chart box
    // showing the chart and its view reporting to the program as the main view does; false
    // without the chart.
    bool StartOnTheNoaaRoute()
    {
        const std::shared_ptr<ce::Database> db = RouteOnTheNoaaChart();
        if (!db) return false;
        StartUp(false, RouteFile(noaaPoints));
        EXPECT_EQ(core::PrimaryRoute.count, 3);
        ShowTheChart(db);
        if (!harness) return true;
        harness->view.SetLogCallback([](int32_t code, int32_t value, chartview::MapView* view, int32_t value2,
                                        const std::string& text) { core::OnMainViewEvent(code, value, view, value2, text); });
        return true;
    }

    std::unique_ptr<TForm1> form;
    ce::GeoPoint noaaCentre{};
    ce::GeoPoint noaaPoints[3]{};
    std::unique_ptr<chartview::test::ViewHarness> harness;
};

TEST_F(RouteMonitoringStartupTest, LibraryRouteNamedInTheSettingsIsMonitoredAndApbLeavesOnTheOutputPort)
{
    StartUp(true);
    EXPECT_TRUE(MissingConnections().empty()) << ::testing::PrintToString(MissingConnections());
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_STREQ(core::PrimaryRoute.name, "Demo north east");
    EXPECT_EQ(core::PrimaryRoute.alternatives, (home().path() / "Routes").string() + "/demo.rtz");

    // Four miles up the first leg, 0.05 NM west of it (to port), heading north.
    const double west = 10.0 - 0.05 / (60.0 * 0.7071);
    Sail(45.0666667, west, 0.0, 40);  // the route sentences start after three monitoring passes
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_TRUE(core::RouteMonitoringActive);
    EXPECT_TRUE(form->WpPanel->isVisibleTo(form.get()));
    EXPECT_EQ(Monitor().State().ToWaypoint, 1);
    EXPECT_NEAR(Monitor().Outputs().XteNm, 0.05, 0.005);
    // DTG: to the wheel-over point of waypoint 2 less the wheel-over distance.
    double toWopNm = 0.0, bearingDeg = 0.0;
    core::RhumbLineDistBrg(toWopNm, bearingDeg, ce::geo::toGeoPoint(west, 45.0666667),
                           core::PrimaryRoute.waypoints[1].turnStart);
    EXPECT_GT(toWopNm, 5.0);
    EXPECT_NEAR(Monitor().Outputs().DtgNm, toWopNm - core::SettingsBlock.wol_dist * 0.01, 0.01);
    // The autopilot steering of the output cycle steers by the same course and distance.
    const auto steering = sentences::CurrentAutopilotState();
    ASSERT_NE(steering, nullptr);
    EXPECT_FLOAT_EQ(float(steering->courseToSteerDeg), Monitor().Outputs().CourseToSteerDeg);
    EXPECT_GT(steering->distanceToTurnNm, 5.0 - core::SettingsBlock.wol_dist * 0.01);
    EXPECT_FLOAT_EQ(float(steering->distanceToTurnNm), Monitor().Outputs().DtgNm);
    EXPECT_EQ(steering->wolDist, core::SettingsBlock.wol_dist);

    // The course deviation panel: 0.05 NM to port is 93 m, the route name below.
    const auto text = [&](const char* name) {
        const auto* label = form->WpPanel->findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(text("txXTEwp"), "XTE PORT");
    EXPECT_EQ(text("txXTE"), "93");
    EXPECT_EQ(text("txXTEUnit"), "m");
    EXPECT_EQ(text("boxCTS"), "To WOL 2 ");
    EXPECT_EQ(text("txCTS"), "000.0\u00B0");
    EXPECT_EQ(text("txCTS2"), "090.0 \u00B0");
    EXPECT_EQ(text("pnRouteName"), "Demo north east");
    EXPECT_EQ(text("btnWpEta"), "WP end");  // the ETA waypoint is the last; no language file here
    EXPECT_EQ(text("txDTGend"), routemonitor::PanelDistanceText(Monitor().Outputs().DtgToEtaWaypointNm));
    EXPECT_EQ(text("txETA").size(), std::string("17.  21:10").size()) << text("txETA");

    // The pictures: the arrow points up (own ship steers the course to steer), the cross-track
    // bar runs from the centre to the left, half way for 0.05 NM against the 0.1 NM corridor.
    const auto picture = [&](const char* name) {
        auto* box = form->WpPanel->findChild<QWidget*>(QString::fromLatin1(name));
        return box != nullptr ? box->grab().toImage() : QImage();
    };
    const auto schemeColour = [](int element) { return core::ToQColor(core::CurrentColours().Sys(element)).rgb(); };
    const QImage arrow = picture("PaintCrs");
    ASSERT_EQ(arrow.size(), QSize(45, 45));
    EXPECT_EQ(arrow.pixel(22, 6), schemeColour(core::COLOR_WINDOWTEXT)) << "arrow body below the tip";
    EXPECT_EQ(arrow.pixel(5, 5), schemeColour(core::COLOR_BTNFACE));
    const QImage bar = picture("paintXTE");
    ASSERT_FALSE(bar.isNull());
    const int half = bar.width() / 2;
    const QRgb barColour = core::ToQColor(core::CurrentColours().RouteNameText).rgb();
    EXPECT_EQ(bar.pixel(half - half / 4, 5), barColour);
    EXPECT_EQ(bar.pixel(half - half * 3 / 4, 5), schemeColour(core::COLOR_BTNFACE)) << "beyond half the bar";
    EXPECT_EQ(bar.pixel(half + half / 4, 5), schemeColour(core::COLOR_BTNFACE)) << "nothing to starboard";
    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(form->WpPanel->grab().save(QString::fromStdString((ReviewFolder() / "route-monitor-panel.png").string())));
    // By night the panel and its pictures take the night colours.
    SwitchScheme(core::kSchemeNight);
    EXPECT_EQ(picture("PaintCrs").pixel(5, 5), schemeColour(core::COLOR_BTNFACE));
    EXPECT_TRUE(form->WpPanel->grab().save(QString::fromStdString((ReviewFolder() / "route-monitor-panel-night.png").string())));
    SwitchScheme(core::kSchemeDay);

    const std::shared_ptr<const sentences::OutputState> published = sentences::CurrentOutputState();
    EXPECT_TRUE(published->route.monitoringActive);
    EXPECT_NEAR(published->route.crossTrackErrorNm, 0.05, 0.005);
    EXPECT_NEAR(published->conning.routeValues.crossTrackErrorNm, 0.05, 0.005);
    EXPECT_NEAR(published->conning.routeValues.nextCourseDeg, 90.0, 0.1);
    EXPECT_TRUE(sentences::RouteOutputDue(*published));

    // APB on the first port: steer right (own ship is to port), waypoint 2, course 000.
    sentences::test::PtyPorts ports({0});
    std::string apb;
    for (int attempt = 0; attempt < 20 && apb.empty(); ++attempt) {
        Sail(45.0666667, west, 0.0, 2);
        for (const std::string& s : sentences::test::SplitSentences(ports.Read(0, std::chrono::milliseconds(300))))
            if (s.rfind("$EIAPB", 0) == 0) apb = s;
    }
    ASSERT_FALSE(apb.empty());
    EXPECT_EQ(apb.rfind("$EIAPB,A,A,0.05", 0), 0u) << apb;
    EXPECT_NE(apb.find(",R,N,V,V,000.0,T,2,"), std::string::npos) << apb;

    // Joined to the track, the 10-second check reports a waypoint whose 10 NM alarm is reached.
    Sail(45.0666667, west, 0.0, 30);
    ASSERT_EQ(Monitor().State().TrackJoinCountdown, 0);
    core::PrimaryRoute.waypoints[1].alarmType = 2;
    core::PrimaryRoute.waypoints[1].alarmValue = 10;
    form->iTimers1Timer4(nullptr);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    EXPECT_TRUE(alerts::TheAlarmManager->IsAlertActive(tagALARM_TYPES::AT_CRITICAL_ROUTE_POINT));
}

// The route whose monitoring starts is kept as the primary route's LST copy in the Data folder.
TEST_F(RouteMonitoringStartupTest, TheMonitoredRouteIsWrittenAsThePrimaryRoutesLstCopy)
{
    StartUp(true);
    const std::filesystem::path copy = win::ProgramFolder() / "Data" / "PrimaryRoute.lst";
    std::filesystem::remove(copy);
    Sail(45.0666667, 10.0, 0.0, 10);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    std::ifstream in(copy, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << copy;
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "$PZRVR,0,0,Demo north east\r");
}

// A change of the second route writes its LST copy and loads it again; the monitoring of the
// primary route goes on where it was (no new track join, no warnings given again).
TEST_F(RouteMonitoringStartupTest, AChangedSecondRouteIsWrittenAndLoadedWhileTheMonitoringGoesOn)
{
    StartUp(true);
    Sail(45.0666667, 10.0, 0.0, 60);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().TrackJoinCountdown, 0);
    core::SecondaryRoute = test::NamedRoute("Anchorage", chartmanager::clicks::kRouteNotStored, 2);
    core::SecondaryRoute.state = 0;
    const std::filesystem::path copy = win::ProgramFolder() / "Data" / "SecondaryRoute.lst";
    std::filesystem::remove(copy);
    core::R_typ* const active = core::ActiveRoute;
    core::ActiveRoute = &core::SecondaryRoute;
    loop::RequestRouteMonitoringStart();
    Sail(45.0666667, 10.0, 0.0, 12);
    core::ActiveRoute = active;
    EXPECT_EQ(Monitor().State().TrackJoinCountdown, 0) << "the primary route's monitoring is not started again";
    EXPECT_EQ(core::SecondaryRoute.state, 1);
    std::ifstream in(copy, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << copy;
    std::string header;
    std::getline(in, header);
    EXPECT_NE(header.find("Anchorage"), std::string::npos) << header;
    core::SecondaryRoute = core::R_typ{};
}

// After the activation the route sentences wait for three monitoring passes, so that the first
// ones carry the to-waypoint and the distances of whole passes.
TEST_F(RouteMonitoringStartupTest, TheRouteSentencesWaitForThreeMonitoringPassesAfterTheActivation)
{
    StartUp(true);
    const std::string rmc = Rmc(45.0666667, 10.0 - 0.05 / (60.0 * 0.7071), 0.0);
    std::vector<int32_t> countdowns;  // as published, from the first monitored pass on
    for (int pass = 0; pass < 80; ++pass) {
        core::NetworkChannelTexts[0].text = rmc;
        form->iTimers1Timer1(nullptr);
        const std::shared_ptr<const sentences::OutputState> published = sentences::CurrentOutputState();
        if (!published->route.monitoringActive) continue;
        const int32_t countdown = published->route.RouteStartCountdown;
        if (countdowns.empty() || countdowns.back() != countdown) countdowns.push_back(countdown);
        EXPECT_EQ(sentences::RouteOutputDue(*published), countdown == 0) << "pass " << pass;
    }
    EXPECT_EQ(countdowns, (std::vector<int32_t>{3, 2, 1, 0}));
}

// Through the wheel-over line into the turn at waypoint 2: the autopilot steering learns when own
// ship is abeam of the turn's start point, on the new leg's side.
TEST_F(RouteMonitoringStartupTest, TheSteeringLearnsWhenOwnShipReachesTheNewLegsSideOfTheTurn)
{
    StartUp(true);
    Sail(45.150, 10.0, 0.0);
    bool turnBeforeTheArc = false, inTheArc = false;
    for (double lat = 45.150; lat < 45.1610 && !inTheArc; lat += 0.0005) {
        Sail(lat, 10.0, 0.0, 12);
        const routemonitor::RouteMonitorState& state = Monitor().State();
        EXPECT_EQ(sentences::CurrentAutopilotState()->TurnLegReached, state.InTurnArc) << lat;
        turnBeforeTheArc = turnBeforeTheArc || (state.WheelOverPassed && !state.InTurnArc);
        inTheArc = state.InTurnArc;
    }
    EXPECT_TRUE(turnBeforeTheArc) << "past the wheel-over line, not yet abeam of the turn's start";
    EXPECT_TRUE(inTheArc);
}

TEST_F(RouteMonitoringStartupTest, ThePanelShowsTheChosenLayoutAndAPlannedArrivalsSpeedToGo)
{
    StartUp(true);
    core::SettingsBlock.wp_eta_curr = 1;  // at the sensors' SOG: 10 kn from the RMC
    const double west = 10.0 - 0.05 / (60.0 * 0.7071);
    Sail(45.0666667, west, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    const auto label = [&](const char* name) { return form->WpPanel->findChild<QLabel*>(QString::fromLatin1(name)); };
    const auto text = [&](const char* name) {
        const QLabel* l = label(name);
        return l != nullptr ? l->text().toStdString() : std::string("(none)");
    };
    const auto shown = [&](const char* name) {
        const QLabel* l = label(name);
        return l != nullptr && l->isVisibleTo(form->WpPanel);
    };
    std::filesystem::create_directories(ReviewFolder());
    struct Layout {
        int type;
        const char* only;        // a label of this layout alone
        const char* name;        // of the picture
    };
    for (const Layout& layout : {Layout{1, "txROT", "turn"}, Layout{2, "txCTSY", "large"}, Layout{3, "txETA2Z", "second-eta"}}) {
        core::IniGlobals.cur_route_mon_type = layout.type;
        Sail(45.0666667, west, 0.0, 12);
        EXPECT_TRUE(shown(layout.only)) << layout.name;
        EXPECT_FALSE(shown("txDev")) << layout.name << ": the standard layout is hidden";
        EXPECT_TRUE(shown("txETA")) << layout.name;
        EXPECT_TRUE(form->WpPanel->grab().save(
            QString::fromStdString((ReviewFolder() / ("route-monitor-panel-" + std::string(layout.name) + ".png")).string())));
    }
    EXPECT_EQ(text("txCTSY"), "000");
    EXPECT_EQ(text("txCTS2Y"), "090");
    EXPECT_EQ(text("lblWpInfoY"), "To 2");
    EXPECT_EQ(text("txXTEX"), "93");
    EXPECT_EQ(text("txXTEXnm"), "m");
    EXPECT_EQ(text("txCTS2X"), "090\u00B0");
    EXPECT_EQ(text("txETA2Z"), routemonitor::kNoTimeText);  // no second waypoint chosen
    // In the second ETA layout an arrival within the day shows its seconds.
    EXPECT_EQ(text("txETA").size(), std::string("21:10:00").size()) << text("txETA");

    // A planned arrival at the ETA waypoint turns the ETA into its time and the speed to go, in
    // the highlight colour.
    const int eta = Monitor().State().EtaWaypoint;
    ASSERT_GE(eta, 0);
    ASSERT_NE(form->WpDlg, nullptr);
    form->WpDlg->Table().etaAnchorRow = eta + 1;
    form->WpDlg->Table().EtaAnchorTime = std::time(nullptr) + 4 * 3600;
    core::IniGlobals.cur_route_mon_type = 0;
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_TRUE(shown("txDev"));
    EXPECT_GT(Monitor().Outputs().StgKnots, 0.0f);
    EXPECT_NE(text("txETA").find(" kt"), std::string::npos) << text("txETA");
    EXPECT_EQ(label("txETA")->palette().color(QPalette::WindowText),
              core::ToQColor(core::CurrentColours().Sys(core::COLOR_HOTLIGHT)));
    EXPECT_TRUE(form->WpPanel->grab().save(QString::fromStdString((ReviewFolder() / "route-monitor-panel-stg.png").string())));
    // By night the layouts take the night colours, the speed to go the night's highlight colour.
    SwitchScheme(core::kSchemeNight);
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(label("txETA")->palette().color(QPalette::WindowText),
              core::ToQColor(core::CurrentColours().Sys(core::COLOR_HOTLIGHT)));
    EXPECT_TRUE(form->WpPanel->grab().save(QString::fromStdString((ReviewFolder() / "route-monitor-panel-stg-night.png").string())));
    core::IniGlobals.cur_route_mon_type = 2;
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_TRUE(form->WpPanel->grab().save(QString::fromStdString((ReviewFolder() / "route-monitor-panel-large-night.png").string())));
    core::IniGlobals.cur_route_mon_type = 0;
    SwitchScheme(core::kSchemeDay);
}

TEST(RoutePanelCycling, EachLayoutIsFollowedByTheNextAndTheLastByTheStandardOne)
{
    const struct {
        int32_t from, to;
    } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {7, 1}, {-1, 1}};
    for (const auto& c : cases) EXPECT_EQ(NextRoutePanelLayout(c.from), c.to) << c.from;
}

TEST_F(RouteMonitoringStartupTest, AClickOnThePanelShowsItsNextLayoutAndKeepsTheChoice)
{
    StartUp(true);
    core::IniGlobals.cur_route_mon_type = 0;
    Sail(45.0666667, 10.0 - 0.05 / (60.0 * 0.7071), 0.0);
    ASSERT_TRUE(form->WpPanel->isVisibleTo(form.get()));
    const auto shown = [&](const char* name) {
        const QLabel* l = form->WpPanel->findChild<QLabel*>(QString::fromLatin1(name));
        return l != nullptr && l->isVisibleTo(form->WpPanel);
    };
    // A click on a label of the shown layout reaches the panel; the next layout shows at once.
    const struct {
        const char* clicked;  // a label of the shown layout
        int32_t next;
        const char* nextOnly; // a label of the next layout alone
    } steps[] = {{"txDTGwp", 1, "txROT"}, {"txROT", 2, "txCTSY"}, {"txCTSY", 3, "txETA2Z"}, {"txETA2Z", 0, "txDev"}};
    for (const auto& step : steps) {
        auto* label = form->WpPanel->findChild<QLabel*>(QString::fromLatin1(step.clicked));
        ASSERT_NE(label, nullptr) << step.clicked;
        ASSERT_TRUE(label->isVisibleTo(form->WpPanel)) << step.clicked;
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        EXPECT_EQ(core::IniGlobals.cur_route_mon_type, step.next) << "after a click on " << step.clicked;
        EXPECT_TRUE(shown(step.nextOnly)) << step.nextOnly;
        EXPECT_FALSE(shown(step.clicked)) << step.clicked << " hidden with its layout";
        EXPECT_TRUE(shown("txETA")) << "the ETA row stays";
    }
    core::IniGlobals.cur_route_mon_type = 0;
}

TEST_F(RouteMonitoringStartupTest, AMarkedOncomingTargetGetsItsRendezvousPointOnTheMonitoredLeg)
{
    StartUp(true);
    form->resize(1280, 1024);
    form->show();
    QCoreApplication::processEvents();
    core::SettingsBlock.wp_eta_curr = 1;  // at the sensors' SOG: 10 kn from the RMC
    Sail(45.0666667, 10.0, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().ToWaypoint, 1);

    // An AIS vessel 3.2 NM up the leg, coming south at 10 kn: the two meet half-way.
    sentences::ClearTargetTable();
    constexpr int kSlot = 7;
    sentences::Arpa_typ& target = sentences::TargetTable[kSlot];
    target.Number = 1;
    target.Kind = sentences::kKindAisVessel;
    target.Pos = ce::geo::toGeoPoint(10.0, 45.12);
    target.Cog = 180.0f;
    target.Sog = 10.0f;
    targets::RDVManager& rdv = targets::TheRdvManager();
    rdv.SetRdvTarget(kSlot, true);
    form->PaintOverlay(false);
    ASSERT_EQ(rdv.Points.size(), 1u);
    targets::RDVPoint point = rdv.Points.front();
    EXPECT_EQ(point.Slot, kSlot);
    EXPECT_NEAR(ce::geo::nrm2deg(point.Pos.lat), (45.0666667 + 45.12) / 2, 0.002);
    EXPECT_NEAR(ce::geo::nrm2deg(point.Pos.lon), 10.0, 0.0005);
    EXPECT_NEAR(rdv.OwnSog, 10.0, 0.05);
    // A data tick computes it again: the target has come 0.8 NM nearer.
    target.Pos = ce::geo::toGeoPoint(10.0, 45.12 - 0.8 / 60.0);
    form->PaintOverlay(true);
    ASSERT_EQ(rdv.Points.size(), 1u);
    EXPECT_NEAR(ce::geo::nrm2deg(rdv.Points.front().Pos.lat), (45.0666667 + 45.12 - 0.8 / 60.0) / 2, 0.002);
    target.Pos = ce::geo::toGeoPoint(10.0, 45.12);
    form->PaintOverlay(true);

    // The mouse over the point makes it the hovered one; away from it, none. The chart is
    // centred on the point at a harbour scale first: near the chart's edges a click pans it.
    form->MainView->BeginUpdate();
    ASSERT_TRUE(form->MainView->SetScale(25000, 0));
    ASSERT_TRUE(form->MainView->SetCenter(point.Pos));
    form->MainView->EndUpdate();
    form->ScaleIndex = form->Scales.ScaleStep = loop::ScaleIndexOf(25000);  // the step of that scale
    // The view is current once drawn: positions and pixels then convert both ways alike.
    const auto current = [&] {
        QPoint pixel;
        ce::GeoPoint back{};
        return form->MainView->GeoToScreen(point.Pos, pixel) && form->MainView->ScreenToGeo(pixel, back) &&
               std::abs(ce::geo::nrm2deg(back.lat - point.Pos.lat)) < 0.0002;
    };
    for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         !current() && std::chrono::steady_clock::now() < until;)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(current());
    form->PaintOverlay(false);
    ASSERT_EQ(rdv.Points.size(), 1u);
    point = rdv.Points.front();
    const auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, form->MapBox->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &move);
    };
    const auto press = [&](QPoint at) {
        QMouseEvent down(QEvent::MouseButtonPress, at, form->MapBox->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(form->MapBox, &down);
        QCoreApplication::processEvents();  // the overlay repaint the press asked for
    };
    moveTo(QPoint(point.ScreenX + 40, point.ScreenY));
    EXPECT_EQ(rdv.HoverTarget, -1);
    const QPoint onPoint(point.ScreenX + 5, point.ScreenY - 5);
    moveTo(onPoint);
    EXPECT_EQ(rdv.HoverTarget, kSlot);
    // At the small scales nothing on the chart is hovered.
    const int32_t stepBefore = form->Scales.ScaleStep;
    form->Scales.ScaleStep = chartmanager::clicks::kHoverBelowStep;
    moveTo(QPoint(point.ScreenX + 40, point.ScreenY));
    moveTo(onPoint);
    EXPECT_EQ(rdv.HoverTarget, -1) << "scale step 14";
    form->Scales.ScaleStep = stepBefore;
    moveTo(QPoint(point.ScreenX + 40, point.ScreenY));
    moveTo(onPoint);
    ASSERT_EQ(rdv.HoverTarget, kSlot);

    // A press on it picks it up: it follows the mouse along the leg, and the own speed becomes
    // the one that meets the target there. The chart does not zoom for it.
    const double scaleBefore = form->MainView->GetScale();
    form->UpdateChartCursor();  // the main loop's cursor choice: no edge pan in mid-chart
    press(onPoint);
    ASSERT_TRUE(rdv.Dragging);
    EXPECT_EQ(form->MainView->GetScale(), scaleBefore);
    const ce::GeoPoint nearOwnShip = ce::geo::toGeoPoint(10.0, 45.08);
    QPoint there;
    ASSERT_TRUE(form->MainView->GeoToScreen(nearOwnShip, there));
    moveTo(there);
    ASSERT_EQ(rdv.Points.size(), 1u);
    EXPECT_NEAR(ce::geo::nrm2deg(rdv.Points.front().Pos.lat), 45.08, 0.001);
    EXPECT_NEAR(ce::geo::nrm2deg(rdv.Points.front().Pos.lon), 10.0, 0.0005) << "on the leg";
    // Own ship runs 0.8 NM while the target runs 2.4 NM at 10 kn.
    EXPECT_NEAR(rdv.OwnSog, 10.0 * (45.08 - 45.0666667) / (45.12 - 45.08), 0.2);
    // The dragged point's label, by day and by night.
    std::filesystem::create_directories(ReviewFolder());
    const QRect around(there - QPoint(150, 120), QSize(560, 240));
    EXPECT_TRUE(form->MapBox->grab(around).save(QString::fromStdString((ReviewFolder() / "rendezvous-drag-day.png").string())));
    const auto scheme = [&](int item) {
        SwitchScheme(item);
        moveTo(there);
    };
    scheme(core::kSchemeNight);
    EXPECT_TRUE(form->MapBox->grab(around).save(QString::fromStdString((ReviewFolder() / "rendezvous-drag-night.png").string())));
    scheme(core::kSchemeDay);

    // The next press puts it down; the following pass is at the sensors' speed again.
    press(there);
    EXPECT_FALSE(rdv.Dragging);
    EXPECT_NEAR(rdv.OwnSog, 10.0, 0.05);
    EXPECT_EQ(form->MainView->GetScale(), scaleBefore);

    // Unmarked, the next pass has no point; without a monitored route there is none either.
    rdv.SetRdvTarget(kSlot, false);
    form->PaintOverlay(true);
    EXPECT_TRUE(rdv.Points.empty());
    sentences::ClearTargetTable();
}

// The route check through the program: its pieces go to the chart box's view, the check panel
// shows while the view's worker checks them on the NOAA chart, and the worker's report has the
// anti-grounding alerts window list the primary route's results and hides the panel.
TEST_F(RouteMonitoringStartupTest, TheRouteCheckRunsOnTheChartViewAndItsEndIsListed)
{
    if (!StartOnTheNoaaRoute()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_FALSE(HasFatalFailure());

    core::ActiveRoute = &core::PrimaryRoute;
    form->StartRouteCheck();
    EXPECT_EQ(form->RouteChecks().Countdown(false), overlay::RouteCheckStarter::kCheckSeconds);
    EXPECT_TRUE(form->CheckPanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->CheckPanel->Caption(), "Checking route 1");

    // The one-second timer's share, once a second until the report is listed.
    ASSERT_EQ(form->AlarmDlg->mode, 0);
    RunRouteCheckSeconds(overlay::RouteCheckStarter::kCheckSeconds - 5, [this] { return form->AlarmDlg->mode != 0; });
    EXPECT_EQ(form->AlarmDlg->mode, 1) << "the worker's report is listed for the primary route";
    EXPECT_FALSE(form->CheckPanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->RouteChecks().Countdown(false), 0);
    EXPECT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    form->MapBoxView = nullptr;
}

TEST_F(RouteMonitoringStartupTest, StoppingTheMonitoringTakesTheRoutesCheckFindingsOffTheChart)
{
    if (!StartOnTheNoaaRoute()) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    ASSERT_FALSE(HasFatalFailure());
    // The route is monitored from 0.2 NM south of its middle leg, and its check's findings are
    // on the chart.
    ce::GeoPoint own{};
    ce::geo::RL_DirPosComputation(noaaCentre, own, M_PI, 0.2);
    const double lat = ce::geo::nrm2deg(own.lat), lon = ce::geo::nrm2deg(own.lon);
    core::ActiveRoute = &core::PrimaryRoute;
    form->btnActivateClick(nullptr);
    Sail(lat, lon, 0.0, 30);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    const auto findings = [this] { return harness->view.routeCheck().ShownFindings()[0]; };
    RunRouteCheckSeconds(overlay::RouteCheckStarter::kCheckSeconds, [&findings] { return !findings()->empty(); });
    ASSERT_FALSE(findings()->empty()) << "the monitored route's dangers are found";

    // Stopped from the route bar (the route tool that asks first): the findings go with it.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    boxes.Answer(vcl::IDYES);
    ASSERT_TRUE(StopMonitoringAgreed(*form));
    EXPECT_FALSE(Monitor().State().RouteMonitoringOn);
    EXPECT_TRUE(findings()->empty()) << "no findings of a route no longer monitored";
    form->MapBoxView = nullptr;
}

TEST_F(RouteMonitoringStartupTest, ACriticalPointWarnedAboutBlinksUntilItIsAcknowledged)
{
    StartUp(true);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    core::WP_typ& second = core::PrimaryRoute.waypoints[1];
    second.alarmType = 2;  // a distance of 10 NM
    second.alarmValue = 10;
    // Six miles before it, until the track is joined.
    Sail(45.0666667, 10.0, 0.0);
    for (int update = 0; update < 8 && Monitor().State().TrackJoinCountdown != 0; ++update) Sail(45.0666667, 10.0, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().TrackJoinCountdown, 0);
    // The route stands for one of the object store.
    MarinerObjects* objects = form->MarinerObjectStore();
    ASSERT_TRUE(objects != nullptr && objects->open && objects->window.queryWindow != nullptr);
    objects::IdRecord stored;
    stored.kind = objects::kKindRoute;
    stored.id = 4301;
    ASSERT_EQ(objects->store.Engine().InsertRecord(objects::kIdFile, rec::Bytes(stored)), 0);
    core::PrimaryRoute.routeId = stored.id;
    form->RouteMonitoringWork().CheckCriticalPoints();
    ASSERT_EQ(form->RouteMonitoringWork().CriticalPoint(), 1);
    ASSERT_EQ(second.approachAck, 1);
    EXPECT_TRUE(objects->window.queryWindow->dialog->isVisible()) << "the information window opens on the point";
    EXPECT_EQ(objects->store.PickedHeader.id, core::PrimaryRoute.routeId);
    // The chart's route marks are told which point blinks.
    const MainWindowForMarinerObjects marks(*form);
    EXPECT_EQ(marks.ObjectChoices().criticalPoint, 1);
    loop::MainLoop.shared.OverlayRepaintWanted = false;
    form->OnceASecond();
    EXPECT_EQ(second.approachAck, 0);
    EXPECT_TRUE(loop::MainLoop.shared.OverlayRepaintWanted);
    form->OnceASecond();
    EXPECT_EQ(second.approachAck, 1);
    form->OnceASecond();
    form->RouteMonitoringWork().AcknowledgeCriticalRoutePoint();
    form->OnceASecond();
    form->OnceASecond();
    EXPECT_EQ(second.approachAck, 1) << "acknowledged: it stays warned and stops blinking";
    EXPECT_EQ(form->RouteMonitoringWork().CriticalPoint(), -1);
    EXPECT_EQ(marks.ObjectChoices().criticalPoint, -1);
}

TEST_F(RouteMonitoringStartupTest, MonitoringThatStartsWithoutAnOwnPositionBringsTheSidePanelBack)
{
    StartUp(true);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_FALSE(Monitor().State().RouteMonitoringOn) << "monitoring starts on the first pass";
    form->ckHideX->setChecked(true);
    ASSERT_TRUE(form->MainPanel->isHidden());
    form->iTimers1Timer1(nullptr);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_FALSE(form->ckHideX->isChecked());
    EXPECT_FALSE(form->MainPanel->isHidden());
}

// Own ship's dead reckoning ended without a sensor's position, a route change starts the
// monitoring again: the course and speed it ran on are not shown as still holding.
TEST_F(RouteMonitoringStartupTest, AMonitoringStartWithoutAnOwnPositionSetsCourseAndSpeedToZero)
{
    StartUp(true);
    loop::OwnShipUpdate& ownShip = form->MainLoopWork().ownShip;
    const loop::OwnShipState& own = ownShip.State();
    ownShip.StartDeadReckoningAt(45.0666667, 10.0, 30.0f, 10.0f);
    for (int pass = 0; pass < 25; ++pass) form->iTimers1Timer1(nullptr);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ownShip.StopDeadReckoning();
    ASSERT_FALSE(own.known);
    ASSERT_FLOAT_EQ(own.courseDeg, 30.0f);
    ASSERT_FLOAT_EQ(own.speedKnots, 10.0f);
    loop::RequestRouteMonitoringStart();
    form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_FLOAT_EQ(own.courseDeg, 0.0f);
    EXPECT_FLOAT_EQ(own.speedKnots, 0.0f);
}

// The main loop's monitoring start has the route editor work the route out again first: the
// waypoints' arrival times follow from it.
TEST_F(RouteMonitoringStartupTest, TheMonitoringStartWorksOutTheWaypointsArrivalTimes)
{
    StartUp(true);
    Sail(45.0666667, 10.0, 0.0);  // up the first leg
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    core::WP_typ* wp = core::PrimaryRoute.waypoints;
    for (int i = 0; i < core::PrimaryRoute.count; ++i) wp[i].eta = 0;
    loop::RequestRouteMonitoringStart();
    form->iTimers1Timer1(nullptr);
    EXPECT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_GT(wp[1].eta, 0);
    EXPECT_GT(wp[2].eta, wp[1].eta);
}

// A stop typed into the route editor while the route is monitored moves the ETA waypoint to
// the next waypoint with a stop at once; without stops it is the last waypoint again.
TEST_F(RouteMonitoringStartupTest, AStopTypedInTheRouteEditorMovesTheEtaWaypoint)
{
    StartUp(true);
    Sail(45.0666667, 10.0, 0.0);  // up the first leg
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().ToWaypoint, 1);
    ASSERT_EQ(Monitor().State().EtaWaypoint, 2) << "no stops: the last waypoint";
    ASSERT_NE(form->WpDlg, nullptr);
    objects::TWpDlg& editor = *form->WpDlg;
    editor.show();
    const auto typeStop = [&](const char* minutes) {
        editor.GridSetEditText(objects::kColDelay, 2, minutes);
        editor.GridKeyPress(QChar('\r'));
    };
    typeStop("30");
    EXPECT_EQ(core::PrimaryRoute.waypoints[1].stayMinutes, 30);
    EXPECT_EQ(Monitor().State().EtaWaypoint, 1) << "the waypoint with the stop";
    typeStop("0");
    EXPECT_EQ(Monitor().State().EtaWaypoint, 2);
    editor.hide();
}

// A route received from the other station with its to-waypoint ahead of the nearest one: the
// ETA waypoint is the next stop from the waypoint handed over, not the stop behind it.
TEST_F(RouteMonitoringStartupTest, AReceivedRoutesToWaypointIsWhereTheNextStopIsLookedFor)
{
    StartUp(false);
    Sail(45.0666667, 10.0, 0.0);  // up the first leg: waypoint 1 is the nearest ahead
    ASSERT_FALSE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().EtaWaypoint, -1);
    core::PrimaryRoute.waypoints[1].stayMinutes = 30;  // a stop behind the waypoint handed over
    form->RouteMonitoringWork().AwaitReceivedRouteActivation(2);
    Sail(45.0666667, 10.0, 0.0, 3);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_EQ(Monitor().State().ToWaypoint, 2);
    EXPECT_EQ(Monitor().State().EtaWaypoint, 2);
}

// A received route is activated as the officer's Activate does it: its route check starts with
// the activation, and the monitoring that follows starts from the waypoint handed over.
TEST_F(RouteMonitoringStartupTest, AReceivedRouteIsCheckedAsItIsActivated)
{
    StartUp(false);
    Sail(45.0666667, 10.0, 0.0);
    ASSERT_FALSE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(form->RouteChecks().Countdown(false), 0) << "no check runs before the activation";
    form->RouteMonitoringWork().AwaitReceivedRouteActivation(2);
    Sail(45.0666667, 10.0, 0.0, 1);
    EXPECT_EQ(form->RouteChecks().Countdown(false), overlay::RouteCheckStarter::kCheckSeconds)
        << "the received route is checked as it is activated";
    Sail(45.0666667, 10.0, 0.0, 2);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_EQ(Monitor().State().ToWaypoint, 2);
    EXPECT_FALSE(form->RouteMonitoringWork().ReceivedRoutePending());
}

TEST_F(RouteMonitoringStartupTest, WithoutRtActivateTheLibraryRouteIsLoadedButNotMonitored)
{
    StartUp(false);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    Sail(45.0666667, 10.0, 0.0);
    EXPECT_EQ(core::PrimaryRoute.state, 1);
    EXPECT_FALSE(Monitor().State().RouteMonitoringOn);
    EXPECT_FALSE(sentences::RouteOutputDue(*sentences::CurrentOutputState()));
}

// Without rt_activate a loaded route waits for the officer: the route bar's Activate button or a
// long Shift+F3 starts monitoring it, with the off-track alarm of its corridor; stopping asks
// under the route's name and puts the ETA check panel away.
enum class ActivationPath { RouteBarButton, LongShiftF3 };

class RouteActivationStartupTest : public RouteMonitoringStartupTest,
                                   public ::testing::WithParamInterface<ActivationPath> {};

TEST_P(RouteActivationStartupTest, TheOfficerActivatesTheLoadedRouteOnTheNoaaChart)
{
    const std::shared_ptr<ce::Database> db = RouteOnTheNoaaChart();
    if (!db) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    StartUp(false, RouteFile(noaaPoints));
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    ASSERT_NO_FATAL_FAILURE(ShowTheChart(db));
    // Own ship 0.2 NM west of the first leg (a corridor of 0.05 NM), heading north.
    ce::GeoPoint own{};
    ce::geo::RL_DirPosComputation(noaaCentre, own, -M_PI / 2, 0.2);
    const double lat = ce::geo::nrm2deg(own.lat), lon = ce::geo::nrm2deg(own.lon);
    Sail(lat, lon, 0.0);
    ASSERT_FALSE(Monitor().State().RouteMonitoringOn) << "loaded, not monitored";
    ASSERT_NE(form->MainView, nullptr);
    ASSERT_TRUE(core::IniGlobals.route_highlight_always);
    RefreshRouteDangerHighlight(*form);
    ASSERT_NE(form->MainView->routeHighlightFlags(), 0) << "the loaded route's dangers highlighted";
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    EXPECT_FALSE(alerts::TheAlarmManager->IsAlertActive(tagALARM_TYPES::AT_OFF_TRACK));

    if (GetParam() == ActivationPath::RouteBarButton) {
        form->RouteBtn->click();
        Sail(lat, lon, 0.0, 3);  // the tool-bar rules follow the route's state
        ASSERT_NE(form->btnActivate, nullptr);
        ASSERT_TRUE(form->btnActivate->isVisible()) << "Activate stands on the route bar";
        ASSERT_TRUE(form->btnActivate->isEnabled());
        QTest::mouseClick(form->btnActivate, Qt::LeftButton);
    } else {
        core::IniGlobals.enable_keypad = 1;
        QTest::keyPress(form.get(), Qt::Key_F3, Qt::ShiftModifier);
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));  // held beyond the long press
        form->iTimers1Timer2(nullptr);
        QTest::keyRelease(form.get(), Qt::Key_F3, Qt::ShiftModifier);
        core::IniGlobals.enable_keypad = 0;
    }
    EXPECT_GT(form->RouteChecks().Countdown(false), 0) << "the route is checked as it is activated";
    Sail(lat, lon, 0.0, 60);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_TRUE(form->WpPanel->isVisibleTo(form.get()));
    EXPECT_EQ(form->MainView->routeHighlightFlags(), 0) << "the monitored route's dangers are not highlighted";
    EXPECT_EQ(Monitor().State().ToWaypoint, 1);
    EXPECT_TRUE(alerts::TheAlarmManager->IsAlertActive(tagALARM_TYPES::AT_OFF_TRACK)) << "0.2 NM off a 0.05 NM corridor";

    navtools::TEtaList* etaList = EtaListOf(*form);
    ASSERT_NE(etaList, nullptr);
    btnWpEtaClick(*form);
    ASSERT_FALSE(etaList->isHidden());

    // Declined, the route tool that asked lets go and the route stays monitored.
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    auto* pick = form->findChild<QToolButton*>("btnPickRt");
    ASSERT_NE(pick, nullptr);
    pick->setChecked(true);
    boxes.Answer(vcl::IDNO);
    EXPECT_FALSE(StopRouteMonitoringAsked(*form));
    EXPECT_FALSE(pick->isChecked());
    EXPECT_TRUE(Monitor().State().RouteMonitoringOn);

    boxes.Answer(vcl::IDYES);
    form->pnChkWp->show();
    form->ChartClicks->State.LaneDragLeg = form->ChartClicks->State.TurnDragWaypoint = 1;
    ASSERT_TRUE(StopRouteMonitoringAsked(*form));
    EXPECT_EQ(form->ChartClicks->State.LaneDragLeg, -1) << "the highlighted lane goes with the monitoring";
    EXPECT_EQ(form->ChartClicks->State.TurnDragWaypoint, -1) << "and the highlighted turn";
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].caption, "Chart route");
    EXPECT_EQ(boxes.Calls()[1].text, "Stop route monitoring?") << "no track control to stop";
    EXPECT_FALSE(Monitor().State().RouteMonitoringOn);
    EXPECT_TRUE(form->pnChkWp->isHidden());
    EXPECT_TRUE(etaList->isHidden()) << "the ETA list goes with the monitoring";
}

INSTANTIATE_TEST_SUITE_P(Paths, RouteActivationStartupTest,
                         ::testing::Values(ActivationPath::RouteBarButton, ActivationPath::LongShiftF3),
                         [](const auto& info) {
                             return std::string(info.param == ActivationPath::RouteBarButton ? "RouteBarButton"
                                                                                             : "LongShiftF3");
                         });

TEST_F(RouteMonitoringStartupTest, TheMonitoredRouteIsDrawnOnTheNoaaChart)
{
    const std::shared_ptr<ce::Database> db = RouteOnTheNoaaChart();
    if (!db) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    StartUp(true, RouteFile(noaaPoints));
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    // A route without speeds takes the default speed of the settings, within their limits
    // (0.5 kn at least).
    EXPECT_GE(core::PrimaryRoute.defaultSpeed, 5);

    ASSERT_NO_FATAL_FAILURE(ShowTheChart(db));
    form->ScaleIndex = form->Scales.ScaleStep = loop::ScaleIndexOf(15000);
    // Own ship on the first leg, heading north: monitoring steers to the second waypoint.
    ce::GeoPoint own{};
    ce::geo::RL_DirPosComputation(noaaCentre, own, M_PI, 0.2);
    Sail(ce::geo::nrm2deg(own.lat), ce::geo::nrm2deg(own.lon), 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().ToWaypoint, 1);

    form->RepaintChart();
    form->PaintOverlay(true);
    const QImage image = form->OverlayPainter_->OverlayImage();
    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(image.save(QString::fromStdString((ReviewFolder() / "route-on-noaa-chart.png").string())));

    // Route-coloured pixels near the screen points a quarter, a half and three quarters along
    // each leg, and on the lanes 0.05 NM to either side of the first leg.
    const QColor routeColour = overlay::ToQColor(form->OverlayPainter_->Frame().palette.PLRTE);
    const QColor laneColour = overlay::ToQColor(form->OverlayPainter_->Frame().palette.ARPAT);
    const auto near = [&](const ce::GeoPoint& at, const QColor& colour) {
        QPoint p;
        if (!harness->view.GeoToScreen(at, p)) return false;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (image.valid(p.x() + dx, p.y() + dy) && image.pixelColor(p.x() + dx, p.y() + dy) == colour) return true;
        return false;
    };
    for (int leg = 0; leg < 2; ++leg) {
        double length = 0, bearing = 0;
        ce::geo::RL_InvPosComputation(noaaPoints[leg], noaaPoints[leg + 1], &length, &bearing);
        for (const double part : {0.25, 0.5, 0.75}) {
            ce::GeoPoint at{};
            ce::geo::RL_DirPosComputation(noaaPoints[leg], at, bearing, length * part);
            EXPECT_TRUE(near(at, routeColour)) << "leg " << leg << " at " << part;
        }
    }
    for (const double side : {M_PI / 2, -M_PI / 2}) {
        ce::GeoPoint lane{};
        ce::geo::RL_DirPosComputation(noaaCentre, lane, side, 0.05);
        EXPECT_TRUE(near(lane, laneColour)) << "lane at " << side;
    }
    // Away from the route the chart shows no route colour.
    ce::GeoPoint away{};
    ce::geo::RL_DirPosComputation(noaaCentre, away, -M_PI / 2, 0.4);
    EXPECT_FALSE(near(away, routeColour));

    // The waypoint monitoring steers to is ringed wide, away from its legs (from the south, to
    // the east); the ETA waypoint shows "ETA" in a box of the window colour left and up of it.
    const auto pixelNear = [&](QPoint p, const QColor& colour) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.valid(p.x() + dx, p.y() + dy) && image.pixelColor(p.x() + dx, p.y() + dy) == colour) return true;
        return false;
    };
    QPoint steered;
    ASSERT_TRUE(harness->view.GeoToScreen(noaaPoints[1], steered));
    EXPECT_TRUE(pixelNear(steered + QPoint(-12, 0), routeColour)) << "the wide ring, left";
    EXPECT_TRUE(pixelNear(steered + QPoint(0, -12), routeColour)) << "the wide ring, above";
    const int eta = Monitor().State().EtaWaypoint;
    ASSERT_TRUE(eta >= 0 && eta < 3);
    QPoint etaAt;
    ASSERT_TRUE(harness->view.GeoToScreen(noaaPoints[eta], etaAt));
    const QColor windowColour = form->palette().color(QPalette::Base);
    int boxPixels = 0;
    for (int dy = -9; dy <= -2; ++dy)
        for (int dx = -16; dx <= -6; ++dx)
            if (image.pixelColor(etaAt + QPoint(dx, dy)) == windowColour) ++boxPixels;
    EXPECT_GT(boxPixels, 20) << "the ETA box at waypoint " << eta;
}

TEST_F(RouteMonitoringStartupTest, FarOffTheRouteTheOperatorAgreesToPickWhereToJoinAndAClickOnALegJoinsItThere)
{
    const std::shared_ptr<ce::Database> db = RouteOnTheNoaaChart();
    if (!db) GTEST_SKIP() << "the NOAA chart is not available (KORVAN_SHARED_DATA)";
    StartUp(true, RouteFile(noaaPoints), true);
    // A route of the library is never cut; this one stands for a route of the object store.
    core::PrimaryRoute.alternatives.clear();
    core::PrimaryRoute.routeId = 7;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    boxes.Answer(vcl::IDOK);
    ASSERT_NO_FATAL_FAILURE(ShowTheChart(db));
    form->ScaleIndex = form->Scales.ScaleStep = loop::ScaleIndexOf(15000);
    // Own ship 0.3 NM west of the first leg, heading north.
    ce::GeoPoint own{};
    ce::geo::RL_DirPosComputation(noaaCentre, own, -M_PI / 2, 0.3);
    form->AlarmDlg->show();
    for (int update = 0; update < 8 && boxes.Calls().empty(); ++update) Sail(ce::geo::nrm2deg(own.lat), ce::geo::nrm2deg(own.lon), 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);

    // 0.3 NM off a corridor of 0.05 NM is too far to join: the question is asked once, with
    // the alert window put away so that the chart is free for the pick.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].caption, "Route monitoring");
    EXPECT_EQ(boxes.Calls()[0].flags, vcl::MB_OKCANCEL | vcl::MB_ICONQUESTION | vcl::MB_TOPMOST);
    EXPECT_FALSE(form->AlarmDlg->isVisible());
    EXPECT_TRUE(Monitor().State().JoinSelectionRequest);
    Sail(ce::geo::nrm2deg(own.lat), ce::geo::nrm2deg(own.lon), 0.0);
    EXPECT_EQ(boxes.Calls().size(), 1u) << "asked once";

    // The click in the middle of the second leg.
    ce::GeoPoint onLeg{};
    ce::geo::RL_DirPosComputation(noaaPoints[1], onLeg, M_PI / 2, 0.3);
    QPoint click;
    ASSERT_TRUE(harness->view.GeoToScreen(onLeg, click));
    form->ChartCursorShown = loop::kCursorEcdis;  // the pointer rests on the chart, not at a panning edge
    // An arrival time typed for the waypoint the click takes the place of.
    ASSERT_NE(form->WpDlg, nullptr);
    ASSERT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    form->WpDlg->Table().etaAnchorRow = 2;
    form->WpDlg->Table().EtaAnchorTime = 1000;
    // The check panel's stretch, picked while the monitor waits, ends at that waypoint too.
    form->ChkWp->FromPoint = 1;
    form->ChkWp->ToPoint = 2;
    form->pnChkWp->show();
    form->ActiveRouteChanged = false;
    QTest::mouseClick(form->MapBox, Qt::LeftButton, Qt::NoModifier, click);
    const core::R_typ& route = core::PrimaryRoute;
    ASSERT_EQ(route.count, 3) << "own ship, the click, the last waypoint";
    EXPECT_TRUE(form->ActiveRouteChanged) << "the rebuilt route is marked edited";
    EXPECT_EQ(form->WpDlg->Table().etaAnchorRow, -1) << "the typed arrival went with the waypoint the click replaced";
    EXPECT_EQ(form->ChkWp->FromPoint, chartmanager::clicks::kCheckEndNone) << "the stretch lost its first waypoint";
    EXPECT_EQ(form->ChkWp->ToPoint, chartmanager::clicks::kCheckEndNone);
    EXPECT_TRUE(form->pnChkWp->isHidden());
    QPoint first, second, last;
    ASSERT_TRUE(harness->view.GeoToScreen({route.waypoints[0].lon, route.waypoints[0].lat}, first));
    ASSERT_TRUE(harness->view.GeoToScreen({route.waypoints[1].lon, route.waypoints[1].lat}, second));
    ASSERT_TRUE(harness->view.GeoToScreen({route.waypoints[2].lon, route.waypoints[2].lat}, last));
    QPoint ownAt, lastAt;
    ASSERT_TRUE(harness->view.GeoToScreen(own, ownAt));
    ASSERT_TRUE(harness->view.GeoToScreen(noaaPoints[2], lastAt));
    EXPECT_LE((first - ownAt).manhattanLength(), 2) << "the route starts at own ship";
    EXPECT_LE((second - click).manhattanLength(), 2) << "and joins at the click";
    EXPECT_LE((last - lastAt).manhattanLength(), 2);
    // 0.6 NM east and 0.3 NM north of own ship: about 63 degrees, some 0.67 NM.
    EXPECT_NEAR(route.waypoints[0].legCourse, 63.4, 1.0);
    EXPECT_NEAR(route.waypoints[0].legDistance, 0.67, 0.02);
    ASSERT_NE(form->WpDlg, nullptr);
    EXPECT_EQ(form->WpDlg->Table().noStoreWrite, 2) << "the route editor goes to its mode 2: no store writes";

    // The next passes monitor the changed route from own ship: the start pick is over.
    Sail(ce::geo::nrm2deg(own.lat), ce::geo::nrm2deg(own.lon), 0.0);
    EXPECT_FALSE(Monitor().State().JoinSelectionRequest);
    EXPECT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_EQ(core::PrimaryRoute.count, 3);
    EXPECT_EQ(Monitor().State().ToWaypoint, 1) << "to the joining point";
}

// The waypoint ETA list: the route panel's "wp" button shows the waypoints ahead, a right click
// on a row picks the check panel's stretch, and the list's modes go to the settings file.
TEST_F(RouteMonitoringStartupTest, TheDockingDisplaysTransitPageShowsTheMonitoredLeg)
{
    StartUp(true);
    DockingDisplay* docking = DockingOf(*form);
    ASSERT_NE(docking, nullptr);
    navtools::TDockingForm& window = docking->Form();
    form->show();  // the window and its waypoint panel are shown on the screen
    form->ConningBtn->click();
    window.EmptyAreaClick();  // the transit page
    ASSERT_TRUE(window.TransitPage);
    Sail(45.0666667, 10.0 - 0.05 / (60.0 * 0.7071), 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    window.Update();
    EXPECT_TRUE(window.iRouteCTS->isVisible()) << "the waypoint panel is shown";
    auto* caption = form->WpPanel->findChild<QLabel*>(QStringLiteral("boxCTS"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(window.iRouteWP->text(), caption->text());
    EXPECT_NEAR(window.iRouteDTG->Value(), Monitor().Outputs().DtgNm, 1e-4);
    EXPECT_NEAR(window.iRouteCTS->Value(), core::ShownBearingDeg(Monitor().Outputs().CourseToSteerDeg), 1e-4);
    EXPECT_TRUE(window.pnRouteETALbl->text().endsWith(" ETA") || window.pnRouteETALbl->text().endsWith(" STG"));
    test::KeepDayAndNight(window, "DockingForm-transit");
}

// The docking display's ETA field: with its speed-to-go option a planned arrival shows the speed
// to go, and once the planned time has passed no speed, under "FINAL WP STG" at the final
// waypoint; without the option the arrival time stands in both panels in place of the speed.
TEST_F(RouteMonitoringStartupTest, TheDockingDisplaysEtaFieldFollowsItsSpeedToGoOption)
{
    StartUp(true);
    core::SettingsBlock.wp_eta_curr = 1;  // at the sensors' SOG: 10 kn from the RMC
    DockingDisplay* docking = DockingOf(*form);
    ASSERT_NE(docking, nullptr);
    navtools::TDockingForm& window = docking->Form();
    form->show();
    form->ConningBtn->click();
    window.EmptyAreaClick();  // the transit page
    const double west = 10.0 - 0.05 / (60.0 * 0.7071);
    Sail(45.0666667, west, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    ASSERT_EQ(Monitor().State().EtaWaypoint, core::PrimaryRoute.count - 1);
    ASSERT_NE(form->WpDlg, nullptr);
    const auto eta = [&] { return form->WpPanel->findChild<QLabel*>(QStringLiteral("txETA"))->text(); };
    form->WpDlg->Table().etaAnchorRow = Monitor().State().EtaWaypoint + 1;
    form->WpDlg->Table().EtaAnchorTime = std::time(nullptr) + 4 * 3600;
    ASSERT_TRUE(window.ShowSpeedToGo);
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(window.pnRouteETALbl->text(), "FINAL WP STG");
    EXPECT_TRUE(window.pnRouteETA->text().endsWith(" kt")) << window.pnRouteETA->text().toStdString();
    EXPECT_TRUE(eta().endsWith(" kt")) << eta().toStdString();

    form->WpDlg->Table().EtaAnchorTime = std::time(nullptr) - 3600;  // the planned time has passed
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(window.pnRouteETALbl->text(), "FINAL WP STG");
    EXPECT_EQ(window.pnRouteETA->text(), "---");
    EXPECT_EQ(eta(), "---");
    window.Update();  // the route section shows with the waypoint panel
    test::KeepDayAndNight(window, "DockingForm-stg-passed");

    form->WpDlg->Table().EtaAnchorTime = std::time(nullptr) + 4 * 3600;
    window.pnRouteETAClick();  // the option off
    ASSERT_FALSE(window.ShowSpeedToGo);
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(window.pnRouteETALbl->text(), "FINAL WP ETA");
    EXPECT_EQ(eta().size(), QString("17.  21:10").size()) << eta().toStdString();
    EXPECT_EQ(window.pnRouteETA->text(), eta());
}

// The route name line is written when the ETA waypoint changes (or an edit asks for it), not on
// every pass.
TEST_F(RouteMonitoringStartupTest, TheRouteNameIsWrittenAgainWhenTheEtaWaypointChanges)
{
    StartUp(true);
    const double west = 10.0 - 0.05 / (60.0 * 0.7071);
    Sail(45.0666667, west, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    const auto* name = form->WpPanel->findChild<QLabel*>(QStringLiteral("pnRouteName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Demo north east");
    EXPECT_EQ(Monitor().State().ShownEtaWaypoint, Monitor().State().EtaWaypoint);
    std::snprintf(core::PrimaryRoute.name, sizeof core::PrimaryRoute.name, "%s", "Renamed");
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(name->text().toStdString(), "Demo north east");
    form->RouteMonitoringWork().Monitor().MutableState().ShownEtaWaypoint = -1;  // as a route edit asks
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(name->text().toStdString(), "Renamed");

    // A remark of the to-waypoint stands in the waypoint information colours, which follow the
    // colour scheme on the passes between.
    core::PrimaryRoute.waypoints[Monitor().State().ToWaypoint].remarks = "Pilot boards";
    form->RouteMonitoringWork().Monitor().MutableState().ShownEtaWaypoint = -1;
    Sail(45.0666667, west, 0.0, 12);
    EXPECT_EQ(name->text().toStdString(), "Pilot boards");
    for (const int scheme : {core::kSchemeNight, core::kSchemeDay}) {
        SwitchScheme(scheme);
        Sail(45.0666667, west, 0.0, 12);
        EXPECT_EQ(name->palette().color(QPalette::Window), core::ToQColor(core::CurrentColours().RouteNameFace)) << scheme;
        EXPECT_EQ(name->palette().color(QPalette::WindowText), core::ToQColor(core::CurrentColours().RouteNameText)) << scheme;
        test::KeepGrab(*form->WpPanel, scheme == core::kSchemeNight ? "RoutePanelRemark-night.png" : "RoutePanelRemark-day.png");
    }
    EXPECT_EQ(Monitor().State().ShownEtaWaypoint, Monitor().State().EtaWaypoint);
}

TEST_F(RouteMonitoringStartupTest, TheWpButtonShowsTheWaypointsAheadInTheEtaList)
{
    StartUp(true);
    EXPECT_TRUE(MissingConnections().empty()) << ::testing::PrintToString(MissingConnections());
    const double west = 10.0 - 0.05 / (60.0 * 0.7071);
    Sail(45.0666667, west, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    navtools::TEtaList* list = EtaListOf(*form);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isHidden());
    auto* wp = form->WpPanel->findChild<QLabel*>(QStringLiteral("btnWpEta"));
    ASSERT_NE(wp, nullptr);
    const int32_t layout = core::IniGlobals.cur_route_mon_type;
    QTest::mouseClick(wp, Qt::LeftButton);
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(core::IniGlobals.cur_route_mon_type, layout) << "the click is the button's, not the panel's";
    EXPECT_EQ(wp->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(list->EtaGrid->Cols(0), (QStringList{"All", "2", "3(end)"}));

    // The distances to go: to waypoint 2 as the monitor has it, then its leg to waypoint 3.
    const auto headerClick = [&](Qt::MouseButton button) {
        QTest::mouseClick(list->EtaGrid->viewport(), button, {}, list->EtaGrid->CellRect(1, 0).center());
    };
    headerClick(Qt::RightButton);
    headerClick(Qt::RightButton);
    ASSERT_EQ(list->EtaValueKind, navtools::EtaValue::Dtg);
    const core::WP_typ& second = core::PrimaryRoute.waypoints[1];
    const double toWaypoint2 = Monitor().Outputs().DtgNm;
    EXPECT_EQ(list->EtaGrid->Cells(1, 1).toStdString(), core::FormatText("%0.2f NM", toWaypoint2));
    EXPECT_EQ(list->EtaGrid->Cells(1, 2).toStdString(),
              core::FormatText("%0.2f NM", toWaypoint2 + second.turnArc + second.legStraight));
    // The settings save writes the modes, the load sets them.
    const core::ExternalSetting* valueKind = ProgramSettings().Registry().Find("Options", "eta_cur_val_selection");
    ASSERT_NE(valueKind, nullptr);
    EXPECT_EQ(valueKind->get(), core::IniValue{int64_t(2)});
    ProgramSettings().Registry().Find("Options", "eta_cur_tz_selection")->set(int64_t(1));
    EXPECT_EQ(list->EtaTimeBase, navtools::EtaClock::Utc);
    headerClick(Qt::RightButton);  // back to the ETAs
    EXPECT_EQ(list->EtaGrid->Cells(1, 0), "ETA (UTC)");

    // A right click on waypoint 2's row makes it the stretch's start; the ETA waypoint (the last)
    // its end.
    QTest::mouseClick(list->EtaGrid->viewport(), Qt::RightButton, {}, list->EtaGrid->CellRect(0, 1).center());
    EXPECT_FALSE(form->pnChkWp->isHidden());
    EXPECT_EQ(form->ChkWp->FromPoint, 1);
    EXPECT_EQ(form->ChkWp->ToPoint, 2);

    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(list->grab().save(QString::fromStdString((ReviewFolder() / "eta-list-started.png").string())));
    SwitchScheme(core::kSchemeNight);
    EXPECT_TRUE(list->grab().save(QString::fromStdString((ReviewFolder() / "eta-list-started-night.png").string())));
    SwitchScheme(core::kSchemeDay);

    // A click on waypoint 2's row makes it the ETA waypoint; the second ETA layout then shows the
    // next waypoint the list shows.
    core::IniGlobals.cur_route_mon_type = int32_t(routemonitor::RoutePanelLayout::SecondEta);
    QTest::mouseClick(list->EtaGrid->viewport(), Qt::LeftButton, {}, list->EtaGrid->CellRect(0, 1).center());
    EXPECT_EQ(Monitor().State().EtaWaypoint, 1);
    Sail(45.0666667, west, 0.0);
    EXPECT_EQ(list->FirstListedWaypoint, 2);
    EXPECT_EQ(Monitor().State().SecondEtaWaypoint, 2);
    core::IniGlobals.cur_route_mon_type = layout;

    // The route editor shown below it lifts it; hidden again, the list goes back down.
    const int bottom = list->frameGeometry().bottom();
    form->WpDlg->show();
    EXPECT_EQ(list->frameGeometry().bottom(), bottom - form->WpDlg->frameGeometry().height());
    form->WpDlg->hide();
    EXPECT_EQ(list->frameGeometry().bottom(), bottom);

    QTest::mouseClick(wp, Qt::LeftButton);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(wp->frameShadow(), QFrame::Raised);
}

TEST_F(RouteMonitoringStartupTest, TheEtaListFollowsTheCheckPanelsSpeedAsItChanges)
{
    StartUp(true);
    Sail(45.0666667, 10.0 - 0.05 / (60.0 * 0.7071), 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    navtools::TEtaList* list = EtaListOf(*form);
    ASSERT_NE(list, nullptr);
    btnWpEtaClick(*form);
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->EtaValueKind, navtools::EtaValue::Eta);
    // A right click on waypoint 2's row shows the check panel on its ETA page.
    QTest::mouseClick(list->EtaGrid->viewport(), Qt::RightButton, {}, list->EtaGrid->CellRect(0, 1).center());
    ASSERT_FALSE(form->pnChkWp->isHidden());
    ASSERT_EQ(form->ChkWp->VisiblePage(), RouteCheckPanel::Page::Eta);

    // The list's arrival at the last waypoint follows each new speed of the panel at once.
    vcl::UpDown& speed = *form->ChkWp->udChkWp;
    speed.SetPosition(200);
    const QString atTwentyKnots = list->EtaGrid->Cells(1, 2);
    speed.SetPosition(20);
    const QString atTwoKnots = list->EtaGrid->Cells(1, 2);
    EXPECT_NE(atTwoKnots, atTwentyKnots);
    // Back to 20 kn: hours earlier than at 2 kn (the clock may pass a minute between the reads).
    speed.SetPosition(200);
    EXPECT_NE(list->EtaGrid->Cells(1, 2), atTwoKnots);
}

TEST_F(RouteMonitoringStartupTest, TheSpeedBasisButtonSwitchesTheEtasBetweenPlannedAndCurrentSpeed)
{
    StartUp(true);
    auto* button = form->WpPanel->findChild<vcl::Panel*>(QStringLiteral("btnWpSpd"));
    ASSERT_NE(button, nullptr);
    core::SettingsBlock.wp_eta_curr = 0;
    btnWpSpdClick(*form, nullptr);  // as the settings load shows a loaded value: not turned over
    EXPECT_EQ(core::SettingsBlock.wp_eta_curr, 0);
    EXPECT_EQ(button->Caption(), "planned spd.");
    btnWpEtaClick(*form);
    navtools::TEtaList* list = EtaListOf(*form);
    ASSERT_FALSE(list->isHidden());
    EXPECT_EQ(list->PanelEtaType->Caption(), "planned spd.");

    const auto schemeColour = [](int element) { return core::ToQColor(core::CurrentColours().Sys(element)); };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(core::SettingsBlock.wp_eta_curr, 1);
    EXPECT_EQ(button->Caption(), "current spd.");
    EXPECT_EQ(button->FaceColor(), schemeColour(core::COLOR_HIGHLIGHT));
    EXPECT_EQ(list->PanelEtaType->Caption(), "current spd.") << "the shown list follows";
    // A new colour scheme recolours the button in its highlight colour.
    SwitchScheme(core::kSchemeNight);
    EXPECT_EQ(button->FaceColor(), schemeColour(core::COLOR_HIGHLIGHT));
    SwitchScheme(core::kSchemeDay);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(core::SettingsBlock.wp_eta_curr, 0);
    EXPECT_EQ(button->Caption(), "planned spd.");
    EXPECT_EQ(button->FaceColor(), schemeColour(core::COLOR_BTNFACE));
}

}  // namespace
}  // namespace korvan::mainwindow

namespace korvan::mainwindow {
namespace {

// The side panel at the window sizes the program meets: with a route monitored, the course
// deviation panel stands over the track-control panel at the panel's foot, the overview fills what the data blocks leave
// between them, and no block covers another.
std::string Rect(const QWidget& w)
{
    const QRect r = w.geometry();
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" + std::to_string(r.height());
}

class SidePanelLayoutStartupTest : public RouteMonitoringStartupTest, public ::testing::WithParamInterface<QSize> {};

TEST_P(SidePanelLayoutStartupTest, CourseDeviationPanelStandsAtTheFootAndNoBlockCoversAnother)
{
    const QSize screen = GetParam();
    startup.screenSize = [screen] { return core::ScreenSize{screen.width(), screen.height()}; };
    StartUp(true);
    form->show();
    QCoreApplication::processEvents();
    Sail(45.0666667, 10.0, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    TForm1& f = *form;
    ASSERT_FALSE(f.WpPanel->isHidden());
    EXPECT_EQ(f.MainPanel->height(), screen.height() - f.MainPanel->y());
    // Under it the track-control panel, and at the foot the alert indicator.
    ASSERT_FALSE(f.ApPanel->isHidden());
    EXPECT_EQ(f.ApPanel->geometry().bottom() + 1, f.Notice->y());
    EXPECT_EQ(f.Notice->geometry().bottom() + 1, f.MainPanel->height());
    EXPECT_EQ(f.WpPanel->geometry().bottom() + 1, f.ApPanel->y() - 2);

    const QWidget* blocks[] = {f.GpsPanel,   f.GpsPanelX,  f.CursPanel,  f.CursPanelB,      f.CursPanelX, f.CursPanelY,
                               f.BrgPanel,   f.BrgPanelX,  f.BrgPanelY,  f.RoutePanel,      f.DepthPanel, f.DepthPanelX,
                               f.WindPanel,  f.WindPanelX, f.DriftPanel, f.DriftPanelX,     f.MiniPanel,  f.WpPanel,
                               f.NavStationPanel, f.ApPanel,    f.Notice};
    std::vector<const QWidget*> shown;
    for (const QWidget* w : blocks)
        if (!w->isHidden()) shown.push_back(w);
    for (const QWidget* w : shown)
        EXPECT_TRUE(f.MainPanel->rect().contains(w->geometry())) << w->objectName().toStdString();
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t k = i + 1; k < shown.size(); ++k)
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[k]->geometry()))
                << shown[i]->objectName().toStdString() << " covers " << shown[k]->objectName().toStdString() << ": "
                << Rect(*shown[i]) << " " << Rect(*shown[k]);
    EXPECT_GT(f.MiniPanel->height(), 300);  // the overview has room above the course deviation panel
}

// The overview takes the scale of its step once the forms are ready, not the views' start scale.
TEST_P(SidePanelLayoutStartupTest, OverviewShowsItsStepsScaleFromTheStart)
{
    const QSize screen = GetParam();
    startup.screenSize = [screen] { return core::ScreenSize{screen.width(), screen.height()}; };
    StartUp(true);
    const uint32_t expected = chartmanager::FixedScales[size_t(form->Scales.OverviewStep)];
    EXPECT_EQ(form->Scales.OverviewScale, expected);
    EXPECT_NEAR(form->OverviewView->GetScale(), double(expected), double(expected) * 0.01);
}

INSTANTIATE_TEST_SUITE_P(DemoWindowSizes, SidePanelLayoutStartupTest,
                         ::testing::Values(QSize(1600, 1200), QSize(1280, 1024)),
                         [](const auto& info) { return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height()); });

}  // namespace
}  // namespace korvan::mainwindow
