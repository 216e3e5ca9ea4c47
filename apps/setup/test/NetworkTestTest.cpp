// The network test connection against loopback peers: a refused TCP connection, a TCP peer
// that sends, floods and goes away, a UDP source, and a port that is taken.

#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "apps/setup/live/NetworkTest.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "platform/net/test/NetTestSupport.h"

namespace korvan::setup {
namespace {

using net::SocketState;
using net::test::TurnEventLoop;
using net::test::WaitUntil;

struct Panel : NetworkTestPanel {
    std::map<int, std::string> lines;
    std::vector<IpLamp> lamps;
    bool cream = false;
    int clears = 0;
    void ShowTestLine(int line, const std::string& text) override { lines[line] = text; }
    void SetIpLamp(IpLamp colour) override { lamps.push_back(colour); }
    void SetTestPanelCream(bool c) override { cream = c; }
    void ClearTestLines() override
    {
        ++clears;
        lines.clear();
    }
};

// A loopback port nobody listens on.
uint16_t ClosedPort()
{
    // Port 0 lets the system pick a free port. The probe stops listening when it is destroyed on
    // return, so a connection to that port is then refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST(NetworkTest, ARefusedConnectionShowsItsNumberAndARedLamp)
{
    Panel panel;
    NetworkTest test(panel);
    test.btnTestIpClick(TestProtocol::Tcp, "127.0.0.1", ClosedPort(), "0.0.0.0");
    EXPECT_TRUE(panel.cream);
    ASSERT_TRUE(WaitUntil([&] { return test.State() == SocketState::wsClosed; }));
    // Turns the loop a little longer so that panel updates still queued when the state changes are
    // in before the checks.
    TurnEventLoop(50);
    // The number is the Winsock code for a refused connection, expected here although the test
    // itself uses POSIX socket headers.
    EXPECT_EQ(panel.lines[14], "Error 10061 - Connection refused");
    EXPECT_EQ(panel.lines[15], "wsClosed");
    ASSERT_FALSE(panel.lamps.empty());
    EXPECT_EQ(panel.lamps.front(), IpLamp::Face);  // wsOpened
    EXPECT_EQ(panel.lamps.back(), IpLamp::Red);
}

// A test connected to a loopback TCP server; `peer` is the server's end.
struct TcpTest : ::testing::Test {
    QTcpServer server;
    Panel panel;
    // Declared after the panel because it is built with a reference to it; members are destroyed
    // in reverse order, so the panel outlives the test connection.
    NetworkTest test{panel};
    // Owned by the server, which deletes it; do not delete it here.
    QTcpSocket* peer = nullptr;
    void Connect(const std::string& local)
    {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        test.btnTestIpClick(TestProtocol::Tcp, "127.0.0.1", server.serverPort(), local);
        // Both ends must be ready: the client can report its connection before the server has the
        // peer queued, and nextPendingConnection would then return null.
        ASSERT_TRUE(WaitUntil([&] { return server.hasPendingConnections() && test.State() == SocketState::wsConnected; }));
        peer = server.nextPendingConnection();
    }
};

TEST_F(TcpTest, APeersSentencesAreCollectedFromTheirStart)
{
    Connect("127.0.0.1");
    EXPECT_EQ(panel.lines[15], "wsConnected");
    peer->write("xx$GPHDT,10.0,T*00\r\n12345\r\n$GPHDT,11.0,T*00\r\n");
    // Each of the two sentences is 18 bytes with its line end, so 36 means both have arrived.
    ASSERT_TRUE(WaitUntil([&] { return test.CollectedSize() >= 36; }));
    // The noise before the "$" and the line of 8 bytes or fewer are not taken.
    EXPECT_EQ(test.TakeCollectedText(), "$GPHDT,10.0,T*00\r\n$GPHDT,11.0,T*00\r\n");
    // Taking the text also empties the collection.
    EXPECT_EQ(test.TakeCollectedText(), "");

    // A flood is held to the limit until the timer takes it.
    std::string flood;
    while (flood.size() < 200000) flood += "$GPHDT,10.0,T*00\r\n";
    peer->write(flood.data(), static_cast<qint64>(flood.size()));
    ASSERT_TRUE(WaitUntil([&] { return test.CollectedSize() >= kCollectedTextLimit; }));
    // Gives any further data time to arrive, so collecting beyond the limit would show.
    TurnEventLoop(100);
    // The last receive may start just under the limit and carry the size past it, but by less than
    // one full receive.
    EXPECT_LT(test.CollectedSize(), kCollectedTextLimit + kReceiveLimit);

    // "Test" again ends the test.
    test.btnTestIpClick(TestProtocol::Tcp, "127.0.0.1", server.serverPort(), "127.0.0.1");
    EXPECT_EQ(test.State(), SocketState::wsClosed);
    EXPECT_FALSE(panel.cream);
    EXPECT_EQ(panel.lamps.back(), IpLamp::Grey);
}

TEST_F(TcpTest, APeerThatGoesAwayClosesTheTest)
{
    Connect("0.0.0.0");
    peer->abort();  // a reset
    ASSERT_TRUE(WaitUntil([&] { return test.State() == SocketState::wsClosed; }));
    EXPECT_EQ(panel.lines[15], "wsClosed");
    // Losing an established connection turns the lamp grey; red is for a connection that never
    // came about.
    EXPECT_EQ(panel.lamps.back(), IpLamp::Grey);
}

TEST(NetworkTest, AUdpTestListensUntilClosed)
{
    Panel panel;
    NetworkTest test(panel);
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const uint16_t port = probe.localPort();
    // Frees the port again so that the test can bind it.
    probe.close();
    test.btnTestIpClick(TestProtocol::Udp, "0.0.0.0", port, "0.0.0.0");
    EXPECT_EQ(test.State(), SocketState::wsListening);
    EXPECT_EQ(panel.lines[15], "wsListening");
    QUdpSocket source;
    source.writeDatagram("$WIMWV,045.0,R,10.0,N,A*00\r\n", QHostAddress::LocalHost, port);
    ASSERT_TRUE(WaitUntil([&] { return test.CollectedSize() > 0; }));
    EXPECT_EQ(test.TakeCollectedText(), "$WIMWV,045.0,R,10.0,N,A*00\r\n");
    EXPECT_EQ(panel.lamps.back(), IpLamp::Lime);

    // Unlike with TCP, a second click does not end a UDP test; only Close does.
    test.btnTestIpClick(TestProtocol::Udp, "0.0.0.0", port, "0.0.0.0");  // changes nothing
    EXPECT_EQ(test.State(), SocketState::wsListening);
    test.Close();
    EXPECT_EQ(test.State(), SocketState::wsClosed);
}

TEST(NetworkTest, WhatCannotStartIsShownOnTheErrorLine)
{
    // A UDP port another socket holds without sharing it.
    const int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_ANY);
    // The port in the address is 0, so the system picks one, and getsockname then writes the real
    // number back into the same structure. The holder sets no sharing option, so the test's own
    // bind must fail.
    ASSERT_EQ(::bind(holder, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(holder, reinterpret_cast<sockaddr*>(&a), &len);
    Panel panel;
    NetworkTest test(panel);
    test.btnTestIpClick(TestProtocol::Udp, "0.0.0.0", ntohs(a.sin_port), "0.0.0.0");
    EXPECT_EQ(panel.lines[14], "Error 10048 - Address already in use");
    EXPECT_EQ(panel.lamps.back(), IpLamp::Red);
    EXPECT_EQ(test.State(), SocketState::wsClosed);
    ::close(holder);

    test.btnTestIpClick(TestProtocol::Tcp, "bridge.local", 10110, "0.0.0.0");
    // A host name is not looked up: it fails at once with a bare number and no text.
    EXPECT_EQ(panel.lines[14], "Error 10022");
    test.btnTestIpClick(TestProtocol::Tcp, "127.0.0.1", 0, "0.0.0.0");  // port 0: nothing
    EXPECT_EQ(test.State(), SocketState::wsClosed);
    // Although nothing starts, the error line of the attempt before is cleared.
    EXPECT_TRUE(panel.lines.empty());
}

}  // namespace
}  // namespace korvan::setup
