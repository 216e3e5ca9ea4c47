// Transvik's network settings: Network.ini read through the network settings dialog at every
// settings stage, the menu command that shows the dialog, and a save or lock from the dialog,
// which restarts the input and outputs and starts the statistics again from zero.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cstdlib>
#include <string>

#include "apps/translators/transvik/TransvikProgram.h"
#include "platform/vcl/MessageBoxes.h"
#include "platform/vcl/Service.h"
#include "platform/win/IniFile.h"
#include "tests/TestSupport.h"

namespace korvan::transvik {
namespace {

constexpr char kInvalidInConfig[] = "Error QVE-613: Invalid system_function_id in config, please reconfigure";
constexpr char kInvalidInNetwork[] =
    "Error NCF-613: Invalid system_function_id in network config, please reconfigure";

// Transvik started as its main() starts it, in a fresh program folder with its own settings
// file; the first tick runs the settings stage. The capture library is taken as missing so that
// the tick ends after the settings, without opening the input or the outputs.
struct StartedTransvik {
    korvan::test::TempProgramFolder home;
    vcl::RecordingMessageBoxes boxes;
    vcl::ScopedService<vcl::MessageBoxes> useBoxes{boxes};
    std::unique_ptr<TransvikProgram> transvik;

    explicit StartedTransvik(const std::string& networkIni) {
        home.write("Transvik.ini", "[Transvik]\r\ninput_ip=10.9.9.1\r\noutput_ip=10.9.9.2\r\n"
                                   "max_log_lines=1024\r\n[QVInput]\r\n60001=1\r\n");
        if (!networkIni.empty()) home.write("Network.ini", "[Network]\r\n" + networkIni);
        transvik = std::make_unique<TransvikProgram>(home.path());
        transvik->Start();
        Tick();
    }
    void Tick() {
        transvik->MainWin->CaptureLibraryLoaded = false;
        transvik->MainWin->Timer1SecTimer();
    }
    std::string Log() const { return korvan::test::readFile(home / "Transvik.log"); }
    void Menu(const char* name) { transvik->MainWin->PopupMenu1->findChild<QAction*>(name)->trigger(); }
};

TEST(TransvikNetworkSettings, AValidNetworkFileIsInForce) {
    StartedTransvik t("system_function_id=EI00421\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\nlocked=1\r\n");
    const config_manager& c = t.transvik->Config;
    EXPECT_EQ(c.system_function_id, "EI00421");  // only the first six characters are judged
    EXPECT_STREQ(t.transvik->Manager.own_sfi, "EI0042");
    EXPECT_EQ(c.input_ip, "10.0.0.5");
    EXPECT_EQ(c.backup_input_ip, "10.0.0.5");  // no backup_iec_ip: the iec_ip just read
    EXPECT_EQ(c.output_ip, "10.0.0.6");
    EXPECT_TRUE(c.network_locked);
    EXPECT_EQ(t.Log().find("Error QVE-613"), std::string::npos);  // Transvik.ini has no identifier
    EXPECT_TRUE(t.transvik->NetConfigWin->ErrorText.empty());
}

TEST(TransvikNetworkSettings, AnInvalidIdentifierFailsTheReadAndUnlocks) {
    const char* const identifiers[] = {"", "E10001", "ei0001", "EI001"};
    for (const char* sfi : identifiers) {
        SCOPED_TRACE(sfi);
        StartedTransvik t(std::string("system_function_id=") + sfi +
                          "\r\niec_ip=10.0.0.5\r\nbackup_iec_ip=10.0.0.7\r\nkorvan_ip=10.0.0.6\r\nlocked=1\r\n");
        const config_manager& c = t.transvik->Config;
        EXPECT_NE(t.Log().find(std::string(kInvalidInConfig) + "\r\n"), std::string::npos);
        EXPECT_EQ(t.transvik->NetConfigWin->ErrorText, kInvalidInNetwork);
        EXPECT_EQ(c.system_function_id, "EI9999");  // left as it was
        EXPECT_FALSE(c.network_locked);
        EXPECT_EQ(c.input_ip, "10.0.0.5");  // the addresses are taken all the same
        EXPECT_EQ(c.backup_input_ip, "10.0.0.7");
        EXPECT_EQ(c.output_ip, "10.0.0.6");
    }
}

TEST(TransvikNetworkSettings, WithoutTheFileTransvikIniHolds) {
    StartedTransvik t("");
    EXPECT_EQ(t.transvik->Config.input_ip, "10.9.9.1");
    EXPECT_EQ(t.transvik->Config.output_ip, "10.9.9.2");
    EXPECT_NE(t.Log().find(kInvalidInConfig), std::string::npos);
    EXPECT_TRUE(t.transvik->NetConfigWin->ErrorText.empty());
}

TEST(TransvikNetworkSettings, TheDialogAndTheConfigurationWindowAreNeverOpenTogether) {
    StartedTransvik t("system_function_id=EI0042\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\n");
    TransvikProgram& p = *t.transvik;
    t.Menu("MenuConfigure");
    t.Menu("MenuNetConfig");
    EXPECT_FALSE(p.NetConfigWin->isVisible());
    p.ConfigWin->hide();
    t.Menu("MenuNetConfig");
    EXPECT_TRUE(p.NetConfigWin->isVisible());
    EXPECT_EQ(p.NetConfigWin->windowTitle().toStdString(), "Network Configuration");
    t.Menu("MenuConfigure");
    EXPECT_FALSE(p.ConfigWin->isVisible());
}

TEST(TransvikNetworkSettings, SavingFromTheDialogRestartsAndResetsTheStatistics) {
    StartedTransvik t("system_function_id=EI0042\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\n[Other]\r\nkeep=1\r\n");
    TransvikProgram& p = *t.transvik;
    char garbage[] = "not a 450 datagram";
    p.Manager.ProcessDatagram(0, 60001, garbage, static_cast<int>(sizeof garbage - 1), 0, false);
    ASSERT_GT(p.Manager.GetStatistics(0).udp_header, 0u);
    // A change of Transvik.ini comes into force only by the restart that the save makes.
    t.home.write("Transvik.ini", "[Transvik]\r\nmax_log_lines=2000\r\n[QVInput]\r\n60001=1\r\n");

    t.Menu("MenuNetConfig");
    netconfig::TNetConfigWin& d = *p.NetConfigWin;
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.cmbKORVANIP->currentText().toStdString(), "10.0.0.6");
    d.EditSFI->setText("EC0007");
    d.cmbIECIP->setEditText("10.0.0.15");
    d.cmbBackupIECIP->setEditText("10.0.0.17");
    if (const char* keep = std::getenv("KORVAN_GRAB_FOLDER"))
        d.grab().save(QString::fromStdString(std::string(keep) + "/transvik-netconfig.png"));
    ASSERT_TRUE(d.ButtonSave->isEnabled());
    d.ButtonSaveClick();

    const win::IniFile ini(t.home / "Network.ini");
    EXPECT_EQ(ini.ReadString("Network", "system_function_id", ""), "EC0007");
    EXPECT_EQ(ini.ReadString("Network", "iec_ip", ""), "10.0.0.15");
    EXPECT_EQ(ini.ReadString("Network", "backup_iec_ip", ""), "10.0.0.17");
    EXPECT_EQ(ini.ReadString("Network", "korvan_ip", ""), "10.0.0.6");
    EXPECT_EQ(ini.ReadString("Network", "locked", ""), "0");
    EXPECT_EQ(ini.ReadString("Other", "keep", ""), "1");
    for (const auto& entry : std::filesystem::directory_iterator(t.home.path()))  // no temporary file left
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    EXPECT_EQ(p.Config.system_function_id, "EC0007");  // in the settings at once
    EXPECT_EQ(p.Config.backup_input_ip, "10.0.0.17");
    EXPECT_EQ(p.Manager.GetStatistics(0).udp_header, 0u);
    EXPECT_TRUE(d.isVisible());

    t.Tick();
    EXPECT_EQ(p.Config.max_log_lines, 2000);
    EXPECT_STREQ(p.Manager.own_sfi, "EC0007");
    EXPECT_EQ(p.Config.input_ip, "10.0.0.15");

    // Locking, confirmed twice, writes the lock and logs it.
    t.boxes.Answer(vcl::IDYES);
    t.boxes.Answer(vcl::IDYES);
    d.ButtonLockClick();
    EXPECT_EQ(t.boxes.Calls()[0].text,
              "WARNING: Locking in the network config will prevent further changes to these settings! Proceed?");
    EXPECT_EQ(win::IniFile(t.home / "Network.ini").ReadString("Network", "locked", ""), "1");
    EXPECT_TRUE(p.Config.network_locked);
    EXPECT_NE(t.Log().find("Network configuration locked\r\n"), std::string::npos);
    EXPECT_FALSE(d.EditSFI->isEnabled());
}

TEST(TransvikNetworkSettings, AFailedSaveIsLoggedAndStillRestarts) {
    StartedTransvik t("system_function_id=EI0042\r\niec_ip=10.0.0.5\r\nkorvan_ip=10.0.0.6\r\n");
    TransvikProgram& p = *t.transvik;
    t.Menu("MenuNetConfig");
    char garbage[] = "not a 450 datagram";
    p.Manager.ProcessDatagram(0, 60001, garbage, static_cast<int>(sizeof garbage - 1), 0, false);
    t.home.write("Transvik.ini", "[Transvik]\r\nmax_log_lines=3000\r\n[QVInput]\r\n60001=1\r\n");
    std::filesystem::remove(t.home / "Network.ini");
    std::filesystem::create_directory(t.home / "Network.ini");  // a folder in the file's place
    netconfig::TNetConfigWin& d = *p.NetConfigWin;
    d.EditSFI->setText("EC0007");
    t.boxes.Answer(vcl::IDYES);
    t.boxes.Answer(vcl::IDYES);
    d.ButtonLockClick();
    EXPECT_NE(t.Log().find("Error QVE-610"), std::string::npos);
    EXPECT_EQ(t.Log().find("Network configuration locked"), std::string::npos);
    EXPECT_FALSE(p.Config.network_locked);
    EXPECT_EQ(p.Config.system_function_id, "EI0042");  // the settings keep what was in force
    EXPECT_EQ(p.Manager.GetStatistics(0).udp_header, 0u);
    t.Tick();
    EXPECT_EQ(p.Config.max_log_lines, 3000);
}

}  // namespace
}  // namespace korvan::transvik
