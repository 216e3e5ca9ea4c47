// The main window's network sentence inputs from the program's start-up on: a TCP sentence
// source reaches the decoder through WSocket1, a connected source gets the keep-alive, an
// overlong line or a lost peer closes the input and the next socket set-up opens it again;
// datagram inputs route radar datagrams by their sender; the radar route goes out as a
// broadcast by the bridge network's interface alone.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/settings/IniGlobals.h"
#include "core/startup/StartupState.h"
#include "core/startup/test/StartupFixture.h"
#include "core/state/GlobalState.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/messages/NetworkInputSocket.h"
#include "mainwindow/messages/NetworkInputs.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ProgramEntry.h"
#include "outside/chartengine/geo/Units.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/net/WSocketServer.h"
#include "platform/net/WSocketTcp.h"
#include "platform/net/WSocketUdp.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/ownship/OwnShipSensors.h"
#include "tests/NetworkNamespace.h"

namespace korvan::mainwindow {
namespace {

using core::test::StartupTest;

// Turns the event loop until `done` holds (at most 10 s); whether it held.
template <class Done>
bool WaitUntil(Done done)
{
    for (int n = 0; n < 500 && !done(); ++n) QTest::qWait(20);
    return done();
}

double Position1Latitude() { return ce::geo::nrm2deg(sentences::PositionSensors[0].position.lat); }

// A sentence source: a TCP server that the program's network input connects to.
class SentenceSource {
public:
    SentenceSource()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                peer_ = s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { received += s->readAll().toStdString(); });
            }
        });
    }
    uint16_t Port() const { return server_.serverPort(); }
    bool WaitConnections(int count) { return WaitUntil([&] { return connections >= count; }); }
    bool Connected() const { return peer_ != nullptr && peer_->state() == QAbstractSocket::ConnectedState; }
    void Send(const std::string& bytes)
    {
        peer_->write(bytes.data(), qint64(bytes.size()));
        peer_->flush();
    }
    void SendSentence(const std::string& sentence) { Send(sentences::WithNmeaChecksum(sentence)); }
    void Drop() { peer_->abort(); }

    int connections = 0;
    std::string received;

private:
    QTcpServer server_;
    QTcpSocket* peer_ = nullptr;
};

class TForm1Sockets : public StartupTest {
protected:
    ~TForm1Sockets() override { core::Connect(static_cast<core::ProgramForStartup*>(nullptr)); }

    // Start-up with the test's start-up side and the given [NmeaPort] and [Setup] lines.
    // The test installations keep the route to the radar on loopback, as the demo does, unless
    // the case names another local address.
    std::unique_ptr<TForm1> Start(const std::string& nmeaPortLines, const std::string& setupLines = "",
                                  const std::string& radarRouteLocalIp = "127.0.0.1")
    {
        WriteMainIni("[NmeaPort]\n" + nmeaPortLines + "[Setup]\nfuruno_net_own_ip=0.0.0.0\n" +
                                         "route_to_radar_local_ip=" + radarRouteLocalIp + "\n" + setupLines);
        test::EnterAsTheProgram();
        auto form = std::make_unique<TForm1>();
        core::Connect(static_cast<core::ProgramForStartup*>(&startup));
        core::WindowsCreated = true;
        form->iTimers1Timer3(nullptr);  // start-up, the settings stage and the first second
        EXPECT_TRUE(core::StartupComplete);
        return form;
    }

    // Runs the 100 ms pass until `done` holds.
    template <class Done>
    bool PassUntil(TForm1& form, Done done)
    {
        for (int n = 0; n < 200 && !done(); ++n) {
            form.iTimers1Timer1(nullptr);
            QTest::qWait(20);
        }
        return done();
    }
};

TEST_F(TForm1Sockets, ATcpSourceFeedsTheDecoderAndComesBackAfterAnOverlongLineOrALostPeer)
{
    SentenceSource source;
    auto form = Start("port_active_13=1\ntcp_adr_1=127.0.0.1\ntcp_port_1=" + std::to_string(source.Port()) +
                      "\nsensor_port_1=13\nsensor_id_1=1\n");
    ASSERT_TRUE(source.WaitConnections(1)) << "the first second's set-up connects WSocket1";
    ASSERT_TRUE(WaitUntil([&] { return form->WSocket1->tcp.State() == net::SocketState::wsConnected; }));
    EXPECT_FALSE(form->WSocket1->datagram);

    // A position, split over two writes, reaches position sensor 1 through input channel 12.
    const std::string gga = sentences::WithNmeaChecksum("$GPGGA,101530.00,5430.000,N,01015.000,E,1,09,0.9,12.0,M,40.0,M,,");
    source.Send("noise before " + gga.substr(0, 20));
    source.Send(gga.substr(20));
    ASSERT_TRUE(PassUntil(*form, [] { return std::abs(Position1Latitude() - 54.5) < 1e-6; })) << Position1Latitude();

    // A connected input gets one keep-alive per set-up.
    form->SetupNetworkSockets();
    ASSERT_TRUE(WaitUntil([&] { return source.received == "<<>>"; })) << source.received;

    // A line over 65536 characters closes the input; the next set-up connects again, and
    // sentences flow as before.
    source.Send(std::string(70000, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return form->WSocket1->State() == net::SocketState::wsClosed; }));
    form->SetupNetworkSockets();
    ASSERT_TRUE(source.WaitConnections(2));
    ASSERT_TRUE(WaitUntil([&] { return form->WSocket1->State() == net::SocketState::wsConnected; }));
    source.SendSentence("$GPGGA,101531.00,5500.000,N,01015.000,E,1,09,0.9,12.0,M,40.0,M,,");
    ASSERT_TRUE(PassUntil(*form, [] { return std::abs(Position1Latitude() - 55.0) < 1e-6; }));

    // A source that goes away: the input closes and the next set-up reconnects.
    source.Drop();
    ASSERT_TRUE(WaitUntil([&] { return form->WSocket1->State() == net::SocketState::wsClosed; }));
    form->SetupNetworkSockets();
    ASSERT_TRUE(source.WaitConnections(3));
    ASSERT_TRUE(WaitUntil([&] { return source.Connected(); }));
    source.SendSentence("$GPGGA,101532.00,5530.000,N,01015.000,E,1,09,0.9,12.0,M,40.0,M,,");
    ASSERT_TRUE(PassUntil(*form, [] { return std::abs(Position1Latitude() - 55.5) < 1e-6; }));

    form.reset();  // the exit closes the inputs
    EXPECT_TRUE(WaitUntil([&] { return !source.Connected(); }));
}

TEST_F(TForm1Sockets, InputsNotInUseAndRefusedConnectionsStayClosedUntilTheNextSetUp)
{
    // Input 2 is in use but nobody listens at its address; inputs 1, 3 and 4 are not in use.
    SentenceSource source;
    const uint16_t refused = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }();
    auto form = Start("port_active_13=0\ntcp_adr_1=127.0.0.1\ntcp_port_1=" + std::to_string(source.Port()) +
                      "\nport_active_14=1\ntcp_adr_2=127.0.0.1\ntcp_port_2=" + std::to_string(refused) + "\n");
    EXPECT_TRUE(WaitUntil([&] { return form->WSocket2->State() == net::SocketState::wsClosed; }));
    QTest::qWait(200);
    EXPECT_EQ(source.connections, 0) << "an input not in use is never opened";
    EXPECT_EQ(form->WSocket1->State(), net::SocketState::wsClosed);
    EXPECT_EQ(form->WSocket3->State(), net::SocketState::wsClosed);
}

TEST_F(TForm1Sockets, APortSettingBeyondSixteenBitsOpensNoSocket)
{
    // Cut to 16 bits, 75646 would be 10110 and -1 would be 65535.
    auto form = Start("port_active_13=1\ntcp_adr_1=0.0.0.0\ntcp_port_1=75646\n", "route_to_radar_port=-1\n");
    EXPECT_EQ(form->WSocket1->State(), net::SocketState::wsClosed);
    EXPECT_EQ(form->WSocket5->State(), net::SocketState::wsClosed);
}

// Reads of the network inputs: what is stored, and where.
TEST(NetworkInputs, ReadsAreStoredFromTheirFirstSentenceCharacter)
{
    for (auto& channel : core::NetworkChannelTexts) channel = {};
    struct Case {
        const char* name;
        std::string read;
        bool ownText;
        std::string stored;
    };
    const Case cases[] = {
        {"8 bytes are too few", "$GPGGA,1", true, ""},
        {"noise before the sentence is dropped", "xx$GPHDT,1.0,T", true, "$GPHDT,1.0,T"},
        {"AIS sentences start with !", "abc!AIVDM,1,1", true, "!AIVDM,1,1"},
        {"no sentence character, nothing stored", "0123456789", true, ""},
        {"the text ends at a zero byte", std::string("$GPHDT,2\0junk", 13), true, "$GPHDT,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::NetworkChannelTexts[0].text.clear();
        EXPECT_EQ(StoreNetworkRead(0, c.read, c.ownText), !c.stored.empty());
        EXPECT_EQ(core::NetworkChannelTexts[0].text, c.stored);
    }
    // A socket's own text over 131072 characters takes no more; a radar text has no limit.
    for (int channel : {0, 4}) core::NetworkChannelTexts[std::size_t(channel)].text.assign(131073, 'x');
    EXPECT_FALSE(StoreNetworkRead(0, "$GPHDT,3.0,T", true));
    EXPECT_TRUE(StoreNetworkRead(4, "$RATTM,01,,,", false));
    core::NetworkChannelTexts[0].text.assign(131072, 'x');
    EXPECT_TRUE(StoreNetworkRead(0, "$GPHDT,3.0,T", true));
    for (auto& channel : core::NetworkChannelTexts) channel = {};
}

TEST(NetworkInputs, RadarSendersAreKnownByAddress)
{
    const auto address = [](const char* text) {
        in_addr a{};
        ::inet_pton(AF_INET, text, &a);
        return ntohl(a.s_addr);
    };
    EXPECT_EQ(RadarChannelOfSender(address("172.31.3.6")), 4);
    EXPECT_EQ(RadarChannelOfSender(address("172.31.3.7")), 5);
    EXPECT_EQ(RadarChannelOfSender(address("172.31.3.35")), 4);
    EXPECT_EQ(RadarChannelOfSender(address("172.31.3.36")), 5);
    EXPECT_EQ(RadarChannelOfSender(address("192.168.31.101")), 4);
    EXPECT_EQ(RadarChannelOfSender(address("192.168.31.102")), 5);
    EXPECT_EQ(RadarChannelOfSender(address("192.168.31.103")), kNoRadarSource);
    EXPECT_EQ(RadarChannelOfSender(address("127.0.0.1")), kNoRadarSource);
}

// Sends one datagram from `from` to 127.0.0.1:`port`.
bool SendDatagram(const char* from, uint16_t port, const std::string& payload)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool sent = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                      ::sendto(fd, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
                          ssize_t(payload.size());
    ::close(fd);
    return sent;
}

// The radar's end of the route to the radar: a listener on every interface, on `port` (0: one
// the system chooses).
struct RadarRouteReceiver {
    explicit RadarRouteReceiver(uint16_t port)
    {
        socket.OnDataAvailable = [this](int) {
            char buffer[256];
            net::UdpSource from;
            if (const int got = socket.ReceiveFrom(buffer, sizeof buffer, from); got > 0) received.assign(buffer, std::size_t(got));
        };
        net::UdpListenerOptions listen;
        listen.port = port;
        socket.Listen(listen);
    }
    net::WSocketUdp socket;
    std::string received;
};

// Needs the radars' own addresses and fixed ports: runs in a network namespace of its own.
TEST_F(TForm1Sockets, DatagramInputsRouteRadarDatagramsBySenderAndTheRouteGoesOutAsBroadcast)
{
    if (!korvan::test::InOwnNetworkNamespace("TForm1Sockets.DatagramInputsRouteRadarDatagramsBySenderAndTheRouteGoesOutAsBroadcast"))
        return;
    ASSERT_TRUE(korvan::test::RunTool("ip", {"addr", "add", "192.168.31.102/32", "dev", "lo"}));
    // The bridge network is this namespace's loopback, and the system's route for a broadcast
    // leads there.
    ASSERT_TRUE(korvan::test::RunTool("ip", {"route", "add", "default", "dev", "lo"}));
    // The radar route's receiver.
    RadarRouteReceiver radar(15003);

    // Input 1 on the radar datagram port (10028), input 2 on another port. The route to the
    // radar keeps a new installation's local address, "0.0.0.0": the broadcast goes out as the
    // system sends it.
    auto form = Start("port_active_13=1\ntcp_adr_1=0.0.0.0\ntcp_port_1=10028\n"
                      "port_active_14=1\ntcp_adr_2=0.0.0.0\ntcp_port_2=10110\n",
                      "", "0.0.0.0");
    ASSERT_EQ(core::IniGlobals.route_to_radar_local_ip, "0.0.0.0");
    ASSERT_EQ(form->WSocket1->State(), net::SocketState::wsConnected);
    EXPECT_TRUE(form->WSocket1->datagram);
    EXPECT_TRUE(form->WSocket2->datagram);
    for (auto& channel : core::NetworkChannelTexts) channel = {};
    // The 100 ms pass reads the channels' texts and empties them: it waits until all three
    // datagrams are in, which a loaded machine may hand over in separate passes of the loop.
    form->iTimers1->SetEnabled(1, false);

    const std::string ttm = "$RATTM,01,1.5,45.0,T,10.0,90.0,T,0.5,10.0,N,,T,,101530.00,A*00\r\n";
    ASSERT_TRUE(SendDatagram("192.168.31.102", 10028, ttm));  // radar 2 on the radar port
    ASSERT_TRUE(SendDatagram("127.0.0.1", 10028, "$GPHDT,10.0,T*00\r\n"));  // an unknown sender
    ASSERT_TRUE(SendDatagram("192.168.31.102", 10110, "$GPHDT,20.0,T*00\r\n"));  // radar 2, another port
    const auto& texts = core::NetworkChannelTexts;
    ASSERT_TRUE(WaitUntil([&] { return !texts[5].text.empty() && !texts[0].text.empty() && !texts[1].text.empty(); }));
    EXPECT_EQ(texts[5].text, ttm);
    EXPECT_EQ(texts[0].text, "$GPHDT,10.0,T*00\r\n");
    EXPECT_EQ(texts[1].text, "$GPHDT,20.0,T*00\r\n");
    EXPECT_TRUE(texts[4].text.empty());
    form->iTimers1->SetEnabled(1, true);

    // A datagram input never gets the keep-alive; the set-up leaves an open one as it is.
    form->SetupNetworkSockets();
    EXPECT_EQ(form->WSocket1->State(), net::SocketState::wsConnected);

    // The radar route: a broadcast to port 15003.
    ASSERT_EQ(form->WSocket5->State(), net::SocketState::wsConnected);
    form->SendToRadarRoute("$PAESW,ROUTE*00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !radar.received.empty(); }));
    EXPECT_EQ(radar.received, "$PAESW,ROUTE*00\r\n");
}

// On the machine's own network: with the loopback interface named, the route goes out there
// alone (the network guard of the tests refuses any datagram that could leave the machine).
TEST_F(TForm1Sockets, TheRouteToTheRadarGoesOutOnlyByTheInterfaceTheSettingsName)
{
    RadarRouteReceiver radar(0);
    auto named = Start("", "route_to_radar_port=" + std::to_string(radar.socket.LocalPort()) + "\n");
    ASSERT_EQ(named->WSocket5->State(), net::SocketState::wsConnected);
    named->SendToRadarRoute("$PAESW,ROUTE*00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return !radar.received.empty(); }));
    EXPECT_EQ(radar.received, "$PAESW,ROUTE*00\r\n");

    // An address no interface of the machine holds: nothing is sent, and the next set-up tries
    // again.
    core::IniGlobals.route_to_radar_local_ip = "192.0.2.1";
    named->WSocket5->Close();
    named->SetupNetworkSockets();
    EXPECT_EQ(named->WSocket5->State(), net::SocketState::wsClosed);
}

}  // namespace
}  // namespace korvan::mainwindow
