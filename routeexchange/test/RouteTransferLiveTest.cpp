// The route transfer over a real network: the route transfer window (its sockets and its own
// capture of the multicast groups) and the peer station tools/rtzpeer in a network namespace of
// the test's own (the test binary runs again under "unshare -rn", a multicast route on lo). For
// each edition routes go both ways byte for byte and their announcements are answered; in one
// of them the peer drops, repeats and reorders datagrams, and falls silent and comes back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "outside/chartengine/geo/Units.h"
#include "routeexchange/rtz450/RouteTransferLink.h"
#include "routeexchange/rtz450/window/TRTZTransferDlg.h"
#include "tests/NetworkNamespace.h"
#include "tests/TestSupport.h"
#include "tests/programstate/ProgramState.h"
#include "tools/rtzpeer/PeerProcess.h"

namespace korvan::routeexchange {
namespace {

struct QuietMainWindow : MainWindowForRouteTransfer {
    MainWindowPlacement Placement() const override { return {}; }
    void ReleaseRouteTransferButton() override {}
    bool RouteMonitoringRuns() const override { return false; }
    bool StopRouteMonitoring(bool) override { return true; }
    bool ImportRouteFile(const std::filesystem::path&) override { return true; }
    void RequestRouteActivation(int) override {}
    void RouteImported() override {}
};

struct NoController : RouteControllerForRouteTransfer {
    bool TakesRouteFileChecksum() const override { return false; }
    void SetRouteFileChecksum(const std::filesystem::path&) override {}
};

// The peer station in the test's home folder.
struct Peer : rtzpeer::PeerProcess {
    Peer(const test::TempProgramFolder& home, int version) : PeerProcess(RTZPEER_PROGRAM, home / "peer", version) {}
};

// Waits until the condition holds or `ms` pass. The bounds below only keep a broken transfer from
// hanging the run: a busy machine may drop a datagram on loopback, and the transfer's own repeat
// then takes seconds.
bool WaitFor(const std::function<bool()>& condition, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

void StoreRoute(int32_t id, const char* name, int waypoints) {
    core::PrimaryRoute = core::R_typ{};
    core::PrimaryRoute.routeId = id;
    core::PrimaryRoute.state = 1;
    core::PrimaryRoute.count = waypoints;
    std::strcpy(core::PrimaryRoute.name, name);
    for (int i = 0; i < waypoints; ++i) {
        core::PrimaryRoute.waypoints[i].lat = ce::geo::latDeg2nrm(59.0 + i * 0.01);
        core::PrimaryRoute.waypoints[i].lon = ce::geo::deg2nrm(10.0 + (i % 7) * 0.01);
    }
}

TEST(RouteTransferLive, RoutesGoBothWaysWithTheirReportsAndTheHeartbeatIsWatched) {
#ifndef RTZPEER_PROGRAM
    GTEST_SKIP() << "the peer station tools/rtzpeer is not part of this build";
#else
    if (!test::InOwnNetworkNamespace("RouteTransferLive.*", 240000)) return;
    ASSERT_TRUE(test::RunTool("ip", {"route", "add", "239.192.0.0/16", "dev", "lo"}));
    QuietMainWindow window;
    NoController controller;
    ConnectRouteTransfer({&window, &controller});
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE("protocol_version " + std::to_string(version));
        test::ResetProgramState();
        test::TempProgramFolder home;
        home.write("Network.ini", "[Network]\nsystem_function_id=EI0002\niec_ip=127.0.0.1\n[RTZ]\nprotocol_version=" +
                                      std::to_string(version) + "\nmulticast_port=60021\ndestination_sfi=XXXXXX\n"
                                      "image_device=1\nimage_channel=1\nblock_interval_ms=5\n");
        Peer peer(home, version);
        auto dlg = std::make_unique<TRTZTransferDlg>();
        dlg->StartTimers();
        ASSERT_TRUE(WaitFor([&] { return RouteTransferLinkUp; }, 15000))
            << dlg->lbSendStatus->text().toStdString() << " / " << dlg->lbRecvStatus->text().toStdString();
        EXPECT_EQ(peer.Expect("QUERY"), "") << "the link up sends the route query";

        // From the program to the peer: a route of 150 waypoints, several datagrams.
        StoreRoute(12, "Harbour approach", 150);
        ASSERT_TRUE(dlg->SendRoute(&core::PrimaryRoute, false, 0));
        const std::string sentFile = dlg->SendQueue.back().FileName;
        const std::string received = peer.Expect("RECEIVED ");
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(test::readFile(received), test::readFile(sentFile)) << "byte for byte";
        EXPECT_NE(peer.Expect("ANNOUNCEMENT "), "");
        ASSERT_TRUE(WaitFor([&] { return !dlg->SentRoutes.empty() && dlg->SentRoutes.front().Reported; }, 40000))
            << [&] {
                   const auto& st = dlg->g_rtz_receiver->SentenceReceiver().Stats();
                   const auto c = dlg->g_rtz_receiver->Counts();
                   return "checksum " + std::to_string(st.udp_checksum) + " header " + std::to_string(st.udp_header) +
                          " fwd " + std::to_string(st.forwarded) + " ign " + std::to_string(st.ignored) + " tagsyn " +
                          std::to_string(st.tag_syntax) + " tagcontent " + std::to_string(st.tag_content) + " nmea " +
                          std::to_string(st.nmea_syntax) + "/" + std::to_string(st.nmea_checksum) + " file chk " +
                          std::to_string(c.checksumErrors) + " sent " + std::to_string(dlg->SentRoutes.size()) + " " +
                          dlg->lbRecvStatus->text().toStdString();
               }();
        EXPECT_EQ(dlg->SentRoutes.front().TransferStatus, 'A');
        EXPECT_EQ(dlg->SentRoutes.front().AcceptanceStatus, 'A');

        // From the peer to the program.
        const auto file = home.write("peer/out.rtz", test::readFile(sentFile));
        peer.Command("send " + file.string() + " Harbour");
        ASSERT_TRUE(WaitFor([&] { return !dlg->ReceivedRoutes.empty() && dlg->ReceivedRoutes.front().Reported; }, 40000))
            << dlg->lbRecvStatus->text().toStdString();
        EXPECT_EQ(test::readFile(dlg->ReceivedRoutes.front().FileName), test::readFile(file));
        EXPECT_EQ(dlg->ReceivedRoutes.front().AcceptanceStatus, 'A');
        EXPECT_NE(peer.Expect("REPORT ").find(",A,A"), std::string::npos);

        if (version == 1) {
            // Repeated and reordered datagrams still make the file; a dropped one is reported.
            peer.Command("repeat 2");
            peer.Command("reorder");
            peer.Command("send " + file.string() + " Again");
            EXPECT_NE(peer.Expect("REPORT ").find("Again,26.01.01 00:00:01,,A,A"), std::string::npos);
            peer.Command("drop 2");
            peer.Command("send " + file.string() + " Lost");
            EXPECT_NE(peer.Expect("REPORT ").find("Lost,26.01.01 00:00:02,,E,N"), std::string::npos);

            // The peer falls silent: lost after twice its interval and 10 s; back when it speaks.
            EXPECT_FALSE(dlg->RemoteUnitLost);
            peer.Command("silent");
            EXPECT_TRUE(WaitFor([&] { return dlg->RemoteUnitLost; }, 20000));
            peer.Command("speak");
            EXPECT_TRUE(WaitFor([&] { return !dlg->RemoteUnitLost; }, 5000));
            peer.Command("hbt V");
            EXPECT_TRUE(WaitFor([&] { return dlg->RemoteUnitLost; }, 5000)) << "a heartbeat reporting a fault";
        }
        peer.Kill();
        dlg.reset();
        core::PrimaryRoute = core::R_typ{};
    }
    ConnectRouteTransfer({});
#endif
}

}  // namespace
}  // namespace korvan::routeexchange
