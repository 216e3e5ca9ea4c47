// The FTP server component under clients that do not play by the rules: its command lines,
// its login guard, and the server on the loopback with bursts, long lines, guessed passwords
// and clients that only hold a place.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/FtpCommandLines.h"
#include "platform/net/FtpLoginGuard.h"
#include "platform/net/FtpRefusalLog.h"
#include "platform/net/FtpServer.h"
#include "platform/net/test/FtpTestPeer.h"
#include "platform/net/test/NetTestSupport.h"

namespace korvan::net {
namespace {

using test::FtpPeer;
using test::WaitUntil;

// Takes lines until no whole one is left. The mark for an overlong line has ten characters, more
// than the bound of 8 used here, so no real line can be mistaken for it.
std::vector<std::string> LinesOf(FtpCommandLines& lines)
{
    std::vector<std::string> out;
    while (const auto line = lines.Next()) out.push_back(line->tooLong ? "<too long>" : line->text);
    return out;
}

TEST(FtpCommandLinesTest, LinesAreWholeWhateverTheirCutsAndLongOnesAreSkippedOnce)
{
    // Each case gives the reads as they arrive and the lines expected from them. An unended NOOP
    // is not handed out, a CR at the end of one read goes with the LF of the next, and a line of 6
    // + 6 + 50 + 1 bytes is reported as too long once, not once per read.
    const struct {
        const char* what;
        std::vector<std::string> reads;
        std::vector<std::string> lines;
    } cases[] = {
        {"CR LF and LF", {"USER a\r\nPASS b\nNOOP"}, {"USER a", "PASS b"}},
        {"cut anywhere", {"US", "ER a\r", "\nNO", "OP\r\n"}, {"USER a", "NOOP"}},
        {"empty lines", {"\r\n\n\r\n"}, {"", "", ""}},
        {"at the bound", {std::string(8, 'x') + "\r\n"}, {"xxxxxxxx"}},
        {"over the bound, whole", {std::string(9, 'x') + "\r\nNOOP\r\n"}, {"<too long>", "NOOP"}},
        {"over the bound, unended", {std::string(6, 'x'), std::string(6, 'x'), std::string(50, 'y'), "z\r\nNOOP\r\n"},
         {"<too long>", "NOOP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FtpCommandLines lines(8);
        std::vector<std::string> got;
        for (const std::string& read : c.reads) {
            lines.Append(read);
            // Emptied after each read, so that HeldBytes then counts only the unfinished line.
            for (const std::string& line : LinesOf(lines)) got.push_back(line);
            EXPECT_LE(lines.HeldBytes(), 8u + read.size());
        }
        EXPECT_EQ(got, c.lines);
    }
    // The verb comes out in capitals; only the first space separates, so the argument keeps its
    // own.
    const FtpCommand command = ParseFtpCommand("stor Transfer Data.zip");
    EXPECT_EQ(command.verb, "STOR");
    EXPECT_EQ(command.argument, "Transfer Data.zip");
    EXPECT_EQ(ParseFtpCommand("").verb, "");
}

TEST(FtpLoginGuardTest, FailuresInARowPauseTheirAddressForAWhile)
{
    using namespace std::chrono_literals;
    FtpLoginGuard guard(3, 60s);
    const FtpLoginGuard::Clock::time_point t0{};
    EXPECT_FALSE(guard.Failed("10.0.0.9", t0));
    EXPECT_FALSE(guard.Failed("10.0.0.9", t0 + 1s));
    guard.Succeeded("10.0.0.9");  // the count starts again
    EXPECT_FALSE(guard.Failed("10.0.0.9", t0 + 2s));
    EXPECT_FALSE(guard.Failed("10.0.0.9", t0 + 3s));
    // The third failure since the success starts the pause at 4 s; with 60 s it lasts until 64 s.
    EXPECT_TRUE(guard.Failed("10.0.0.9", t0 + 4s));
    EXPECT_TRUE(guard.Paused("10.0.0.9", t0 + 5s));
    EXPECT_FALSE(guard.Paused("10.0.0.8", t0 + 5s)) << "other addresses are not held";
    EXPECT_FALSE(guard.Failed("10.0.0.9", t0 + 30s)) << "failures while paused do not lengthen the pause";
    // At exactly 64 s the pause is over. Had the failure at 30 s restarted it, it would run until
    // 90 s.
    EXPECT_FALSE(guard.Paused("10.0.0.9", t0 + 64s));

    // A flood of addresses is remembered within bounds; the newest are kept.
    for (int i = 0; i < 1000; ++i) guard.Failed("10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256), t0 + 100s + i * 1ms);
    guard.Failed("10.1.3.231", t0 + 200s);
    guard.Failed("10.1.3.231", t0 + 200s);
    EXPECT_TRUE(guard.Paused("10.1.3.231", t0 + 201s));
}

TEST(FtpRefusalLogTest, AnAddressIsLoggedAtOnceThenAMinuteAtATimeWithItsCount)
{
    using namespace std::chrono_literals;
    FtpRefusalLog log;
    const FtpRefusalLog::Clock::time_point t0{};
    EXPECT_EQ(log.Refused("10.0.0.5", "busy", t0), "client 10.0.0.5 refused: busy");
    EXPECT_FALSE(log.Waiting());
    // Held back without a line from 10 ms to 49.99 s. These 4999 and the one at 60 s make the 5000
    // reported below; the first, already logged, is not counted again.
    for (int i = 1; i <= 4999; ++i) EXPECT_FALSE(log.Refused("10.0.0.5", "busy", t0 + i * 10ms));
    EXPECT_EQ(log.Refused("10.0.0.6", "busy", t0 + 1s), "client 10.0.0.6 refused: busy") << "another address";
    EXPECT_TRUE(log.Waiting());
    EXPECT_TRUE(log.Due(t0 + 59s).empty());
    // A minute after its line the next refusal brings the count; or the timer does.
    EXPECT_EQ(log.Refused("10.0.0.5", "late", t0 + 60s),
              "client 10.0.0.5 refused 5000 times within a minute, the last: late");
    // The minute now runs from the line at 60 s, so this refusal waits until 120 s. A single
    // waiting refusal is logged in the plain form, without a count.
    log.Refused("10.0.0.5", "again", t0 + 61s);
    EXPECT_TRUE(log.Due(t0 + 119s).empty());
    EXPECT_EQ(log.Due(t0 + 120s), std::vector<std::string>{"client 10.0.0.5 refused: again"});
    EXPECT_FALSE(log.Waiting());
    // Quiet for a minute after its last line, an address starts afresh.
    log.Due(t0 + 180s);
    EXPECT_EQ(log.Refused("10.0.0.5", "busy", t0 + 181s), "client 10.0.0.5 refused: busy");
    // A flood of addresses is remembered within bounds: the oldest is forgotten first.
    for (std::size_t i = 0; i < FtpRefusalLog::kAddresses + 10; ++i)
        EXPECT_TRUE(log.Refused("10.1.0." + std::to_string(i), "busy", t0 + 200s + i * 1ms));
}

TEST(FtpServerTest, BareFileNames)
{
    for (const char* name : {"TransferData.zip", "a.b", "x y.lst"}) EXPECT_TRUE(FtpServer::IsBareFileName(name)) << name;
    // Two dots in a row are refused anywhere in the name, as are an empty name, both slashes and a
    // colon.
    for (const char* name : {"", "..", "a..b", "/x", "d\\x", "c:x"}) EXPECT_FALSE(FtpServer::IsBareFileName(name)) << name;
}

// Keeps a server on a free loopback port that knows one user. Start is apart from SetUp so that a
// test can set its limits first.
class FtpServerOnLoopback : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Addr = "127.0.0.1";
        server.Port = 0;
        server.OnAuthenticate = [](const std::string& user, const std::string& password) {
            return user == "station" && password == "s3cret";
        };
    }
    void Start() { ASSERT_EQ(server.Start(), ""); }
    uint16_t Port() const { return server.ListeningPort(); }

    // A client that writes `bytes` and takes nothing back.
    std::unique_ptr<QTcpSocket> Flooding(const std::string& bytes, const char* login = nullptr)
    {
        auto socket = std::make_unique<QTcpSocket>();
        // With a small read buffer that nobody empties, the client soon takes no more replies, and
        // they pile up on the server's side.
        socket->setReadBufferSize(1024);
        socket->connectToHost(QHostAddress::LocalHost, Port());
        EXPECT_TRUE(WaitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        if (login != nullptr) socket->write(login);
        // Only queued here: the bytes go out as the event loop turns, so the caller must keep the
        // returned socket alive.
        socket->write(bytes.data(), qint64(bytes.size()));
        return socket;
    }

    // How long a NOOP on its own connection waits for its answer, in milliseconds.
    static qint64 NoopMs(FtpPeer& peer)
    {
        // Timed from before the command is written until its reply is read, so a server held by
        // another client shows as a long wait.
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(peer.Ask("NOOP"), "200 OK.");
        return clock.elapsed();
    }

    FtpServer server;
};

TEST_F(FtpServerOnLoopback, ABurstBeforeLoginNeitherHoldsTheServerNorKeepsItsPlace)
{
    Start();
    // 4 MB of empty lines from a client that never logs in.
    std::string burst;
    for (int i = 0; i < 2 * 1024 * 1024; ++i) burst += "\r\n";
    const auto flood = Flooding(burst);
    // From another address, because one address may hold a single place before login.
    FtpPeer second(Port(), "127.0.0.1", "127.0.0.2");
    ASSERT_EQ(second.greeting.substr(0, 3), "220");
    EXPECT_LT(NoopMs(second), 100);
    EXPECT_TRUE(WaitUntil([&] { return server.ClientCount() == 1; })) << "the flooding client is closed";
    EXPECT_LT(NoopMs(second), 100);
}

TEST_F(FtpServerOnLoopback, ABurstAfterLoginIsServedInTurnsAndAClientThatTakesNoRepliesIsClosed)
{
    server.MaxClients = 3;
    Start();
    std::string burst;
    // About a million commands, 6 MB; the replies, 200 OK. with its line end, come to more than 7
    // MB that the client does not read.
    for (int i = 0; i < 1024 * 1024; ++i) burst += "NOOP\r\n";
    const auto flood = Flooding(burst, "USER station\r\nPASS s3cret\r\n");
    FtpPeer second(Port(), "127.0.0.1", "127.0.0.2");
    for (int i = 0; i < 5; ++i) EXPECT_LT(NoopMs(second), 100) << i;
    EXPECT_TRUE(WaitUntil([&] { return server.ClientCount() == 1; })) << "the client that reads no replies is closed";
    EXPECT_LT(NoopMs(second), 100);
}

TEST_F(FtpServerOnLoopback, LongLinesAreRefusedAndTheirRepeatEndsTheConnection)
{
    Start();
    FtpPeer peer(Port());
    // USER and its space are 5 bytes, so 5 + 4091 = 4096 just fits; the next line, 5 + 4092 =
    // 4097, is one too many.
    EXPECT_EQ(peer.Ask("USER " + std::string(4091, 'u')).substr(0, 3), "331") << "4096 bytes: within the bound";
    EXPECT_EQ(peer.Ask("NOOP " + std::string(4092, 'x')), "500 Command line too long.");
    EXPECT_EQ(peer.Ask("NOOP"), "200 OK.");
    EXPECT_EQ(peer.Ask(std::string(100000, 'y')), "500 Command line too long.");
    // The third long line still gets its 500; then the connection is closed, and Line returns an
    // empty string.
    EXPECT_EQ(peer.Ask(std::string(5000, 'z')), "500 Command line too long.");
    EXPECT_EQ(peer.Line(), "");
    EXPECT_TRUE(WaitUntil([&] { return peer.Closed(); }));
    EXPECT_EQ(server.ClientCount(), 0);
}

TEST_F(FtpServerOnLoopback, FailedLoginsAreAnsweredLateAndTheirRepeatPausesTheAddress)
{
    server.FailedLoginDelayMs = 200;
    server.FailedLoginsBeforePause = 3;
    server.LoginPauseMs = 1500;
    server.MaxClients = 3;
    server.MaxClientsBeforeLoginPerAddress = 0;  // the pause alone, for a second connection of the address
    Start();
    FtpPeer guesser(Port());
    guesser.Ask("USER station");
    QElapsedTimer clock;
    clock.start();
    // A guess and a command after it in one write: the command waits for the guess's answer.
    EXPECT_EQ(guesser.Ask("PASS guess1\r\nNOOP"), "530 Login incorrect.");
    EXPECT_GE(clock.elapsed(), 200);
    // The NOOP behind the guess is kept and answered after it, not lost.
    EXPECT_EQ(guesser.Line(), "200 OK.");
    EXPECT_EQ(guesser.Ask("PASS guess2"), "530 Login incorrect.");
    EXPECT_EQ(guesser.Ask("PASS guess3"), "530 Login incorrect.");
    // Restarted once the third failure is answered. The pause has begun by now, so the wait below,
    // counted from here, cannot end before it.
    clock.start();
    EXPECT_EQ(guesser.Ask("PASS s3cret"), "530 Login incorrect.") << "paused: even the right password";

    // Another connection from the same address is paused too; another address is not.
    FtpPeer again(Port());
    again.Ask("USER station");
    EXPECT_EQ(again.Ask("PASS s3cret"), "530 Login incorrect.");
    FtpPeer other(Port(), "127.0.0.1", "127.0.0.2");
    other.Ask("USER station");
    EXPECT_EQ(other.Ask("PASS s3cret"), "230 User logged in.");

    // Waits out what is left of the 1500 ms and 100 ms more: after 600 ms, say, 900 + 100 = 1000
    // ms.
    test::TurnEventLoop(int(1500 - clock.elapsed()) + 100);
    EXPECT_EQ(guesser.Ask("PASS s3cret"), "230 User logged in.");
}

TEST_F(FtpServerOnLoopback, AClientThatDoesNotLogInLosesItsPlace)
{
    server.LoginTimeoutMs = 500;
    // Raised so that the NOOPs reach the login time-out and not the limit on commands before
    // login.
    server.MaxCommandsBeforeLogin = 1000;
    Start();
    FtpPeer holder(Port());
    FtpPeer station(Port(), "127.0.0.1", "127.0.0.2");
    station.LogIn("station", "s3cret");
    // Busy but never logged in: a NOOP every 100 ms keeps it from being idle, not from the time-out.
    QElapsedTimer clock;
    clock.start();
    std::string reply;
    while (clock.elapsed() < 3000 && (reply = holder.Ask("NOOP")) == "200 OK.") test::TurnEventLoop(100);
    EXPECT_EQ(reply, "421 Login time-out, closing control connection.");
    EXPECT_TRUE(WaitUntil([&] { return server.ClientCount() == 1; }));
    EXPECT_EQ(station.Ask("NOOP"), "200 OK.") << "the logged-in client stays";
    FtpPeer partner(Port());
    EXPECT_EQ(partner.greeting.substr(0, 3), "220") << "the place is free again";
}

TEST_F(FtpServerOnLoopback, OneAddressHoldsOnePlaceBeforeLoginSoThatThePartnerFindsTheOther)
{
    server.LoginTimeoutMs = 300;
    Start();
    // A host that connects again at once whenever its connection is dropped at the login time-out.
    std::unique_ptr<FtpPeer> holder = std::make_unique<FtpPeer>(Port());
    ASSERT_EQ(holder->greeting.substr(0, 3), "220");
    FtpPeer second(Port());
    EXPECT_EQ(second.greeting, "421 Too many connections from your address, try later.");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(WaitUntil([&] { return holder->Closed(); }));
        holder = std::make_unique<FtpPeer>(Port());
        FtpPeer again(Port());
        EXPECT_EQ(again.greeting.substr(0, 3), "421");
        // A new partner each round; its connection goes at the end of the round and leaves the
        // place free for the next.
        FtpPeer partner(Port(), "127.0.0.1", "127.0.0.2");
        ASSERT_EQ(partner.greeting.substr(0, 3), "220") << "the partner station finds the other place";
        partner.LogIn("station", "s3cret");
        EXPECT_EQ(partner.Ask("NOOP"), "200 OK.");
    }

    // Logged in, an address may open its next connection.
    server.MaxClients = 3;
    FtpPeer station(Port(), "127.0.0.1", "127.0.0.3");
    station.LogIn("station", "s3cret");
    FtpPeer next(Port(), "127.0.0.1", "127.0.0.3");
    EXPECT_EQ(next.greeting.substr(0, 3), "220");
}

TEST_F(FtpServerOnLoopback, AHostReconnectingAsFastAsItCanWritesOneLogLine)
{
    server.MaxClients = 3;  // a place free, so that the storm meets the address's own limit
    Start();
    FtpPeer holder(Port());
    ASSERT_EQ(holder.greeting.substr(0, 3), "220");
    FtpPeer partner(Port(), "127.0.0.1", "127.0.0.2");
    partner.LogIn("station", "s3cret");
    ::testing::internal::CaptureStderr();
    // Each one is refused in its greeting; only the first writes a line, the other 199 are
    // counted.
    for (int i = 0; i < 200; ++i) {
        FtpPeer storm(Port());
        ASSERT_EQ(storm.greeting.substr(0, 3), "421") << i;
    }
    EXPECT_EQ(partner.Ask("NOOP"), "200 OK.");
    const std::string log = ::testing::internal::GetCapturedStderr();
    std::size_t lines = 0;
    for (std::size_t at = log.find("refused"); at != std::string::npos; at = log.find("refused", at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
    EXPECT_NE(log.find("client 127.0.0.1 refused: 1 of its connections not logged in yet"), std::string::npos) << log;
    // The count waiting is logged when the server stops.
    ::testing::internal::CaptureStderr();
    // 200 refusals less the one logged at once leave 199; without Stop they would wait for their
    // minute to end.
    server.Stop();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("client 127.0.0.1 refused 199 times within a minute"),
              std::string::npos);
}

TEST_F(FtpServerOnLoopback, TooManyCommandsBeforeLoginEndTheConnection)
{
    server.MaxCommandsBeforeLogin = 4;
    Start();
    FtpPeer peer(Port());
    // SYST, NOOP, TYPE and USER fill the limit of 4. TYPE counts although it is refused, so the
    // fifth command gets 421.
    EXPECT_EQ(peer.Ask("SYST"), "215 UNIX Type: L8");
    EXPECT_EQ(peer.Ask("NOOP"), "200 OK.");
    EXPECT_EQ(peer.Ask("TYPE I"), "530 Please login with USER and PASS.");
    EXPECT_EQ(peer.Ask("USER station"), "331 Password required for station.");
    EXPECT_EQ(peer.Ask("NOOP"), "421 Too many commands before login, closing control connection.");
    EXPECT_TRUE(WaitUntil([&] { return peer.Closed(); }));
}

}  // namespace
}  // namespace korvan::net
