// The main window's sentence input and output from start to end: the settings stage starts the
// output threads and opens the configured serial port (a pseudo-terminal here), the one-second
// pass starts the TCP output server, and the 100 ms passes turn a position and a heading
// received on the port into the conning sentences that a client of the output server gets.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTest>

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "core/startup/StartupState.h"
#include "core/startup/test/StartupFixture.h"
#include "mainwindow/TForm1.h"
#include "platform/net/WSocketServer.h"
#include "platform/vcl/MultiTimer.h"
#include "platform/serial/SerialPort.h"
#include "sentences/NmeaChecksum.h"
#include "sentences/output/OutputThreads.h"
#include "sentences/ports/PortTable.h"
#include "sentences/targets/TargetLinks.h"

namespace korvan::mainwindow {
namespace {

using core::test::StartupTest;

// COM1 is a pseudo-terminal; the test writes what the sensors would send to its other end.
class PtyCom1 {
public:
    PtyCom1()
    {
        termios raw{};
        ::cfmakeraw(&raw);
        char name[256] = {};
        if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) ADD_FAILURE() << "openpty failed";
        device_ = name;
        sentences::SetSerialLineOpener([this](int index, int baud) -> std::unique_ptr<serial::SerialLine> {
            if (index != 0) return nullptr;
            return serial::SerialPort::Open(device_, baud);
        });
    }
    ~PtyCom1()
    {
        sentences::SetSerialLineOpener({});
        ::close(master_);
        ::close(slave_);
    }
    void Send(const std::string& sentence)
    {
        const std::string bytes = sentences::WithNmeaChecksum(sentence);
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

private:
    int master_ = -1, slave_ = -1;
    std::string device_;
};

class TForm1Sentences : public StartupTest {
protected:
    TForm1Sentences()
    {
        core::GlobalStartupHooks() = startup;
        home().write("Brisline.ini",
                     "[NmeaPort]\nconning_ip=1\nport_alarm=255\nport_active_1=1\n"
                     "sensor_port_1=1\nsensor_id_1=1\nsensor_port_3=1\nsensor_id_3=10\n"
                     "sensor_port_5=1\nsensor_id_5=20\n"
                     "[Setup]\ntc_ap_type=3\nfuruno_net_own_ip=127.0.0.1\n[Options]\necdis_id=B\n");
    }
    ~TForm1Sentences() override { core::GlobalStartupHooks() = core::StartupHooks{}; }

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

    PtyCom1 com1;
};

TEST_F(TForm1Sentences, ASensorFixReachesTheConningClientsThroughTheOutputThread)
{
    auto form = std::make_unique<TForm1>();
    form->WSocketServer1->Port = 0;  // a free port instead of 2000
    core::WindowsCreated = true;
    form->iTimers1Timer3(nullptr);  // start-up, the settings stage and the first second
    ASSERT_TRUE(core::StartupComplete);
    EXPECT_TRUE(form->iTimers1->Enabled(1)) << "the 100 ms timer runs after the settings stage";
    ASSERT_NE(sentences::ComOutThread(), nullptr);
    EXPECT_TRUE(sentences::PortTable[0].polled) << "COM1 carries the sensors";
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
    for (int second = 0; second < 3 && !conningSeen(); ++second) {
        com1.Send("$GPGGA,10153" + std::to_string(second) + ".00,5430.000,N,01015.000,E,1,09,0.9,12.0,M,40.0,M,,");
        com1.Send("$GPVTG,045.0,T,042.0,M,11.5,N,21.3,K,A");
        com1.Send("$HEHDT,044.5,T");
        for (int pass = 0; pass < 10 && !conningSeen(); ++pass) {
            form->iTimers1Timer1(nullptr);
            QTest::qWait(20);
        }
    }
    ASSERT_TRUE(conningSeen()) << received;
    // Every sentence the client got is whole and carries its checksum; the station letter ends
    // the conning sentence.
    std::size_t at = received.find('$');
    while (at != std::string::npos) {
        const std::size_t end = received.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << received.substr(at);
        const std::string sentence = received.substr(at, end - at);
        EXPECT_EQ(sentences::WithNmeaChecksum(sentence.substr(0, sentence.find('*'))), sentence + "\r\n");
        if (sentence.rfind("$PZRVC,", 0) == 0) EXPECT_NE(sentence.find(",B*"), std::string::npos) << sentence;
        at = received.find('$', end);
    }

    form.reset();  // the exit: threads stopped, servers and ports closed
    EXPECT_EQ(sentences::ComOutThread(), nullptr);
    EXPECT_FALSE(sentences::PortTable[0].polled);
    EXPECT_TRUE(client.state() == QAbstractSocket::UnconnectedState || client.waitForDisconnected(2000));
}

}  // namespace
}  // namespace korvan::mainwindow
