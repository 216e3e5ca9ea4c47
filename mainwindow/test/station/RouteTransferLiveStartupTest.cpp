// The started main program and the peer station tools/rtzpeer in a network namespace of the
// test's own (the test binary runs again under "unshare -rn", a multicast route on lo): in each
// edition a route goes each way byte for byte and both stations match the announcements; a
// received route is imported and activated; the peer killed raises the lost link warning after
// its heartbeat time-out, and its return clears it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <string>

#include "alerts/AlarmManager.h"
#include "core/helpers/NetworkSettings.h"
#include "core/state/RouteRecord.h"
#include "mainwindow/links/routemonitor/ForRouteMonitor.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/StringGrid.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "routemonitor/RouteMonitor.h"
#include "tests/NetworkNamespace.h"
#include "tests/TestSupport.h"
#include "tools/rtzpeer/PeerProcess.h"

namespace korvan::mainwindow {
namespace {

#ifdef RTZPEER_PROGRAM
// The peer station in a folder of its own.
struct Peer : rtzpeer::PeerProcess {
    Peer(const std::filesystem::path& folder, int version) : PeerProcess(RTZPEER_PROGRAM, folder, version) {}
};
#endif

class RouteTransferLiveStartupTest : public test::StartedWindowTest {
protected:
    ~RouteTransferLiveStartupTest() override {
        core::RtzTransferEnabled = false;
        core::NetCfg = {};
    }
    static bool LinkWarningActive() {
        for (const alerts::TAlarm& a : alerts::TheAlarmManager->Alerts())
            if (a.Type == tagALARM_TYPES::AT_LOST_ECDIS_NETWORK_LINK && a.Active) return true;
        return false;
    }
};

TEST_F(RouteTransferLiveStartupTest, RoutesGoBothWaysAndTheLostPeerIsWarnedAbout) {
#ifndef RTZPEER_PROGRAM
    GTEST_SKIP() << "the peer station tools/rtzpeer is not part of this build";
#else
    if (!korvan::test::InOwnNetworkNamespace("RouteTransferLiveStartupTest.*", 280000)) return;
    ASSERT_TRUE(korvan::test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"}));
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE("protocol_version " + std::to_string(version));
        char ini[512];
        std::snprintf(ini, sizeof ini,
                      "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nrtz_transfer_enabled=1\n"
                      "protocol_version=%d\nmulticast_port=60021\ndestination_sfi=EI0001\nimage_device=1\n"
                      "image_channel=1\nblock_interval_ms=5\n",
                      version);
        home().write("Network.ini", ini);
        Peer peer(home().path() / ("peer" + std::to_string(version)), version);
        TForm1 form;
        routeexchange::TRTZTransferDlg transfer;
        StartShown(form, true);
        ASSERT_TRUE(transfer.TimerSendBin1Sec->isActive()) << "started by the staged start-up";
        ASSERT_TRUE(WaitFor([] { return routeexchange::RouteTransferLinkUp; }, 20000))
            << transfer.lbSendStatus->text().toStdString() << " / " << transfer.lbRecvStatus->text().toStdString();
        EXPECT_EQ(peer.Expect("QUERY"), "");

        // To the peer: a stored route, sent as route monitoring sends it.
        core::R_typ& route = core::PrimaryRoute;
        route.routeId = 31;
        route.count = 40;
        route.state = 1;
        std::strcpy(route.name, "Bay approach");
        for (int i = 0; i < route.count; ++i) {
            route.waypoints[i].lat = ce::geo::latDeg2nrm(38.8 + i * 0.01);
            route.waypoints[i].lon = ce::geo::deg2nrm(-76.3 + (i % 5) * 0.01);
        }
        ASSERT_TRUE(transfer.SendRoute(&route, true, 2));
        const std::string sent = transfer.SendQueue.back().FileName;
        const std::string arrived = peer.Expect("RECEIVED ");
        ASSERT_FALSE(arrived.empty());
        EXPECT_EQ(korvan::test::readFile(arrived), korvan::test::readFile(sent)) << "byte for byte";
        EXPECT_NE(peer.Expect("ANNOUNCEMENT "), "");
        ASSERT_TRUE(WaitFor([&] { return !transfer.SentRoutes.empty() && transfer.SentRoutes.front().Reported; }));
        EXPECT_EQ(transfer.SentRoutes.front().AcceptanceStatus, 'A');

        // From the peer: the same file back under another name, announced as an alternate route.
        const auto file = home().write("peer" + std::to_string(version) + "/out.rtz", korvan::test::readFile(sent));
        peer.Command("send " + file.string() + " Back");
        ASSERT_TRUE(WaitFor([&] { return !transfer.ReceivedRoutes.empty() && transfer.ReceivedRoutes.front().Reported; }))
            << transfer.lbRecvStatus->text().toStdString();
        EXPECT_EQ(korvan::test::readFile(transfer.ReceivedRoutes.front().FileName), korvan::test::readFile(file));
        EXPECT_NE(peer.Expect("REPORT ").find(",A,A"), std::string::npos);

        if (version == 0) {  // the first main window of the process, as in the program
            // Imported into the route library from the Received page.
            transfer.show();
            transfer.PageControlMain->setCurrentWidget(transfer.TabSheetRecv);
            transfer.sgRecv->SetRow(1);
            transfer.sgRecvClick();
            vcl::RecordingMessageBoxes boxes;
            vcl::ScopedService<vcl::MessageBoxes> use(boxes);
            transfer.ButtonRecvSave->click();
            std::string asked;
            for (const vcl::RecordingMessageBoxes::Call& call : boxes.Calls()) asked += " [" + call.text + "]";
            EXPECT_TRUE(transfer.ReceivedRoutes.empty()) << transfer.lbRecvStatus->text().toStdString() << asked;
            EXPECT_NE(core::ActiveRoute->routeId, 0);
            EXPECT_EQ(core::ActiveRoute->count, 40);

            // The peer killed: lost after its time-out, warned about by the ten-second pass;
            // back again, the warning goes.
            peer.Kill();
            ASSERT_TRUE(WaitFor([&] { return transfer.RemoteUnitLost; }, 25000));
            form.iTimers1Timer4(nullptr);
            EXPECT_TRUE(LinkWarningActive());
            Peer again(home().path() / "peer0b", version);
            ASSERT_TRUE(WaitFor([&] { return !transfer.RemoteUnitLost; }, 10000));
            form.iTimers1Timer4(nullptr);
            EXPECT_FALSE(LinkWarningActive());
        }
        transfer.hide();
        core::PrimaryRoute = core::R_typ{};
    }
#endif
}

}  // namespace
}  // namespace korvan::mainwindow
