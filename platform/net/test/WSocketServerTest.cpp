/*
 * Runs a WSocketServer on the loopback and checks, through real connections, what it accepts,
 * sends, refuses, drops and closes. The fixture gives it an address, a free port and two handlers
 * that note connects and disconnects; a test then changes limits or handlers, calls Listen and
 * lets clients in. The Qt peers live on the test's thread and receive only while the event loop
 * turns, so the tests wait with WaitUntil and TurnEventLoop between steps. Raw sockets play the
 * clients that read nothing, reset the connection or write at a chosen moment, as a Peer collects
 * whatever it is sent.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <latch>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/WSocketServer.h"
#include "platform/net/WinsockErrors.h"
#include "platform/net/test/NetTestSupport.h"

namespace korvan::net {
namespace {

using test::Peer;
using test::WaitUntil;

// One call of OnClientDisconnect. The count is taken inside the handler, which shows whether the
// client was already off the list.
struct DisconnectSeen {
    int error;
    int clientCountInHandler;
};

class WSocketServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Addr = "127.0.0.1";
        server.Port = 0;
        // ClientCount already includes the new client here, so two accepted in turn note 1 and 2.
        server.OnClientConnect = [this](WSocketServer& s, WSocketClient& client, int error) {
            EXPECT_EQ(error, 0);
            EXPECT_EQ(client.State(), SocketState::wsConnected);
            connectCounts.push_back(s.ClientCount());
        };
        // By now the client is closed and no longer counted. Each call adds an entry, so a client
        // reported twice would show in the size of disconnects.
        server.OnClientDisconnect = [this](WSocketServer& s, WSocketClient& client, int error) {
            EXPECT_EQ(client.State(), SocketState::wsClosed);
            disconnects.push_back({error, s.ClientCount()});
        };
    }

    // Kept out of SetUp so that a test can set limits and handlers first. With Port 0 the system
    // picks the port, which ListeningPort then gives.
    void Listen() {
        ASSERT_EQ(server.Listen(), 0);
        port = server.ListeningPort();
        ASSERT_NE(port, 0);
    }

    // A connected peer, accepted and counted by the server.
    std::unique_ptr<Peer> Connect() {
        // The count must rise by exactly one from here, so no other client may come or go
        // meanwhile; a client that will be refused has to be made as a plain Peer instead.
        const int before = server.ClientCount();
        auto peer = std::make_unique<Peer>(port);
        EXPECT_TRUE(WaitUntil([&] { return server.ClientCount() == before + 1; }));
        return peer;
    }

    WSocketServer server;
    std::uint16_t port = 0;
    std::vector<int> connectCounts;
    std::vector<DisconnectSeen> disconnects;
};

TEST_F(WSocketServerTest, GreetsEachClientWithTheBannerAndCountsItInAcceptOrder) {
    Listen();
    auto first = Connect();
    auto second = Connect();
    // The banner is 17 characters and CR LF, 19 bytes.
    ASSERT_TRUE(first->WaitFor(19));
    ASSERT_TRUE(second->WaitFor(19));
    EXPECT_EQ(first->received, "Welcome to TcpSrv\r\n");
    EXPECT_EQ(second->received, "Welcome to TcpSrv\r\n");
    EXPECT_EQ(connectCounts, (std::vector<int>{1, 2}));
    ASSERT_EQ(server.ClientCount(), 2);
    EXPECT_EQ(server.Client(0)->PeerAddr(), "127.0.0.1");
    EXPECT_NE(server.Client(0)->PeerPort(), server.Client(1)->PeerPort());
    // With two clients the indexes are 0 and 1; one past the end or below zero gives null.
    EXPECT_EQ(server.Client(2), nullptr);
    EXPECT_EQ(server.Client(-1), nullptr);
    EXPECT_EQ(server.State(), SocketState::wsListening);
}

TEST_F(WSocketServerTest, AnEmptyBannerSendsNothingBeforeTheFirstText) {
    server.Banner = "";
    Listen();
    auto peer = Connect();
    server.SendToConnectedClients("$EIHDT,123.4,T*00\r\n");
    ASSERT_TRUE(peer->WaitFor(19));
    EXPECT_EQ(peer->received, "$EIHDT,123.4,T*00\r\n");
}

TEST_F(WSocketServerTest, TheClientBeyondMaxClientsIsRefusedAndTheOthersStay) {
    server.MaxClients = 2;
    Listen();
    auto first = Connect();
    auto second = Connect();
    // Not through Connect, which would wait for a count of 3 that does not come.
    Peer third(port);
    ASSERT_TRUE(third.WaitEnded());
    EXPECT_EQ(third.received, "Sorry, too many clients\r\n");
    EXPECT_EQ(server.ClientCount(), 2);
    // The refused client reaches neither handler: no third count and no disconnect.
    EXPECT_EQ(connectCounts, (std::vector<int>{1, 2}));
    EXPECT_TRUE(disconnects.empty());

    server.SendToConnectedClients("after\r\n");
    ASSERT_TRUE(first->WaitForText("after\r\n"));
    ASSERT_TRUE(second->WaitForText("after\r\n"));
    EXPECT_FALSE(first->ended);
    EXPECT_FALSE(second->ended);

    // A place freed by a leaving client is taken by the next one.
    first->Disconnect();
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 1; }));
    auto fourth = Connect();
    ASSERT_TRUE(fourth->WaitForText("Welcome to TcpSrv\r\n"));
}

TEST_F(WSocketServerTest, AClientSilentForTheIdleTimeIsClosedAndOneThatTalksStays) {
    server.Banner = "";
    server.ClientIdleTimeoutMs = 300;
    server.OnClientConnect = [](WSocketServer&, WSocketClient& client, int) {
        client.OnDataAvailable = [](WSocketClient& c, int) {
            char buffer[64];
            while (c.Receive(buffer, sizeof buffer) > 0) {
            }
        };
    };
    Listen();
    auto silent = Connect();
    const int talking = test::RawConnect(port);
    ASSERT_GE(talking, 0);
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 2; }));
    // Every 100 ms a byte: three idle times pass while it keeps talking.
    for (int i = 0; i < 9; ++i) {
        ASSERT_EQ(::write(talking, "x", 1), 1);
        test::TurnEventLoop(100);
    }
    EXPECT_TRUE(silent->ended);
    ASSERT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(disconnects[0].error, 0);
    EXPECT_EQ(server.ClientCount(), 1);
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 0; }, 2000)) << "and once it is silent, it goes too";
    ::close(talking);
}

TEST_F(WSocketServerTest, ALeavingClientIsRemovedOnceAndSkipped) {
    server.Banner = "";
    Listen();
    auto first = Connect();
    auto second = Connect();
    first->Disconnect();
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 1; }));
    EXPECT_EQ(disconnects[0].error, 0);
    EXPECT_EQ(disconnects[0].clientCountInHandler, 1);  // already off the list
    ASSERT_EQ(server.ClientCount(), 1);

    server.SendToConnectedClients("one\r\n");
    ASSERT_TRUE(second->WaitForText("one\r\n"));
    EXPECT_EQ(first->received, "");

    second->Disconnect();
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 2; }));
    EXPECT_EQ(disconnects[1].clientCountInHandler, 0);
    // Time for a second report of the same client, which must not come.
    test::TurnEventLoop(100);
    EXPECT_EQ(disconnects.size(), 2u);
}

TEST_F(WSocketServerTest, CloseEndsTheListenerAndEveryClient) {
    Listen();
    auto first = Connect();
    auto second = Connect();
    server.Close();
    // The listener is gone when Close returns; the peers learn of their end as the event loop
    // turns.
    EXPECT_EQ(server.State(), SocketState::wsClosed);
    EXPECT_EQ(server.ListeningPort(), 0);
    ASSERT_TRUE(first->WaitEnded());
    ASSERT_TRUE(second->WaitEnded());
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 2; }));
    EXPECT_EQ(server.ClientCount(), 0);
    EXPECT_EQ(disconnects[1].clientCountInHandler, 0);

    // Listening again works, as the periodic set-up does after a close.
    server.Port = port;
    ASSERT_EQ(server.Listen(), 0);
    auto third = Connect();
    ASSERT_TRUE(third->WaitForText("Welcome to TcpSrv\r\n"));
}

TEST_F(WSocketServerTest, ListenReportsItsFailuresAsWinsockNumbers) {
    Listen();
    EXPECT_EQ(server.Listen(), WSAEINVAL);  // already listening
    EXPECT_EQ(server.State(), SocketState::wsListening);

    WSocketServer other;
    other.Addr = "127.0.0.1";
    other.Port = port;
    EXPECT_EQ(other.Listen(), WSAEADDRINUSE);
    EXPECT_EQ(other.State(), SocketState::wsClosed);

    other.Addr = "not an address";
    other.Port = 0;
    EXPECT_EQ(other.Listen(), WSAHOST_NOT_FOUND);
    EXPECT_EQ(other.State(), SocketState::wsClosed);
}

// Two output threads send at once; every client gets every text whole, each thread's texts
// in the order it sent them, and all clients get the same stream.
TEST_F(WSocketServerTest, TextsFromTwoThreadsArriveWholeAndInOrderAtEveryClient) {
    server.Banner = "";
    server.SetOutputQueueLimit(64 * 1024 * 1024);
    server.ClientSendLimitBytes = 64 * 1024 * 1024;  // this test is about order, not limits
    Listen();
    auto first = Connect();
    auto second = Connect();

    constexpr int kTexts = 2000;
    // The length is 10 + (seq * 37) % 190 letters, so 10 for seq 0 and 47 for seq 1. With 199
    // letters at most, a text has up to 210 bytes and 4000 of them stay under 1 MB, far below both
    // limits.
    auto text = [](int thread, int seq) {
        // Lengths vary so that a text cut or mixed with another shows.
        return "$T" + std::to_string(thread) + "," + std::to_string(seq) + "," +
               std::string(static_cast<std::size_t>(10 + (seq * 37) % 190), char('a' + thread)) +
               "\r\n";
    };
    std::size_t total = 0;
    for (int t = 0; t < 2; ++t) {
        for (int i = 0; i < kTexts; ++i) total += text(t, i).size();
    }

    // Holds each sender until both run, so that their texts really mix.
    std::latch start(2);
    {
        // The threads are joined at the end of this block, also when the check inside it fails, so
        // server and text outlive them.
        std::vector<std::jthread> senders;
        for (int t = 0; t < 2; ++t) {
            senders.emplace_back([&, t] {
                start.arrive_and_wait();
                for (int i = 0; i < kTexts; ++i) server.SendToConnectedClients(text(t, i));
            });
        }
        // The owner thread writes while the senders run.
        ASSERT_TRUE(WaitUntil([&] { return first->received.size() >= total; }, 30000));
    }
    ASSERT_TRUE(second->WaitFor(total));
    EXPECT_EQ(server.DroppedTextCount(), 0u);
    EXPECT_EQ(first->received.size(), total);
    EXPECT_EQ(first->received, second->received);

    int next[2] = {0, 0};
    std::istringstream lines(first->received);
    std::string line;
    while (std::getline(lines, line)) {
        // The shortest start is $T0,0, with 6 characters: the thread stands at 2, the number from
        // 4 on, and stoi stops at the comma.
        ASSERT_GE(line.size(), 6u);
        const int thread = line[2] - '0';
        ASSERT_TRUE(thread == 0 || thread == 1) << line;
        const int seq = std::stoi(line.substr(4));
        ASSERT_EQ(seq, next[thread]) << "out of order: " << line;
        // getline takes off the LF and leaves the CR, so one LF restores the whole text.
        ASSERT_EQ(line + "\n", text(thread, seq)) << "cut or mixed: " << line;
        ++next[thread];
    }
    EXPECT_EQ(next[0], kTexts);
    EXPECT_EQ(next[1], kTexts);
}

// While the owner thread is held up, the queue keeps only the newest texts.
TEST_F(WSocketServerTest, AFullOutputQueueDropsTheOldestTextsAndCountsThem) {
    server.Banner = "";
    server.SetOutputQueueLimit(1000);
    Listen();
    auto peer = Connect();

    auto text = [](int seq) {
        // 1000 + seq keeps the number at four digits, so each head is 8 characters, followed by 90
        // x and CR LF.
        std::string t = "$Q," + std::to_string(1000 + seq) + ",";
        return t + std::string(100 - t.size() - 2, 'x') + "\r\n";  // 100 bytes each
    };
    // Sent from another thread and joined here, so the owner thread does not turn its event loop
    // and nothing leaves the queue meanwhile.
    std::jthread([&] {
        for (int i = 0; i < 500; ++i) server.SendToConnectedClients(text(i));
    }).join();

    std::string expected;
    // Of 500 texts the last ten fit into 1000 bytes, 490 to 499; the 490 before them are counted
    // as dropped.
    for (int i = 490; i < 500; ++i) expected += text(i);
    ASSERT_TRUE(peer->WaitFor(expected.size()));
    test::TurnEventLoop(50);
    EXPECT_EQ(peer->received, expected);
    EXPECT_EQ(server.DroppedTextCount(), 490u);
}

// A client that stops reading is closed instead of growing the server's memory.
TEST_F(WSocketServerTest, AClientThatTakesNoDataIsClosedAtTheSendLimit) {
    server.Banner = "";
    server.ClientSendLimitBytes = 64 * 1024;
    Listen();
    // A small receive buffer, never read, fills soon; after it the system's send buffer, and then
    // the bytes wait in the server.
    const int fd = test::RawConnect(port, 4096);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 1; }));

    const std::string block(16 * 1024, 'z');
    // Up to 4000 x 16 KB, over 60 MB, because the system's own buffers have to fill before the
    // limit of 64 KB is met.
    for (int i = 0; i < 4000 && disconnects.empty(); ++i) {
        server.SendToConnectedClients(block);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 1; }));
    EXPECT_EQ(disconnects[0].error, WSAENOBUFS);
    EXPECT_EQ(server.ClientCount(), 0);
    ::close(fd);
}

TEST_F(WSocketServerTest, ATextLongerThanTheSendLimitGoesInPiecesAndWholeBeforeTheEnd) {
    // A screen picture of 2560 x 1600 after its header, to a client that reads.
    server.Banner = "";
    Listen();
    auto peer = Connect();
    std::string picture(641'439, '\0');
    // 31 is odd, so the bytes repeat only after 256: a displaced piece shows unless it is moved by
    // a multiple of that. Zero bytes are among them, so the length must come from size.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = char(i * 31 + 7);
    WSocketClient& client = *server.Client(0);
    const std::string header = "$SCDMP," + std::to_string(picture.size()) + "\r\n";
    // The whole length is taken at once, whatever the connection can pass on now; the rest waits
    // in the client.
    ASSERT_EQ(client.SendStr(header), int(header.size()));
    ASSERT_EQ(client.SendStr(picture), int(picture.size()));
    EXPECT_LE(client.BytesWaiting(), picture.size() + header.size());
    client.Close();  // the rest still goes
    ASSERT_TRUE(peer->WaitEnded());
    EXPECT_EQ(peer->received, header + picture);
    ASSERT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(disconnects[0].error, 0);
}

TEST_F(WSocketServerTest, AClientThatTakesNothingForTheStallTimeIsClosedAndAReaderStays) {
    server.Banner = "";
    server.ClientSendLimitBytes = 64 * 1024 * 1024;  // the stall, not the bound, ends it
    server.ClientStallTimeoutMs = 300;
    Listen();
    auto reader = Connect();
    const int stalled = test::RawConnect(port, 4096);
    ASSERT_GE(stalled, 0);
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 2; }));
    const std::string block(16 * 1024, 'z');
    std::size_t sent = 0;
    // 400 x 16 KB is about 6.5 MB, far below the 64 MB limit, and 5 ms a turn makes 2 s, well over
    // the stall time of 300 ms.
    for (int i = 0; i < 400 && disconnects.empty(); ++i) {
        server.SendToConnectedClients(block);
        sent += block.size();
        test::TurnEventLoop(5);
    }
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 1; }));
    EXPECT_EQ(disconnects[0].error, WSAETIMEDOUT);
    EXPECT_EQ(server.ClientCount(), 1);
    EXPECT_TRUE(reader->WaitFor(sent));
    EXPECT_FALSE(reader->ended);
    ::close(stalled);
}

TEST_F(WSocketServerTest, OneAddressTakesNoMorePlacesThanItsShare) {
    server.MaxClientsPerAddress = 2;
    Listen();
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (const char* from : {"127.0.0.2", "127.0.0.2", "127.0.0.3", "127.0.0.2"}) {
        auto& socket = sockets.emplace_back(std::make_unique<QTcpSocket>());
        // Bound before connecting, as the server counts places by the address a client comes from.
        ASSERT_TRUE(socket->bind(QHostAddress(QString::fromLatin1(from))));
        socket->connectToHost(QHostAddress::LocalHost, port);
        if (sockets.size() < 4) {
            ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == int(sockets.size()); }));
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return sockets[3]->state() == QAbstractSocket::UnconnectedState; }))
        << "the third from one address is refused";
    std::vector<std::string> served;
    for (int i = 0; i < server.ClientCount(); ++i) served.push_back(server.Client(i)->PeerAddr());
    std::sort(served.begin(), served.end());
    EXPECT_EQ(served, (std::vector<std::string>{"127.0.0.2", "127.0.0.2", "127.0.0.3"}));
}

TEST_F(WSocketServerTest, AResetConnectionEndsItsClientOnceWhileTextsStillCome) {
    server.Banner = "";
    Listen();
    auto other = Connect();
    const int fd = test::RawConnect(port);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 2; }));
    test::ResetAndClose(fd);

    // The reset can show in a read or in a failed write; texts keep coming so that both can
    // happen, and the client must still be reported once.
    for (int i = 0; i < 200; ++i) {
        server.SendToConnectedClients("$EIHDT,001.0,T*00\r\n");
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 1; }));
    test::TurnEventLoop(100);
    EXPECT_EQ(disconnects.size(), 1u);
    EXPECT_EQ(server.ClientCount(), 1);
    EXPECT_TRUE(other->WaitFor(200 * 19));
}

TEST_F(WSocketServerTest, AThrowingServerHandlerClosesTheServerUnlessTheEventRefuses) {
    struct Case {
        bool refuseClose;
        SocketState stateAfter;
    };
    // The first run leaves canClose as it comes, and the server closes; the second sets it to
    // false, and it goes on listening.
    for (const Case c : {Case{false, SocketState::wsClosed}, Case{true, SocketState::wsListening}}) {
        WSocketServer s;
        s.Addr = "127.0.0.1";
        s.OnClientConnect = [](WSocketServer&, WSocketClient&, int) {
            throw std::runtime_error("handler failed");
        };
        std::vector<std::string> messages;
        s.OnBgException = [&](WSocketServer&, const std::string& message, bool& canClose) {
            messages.push_back(message);
            if (c.refuseClose) canClose = false;
        };
        ASSERT_EQ(s.Listen(), 0);
        Peer peer(s.ListeningPort());
        ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
        EXPECT_EQ(messages, (std::vector<std::string>{"handler failed"}));
        EXPECT_EQ(s.State(), c.stateAfter);
    }
}

// The handlers the main window gives each client: received data is read in pieces of up to
// 1024 bytes and dropped; an exception in a handler closes only that client.
TEST_F(WSocketServerTest, ClientHandlersReadInPiecesAndAThrowingOneClosesOnlyItsClient) {
    server.Banner = "";
    std::vector<int> pieces;
    server.OnClientConnect = [&](WSocketServer&, WSocketClient& client, int) {
        client.OnDataAvailable = [&](WSocketClient& c, int) {
            char buffer[1024];
            // One Receive per call: 3000 bytes need at least three calls, 1024 + 1024 + 952, so
            // unread bytes must bring the event again.
            const int got = c.Receive(buffer, sizeof buffer);
            pieces.push_back(got);
            if (std::string(buffer, static_cast<std::size_t>(got)).find('!') != std::string::npos) {
                throw std::runtime_error("bad input");
            }
        };
        client.OnBgException = [](WSocketClient&, const std::string&, bool& canClose) {
            EXPECT_TRUE(canClose);
        };
    };
    Listen();
    const int talker = test::RawConnect(port);
    ASSERT_GE(talker, 0);
    ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 1; }));
    auto quiet = Connect();

    const std::string block(3000, 'd');
    ASSERT_EQ(::write(talker, block.data(), block.size()), 3000);
    ASSERT_TRUE(WaitUntil([&] {
        int sum = 0;
        for (int p : pieces) sum += p;
        return sum == 3000;
    }));
    for (int p : pieces) EXPECT_LE(p, 1024);
    EXPECT_EQ(server.ClientCount(), 2);

    ASSERT_EQ(::write(talker, "!", 1), 1);
    ASSERT_TRUE(WaitUntil([&] { return disconnects.size() == 1; }));
    EXPECT_EQ(server.ClientCount(), 1);
    EXPECT_EQ(server.State(), SocketState::wsListening);
    char end = 0;
    // A blocking read, so it comes after the disconnect was seen; 0 is the end of the stream, a
    // reset would give -1.
    EXPECT_EQ(::read(talker, &end, 1), 0);  // the peer sees the orderly end
    ::close(talker);
}

// The lowest descriptor number not in use.
int LowestFreeDescriptor() {
    // Counts up from 0 until fcntl fails with EBADF, its answer for a number that is not open.
    int fd = 0;
    while (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) ++fd;
    return fd;
}

// Out of descriptors, the listener cannot accept: the socket-error event reports it and the
// server stops listening, so that the periodic set-up starts it again.
TEST_F(WSocketServerTest, AFailingListenerReportsASocketErrorAndStopsListening) {
    std::vector<std::pair<int, std::string>> errors;
    server.OnSocksError = [&](WSocketServer&, int error, const std::string& message) {
        errors.emplace_back(error, message);
    };
    Listen();
    const int fd = test::RawConnect(port);  // waits in the listener's backlog
    // Connected before the limit is lowered, since this client needs a descriptor too.
    ASSERT_GE(fd, 0);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    // The limit is one above the highest number allowed. With 0 to 11 in use it becomes 12, and
    // accept, which needs 12, fails.
    tight.rlim_cur = static_cast<rlim_t>(LowestFreeDescriptor());
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const bool reported = WaitUntil([&] { return !errors.empty(); });
    // Put back before reported is checked: a failed ASSERT leaves the test at once, and later
    // tests would run without descriptors.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    ASSERT_TRUE(reported);
    EXPECT_EQ(errors[0].first, WSAENOBUFS);
    EXPECT_FALSE(errors[0].second.empty());
    EXPECT_EQ(server.State(), SocketState::wsClosed);
    EXPECT_EQ(server.ClientCount(), 0);
    ::close(fd);

    server.Port = port;
    ASSERT_EQ(server.Listen(), 0);
    auto peer = Connect();
    ASSERT_TRUE(peer->WaitForText("Welcome to TcpSrv\r\n"));
}

}  // namespace
}  // namespace korvan::net
