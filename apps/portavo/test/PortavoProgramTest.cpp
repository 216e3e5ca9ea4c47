// The sentence server as the operator starts it: pseudo-terminals as its serial ports and
// loopback clients on its fixed IP ports 2001 to 2004. The ports are fixed, so the scenario
// runs in a network namespace of its own (the test starts itself again under "unshare -rn");
// where namespaces are refused it is skipped with a message.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QUdpSocket>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/NetworkNamespace.h"
#include "apps/portavo/LineAssembly.h"
#include "apps/portavo/SettingsRecord.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/win/Bus.h"
#include "tests/TestSupport.h"
#include "tests/UsageRun.h"

namespace korvan::portavo {
namespace {

namespace fs = std::filesystem;
using net::test::Peer;
using net::test::WaitUntil;


// The far end of one serial line: the pseudo-terminal's master side.
struct PseudoTerminal {
    int master = -1;
    std::string device;
    PseudoTerminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0) device = ::ptsname(master);
    }
    ~PseudoTerminal() { Close(); }
    void Send(const std::string& bytes) const { ASSERT_EQ(::write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void Close() {
        if (master >= 0) ::close(master);
        master = -1;
    }
};

// Waits until something listens on the loopback port.
bool WaitListening(std::uint16_t port) {
    return WaitUntil([port] {
        const int probe = net::test::RawConnect(port);
        if (probe < 0) ::usleep(50000);
        else ::close(probe);
        return probe >= 0;
    }, 20000);
}

std::unique_ptr<QProcess> StartPortavo(const fs::path& home) {
    auto program = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVAN_HOME", QString::fromStdString(home.string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program->setProcessEnvironment(env);
    program->setWorkingDirectory(QString::fromStdString(home.string()));
    program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program->start(PORTAVO_PROGRAM, {});
    return program;
}

void RunScenario() {
    // Broadcasts to 255.255.255.255 go out over the loopback of this namespace.
    QProcess route;
    route.start("ip", {"route", "add", "default", "dev", "lo"});
    const bool broadcastRoute = route.waitForFinished(10000) && route.exitCode() == 0;
    test::TempProgramFolder home;
    PseudoTerminal gps, sounder, vdr, heading;
    ASSERT_FALSE(gps.device.empty());
    home.write("Platform.ini", "[Serial]\nCOM1=" + gps.device + "\nCOM2=" + sounder.device + "\nCOM3=" + vdr.device +
                                   "\nCOM4=" + heading.device + "\n");
    SettingsRecord r;
    std::memset(&r, 0, sizeof r);
    r.speedIndex[0] = 2;  // COM1 at 38400 to 2001, GGA only
    r.ipPort[0] = 1;
    r.filter[0][FilterIndexOfKey("$GGA")] = 1;
    r.ipPort[1] = 2;      // COM2 at 4800 to 2002, everything
    r.filter[1][0] = 1;
    r.ipPort[2] = 3;      // COM3: KV VDR text to 2003
    r.filter[2][0] = 1;
    r.kvConversion = 1;
    r.kvPort = 2;
    r.ipPort[3] = 4;      // COM4 broadcast on UDP 2004
    r.filter[3][0] = 1;
    r.udpMode[3] = 1;
    SaveSettingsRecord(home / kSettingsFileName, r);

    auto portavo = StartPortavo(home.path());
    ASSERT_TRUE(portavo->waitForStarted());
    ASSERT_TRUE(WaitListening(2001) && WaitListening(2002) && WaitListening(2003));
    Peer gga(2001), all(2002), kv(2003);
    ASSERT_TRUE(gga.WaitForText("Brisline Portavo\r\n"));
    ASSERT_TRUE(all.WaitForText("Brisline Portavo\r\n"));
    ASSERT_TRUE(kv.WaitForText("Brisline Portavo\r\n"));

    gps.Send("\x07\xfe noise $GPRMC,1*00\r\n$GPGGA,1*00\r\n$GPGGA,no end");
    sounder.Send("$SDDPT,2\r\n" + std::string(700, 'x') + "$SDDBT,3\r\n");
    vdr.Send("A#a#b@*\r\n");
    EXPECT_TRUE(gga.WaitForText("$GPGGA,1*00\r\n"));
    EXPECT_TRUE(all.WaitForText("$SDDBT,3\r\n"));
    EXPECT_TRUE(kv.WaitForText("$PZRVA,3,A,a,b,,,,,,\r\n"));

    if (broadcastRoute) {
        QUdpSocket listener;
        ASSERT_TRUE(listener.bind(QHostAddress::AnyIPv4, 2004, QUdpSocket::ShareAddress));
        std::string datagrams;
        ASSERT_TRUE(WaitUntil([&] {
            heading.Send("$HEHDT,4\r\n");
            while (listener.hasPendingDatagrams()) {
                QByteArray d(static_cast<int>(listener.pendingDatagramSize()), '\0');
                listener.readDatagram(d.data(), d.size());
                datagrams += d.toStdString() + "|";
            }
            net::test::TurnEventLoop(100);
            return !datagrams.empty();
        }));
        EXPECT_EQ(datagrams.substr(0, datagrams.find('|') + 1), "$HEHDT,4\r\n|");  // one datagram a line
    } else {
        std::cout << "no route for broadcasts in this namespace; UDP not checked\n";
    }

    // A second copy ends at once and leaves the first alone.
    auto second = StartPortavo(home.path());
    EXPECT_TRUE(second->waitForFinished(20000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_EQ(portavo->state(), QProcess::Running);

    // A serial line that goes away does not hold up the others.
    sounder.Close();
    net::test::TurnEventLoop(300);
    gps.Send(",2*00\r\n$GPGGA,3*00\r\n");
    EXPECT_TRUE(gga.WaitForText("$GPGGA,3*00\r\n"));
    EXPECT_EQ(gga.received.find("RMC"), std::string::npos);
    EXPECT_NE(gga.received.find("$GPGGA,no end,2*00\r\n"), std::string::npos);  // the open line went on

    const win::HWND application = win::FindWindow(std::nullopt, "Brisline Portavo");
    ASSERT_NE(application, 0u);
    ASSERT_TRUE(win::PostMessage(application, win::WM_CLOSE, 0, 0));
    ASSERT_TRUE(portavo->waitForFinished(20000));
    EXPECT_EQ(portavo->exitCode(), 0);
    EXPECT_EQ(test::readFile(home / kSettingsFileName).size(), sizeof(SettingsRecord));
}

TEST(PortavoProgram, ServesPseudoTerminalsToLoopbackClients) {
    if (korvan::test::InOwnNetworkNamespace("PortavoProgram.*")) RunScenario();
}


// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, PortavoPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(PORTAVO_PROGRAM, "Portavo"); }

}  // namespace
}  // namespace korvan::portavo
