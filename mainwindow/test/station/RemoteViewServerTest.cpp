// The remote view server on port 2006 through the program's start-up.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QHostAddress>
#include <QTcpSocket>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "chartview/MapView.h"
#include "core/colours/ColourScheme.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/form/PaintBox.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "core/startup/StartupState.h"
#include "outside/chartengine/draw/ColourTable.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/Panel.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

class RecordingAcks final : public UserDataForStationTransfer {
public:
    void BackupUserData(const UserDataBackupRequest&) override {}
    void ImportTransferFile(const std::filesystem::path&, bool) override {}
    void AcknowledgeReplicatedRoute(int32_t routeId) override { acks.push_back(routeId); }
    bool WriteActiveRouteCopy() override { return false; }
    std::vector<int32_t> acks;
};

class RemoteViewServerTest : public test::StartedWindowTest {
protected:
    // The test's client is the second station; with `shown`, the window is on the screen and
    // its views draw.
    void StartUp(TForm1& form, bool shown = false)
    {
        form.ServerSocket3->Port = 0;
        form.UserDataExchange = &store;
        if (shown) {
            StartShown(form, true);
            ASSERT_TRUE(WaitFor([] { return core::InitialisationDone.load(); })) << "the main view drew";
        } else {
            FirstTick(form);
        }
        std::strncpy(core::SettingsBlock.tcp_adr[TForm1::kSecondStationSlot], "127.0.0.1", 16);
        ASSERT_EQ(form.ServerSocket3->State(), net::SocketState::wsListening);
        port = form.ServerSocket3->ListeningPort();
        Connect();
    }
    // The test's client connects (again: a chart picture ends its connection once it is sent).
    void Connect()
    {
        client.connectToHost("127.0.0.1", port);
        ASSERT_TRUE(WaitFor([&] { return client.state() == QAbstractSocket::ConnectedState; }));
    }
    void Send(const std::string& text)
    {
        client.write(text.c_str());
        client.flush();
        // The server's turn: the read and whatever it changes.
        WaitFor([] { return false; }, 200);
    }
    // What the server sends until it ends the connection, the main tick running meanwhile.
    QByteArray ReadToTheEnd(TForm1& form, int timeoutMs = 15000)
    {
        QByteArray bytes;
        WaitFor([&] {
            form.iTimers1Timer1(nullptr);
            bytes += client.readAll();
            return client.state() == QAbstractSocket::UnconnectedState;
        }, timeoutMs);
        return bytes + client.readAll();
    }
    RecordingAcks store;
    QTcpSocket client;
    uint16_t port = 0;
};

TEST_F(RemoteViewServerTest, TheScreenPictureComesWithItsExactLength)
{
    // A screen of 2560 x 1600, and a send bound far below the picture: it goes in pieces.
    TForm1 form;
    form.ServerSocket3->ClientSendLimitBytes = 16 * 1024;
    form.resize(2560, 1600);
    StartUp(form);
    client.write("$PZRVQ,1\r\n");
    ASSERT_TRUE(WaitFor([&] { return client.canReadLine(); }));
    const std::string header = client.readLine().toStdString();
    ASSERT_EQ(header.rfind("$SCDMP,", 0), 0u) << header;
    const int length = std::stoi(header.substr(7));
    ASSERT_GT(length, 16 * 1024);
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
    EXPECT_FALSE(ReadToTheEnd(form).isEmpty()) << "the chart picture";

    // Mode 1 takes the main view's centre, whatever the message says.
    Connect();
    Send("$PZRVQ,2,1,10,0.0,N,10,0.0,E\r\n");
    EXPECT_EQ(form.ThirdView->center().lat, form.MainView->center().lat);
    EXPECT_EQ(form.ThirdView->center().lon, form.MainView->center().lon);
    EXPECT_FALSE(ReadToTheEnd(form).isEmpty());

    // A read that does not begin with the tag is ignored, even with a request further on; the
    // connection serves the next request.
    Connect();
    Send("hello $PZRVQ,2,2,10,0.0,N,10,0.0,E\r\n");
    EXPECT_EQ(form.ThirdView->center().lat, form.MainView->center().lat);
    ASSERT_EQ(client.state(), QAbstractSocket::ConnectedState);
    Send("$PZRVQ,2,2,20,0.0,N,10,0.0,E\r\n");
    EXPECT_NEAR(ce::geo::nrm2deg(form.ThirdView->center().lat), 20.0, 1e-5);
    EXPECT_FALSE(ReadToTheEnd(form).isEmpty()) << "the chart picture";
}

TEST_F(RemoteViewServerTest, AClientThatChoseNoSchemeGetsDayPictures)
{
    TForm1 form;
    StartUp(form, true);
    form.Daylight->setCurrentIndex(core::kSchemeNight);
    form.DaylightChange(form.Daylight);
    ASSERT_EQ(form.MainView->colourScheme(), ce::kNight);
    Send("$PZRVQ,2,2,59,30.0,S,10,30.0,W\r\n");
    EXPECT_EQ(form.ThirdView->colourScheme(), ce::kDayBright);
    EXPECT_EQ(form.MainView->colourScheme(), ce::kNight) << "the operator's chart keeps the night";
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
    // A client that sends what is no request is passed over and then goes as a silent one does
    // (and so does the station's own client meanwhile: it connects again).
    QTcpSocket garbage;
    garbage.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    garbage.write("GET / HTTP/1.1\r\nHost: station\r\n\r\n");
    EXPECT_TRUE(WaitFor([&] { return garbage.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return form.ServerSocket3->ClientCount() == 0; }, 3000));
    Connect();

    QTcpSocket silent;
    silent.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
    ASSERT_TRUE(WaitFor([&] { return silent.state() == QAbstractSocket::ConnectedState; }));
    // Meanwhile a station's request is served as ever.
    Send("$PZRVQ,2,2,59,30.0,S,10,30.0,W\r\n");
    EXPECT_NEAR(ce::geo::nrm2deg(form.ThirdView->center().lat), -59.5, 1e-5);
    EXPECT_TRUE(WaitFor([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return form.ServerSocket3->ClientCount() == 0; }, 3000)) << "the station's client went idle too";
}

TEST_F(RemoteViewServerTest, ClientsBeyondTheLimitOrTheirAddressesShareAreTurnedAway)
{
    WriteMainIni("[Options]\nremote_view_clients=127.0.0.2, 127.0.0.3, 127.0.0.4, 127.0.0.5\n");
    TForm1 form;
    StartUp(form);  // the second station's first client
    std::vector<std::unique_ptr<QTcpSocket>> more;
    const auto connect = [&](const char* from) {
        QTcpSocket& socket = *more.emplace_back(std::make_unique<QTcpSocket>());
        socket.bind(QHostAddress(QString::fromLatin1(from)));
        socket.connectToHost("127.0.0.1", form.ServerSocket3->ListeningPort());
        return &socket;
    };
    for (const char* from : {"127.0.0.1", "127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.3", "127.0.0.4", "127.0.0.4"}) {
        const int before = form.ServerSocket3->ClientCount();
        connect(from);
        ASSERT_TRUE(WaitFor([&] { return form.ServerSocket3->ClientCount() == before + 1; })) << from;
    }
    // A third from one address, and a ninth client from anywhere, find no place.
    for (const char* from : {"127.0.0.2", "127.0.0.5"}) {
        QTcpSocket* refused = connect(from);
        EXPECT_TRUE(WaitFor([&] { return refused->state() == QAbstractSocket::UnconnectedState; }, 3000)) << from;
        EXPECT_EQ(form.ServerSocket3->ClientCount(), 8);
    }
}

TEST_F(RemoteViewServerTest, AChartPictureComesBackToTheClientAndIsKeptAsTheScreensPicture)
{
    TForm1 form;
    StartUp(form, true);
    client.write("$PZRVZ,1,1,0,0,400,300,50000,0\r\n");
    const QByteArray picture = ReadToTheEnd(form);
    const QImage image = QImage::fromData(picture, "JPG");
    ASSERT_FALSE(image.isNull()) << picture.size() << " bytes";
    EXPECT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(korvan::test::readFile(home() / "Screens" / "server.jpg"), picture.toStdString());
    EXPECT_EQ(form.ThirdView->scale(), 50000);
    EXPECT_FALSE(form.IpRqPanel->isVisible()) << "the request is served";

    // A size no screen has is refused; the picture keeps the size it had.
    Connect();
    client.write("$PZRVZ,1,1,0,0,100000,100000,50000,0\r\n");
    EXPECT_EQ(QImage::fromData(ReadToTheEnd(form), "JPG").size(), QSize(400, 300));
}

TEST_F(RemoteViewServerTest, AClientsColourSchemeLeavesTheOperatorsChartAsItWas)
{
    TForm1 form;
    StartUp(form, true);
    ASSERT_EQ(form.Daylight->currentIndex(), 0);
    const auto settle = [&] {
        for (int i = 0; i < 10; ++i) {
            form.iTimers1Timer1(nullptr);
            WaitFor([] { return false; }, 50);
        }
    };
    settle();
    const QImage chart = form.MainView->ShownImage();
    const QImage overview = form.MiniBox->grab().toImage();
    ASSERT_FALSE(chart.isNull());

    // A night picture for the client: the third view draws in night colours, alone.
    client.write("$PZRVZ,1,1,2,0,320,200,50000,0\r\n");
    const QImage night = QImage::fromData(ReadToTheEnd(form), "JPG");
    ASSERT_FALSE(night.isNull());
    EXPECT_EQ(form.ThirdView->colourScheme(), ce::kNight);
    settle();
    EXPECT_EQ(form.Daylight->currentIndex(), 0) << "the operator's selector";
    EXPECT_EQ(form.MainView->colourScheme(), ce::kDayBright);
    EXPECT_EQ(form.OverviewView->colourScheme(), ce::kDayBright);
    EXPECT_EQ(form.MainView->ShownImage(), chart) << "the operator's chart, pixel for pixel";
    EXPECT_EQ(form.MiniBox->grab().toImage(), overview) << "the overview, pixel for pixel";

    // A later day picture is drawn by day, though the operator's selector already says day.
    Connect();
    client.write("$PZRVZ,1,1,0,0,320,200,50000,0\r\n");
    const QImage day = QImage::fromData(ReadToTheEnd(form), "JPG");
    ASSERT_FALSE(day.isNull());
    EXPECT_EQ(form.ThirdView->colourScheme(), ce::kDayBright);
    // (Without a chart in this window both pictures show the day's no-data fill: the colours
    // of the view's own scheme are compared in the chart manager's palette tests.)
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
