// Two chart stations on the loopback: this test's main window, started through the program's
// start-up, replicates a route to a second station that runs as the real program in a folder
// of its own. Each station has an address of its own (127.0.0.10 and 127.0.0.20), so both
// listen on the same FTP port and the same remote view port (free ones, in place of 21 and
// 2006, which other programs on the machine may hold).

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/state/RouteRecord.h"
#include "mainwindow/links/overlay/ForMarinerObjects.h"
#include "mainwindow/links/objects/ForUserData.h"
#include "mainwindow/TForm1.h"
#include "platform/net/FtpServer.h"
#include "platform/net/test/FtpTestPeer.h"
#include "mainwindow/test/MarkedRoute.h"
#include "mainwindow/test/StartedWindowFixture.h"
#include "objects/StoreKeys.h"
#include "objects/TDbObj.h"
#include "platform/net/WSocketServer.h"
#include "tests/TestSupport.h"

namespace korvan::mainwindow {
namespace {

constexpr const char* kThisStation = "127.0.0.10";
constexpr const char* kOtherStation = "127.0.0.20";

// A port free on the loopback for a server of both stations.
uint16_t FreePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress(QString::fromLatin1(kThisStation)), 0)) return 0;
    return probe.serverPort();
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// The settings of one station in `folder`: its own address, the other as its second station,
// the one transfer account, the two ports, and the marker that replicates routes.
void WriteStation(const std::filesystem::path& folder, const char* own, const char* partner, uint16_t ftpPort,
                  uint16_t viewPort)
{
    WriteFile(folder / "Brisline.ini", std::string("[Setup]\nroute_to_radar_local_ip=127.0.0.1\nfuruno_net_own_ip=") + own + "\n[NmeaPort]\ntcp_adr_6=" +
                                           partner + "\n[Transfer]\nuser=station\n");
    WriteFile(folder / "Brisline.secrets", "[Transfer]\npassword=s3cret\n");
    ::chmod((folder / "Brisline.secrets").c_str(), 0600);
    WriteFile(folder / "Platform.ini", "[Network]\nFtpPort=" + std::to_string(ftpPort) +
                                           "\nRemoteViewPort=" + std::to_string(viewPort) + "\n");
    WriteFile(folder / "SetRtReplicateActive.txt", "");
}

class StationReplicationTest : public test::StartedWindowTest {
protected:
    ~StationReplicationTest() override
    {
        if (other && other->state() != QProcess::NotRunning) {
            other->kill();
            other->waitForFinished(10000);
        }
    }
    // The other station: the real program in its folder, on a bus of its own.
    void StartOtherStation()
    {
        ::chmod(otherBus.path().toLocal8Bit().constData(), 0700);
        other = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KORVAN_HOME", otherHome.path());
        env.insert("KORVAN_EXIT_AFTER_STARTUP_MS", "120000");
        env.insert("XDG_RUNTIME_DIR", otherBus.path());
        other->setProcessEnvironment(env);
        other->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        other->start(KESTRAVA_PROGRAM, QStringList{});
        ASSERT_TRUE(other->waitForStarted(10000));
    }
    // The stored route of `id` in the program folder `folder`, read after its program ended.
    static std::optional<objects::IdRecord> StoredRoute(const std::filesystem::path& folder, int32_t id, int& points)
    {
        objects::TDbObj store;
        store.SetFileNames(folder);
        if (!store.OpenDatabase()) return std::nullopt;
        objects::IdRecord h;
        std::optional<objects::IdRecord> found;
        if (store.ReadHeader(objects::kKindRoute, id, h) == rec::kNoError) found = h;
        rec::RecordEngine& engine = store.Engine();
        objects::PointRecord p;
        points = 0;
        for (auto s = engine.ReadAtLeast(objects::PointIndex, objects::StoreKey::Point(engine, id, 0), rec::Bytes(p));
             s == rec::kNoError && p.id == id; s = engine.ReadNext(objects::PointIndex, rec::Bytes(p)))
            ++points;
        store.CloseDatabase();
        return found;
    }

    QTemporaryDir otherHome;  // the other station's program folder
    QTemporaryDir otherBus;   // its runtime folder: it sees no program of this test on its bus
    std::filesystem::path OtherHome() const { return otherHome.path().toStdString(); }
    std::unique_ptr<QProcess> other;
};

TEST_F(StationReplicationTest, AChangedRouteReachesThePartnerStationAndComesBackAcknowledged)
{
    const uint16_t ftpPort = FreePort();
    uint16_t viewPort = FreePort();
    while (viewPort == ftpPort) viewPort = FreePort();
    ASSERT_NE(ftpPort, 0);
    ASSERT_NE(viewPort, 0);
    WriteStation(OtherHome(), kOtherStation, kThisStation, ftpPort, viewPort);
    StartOtherStation();
    WriteStation(home().path(), kThisStation, kOtherStation, ftpPort, viewPort);
    TForm1 form;
    StartShown(form, false);
    ASSERT_TRUE(form.ReplicationActive);
    ASSERT_EQ(form.FurunoNetOwnIp, kThisStation);
    ASSERT_EQ(form.ServerSocket3->ListeningPort(), viewPort);
    ASSERT_EQ(form.FtpServer1->ListeningPort(), ftpPort);

    // The other station's FTP server, once up, refuses what would leave its Data folder.
    // One connection of this address waits for its login at a time: a refused one goes before the
    // next try, and the greeted one is kept (the wait asks once more after it is done).
    std::unique_ptr<net::test::FtpPeer> peer;
    bool greeted = false;
    ASSERT_TRUE(WaitFor(
        [&] {
            if (greeted) return true;
            peer.reset();
            peer = std::make_unique<net::test::FtpPeer>(ftpPort, kOtherStation);
            greeted = peer->greeting.rfind("220", 0) == 0;
            return greeted;
        },
        30000));
    peer->LogIn("station", "s3cret");
    for (const char* name : {"../Brisline.ini", "/tmp/TransferData.zip", "Data/../x.zip", "..", "C:x.zip"})
        EXPECT_EQ(peer->Upload(name, "not here").first.substr(0, 3), "553") << name;
    peer->Quit();
    EXPECT_FALSE(std::filesystem::exists(OtherHome() / "Brisline.ini.tmp"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/TransferData.zip.tmp"));

    // A route changed on this station: marked for the partner, with its replication due now.
    MarinerObjects* objects = form.MarinerObjectStore();
    ASSERT_NE(objects, nullptr);
    const objects::IdRecord route = test::StoreMarkedRoute(objects->store, 4242, "Replicated", 59.5);
    core::ActiveRoute->routeId = 0;
    auto* userData = dynamic_cast<UserDataOfStore*>(form.UserDataExchange);
    ASSERT_NE(userData, nullptr);
    userData->window.SetReplicationCountdown(1);
    form.iTimers1Timer4(nullptr);

    // The partner imports it and acknowledges it over its link to this station's port 2006.
    const auto stateHere = [&] {
        objects::IdRecord h;
        return objects->store.ReadHeader(objects::kKindRoute, route.id, h) == rec::kNoError ? h.type : int16_t(-1);
    };
    EXPECT_TRUE(WaitFor([&] { return stateHere() == objects::kReceivedRouteType; }, 30000)) << "state " << stateHere();
    EXPECT_EQ(form.FtpTransferCountdown, 0);

    // The partner's store holds it under its own id, as acknowledged: it is not sent back.
    ASSERT_EQ(::kill(pid_t(other->processId()), SIGTERM), 0);
    ASSERT_TRUE(other->waitForFinished(30000));
    EXPECT_EQ(other->exitCode(), 0);
    int points = 0;
    const std::optional<objects::IdRecord> arrived = StoredRoute(OtherHome(), route.id, points);
    ASSERT_TRUE(arrived);
    EXPECT_STREQ(arrived->text, "Replicated");
    EXPECT_EQ(arrived->type, objects::kReceivedRouteType);
    EXPECT_EQ(points, 2);
    EXPECT_FALSE(std::filesystem::exists(OtherHome() / "Data" / "Receivednot here"));
}

}  // namespace
}  // namespace korvan::mainwindow
