// The main window's sentence input and output from start to end: the settings stage starts the
// output threads and opens the configured serial port (a pseudo-terminal here), the one-second
// pass starts the TCP output server, and the 100 ms passes turn a position and a heading
// received on the port into the conning sentences that a client of the output server gets.

#include <gtest/gtest.h>

#include <cstdio>

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTest>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "alerts/AlarmManager.h"
#include "core/CoreNeeds.h"
#include "core/helpers/Formatting.h"
#include "core/startup/StartupState.h"
#include "core/startup/test/StartupFixture.h"
#include "mainwindow/root/CompositionRoot.h"
#include "mainwindow/startup/StartupBoxes.h"
#include "mainwindow/TForm1.h"
#include "mainwindow/test/ProgramEntry.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/serial/SerialPort.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/monitor/MonitorCommands.h"
#include "sentences/monitor/MonitorFrame.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {
namespace {

using core::test::StartupTest;

// COM1 to COM3 are pseudo-terminals: the test writes what the sensors would send to their
// other ends and reads what the program wrote.
class PtyComPorts {
public:
    PtyComPorts()
    {
        for (Pty& pty : ptys_) {
            termios raw{};
            ::cfmakeraw(&raw);
            char name[256] = {};
            if (::openpty(&pty.master, &pty.slave, name, &raw, nullptr) != 0) ADD_FAILURE() << "openpty failed";
            pty.device = name;
        }
        sentences::SetSerialLineOpener([this](int index, int baud) -> std::unique_ptr<serial::SerialLine> {
            if (index < 0 || index >= int(ptys_.size())) return nullptr;
            return serial::SerialPort::Open(ptys_[std::size_t(index)].device, baud);
        });
    }
    ~PtyComPorts()
    {
        sentences::SetSerialLineOpener({});
        for (Pty& pty : ptys_) {
            ::close(pty.master);
            ::close(pty.slave);
        }
    }
    void Send(int index, const std::string& sentence)
    {
        const std::string bytes = sentences::WithNmeaChecksum(sentence);
        ASSERT_EQ(::write(ptys_[std::size_t(index)].master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    int Master(int index) const { return ptys_[std::size_t(index)].master; }
    std::string Read(int index)
    {
        std::string text;
        char buffer[4096];
        pollfd pfd{ptys_[std::size_t(index)].master, POLLIN, 0};
        while (::poll(&pfd, 1, 0) > 0 && (pfd.revents & POLLIN)) {
            const ssize_t n = ::read(pfd.fd, buffer, sizeof buffer);
            if (n <= 0) break;
            text.append(buffer, std::size_t(n));
        }
        return text;
    }

private:
    struct Pty {
        int master = -1, slave = -1;
        std::string device;
    };
    std::array<Pty, 3> ptys_;
};

// The sentences of a text; each must end in CR LF and carry its valid checksum.
std::vector<std::string> WholeSentences(const std::string& text)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find('$'); at != std::string::npos;) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unterminated: " << text.substr(at);
            break;
        }
        const std::string sentence = text.substr(at, end - at);
        EXPECT_EQ(sentences::WithNmeaChecksum(sentence.substr(0, sentence.find('*'))), sentence + "\r\n");
        found.push_back(sentence);
        at = text.find('$', end);
    }
    return found;
}

class TForm1Sentences : public StartupTest {
protected:
    TForm1Sentences()
    {
        test::EnterAsTheProgram();  // as the program entry does before the main window is made
        WriteMainIni(
                     "[NmeaPort]\nconning_ip=1\nport_alarm=1\nport_active_1=1\nport_active_2=1\n"
                     "sensor_port_1=1\nsensor_id_1=1\nsensor_port_3=1\nsensor_id_3=10\n"
                     "sensor_port_5=1\nsensor_id_5=20\n"
                     "[ShipData]\nalarm_com_type=2\n"
                     "[Setup]\ntc_ap_type=3\nfuruno_net_own_ip=127.0.0.1\n[Options]\necdis_id=B\n");
    }
    ~TForm1Sentences() override { core::Connect(static_cast<core::ProgramForStartup*>(nullptr)); }
    // The main window's first tick runs the start-up with the test's start-up side.
    void UseTestStartup() { core::Connect(static_cast<core::ProgramForStartup*>(&startup)); }

    // Runs the 100 ms pass until `done` holds, handing events to the servers in between.
    template <class Done>
    bool PassUntil(TForm1& form, Done done)
    {
        for (int n = 0; n < 100 && !done(); ++n) {
            form.iTimers1Timer1(nullptr);
            QTest::qWait(20);
        }
        return done();
    }

    PtyComPorts com;
};

TEST_F(TForm1Sentences, ASensorFixReachesTheConningClientsThroughTheOutputThread)
{
    auto form = std::make_unique<TForm1>();
    UseTestStartup();
    form->WSocketServer1->Port = 0;  // a free port instead of 2000
    core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);  // start-up, the settings stage and the first second
    ASSERT_TRUE(core::StartupComplete);
    EXPECT_TRUE(form->iTimers1->Enabled(1)) << "the 100 ms timer runs after the settings stage";
    EXPECT_TRUE(form->iTimers1->Enabled(4)) << "and the ten-second timer";
    ASSERT_NE(sentences::ComOutThread(), nullptr);
    EXPECT_TRUE(sentences::PortTable[0].polled) << "COM1 carries the sensors";
    EXPECT_TRUE(sentences::PortTable[1].polled) << "COM2 is the alarm port";
    EXPECT_TRUE(recorder.Calls().empty()) << "no port failed to open";

    const uint16_t port = form->WSocketServer1->ListeningPort();
    ASSERT_NE(port, 0) << "the output server listens once conning_ip is set";
    QTcpSocket client;
    client.connectToHost("127.0.0.1", port);
    std::string received;
    const auto read = [&] {
        received += client.readAll().toStdString();
        return received;
    };
    ASSERT_TRUE(PassUntil(*form, [&] { return read().find("Welcome to TcpSrv\r\n") != std::string::npos; }));
    EXPECT_TRUE(sentences::TargetInputs.OutputClientConnected);

    // The sensors speak once a second; the fix that follows the first one is the fix of the
    // sensor in use.
    const auto conningSeen = [&] {
        const std::string& text = read();
        return text.find("$EIHDT,044.5,T*") != std::string::npos && text.find("$PZRVC,") != std::string::npos &&
               text.find(",A,5430.000,N,01015.000,E,11.5,45.0,") != std::string::npos;  // RMC
    };
    // The first fix only makes the sensor valid; a loaded machine may read the line late, so the
    // sensors go on speaking until the conning output carries the fix.
    for (int second = 0; second < 30 && !conningSeen(); ++second) {
        char time[16];
        std::snprintf(time, sizeof time, "1015%02d.00", second);
        com.Send(0, "$GPGGA," + std::string(time) + ",5430.000,N,01015.000,E,1,09,0.9,12.0,M,40.0,M,,");
        com.Send(0, "$GPVTG,045.0,T,042.0,M,11.5,N,21.3,K,A");
        com.Send(0, "$HEHDT,044.5,T");
        for (int pass = 0; pass < 10 && !conningSeen(); ++pass) {
            form->iTimers1Timer1(nullptr);
            QTest::qWait(20);
        }
    }
    ASSERT_TRUE(conningSeen()) << received;
    // Every sentence the client got is whole and carries its checksum; the station letter ends
    // the conning sentence.
    for (const std::string& sentence : WholeSentences(received)) {
        if (sentence.rfind("$PZRVC,", 0) == 0) {
            EXPECT_NE(sentence.find(",B*"), std::string::npos) << sentence;
        }
    }

    form.reset();  // the exit: threads stopped, servers and ports closed
    EXPECT_EQ(sentences::ComOutThread(), nullptr);
    EXPECT_FALSE(sentences::PortTable[0].polled);
    EXPECT_TRUE(client.state() == QAbstractSocket::UnconnectedState || client.waitForDisconnected(2000));
}

TEST_F(TForm1Sentences, AnAlertRaisedInTheManagerLeavesOnTheAlarmPortThread)
{
    auto form = std::make_unique<TForm1>();
    UseTestStartup();
    form->WSocketServer1->Port = 0;
    core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);
    ASSERT_TRUE(core::StartupComplete);
    ASSERT_NE(alerts::TheAlarmManager, nullptr) << "the managers' step made the alert manager";
    ASSERT_NE(sentences::AlertPortThread(sentences::AlertQueue::Alarm), nullptr);

    // Raised before the main loop's first 100 ms pass: the alarm port thread already knows the
    // open port.
    alerts::TheAlarmManager->RaiseAlert(1267, tagALARM_TYPES::AT_MARINERS_DANGER, "Mariners danger object");
    std::string received;
    for (int n = 0; n < 100 && received.find("Mariners danger object") == std::string::npos; ++n) {
        QTest::qWait(20);
        received += com.Read(1);
    }
    // The alert goes out in the manager's sentences, each whole and with its checksum.
    ASSERT_NE(received.find("Mariners danger object"), std::string::npos) << received;
    WholeSentences(received);
    form.reset();
    EXPECT_EQ(alerts::TheAlarmManager, nullptr);
}

TEST_F(TForm1Sentences, AisSentencesAndMonitorRepliesReachTheirReceiversThroughStartUp)
{
    // The AIS on COM1, the display monitor on COM3, the AIS forwarding server on.
    WriteMainIni(
                 "[NmeaPort]\nport_alarm=1\nport_active_1=1\nport_active_2=1\nport_active_3=1\n"
                 "sensor_port_12=1\nsensor_port_30=3\n"
                 "[ShipData]\nalarm_com_type=2\n"
                 "[Setup]\ntc_ap_type=3\nfuruno_net_own_ip=127.0.0.1\n"
                 "[Options]\necdis_id=B\nenable_ais_port_7000=1\n");
    auto form = std::make_unique<TForm1>();
    UseTestStartup();
    form->WSocketServer2->Port = 0;  // a free port instead of 7000
    core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);
    ASSERT_TRUE(core::StartupComplete);
    ASSERT_TRUE(sentences::PortTable[2].polled) << "COM3 carries the display monitor";

    const uint16_t port = form->WSocketServer2->ListeningPort();
    ASSERT_NE(port, 0) << "the AIS forwarding server listens once enabled";
    QTcpSocket client;
    client.connectToHost("127.0.0.1", port);
    ASSERT_TRUE(PassUntil(*form, [&] { return sentences::TargetInputs.AisClientConnected; }));

    const std::string vdm = "!AIVDM,1,1,,A,13aG?P0P00PD;88MD5MTDww@2<0L,0";
    com.Send(0, vdm);
    const std::vector<uint8_t> reply = sentences::BuildMonitorFrame(
        sentences::kMonitorAck, sentences::kMonitorAllIds, "TYP",
        std::vector<uint8_t>{'H', 'D', '2', '4', 'T', '2', '1', 'M', 'E', 'C', 'X'});
    const std::string replyBytes(reply.begin(), reply.end());
    ASSERT_EQ(::write(com.Master(2), replyBytes.data(), replyBytes.size()), ssize_t(replyBytes.size()));

    std::string received;
    ASSERT_TRUE(PassUntil(*form, [&] {
        received += client.readAll().toStdString();
        return received.find(sentences::WithNmeaChecksum(vdm)) != std::string::npos &&
               sentences::Monitor.modelText == "HD24T21MECX";
    })) << received << " / monitor model \"" << sentences::Monitor.modelText << "\"";

    // A socket error of the server stops the forwarding; in service mode a box gives the error's
    // text under the caption "Port 7000: " and the message.
    form->ServiceMode = true;
    recorder.Clear();
    form->WSocketServer2->OnSocksError(*form->WSocketServer2, 10054, "Connection reset by peer");
    EXPECT_FALSE(sentences::TargetInputs.AisClientConnected);
    ShowStartupBoxes(true);  // as the tick does once the chart shows: a box of the start-up waits for it
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, core::WinsockErrorText(10054));
    EXPECT_EQ(recorder.Calls()[0].caption, "Port 7000: Connection reset by peer");
    // The output server and the network inputs give the error's text under its message alone.
    recorder.Clear();
    form->WSocketServer1->OnSocksError(*form->WSocketServer1, 10054, "Connection reset by peer");
    form->WSocketSocksError(2, 10061, "Connection refused");
    ShowStartupBoxes(true);
    ASSERT_EQ(recorder.Calls().size(), 2u);
    EXPECT_EQ(recorder.Calls()[0].text, core::WinsockErrorText(10054));
    EXPECT_EQ(recorder.Calls()[0].caption, "Connection reset by peer");
    EXPECT_EQ(recorder.Calls()[1].text, core::WinsockErrorText(10061));
    EXPECT_EQ(recorder.Calls()[1].caption, "Connection refused");
    // The remote view server's errors: the same box under its own caption.
    recorder.Clear();
    form->ServerSocket3ClientError(10053, "Software caused connection abort");
    ShowStartupBoxes(true);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].text, core::WinsockErrorText(10053));
    EXPECT_EQ(recorder.Calls()[0].caption, "TCP/IP error ServerSocket3!");
    form->ServiceMode = false;
    recorder.Clear();
    form->WSocketSocksError(2, 10061, "Connection refused");
    ShowStartupBoxes(true);
    EXPECT_TRUE(recorder.Calls().empty()) << "nothing outside service mode";
    form.reset();
    sentences::ResetMonitorProtocol();
}

}  // namespace
}  // namespace korvan::mainwindow
