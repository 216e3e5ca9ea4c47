// The TCP client component: line mode hands out whole lines only, however the bytes arrive;
// an unended line past the limit fires its event; a refused connection and the peer's end
// bring the socket back to closed; a bad address throws.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/net/WSocketTcp.h"
#include "platform/net/WinsockErrors.h"
#include "platform/net/test/NetTestSupport.h"

namespace korvan::net {
namespace {

using test::TurnEventLoop;
using test::WaitUntil;

// The peer side: a listening server and the one connection it accepted.
struct LinePeer {
    QTcpServer server;
    QTcpSocket* accepted = nullptr;
    LinePeer() {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accepted = server.nextPendingConnection(); });
    }
    void Send(const std::string& bytes) {
        accepted->write(bytes.data(), qint64(bytes.size()));
        accepted->flush();
    }
};

class WSocketTcpTest : public ::testing::Test {
protected:
    void SetUp() override {
        socket.Addr = "127.0.0.1";
        socket.Port = peer.server.serverPort();
        socket.LineMode = true;
        socket.LineLimit = 100;
        socket.OnDataAvailable = [this](WSocketTcp& s, int) {
            char buffer[16];  // smaller than a line: the event comes again for the rest
            const int n = s.Receive(buffer, sizeof buffer);
            if (n > 0) received.append(buffer, std::size_t(n));
        };
        socket.OnLineLimitExceeded = [this](WSocketTcp& s, std::size_t held) {
            heldAtLimit = held;
            s.Close();
        };
        socket.OnSocksError = [this](WSocketTcp&, int error, const std::string&) { errors.push_back(error); };
    }
    bool Connect() {
        socket.Connect();
        EXPECT_EQ(socket.State(), SocketState::wsConnecting);
        return WaitUntil([&] { return socket.State() == SocketState::wsConnected && peer.accepted != nullptr; });
    }

    LinePeer peer;
    WSocketTcp socket;
    std::string received;
    std::size_t heldAtLimit = 0;
    std::vector<int> errors;
};

TEST_F(WSocketTcpTest, LineModeHandsOutWholeLinesOnly) {
    ASSERT_TRUE(Connect());
    peer.Send("$GPHDT,123.4,T*");
    TurnEventLoop(100);
    EXPECT_EQ(received, "") << "no line end yet";
    peer.Send("00\r");  // the line end split between two sends
    TurnEventLoop(100);
    EXPECT_EQ(received, "");
    peer.Send("\n$GPHDT,1");
    ASSERT_TRUE(WaitUntil([&] { return received == "$GPHDT,123.4,T*00\r\n"; })) << received;
    peer.Send("0.0,T*00\r\n");
    ASSERT_TRUE(WaitUntil([&] { return received == "$GPHDT,123.4,T*00\r\n$GPHDT,10.0,T*00\r\n"; })) << received;
    EXPECT_EQ(socket.SendStr("<<>>"), 4);
}

TEST_F(WSocketTcpTest, AnUnendedLinePastTheLimitFiresItsEvent) {
    ASSERT_TRUE(Connect());
    peer.Send("$GPHDT,1.0,T*00\r\n" + std::string(150, 'x'));
    ASSERT_TRUE(WaitUntil([&] { return socket.State() == SocketState::wsClosed; }));
    EXPECT_EQ(heldAtLimit, 150u);
    EXPECT_EQ(received, "$GPHDT,1.0,T*00\r\n") << "the whole line before it was handed out";
    EXPECT_EQ(socket.Receive(nullptr, 0), -1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WSocketTcpTest, RefusalAndThePeersEndCloseTheSocket) {
    ASSERT_TRUE(Connect());
    delete peer.accepted;  // the peer ends the connection
    ASSERT_TRUE(WaitUntil([&] { return socket.State() == SocketState::wsClosed; }));
    EXPECT_TRUE(errors.empty()) << "an orderly end is no error";

    peer.server.close();  // now nobody listens there
    socket.Connect();
    ASSERT_TRUE(WaitUntil([&] { return socket.State() == SocketState::wsClosed; }));
    EXPECT_EQ(errors, std::vector<int>{WSAECONNREFUSED});

    socket.Addr = "127.0.0.1 ";  // not an address
    EXPECT_THROW(socket.Connect(), std::runtime_error);
    EXPECT_EQ(socket.State(), SocketState::wsClosed);
}

}  // namespace
}  // namespace korvan::net
