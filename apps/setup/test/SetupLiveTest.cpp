// The live test as the installer runs it: the program made by its composition root with the
// system's serial ports (pseudo-terminals that Platform.ini names as COM 1 and COM 2, the
// other ports missing), its own timer, and network inputs tested against a local TCP server
// and a local UDP source. The right rows light, the test panel and the sentence log list what
// arrives, and the close writes the settings and releases the ports.

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>


#include "apps/setup/SetupProgram.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "apps/setup/window/Nmeatest.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/StringGrid.h"
#include "platform/win/IniFile.h"
#include "sentences/NmeaChecksum.h"

namespace korvan::setup {
namespace {

using net::test::WaitUntil;
using sentences::WithNmeaChecksum;

class SetupLive : public test::SetupFolder {
protected:
    void WriteFolder(uint16_t tcpPort, uint16_t udpPort)
    {
        std::string platform = "[Serial]\nCOM1=" + gps.device + "\nCOM2=" + gyro.device + "\n";
        for (int n = 3; n <= 12; ++n) platform += "COM" + std::to_string(n) + "=" + (home / "missing").string() + "\n";
        home.write("Platform.ini", platform);
        WriteBlock([&](core::SettingsBlock_typ& b) {
            auto put = [&b](Slot s, int port, uint8_t kind) {
                b.sensor_port[SlotIndex(s)] = static_cast<uint8_t>(port);
                b.sensor_id[SlotIndex(s)] = kind;
            };
            put(Slot::Position1, 1, kind::GGA);
            put(Slot::Heading1, 2, kind::HDT);
            put(Slot::Depth, 13, kind::DPT);
            put(Slot::RelWind, 14, kind::MWV);
            b.port_baud[0] = kRate4800;
            b.port_baud[1] = kRate9600;
            std::strcpy(b.tcp_adr[0], "127.0.0.1");
            b.tcp_port[0] = tcpPort;
            std::strcpy(b.tcp_adr[1], "0.0.0.0");
            b.tcp_port[1] = udpPort;
            b.port_alarm = core::kNoAlarmPort;
        });
        WriteIni("[ShipData]\nalarm_com_type=0\nsounder_set_to_desi=1\n[Setup]\nrelease_ver=0\ndraught_set_to_desi=1\n"
                 "furuno_net_own_ip=0.0.0.0\n");
    }
    bool Receiving(int row) const { return program->Form1->RowReceiving[static_cast<std::size_t>(row - 1)]; }
    // Feeds both lines every 100 ms until `done`.
    bool FeedUntil(const std::function<bool()>& done, const std::function<void()>& more = {})
    {
        const std::string gga = WithNmeaChecksum("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,");
        const std::string hdt = WithNmeaChecksum("$HEHDT,123.4,T");
        return WaitUntil([&] {
            gps.Send(gga);
            gyro.Send(hdt);
            if (more) more();
            net::test::TurnEventLoop(100);
            return done();
        }, 10000);
    }

    test::PseudoTerminal gps, gyro;
    std::unique_ptr<SetupProgram> program;
};

TEST_F(SetupLive, SerialAndNetworkInputsLightTheirRowsAndFillTheLog)
{
    ASSERT_FALSE(gps.device.empty());
    QTcpServer sounder;
    ASSERT_TRUE(sounder.listen(QHostAddress::LocalHost, 0));
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    const uint16_t udpPort = probe.localPort();
    probe.close();
    WriteFolder(sounder.serverPort(), udpPort);

    program = std::make_unique<SetupProgram>();
    program->Start();
    TForm1& form = *program->Form1;
    ASSERT_TRUE(WaitUntil([&] { return form.FirstTickDone; }));
    EXPECT_TRUE(form.PortOpen[0]);
    EXPECT_TRUE(form.PortOpen[1]);
    EXPECT_FALSE(form.PortOpen[2]);  // no device
    EXPECT_TRUE(korvan::test::HasOpen(::getpid(), gps.device));
    EXPECT_EQ(gyro.Speed(), B9600);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(form.ControlUnit.Loaded());  // no driver on this machine: silently off

    // Serial: the rows of both slots light; the selected row's sentences reach panel and log.
    form.btnLogClick();
    TNmeaLog& log = *program->NmeaLog;
    ASSERT_TRUE(FeedUntil([&] { return Receiving(1) && Receiving(5) && log.LogLineCount() >= 4; }));
    EXPECT_FALSE(Receiving(2));
    EXPECT_TRUE(form.Tx[0]->text().startsWith("$GPGGA,123519"));
    EXPECT_TRUE(log.Memo1->toPlainText().contains("$GPGGA,123519,4807.038"));
    EXPECT_FALSE(log.Memo1->toPlainText().contains("$HEHDT"));  // another input

    // TCP: "Test" on the depth row connects; the sounder's sentences light the row.
    form.sgInput->SetRow(13);
    form.btnTestIp->click();
    ASSERT_TRUE(WaitUntil([&] { return sounder.hasPendingConnections(); }));
    QTcpSocket* depth = sounder.nextPendingConnection();
    ASSERT_TRUE(FeedUntil([&] { return Receiving(13); },
                          [&] { depth->write(WithNmeaChecksum("$SDDPT,3.7,0.5").c_str()); }));
    EXPECT_EQ(form.Tx[14]->text(), "wsConnected");
    EXPECT_TRUE(form.Tx[0]->text().startsWith("$SDDPT,3.7,0.5"));
    EXPECT_TRUE(log.Memo1->toPlainText().startsWith("IP 1: addr. 127.0.0.1  port "));
    EXPECT_TRUE(log.Memo1->toPlainText().contains("$SDDPT,3.7,0.5"));

    // UDP: the wind row's input listens on its port.
    form.sgInput->SetRow(14);
    form.btnTestIp->click();
    QUdpSocket wind;
    ASSERT_TRUE(FeedUntil([&] { return Receiving(14); }, [&] {
        wind.writeDatagram(WithNmeaChecksum("$WIMWV,045.0,R,10.0,N,A").c_str(), QHostAddress::LocalHost, udpPort);
    }));
    EXPECT_EQ(form.Tx[14]->text(), "wsListening");

    // The far end of COM 1 goes away: its port closes and its lamp greys.
    form.sgInput->SetRow(1);
    gps.Close();
    ASSERT_TRUE(WaitUntil([&] { return !form.PortOpen[0]; }));
    EXPECT_EQ(form.Lamp[0]->FaceColor(), QColor(Qt::gray));
    EXPECT_EQ(form.Tx[14]->text(), "Error: I/O");

    form.close();
    EXPECT_FALSE(korvan::test::HasOpen(::getpid(), gyro.device));
    win::IniFile ini(home / "Brisline.ini");
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "sensor_port_5", 0), 2);
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "port_active_2", 0), 1);
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "port_active_3", 1), 0);
}

}  // namespace
}  // namespace korvan::setup
