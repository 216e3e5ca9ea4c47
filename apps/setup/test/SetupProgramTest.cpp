// Setup as the installer starts it, from the build on a temporary program folder and under an
// X server of the test's own when there is one: its start refusals, its run with the serial
// ports on pseudo-terminals and the control-unit driver played by a library of the tests, its
// end on SIGTERM through the normal close, and then the main program starting on the ports
// Setup wrote. The message boxes go to a file (the program's test aid).

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>


#include <csignal>
#include <fstream>

#include "apps/setup/SetupEntry.h"
#include "apps/setup/SetupProgram.h"
#include "apps/setup/test/SetupTestSupport.h"
#include "platform/net/test/NetTestSupport.h"
#include "platform/vcl/MessageLogBoxes.h"
#include "platform/win/Bus.h"
#include "platform/win/IniFile.h"
#include "tests/NetworkNamespace.h"
#include "tests/XvfbServer.h"
#include "tests/UsageRun.h"

namespace korvan::setup {
namespace {

namespace fs = std::filesystem;
using net::test::WaitUntil;

auto NoReply = [](const win::WindowMessage&) -> win::LRESULT { return 0; };

class SetupProgramRun : public test::SetupFolder {
protected:
    void SetUp() override
    {
        test::SetupFolder::SetUp();
        onDisplay = x.Start(0);
    }
    void TearDown() override
    {
        if (setup.state() != QProcess::NotRunning) {
            setup.kill();
            setup.waitForFinished(5000);
        }
        test::SetupFolder::TearDown();
    }
    // Starts the program; `platform` "offscreen:..." keeps it off the display. Without the
    // message log its boxes are shown and wait for an answer.
    void StartSetup(const QString& platform = {}, bool messageLog = true)
    {
        QProcessEnvironment env = onDisplay ? x.ProgramEnvironment(home.path(), "xcb") : QProcessEnvironment::systemEnvironment();
        env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
        if (messageLog) env.insert(vcl::kMessageLogVariable, QString::fromStdString((home / "messages.txt").string()));
        env.insert("LD_LIBRARY_PATH", FAKE_QELD_FOLDER);
        env.insert("FAKE_QELD_LOG", QString::fromStdString((home / "qeld.txt").string()));
        if (!platform.isEmpty()) env.insert("QT_QPA_PLATFORM", platform);
        setup.setProcessEnvironment(env);
        setup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        setup.start(SETUP_PROGRAM, {});
        ASSERT_TRUE(setup.waitForStarted(10000));
    }
    bool Ended(int ms = 20000) { return setup.waitForFinished(ms) && setup.exitStatus() == QProcess::NormalExit; }
    std::string Messages() const { return korvan::test::readFile(home / "messages.txt"); }
    static bool SetupOnBus() { return win::FindWindow(kApplicationClass, kSetupTitle) != 0; }
    void WriteFolder(const std::string& com1, const std::string& com5)
    {
        std::string platform = "[Serial]\nCOM1=" + com1 + "\nCOM5=" + com5 + "\n";
        for (int n : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12}) platform += "COM" + std::to_string(n) + "=/nonexistent/tty\n";
        home.write("Platform.ini", platform);
        WriteBlock([](core::SettingsBlock_typ& b) {
            b.sensor_port[SlotIndex(Slot::Position1)] = 1;
            b.sensor_id[SlotIndex(Slot::Position1)] = kind::GGA;
            b.port_baud[0] = kRate9600;
            b.sensor_port[SlotIndex(Slot::ControlUnit)] = 5;
            b.sensor_id[SlotIndex(Slot::ControlUnit)] = kind::Rcu18;
            b.port_alarm = core::kNoAlarmPort;
            b.mmsi = 257000001;
        });
        WriteIni("[ShipData]\nalarm_com_type=0\nsounder_set_to_desi=1\n[Setup]\nrelease_ver=0\ndraught_set_to_desi=1\n");
    }

    korvan::test::XvfbServer x;
    bool onDisplay = false;
    QProcess setup;
};

TEST_F(SetupProgramRun, AScreenNotAt96DpiEndsItWithAMessage)
{
    const fs::path config = home.write("screen120.json", R"({"screens":[{"name":"s1","x":0,"y":0,"width":1280,)"
                                                         R"("height":1024,"logicalDpi":120,"logicalBaseDpi":96,"dpr":1}]})");
    StartSetup(QString::fromStdString("offscreen:configfile=" + config.string()));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(setup.exitCode(), 0);
    EXPECT_EQ(Messages(), "Wrong resolution!|Set Windows text size to 96 dpi!\n");
    EXPECT_FALSE(fs::exists(home / "Brisline.ini"));
}

TEST_F(SetupProgramRun, RefusedWhileTheMainProgramOrAnotherSetupRuns)
{
    {
        win::BusWindow mainProgram(kApplicationClass, kMainProgramTitle, NoReply, false);
        StartSetup();
        ASSERT_TRUE(Ended());
        EXPECT_EQ(setup.exitCode(), 0);
        EXPECT_EQ(Messages(), "Error !|Stop KORVAN and try again!\n");
    }
    fs::remove(home / "messages.txt");
    {
        win::BusWindow otherEdition(kApplicationClass, kOtherEditionTitle, NoReply, false);
        StartSetup();
        ASSERT_TRUE(Ended());
        EXPECT_EQ(Messages(), "Error !|Stop Brisline ECS and try again!\n");
    }
    fs::remove(home / "messages.txt");
    for (const char* title : {kSetupStartingTitle, kSetupTitle}) {
        win::BusWindow otherSetup(kApplicationClass, title, NoReply, false);
        StartSetup();
        ASSERT_TRUE(Ended()) << title;
        EXPECT_EQ(Messages(), "") << title;  // silently
    }
    EXPECT_FALSE(fs::exists(home / "Brisline.ini"));
}

TEST_F(SetupProgramRun, ASignalEndsItWhileItsStartUpBoxWaitsForAnAnswer)
{
    // A new program folder: Setup says at its start that the main program has to run first, in
    // a box that nobody answers.
    StartSetup("offscreen", false);
    ASSERT_TRUE(WaitUntil([] { return SetupOnBus(); }, 20000));
    ::kill(pid_t(setup.processId()), SIGTERM);
    ASSERT_TRUE(Ended()) << "a shutdown ends it";
    EXPECT_EQ(setup.exitCode(), 0);
    EXPECT_FALSE(SetupOnBus());
}

TEST_F(SetupProgramRun, RunsClosesAndTheMainProgramTakesThePortsItWrote)
{
    // The main program's first start sends the route to the radar as a broadcast on the bridge network: the
    // program runs in a network namespace of the test's own, where the broadcast stays.
    if (!korvan::test::InOwnNetworkNamespace("SetupProgramRun.RunsClosesAndTheMainProgramTakesThePortsItWrote")) return;
    test::PseudoTerminal gps, controlUnit;
    ASSERT_FALSE(gps.device.empty());
    WriteFolder(gps.device, controlUnit.device);
    // A service drive for the settings backup, and the chart engine's system identifier.
    home.write("Platform.ini", korvan::test::readFile(home / "Platform.ini") + "[Drives]\nE=" + (home / "svc").string() + "\n");
    home.write("svc/sorna.xxx", "");
    home.write("registry-hklm.reg",
               "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\C-Map\\CM93v3\\Enum]\n\"SystemID\"=\"CM12345\"\n");
    StartSetup();
    ASSERT_TRUE(WaitUntil([] { return SetupOnBus(); }, 20000));
    // The live test holds COM 1; the control unit's port stays with its driver.
    const pid_t pid = static_cast<pid_t>(setup.processId());
    ASSERT_TRUE(WaitUntil([&] { return korvan::test::HasOpen(pid, gps.device); }, 20000));
    // The line is opened before it is set: its rate follows.
    EXPECT_TRUE(WaitUntil([&] { return gps.Speed() == B9600; }, 5000));
    EXPECT_FALSE(korvan::test::HasOpen(pid, controlUnit.device));
    gps.Send("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n");
    net::test::TurnEventLoop(300);
    EXPECT_EQ(setup.state(), QProcess::Running);

    ::kill(pid, SIGTERM);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(setup.exitCode(), 0);
    EXPECT_EQ(Messages(), "");
    EXPECT_FALSE(SetupOnBus());
    EXPECT_EQ(korvan::test::readFile(home / "qeld.txt"), "5\n");  // the driver took its port back
    EXPECT_EQ(korvan::test::readFile(home / "dta4.res").size(), 20032u);
    win::IniFile ini(home / "Brisline.ini");
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "sensor_port_1", 0), 1);
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "port_active_1", 0), 1);
    EXPECT_EQ(ini.ReadInteger("NmeaPort", "port_baud_1", 0), kRate9600);
    EXPECT_NE(ini.ReadString("Info", "Caption", "").find("KORVAN / Brisline ECS Setup"), std::string::npos);
    // The close left the settings backup on the service drive.
    EXPECT_TRUE(std::filesystem::is_regular_file(home / "svc" / "T-setup-12345.tsz"));

#ifdef KESTRAVA_PROGRAM
    // The main program starts now, and opens COM 1 at the rate Setup wrote (a fresh line, so
    // that the rate is its doing).
    test::PseudoTerminal line;
    home.write("Platform.ini", "[Serial]\nCOM1=" + line.device + "\nCOM5=" + controlUnit.device + "\n");
    QProcess kestrava;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVAN_HOME", QString::fromStdString(home.path().string()));
    env.insert("KORVAN_EXIT_AFTER_STARTUP_MS", "4000");
    kestrava.setProcessEnvironment(env);
    kestrava.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    kestrava.start(KESTRAVA_PROGRAM, {"/NOSPLASH"});
    ASSERT_TRUE(kestrava.waitForStarted(10000));
    const pid_t main = static_cast<pid_t>(kestrava.processId());
    EXPECT_TRUE(WaitUntil([&] { return korvan::test::HasOpen(main, line.device); }, 60000));
    // The line is opened before it is set: its rate follows.
    EXPECT_TRUE(WaitUntil([&] { return line.Speed() == B9600; }, 5000));
    EXPECT_TRUE(kestrava.waitForFinished(120000));
#endif
}

// "--help" prints the usage and ends, without a window and without a file.
TEST(ProgramUsage, SetupPrintsItsUsageAndEnds) { korvan::test::ExpectUsageAndEnd(SETUP_PROGRAM, "Setup"); }

}  // namespace
}  // namespace korvan::setup
