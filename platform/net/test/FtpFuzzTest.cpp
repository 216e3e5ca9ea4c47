// Random bytes and mutated command sessions through the FTP server's command reading and the
// server itself on the loopback (run under the sanitizers in CI; KORVAN_FUZZ_SCALE runs
// longer): nothing crashes or reads outside its buffers, what is held stays bounded, nothing
// is written outside the folder the owner names, and the server answers a fresh client after
// every session.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpSocket>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/net/FtpCommandLines.h"
#include "platform/net/FtpServer.h"
#include "platform/net/test/FtpTestPeer.h"
#include "platform/net/test/NetTestSupport.h"
#include "tests/TestSupport.h"

namespace korvan::net {
namespace {

using test::WaitUntil;

TEST(FtpFuzz, CommandLinesOfRandomBytesStayWithinTheirBound)
{
    // A fixed seed makes each run read the same bytes, so a failure can be repeated.
    std::mt19937 rng(2026065);
    constexpr std::size_t kBound = 64;
    for (int round = 0, rounds = korvan::test::fuzzRounds(3000); round < rounds; ++round) {
        FtpCommandLines lines(kBound);
        for (int read = 0; read < 8; ++read) {
            // 0 to 299 bytes: empty reads occur, and so do reads of more than four times the
            // bound.
            std::string bytes(rng() % 300, '\0');
            // One byte in eight is CR, LF or a space. An LF comes about every 22 bytes on average,
            // so lines within 64 bytes are common and longer ones still occur.
            for (char& c : bytes) c = (rng() % 8 == 0) ? "\r\n "[rng() % 3] : char(rng());
            lines.Append(bytes);
            // Every whole line is taken out before the next read, which the HeldBytes check below
            // counts on: only an unfinished rest may be left.
            while (const auto line = lines.Next()) {
                EXPECT_LE(line->text.size(), kBound);
                EXPECT_EQ(line->text.find('\n'), std::string::npos);
                // A line over the bound is handed out as a mark with no text, and the parser below
                // then gets an empty string.
                if (line->tooLong) {
                    EXPECT_TRUE(line->text.empty());
                }
                const FtpCommand command = ParseFtpCommand(line->text);
                EXPECT_LE(command.verb.size() + command.argument.size(), line->text.size());
            }
            EXPECT_LE(lines.HeldBytes(), kBound + bytes.size());
        }
    }
}

// A command line as a careless or hostile client might write it.
std::string RandomCommand(std::mt19937& rng)
{
    static const std::vector<std::string> verbs = {"USER", "PASS", "QUIT", "SYST", "NOOP", "FEAT", "TYPE", "MODE",
                                                   "STRU", "PWD",  "ALLO", "PASV", "EPSV", "STOR", "ABOR", "CWD",
                                                   "RETR", "DELE", "LIST", "user", "",     "STOR\t", "ALLO "};
    // Numbers past and at the top of 64 bits, names that lead out of the folder, a 5000-byte word
    // and a NUL inside a name. That last one needs its length, 5, or the string would end at the
    // NUL.
    static const std::vector<std::string> arguments = {"station", "s3cret", "I", "A", "S", "F", "5", "0",
                                                       "99999999999999999999", "-1", "18446744073709551615", "x R 5",
                                                       "TransferData.zip", "../x", "a/b", "c:x", "..", "", " ",
                                                       std::string(5000, 'L'), std::string("nul\0l", 5)};
    std::string line = verbs[rng() % verbs.size()];
    if (rng() % 4 != 0) line += " " + arguments[rng() % arguments.size()];
    // One line in sixteen has about a tenth of its bytes replaced; a random LF there splits it
    // into two commands.
    if (rng() % 16 == 0)
        for (char& c : line) c = rng() % 10 == 0 ? char(rng()) : c;
    return line + (rng() % 8 == 0 ? "\n" : "\r\n");
}

TEST(FtpFuzz, RandomSessionsNeverHoldTheServerOrWriteOutsideItsFolder)
{
    // The folder given to the server lies one level down, so a file stored as ../x would land in
    // home, where the walk at the end finds it.
    korvan::test::TempProgramFolder home;
    const std::filesystem::path data = home / "Data";
    std::filesystem::create_directories(data);
    FtpServer server;
    server.Addr = "127.0.0.1";
    server.Port = 0;
    server.MaxClients = 3;
    server.FailedLoginDelayMs = 0;
    server.FailedLoginsBeforePause = 1'000'000;
    // Below the largest upload of 5999 bytes, so sizes on both sides of the limit are sent.
    server.MaxFileBytes = 4096;
    server.OnAuthenticate = [](const std::string& user, const std::string& password) {
        return user == "station" && password == "s3cret";
    };
    // Joins the name unchecked, so keeping names inside the folder rests with the server alone.
    server.OnStorePath = [&](const FtpSession&, const std::string& name) -> std::optional<std::filesystem::path> {
        return data / name;
    };
    ASSERT_EQ(server.Start(), "");

    std::mt19937 rng(65065);
    for (int session = 0, sessions = korvan::test::fuzzRounds(150); session < sessions; ++session) {
        SCOPED_TRACE(session);
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, server.ListeningPort());
        ASSERT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::ConnectedState; }));
        std::string commands = rng() % 2 == 0 ? "USER station\r\nPASS s3cret\r\n" : "";
        for (int i = 0, n = 1 + int(rng() % 24); i < n; ++i) commands += RandomCommand(rng);
        client.write(commands.data(), qint64(commands.size()));
        // A passive data connection, when one was offered, gets a few bytes.
        test::TurnEventLoop(5);
        const std::string replies = client.readAll().toStdString();
        // The port follows the three bars, as in |||50123|; atoi stops at the bar after it.
        if (const std::size_t at = replies.find("|||"); at != std::string::npos) {
            QTcpSocket upload;
            upload.connectToHost(QHostAddress::LocalHost, quint16(std::atoi(replies.c_str() + at + 3)));
            // Refused when the session has given its data connection up meanwhile.
            WaitUntil([&] { return upload.state() == QAbstractSocket::ConnectedState ||
                                   upload.state() == QAbstractSocket::UnconnectedState; }, 1000);
            upload.write(std::string(rng() % 6000, 'd').c_str());
            upload.disconnectFromHost();
            WaitUntil([&] { return upload.state() == QAbstractSocket::UnconnectedState; }, 1000);
        }
        // Half of the sessions end in an abrupt close, half in an orderly one.
        if (rng() % 2 == 0) client.abort();
        else client.disconnectFromHost();
        ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 0; }, 5000));

        test::FtpPeer fresh(server.ListeningPort());
        ASSERT_EQ(fresh.greeting.substr(0, 3), "220");
        ASSERT_EQ(fresh.Ask("NOOP"), "200 OK.");
        fresh.Quit();
        ASSERT_TRUE(WaitUntil([&] { return server.ClientCount() == 0; }, 5000));
    }
    // Data is the one folder allowed, files lie directly in it, and none is larger than 4096
    // bytes, cut-off uploads included.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
        if (entry.is_directory()) {
            EXPECT_EQ(entry.path(), data);
            continue;
        }
        EXPECT_EQ(entry.path().parent_path(), data) << entry.path();
        EXPECT_LE(std::filesystem::file_size(entry.path()), server.MaxFileBytes) << entry.path();
    }
}

}  // namespace
}  // namespace korvan::net
