/*
 * Drives the main window's FTP server over loopback sockets and checks what it stores, what it
 * refuses and when it hands a file on for import. The window tests start a TForm1 through StartUp
 * and then talk to it as a client through FtpPeer. Waiting is done by serving Qt events, since the
 * client sockets make progress only while the event loop runs. Imports end up in the fixture's
 * recording object, which the tests read after the client has left. The last test checks the file
 * name rule alone, without a window.
 */
#include "mainwindow/TForm1.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <cstring>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/IniGlobals.h"
#include "core/settings/SettingsBlock.h"
#include "mainwindow/ftp/StationFtpServer.h"
#include "mainwindow/ftp/UserDataForTransfer.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

// Keeps the arguments of each call in order and does no work, so a test can tell whether an import
// came, for which file and with which foreign flag.
class RecordingImport final : public UserDataForStationTransfer {
public:
    void BackupUserData(const UserDataBackupRequest& request) override { backups.push_back(request); }
    std::vector<UserDataBackupRequest> backups;
    void ImportTransferFile(const std::filesystem::path& file, bool foreign) override { imports.push_back({file, foreign}); }
    void AcknowledgeReplicatedRoute(int32_t routeId) override { acks.push_back(routeId); }
    std::vector<int32_t> acks;
    std::vector<std::pair<std::filesystem::path, bool>> imports;
};

// Serves events until `done` holds, at most 10 s.
bool Serve(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition met by the last round of events still counts
    // as success.
    return done();
}

// An FTP client driven from the test, one reply line per command.
class FtpPeer {
public:
    explicit FtpPeer(uint16_t port)
    {
        control_.connectToHost("127.0.0.1", port);
        // connectToHost returns at once; the wait inside Line covers both the connecting and the
        // arrival of the greeting.
        greeting = Line();
    }
    std::string Ask(const std::string& command)
    {
        control_.write((command + "\r\n").c_str());
        return Line();
    }
    // A passive upload of `bytes` as `name`: the reply to STOR, then the closing reply.
    std::pair<std::string, std::string> Upload(const std::string& name, const std::string& bytes)
    {
        const std::string passive = Ask("EPSV");
        // A refusal is returned as the first reply with an empty second one, so callers can check
        // the code of whichever step was turned down.
        if (passive.rfind("229", 0) != 0) return {passive, ""};
        // The EPSV reply carries the port between bars: from "(|||50123|)" the text after "|||" is
        // taken and stoi stops at the next bar, giving 50123.
        const auto port = uint16_t(std::stoi(passive.substr(passive.find("|||") + 3)));
        QTcpSocket data;
        data.connectToHost("127.0.0.1", port);
        Serve([&] { return data.state() == QAbstractSocket::ConnectedState; });
        const std::string stor = Ask("STOR " + name);
        if (stor.rfind("150", 0) != 0) return {stor, ""};
        data.write(bytes.data(), qint64(bytes.size()));
        // Closing the data connection is what marks the end of the file. Pending bytes are still
        // sent before the socket disconnects, and only then is the closing reply read.
        data.disconnectFromHost();
        Serve([&] { return data.state() == QAbstractSocket::UnconnectedState; });
        return {stor, Line()};
    }
    void Quit()
    {
        Ask("QUIT");
        control_.disconnectFromHost();
    }
    bool Closed() const { return control_.state() == QAbstractSocket::UnconnectedState; }
    std::string greeting;

private:
    std::string Line()
    {
        // Also ends when the server has hung up; nothing is left to read then and the reply is an
        // empty string.
        Serve([&] { return control_.canReadLine() || control_.state() == QAbstractSocket::UnconnectedState; });
        return control_.readLine().trimmed().toStdString();
    }
    QTcpSocket control_;
};

class FtpServerTest : public test::StartedWindowTest {
protected:
    FtpServerTest()
    {
        // User name and password go into separate files, which lets a test take away the password
        // alone.
        home().write("Brisline.ini", "[Transfer]\nuser=station\n");
        home().write("Brisline.secrets", "[Transfer]\npassword=s3cret\n");
    }
    // The window through its start-up, its server on a free port of the loopback.
    void StartUp(TForm1& form)
    {
        // Port 0 lets the system choose a free port, which ListeningPort() reports afterwards. All
        // three values are set before the first tick, as the server has to be listening when it
        // returns.
        form.FtpServer1->Port = 0;
        form.FurunoNetOwnIp = "127.0.0.1";
        form.UserDataExchange = &import;
        FirstTick(form);
        ASSERT_TRUE(form.FtpServer1->Listening());
    }
    static void SecondStation(const char* address)
    {
        // The whole field is cleared first, so a shorter address leaves nothing of a longer one
        // behind.
        std::memset(core::SettingsBlock.tcp_adr[5], 0, sizeof core::SettingsBlock.tcp_adr[5]);
        std::strncpy(core::SettingsBlock.tcp_adr[5], address, sizeof core::SettingsBlock.tcp_adr[5]);
    }
    RecordingImport import;
};

TEST_F(FtpServerTest, TheTransferFileIsStoredInTheDataFolderAndImportedWhenItsClientLeaves)
{
    TForm1 form;
    StartUp(form);
    // The client connects from this same address, so its upload counts as the second station's
    // own.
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
    ASSERT_TRUE(Serve([&] { return !import.imports.empty(); }));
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
        // The name is matched with its case: in lower case the file is stored under a "Received"
        // prefix and is not imported.
        EXPECT_EQ(peer.Upload("transferdata.zip", "x").second.substr(0, 3), "226");
        EXPECT_TRUE(std::filesystem::exists(home() / "Data" / "Receivedtransferdata.zip"));
        peer.Quit();
        // An import comes only after the client has left, so the empty list below proves something
        // only once the client count is 0.
        ASSERT_TRUE(Serve([&] { return form.FtpServer1->ClientCount() == 0; }));
        EXPECT_TRUE(import.imports.empty());
    }
    FtpPeer peer(form.FtpServer1->ListeningPort());
    peer.Ask("USER station");
    peer.Ask("PASS s3cret");
    peer.Upload("TransferData.zip", "y");
    peer.Quit();
    ASSERT_TRUE(Serve([&] { return !import.imports.empty(); }));
    EXPECT_TRUE(import.imports[0].second);
}

TEST_F(FtpServerTest, WhatTheTransferDoesNotNeedIsRefused)
{
    TForm1 form;
    StartUp(form);
    FtpPeer peer(form.FtpServer1->ListeningPort());
    EXPECT_EQ(peer.Ask("STOR a.zip").substr(0, 3), "530");  // not logged in
    peer.Ask("USER station");
    EXPECT_EQ(peer.Ask("PASS wrong").substr(0, 3), "530");
    EXPECT_EQ(peer.Ask("EPSV").substr(0, 3), "530");
    // The failed PASS left the session logged out, so the login is begun again with USER.
    peer.Ask("USER station");
    EXPECT_EQ(peer.Ask("PASS s3cret").substr(0, 3), "230");
    for (const char* command : {"CWD /etc", "MKD x", "RMD Data", "RETR TransferData.zip", "CDUP"})
        EXPECT_EQ(peer.Ask(command).substr(0, 3), "550") << command;
    // These names are refused at STOR, after the data connection was opened, so the 553 is the
    // first reply of the pair.
    for (const char* name : {"../Brisline.ini", "..", "a/b.zip", "C:x.zip", "a\\b.zip"})
        EXPECT_EQ(peer.Upload(name, "z").first.substr(0, 3), "553") << name;
    // Nothing was written anywhere.
    std::error_code ec;
    // With an error code is_empty returns false for a missing folder instead of throwing, and the
    // second half accepts that case.
    EXPECT_TRUE(std::filesystem::is_empty(home() / "Data", ec) || !std::filesystem::exists(home() / "Data"));
    EXPECT_FALSE(std::filesystem::exists(home() / "a"));
}

TEST_F(FtpServerTest, NobodyLogsInWithoutAConfiguredPasswordAndAThirdClientIsTurnedAway)
{
    // Removed before the window is made, so the server starts with no password. An empty PASS must
    // not match the missing one.
    std::filesystem::remove(home() / "Brisline.secrets");
    TForm1 form;
    StartUp(form);
    FtpPeer first(form.FtpServer1->ListeningPort());
    first.Ask("USER station");
    EXPECT_EQ(first.Ask("PASS "), "530 Login incorrect.");
    // The first client is still connected although its login failed, so it takes up one of the two
    // places and the third is greeted with 421.
    FtpPeer second(form.FtpServer1->ListeningPort());
    EXPECT_EQ(second.greeting.substr(0, 3), "220");
    FtpPeer third(form.FtpServer1->ListeningPort());
    EXPECT_EQ(third.greeting.substr(0, 3), "421");
}

TEST(StationFtpServerTest, BareFileNames)
{
    for (const char* name : {"TransferData.zip", "a.b", "x y.lst"}) EXPECT_TRUE(StationFtpServer::IsBareFileName(name)) << name;
    // Refused are the empty name, either slash, a colon, and two dots in a row even inside a name
    // such as "a..b"; blanks and single dots are allowed.
    for (const char* name : {"", "..", "a..b", "/x", "d\\x", "c:x"}) EXPECT_FALSE(StationFtpServer::IsBareFileName(name)) << name;
}

}  // namespace
}  // namespace korvan::mainwindow
