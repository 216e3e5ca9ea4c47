// The remote view server on port 2006 through the program's start-up.

#include <gtest/gtest.h>

#include <QImage>
#include <QHostAddress>
#include <QTcpSocket>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/net/WSocketServer.h"

namespace korvan::mainwindow {
namespace {

class RecordingAcks final : public UserDataForStationTransfer {
public:
    void BackupUserData(const UserDataBackupRequest&) override {}
    void ImportTransferFile(const std::filesystem::path&, bool) override {}
    void AcknowledgeReplicatedRoute(int32_t routeId) override { acks.push_back(routeId); }
    std::vector<int32_t> acks;
};

class RemoteViewServerTest : public test::StartedWindowTest {
protected:
    // The test's client is the second station.
    void StartUp(TForm1& form)
    {
        form.ServerSocket3->Port = 0;
        form.UserDataExchange = &store;
        FirstTick(form);
        std::strncpy(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], "127.0.0.1", 16);
        ASSERT_EQ(form.ServerSocket3->State(), net::SocketState::wsListening);
        client.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
        ASSERT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    }
    void Send(const std::string& text)
    {
        client.write(text.c_str());
        client.flush();
        // The server's turn: the read and whatever it changes.
        WaitFor([] { return false; }, 200);
    }
    RecordingAcks store;
    QTcpSocket client;
};

TEST_F(RemoteViewServerTest, TheScreenPictureComesWithItsExactLength)
{
    TForm1 form;
    StartUp(form);
    client.write("$PZRVQ,1\r\n");
    ASSERT_TRUE(WaitFor([&] { return client.canReadLine(); }));
    const std::string header = client.readLine().toStdString();
    ASSERT_EQ(header.rfind("$SCDMP,", 0), 0u) << header;
    const int length = std::stoi(header.substr(7));
    ASSERT_GT(length, 0);
    QByteArray jpeg;
    WaitFor([&] {
        jpeg += client.readAll();
        return jpeg.size() >= length;
    });
    WaitFor([] { return false; }, 100);
    jpeg += client.readAll();
    EXPECT_EQ(jpeg.size(), length);
    EXPECT_FALSE(QImage::fromData(jpeg, "JPG").isNull());
}

TEST_F(RemoteViewServerTest, CentreRequestsMoveTheThirdView)
{
    TForm1 form;
    StartUp(form);
    Send("$PZRVQ,2,2,59,30.0,S,10,30.0,W\r\n");
    const ce::GeoPoint centre = form.ThirdView->center();
    EXPECT_NEAR(ce::geo::nrm2deg(centre.lat), -59.5, 1e-5);
    EXPECT_NEAR(ce::geo::nrm2deg(centre.lon), -10.5, 1e-5);

    // Mode 1 takes the main view's centre, whatever the message says.
    Send("$PZRVQ,2,1,10,0.0,N,10,0.0,E\r\n");
    EXPECT_EQ(form.ThirdView->center().lat, form.MainView->center().lat);
    EXPECT_EQ(form.ThirdView->center().lon, form.MainView->center().lon);

    // A read that does not begin with the tag is ignored, even with a request further on.
    Send("hello $PZRVQ,2,2,10,0.0,N,10,0.0,E\r\n");
    EXPECT_EQ(form.ThirdView->center().lat, form.MainView->center().lat);
}

TEST_F(RemoteViewServerTest, RouteAcknowledgementsOnlyFromThePartnerWhileReplicating)
{
    TForm1 form;
    StartUp(form);
    Send("$PZRVZ,8,17\r\n$PZRVZ,8,18\r\n");
    EXPECT_TRUE(store.acks.empty());  // no replication

    form.ReplicationActive = true;
    Send("$PZRVZ,8,17\r\n$PZRVZ,8,18\r\n");
    EXPECT_EQ(store.acks, (std::vector<int32_t>{17, 18}));

    std::strncpy(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], "192.168.1.30", 16);
    Send("$PZRVZ,8,19\r\n");
    EXPECT_EQ(store.acks.size(), 2u);
}

TEST_F(RemoteViewServerTest, AClientThatIsNoStationIsRefused)
{
    TForm1 form;
    StartUp(form);
    const ce::GeoPoint before = form.ThirdView->center();
    QTcpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.2"))));
    stranger.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    stranger.write("$PZRVQ,2,2,59,30.0,S,10,30.0,W\r\n");
    EXPECT_TRUE(WaitFor([&] { return stranger.state() == QAbstractSocket::UnconnectedState; }));
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(form.ThirdView->center().lat, before.lat);
    EXPECT_EQ(form.ThirdView->center().lon, before.lon);
    EXPECT_EQ(form.ServerSocket3->ClientCount(), 1);  // the station's own client stays
}

TEST_F(RemoteViewServerTest, GarbageAndSilentClientsAreDroppedWhileTheOthersAreServed)
{
    TForm1 form;
    form.ServerSocket3->ClientIdleTimeoutMs = 600;
    StartUp(form);
    QTcpSocket garbage;
    garbage.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    garbage.write("GET / HTTP/1.1\r\nHost: station\r\n\r\n");
    EXPECT_TRUE(WaitFor([&] { return garbage.state() == QAbstractSocket::UnconnectedState; }, 3000));

    QTcpSocket silent;
    silent.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    ASSERT_TRUE(WaitFor([&] { return silent.state() == QAbstractSocket::ConnectedState; }));
    // Meanwhile a station's request is served as ever.
    Send("$PZRVQ,2,2,59,30.0,S,10,30.0,W\r\n");
    EXPECT_NEAR(ce::geo::nrm2deg(form.ThirdView->center().lat), -59.5, 1e-5);
    EXPECT_TRUE(WaitFor([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return form.ServerSocket3->ClientCount() == 0; }, 3000)) << "the station's client went idle too";
}

TEST_F(RemoteViewServerTest, ClientsBeyondTheLimitAreTurnedAway)
{
    TForm1 form;
    StartUp(form);
    std::vector<std::unique_ptr<QTcpSocket>> more;
    for (int i = 1; i < 8; ++i) {
        more.push_back(std::make_unique<QTcpSocket>());
        more.back()->connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    }
    ASSERT_TRUE(WaitFor([&] { return form.ServerSocket3->ClientCount() == 8; }));
    QTcpSocket ninth;
    ninth.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    EXPECT_TRUE(WaitFor([&] { return ninth.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_EQ(form.ServerSocket3->ClientCount(), 8);
}

TEST_F(RemoteViewServerTest, DisplayParametersAndTheCableFilterReachTheThirdView)
{
    TForm1 form;
    StartUp(form);
    // Four reals, then fourteen integers; the fifteenth value 0 hides cables and pipelines.
    Send("$PZRVZ,2,5.5,12.0,25.0,40.0,1,99,1,3,1,0,1,1,0,1,0,1,2,1\r\n");
    chartview::MapView& view = *form.ThirdView;
    const auto property = [&](int32_t id) {
        win::Variant v;
        view.GetProperty(id, &v);
        return v;
    };
    EXPECT_EQ(property(0), win::Variant(5.5));
    EXPECT_EQ(property(7), win::Variant(40.0));
    EXPECT_EQ(property(9), win::Variant(int32_t(3)));
    EXPECT_EQ(property(74), win::Variant(int32_t(1)));
    EXPECT_EQ(property(60), win::Variant(int32_t(1)));
    EXPECT_EQ(property(5), win::Variant(int32_t(1)));   // fixed
    EXPECT_EQ(property(54), win::Variant(int32_t(0)));  // fixed
    EXPECT_TRUE(view.classFilterActive());
}

}  // namespace
}  // namespace korvan::mainwindow
