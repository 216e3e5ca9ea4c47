/*
 * Drives the window's FTP server over real loopback sockets and checks what reaches the Data
 * folder and what is handed on for import. The fixture writes the transfer account, starts the
 * window and replaces the user data exchange with a recorder, so a test can compare the server's
 * replies, the files on disk and the recorded imports. A transfer file passes through login, STOR
 * and the data connection into the Data folder, and is imported once its client has left. The
 * tests therefore quit the peer and wait before they judge the imports. Two limits shape the order
 * of connections: two clients in total, and one connection per address that has not logged in yet.
 */
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <cstring>
#include <functional>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "platform/net/FtpServer.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "platform/net/test/FtpTestPeer.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

// Stands in for the user data exchange and only records the calls, so a test sees which file was
// handed over without any route store being touched. In imports, the bool is the foreign flag:
// false when the upload came from the configured second station, true when it came from another
// address.
class RecordingImport final : public UserDataForStationTransfer {
public:
    void BackupUserData(const UserDataBackupRequest& request) override { backups.push_back(request); }
    std::vector<UserDataBackupRequest> backups;
    void ImportTransferFile(const std::filesystem::path& file, bool foreign) override { imports.push_back({file, foreign}); }
    void AcknowledgeReplicatedRoute(int32_t routeId) override { acks.push_back(routeId); }
    bool WriteActiveRouteCopy() override { return false; }
    std::vector<int32_t> acks;
    std::vector<std::pair<std::filesystem::path, bool>> imports;
};

using net::test::FtpPeer;
using net::test::WaitUntil;

class FtpServerTest : public test::StartedWindowTest {
protected:
    // Both files must exist before a window starts. The user name goes into the main settings file
    // and the password into the separate secrets file, which one test removes again to run without
    // a password.
    FtpServerTest()
    {
        WriteMainIni("[Transfer]\nuser=station\n");
        home().write("Brisline.secrets", "[Transfer]\npassword=s3cret\n");
    }
    // The window through its start-up, its server on a free port of the loopback.
    void StartUp(TForm1& form)
    {
        // Port 0 lets the system pick a free port. It has to be set before FirstTick, which brings
        // the server up; afterwards ListeningPort() gives the real number.
        form.FtpServer1->Port = 0;
        form.FurunoNetOwnIp = "127.0.0.1";
        // The recorder belongs to the fixture, so it outlives the form, which is local to the test
        // body.
        form.UserDataExchange = &import;
        FirstTick(form);
        ASSERT_TRUE(form.FtpServer1->Listening());
    }
    // Slot 5 holds the second station's address, which decides the foreign flag of an import. Call
    // this after StartUp, because the start-up loads the settings.
    static void SecondStation(const char* address)
    {
        std::memset(core::SettingsBlock.tcp_adr[5], 0, sizeof core::SettingsBlock.tcp_adr[5]);
        std::strncpy(core::SettingsBlock.tcp_adr[5], address, sizeof core::SettingsBlock.tcp_adr[5]);
    }
    RecordingImport import;
};

TEST_F(FtpServerTest, TheTransferFileIsStoredInTheDataFolderAndImportedWhenItsClientLeaves)
{
    TForm1 form;
    StartUp(form);
    SecondStation("127.0.0.1");
    FtpPeer peer(form.FtpServer1->ListeningPort());
    EXPECT_EQ(peer.greeting, "220 ICS Korvan FTP Server ready.");
    EXPECT_EQ(peer.Ask("USER station").substr(0, 3), "331");
    EXPECT_EQ(peer.Ask("PASS s3cret").substr(0, 3), "230");
    EXPECT_EQ(peer.Ask("TYPE I").substr(0, 3), "200");
    const auto [stor, done] = peer.Upload("TransferData.zip", std::string("PK\x03\x04 routes", 10));
    EXPECT_EQ(stor.substr(0, 3), "150");
    EXPECT_EQ(done.substr(0, 3), "226");
    const std::filesystem::path file = home() / "Data" / "TransferData.zip";
    EXPECT_EQ(korvan::test::readFile(file), std::string("PK\x03\x04 routes", 10));
    EXPECT_TRUE(import.imports.empty());  // not before the client leaves

    peer.Quit();
    // The import follows the client's departure, so it has to be waited for and cannot be expected
    // right after Quit.
    ASSERT_TRUE(WaitUntil([&] { return !import.imports.empty(); }));
    EXPECT_EQ(import.imports[0].first, file);
    EXPECT_FALSE(import.imports[0].second);  // from the second station itself
}

TEST_F(FtpServerTest, OtherNamesAreKeptApartAndAnUploadFromElsewhereCountsAsForeign)
{
    TForm1 form;
    StartUp(form);
    SecondStation("192.168.10.20");
    {
        FtpPeer peer(form.FtpServer1->ListeningPort());
        peer.Ask("USER station");
        peer.Ask("PASS s3cret");
        // The name differs from TransferData.zip in case alone. The match is exact, so the file is
        // stored with the prefix "Received" and is not imported.
        EXPECT_EQ(peer.Upload("transferdata.zip", "x").second.substr(0, 3), "226");
        EXPECT_TRUE(std::filesystem::exists(home() / "Data" / "Receivedtransferdata.zip"));
        peer.Quit();
        // Imports happen when a client leaves, so the empty list below means something only after
        // the server has dropped this one.
        ASSERT_TRUE(WaitUntil([&] { return form.FtpServer1->ClientCount() == 0; }));
        EXPECT_TRUE(import.imports.empty());
    }
    FtpPeer peer(form.FtpServer1->ListeningPort());
    peer.Ask("USER station");
    peer.Ask("PASS s3cret");
    peer.Upload("TransferData.zip", "y");
    peer.Quit();
    ASSERT_TRUE(WaitUntil([&] { return !import.imports.empty(); }));
    EXPECT_TRUE(import.imports[0].second);
}

TEST_F(FtpServerTest, WhatTheTransferDoesNotNeedIsRefused)
{
    TForm1 form;
    StartUp(form);
    FtpPeer peer(form.FtpServer1->ListeningPort());
    EXPECT_EQ(peer.Ask("STOR a.zip").substr(0, 3), "530");  // not logged in
    peer.Ask("USER station");
    // A failed PASS ends the attempt: the peer sends USER again before it tries the right
    // password. EPSV in between shows that no data port is opened for a client without a login.
    EXPECT_EQ(peer.Ask("PASS wrong").substr(0, 3), "530");
    EXPECT_EQ(peer.Ask("EPSV").substr(0, 3), "530");
    peer.Ask("USER station");
    EXPECT_EQ(peer.Ask("PASS s3cret").substr(0, 3), "230");
    for (const char* command : {"CWD /etc", "MKD x", "RMD Data", "RETR TransferData.zip", "CDUP"})
        EXPECT_EQ(peer.Ask(command).substr(0, 3), "550") << command;
    // Covers parent folders, absolute paths, both kinds of slash and a drive prefix. Each is
    // refused at STOR, in the first reply, before any data is taken.
    for (const char* name : {"../Brisline.ini", "..", "a/b.zip", "C:x.zip", "a\\b.zip", "/tmp/x.zip", "/etc/passwd"})
        EXPECT_EQ(peer.Upload(name, "z").first.substr(0, 3), "553") << name;
    // Nothing was written anywhere.
    std::error_code ec;
    // With an error code, is_empty returns false for a missing folder instead of throwing, and the
    // second half then accepts that the folder was not created at all.
    EXPECT_TRUE(std::filesystem::is_empty(home() / "Data", ec) || !std::filesystem::exists(home() / "Data"));
    EXPECT_FALSE(std::filesystem::exists(home() / "a"));
}

TEST_F(FtpServerTest, NothingIsWrittenThroughASymbolicLinkAtOrInTheDataFolder)
{
    TForm1 form;
    StartUp(form);
    const std::filesystem::path outside = home() / "outside";
    std::filesystem::create_directories(outside);
    std::filesystem::create_directories(home() / "Data");
    home().write("outside/victim.txt", "keep");
    // Links in the Data folder where the transfer file and a received file would go.
    std::filesystem::create_symlink(outside / "victim.txt", home() / "Data" / "TransferData.zip");
    // An upload of notes.txt would be stored as Receivednotes.txt, so this link lies exactly where
    // the second upload below would write.
    std::filesystem::create_symlink(outside / "victim.txt", home() / "Data" / "Receivednotes.txt");
    FtpPeer peer(form.FtpServer1->ListeningPort());
    peer.LogIn("station", "s3cret");
    for (const char* name : {"TransferData.zip", "notes.txt"})
        EXPECT_EQ(peer.Upload(name, "overwritten").first.substr(0, 3), "553") << name;
    EXPECT_EQ(korvan::test::readFile(outside / "victim.txt"), "keep");

    // The Data folder itself a link to a folder elsewhere.
    std::filesystem::remove_all(home() / "Data");
    std::filesystem::create_directory_symlink(outside, home() / "Data");
    // The peer is still logged in from before the folder was swapped, so the refusal must come
    // from a check made at the upload, not at start-up or login.
    EXPECT_EQ(peer.Upload("TransferData.zip", "moved").first.substr(0, 3), "553");
    EXPECT_FALSE(std::filesystem::exists(outside / "TransferData.zip"));
    peer.Quit();
    ASSERT_TRUE(WaitUntil([&] { return form.FtpServer1->ClientCount() == 0; }));
    EXPECT_TRUE(import.imports.empty());
}

// An upload that does not arrive whole is neither stored nor imported: the transfer file an
// earlier upload left stays as it was and is not read again.
TEST_F(FtpServerTest, AnUploadThatIsNotWholeLeavesTheOldFileAndImportsNothing)
{
    TForm1 form;
    StartUp(form);
    SecondStation("127.0.0.1");
    // Small enough that a few bytes cross it: 40 announced bytes pass, 65 are one too many, and so
    // are the 100 sent without a valid announcement.
    form.FtpServer1->MaxFileBytes = 64;
    const std::filesystem::path file = home() / "Data" / "TransferData.zip";
    home().write("Data/TransferData.zip", "old transfer");
    // Each case runs on a connection of its own. An ASSERT that fails inside a lambda leaves just
    // that lambda, so the loop still checks the stored file afterwards.
    struct Case {
        const char* what;
        std::function<void(FtpPeer&)> upload;
    };
    const Case cases[] = {
        {"announced and cut off",
         [](FtpPeer& peer) {
             EXPECT_EQ(peer.Ask("ALLO 40").substr(0, 3), "200");
             const std::unique_ptr<QTcpSocket> data = peer.Passive();
             ASSERT_TRUE(data);
             EXPECT_EQ(peer.Ask("STOR TransferData.zip").substr(0, 3), "150");
             // 20 of the 40 announced bytes, then an ordinary close. The announced size is what
             // tells the server that the file is cut short, hence 451.
             data->write("the first twenty of ", 20);
             data->disconnectFromHost();
             EXPECT_EQ(peer.Line().substr(0, 3), "451");
             peer.Quit();
         }},
        {"over the size limit",
         [](FtpPeer& peer) {
             EXPECT_EQ(peer.Ask("ALLO 65").substr(0, 3), "552");
             // The limit also applies to the bytes that arrive, not just to the size a client
             // announces.
             EXPECT_EQ(peer.Upload("TransferData.zip", std::string(100, 'x')).second.substr(0, 3), "552");
             peer.Quit();
         }},
        {"aborted",
         [](FtpPeer& peer) {
             const std::unique_ptr<QTcpSocket> data = peer.Passive();
             ASSERT_TRUE(data);
             EXPECT_EQ(peer.Ask("STOR TransferData.zip").substr(0, 3), "150");
             data->write("part", 4);
             // The bytes must have left this socket before ABOR is sent, otherwise the abort might
             // come before any data.
             WaitUntil([&] { return data->bytesToWrite() == 0; });
             // ABOR brings two replies, 426 for the broken transfer and 226 for the command
             // itself. Both are read, so that the replies stay in step with the commands.
             EXPECT_EQ(peer.Ask("ABOR").substr(0, 3), "426");
             EXPECT_EQ(peer.Line().substr(0, 3), "226");
             peer.Quit();
         }},
        {"the peer vanishes mid-upload",
         [&form](FtpPeer& peer) {
             const std::unique_ptr<QTcpSocket> data = peer.Passive();
             ASSERT_TRUE(data);
             EXPECT_EQ(peer.Ask("STOR TransferData.zip").substr(0, 3), "150");
             data->write("part", 4);
             WaitUntil([&] { return data->bytesToWrite() == 0; });
             // The control connection goes first and the data connection closes normally later. No
             // size was announced, so that close alone would look like the end of a complete file.
             peer.Vanish();
             ASSERT_TRUE(WaitUntil([&] { return form.FtpServer1->ClientCount() == 0; }));
             data->disconnectFromHost();  // what was sent has ended now
             WaitUntil([&] { return data->state() == QAbstractSocket::UnconnectedState; });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            FtpPeer peer(form.FtpServer1->ListeningPort());
            peer.LogIn("station", "s3cret");
            c.upload(peer);
        }
        ASSERT_TRUE(WaitUntil([&] { return form.FtpServer1->ClientCount() == 0; }));
        // The condition cannot come true, so this just waits 100 ms, giving a late import time to
        // show up before the checks.
        WaitUntil([] { return false; }, 100);
        EXPECT_EQ(korvan::test::readFile(file), "old transfer");
        EXPECT_TRUE(import.imports.empty());
    }

    // Whole, with its size announced as this program's client does: replaced and imported.
    FtpPeer peer(form.FtpServer1->ListeningPort());
    peer.LogIn("station", "s3cret");
    EXPECT_EQ(peer.Ask("ALLO 5").substr(0, 3), "200");
    EXPECT_EQ(peer.Upload("TransferData.zip", "fresh").second.substr(0, 3), "226");
    peer.Quit();
    ASSERT_TRUE(WaitUntil([&] { return !import.imports.empty(); }));
    EXPECT_EQ(korvan::test::readFile(file), "fresh");
}

TEST_F(FtpServerTest, StalledPeersAreClosedSoThatTheirPlacesFreeUp)
{
    TForm1 form;
    StartUp(form);
    // Set before the peers connect, and short enough for the test to sit through. The waits of
    // 5000 ms below leave ample room for it.
    form.FtpServer1->IdleTimeoutMs = 400;
    home().write("Data/TransferData.zip", "old transfer");
    FtpPeer first(form.FtpServer1->ListeningPort());
    first.LogIn("station", "s3cret");  // and then nothing
    // The first peer is already logged in, so the limit of one waiting connection per address does
    // not turn this one away.
    FtpPeer second(form.FtpServer1->ListeningPort());
    second.LogIn("station", "s3cret");
    const std::unique_ptr<QTcpSocket> data = second.Passive();
    ASSERT_TRUE(data);
    EXPECT_EQ(second.Ask("STOR TransferData.zip").substr(0, 3), "150");
    data->write("part", 4);  // and then nothing more
    FtpPeer third(form.FtpServer1->ListeningPort());
    EXPECT_EQ(third.greeting.substr(0, 3), "421") << "both places are taken";

    // The server announces the time-out with 421 before it closes, both to a peer idle after login
    // and to one stalled in the middle of an upload.
    EXPECT_EQ(first.Line(5000).substr(0, 3), "421");
    EXPECT_EQ(second.Line(5000).substr(0, 3), "421");
    ASSERT_TRUE(WaitUntil([&] { return first.Closed() && second.Closed() && form.FtpServer1->ClientCount() == 0; }));
    EXPECT_EQ(korvan::test::readFile(home() / "Data" / "TransferData.zip"), "old transfer");
    EXPECT_TRUE(import.imports.empty());

    FtpPeer fourth(form.FtpServer1->ListeningPort());
    EXPECT_EQ(fourth.greeting.substr(0, 3), "220");
    EXPECT_EQ(fourth.Ask("USER station").substr(0, 3), "331");
    EXPECT_EQ(fourth.Ask("PASS s3cret").substr(0, 3), "230");
}

TEST_F(FtpServerTest, ABurstBeforeLoginHoldsNeitherTheProgramNorTheStationsPlace)
{
    TForm1 form;
    StartUp(form);
    // 4 MB of empty lines from a client that never logs in, taking nothing back.
    std::string burst;
    for (int i = 0; i < 2 * 1024 * 1024; ++i) burst += "\r\n";
    QTcpSocket flood;
    // Once 1024 bytes wait unread, Qt stops reading from this socket, so the server's replies back
    // up instead of draining.
    flood.setReadBufferSize(1024);
    flood.connectToHost("127.0.0.1", form.FtpServer1->ListeningPort());
    ASSERT_TRUE(WaitUntil([&] { return flood.state() == QAbstractSocket::ConnectedState; }));
    flood.write(burst.data(), qint64(burst.size()));
    // Meanwhile the partner station is answered at once, and logs in.
    FtpPeer station(form.FtpServer1->ListeningPort(), "127.0.0.1", "127.0.0.2");
    ASSERT_EQ(station.greeting.substr(0, 3), "220");
    QElapsedTimer clock;
    clock.start();
    // The server runs in this same process, so a reply within 100 ms shows that it does not work
    // through the whole burst before turning to other clients.
    EXPECT_EQ(station.Ask("NOOP"), "200 OK.");
    EXPECT_LT(clock.elapsed(), 100);
    station.LogIn("station", "s3cret");
    EXPECT_EQ(station.Ask("TYPE I"), "200 Type set to I.");
    EXPECT_TRUE(WaitUntil([&] { return form.FtpServer1->ClientCount() == 1; })) << "the flooding client is gone";
}

TEST_F(FtpServerTest, NobodyLogsInWithoutAConfiguredPasswordAndAThirdClientIsTurnedAway)
{
    // The fixture's constructor wrote this file, so it is removed before the window starts. An
    // empty PASS must not count as matching a password that is not configured.
    std::filesystem::remove(home() / "Brisline.secrets");
    TForm1 form;
    StartUp(form);
    FtpPeer first(form.FtpServer1->ListeningPort());
    first.Ask("USER station");
    EXPECT_EQ(first.Ask("PASS "), "530 Login incorrect.");
    FtpPeer second(form.FtpServer1->ListeningPort(), "127.0.0.1", "127.0.0.2");
    EXPECT_EQ(second.greeting.substr(0, 3), "220");
    // Every peer here has its own address, so the refusal comes from the total of two places and
    // not from the limit per address.
    FtpPeer third(form.FtpServer1->ListeningPort(), "127.0.0.1", "127.0.0.3");
    EXPECT_EQ(third.greeting.substr(0, 3), "421");
}

// A host that connects again whenever its connection is dropped at the login time-out holds one
// place at most: the partner station finds the other one.
TEST_F(FtpServerTest, AHostThatNeverLogsInLeavesThePartnerStationAPlace)
{
    TForm1 form;
    StartUp(form);
    FtpPeer holder(form.FtpServer1->ListeningPort());
    FtpPeer again(form.FtpServer1->ListeningPort());
    EXPECT_EQ(again.greeting.substr(0, 3), "421") << "one place before login for one address";
    FtpPeer station(form.FtpServer1->ListeningPort(), "127.0.0.1", "127.0.0.2");
    ASSERT_EQ(station.greeting.substr(0, 3), "220");
    station.LogIn("station", "s3cret");
    EXPECT_EQ(station.Ask("TYPE I"), "200 Type set to I.");
}

}  // namespace
}  // namespace korvan::mainwindow
