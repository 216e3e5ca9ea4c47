// The route controller in the started program, with sensor source 25 on network channel 1:
// for the Brunvoll ACR its [Brunvoll] section, the "Autopilot" check box and the panel, whose
// mode, ETA and route check notice follow the controller's sentences and their ages; its
// sentences from another port go nowhere. For the NCS kind the periodic output's
// route-controller sentence is the $PNAX of the poll. The panel is grabbed in its three states
// by day and at night; the route transfer window gives the ACR the CRC of the primary route file
// it sends.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/settings/SaveSettings.h"
#include "core/state/RouteRecord.h"
#include "core/settings/SettingsBlock.h"
#include "core/settings/SettingsBlockFile.h"
#include "core/state/GlobalState.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/links/navtools/ForRouteController.h"
#include "routemonitor/RouteMonitor.h"
#include "mainwindow/loop/MainLoopState.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/test/DemoRoute.h"
#include "mainwindow/test/SchemePictures.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "platform/vcl/Panel.h"
#include "platform/win/IniFile.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/autopilot/AutopilotState.h"
#include "sentences/autopilotinput/AutopilotInput.h"
#include "sentences/decoder/DecodeSentences.h"
#include "sentences/decoder/SensorAcceptance.h"
#include "targets/Crc16.h"
#include "tests/TestSupport.h"
#include "outside/chartengine/geo/Units.h"

namespace korvan::mainwindow {
namespace {

constexpr int kNetworkChannel1 = 13;
constexpr int kNetworkChannel2 = 14;
constexpr int kRouteControllerSlot = 25;
constexpr uint8_t kBrunvollKind = '7';
constexpr uint8_t kNcsKind = '4';

class RouteControllerStartup : public test::StartedWindowTest {
protected:
    void Start(uint8_t kind, const std::string& ini)
    {
        sentences::ResetDecoder();
        sentences::ResetAutopilotInput();  // no autopilot mode from an earlier program
        WriteMainIni(ini);
        core::SettingsBlock_typ block{};
        core::SetSettingsBlockDefaults(block);
        block.sensor_port[kRouteControllerSlot - 1] = kNetworkChannel1;  // slots count from 1
        block.sensor_id[kRouteControllerSlot - 1] = kind;
        ASSERT_TRUE(core::SaveSettingsBlock(home().path(), block));
        form = std::make_unique<TForm1>();
        StartShown(*form, true);
        controller = RouteControllerOf(*form);
        ASSERT_NE(controller, nullptr);
    }
    void Feed(const std::string& sentence, int channel = 0)
    {
        core::NetworkChannelTexts[std::size_t(channel)].text = sentences::WithNmeaChecksum(sentence) + "\r\n";
        form->iTimers1Timer1(nullptr);
    }
    QString Text(const char* label) const
    {
        const auto* l = form->BVPanel->findChild<QLabel*>(label);
        return l != nullptr ? l->text() : QStringLiteral("<none>");
    }
    bool AlertShown() const { return form->BVPanel->findChild<vcl::Panel*>("pnBvRtAlert")->isVisible(); }
    ~RouteControllerStartup() override { form.reset(); }

    std::unique_ptr<TForm1> form;
    RouteControllerOfWindow* controller = nullptr;
};

TEST_F(RouteControllerStartup, BrunvollStatusAndRouteCheckDriveThePanel)
{
    Start(kBrunvollKind, "[Brunvoll]\nshow_brunvoll_path=1\n");
    navtools::ACRManager& acr = controller->Manager();
    ASSERT_TRUE(acr.IsBrunvoll());
    EXPECT_TRUE(acr.showPath);
    EXPECT_EQ(form->ckCEBL->text(), "Autopilot");
    EXPECT_EQ(form->ckCEBL->toolTip(), "Show autopilot path and state");
    EXPECT_TRUE(form->ckCEBL->isChecked());
    ASSERT_TRUE(form->BVPanel->isVisible());
    EXPECT_EQ(Text("lbBvState"), "No Input");
    EXPECT_EQ(form->BVPanel->height(), 58);
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-noinput");

    // Mode and ETA from the controller's port; the same from another port goes nowhere.
    Feed("$PBRVST,A,2,143000", 1);
    EXPECT_EQ(acr.brunvoll.statusAge, -1);
    core::NetworkChannelTexts[1].text.clear();
    Feed("$PBRVST,A,2,143000");
    EXPECT_EQ(acr.brunvoll.statusAge, navtools::kBrunvollAgeSeconds);
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(Text("lbBvState"), "Course Control");
    EXPECT_EQ(Text("lbBvEta"), "ETA  14:30:00");
    EXPECT_EQ(form->BVPanel->height(), 82);
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-mode");

    // The controller holds another route than the one sent: the notice 11 s after its first
    // report.
    acr.brunvoll.sentRouteCrc = 0x1234;
    for (int s = 0; s < 11; ++s) {
        Feed("$PBRVST,A,2,143000");
        Feed("$PBRVRT,A,route,5678");
        EXPECT_FALSE(AlertShown()) << s;
        form->iTimers1Timer3(nullptr);
    }
    ASSERT_TRUE(AlertShown());
    EXPECT_EQ(Text("lbBvSentCRC"), "AP Route");
    EXPECT_EQ(Text("lbBvRecvCRC"), "Mismatch");
    EXPECT_GT(form->BVPanel->height(), 82);
    test::KeepDayAndNight(*form->BVPanel, "BVPanel-mismatch");

    // The reports stop: "Lost Input" and no notice 11 s later.
    for (int s = 0; s < 11; ++s) form->iTimers1Timer3(nullptr);
    EXPECT_EQ(Text("lbBvState"), "Lost Input");
    EXPECT_EQ(Text("lbBvEta"), "");
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(form->BVPanel->height(), 58);

    // The box hides the panel; the settings save keeps that in [Brunvoll].
    form->ckCEBL->click();  // on the own-ship page of the side panel, not shown now
    EXPECT_FALSE(acr.showPath);
    EXPECT_TRUE(form->BVPanel->isHidden());
    EXPECT_TRUE(form->CEBLPanel->isHidden()) << "the box does not serve the curved EBL";
    core::SettingsBlock.mmsi = 257000000;  // a configured ship saves
    ASSERT_EQ(core::SaveSettings(false), core::SaveOutcome::Saved);
    const win::IniFile ini(home() / "Brisline.ini");
    EXPECT_TRUE(ini.ValueExists("Brunvoll", "show_brunvoll_path"));
    EXPECT_FALSE(ini.ReadBool("Brunvoll", "show_brunvoll_path", true));
}

// The route transfer window's sending of the primary route gives the ACR the CRC of the file it
// wrote, and a report of that CRC raises no notice; sending another route leaves it.
TEST_F(RouteControllerStartup, SentPrimaryRouteFileGivesTheAcrItsCrc)
{
    home().write("Network.ini", "[RTZ]\nrtz_transfer_enabled=1\n");
    Start(kBrunvollKind, "");
    routeexchange::TRTZTransferDlg transfer;  // made after the main window, as the program does
    navtools::BrunvollData& acr = controller->Manager().brunvoll;
    core::R_typ& route = core::PrimaryRoute;
    route.routeId = 31;
    route.count = 3;
    std::strcpy(route.name, "Fjord");
    for (int i = 0; i < route.count; ++i) {
        route.waypoints[i].lat = ce::geo::latDeg2nrm(60.0 + i * 0.05);
        route.waypoints[i].lon = ce::geo::deg2nrm(5.0);
    }
    ASSERT_EQ(core::ActiveRoute, &core::PrimaryRoute);
    ASSERT_TRUE(transfer.SendRoute(&route, true, 1));
    const std::string bytes = korvan::test::readFile(transfer.SendQueue.back().FileName);
    ASSERT_FALSE(bytes.empty());
    const uint16_t crc = targets::Crc16Finish(
        targets::Crc16Ccitt(targets::kCrc16Start, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(acr.sentRouteCrc, crc);

    // The ACR reports that route: no notice.
    char report[40];
    std::snprintf(report, sizeof report, "$PBRVRT,A,route,%04X", crc);
    Feed(report);
    for (int s = 0; s < 12; ++s) {
        form->iTimers1Timer3(nullptr);
        Feed(report);
    }
    EXPECT_FALSE(AlertShown());

    core::SecondaryRoute = route;
    core::ActiveRoute = &core::SecondaryRoute;
    acr.sentRouteCrc = 0x1234;
    EXPECT_TRUE(transfer.SendRoute(&core::SecondaryRoute, false, 0));
    core::ActiveRoute = &core::PrimaryRoute;
    EXPECT_EQ(acr.sentRouteCrc, 0x1234);
    core::StartRoutesAnew();
}

// A library route restored into monitoring at start-up goes to the ACR through the route
// transfer window on the next second, once.
TEST_F(RouteControllerStartup, RouteRestoredAtStartupIsSentToTheAcr)
{
    home().write("Network.ini", "[RTZ]\nrtz_transfer_enabled=1\n");
    home().write("Routes/demo.rtz", test::kDemoRoute);
    const std::string library = "[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                (home().path() / "Routes").string() + "/\nroute_lib_active_route=demo.rtz\n";
    routeexchange::TRTZTransferDlg transfer;
    Start(kBrunvollKind, library);
    ASSERT_GE(core::PrimaryRoute.count, 2);
    form->iTimers1Timer3(nullptr);
    ASSERT_EQ(transfer.SendQueue.size() + transfer.SentRoutes.size(), 1u);
    EXPECT_FALSE(controller->Manager().routeSendRequest);
    EXPECT_NE(controller->Manager().brunvoll.sentRouteCrc, 0);
    form->iTimers1Timer3(nullptr);
    EXPECT_EQ(transfer.SendQueue.size() + transfer.SentRoutes.size(), 1u) << "sent once";
    core::StartRoutesAnew();
}

// The distance still to go that the route controller is told runs from own ship to the
// to-waypoint's wheel-over line, on over the wheel-over distance to its turn, and along the
// legs after it.
TEST_F(RouteControllerStartup, TheDistanceToGoRunsOverTheWheelOverDistanceToTheTurn)
{
    home().write("Routes/demo.rtz", test::kDemoRoute);
    const std::string library = "[RouteLib]\nroute_lib_enabled=1\nroute_lib_route_folder=" +
                                (home().path() / "Routes").string() + "/\nroute_lib_active_route=demo.rtz\n";
    Start(kNcsKind, library);
    core::SettingsBlock.wol_dist = 30;  // the wheel-over line 0.3 NM before the turn
    core::R_typ& route = core::PrimaryRoute;
    ASSERT_GE(route.count, 3);
    route.state = 1;
    routemonitor::RouteMonitorState& state = form->RouteMonitoringWork().Monitor().MutableState();
    state.RouteMonitoringOn = true;
    state.ToWaypoint = 1;
    state.WheelOverPassed = false;
    loop::MainLoop.shared.OverlayRepaintWanted = false;
    loop::MainLoop.requests.routeMonitoringStart = 0;  // the route loaded at start-up is taken up
    controller->PollAcrManager();
    double legsAfter = 0.0;
    for (int k = 1; k + 1 < route.count; ++k) legsAfter += route.waypoints[k].turnArc + route.waypoints[k].legStraight;
    const double toLine = form->RouteMonitoringWork().Monitor().Outputs().DtgNm;
    EXPECT_NEAR(controller->Manager().RouteProgress().remainingNm, toLine + 0.3 + legsAfter, 1e-6);

    // A route change still waiting for route monitoring: no route and no totals until it is taken up.
    loop::MainLoop.requests.routeMonitoringStart = 1;
    controller->PollAcrManager();
    loop::MainLoop.requests.routeMonitoringStart = 0;
    EXPECT_FALSE(controller->Manager().RouteProgress().routePresent);
    EXPECT_EQ(controller->Manager().RouteProgress().totalNm, 0.0);
    EXPECT_EQ(controller->Manager().RouteProgress().remainingNm, 0.0);
    state.RouteMonitoringOn = false;
    core::StartRoutesAnew();
}

TEST_F(RouteControllerStartup, NcsKindSendsPnaxAndIgnoresBrunvollSentences)
{
    Start(kNcsKind, "[Brunvoll]\nshow_brunvoll_path=1\n[Options]\nncs_ecdis_id=3\n");
    navtools::ACRManager& acr = controller->Manager();
    EXPECT_EQ(acr.Kind(), navtools::RouteControllerKind::Ncs);
    EXPECT_FALSE(acr.showPath) << "[Brunvoll] is the ACR's only";
    EXPECT_EQ(form->ckCEBL->text(), "Curved EBL");
    Feed("$PBRVST,A,2,143000");
    EXPECT_EQ(acr.brunvoll.statusAge, -1);

    form->iTimers1Timer1(nullptr);
    const auto published = sentences::CurrentAutopilotState();
    EXPECT_TRUE(published->routeControllerInUse);
    EXPECT_EQ(published->routeControllerType, 2);
    EXPECT_FALSE(published->routePresent);
    EXPECT_EQ(sentences::NextRouteControllerSentence().value_or("none"), "$PNAX,3,V,V,,,,,,");
}

}  // namespace
}  // namespace korvan::mainwindow
