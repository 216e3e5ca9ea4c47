// Route monitoring through the program's start-up: a route file of the route library named in
// the settings becomes the primary route, monitoring starts on its own with rt_activate, own
// ship from the position sentences is followed along it, and APB leaves on the output port.

#include <QLabel>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/settings/SaveSettings.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/startup/test/StartupFixture.h"
#include "alerts/AlarmManager.h"
#include "core/helpers/Geometry.h"
#include "core/state/GlobalState.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/CompositionRoot.h"
#include "mainwindow/TForm1.h"
#include "outside/chartengine/geo/Units.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "platform/vcl/Panel.h"
#include "sentences/output/OutputCycle.h"
#include "sentences/output/RouteSentences.h"
#include "sentences/output/OutputState.h"
#include "sentences/output/test/PtyPorts.h"

namespace korvan::mainwindow {
namespace {

// Ten miles north from 45 N 10 E, then about ten miles east.
const char* const kRoute =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<route version=\"1.0\" xmlns=\"http://www.cirm.org/RTZ/1/0\">\n"
    "<routeInfo routeName=\"Demo north east\"/>\n<waypoints>\n"
    "<defaultWaypoint radius=\"0.5\"><leg portsideXTD=\"0.1\" starboardXTD=\"0.1\" planSpeedMax=\"10\"/></defaultWaypoint>\n"
    "<waypoint id=\"1\"><position lat=\"45.0\" lon=\"10.0\"/></waypoint>\n"
    "<waypoint id=\"2\"><position lat=\"45.1666667\" lon=\"10.0\"/></waypoint>\n"
    "<waypoint id=\"3\"><position lat=\"45.1666667\" lon=\"10.2357\"/></waypoint>\n"
    "</waypoints></route>\n";

// Falls back to the working directory when the variable is unset. The path is only composed here,
// so callers create the folder before saving into it.
std::filesystem::path ReviewFolder()
{
    const char* dir = std::getenv("KORVAN_TEST_BINARY_DIR");
    return std::filesystem::path(dir ? dir : ".") / "review";
}

std::string Rmc(double latDeg, double lonDeg, double cogDeg)
{
    char fix[128];
    std::snprintf(fix, sizeof fix, "$GPRMC,120000,A,%02d%07.4f,N,%03d%07.4f,E,10.0,%.1f,010125,,,A", int(latDeg),
                  (latDeg - int(latDeg)) * 60, int(lonDeg), (lonDeg - int(lonDeg)) * 60, cogDeg);
    return sentences::WithNmeaChecksum(fix);
}

// The form is null until StartUp has run, so StartUp comes first in a test, then Sail, and
// Monitor() is read last.
class RouteMonitoringStartupTest : public core::test::StartupTest {
protected:
    // The decoder's state lives outside the fixture, so what an earlier test in the same process
    // fed it is dropped first.
    RouteMonitoringStartupTest() { sentences::ResetDecoder(); }
    ~RouteMonitoringStartupTest() override
    {
        // The form goes first, so its teardown is over before the globals are cleared. These
        // globals outlive the fixture, and a route left in them would be seen by the next test.
        form.reset();
        core::PrimaryRoute.routeId = 0;
        core::PrimaryRoute.count = 0;
        core::RouteMonitoringActive = false;
    }

    // Writes rt_activate and the wheel-over distance alike to the settings block and the ini file,
    // and everything on disk is in place before the form exists.
    void StartUp(bool activate)
    {
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[0] = 13;  // position 1: RMC on network channel 1
        block.sensor_id[0] = sentences::kKindRMC;
        block.sensor_port[2] = 13;  // course and speed 1: RMC
        block.sensor_id[2] = sentences::kKindCogRMC;
        block.rt_activate = activate ? 1 : 0;
        // Hundredths of a nautical mile: 20 * 0.01 = 0.20 NM, the amount the DTG check below
        // subtracts.
        block.wol_dist = 20;
        block.port_xmit[0] = sentences::kXmitApb;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        home().write("Routes/demo.rtz", kRoute);
        home().write("Brisline.ini", "[MenuSetup]\nrt_activate=" + std::string(activate ? "1" : "0") +
                                         "\nwol_dist=20\n[NmeaPort]\nport_xmit_1=1\n[RouteLib]\nroute_lib_enabled=1\n"
                                         "route_lib_route_folder=" + (home().path() / "Routes").string() +
                                         "/\nroute_lib_active_route=demo.rtz\n");
        ConnectForProgramEntry();
        form = std::make_unique<TForm1>();
        // The tick below runs the start-up against the fixture's startup object, so that is
        // connected and WindowsCreated is set beforehand. StartupComplete then shows that a single
        // tick was enough.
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
            // The text is put in again before every pass, so each pass finds a sentence to read.
            // Index 0 is network channel 1, the one the settings name for position and course.
            core::NetworkChannelTexts[0].text = rmc;
            form->iTimers1Timer1(nullptr);
        }
    }
    const routemonitor::RouteMonitor& Monitor() { return form->RouteMonitoringWork().Monitor(); }

    std::unique_ptr<TForm1> form;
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
    // A degree of longitude at 45 N is 60 * 0.7071 = 42.4 NM, so 0.05 NM is 0.00118 degrees and
    // own ship is at 9.99882 E. The latitude is 0.0666667 * 60 = 4 NM past the first waypoint.
    Sail(45.0666667, west, 0.0);
    ASSERT_TRUE(Monitor().State().RouteMonitoringOn);
    EXPECT_TRUE(core::RouteMonitoringActive);
    EXPECT_TRUE(form->WpPanel->isVisibleTo(form.get()));
    // Waypoints are indexed from 0, so 1 means waypoint 2, the end of the first leg.
    EXPECT_EQ(Monitor().State().ToWaypoint, 1);
    EXPECT_NEAR(Monitor().Outputs().XteNm, 0.05, 0.005);
    // DTG: to the wheel-over point of waypoint 2 less the wheel-over distance.
    double toWopNm = 0.0, bearingDeg = 0.0;
    core::RhumbLineDistBrg(toWopNm, bearingDeg, ce::geo::toGeoPoint(west, 45.0666667),
                           core::PrimaryRoute.waypoints[1].turnStart);
    // Waypoint 2 is 6 NM ahead and a 90 degree turn of 0.5 NM radius begins about 0.5 NM before
    // it, so roughly 5.5 NM is expected. DTG is then about 5.3 NM.
    EXPECT_GT(toWopNm, 5.0);
    EXPECT_NEAR(Monitor().Outputs().DtgNm, toWopNm - core::SettingsBlock.wol_dist * 0.01, 0.01);

    // The course deviation panel: 0.05 NM to port is 93 m, the route name below.
    const auto text = [&](const char* name) {
        // A label that is not found reads as "(none)", so a renamed label fails the comparison
        // instead of dereferencing null.
        const auto* label = form->WpPanel->findChild<QLabel*>(QString::fromLatin1(name));
        return label != nullptr ? label->text().toStdString() : std::string("(none)");
    };
    EXPECT_EQ(text("txXTEwp"), "XTE PORT");
    EXPECT_EQ(text("txXTE"), "93");
    EXPECT_EQ(text("txXTEUnit"), "m");
    // The texts are compared character for character: the trailing blank here counts, and so does
    // the blank before the degree sign in txCTS2, which txCTS does not have.
    EXPECT_EQ(text("boxCTS"), "To WOL 2 ");
    EXPECT_EQ(text("txCTS"), "000.0\u00B0");
    EXPECT_EQ(text("txCTS2"), "090.0 \u00B0");
    EXPECT_EQ(text("pnRouteName"), "Demo north east");
    std::filesystem::create_directories(ReviewFolder());
    EXPECT_TRUE(form->WpPanel->grab().save(QString::fromStdString((ReviewFolder() / "route-monitor-panel.png").string())));

    const std::shared_ptr<const sentences::OutputState> published = sentences::CurrentOutputState();
    EXPECT_TRUE(published->route.monitoringActive);
    EXPECT_NEAR(published->route.crossTrackErrorNm, 0.05, 0.005);
    EXPECT_NEAR(published->conning.routeValues.crossTrackErrorNm, 0.05, 0.005);
    // Waypoints 2 and 3 share a latitude, so the next leg runs due east.
    EXPECT_NEAR(published->conning.routeValues.nextCourseDeg, 90.0, 0.1);
    EXPECT_TRUE(sentences::RouteOutputDue(*published));

    // APB on the first port: steer right (own ship is to port), waypoint 2, course 000.
    sentences::test::PtyPorts ports({0});
    std::string apb;
    // Output is read in up to 20 rounds of two passes and a read of 300 ms, because the sentence
    // need not leave in the first one. The loop ends with the first round that brings an APB.
    for (int attempt = 0; attempt < 20 && apb.empty(); ++attempt) {
        Sail(45.0666667, west, 0.0, 2);
        for (const std::string& s : sentences::test::SplitSentences(ports.Read(0, std::chrono::milliseconds(300))))
            if (s.rfind("$EIAPB", 0) == 0) apb = s;
    }
    ASSERT_FALSE(apb.empty());
    // rfind at position 0 is a prefix test; stopping after 0.05 leaves further decimals of the
    // cross track error open.
    EXPECT_EQ(apb.rfind("$EIAPB,A,A,0.05", 0), 0u) << apb;
    EXPECT_NE(apb.find(",R,N,V,V,000.0,T,2,"), std::string::npos) << apb;

    // Joined to the track, the 10-second check reports a waypoint whose 10 NM alarm is reached.
    Sail(45.0666667, west, 0.0, 30);
    ASSERT_EQ(Monitor().State().TrackJoinCountdown, 0);
    // Set only after the countdown has reached 0. With about 6 NM left to waypoint 2, a 10 NM
    // alarm distance is already passed, so one tick of the timer is enough to raise the alert.
    core::PrimaryRoute.waypoints[1].alarmType = 2;
    core::PrimaryRoute.waypoints[1].alarmValue = 10;
    form->iTimers1Timer4(nullptr);
    ASSERT_NE(alerts::TheAlarmManager, nullptr);
    EXPECT_TRUE(alerts::TheAlarmManager->IsAlertActive(AlertType::AT_CRITICAL_ROUTE_POINT));
}

TEST_F(RouteMonitoringStartupTest, WithoutRtActivateTheLibraryRouteIsLoadedButNotMonitored)
{
    StartUp(false);
    ASSERT_EQ(core::PrimaryRoute.count, 3);
    // The position lies exactly on the first leg, so monitoring stays off because of the setting
    // and not for want of a usable fix.
    Sail(45.0666667, 10.0, 0.0);
    EXPECT_EQ(core::PrimaryRoute.state, 1);
    EXPECT_FALSE(Monitor().State().RouteMonitoringOn);
    EXPECT_FALSE(sentences::RouteOutputDue(*sentences::CurrentOutputState()));
}

}  // namespace
}  // namespace korvan::mainwindow
